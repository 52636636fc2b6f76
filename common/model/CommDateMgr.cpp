/*
 * Matches calendar records field by field, turns fields into display text, updates records in
 * place and works out the days on which repeating events fall. Dates are compared as year, month
 * and day without the time of day; CompareField and FormField both go through DateKey and
 * MatchEnd, so the two agree on what an equal date is. For repeats, Step moves one occurrence on,
 * and Walk calls it until a day range is reached or passed, with one FastForward jump for daily
 * and weekly rules. OccursOnDate and OccursInRange test the start day themselves, then hand Walk a
 * start date whose weekday has been recomputed.
 */
#include "common/model/CommDateMgr.h"

#include <cstdint>
#include <string_view>

#include "common/misc/CxDateTime.h"
#include "platform/win/oletime.h"
#include "platform/win/strutil.h"

using qb::model::FieldText;

namespace {

// Two events match by description, start date, end date and the all-day flag; the ids are those of
// kFields.
const int32_t kDefaultKeys[] = {1, 2, 3, 13};
// Location is the one field in the default comparison list.
const int32_t kDefaultCompare[] = {9};

// Calendar table: the third column is the display size.
const tagCommFieldInfo kFields[CommDateTraits::kRoom] = {
    {1, "Description", 256, 0},   {2, "Start Time", 32, 0}, {3, "End Time", 32, 0},
    {4, "Start Date Time", 32, 0}, {5, "End Date Time", 32, 0}, {6, "Date", 32, 0},
    {7, "Note", 4096, 0},          {8, "Private", 8, 0},     {9, "Location", 256, 0},
    {10, "Importance", 8, 0},      {11, "Category", 32, 0},  {12, "Alarm", 8, 0},
    {13, "All Day Event", 8, 0},   {14, "Repeat", 256, 0},
};

// ---- calendar dates on integer day numbers ----

// Orders dates by year, month and day (the fields as they stand, so a day
// beyond the month's length sorts after its last day and before the next
// month's first).
inline uint64_t DateKey(const SYSTEMTIME& s) {
    // Year, month and day each get their own bits, so one integer comparison orders whole dates:
    // 31 January 2024 (1 << 16 | 31 in the low half) stays below 1 February (2 << 16 | 1). The
    // time is left out, so 09:00 and 17:00 on one day are equal.
    return (static_cast<uint64_t>(s.wYear) << 32) | (static_cast<uint64_t>(s.wMonth) << 16) | s.wDay;
}
inline int CmpDate(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    uint64_t x = DateKey(a), y = DateKey(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

// A date an OLE date can hold.
inline bool IsOleDate(int64_t y, int64_t m, int64_t d) {
    // The month test must stand before GetDaysOfMonth, which is then called with months 1 to 12
    // only.
    return y >= 100 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= CxDateTime::GetDaysOfMonth(int(y), int(m));
}

// Writes the date and its weekday and leaves the time fields alone. The caller makes sure that the
// year of z fits a WORD.
inline void SetDay(SYSTEMTIME* st, int64_t z) {
    int y;
    unsigned m, d;
    qb::time::CivilFromDays(z, &y, &m, &d);
    st->wYear = static_cast<WORD>(y);
    st->wMonth = static_cast<WORD>(m);
    st->wDay = static_cast<WORD>(d);
    st->wDayOfWeek = static_cast<WORD>(qb::time::WeekdayFromDays(z));
}

inline int64_t DayNumber(const SYSTEMTIME& st) { return qb::time::DaysFromCivil(st.wYear, st.wMonth, st.wDay); }

// n days later at 00:00:00 with its weekday; unchanged when the date or the
// result lies outside the OLE date range (as the date helpers do).
inline void AddDays(SYSTEMTIME* st, int64_t n) {
    if (!IsOleDate(st->wYear, st->wMonth, st->wDay)) return;
    int64_t z = DayNumber(*st) + n;
    int y;
    unsigned m, d;
    qb::time::CivilFromDays(z, &y, &m, &d);
    if (y < 100 || y > 9999) return;
    SetDay(st, z);
    st->wHour = st->wMinute = st->wSecond = st->wMilliseconds = 0;
}

// The end date an event is matched by. Outlook ends an all-day event at the
// midnight that starts the next day, Palm Desktop on the day itself: an
// all-day event ending at midnight after its start day ends on the day
// before, so that the same all-day event matches on both sides.
inline SYSTEMTIME MatchEnd(const tagCommDateRec& r) {
    SYSTEMTIME end = r.stEnd;
    // An all-day event from 5 March to 6 March 00:00 gives 5 March. One stored as 5 March to 5
    // March 00:00 fails the last test and stays as it is, so both forms compare equal.
    if (r.nAllDay && end.wHour == 0 && end.wMinute == 0 && end.wSecond == 0 && CmpDate(end, r.stStart) > 0)
        AddDays(&end, -1);
    return end;
}

// The weekday from the date itself (dates an OLE date cannot hold keep theirs).
inline void NormaliseWeekday(SYSTEMTIME* st) {
    if (IsOleDate(st->wYear, st->wMonth, st->wDay))
        st->wDayOfWeek = static_cast<WORD>(qb::time::WeekdayFromDays(DayNumber(*st)));
}

// One step of the rule from date; the first occurrence when the event starts
// after date.
bool Step(const tagCommDateRec& rec, SYSTEMTIME* date) {
    const tagCommRepeatInfo& r = rec.Repeat;
    // This branch returns the start day without looking at the rule or its end. The time in date
    // is kept.
    if (CmpDate(rec.stStart, *date) > 0) {
        date->wYear = rec.stStart.wYear;
        date->wMonth = rec.stStart.wMonth;
        date->wDay = rec.stStart.wDay;
        date->wDayOfWeek = rec.stStart.wDayOfWeek;
        return true;
    }
    if (r.nInterval <= 0) return false;
    const int64_t n = r.nInterval;
    // The step is worked out on a copy, so date keeps its value whenever the function returns
    // false.
    SYSTEMTIME d = *date;
    switch (r.nType) {
        case kRepeatDaily:
            AddDays(&d, n);
            break;
        case kRepeatWeekly: {
            // Bit k of nWeekDays stands for weekday k, with Sunday as 0. The weekday is read from
            // the date as given, not recomputed, so the caller must pass one that fits the date.
            const int w = d.wDayOfWeek;
            int j = -1;
            for (int k = w + 1; k <= 6; ++k) {
                if (r.nWeekDays & (1 << k)) {
                    j = k;
                    break;
                }
            }
            if (j >= 0) {
                AddDays(&d, j - w);
            } else {
                // No later day is left in this week, so go to the lowest listed day n weeks on.
                // With Monday and Thursday listed and n = 2, Monday moves 3 days to Thursday, and
                // Thursday moves 14 + 1 - 4 = 11 days to a Monday. With an empty mask j stays w,
                // which gives plain steps of 7 * n days.
                j = w;
                for (int k = 0; k <= 6; ++k) {
                    if (r.nWeekDays & (1 << k)) {
                        j = k;
                        break;
                    }
                }
                AddDays(&d, 7 * n + j - w);
            }
            break;
        }
        case kRepeatMonthlyByWeekday: {
            // Counting months from zero carries the year: November plus 3 gives m = 14, so one
            // year is added and the month is 13 % 12 + 1 = 2.
            int64_t m = static_cast<int64_t>(d.wMonth) + n;
            int64_t y = static_cast<int64_t>(d.wYear) + (m - 1) / 12;
            int64_t month = (m - 1) % 12 + 1;
            if (!IsOleDate(y, month, 1)) return false;
            SYSTEMTIME t = d;
            SetDay(&t, qb::time::DaysFromCivil(y, static_cast<unsigned>(month), 1));
            int low = -1;
            for (int k = 0; k <= 6; ++k) {
                if (r.nWeekDays & (1 << k)) {
                    low = k;
                    break;
                }
            }
            if (low < 0) {
                d = t;
            } else {
                // Days from the 1st to the wanted weekday; only the lowest listed weekday counts.
                // If the 1st is a Thursday (4) and Tuesday (2) is wanted, -2 becomes 5, the 6th.
                // Week 3 adds 14 and gives the 20th. Week 5 gives 33, past the month's end, so a
                // week is taken off and the last Tuesday, the 27th, results.
                int64_t offset = low - t.wDayOfWeek;
                if (offset < 0) offset += 7;
                offset += 7 * (static_cast<int64_t>(r.nWeekOfMonth) - 1);
                if (offset >= CxDateTime::GetDaysOfMonth(t.wYear, t.wMonth)) offset -= 7;
                d = t;
                AddDays(&d, offset);
            }
            break;
        }
        case kRepeatMonthlyByDate: {
            int64_t m = static_cast<int64_t>(d.wMonth) + n;
            d.wYear = static_cast<WORD>(d.wYear + (m - 1) / 12);
            d.wMonth = static_cast<WORD>((m - 1) % 12 + 1);
            // The day comes from the rule, not from the previous occurrence, so a rule for the
            // 31st that was cut to 28 or 29 in February returns to 31 in March.
            d.wDay = static_cast<WORD>(r.nDayOfMonth);
            if (d.wMonth == 2 && d.wDay > 28) d.wDay = CxDateTime::IsLeapYear(d.wYear) ? 29 : 28;
            if (d.wYear >= 100 && d.wYear <= 9999 && d.wDay >= 1 && d.wDay <= 31)
                d.wDayOfWeek = static_cast<WORD>(qb::time::WeekdayFromDays(DayNumber(d)));
            break;
        }
        case kRepeatYearlyByDate:
            d.wYear = static_cast<WORD>(d.wYear + n);
            if (d.wMonth == 2 && d.wDay == 29 && !CxDateTime::IsLeapYear(d.wYear)) d.wDay = 28;
            break;
        default:
            return false;
    }
    // A step must move forward. AddDays leaves the date unchanged when the result would pass the
    // year 9999, and without this test Walk would then loop for ever.
    if (CmpDate(d, *date) <= 0) return false;
    // The end date is inclusive: an occurrence on stEndDate itself still counts.
    if (r.bHasEnd && CmpDate(r.stEndDate, d) < 0) return false;
    *date = d;
    return true;
}

// Daily and weekly rules repeat with a fixed period once on an occurrence:
// moves the occurrence d on by whole periods while it stays before the month
// of lo. False when the rule's end (or the last OLE date) comes first.
bool FastForward(const tagCommDateRec& rec, SYSTEMTIME* d, const SYSTEMTIME& lo) {
    const tagCommRepeatInfo& r = rec.Repeat;
    if (lo.wMonth < 1 || lo.wMonth > 12 || !IsOleDate(d->wYear, d->wMonth, d->wDay)) return true;
    const int64_t period = (r.nType == kRepeatDaily ? 1 : 7) * static_cast<int64_t>(r.nInterval);
    // The last day before the month of lo. Stopping there needs only a valid month in lo and
    // cannot skip an occurrence inside that month.
    const int64_t target = qb::time::DaysFromCivil(lo.wYear, lo.wMonth, 1) - 1;
    const int64_t x = DayNumber(*d);
    if (period <= 0 || target - x < period) return true;
    // Rounds down to whole periods so the rhythm is kept. Every 3 days from day 100 with target
    // 200 gives 100 + 33 * 3 = 199, and the next Step lands on 202. For weekly rules the period is
    // 7 * nInterval days, which also keeps the weekday.
    const int64_t z = x + (target - x) / period * period;
    int y;
    unsigned m, day;
    qb::time::CivilFromDays(z, &y, &m, &day);
    if (y > 9999) return false;
    SYSTEMTIME next = *d;
    SetDay(&next, z);
    // The skipped-to occurrence is still before lo, so a rule that ends before it has nothing left
    // to offer in the range.
    if (r.bHasEnd && CmpDate(r.stEndDate, next) < 0) return false;
    *d = next;
    return true;
}

// True when an occurrence after d lies within lo..hi.
bool Walk(const tagCommDateRec& rec, SYSTEMTIME d, const SYSTEMTIME& lo, const SYSTEMTIME& hi) {
    const bool periodic = rec.Repeat.nType == kRepeatDaily || rec.Repeat.nType == kRepeatWeekly;
    bool jumped = false;
    for (;;) {
        // Stepping comes before testing, so the date passed in is never reported itself; callers
        // check the start day first.
        if (!Step(rec, &d)) return false;
        if (CmpDate(d, hi) > 0) return false;
        if (CmpDate(d, lo) >= 0) return true;
        // The jump waits for the first Step because the event's start day need not be one of the
        // rule's weekdays, while the date Step returns is. Afterwards d is still before lo, so the
        // loop goes on with single steps.
        if (periodic && !jumped) {
            jumped = true;
            if (!FastForward(rec, &d, lo)) return false;
        }
    }
}

// kind 0 gives the date, 1 the time, any other value both.
void DateText(const SYSTEMTIME& st, char* buffer, int size, int kind) {
    CxDateTime dt;
    dt.SetSysTime(&st);
    if (kind == 0) dt.GetDateText(buffer, size);
    else if (kind == 1) dt.GetTimeText(buffer, size);
    else dt.GetDateTimeText(buffer, size);
}

template <size_t N>
void CopyNonEmpty(char (&dst)[N], const char (&src)[N]) {
    // An empty source leaves the destination as it was, so an update cannot blank a text.
    std::string_view text = FieldText(src);
    if (!text.empty()) qb::CopyText(dst, text);
}

}  // namespace

// Ids without a case count as equal and so never make two records differ. The unnamed flag is
// ignored: description, location and note are compared without regard to case.
bool CommDateTraits::CompareField(const Rec& a, const Rec& b, int32_t id, bool) {
    switch (id) {
        case 1: return qb::model::EqualNoCase(FieldText(a.szDescription), FieldText(b.szDescription));
        case 2: return CmpDate(a.stStart, b.stStart) == 0;
        case 3: return CmpDate(MatchEnd(a), MatchEnd(b)) == 0;
        case 7: return qb::model::EqualLineBreakBlind(FieldText(a.szNote), FieldText(b.szNote), false);
        case 9: return qb::model::EqualNoCase(FieldText(a.szLocation), FieldText(b.szLocation));
        case 10: return a.nImportance == b.nImportance;
        case 13: return a.nAllDay == b.nAllDay;
        case 14: return IsSameRepeat(a.Repeat, b.Repeat);
        default: return true;
    }
}

// Each case takes the same values as its counterpart in CompareField; change the two together, or
// records that compare equal could get different forms.
void CommDateTraits::FormField(qb::model::NormalForm& h, const Rec& r, int32_t id, bool) {
    switch (id) {
        case 1: return h.NoCase(FieldText(r.szDescription));
        case 2: return h.Int(static_cast<int64_t>(DateKey(r.stStart)));
        case 3: return h.Int(static_cast<int64_t>(DateKey(MatchEnd(r))));
        case 7: return h.LineBreakBlind(FieldText(r.szNote), false);
        case 9: return h.NoCase(FieldText(r.szLocation));
        case 10: return h.Int(r.nImportance);
        case 13: return h.Int(r.nAllDay);
        case 14:
            // The rule's end date is not added, so rules that differ only in their end give the
            // same form.
            h.Int(r.Repeat.nType);
            h.Int(r.Repeat.nInterval);
            h.Int(r.Repeat.nWeekDays);
            h.Int(r.Repeat.nDayOfMonth);
            h.Int(r.Repeat.nMonth);
            h.Int(r.Repeat.nWeekOfMonth);
            return;
        default: return;
    }
}

CommDateMgr::CommDateMgr()
    : m_list(kDefaultKeys, sizeof kDefaultKeys / sizeof kDefaultKeys[0], kDefaultCompare,
             sizeof kDefaultCompare / sizeof kDefaultCompare[0]) {}

bool CommDateMgr::GetFieldInfo(int id, tagCommFieldInfo* out) {
    if (!out) return false;
    for (const tagCommFieldInfo& row : kFields) {
        // An unknown id leaves out untouched.
        if (row.nID == id) {
            *out = row;
            return true;
        }
    }
    return false;
}

bool CommDateMgr::GetFieldText(const tagCommDateRec* rec, const tagCommFieldInfo* field, char* buffer, int size) {
    if (!rec || !field || !buffer || size <= 0) return false;
    // Emptied first, so an id without a case below yields an empty text and still returns true.
    buffer[0] = '\0';
    const size_t cap = static_cast<size_t>(size);
    switch (field->nID) {
        case 1: qb::CopyText(buffer, cap, FieldText(rec->szDescription)); break;
        case 7: qb::CopyText(buffer, cap, FieldText(rec->szNote)); break;
        case 9: qb::CopyText(buffer, cap, FieldText(rec->szLocation)); break;
        case 11: qb::CopyText(buffer, cap, FieldText(rec->szCategory)); break;
        case 2: DateText(rec->stStart, buffer, size, 1); break;
        case 3: DateText(rec->stEnd, buffer, size, 1); break;
        case 4: DateText(rec->stStart, buffer, size, 2); break;
        case 5: DateText(rec->stEnd, buffer, size, 2); break;
        case 6: DateText(rec->stStart, buffer, size, 0); break;
        case 8: qb::CopyText(buffer, cap, rec->nPrivate ? "Yes" : "No"); break;
        case 12: qb::CopyText(buffer, cap, rec->nAlarm ? "Yes" : "No"); break;
        case 13: qb::CopyText(buffer, cap, rec->nAllDay ? "Yes" : "No"); break;
        case 14: qb::CopyText(buffer, cap, "Repeat Info"); break;
        default: break;
    }
    return true;
}

bool CommDateMgr::UpdateRec(const tagCommDateRec* rec, int index) {
    if (!rec) return false;
    tagCommDateRec* r = m_list.RecAt(index);
    if (!r) return false;
    // The record is already its own source, so there is nothing to copy or report.
    if (r == rec) return true;
    CopyNonEmpty(r->szDescription, rec->szDescription);
    CopyNonEmpty(r->szLocation, rec->szLocation);
    CopyNonEmpty(r->szNote, rec->szNote);
    CopyNonEmpty(r->szCategory, rec->szCategory);
    CopyNonEmpty(r->szReserved, rec->szReserved);
    // Unlike the texts, flags, dates and the repeat rule are overwritten even when the source
    // holds zeros.
    r->nAlarm = rec->nAlarm;
    r->nAllDay = rec->nAllDay;
    r->nImportance = rec->nImportance;
    r->nPrivate = rec->nPrivate;
    r->Repeat = rec->Repeat;
    r->stStart = rec->stStart;
    r->stEnd = rec->stEnd;
    // Told to the list once all fields hold their final values; the early returns above change
    // nothing and skip it.
    m_list.Updated(index);
    return true;
}

bool CommDateMgr::GetAllDaySpan(const tagCommDateRec* rec, SYSTEMTIME* start, SYSTEMTIME* end) {
    if (!rec || !start || !end || !rec->nAllDay) return false;
    SYSTEMTIME first = rec->stStart;
    first.wHour = first.wMinute = first.wSecond = first.wMilliseconds = 0;
    NormaliseWeekday(&first);
    // The span ends at the midnight after the last day, whichever way the end was stored: 5 March
    // to 5 March and 5 March to 6 March 00:00 both give 5 March to 6 March. An end before the
    // start is treated as a single day.
    SYSTEMTIME last = MatchEnd(*rec);
    if (CmpDate(last, first) < 0) last = first;
    AddDays(&last, 1);
    // AddDays leaves the time alone when it cannot move the date, so midnight is set here for that
    // case too.
    last.wHour = last.wMinute = last.wSecond = last.wMilliseconds = 0;
    *start = first;
    *end = last;
    return true;
}

bool CommDateMgr::GetNextOccurrence(const tagCommDateRec* rec, SYSTEMTIME* date) {
    if (!rec || !date) return false;
    // The interval is counted from the date passed in, so date should be an occurrence with its
    // correct weekday. It is overwritten only on success, which lets a caller feed it back in for
    // the next one.
    return Step(*rec, date);
}

bool CommDateMgr::OccursOnDate(const tagCommDateRec* rec, const SYSTEMTIME* day) {
    if (!rec || !day) return false;
    // The start day has to be tested here because Walk looks only at later occurrences.
    if (CmpDate(*day, rec->stStart) == 0 || CmpDate(*day, rec->stEnd) == 0) return true;
    if (rec->Repeat.nType == kRepeatNone) return false;
    SYSTEMTIME d = rec->stStart;
    // Weekly steps count from wDayOfWeek, so a wrong stored weekday would shift the dates that
    // follow.
    NormaliseWeekday(&d);
    return Walk(*rec, d, *day, *day);
}

bool CommDateMgr::OccursInRange(const tagCommDateRec* rec, const SYSTEMTIME* from, const SYSTEMTIME* to) {
    if (!rec || !from || !to) return false;
    // A start inside the range settles the question without the rule; both ends of the range are
    // inclusive.
    if (CmpDate(*from, rec->stStart) <= 0 && CmpDate(rec->stStart, *to) <= 0) return true;
    if (rec->Repeat.nType == kRepeatNone) return false;
    SYSTEMTIME d = rec->stStart;
    NormaliseWeekday(&d);  // the weekday follows the date, whatever the connector stored
    return Walk(*rec, d, *from, *to);
}
