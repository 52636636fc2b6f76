// The agent exchange under the ACT! connectors' names: the parameter list,
// the runner with the ACT! time-out, the ACT! parameter keys and the ACT!
// base connector with the database, user and password.
//
// ACT! is reached only through four agent programs, one per data type. Every
// value of an ACT! parameter file travels as text (integers and flags as
// decimal text), in the order of the keys:
//   1000 database file (".pad")   1001 user        1002 password
//   1003 data file name           1004 work folder 1005 operation "1" / "2"
//   1006 error file name          1007 status file name
//   1008 tasks only: "1" opportunities are exchanged with the to-dos
//   1009 tasks only: "1" opportunity fields a task cannot hold go into its
//        notes
//   1012 agent log folder  1013 log file "appdebug.log"  1014 log level
//   1015 log switch "0" / "1"
// Files of each data type, all in the work folder (<Kind> Addr, Date, Task,
// Note): "ACT<Kind>.dat", "ACT<Kind>Param.dat", "ACT<Kind>Err.dat",
// "ACT<Kind>Status.dat", the run-state file "ACT<Kind>.ini" and the agent
// "Torvane.Act<Kind>Agent.exe".
//
// The password travels only in the parameter file, which is owner-only and
// deleted as soon as the agent has ended; it is never logged, and it is
// wiped when the connector goes.
#pragma once

#include <cstdint>

#include "common/ACT/records/CxACTRecords.h"
#include "common/agent/CxAgentBaseUtil.h"
#include "common/agent/CxAgentConnector.h"
#include "common/agent/CxAgentDataReader.h"
#include "common/agent/CxAgentParamParser.h"
#include "common/model/CommRecords.h"

class CxACTParamParser : public CxAgentParamParser {
public:
    using CxAgentParamParser::CxAgentParamParser;
};

class CxACTDataReader : public CxAgentDataReader {
public:
    static constexpr uint32_t kTimeout = 1800000;
    static constexpr uint32_t kStopWait = 3000;
    // Log lines of the runner name "common/ACT/CxACTCommon" whatever the
    // data type.
    explicit CxACTDataReader(const char* logSource = nullptr);
};

// ACT! parameter keys; every value travels as text.
enum : int32_t {
    ACT_KEY_DATABASE = 1000,
    ACT_KEY_USERNAME = 1001,
    ACT_KEY_PASSWORD = 1002,
    ACT_KEY_DATAFILE = 1003,
    ACT_KEY_WORKFOLDER = 1004,
    ACT_KEY_OPERATION = 1005,
    ACT_KEY_ERRORFILE = 1006,
    ACT_KEY_STATUSFILE = 1007,
    ACT_KEY_OPPORTUNITIES = 1008,
    ACT_KEY_OPPNOTES = 1009,
    ACT_KEY_LOGFOLDER = 1012,
    ACT_KEY_LOGFILE = 1013,
    ACT_KEY_LOGLEVEL = 1014,
    ACT_KEY_LOGSWITCH = 1015
};

// The log lines of one ACT! data type; a null text writes no line. Texts
// that end in ": " are followed by a file name or path.
struct tagCxACTLogTexts {
    const char* pszLoadStart;       // LoadAll begins
    const char* pszLoadDone;
    const char* pszLoadFailed;      // error level
    const char* pszFileLoadStart;   // + the file name
    const char* pszCountNoun;       // "There are %d <noun>records in total."; null: no count line
    const char* pszFileLoaded;
    const char* pszFileSaveStart;   // + the file name
    const char* pszFileSaved;
    const char* pszLoadOpenFailed;  // error level, + the path
    const char* pszSaveOpenFailed;  // error level, + the path
    const char* pszSubmitStart;
    const char* pszNothingToSubmit;
    const char* pszWhat;            // the data type in texts of the agent's files: "Contacts", ...
};

// The exchange names of one ACT! data type, the keys its parameter file
// carries in order, and its log lines.
struct tagCxACTNames : tagCxAgentNames {
    const int32_t* pKeys;
    uint32_t nKeys;
    const tagCxACTLogTexts* pLog;
};

extern const tagCxACTNames kACTAddrNames;
extern const tagCxACTNames kACTDateNames;
extern const tagCxACTNames kACTTaskNames;
extern const tagCxACTNames kACTNoteNames;

class CxACTBaseUtil : public CxAgentBaseUtil {
public:
    // Sets the file names of the data type and the work folder to the
    // program's own folder.
    explicit CxACTBaseUtil(const tagCxACTNames& names);
    // The password is wiped.
    ~CxACTBaseUtil() override;

    // The ACT! database file (".pad"), user and password of the next agent
    // runs: up to 255 characters kept; a null or empty text empties them.
    void SetDatabaseName(const char* path);
    void SetUserName(const char* name);
    void SetPassword(const char* password);
    const char* GetDatabaseName() const { return m_szDatabaseName; }
    const char* GetUserName() const { return m_szUserName; }

    const tagCxACTNames& GetNames() const { return m_names; }

    // The keys of the data type with the values of the current operation.
    void BuildParams(CxACTParamParser& params) const;

protected:
    // The value of key 1008 or 1009 (the tasks connector's switches).
    virtual bool OpportunitySwitch_(int32_t key) const;
    // One agent run of the current operation (keys, runner, error file).
    AgentRunResult InvokeAgent_(CxACTDataReader& runner);

    char m_szDatabaseName[256];
    char m_szUserName[256];
    char m_szPassword[256];
    const tagCxACTNames& m_names;
};

// The record header of the ACT! records: a record the program adds is queued
// with state 2 and action 1, one it changes with state 2 and action 2; once
// the agent has applied a submit without an error, the queued records are
// marked as loaded (state 1, action 0), so a second submit sends nothing new.
// The reserved value lives in memory only and is zero in every record read.
using CxACTHeader = CxAgentStateHeader<ACT_STATE_LOADED, ACT_STATE_CHANGED, ACT_ACTION_NONE, ACT_ACTION_ADD,
                                       ACT_ACTION_UPDATE, true>;

// What the four ACT! data types share: base, runner, header, the submit rule
// (a submit whose agent could not be started, did not finish or reported an
// error keeps the records queued and returns false) and the log lines.
// Derived gives Names() (with the texts of the log lines).
template <class Derived>
struct CxACTTraitsBase {
    using Base = CxACTBaseUtil;
    using Runner = CxACTDataReader;
    using Header = CxACTHeader;
    static constexpr bool kSubmitFailsOnAgentError = true;
    // The manager's copy of an added record is an ACT! record.
    static constexpr int32_t kSource = kSourceACT;
    static void Log(AgentLogEvent event, const char* text, int32_t n);
};
