/*
 * Describes how the Google agents differ, in file names, programs and parameter keys, and turns a
 * connector's settings into the parameters of an agent run. A name table refers to a key list;
 * BuildParams walks that list and picks the matching member for a key, and InvokeAgent_ starts the
 * program named in the same table. A new parameter therefore needs both an entry in a key list and
 * a case in the switch.
 */
#include "common/google/CxGCommon.h"

#include <string.h>

#include "common/misc/WinUtil.h"
#include "platform/win/strutil.h"

namespace {

constexpr int32_t kAddrKeys[] = {GAPP_KEY_USERNAME,  GAPP_KEY_PASSWORD,   GAPP_KEY_DATAFILE,  GAPP_KEY_WORKFOLDER,
                                 GAPP_KEY_OPERATION, GAPP_KEY_TEXT1004,   GAPP_KEY_ERRORFILE, GAPP_KEY_STATUSFILE,
                                 GAPP_KEY_LOGFOLDER, GAPP_KEY_LOGFILE,    GAPP_KEY_LOGLEVEL,  GAPP_KEY_LOGSWITCH};
// Only this list carries the calendar identifier, the calendar-list file and GAPP_KEY_TEXT1006;
// values set for them on another connector do not reach its agent.
constexpr int32_t kDateKeys[] = {GAPP_KEY_USERNAME,   GAPP_KEY_PASSWORD,   GAPP_KEY_DATAFILE,  GAPP_KEY_WORKFOLDER,
                                 GAPP_KEY_OPERATION,  GAPP_KEY_TEXT1004,   GAPP_KEY_TEXT1006,  GAPP_KEY_CALENDARID,
                                 GAPP_KEY_CALFILE,    GAPP_KEY_ERRORFILE,  GAPP_KEY_STATUSFILE, GAPP_KEY_LOGFOLDER,
                                 GAPP_KEY_LOGFILE,    GAPP_KEY_LOGLEVEL,   GAPP_KEY_LOGSWITCH};
// Shared by tasks and notes. It has no error-file or status-file key, so BuildParams does not pass
// those names to these two agents.
constexpr int32_t kListKeys[] = {GAPP_KEY_USERNAME,  GAPP_KEY_PASSWORD, GAPP_KEY_DATAFILE, GAPP_KEY_WORKFOLDER,
                                 GAPP_KEY_OPERATION, GAPP_KEY_TEXT1004, GAPP_KEY_LOGFOLDER, GAPP_KEY_LOGFILE,
                                 GAPP_KEY_LOGLEVEL,  GAPP_KEY_LOGSWITCH};

// Taking the array by reference yields its length at compile time, 12 for kAddrKeys, and refuses a
// plain pointer, so a table's count follows its list when keys are added.
template <size_t N>
constexpr uint32_t Count(const int32_t (&)[N]) {
    return static_cast<uint32_t>(N);
}

}  // namespace

const tagCxGAppNames kGAddrNames{{"GAddr.dat", "GAddrErr.dat", "GAddrStatus.dat", "GAddrParam.dat",
                                  "Torvane.GoogleAddrAgent.exe", "common/google/CxGContact", "GAddrData.ini"},
                                 kAddrKeys,
                                 Count(kAddrKeys)};
const tagCxGAppNames kGDateNames{{"GDate.dat", "GDateErr.dat", "GDateStatus.dat", "GDateParam.dat",
                                  "Torvane.GoogleDateAgent.exe", "common/google/CxGCal", "GDateData.ini"},
                                 kDateKeys,
                                 Count(kDateKeys)};
// The fields are positional: the null in third place means no status file, and the one at the end
// means no ini file name. The notes table below does the same.
const tagCxGAppNames kGTaskNames{{"GTask.dat", "GTaskErr.dat", nullptr, "GTaskParam.dat",
                                  "Torvane.GoogleTaskAgent.exe", "common/google/CxGTask", nullptr},
                                 kListKeys,
                                 Count(kListKeys)};
const tagCxGAppNames kGNoteNames{{"GNote.dat", "GNoteErr.dat", nullptr, "GNoteParam.dat",
                                  "Torvane.GoogleNoteAgent.exe", "common/google/CxGNote", nullptr},
                                 kListKeys,
                                 Count(kListKeys)};

// The argument is ignored; the base gets the same fixed text whatever the caller passes.
CxGAppDataReader::CxGAppDataReader(const char*) : CxAgentDataReader(kTimeout, kStopWait, "common/google/CxGCommon") {}

CxGAppBaseUtil::CxGAppBaseUtil(const tagCxGAppNames& names)
    : m_szUserName{},
      m_szPassword{},
      m_szText1004{},
      m_szText1006{},
      m_szCalendarID{},
      m_szCalFileName{},
      m_names(names) {
    SetNames_(names);
    // Zero-filled, so it is an empty string if no folder is written to it. The module's folder is
    // just the starting work folder; a later SetTempFilePath replaces it.
    char folder[MAX_PATH] = {};
    GetModuleFolder(nullptr, folder);
    SetTempFilePath(folder);
}

// explicit_bzero is used because a compiler may drop a plain memset on an object that is about to
// end.
CxGAppBaseUtil::~CxGAppBaseUtil() { explicit_bzero(m_szPassword, sizeof m_szPassword); }

void CxGAppBaseUtil::SetUserName(const char* name) { SetField_(m_szUserName, name); }

void CxGAppBaseUtil::SetPassword(const char* password) {
    // Wiped before the copy because a shorter password would leave the tail of the old one behind:
    // "abc" over "secret12" would leave "et12" after the terminator.
    explicit_bzero(m_szPassword, sizeof m_szPassword);
    SetField_(m_szPassword, password);
}

// Null keeps the present name, at first the one from the name table, so callers can pass an
// optional setting straight through. SetStatusFile follows the same rule.
void CxGAppBaseUtil::SetErrorFile(const char* name) {
    if (name) CxAgentBaseUtil::SetErrorFile(name);
}

void CxGAppBaseUtil::SetStatusFile(const char* name) {
    if (name) CxAgentBaseUtil::SetStatusFile(name);
}

// Sets just the parameters in this agent's key list. A listed key without a case falls to the
// default and is left out without an error.
void CxGAppBaseUtil::BuildParams(CxGAppParamParser& params) const {
    for (uint32_t i = 0; i < m_names.nKeys; ++i) {
        const int32_t key = m_names.pKeys[i];
        switch (key) {
        case GAPP_KEY_USERNAME:
            params.SetText(key, m_szUserName);
            break;
        case GAPP_KEY_PASSWORD:
            params.SetText(key, m_szPassword);
            break;
        case GAPP_KEY_DATAFILE:
            params.SetText(key, m_szFileName);
            break;
        case GAPP_KEY_WORKFOLDER:
            params.SetText(key, m_szTempFilePath);
            break;
        case GAPP_KEY_TEXT1004:
            params.SetText(key, m_szText1004);
            break;
        case GAPP_KEY_OPERATION:
            params.SetTextInt(key, m_nOperation);
            break;
        case GAPP_KEY_TEXT1006:
            params.SetText(key, m_szText1006);
            break;
        case GAPP_KEY_CALENDARID:
            params.SetText(key, m_szCalendarID);
            break;
        case GAPP_KEY_CALFILE:
            params.SetText(key, m_szCalFileName);
            break;
        case GAPP_KEY_ERRORFILE:
            params.SetText(key, m_szErrorFile);
            break;
        case GAPP_KEY_STATUSFILE:
            params.SetText(key, m_szStatusFile);
            break;
        case GAPP_KEY_LOGFOLDER:
            params.SetText(key, m_szDebugPath);
            break;
        case GAPP_KEY_LOGFILE:
            params.SetText(key, m_szDebugFile);
            break;
        case GAPP_KEY_LOGLEVEL:
            params.SetTextInt(key, m_nDebugLevel);
            break;
        case GAPP_KEY_LOGSWITCH:
            params.SetTextInt(key, m_bDebug ? 1 : 0);
            break;
        default:
            break;
        }
    }
}

// The parameters are built anew for the run, so values changed by the setters since the last run
// take effect here.
AgentRunResult CxGAppBaseUtil::InvokeAgent_(CxGAppDataReader& runner) {
    CxGAppParamParser params;
    BuildParams(params);
    return RunAgent_(params, runner, m_names.pszProgram);
}
