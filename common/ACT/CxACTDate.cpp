/*
 * Converts calendar activities between the ACT! record and the common record, and instantiates the
 * agent connector over the two conversions. Both directions use the same helpers to bound the
 * activity type and to decide what counts as a recurrence end. The direction to ACT! writes over a
 * record that may already hold values. It leaves alone a recurrence or end date that the other
 * direction could not express, so a round trip does not wipe it.
 */
#include "common/ACT/CxACTDate.h"

#include "common/agent/CxAgentConnectorImpl.h"
#include "common/agent/CxAgentText.h"
#include "common/model/CommRecords.h"
#include "platform/win/oletime.h"
#include "platform/win/strutil.h"

namespace {

// 1900-01-01 as an OLE date: an end before it means no end.
constexpr double kFirstEnd = 2.0;

// An OLE date to the second; 0 for a time outside the range.
double ToOle(const SYSTEMTIME& st) {
    double d = 0;
    return SystemTimeToVariantTime(&st, &d) ? d : 0.0;
}

// Whether a recurrence end date is an end the common record can hold.
bool ReadsAsEnd(double end, SYSTEMTIME* st) {
    SYSTEMTIME scratch{};
    // 2.0 passes, 1.0 (1899-12-31) and 0 do not. A null st only asks the question, with the
    // converted time going to scratch.
    return end >= kFirstEnd && VariantTimeToSystemTime(end, st ? st : &scratch) != 0;
}

// Applied in both directions, so neither record is given a type outside 0 to 3; a 7 becomes 0.
int32_t KnownType(int32_t type) { return type >= ACT_ACTIVITY_APPOINTMENT && type <= ACT_ACTIVITY_TODO ? type : 0; }

bool KnownKind(int32_t kind) { return kind >= ACT_RECUR_NONE && kind <= ACT_RECUR_YEARLY; }

// The members stand in the order of the brace lists passed to Put, which are positional:
// reordering them here would silently mix up the values.
struct Recurrence {
    int32_t value, subKind, interval, weekIndex, month, kind;
};

void Put(tagCxACTDateRec& rec, const Recurrence& r) {
    rec.nRecurValue = r.value;
    rec.nRecurSubKind = r.subKind;
    rec.nRecurInterval = r.interval;
    rec.nRecurWeekIndex = r.weekIndex;
    rec.nRecurMonth = r.month;
    rec.nRecurKind = r.kind;
}

}  // namespace

// Fields not assigned here, such as the record ID, the create and edit times and nCarried, keep
// what rec holds. The recurrence comes last because two of its paths leave early.
void CxACTDateTraits::FromCommRec(const tagCommDateRec& comm, tagCxACTDateRec& rec) {
    qb::agent::CopyKeepingCut(rec.szDescription, comm.szDescription);
    qb::agent::CopyKeepingCut(rec.szLocation, comm.szLocation);
    qb::agent::CopyKeepingCut(rec.szNotes, comm.szNote);
    rec.nActivityType = KnownType(comm.nEventType);
    rec.dtStart = ToOle(comm.stStart);
    rec.dtEnd = ToOle(comm.stEnd);
    rec.bPrivate = comm.nPrivate != 0 ? 1 : 0;
    rec.bAllDay = comm.nAllDay != 0 ? 1 : 0;

    const tagCommRepeatInfo& r = comm.Repeat;
    bool known = true;
    switch (r.nType) {
    // ToCommRec reads an unknown kind, say 9, as no repetition, so getting none back does not mean
    // the user removed it. The return then skips the end date as well as the six values.
    case kRepeatNone:
        // A recurrence the common record had no form for stays.
        if (!KnownKind(rec.nRecurKind)) return;
        Put(rec, {0, 0, 0, 0, 0, ACT_RECUR_NONE});
        break;
    case kRepeatDaily:
        Put(rec, {1, ACT_RECUR_BY_WEEKDAY_YEARLY, r.nInterval, 0, 0, ACT_RECUR_DAILY});
        break;
    case kRepeatWeekly:
        Put(rec, {r.nWeekDays, ACT_RECUR_BY_WEEKDAY, r.nInterval, 0, 0, ACT_RECUR_WEEKLY});
        break;
    case kRepeatMonthlyByWeekday:
        Put(rec, {r.nWeekDays, ACT_RECUR_BY_WEEKDAY, r.nInterval, r.nWeekOfMonth, 0, ACT_RECUR_MONTHLY});
        break;
    case kRepeatMonthlyByDate:
        Put(rec, {r.nDayOfMonth, ACT_RECUR_BY_DATE, r.nInterval, 0, 0, ACT_RECUR_MONTHLY});
        break;
    case kRepeatYearlyByWeekday:
        // Week index 2, Tuesday (mask 4), May, every year is stored as value 4, sub-kind 3,
        // interval 1, week index 2, month 5, kind 4.
        Put(rec, {r.nWeekDays, ACT_RECUR_BY_WEEKDAY_YEARLY, r.nInterval, r.nWeekOfMonth, r.nMonth, ACT_RECUR_YEARLY});
        break;
    case kRepeatYearlyByDate:
        Put(rec, {r.nDayOfMonth, ACT_RECUR_BY_DATE, r.nInterval, 0, r.nMonth, ACT_RECUR_YEARLY});
        break;
    default:
        known = false;  // the six values and the end stay
        break;
    }
    if (!known) return;
    // Without a common end, the stored end is cleared only if ToCommRec would have shown it, or if
    // nothing repeats. On a repeating rule, a stored 45000.0 becomes 0 because the end was taken
    // away, while a stored 1.0 stays.
    if (r.nType != kRepeatNone && r.bHasEnd) {
        rec.dtRecurEnd = ToOle(r.stEndDate);
    } else if (ReadsAsEnd(rec.dtRecurEnd, nullptr) || r.nType == kRepeatNone) {
        // An end that reads as no end (0, before 1900, beyond what a common
        // date holds) stays as the agent wrote it while the rule repeats.
        rec.dtRecurEnd = 0;
    }
}

// Only the repeat members that the kind uses are assigned; the others, bHasEnd among them, stay as
// the caller passed them.
void CxACTDateTraits::ToCommRec(const tagCxACTDateRec& rec, tagCommDateRec& comm) {
    qb::CopyText(comm.szDescription, rec.szDescription);
    qb::CopyText(comm.szLocation, rec.szLocation);
    qb::CopyText(comm.szNote, rec.szNotes);
    comm.nEventType = KnownType(rec.nActivityType);
    VariantTimeToSystemTime(rec.dtStart, &comm.stStart);
    VariantTimeToSystemTime(rec.dtEnd, &comm.stEnd);
    comm.nPrivate = rec.bPrivate != 0 ? 1 : 0;
    comm.nAllDay = rec.bAllDay != 0 ? 1 : 0;

    tagCommRepeatInfo& r = comm.Repeat;
    // Sub-kinds 2 and 3 both count as by weekday. The flag matters for monthly and yearly kinds
    // only.
    const bool byDate = rec.nRecurSubKind == ACT_RECUR_BY_DATE;
    switch (rec.nRecurKind) {
    case ACT_RECUR_DAILY:
        r.nType = kRepeatDaily;
        r.nInterval = rec.nRecurInterval;
        break;
    case ACT_RECUR_WEEKLY:
        r.nType = kRepeatWeekly;
        r.nInterval = rec.nRecurInterval;
        r.nWeekDays = rec.nRecurValue;
        break;
    case ACT_RECUR_MONTHLY:
    case ACT_RECUR_YEARLY: {
        const bool yearly = rec.nRecurKind == ACT_RECUR_YEARLY;
        r.nType = yearly ? (byDate ? kRepeatYearlyByDate : kRepeatYearlyByWeekday)
                         : (byDate ? kRepeatMonthlyByDate : kRepeatMonthlyByWeekday);
        r.nInterval = rec.nRecurInterval;
        if (yearly) r.nMonth = rec.nRecurMonth;
        // nRecurValue has two meanings: with sub-kind 1 a 24 is the 24th of the month, otherwise
        // it is the weekday mask 8 + 16, Wednesday and Thursday.
        if (byDate) {
            r.nDayOfMonth = rec.nRecurValue;
        } else {
            r.nWeekOfMonth = rec.nRecurWeekIndex;
            r.nWeekDays = rec.nRecurValue;
        }
        break;
    }
    default:
        r.nType = kRepeatNone;  // no form for it: read as no repetition
        break;
    }
    SYSTEMTIME end{};
    if (r.nType != kRepeatNone && ReadsAsEnd(rec.dtRecurEnd, &end)) {
        r.bHasEnd = 1;
        r.stEndDate = end;
    }
    comm.dtCreationTime = rec.dtCreateTime;
    comm.dtLastModificationTime = rec.dtEditDate;
    comm.nSource = kSourceACT;
}

// The header declares this instantiation extern, so other units link against the one made here.
template class CxAgentConnector<CxACTDateTraits>;
