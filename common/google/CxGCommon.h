// The agent exchange under the Google connectors' names: the parameter list,
// the runner with the Google time-out, the Google parameter keys and the
// Google base connector with the account texts.
//
// Google is reached only through four agent programs, one per data type.
// Every value of a Google parameter file travels as text, in the key order
// of the data type:
//   contacts          1000 1001 1002 1003 1005 1004 1009 1010 1013 1014 1015 1016
//   calendar          1000 1001 1002 1003 1005 1004 1006 1007 1008 1009 1010 1013 1014 1015 1016
//   tasks and notes   1000 1001 1002 1003 1005 1004 1013 1014 1015 1016
// Files of each data type, all in the work folder:
//   contacts  "GAddr.dat", "GAddrParam.dat", "GAddrErr.dat", "GAddrStatus.dat",
//             run-state "GAddrData.ini", "Torvane.GoogleAddrAgent.exe"
//   calendar  "GDate.dat" and "GCal.dat", "GDateParam.dat", "GDateErr.dat",
//             "GDateStatus.dat", run-state "GDateData.ini",
//             "Torvane.GoogleDateAgent.exe"
//   tasks     "GTask.dat", "GTaskParam.dat", "Torvane.GoogleTaskAgent.exe"
//   notes     "GNote.dat", "GNoteParam.dat", "Torvane.GoogleNoteAgent.exe"
// The tasks and notes agents are given no error or status file; they write
// their error file as "GTaskErr.dat" / "GNoteErr.dat" beside the data file
// when they end, which the connector deletes before each run and reads after
// it, as it does the error file of the other two.
//
// The password travels only in the parameter file, which is owner-only and
// deleted as soon as the agent has ended; it is never logged.
#pragma once

#include <cstdint>

#include "common/agent/CxAgentBaseUtil.h"
#include "common/agent/CxAgentDataReader.h"
#include "common/agent/CxAgentParamParser.h"

class CxGAppParamParser : public CxAgentParamParser {
public:
    using CxAgentParamParser::CxAgentParamParser;
};

class CxGAppDataReader : public CxAgentDataReader {
public:
    static constexpr uint32_t kTimeout = 1800000;
    static constexpr uint32_t kStopWait = 3000;
    // Log lines of the runner name "common/google/CxGCommon" whatever the
    // data type.
    explicit CxGAppDataReader(const char* logSource = nullptr);
};

// Google parameter keys; every value travels as text.
enum : int32_t {
    GAPP_KEY_USERNAME = 1000,    // account e-mail
    GAPP_KEY_PASSWORD = 1001,    // account password, as set
    GAPP_KEY_DATAFILE = 1002,    // data file name, no folder
    GAPP_KEY_WORKFOLDER = 1003,  // work folder
    GAPP_KEY_TEXT1004 = 1004,    // always empty
    GAPP_KEY_OPERATION = 1005,   // "1" load, "2" submit
    GAPP_KEY_TEXT1006 = 1006,    // always empty (calendar)
    GAPP_KEY_CALENDARID = 1007,  // chosen calendar (calendar)
    GAPP_KEY_CALFILE = 1008,     // calendar-list file name (calendar)
    GAPP_KEY_ERRORFILE = 1009,
    GAPP_KEY_STATUSFILE = 1010,
    GAPP_KEY_LOGFOLDER = 1013,
    GAPP_KEY_LOGFILE = 1014,
    GAPP_KEY_LOGLEVEL = 1015,
    GAPP_KEY_LOGSWITCH = 1016    // "0" or "1"
};

// The exchange names of one Google data type and the keys its parameter
// file carries, in order.
struct tagCxGAppNames : tagCxAgentNames {
    const int32_t* pKeys;
    uint32_t nKeys;
};

extern const tagCxGAppNames kGAddrNames;
extern const tagCxGAppNames kGDateNames;
extern const tagCxGAppNames kGTaskNames;
extern const tagCxGAppNames kGNoteNames;

class CxGAppBaseUtil : public CxAgentBaseUtil {
public:
    // Sets the file names of the data type and the work folder to the
    // program's own folder. The program's own debug log stays where it is
    // when the agent log folder is set.
    explicit CxGAppBaseUtil(const tagCxGAppNames& names);
    // The password is wiped.
    ~CxGAppBaseUtil() override;

    // Account e-mail and password: up to 255 characters kept; a null or
    // empty text empties them.
    void SetUserName(const char* name);
    void SetPassword(const char* password);
    const char* GetUserName() const { return m_szUserName; }
    // A null name leaves these two unchanged (an empty one empties them).
    void SetErrorFile(const char* name);
    void SetStatusFile(const char* name);

    const tagCxGAppNames& GetNames() const { return m_names; }

    // The keys of the data type with the values of the current operation.
    void BuildParams(CxGAppParamParser& params) const;

protected:
    // One agent run of the current operation (keys, runner, error file).
    AgentRunResult InvokeAgent_(CxGAppDataReader& runner);

    char m_szUserName[256];
    char m_szPassword[256];
    char m_szText1004[1024];  // always empty
    char m_szText1006[256];   // always empty
    char m_szCalendarID[1024];
    char m_szCalFileName[256];
    const tagCxGAppNames& m_names;
};
