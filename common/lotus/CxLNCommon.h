// The Lotus Notes exchange: the base of the four Notes connectors, with both
// halves of the exchange.
//
// Client half (the sync programs): the Notes account and database names, the
// parameter keys 1000 to 1014, one agent run per load or submit through the
// agent core (the parameter file is owner-only and deleted as soon as the
// agent has ended), the agent's last error, and the stop request through the
// run-state file.
//
// Agent half (the Notes access library, built with QB_NOTESKIT): reading the
// parameter file into the object, the run-state handshake, the dispatch to
// the database or the data file, the stop poll, and the error and status
// files that the client reads after the agent has ended.
//
// Exchange files per data type (names relative to the work folder):
//   data         "LNAddr.dat"   "LNDate.dat"   "LNTask.dat"   "LNNote.dat"
//   parameters   "LNAddrParam.dat" ... error "LNAddrErr.dat" ... status
//   "LNAddrStatus.dat" ... run-state (INI, [Status] Running / Stop)
//   "LNAddr.ini" ...; agents "Torvane.NotesAddrAgent.exe" ...
#pragma once

#include <cstdint>
#include <string>

#include "common/lotus/db/CxLNDatabase.h"
#include "common/agent/CxAgentBaseUtil.h"
#include "common/agent/CxAgentErrorFile.h"
#include "common/agent/CxAgentDataReader.h"
#include "common/agent/CxAgentParamParser.h"
#include "platform/win/files.h"

// What the Notes access library exports (it hides everything else): its
// connector classes, whole.
#ifdef QB_NOTESKIT
#define LNKIT_API __attribute__((visibility("default")))
#else
#define LNKIT_API
#endif

class CxLNParamParser : public CxAgentParamParser {
public:
    using CxAgentParamParser::CxAgentParamParser;
};

// The launcher: 30 minutes for an agent, 3 seconds for a late one to stop;
// the agent's current folder is the Notes program folder (the agent folder
// when Notes is not installed).
class CxLNDataReader : public CxAgentDataReader {
public:
    static constexpr uint32_t kTimeout = 1800000;
    static constexpr uint32_t kStopWait = 3000;
    explicit CxLNDataReader(const char* logSource) : CxAgentDataReader(kTimeout, kStopWait, logSource) {}

protected:
    int32_t Execute() override;
};

// Parameter keys; every value travels as text.
enum : int32_t {
    LN_KEY_SERVER = 1000,
    LN_KEY_USER = 1001,
    LN_KEY_PASSWORD = 1002,
    LN_KEY_DATAFILE = 1003,
    LN_KEY_WORKFOLDER = 1004,
    LN_KEY_MODE = 1005,        // "1" load, "2" submit
    LN_KEY_ERRORFILE = 1006,
    LN_KEY_STATUSFILE = 1007,
    LN_KEY_MAILDB = 1008,      // calendar, tasks: mail database; notebook: notebook database
    LN_KEY_LOCALNAME = 1009,   // contacts: the local address book
    LN_KEY_LOGFOLDER = 1010,
    LN_KEY_LOGFILE = 1011,     // always "appdebug.log"
    LN_KEY_LOGLEVEL = 1012,
    LN_KEY_LOGSWITCH = 1013,   // "0" or "1"
    LN_KEY_IDFILE = 1014
};

// The exchange names of one data type: the agent core's, and what the
// Notes family adds.
struct tagCxLNNames : tagCxAgentNames {
    const char* pszUtilName;    // "LNAddrUtil": names the data type in the handshake's log line
    bool bLocalName;            // contacts: key 1009 (the local address book) instead of 1008
    bool bFormsMailDb;          // calendar, tasks: "mail/<user>.nsf" when no mail database is given
};

extern const tagCxLNNames kLNAddrNames;
extern const tagCxLNNames kLNDateNames;
extern const tagCxLNNames kLNTaskNames;
extern const tagCxLNNames kLNNoteNames;

class LNKIT_API CxLNBaseUtil : public CxAgentBaseUtil, protected CxLNPassOwner {
public:
    // The data type's file names; the work folder is the program's own
    // folder.
    explicit CxLNBaseUtil(const tagCxLNNames& names);
    // Client build: asks a still running agent to stop (run-state file),
    // then the base deletes the status and error files. Library build: no
    // exchange file is touched, so the program reads the agent's errors after
    // it has ended.
    ~CxLNBaseUtil() override;

    // Each keeps at most 255 characters; a null or empty text empties the
    // field.
    void SetServerName(const char* name);
    void SetUserName(const char* name);
    void SetPassword(const char* password);
    void SetMailDBName(const char* name);
    void SetIDFile(const char* path);
    // Contacts: the local address book (259 characters).
    void SetLocalName(const char* name);

    const char* GetServerName() const { return m_szServerName; }
    const char* GetUserName() const { return m_szUserName; }
    const char* GetMailDBName() const { return m_szMailDBName; }
    const char* GetIDFile() const { return m_szIDFile; }
    const char* GetLocalName() const { return m_szLocalName; }
    bool HasPassword() const { return m_szPassword[0] != '\0'; }
    int32_t GetMode() const { return m_nOperation; }
    int32_t GetErrorCount() const { return m_errors.Count(); }
    const tagCxLNNames& GetNames() const { return m_names; }

    // ---- Client half ----
    // The keys 1000 to 1014 of the current mode, in order (1008 or 1009 by
    // data type).
    void BuildParams(CxLNParamParser& params) const;
    // Asks a running agent of this data type to stop: [Status] "Stop" = 1
    // when "Running" is not 0.
    void ForceStop();

    // ---- Agent half ----
    // Reads the parameter file into the object and sets up the debug log
    // (folder, level clamped to 0..3, switch). False for a null or empty
    // path, a file that cannot be read, or (calendar, tasks) no mail
    // database and no user to form one from.
    bool ReadParamFile(const char* path);
    // The handshake, then mode 1 (LoadFromDB, SaveToFile) or 2
    // (LoadFromFile, SaveToDB); another mode is reported. Running is 0
    // again afterwards. After a parameter file that could not be read, or
    // that names no work folder or an empty error file, nothing is done and
    // nothing written (there is nowhere the program would look); after one
    // that names no mail database where one is needed, only that is
    // reported. False then.
    bool Run();
    // [Status] "Stop" of the run-state file is not 0. The file is parsed
    // again only when it changed since the last call (the database passes
    // ask once per note or record).
    bool NeedToStop();
    // The error file: an old one is deleted when the run starts, messages
    // are gathered while it works, and the file is written whole when it
    // ends (FiniErrorReport, which Run calls last; a later call writes what
    // has come since).
    void InitErrorReport();
    void ReportError(const char* text);
    void FiniErrorReport();
    void ReportStatus(const char* text);

    // The database passes of the data type (the base has none: false).
    virtual bool LoadFromDB();
    virtual bool SaveToDB();
    // The data file in the work folder; a null or empty name means the data
    // file name (the base reads and writes nothing: false).
    virtual bool LoadFromFile(const char* fileName);
    virtual bool SaveToFile(const char* fileName);

#ifdef QB_NOTESKIT
    // ---- Further base operations of the library build ----
    bool IsValid() const;
    void SetValid(bool valid);
    void SetDirty(bool dirty);
    // The agent's log file name sent as key 1011 (a null or empty text
    // empties it).
    void SetDebugFile(const char* name);
    // The reference list: blocks from the C heap that the object owns and
    // ClearAll frees. Add gives false for null; the walks give null at
    // either end.
    bool AddRefRecord(void* block);
    void* GetFirstRefRecord();
    void* GetNextRefRecord();
    void* GetLastRefRecord();
    void* GetPrevRefRecord();
#endif

    // How long the handshake waits for another agent: poll interval and
    // number of polls (1000 ms and 30).
    void SetHandshakeWait(uint32_t intervalMs, int polls) {
        m_nHandshakeInterval = intervalMs;
        m_nHandshakePolls = polls;
    }

protected:
    // One agent run of the current mode with the data type's own launcher;
    // the result of the run.
    AgentRunResult InvokeHelper_();
    AgentRunResult InvokeAgent_(CxLNDataReader& runner);
    std::string RunStatePath() const { return WorkPath(m_names.pszRunStateFile); }
    // Library build, when an object goes: the agent's object touches no
    // exchange file any more (the program that started the agent reads the
    // error file after it has ended, and the run-state file belongs to the
    // next agent of the data type).
    void DetachFromExchange_() { m_szTempFilePath[0] = '\0'; }
    // The database the data type opens: the local address book (contacts) or
    // the mail or notebook database.
    const char* DatabaseName() const { return m_names.bLocalName ? m_szLocalName : m_szMailDBName; }

    // CxLNPassOwner: the account, the reports and the stop poll.
    const char* PassDatabase() const override { return DatabaseName(); }
    const char* PassIdFile() const override { return m_szIDFile; }
    const char* PassPassword() const override { return m_szPassword; }
    bool PassIdConfigured() const override { return m_bIdFileGiven; }
    char* PassUserNameBuffer() override { return m_szUserName; }
    void PassStatus(const char* text) override { ReportStatus(text); }
    void PassError(const char* text) override { ReportError(text); }
    bool PassNeedToStop() override { return NeedToStop(); }
    // A data type overrides these; the base reads and writes nothing.
    const tagLNPassTexts& PassTexts() const override;
    const char* PassForm() const override { return ""; }
    STATUS PassReadNote(NOTEHANDLE, NOTEID) override { return LNSTATUS_OK; }
    size_t PassRecordCount() const override { return 0; }
    tagLNSaveRecord PassRecordAt(size_t) const override { return {}; }
    void PassSetNewItems(NOTEHANDLE, size_t) override {}
    void PassWriteItems(NOTEHANDLE, size_t, bool) override {}

    const tagCxLNNames& m_names;
    char m_szServerName[256];
    char m_szUserName[256];
    char m_szPassword[256];
    char m_szMailDBName[256];
    char m_szIDFile[256];
    char m_szLocalName[260];
    qb::agent::ErrorFile m_errors;
    bool m_bIdFileGiven;  // key 1014 named the ID file (not the installation's default)
    // What ReadParamFile made of the parameter file: not read (a run set up
    // by its caller), usable, unusable (nothing may be written), or refused
    // with a reason the run reports.
    enum : uint8_t { kParamsNotRead, kParamsUsable, kParamsUnusable, kParamsRefused };
    uint8_t m_nParamState = kParamsNotRead;
    char m_szParamProblem[128] = "";
    uint32_t m_nHandshakeInterval;
    int m_nHandshakePolls;
    qb::fs::FileStamp m_stopStamp;  // the run-state file as NeedToStop last read it
    bool m_bStopRead = false;
    bool m_bStopAsked = false;
};

// The whole agent program: no argument ends at once; otherwise one object
// of the data type reads the parameter file and runs. The exit status says
// how: 0 the run did its work, 1 it failed (its error file tells why where
// one could be written), 2 the parameter file could not be read. An
// unusable parameter file is never taken as nothing to do. The program
// calls the object's constructor, parameter-file reader, run and destructor,
// nothing else of the library.
template <class Util>
int RunNotesAgent(int argc, char** argv) {
    if (argc <= 1) return 0;
    Util util;
    const bool read = util.ReadParamFile(argv[1]);
    const bool ran = util.Run();
    return ran ? 0 : read ? 1 : 2;
}
