/*
 * Describes the task record file, converts Notes tasks to and from common task records and decides
 * whether a task is done. The field table becomes a layout that the connector templates reach
 * through CxLNTaskTraits::RecLayout. ToCommRec works out the completed flag through TaskCompleted,
 * which asks a replaceable clock shared by the whole module. FromCommRec has no counterpart for
 * that flag, so completion travels one way only. The library build adds a table of field names,
 * kinds and sizes.
 */
#include "common/lotus/CxLNTask.h"

#include <climits>
#include <cstring>
#include <ctime>

#include "common/agent/CxAgentConnectorImpl.h"
#include "common/agent/CxAgentText.h"
#include "common/misc/CxDateTime.h"
#include "common/model/CommMatch.h"
#include "platform/win/oletime.h"
#include "platform/win/strutil.h"

// ---- The record file ---------------------------------------------------------------

namespace qb::lotus {
namespace {

using qb::agent::FieldDef;
using qb::agent::Layout;

#define F(pos, member, item, converted) QB_AGENT_FIELD(pos, tagCxLNTaskRec, member, item, converted)
// The order is that of the file, not of the struct: bPrivate is ninth here but the last member of
// tagCxLNTaskRec. The last flag is true for the five fields that FromCommRec sets: subject, body,
// importance, private and due date.
constexpr FieldDef kTaskFields[] = {
    F(1, nAction, "", false),
    F(2, nKind, "", false),
    F(3, szID, "", false),
    F(4, szSubject, "Subject", true),
    F(5, szBody, "Body", true),
    F(6, szRepeats, "Repeats", false),
    F(7, szCategories, "Categories", false),
    F(8, nImportance, "Importance", true),
    F(9, bPrivate, "$PublicAccess", true),
    F(10, szTaskType, "TaskType", false),
    F(11, dtDueDate, "DueDateTime", true),
    F(12, dtStartDate, "StartDate", false),
    F(13, dtEndDate, "EndDate", false),
    F(14, nDueState, "DueState", false),
    F(15, nAlarm, "$Alarm", false),
    F(16, szAlarmUnit, "$AlarmUnit", false),
    F(17, szAlarmMemoOptions, "$AlarmMemoOptions", false),
    F(18, szAlarmDescription, "$AlarmDescription", false),
    F(19, nAlarmOffset, "$AlarmOffset", false),
    F(20, szAlarmString, "Alarms", false),
};
#undef F
// Positions must rise in the order of the rows; a misplaced field fails here and not when a file
// is read.
static_assert(qb::agent::InFileOrder(kTaskFields));

constexpr Layout kTaskLayout = {"Tasks", kTaskFields, sizeof kTaskFields / sizeof kTaskFields[0],
                                sizeof(tagCxLNTaskRec), qb::agent::MinBytes(kTaskFields)};

}  // namespace

const Layout& TaskLayout() { return kTaskLayout; }

}  // namespace qb::lotus

// ---- Conversions ---------------------------------------------------------------------

namespace {

// The local time as an OLE date in whole seconds. If the conversion fails the result stays 0, and
// TaskCompleted then finds no task done, since an end date above 0 is later than that.
double SystemNow() {
    SYSTEMTIME st{};
    GetLocalTime(&st);
    st.wMilliseconds = 0;
    double ole = 0;
    SystemTimeToVariantTime(&st, &ole);
    return ole;
}

// One clock for all connectors, not one per object. It is never null, because SetClock puts
// SystemNow in place of a null, so TaskCompleted can call it without a test.
double (*g_now)() = SystemNow;

}  // namespace

void CxLNTaskUtil::SetClock(double (*now)()) { g_now = now ? now : SystemNow; }

bool qb::lotus::TaskCompleted(const tagCxLNTaskRec& rec) { return rec.dtEndDate > 0 && rec.dtEndDate <= g_now(); }

// Overwrites the converted fields only; repeats, categories, start and end date and the alarm
// fields stay as they were in the record. The common completed flag is not looked at.
void CxLNTaskTraits::FromCommRec(const CommRec& comm, Rec& rec) {
    qb::agent::CopyKeepingCut(rec.szSubject, comm.szSubject);
    qb::agent::CopyKeepingCut(rec.szBody, comm.szNote);
    // Common 1 becomes 0 (high) and 2 stays 2 (low); any other value, 0 included, becomes 1
    // (normal).
    rec.nImportance = comm.nPriority == 1 ? 0 : comm.nPriority == 2 ? 2 : 1;
    double due = 0;
    // A common time of 0 means no due date and has to skip the conversion, which would turn it
    // into a day around 1 January 1970. A failed conversion also ends as 0.
    if (comm.tmDueDate == 0 || !CxDateTime::TimeTToVariantTime(static_cast<time_t>(comm.tmDueDate), &due)) due = 0;
    rec.dtDueDate = due;
    rec.bPrivate = comm.bPrivate != 0 ? 1 : 0;
}

void CxLNTaskTraits::ToCommRec(const Rec& rec, CommRec& comm) {
    qb::CopyText(comm.szSubject, qb::model::FieldText(rec.szSubject));
    qb::CopyText(comm.szNote, qb::model::FieldText(rec.szBody));
    // The way back from Notes: 0 becomes 1 and 2 stays 2. Normal (1) and kNoImportance (-1) both
    // become 0, so the common record cannot tell them apart.
    comm.nPriority = rec.nImportance == 0 ? 1 : rec.nImportance == 2 ? 2 : 0;
    comm.tmDueDate = 0;
    if (rec.dtDueDate != 0) {
        // The common due date is a 32-bit time value: a date it cannot hold
        // is no due date rather than another one.
        time_t t = 0;
        // The return value is not used: a failure shows as -1 in t, or as the 0 it started with,
        // and both end as no due date.
        CxDateTime::VariantTimeToTimeT(rec.dtDueDate, &t);
        // The start of 2040 in UTC is 2208988800, above INT32_MAX (2147483647), so the due date
        // stays 0. The cast alone would wrap it to -2085978496, a day in 1903.
        if (t != static_cast<time_t>(-1) && t >= INT32_MIN && t <= INT32_MAX) comm.tmDueDate = static_cast<int32_t>(t);
    }
    comm.bPrivate = rec.bPrivate != 0 ? 1 : 0;
    // Decided at the moment of conversion: a task whose end date passes later shows as done only
    // after it is converted again.
    comm.bCompleted = qb::lotus::TaskCompleted(rec) ? 1 : 0;
    comm.nSource = kSourceDomino;
}

const tagLNConnTexts& CxLNTaskTraits::Texts() {
    // Filled by position. The last two texts are equal but take separate places, so neither can be
    // dropped as a duplicate.
    static const tagLNConnTexts texts = {
        "Start loading Lotus Notes Tasks.",
        "Load Lotus Notes Tasks information successfully.",
        "Failed to load Lotus Notes Tasks information.",
        "Start loading Lotus Notes Tasks from temperary file: %s",
        "There are %d Task records in total.",
        "Load Lotus Notes Tasks information from file successfully.",
        "Start saving Lotus Notes Tasks information to file: %s",
        "Save Lotus Notes Tasks information to file successfully.",
        "Submit changes to Lotus Notes task database",
        "Can not save information to temperary file.",
        "Failed to open file: %s",
        "Failed to open file: %s",
    };
    return texts;
}

// The member definitions come from the Impl header included above; sources that see only the
// extern declarations rely on these two lines to link.
template class CxAgentConnector<CxLNTaskTraits>;
template class CxLNConnector<CxLNTaskTraits>;

CxLNTaskUtil::CxLNTaskUtil() = default;
CxLNTaskUtil::~CxLNTaskUtil() = default;

// ---- Library build ----------------------------------------------------------------------

#ifdef QB_NOTESKIT

namespace {

// Row order follows the field ids of the agent's item table, "Subject" 0 to "Alarm String" 16, and
// the sizes repeat the member sizes of tagCxLNTaskRec, such as 8192 for the body. A resized member
// needs its row changed too. The 31 is the full row count, beyond the 17 named here.
const LNFieldRows kTaskRows({{"Subject", kLNFieldText, 256},
                             {"Body", kLNFieldText, 8192},
                             {"Repeats", kLNFieldText, 256},
                             {"Categories", kLNFieldText, 256},
                             {"Importance", kLNFieldInteger, 4},
                             {"Private", kLNFieldBoolean, 1},
                             {"Task Type", kLNFieldText, 32},
                             {"Due Date", kLNFieldDate, 8},
                             {"Start Date", kLNFieldDate, 8},
                             {"End Date", kLNFieldDate, 8},
                             {"Due State", kLNFieldInteger, 4},
                             {"Alarm", kLNFieldInteger, 4},
                             {"Alarm Unit", kLNFieldText, 16},
                             {"Alarm Memo Options", kLNFieldText, 256},
                             {"Alarm Description", kLNFieldText, 256},
                             {"Alarm Offset", kLNFieldInteger, 4},
                             {"Alarm String", kLNFieldText, 256}},
                            31);

}  // namespace

uint32_t CxLNTaskUtil::GetFieldCount() { return kTaskRows.Count(); }
const tagLNRecField* CxLNTaskUtil::GetFieldInfo(uint32_t n) { return kTaskRows.At(n); }
bool CxLNTaskUtil::GetFieldInfo(uint32_t n, tagLNRecField* out) { return kTaskRows.Copy(n, out); }
const char* CxLNTaskUtil::GetFieldName(uint32_t n) { return kTaskRows.Name(n); }

const char* CxLNTaskUtil::GetFieldText(const tagCxLNTaskRec*, uint32_t) { return ""; }
void* CxLNTaskUtil::GetFieldValue(tagCxLNTaskRec*, uint32_t) { return nullptr; }
bool CxLNTaskUtil::SetFieldValueByText(uint32_t, const char*, tagCommTaskRec*) { return false; }

#endif  // QB_NOTESKIT
