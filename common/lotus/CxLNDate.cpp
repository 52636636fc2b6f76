/*
 * Converts calendar entries between Notes records and common calendar records, and supplies the
 * tables that the shared connector templates need for this data type. kDateLayout describes the
 * record to the code that empties it and to the data file. FromCommRec writes a common record over
 * a Notes record that may already hold values, so what it leaves alone survives. ToCommRec goes
 * the other way and fills a common record. Both depend on OLE dates in which 0 stands for no date,
 * and on the repeat codes agreeing between the two directions. The library build adds read and
 * write access to some fields by number.
 */
#include "common/lotus/CxLNDate.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/agent/CxAgentConnectorImpl.h"
#include "common/agent/CxAgentText.h"
#include "common/model/CommMatch.h"
#include "platform/win/oletime.h"
#include "platform/win/strutil.h"

// ---- The record file ---------------------------------------------------------------

namespace qb::lotus {
namespace {

using qb::agent::FieldDef;
using qb::agent::Layout;

#define F(pos, member, item, converted) QB_AGENT_FIELD(pos, tagCxLNDateRec, member, item, converted)
// Rows are in data file order, not struct order: szCalendarFlags precedes szAppointmentType here
// but follows it in tagCxLNDateRec. The last column is true on exactly the fields FromCommRec can
// set, so the two have to change together.
constexpr FieldDef kDateFields[] = {
    F(1, nAction, "", false),
    F(2, nKind, "", false),
    F(3, szID, "", false),
    F(4, szSubject, "Subject", true),
    F(5, szLocation, "Location", true),
    F(6, szBody, "Body", true),
    F(7, szRepeats, "Repeats", true),
    F(8, szResources, "Resources", false),
    F(9, szStartTimeZone, "StartTimeZone", false),
    F(10, szEndTimeZone, "EndTimeZone", false),
    F(11, dtStartTime, "StartTime", false),
    F(12, dtEndTime, "EndTime", false),
    F(13, dtStartDate, "StartDate", false),
    F(14, dtEndDate, "EndDate", false),
    F(15, dtStartDateTime, "StartDateTime", true),
    F(16, dtEndDateTime, "EndDateTime", true),
    F(17, szRepeatUnit, "RepeatUnit", true),
    F(18, szRepeatInterval, "RepeatInterval", true),
    F(19, szRepeatAdjust, "RepeatAdjust", true),
    F(20, szRepeatFromEnd, "RepeatFromEnd", true),
    F(21, dtRepeatStartDate, "RepeatStartDate", true),
    F(22, szRepeatHow, "RepeatHow", true),
    F(23, dtRepeatUntil, "RepeatUntil", true),
    F(24, szRepeatForUnit, "RepeatForUnit", true),
    F(25, nRepeatFor, "RepeatFor", true),
    F(26, szRepeatWeekends, "RepeatWeekends", false),
    F(27, dtRepeatCustom, "RepeatCustom", true),
    F(28, szCalendarFlags, "$CSFlags", false),
    F(29, szAppointmentType, "AppointmentType", true),
    F(30, bPrivate, "$PublicAccess", true),
};
#undef F
static_assert(qb::agent::InFileOrder(kDateFields));

// ReadNote_ allocates a record with malloc and empties it through this layout. A member of
// tagCxLNDateRec without a row in kDateFields would therefore start with indeterminate contents.
constexpr Layout kDateLayout = {"Calendar", kDateFields, sizeof kDateFields / sizeof kDateFields[0],
                                sizeof(tagCxLNDateRec), qb::agent::MinBytes(kDateFields)};

}  // namespace

const Layout& DateLayout() { return kDateLayout; }

}  // namespace qb::lotus

// ---- Conversions ---------------------------------------------------------------------

namespace {

// The repeat kinds: common type, repeat how, repeat unit, repeat for unit.
struct RepeatKind {
    int32_t type;
    const char* how;
    const char* unit;
    const char* forUnit;
};
// The how and for-unit codes are the same within each row; only the unit separates the two monthly
// kinds, "MP" and "MD". ToCommRec compares against these unit codes as literals, so a code changed
// here must change there too.
const RepeatKind kRepeatKinds[] = {
    {kRepeatDaily, "D", "D", "D"},
    {kRepeatWeekly, "W", "W", "W"},
    {kRepeatMonthlyByWeekday, "M", "MP", "M"},
    {kRepeatMonthlyByDate, "M", "MD", "M"},
    {kRepeatYearlyByWeekday, "Y", "Y", "Y"},
    {kRepeatYearlyByDate, "Y", "Y", "Y"},
};

constexpr const char* kAllDayType = "2";
constexpr const char* kAppointmentType = "0";

// A failed conversion gives 0, the value the rest of this code takes as no date.
double OleOf(const SYSTEMTIME& st) {
    double ole = 0;
    return SystemTimeToVariantTime(&st, &ole) ? ole : 0;
}

// Leaves *st untouched for 0, which would otherwise convert to 30 December 1899. The caller must
// have put a usable empty value there first.
void ToSystemTime(double ole, SYSTEMTIME* st) {
    if (ole != 0) VariantTimeToSystemTime(ole, st);
}

// The start or end of an entry: its date-time, else its date with the time
// of day of its time.
double Moment(double dateTime, double date, double time) {
    // A combined value wins over the separate ones. When all three are 0 this returns 0, so an
    // entry without times stays without them.
    if (dateTime != 0 || (date == 0 && time == 0)) return dateTime;
    // The day comes from the date, or from the time value when there is no date. Date 45000 with
    // time 0.75 gives 45000.75; date 0 with time 45000.75 gives the same. A date without a time
    // means midnight.
    double day = std::trunc(date != 0 ? date : time);
    return day + (time != 0 ? time - std::trunc(time) : 0);
}

template <size_t N>
void PutNumber(char (&dst)[N], int32_t value) {
    // N is deduced from the target array, so the text is always terminated and is cut at N - 1
    // characters, nine for the 10-byte repeat fields.
    std::snprintf(dst, N, "%d", static_cast<int>(value));
}

}  // namespace

// Start and end are resolved independently: one may come from its date-time while the other is put
// together from date and time.
double qb::lotus::EntryStart(const tagCxLNDateRec& rec) {
    return Moment(rec.dtStartDateTime, rec.dtStartDate, rec.dtStartTime);
}
double qb::lotus::EntryEnd(const tagCxLNDateRec& rec) { return Moment(rec.dtEndDateTime, rec.dtEndDate, rec.dtEndTime); }

void CxLNDateTraits::FromCommRec(const CommRec& comm, Rec& rec) {
    qb::agent::CopyKeepingCut(rec.szSubject, comm.szDescription);
    qb::agent::CopyKeepingCut(rec.szLocation, comm.szLocation);
    rec.dtStartDateTime = OleOf(comm.stStart);
    rec.dtEndDateTime = OleOf(comm.stEnd);
    qb::agent::CopyKeepingCut(rec.szBody, comm.szNote);
    rec.bPrivate = comm.nPrivate != 0 ? 1 : 0;
    // The appointment type carries the all-day flag; other types stay.
    if (comm.nAllDay) {
        qb::CopyText(rec.szAppointmentType, kAllDayType);
    } else if (std::strcmp(rec.szAppointmentType, kAllDayType) == 0) {
        // Only "2" is turned back into "0". A type such as "3", or an empty one, is kept when the
        // common record is not all-day.
        qb::CopyText(rec.szAppointmentType, kAppointmentType);
    }
    const tagCommRepeatInfo& r = comm.Repeat;
    const RepeatKind* kind = nullptr;
    for (const RepeatKind& k : kRepeatKinds)
        if (k.type == r.nType) kind = &k;
    if (!kind) {
        // Emptying the mark is enough to end the repetition: ToCommRec looks at szRepeats first
        // and ignores the remaining repeat fields without it.
        rec.szRepeats[0] = '\0';
        return;
    }
    qb::CopyText(rec.szRepeats, "1");
    qb::CopyText(rec.szRepeatHow, kind->how);
    qb::CopyText(rec.szRepeatUnit, kind->unit);
    qb::CopyText(rec.szRepeatForUnit, kind->forUnit);
    PutNumber(rec.szRepeatInterval, r.nInterval);
    // The weekdays of a weekly or monthly-by-weekday rule, the day of a
    // monthly-by-date rule.
    if (r.nType == kRepeatWeekly || r.nType == kRepeatMonthlyByWeekday) {
        // The mask is written as a decimal number: with bit 0 as Sunday, Monday and Wednesday are
        // 2 + 8, stored as "10".
        PutNumber(rec.szRepeatAdjust, r.nWeekDays);
    } else if (r.nType == kRepeatMonthlyByDate) {
        PutNumber(rec.szRepeatAdjust, r.nDayOfMonth);
    } else {
        // Daily and yearly rules have no adjust value; clearing it removes one left by an earlier
        // weekly or monthly rule.
        rec.szRepeatAdjust[0] = '\0';
    }
    rec.szRepeatFromEnd[0] = '\0';
    // A value already in the record is kept; only 0 is replaced.
    if (rec.nRepeatFor == 0) rec.nRepeatFor = 5;
    // Needs dtStartDateTime, set above from the common record. Truncation drops the time of day:
    // 45000.75 becomes 45000.
    rec.dtRepeatStartDate = std::trunc(rec.dtStartDateTime);
    rec.dtRepeatCustom = rec.dtRepeatStartDate;
    if (r.bHasEnd) rec.dtRepeatUntil = OleOf(r.stEndDate);
}

// Expects an emptied common record, as PassLandedNote provides with calloc: missing dates and the
// rule of an entry that does not repeat are not written at all.
void CxLNDateTraits::ToCommRec(const Rec& rec, CommRec& comm) {
    qb::CopyText(comm.szDescription, qb::model::FieldText(rec.szSubject));
    qb::CopyText(comm.szLocation, qb::model::FieldText(rec.szLocation));
    ToSystemTime(qb::lotus::EntryStart(rec), &comm.stStart);
    ToSystemTime(qb::lotus::EntryEnd(rec), &comm.stEnd);
    qb::CopyText(comm.szNote, qb::model::FieldText(rec.szBody));
    comm.nAllDay = std::strcmp(rec.szAppointmentType, kAllDayType) == 0 ? 1 : 0;
    tagCommRepeatInfo& r = comm.Repeat;
    if (rec.szRepeats[0] == '1') {
        const std::string_view unit = qb::model::FieldText(rec.szRepeatUnit);
        // Parsed once, but its meaning depends on the unit: "10" is Monday and Wednesday under "W"
        // or "MP", and the tenth of the month under "MD".
        const int32_t adjust = CxIniUtil::StrToLong(rec.szRepeatAdjust);
        if (unit == "D") {
            r.nType = kRepeatDaily;
        } else if (unit == "W") {
            r.nType = kRepeatWeekly;
            r.nWeekDays = adjust;
        } else if (unit == "MD") {
            r.nType = kRepeatMonthlyByDate;
            r.nDayOfMonth = adjust;
        } else if (unit == "MP") {
            r.nType = kRepeatMonthlyByWeekday;
            r.nWeekDays = adjust;
        } else if (unit == "Y") {
            r.nType = kRepeatYearlyByDate;
            // Month and day are taken from the converted start, so stStart must be filled before
            // the repeat rule is read.
            r.nMonth = comm.stStart.wMonth;
            r.nDayOfMonth = comm.stStart.wDay;
        }
        r.nInterval = CxIniUtil::StrToLong(rec.szRepeatInterval);
        if (rec.dtRepeatUntil > 0) {
            r.bHasEnd = 1;
            ToSystemTime(rec.dtRepeatUntil, &r.stEndDate);
        }
    }
    comm.nPrivate = rec.bPrivate != 0 ? 1 : 0;
    comm.nSource = kSourceDomino;
}

const tagLNConnTexts& CxLNDateTraits::Texts() {
    // The strings initialise tagLNConnTexts by position. Their order must follow its members, and
    // each placeholder must fit what that line is given: "%s" for a file name or path, "%d" for
    // the count.
    static const tagLNConnTexts texts = {
        "Start loading Lotus Notes Calendar.",
        "Load Lotus Notes Calendar information successfully.",
        "Failed to load Lotus Notes Calendar information.",
        "Start loading Lotus Notes Calendar from temperary file: %s",
        "There are %d Calendar records in total.",
        "Load Lotus Notes Calendar information from file successfully.",
        "Start saving Lotus Notes Calendar information to file: %s",
        "Save Lotus Notes Calendar information to file successfully.",
        "Submit changes to Lotus Notes calendar database",
        "Can not save information to temperary file.",
        "Failed to open file: %s",
        "Failed to open file: %s",
    };
    return texts;
}

// The header declares both templates extern, so other sources rely on these two instantiations;
// without them their out-of-line members would not link.
template class CxAgentConnector<CxLNDateTraits>;
template class CxLNConnector<CxLNDateTraits>;

CxLNDateUtil::CxLNDateUtil() = default;
CxLNDateUtil::~CxLNDateUtil() = default;

// ---- Library build ----------------------------------------------------------------------

#ifdef QB_NOTESKIT

namespace {

// A row's place in this list is its field id, counted from 0. GetFieldText and SetFieldValueByText
// hard-code those ids, for example 4 for "Body" and 11 for "Start Time Zone", so inserting or
// reordering rows breaks them.
const LNFieldRows kDateRows({{"Subject", kLNFieldText, 256},
                             {"Location", kLNFieldText, 256},
                             {"Repeats", kLNFieldText, 256},
                             {"Resources", kLNFieldText, 256},
                             {"Body", kLNFieldText, 20480},
                             {"End Date", kLNFieldDate, 8},
                             {"End Date & Time", kLNFieldDate, 8},
                             {"End Time", kLNFieldDate, 8},
                             {"Start Date", kLNFieldDate, 8},
                             {"Start Date & Time", kLNFieldDate, 8},
                             {"Start Time", kLNFieldDate, 8},
                             {"Start Time Zone", kLNFieldText, 256},
                             {"End Time Zone", kLNFieldText, 256}},
                            28);

}  // namespace

uint32_t CxLNDateUtil::GetFieldCount() { return kDateRows.Count(); }
const tagLNRecField* CxLNDateUtil::GetFieldInfo(uint32_t n) { return kDateRows.At(n); }
bool CxLNDateUtil::GetFieldInfo(uint32_t n, tagLNRecField* out) { return kDateRows.Copy(n, out); }
const char* CxLNDateUtil::GetFieldName(uint32_t n) { return kDateRows.Name(n); }

// Takes the field id, which starts at 0, not the position that GetFieldInfo takes, which starts at
// 1. The text returned lies inside rec: it must not be freed and lasts only as long as the record.
// Date fields give "".
const char* CxLNDateUtil::GetFieldText(const tagCxLNDateRec* rec, uint32_t id) {
    if (!rec) return "";
    switch (id) {
    case 0: return rec->szSubject;
    case 1: return rec->szLocation;
    case 2: return rec->szRepeats;
    case 3: return rec->szResources;
    case 4: return rec->szBody;
    case 11: return rec->szStartTimeZone;
    case 12: return rec->szEndTimeZone;
    default: return "";
    }
}

// Changes the common record alone. The attached Notes record, its action mark and the connector's
// dirty flag are not touched here.
bool CxLNDateUtil::SetFieldValueByText(uint32_t id, const char* text, tagCommDateRec* comm) {
    if (!text || !comm) return false;
    switch (id) {
    case 0: qb::CopyText(comm->szDescription, text); return true;
    case 1: qb::CopyText(comm->szLocation, text); return true;
    case 4: qb::CopyText(comm->szNote, text); return true;
    default: return false;
    }
}

void* CxLNDateUtil::GetFieldValue(tagCxLNDateRec*, uint32_t) { return nullptr; }

#endif  // QB_NOTESKIT
