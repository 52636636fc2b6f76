// The agent exchange under the MAPI connectors' names: the parameter list,
// the runner with the MAPI time-out, and the MAPI base connector with its
// parameter keys 1001 to 1011.
#pragma once

#include <cstdint>

#include "common/agent/CxAgentBaseUtil.h"
#include "common/agent/CxAgentDataReader.h"
#include "common/agent/CxAgentParamParser.h"

class CxMAPIParamParser : public CxAgentParamParser {
public:
    using CxAgentParamParser::CxAgentParamParser;
};

class CxMAPIDataReader : public CxAgentDataReader {
public:
    static constexpr uint32_t kTimeout = 30000;
    static constexpr uint32_t kStopWait = 3000;
    explicit CxMAPIDataReader(const char* logSource) : CxAgentDataReader(kTimeout, kStopWait, logSource) {}
};

// MAPI parameter keys; every value travels as text.
enum : int32_t {
    MAPI_KEY_TEXT1 = 1001,       // agent text 1 (always empty)
    MAPI_KEY_TEXT2 = 1002,       // agent text 2 (always empty)
    MAPI_KEY_DATAFILE = 1003,    // data file name, no folder
    MAPI_KEY_WORKFOLDER = 1004,  // work folder, with its trailing separator
    MAPI_KEY_OPERATION = 1005,   // "1" load, "2" submit
    MAPI_KEY_ERRORFILE = 1006,
    MAPI_KEY_STATUSFILE = 1007,
    MAPI_KEY_LOGFOLDER = 1008,
    MAPI_KEY_LOGFILE = 1009,
    MAPI_KEY_LOGLEVEL = 1010,
    MAPI_KEY_LOGSWITCH = 1011    // "0" or "1"
};

// The exchange names of one MAPI data type (no run-state file).
using tagCxMAPINames = tagCxAgentNames;

extern const tagCxMAPINames kMAPIAddrNames;
extern const tagCxMAPINames kMAPIDateNames;
extern const tagCxMAPINames kMAPITaskNames;
extern const tagCxMAPINames kMAPINoteNames;

class CxMAPIBaseUtil : public CxAgentBaseUtil {
public:
    // Sets the four file names of the data type and the work folder to the
    // program's own folder; SetDebugPath also moves the program's debug log.
    explicit CxMAPIBaseUtil(const tagCxMAPINames& names);

    const char* GetAgentText1() const { return m_szAgentText1; }
    const char* GetAgentText2() const { return m_szAgentText2; }
    const tagCxMAPINames& GetNames() const { return m_names; }

    // The eleven keys 1001 to 1011 of the current operation, in order.
    void BuildParams(CxMAPIParamParser& params) const;

protected:
    // One agent run of the current operation (keys, runner, error file).
    AgentRunResult InvokeAgent_(CxMAPIDataReader& runner);

    char m_szAgentText1[256];
    char m_szAgentText2[256];
    const tagCxMAPINames& m_names;
};
