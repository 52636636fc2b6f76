/*
 * Carries a load or submit between a program and a separate Notes agent, with the code for both
 * ends in one class. On the calling side the account fields become numbered parameters and a
 * launcher runs the agent with them. On the agent side ReadParamFile turns the parameters back
 * into the same fields, and Run then does the handshake, the database and data file work and the
 * error file. ReadParamFile has to come before Run when a parameter file is used, because Run acts
 * on the state it leaves. Both ends depend on the same name table and meet in the run-state INI
 * file.
 */
#include "common/lotus/CxLNCommon.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/agent/CxAgentRunState.h"
#include "common/lotus/LNInstall.h"
#include "common/misc/CxDebugUtil.h"
#include "common/misc/CxIniUtil.h"
#include "common/misc/WinUtil.h"
#include "platform/win/files.h"
#include "platform/win/profile.h"
#include "platform/win/strutil.h"
#include <chrono>
#include <thread>

// InvokeHelper_ recognises this table and the three below by address, so objects must be built
// with these constants themselves; a copy with equal contents would not be matched.
const tagCxLNNames kLNAddrNames = {{"LNAddr.dat", "LNAddrErr.dat", "LNAddrStatus.dat", "LNAddrParam.dat",
                                    "Torvane.NotesAddrAgent.exe", "common/lotus/CxLNAddr", "LNAddr.ini"},
                                   "LNAddrUtil", true, false};
const tagCxLNNames kLNDateNames = {{"LNDate.dat", "LNDateErr.dat", "LNDateStatus.dat", "LNDateParam.dat",
                                    "Torvane.NotesDateAgent.exe", "common/lotus/CxLNDate", "LNDate.ini"},
                                   "LNDateUtil", false, true};
const tagCxLNNames kLNTaskNames = {{"LNTask.dat", "LNTaskErr.dat", "LNTaskStatus.dat", "LNTaskParam.dat",
                                    "Torvane.NotesTaskAgent.exe", "common/lotus/CxLNTask", "LNTask.ini"},
                                   "LNTaskUtil", false, true};
const tagCxLNNames kLNNoteNames = {{"LNNote.dat", "LNNoteErr.dat", "LNNoteStatus.dat", "LNNoteParam.dat",
                                    "Torvane.NotesNoteAgent.exe", "common/lotus/CxLNNote", "LNNote.ini"},
                                   "LNNoteUtil", false, false};

namespace {

// Has static storage because PassTexts hands out a reference to it.
const tagLNPassTexts kNoTexts = {"", "", "", "", "", "", "", "", "", "", "", "", ""};

}  // namespace

// ---- Launcher ----------------------------------------------------------------------

int32_t CxLNDataReader::Execute() {
    // Starts empty so that the log line and SetWorkingFolder have a terminated string when no path
    // is found.
    char folder[260] = "";
    GetNotesPath(folder, sizeof folder);
    QB_LOG(2, "Get Lotus Notes Path: %s", folder);
    // Without a Notes installation the agent works in the agent folder.
    SetWorkingFolder(folder);
    return CxAgentDataReader::Execute();
}

// ---- Base ----------------------------------------------------------------------------

CxLNBaseUtil::CxLNBaseUtil(const tagCxLNNames& names)
    : m_names(names),
      m_szServerName{},
      m_szUserName{},
      m_szPassword{},
      m_szMailDBName{},
      m_szIDFile{},
      m_szLocalName{},
      m_bIdFileGiven(false),
      m_nHandshakeInterval(1000),
      m_nHandshakePolls(30) {
    // m_names is a reference, so the table must outlive the object; the same table also goes to
    // the agent core's base class here.
    SetNames_(names);
    char folder[MAX_PATH] = "";
    GetModuleFolder(nullptr, folder);
    // The module folder is a starting value: on the agent side ReadParamFile replaces it when the
    // file carries a work folder.
    SetTempFilePath(folder);
}

CxLNBaseUtil::~CxLNBaseUtil() {
#ifdef QB_NOTESKIT
    // The agent's error and status files stay for the program that started
    // it: the base destructor finds no path to delete.
    DetachFromExchange_();
#else
    ForceStop();
#endif
    // The password does not outlive the object.
    std::memset(m_szPassword, 0, sizeof m_szPassword);
}

const tagLNPassTexts& CxLNBaseUtil::PassTexts() const { return kNoTexts; }

// The values set by these six setters reach an agent through the next BuildParams call; an agent
// already started does not see them.
void CxLNBaseUtil::SetServerName(const char* name) { qb::CopyText(m_szServerName, name); }
void CxLNBaseUtil::SetUserName(const char* name) { qb::CopyText(m_szUserName, name); }
void CxLNBaseUtil::SetPassword(const char* password) { qb::CopyText(m_szPassword, password); }
void CxLNBaseUtil::SetMailDBName(const char* name) { qb::CopyText(m_szMailDBName, name); }
void CxLNBaseUtil::SetIDFile(const char* path) { qb::CopyText(m_szIDFile, path); }
void CxLNBaseUtil::SetLocalName(const char* name) { qb::CopyText(m_szLocalName, name); }

// ---- Client half -----------------------------------------------------------------------

void CxLNBaseUtil::BuildParams(CxLNParamParser& params) const {
    params.SetText(LN_KEY_SERVER, m_szServerName);
    params.SetText(LN_KEY_USER, m_szUserName);
    params.SetText(LN_KEY_PASSWORD, m_szPassword);
    params.SetText(LN_KEY_DATAFILE, m_szFileName);
    params.SetText(LN_KEY_WORKFOLDER, m_szTempFilePath);
    // Run compares this number with kLoad and kSubmit on the other side, so both programs must
    // agree on the values.
    params.SetTextInt(LN_KEY_MODE, m_nOperation);
    params.SetText(LN_KEY_ERRORFILE, m_szErrorFile);
    params.SetText(LN_KEY_STATUSFILE, m_szStatusFile);
    // One of the two database keys is sent, never both. ReadParamFile branches on the same flag,
    // so client and agent need the same setting for a data type or the name is lost.
    if (m_names.bLocalName) {
        params.SetText(LN_KEY_LOCALNAME, m_szLocalName);
    } else {
        params.SetText(LN_KEY_MAILDB, m_szMailDBName);
    }
    params.SetText(LN_KEY_LOGFOLDER, m_szDebugPath);
    params.SetText(LN_KEY_LOGFILE, m_szDebugFile);
    params.SetTextInt(LN_KEY_LOGLEVEL, m_nDebugLevel);
    params.SetTextInt(LN_KEY_LOGSWITCH, m_bDebug ? 1 : 0);
    params.SetText(LN_KEY_IDFILE, m_szIDFile);
}

AgentRunResult CxLNBaseUtil::InvokeHelper_() {
    // One launcher per data type for the whole process.
    static CxLNDataReader addr(kLNAddrNames.pszLogSource), date(kLNDateNames.pszLogSource),
        task(kLNTaskNames.pszLogSource), note(kLNNoteNames.pszLogSource);
    // Picks the launcher by the address of the name table: an object built with kLNTaskNames gets
    // task. A table that matches none of the three tests falls through to addr.
    CxLNDataReader& runner = &m_names == &kLNDateNames   ? date
                             : &m_names == &kLNTaskNames ? task
                             : &m_names == &kLNNoteNames ? note
                                                         : addr;
    return InvokeAgent_(runner);
}

// Builds the parameters afresh for each run, so a changed mode or account takes effect without
// further steps.
AgentRunResult CxLNBaseUtil::InvokeAgent_(CxLNDataReader& runner) {
    CxLNParamParser params;
    BuildParams(params);
    return RunAgent_(params, runner, m_names.pszProgram);
}

void CxLNBaseUtil::ForceStop() { ForceStop_(m_names.pszRunStateFile); }

// ---- Agent half ---------------------------------------------------------------------------

bool CxLNBaseUtil::ReadParamFile(const char* path) {
    // Set before anything can fail, so that both early returns below leave Run refusing to work.
    // The initial kParamsNotRead would let it go ahead.
    m_nParamState = kParamsUnusable;
    qb::CopyText(m_szParamProblem, "it cannot be read");
    if (!path || !*path) return false;
    CxLNParamParser params;
    if (!params.LoadFromFile(path)) {
        QB_LOG(0, "Can not read the parameter file: %s", path);
        return false;
    }

    // Copies a key into a field when the key is present with text type; otherwise the field keeps
    // its earlier value. A key that is present but empty does empty the field. The field is taken
    // by reference to its array so that CopyText knows the size.
    auto text = [&](int32_t key, auto& field) {
        if (const tagCxAgentParam* e = params.FindParam(key); e && e->nType == qb::agent::kTypeText)
            qb::CopyText(field, params.GetText(key));
    };
    text(LN_KEY_SERVER, m_szServerName);
    text(LN_KEY_USER, m_szUserName);
    text(LN_KEY_PASSWORD, m_szPassword);
    text(LN_KEY_DATAFILE, m_szFileName);
    // Asked of the parameters and not of the field, because the constructor has already put the
    // module folder there and a missing key would go unnoticed.
    const bool workFolderGiven = !params.GetText(LN_KEY_WORKFOLDER).empty();
    text(LN_KEY_WORKFOLDER, m_szTempFilePath);
    // Unlike the text fields, a missing mode does not keep an earlier value: it becomes 0, which
    // Run reports as an unknown operation.
    m_nOperation = params.FindParam(LN_KEY_MODE) ? CxIniUtil::StrToLong(params.GetText(LN_KEY_MODE).c_str()) : 0;
    text(LN_KEY_ERRORFILE, m_szErrorFile);
    text(LN_KEY_STATUSFILE, m_szStatusFile);
    if (m_names.bLocalName) {
        text(LN_KEY_LOCALNAME, m_szLocalName);
    } else {
        text(LN_KEY_MAILDB, m_szMailDBName);
    }
    text(LN_KEY_LOGFOLDER, m_szDebugPath);
    text(LN_KEY_LOGFILE, m_szDebugFile);
    const bool hasLevel = params.FindParam(LN_KEY_LOGLEVEL) != nullptr;
    const bool hasSwitch = params.FindParam(LN_KEY_LOGSWITCH) != nullptr;
    if (hasLevel) m_nDebugLevel = CxIniUtil::StrToLong(params.GetText(LN_KEY_LOGLEVEL).c_str());
    if (hasSwitch) m_bDebug = CxIniUtil::StrToLong(params.GetText(LN_KEY_LOGSWITCH).c_str()) != 0;

    // The library's log: the folder even when empty (the current folder),
    // the level clamped; a missing level or switch leaves the log as it is.
    CxDebugUtil& log = GetDebugUtil();
    log.SetDebugPath(m_szDebugPath);
    // A level of 7 sets the log to 3 and -2 sets it to 0, while m_nDebugLevel keeps the number as
    // it was sent.
    if (hasLevel) log.SetDebugLevel(m_nDebugLevel < 0 ? 0 : m_nDebugLevel > 3 ? 3 : m_nDebugLevel);
    if (hasSwitch) log.EnableDebug(m_bDebug);

    // Without the work folder and the error file nothing may be written:
    // the program would look for its results nowhere else.
    m_nParamState = workFolderGiven && m_szErrorFile[0] ? kParamsUsable : kParamsUnusable;
    if (m_nParamState == kParamsUnusable)
        qb::CopyText(m_szParamProblem, workFolderGiven ? "it names an empty error file" : "it names no work folder");

    if (m_names.bFormsMailDb) {
        if (!m_szMailDBName[0]) {
            if (!m_szUserName[0]) {
                // An unusable file stays unusable here: refused would make Run write an error
                // file, and for that the work folder and the error file name must be known.
                if (m_nParamState == kParamsUsable) {
                    m_nParamState = kParamsRefused;
                    qb::CopyText(m_szParamProblem, "it names no mail database and no user to form one from");
                }
                return false;
            }
            char file[300];
            // The user name has at most 255 characters, so with "mail/", ".nsf" and the terminator
            // the result needs 265 bytes at most and fits.
            std::snprintf(file, sizeof file, "mail/%s.nsf", m_szUserName);
            STATUS status = OSPathNetConstruct(nullptr, m_szServerName, file, m_szMailDBName, sizeof m_szMailDBName);
            if (status != LNSTATUS_OK) {
                QB_LOG(0, "Failed to call OSPathNetConstruct, error code=%d", status);
                // Joins the name by hand when the library call fails: server "Hub" and user
                // "sample" give "Hub!!mail/sample.nsf".
                std::string joined = std::string(m_szServerName) + "!!" + file;
                qb::CopyText(m_szMailDBName, joined);
            }
            QB_LOG(2, "Constructed Mail DB Name: %s", m_szMailDBName);
        } else {
            QB_LOG(2, "Input Mail DB Name = %s", m_szMailDBName);
        }
    }

    text(LN_KEY_IDFILE, m_szIDFile);
    // Must be noted before the default is filled in below, since afterwards a given ID file and
    // the installation's own look alike to PassIdConfigured.
    m_bIdFileGiven = m_szIDFile[0] != '\0';
    if (!m_bIdFileGiven) {
        char folder[260];
        if (GetNotesPath(folder, sizeof folder)) {
            std::string id = std::string(folder) + "/Data/user.id";
            qb::CopyText(m_szIDFile, id);
            // The lookup that ignores case serves this check alone; m_szIDFile keeps the path as
            // composed. A missing file is logged and does not make the read fail.
            if (!qb::fs::FileExists(qb::fs::ResolveNoCase(id))) QB_LOG(0, "The default user ID file is missing: %s", m_szIDFile);
        }
    }
    return true;
}

bool CxLNBaseUtil::Run() {
    // An unusable parameter file is never taken as nothing to do.
    if (m_nParamState == kParamsUnusable) {
        QB_LOG(0, "The parameter file cannot be used: %s; nothing is done.", m_szParamProblem);
        return false;
    }
    if (m_nParamState == kParamsRefused) {
        // This branch does no database work, so it skips the handshake and leaves the run-state
        // file as it is.
        InitErrorReport();
        ReportError((std::string("The parameter file cannot be used: ") + m_szParamProblem + ".").c_str());
        FiniErrorReport();
        return false;
    }
    std::string runState = RunStatePath();
    // Points into runState, which therefore must stay unchanged until the last use of ini.
    const char* ini = runState.c_str();
    // A missing file or key reads as 0, so the first run of a data type does not wait.
    if (GetPrivateProfileIntA("Status", "Running", 0, ini) != 0) {
        QB_LOG(2, "Another %s is running. Wait for a while.", m_names.pszUtilName);
        qb::agent::RequestStop(runState);
        // With 30 polls of 1000 ms this sleeps up to 30 times and reads the flag after the first
        // 29. The run then goes on in either case, so a Running flag left behind by an agent that
        // died cannot block the data type for good.
        for (int polls = 0; polls < m_nHandshakePolls;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(m_nHandshakeInterval));
            if (++polls >= m_nHandshakePolls) break;
            char value[32] = "";
            GetPrivateProfileStringA("Status", "Running", "", value, sizeof value, ini);
            // An empty value means that the key or the file has gone, which counts as ended just
            // like 0.
            if (!value[0] || CxIniUtil::StrToLong(value) == 0) break;
        }
    }
    // Has to follow the wait: set earlier, the loop above would read this agent's own flag and
    // take it for the other one's.
    qb::agent::MarkRunning(runState, true);
    // Begun after the wait, so that an error file which the other agent writes under the same name
    // on its way out is cleared as well.
    InitErrorReport();

    bool result = false;
    if (m_nOperation == kLoad) {
        // A false result adds no message here, so an override of LoadFromDB has to report its own
        // reason. The same holds for SaveToDB below.
        if (LoadFromDB()) {
            result = SaveToFile(m_szFileName);
            if (!result) ReportError(("Can not write the data file " + WorkPath(m_szFileName)).c_str());
        }
    } else if (m_nOperation == kSubmit) {
        if (LoadFromFile(m_szFileName)) {
            result = SaveToDB();
        } else {
            ReportError(("Can not read the data file " + WorkPath(m_szFileName)).c_str());
        }
    } else {
        ReportError(("Unknown operation " + std::to_string(m_nOperation) + ".").c_str());
    }
    // Last: the error file says the run has ended, after the database work.
    FiniErrorReport();
    // Cleared after the error file is written, because a waiting agent starts as soon as it sees 0
    // and begins by removing the old error file.
    qb::agent::MarkRunning(runState, false);
    return result;
}

bool CxLNBaseUtil::NeedToStop() {
    std::string path = RunStatePath();
    // The stamp is taken before the file is read. If a stop request arrives between the two, the
    // stored stamp is already out of date and the next call reads again; the other order could
    // miss the request.
    qb::fs::FileStamp stamp = qb::fs::StampOf(path);
    // m_bStopRead forces the first read, when m_stopStamp holds no real stamp yet and might equal
    // that of a missing file.
    if (!m_bStopRead || !(stamp == m_stopStamp)) {
        m_bStopAsked = qb::agent::StopRequested(path);
        m_stopStamp = stamp;
        m_bStopRead = true;
    }
    return m_bStopAsked;
}

void CxLNBaseUtil::InitErrorReport() { m_errors.Begin(WorkPath(m_szErrorFile)); }

void CxLNBaseUtil::ReportError(const char* text) {
    // Without an error file path the message is dropped and not gathered.
    if (WorkPath(m_szErrorFile).empty()) return;
    m_errors.Add(text);
}

void CxLNBaseUtil::FiniErrorReport() {
    // A failed write can go to the debug log alone, as the error file is itself the way to the
    // calling program.
    if (!m_errors.Write()) QB_LOG(0, "Cannot write the error file %s", m_errors.Path().c_str());
}

void CxLNBaseUtil::ReportStatus(const char* text) {
    std::string path = WorkPath(m_szStatusFile);
    if (path.empty()) return;
    // Replaces the whole file, so it holds the latest status and no history. A null text leaves
    // just a line end.
    qb::fs::ReplaceOwnerOnlyFile(path, std::string(text ? text : "") + "\r\n");
}

// With these base versions a load ends false without a message, while a submit reports an
// unreadable data file, because Run itself reports the file steps.
bool CxLNBaseUtil::LoadFromDB() { return false; }
bool CxLNBaseUtil::SaveToDB() { return false; }
bool CxLNBaseUtil::LoadFromFile(const char*) { return false; }
bool CxLNBaseUtil::SaveToFile(const char*) { return false; }

#ifdef QB_NOTESKIT

bool CxLNBaseUtil::IsValid() const { return m_bValid; }
void CxLNBaseUtil::SetValid(bool valid) { m_bValid = valid; }
void CxLNBaseUtil::SetDirty(bool dirty) { m_bDirty = dirty; }
void CxLNBaseUtil::SetDebugFile(const char* name) { SetField_(m_szDebugFile, name); }

// When there is no list the block is not stored and remains the caller's to free.
bool CxLNBaseUtil::AddRefRecord(void* block) { return block && m_pRefList && m_pRefList->Add(block); }
// The walk position is kept in the list, not by the caller, so two walks over the same object
// disturb each other.
void* CxLNBaseUtil::GetFirstRefRecord() { return m_pRefList ? m_pRefList->GetFirst() : nullptr; }
void* CxLNBaseUtil::GetNextRefRecord() { return m_pRefList ? m_pRefList->GetNext() : nullptr; }
void* CxLNBaseUtil::GetLastRefRecord() { return m_pRefList ? m_pRefList->GetLast() : nullptr; }
void* CxLNBaseUtil::GetPrevRefRecord() { return m_pRefList ? m_pRefList->GetPrev() : nullptr; }

#endif  // QB_NOTESKIT
