/*
 * Holds what the ACT! data types have in common: their file and program names, the parameters
 * given to the agent programs and the wording of the log. One tagCxACTNames record for each type
 * drives it all. CxACTBaseUtil takes the record in its constructor and lets its key list decide
 * which parameters BuildParams fills in, while CxACTTraitsBase reaches the log texts through
 * Derived::Names() without an object. InvokeAgent_ collects the parameters from the members at the
 * moment of the run, so database, user and file settings must be made before it.
 */
#include "common/ACT/CxACTCommon.h"

#include <string.h>

#include <string>

#include "common/ACT/CxACTAddr.h"
#include "common/ACT/CxACTDate.h"
#include "common/ACT/CxACTNote.h"
#include "common/ACT/CxACTTask.h"
#include "common/misc/CxDebugUtil.h"
#include "common/misc/WinUtil.h"
#include "common/model/CommRecords.h"
#include "platform/win/strutil.h"

namespace {

// BuildParams goes through this list in order. A key added here also needs a case there, or it is
// left out without an error.
constexpr int32_t kKeys[] = {ACT_KEY_DATABASE,   ACT_KEY_USERNAME,  ACT_KEY_PASSWORD,   ACT_KEY_DATAFILE,
                             ACT_KEY_WORKFOLDER, ACT_KEY_OPERATION, ACT_KEY_ERRORFILE,  ACT_KEY_STATUSFILE,
                             ACT_KEY_LOGFOLDER,  ACT_KEY_LOGFILE,   ACT_KEY_LOGLEVEL,   ACT_KEY_LOGSWITCH};
// The common keys plus the two for opportunities; of the lists here only this one makes
// BuildParams ask OpportunitySwitch_.
constexpr int32_t kTaskKeys[] = {ACT_KEY_DATABASE,      ACT_KEY_USERNAME,   ACT_KEY_PASSWORD,   ACT_KEY_DATAFILE,
                                 ACT_KEY_WORKFOLDER,    ACT_KEY_OPERATION,  ACT_KEY_ERRORFILE,  ACT_KEY_STATUSFILE,
                                 ACT_KEY_OPPORTUNITIES, ACT_KEY_OPPNOTES,   ACT_KEY_LOGFOLDER,  ACT_KEY_LOGFILE,
                                 ACT_KEY_LOGLEVEL,      ACT_KEY_LOGSWITCH};

// Takes the length from the array's type, so the count in each names record follows its list: 12
// for kKeys and 14 for kTaskKeys. A plain pointer does not compile.
template <size_t N>
constexpr uint32_t Count(const int32_t (&)[N]) {
    return static_cast<uint32_t>(N);
}

// The texts are matched to the members by position, so their order must follow tagCxACTLogTexts.
// Those ending in a colon and a blank get the file name appended as it is, and the count noun
// brings its own trailing blank.
constexpr tagCxACTLogTexts kAddrLog{"Start loading ACT! Contacts.",
                                    "Load ACT! Contacts information successfully.",
                                    "Failed to load ACT! Contacts information.",
                                    "Start loading ACT! Contacts from temperary file: ",
                                    "Contact ",
                                    "Load ACT! Contacts information from file successfully.",
                                    "Start saving ACT! Contacts information to file: ",
                                    "Save ACT! Contacts information to file successfully.",
                                    "Failed to open file: ",
                                    "Failed to open file: ",
                                    "Start submitting changes to server.",
                                    "There is no new changes and no need to submit information to server.",
                                    "Contacts"};
// A null text turns its event off: calendar events log nothing when a submit starts or when there
// is nothing to submit.
constexpr tagCxACTLogTexts kDateLog{"Start loading ACT! Calendar Events.",
                                    "Load ACT! Calendar events information successfully.",
                                    "Failed to load ACT! Calendar events information.",
                                    "Start loading ACT! Calendar events information from temperary file: ",
                                    "Calendar event ",
                                    "Load ACT! Calendar event information from file successfully.",
                                    "Start saving ACT! Calendar events information to file: ",
                                    "Save ACT! Calendar event information to file successfully.",
                                    "Failed to open file: ",
                                    "Failed to open file: ",
                                    nullptr,
                                    nullptr,
                                    "Calendar"};
// The count noun is empty here, not null, so the line is still written, without a noun: "There are
// 3 records in total."
constexpr tagCxACTLogTexts kTaskLog{"Start loading ACT! Todos and Opportunities.",
                                    "Load ACT! Todos and Opportunities information successfully.",
                                    "Failed to load ACT! Todos and Opportunities information.",
                                    "Start loading ACT! Todos and Opportunities information from temperary file: ",
                                    "",
                                    nullptr,
                                    "Start saving ACT! Todos and Opportunities information to file: ",
                                    "Save ACT! Todos and Opportunities information to file successfully.",
                                    "Failed to open file: ",
                                    "Failed to open file: ",
                                    nullptr,
                                    nullptr,
                                    "Todos and Opportunities"};
// Here the count noun is null, so no count is logged, and neither is the start or the end of a
// save. Failures to open a file still have their texts.
constexpr tagCxACTLogTexts kNoteLog{"Start loading ACT! Notes.",
                                    "Load ACT! Notes information successfully.",
                                    "Failed to load ACT! Notes information.",
                                    "Start loading ACT! Notes information from temperary file: ",
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    "Cannot load ACT! Notes records from temperary file: ",
                                    "Cannot save ACT! Notes records to temperary file: ",
                                    nullptr,
                                    nullptr,
                                    "Notes"};

}  // namespace

// The file names differ for each data type, so the types can work in the same folder without
// overwriting each other's files. The lists and log texts pointed to are constants that last as
// long as the program.
const tagCxACTNames kACTAddrNames{{"ACTAddr.dat", "ACTAddrErr.dat", "ACTAddrStatus.dat", "ACTAddrParam.dat",
                                   "Torvane.ActAddrAgent.exe", "common/ACT/CxACTAddr", "ACTAddr.ini"},
                                  kKeys,
                                  Count(kKeys),
                                  &kAddrLog};
const tagCxACTNames kACTDateNames{{"ACTDate.dat", "ACTDateErr.dat", "ACTDateStatus.dat", "ACTDateParam.dat",
                                   "Torvane.ActDateAgent.exe", "common/ACT/CxACTDate", "ACTDate.ini"},
                                  kKeys,
                                  Count(kKeys),
                                  &kDateLog};
// The one record here that uses the longer key list, so list and count must be changed together.
const tagCxACTNames kACTTaskNames{{"ACTTask.dat", "ACTTaskErr.dat", "ACTTaskStatus.dat", "ACTTaskParam.dat",
                                   "Torvane.ActTaskAgent.exe", "common/ACT/CxACTTask", "ACTTask.ini"},
                                  kTaskKeys,
                                  Count(kTaskKeys),
                                  &kTaskLog};
const tagCxACTNames kACTNoteNames{{"ACTNote.dat", "ACTNoteErr.dat", "ACTNoteStatus.dat", "ACTNoteParam.dat",
                                   "Torvane.ActNoteAgent.exe", "common/ACT/CxACTNote", "ACTNote.ini"},
                                  kKeys,
                                  Count(kKeys),
                                  &kNoteLog};

CxACTDataReader::CxACTDataReader(const char*) : CxAgentDataReader(kTimeout, kStopWait, "common/ACT/CxACTCommon") {}

CxACTBaseUtil::CxACTBaseUtil(const tagCxACTNames& names)
    : m_szDatabaseName{}, m_szUserName{}, m_szPassword{}, m_names(names) {
    SetNames_(names);
    char folder[MAX_PATH] = {};
    GetModuleFolder(nullptr, folder);
    // Only a starting value: a later SetTempFilePath replaces it, and BuildParams passes on the
    // folder set at that time.
    SetTempFilePath(folder);
}

// explicit_bzero is used because a plain memset on an object about to vanish may be dropped by the
// compiler as having no effect.
CxACTBaseUtil::~CxACTBaseUtil() { explicit_bzero(m_szPassword, sizeof m_szPassword); }

void CxACTBaseUtil::SetDatabaseName(const char* path) { SetField_(m_szDatabaseName, path); }

void CxACTBaseUtil::SetUserName(const char* name) { SetField_(m_szUserName, name); }

void CxACTBaseUtil::SetPassword(const char* password) {
    // Wipes the whole buffer first, so the end of a longer old password does not remain behind a
    // shorter new one. The argument must not point into m_szPassword, since it would be cleared
    // before it is copied.
    explicit_bzero(m_szPassword, sizeof m_szPassword);
    SetField_(m_szPassword, password);
}

// The base answer is "off" for whichever key is asked, which BuildParams passes on as 0.
bool CxACTBaseUtil::OpportunitySwitch_(int32_t) const { return false; }

// The key list, not the members, decides what the agent is told: a member whose key is not listed
// is not passed on. Values are read at the time of the call, so later changes to the members do
// not reach params.
void CxACTBaseUtil::BuildParams(CxACTParamParser& params) const {
    for (uint32_t i = 0; i < m_names.nKeys; ++i) {
        const int32_t key = m_names.pKeys[i];
        switch (key) {
        case ACT_KEY_DATABASE:
            params.SetText(key, m_szDatabaseName);
            break;
        case ACT_KEY_USERNAME:
            params.SetText(key, m_szUserName);
            break;
        case ACT_KEY_PASSWORD:
            params.SetText(key, m_szPassword);
            break;
        case ACT_KEY_DATAFILE:
            params.SetText(key, m_szFileName);
            break;
        case ACT_KEY_WORKFOLDER:
            params.SetText(key, m_szTempFilePath);
            break;
        case ACT_KEY_OPERATION:
            params.SetTextInt(key, m_nOperation);
            break;
        case ACT_KEY_ERRORFILE:
            params.SetText(key, m_szErrorFile);
            break;
        case ACT_KEY_STATUSFILE:
            params.SetText(key, m_szStatusFile);
            break;
        case ACT_KEY_OPPORTUNITIES:
        case ACT_KEY_OPPNOTES:
            // Both keys share this case, but the key itself is handed on so that each switch can
            // be answered separately.
            params.SetTextInt(key, OpportunitySwitch_(key) ? 1 : 0);
            break;
        case ACT_KEY_LOGFOLDER:
            params.SetText(key, m_szDebugPath);
            break;
        case ACT_KEY_LOGFILE:
            params.SetText(key, m_szDebugFile);
            break;
        case ACT_KEY_LOGLEVEL:
            params.SetTextInt(key, m_nDebugLevel);
            break;
        case ACT_KEY_LOGSWITCH:
            params.SetTextInt(key, m_bDebug ? 1 : 0);
            break;
        default:
            break;
        }
    }
}

AgentRunResult CxACTBaseUtil::InvokeAgent_(CxACTDataReader& runner) {
    // Built anew for each run, so changed settings take effect and no value is left over from an
    // earlier run. The caller owns the runner and must keep it until the call returns.
    CxACTParamParser params;
    BuildParams(params);
    return RunAgent_(params, runner, m_names.pszProgram);
}

// ---- the traits every data type shares ----------------------------------------

namespace {

// One line of the data type's log, from its source file; the text is
// written as it is (never used as a format).
void LogLine(const char* source, int level, const std::string& text) {
    CxDebugUtil& log = GetDebugUtil();
    // The level is asked first, so a line nobody wants is not written; its text has already been
    // put together by then.
    if (log.Wants(level)) log.WriteLogLine(level, source, 0, text.c_str());
}

}  // namespace

template <class Derived>
void CxACTTraitsBase<Derived>::Log(AgentLogEvent event, const char* text, int32_t n) {
    const tagCxACTNames& names = Derived::Names();
    const tagCxACTLogTexts& t = *names.pLog;
    const char* source = names.pszLogSource;
    // Making a std::string from a null pointer is undefined, so a missing text becomes an empty
    // one.
    const std::string arg = text ? text : "";
    auto line = [&](int level, const char* what, bool withArg) {
        // The null test must come before the joining, which would read through the pointer. With
        // an argument, "Failed to open file: " and "ACTAddr.dat" become "Failed to open file:
        // ACTAddr.dat".
        if (what) LogLine(source, level, withArg ? what + arg : std::string(what));
    };
    switch (event) {
    case AgentLogEvent::LoadStart:
        line(2, t.pszLoadStart, false);
        break;
    case AgentLogEvent::LoadDone:
        line(2, t.pszLoadDone, false);
        break;
    case AgentLogEvent::LoadFailed:
        line(0, t.pszLoadFailed, false);
        break;
    case AgentLogEvent::FileLoadStart:
        line(2, t.pszFileLoadStart, true);
        break;
    case AgentLogEvent::FileCount:
        // Tests for null, not for an empty noun. With n = 3 and the noun "Contact " the line is
        // "There are 3 Contact records in total."
        if (t.pszCountNoun)
            LogLine(source, 2, "There are " + std::to_string(n) + " " + t.pszCountNoun + "records in total.");
        break;
    case AgentLogEvent::FileLoaded:
        line(2, t.pszFileLoaded, false);
        break;
    case AgentLogEvent::FileSaveStart:
        line(2, t.pszFileSaveStart, true);
        break;
    case AgentLogEvent::FileSaved:
        line(2, t.pszFileSaved, false);
        break;
    case AgentLogEvent::LoadOpenFailed:
        line(0, t.pszLoadOpenFailed, true);
        break;
    case AgentLogEvent::SaveOpenFailed:
        line(0, t.pszSaveOpenFailed, true);
        break;
    case AgentLogEvent::SaveFailed:
        // This text does not come from the table, so it is logged for each data type, including
        // notes, whose save texts are null.
        line(0, "Failed to write file: ", true);
        break;
    case AgentLogEvent::Damaged:
        // For contacts this begins "The ACT! Contacts data file ACTAddr.dat is damaged". pszWhat
        // is joined without a null test, so each table must set it, even one that leaves other
        // texts null.
        LogLine(source, 0,
                std::string("The ACT! ") + t.pszWhat + " data file " + arg +
                    " is damaged: it ends early or its count or a length exceeds it.");
        break;
    case AgentLogEvent::SubmitStart:
        line(2, t.pszSubmitStart, false);
        break;
    case AgentLogEvent::NothingToSubmit:
        line(2, t.pszNothingToSubmit, false);
        break;
    case AgentLogEvent::SubmitSaveFailed:
        line(0, "Can not save information to temperary file.", false);
        break;
    // An event without a case is passed over silently, so a new one stays out of the log until it
    // gets a case here.
    default:
        break;
    }
}

// The body of Log is in this source file, so each data type has to be instantiated here or its
// calls do not link. The traits must be complete types at this point, because Log calls
// Derived::Names(); that is why the headers of all four are included above. A further data type
// needs its own line and its own header.
template struct CxACTTraitsBase<CxACTAddrTraits>;
template struct CxACTTraitsBase<CxACTDateTraits>;
template struct CxACTTraitsBase<CxACTTaskTraits>;
template struct CxACTTraitsBase<CxACTNoteTraits>;
