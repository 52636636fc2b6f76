/*
 * Moves appointments between Outlook items, private records and common calendar records. Reading
 * runs ReadItem then ToCommRec; writing runs FromCommRec then WriteItem, which ends in a save.
 * Both directions choose the reminder form by the Outlook version class: minutes before the start
 * above class 3, an absolute reminder time otherwise. Durations and reminder times are computed in
 * whole minutes over full dates, so spans across midnight or a month's end come out right.
 */
#include "common/outlook/OlDate.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "common/outlook/conv/OlConvert.h"
#include "platform/win/oletime.h"
#include "platform/win/strutil.h"

namespace {

// The length search stops at N, so a field without a terminator is not overrun. The view points
// into the record and is valid only as long as the record is.
template <size_t N>
std::string_view View(const char (&field)[N], size_t most = N - 1) {
    size_t n = strnlen(field, N);
    return std::string_view(field, n < most ? n : most);
}

// Minutes since day 0 of the civil calendar, to the minute.
int64_t FullMinutes(const SYSTEMTIME& st) {
    return qb::time::DaysFromCivil(st.wYear, st.wMonth, st.wDay) * 1440 + st.wHour * 60 + st.wMinute;
}

// A date that cannot be converted becomes 0, which the reminder code in ToCommRec reads as no
// time.
double OleOf(const SYSTEMTIME& st) {
    double d = 0;
    return SystemTimeToVariantTime(&st, &d) ? d : 0.0;
}

// start minus minutes, over the full date, as an OLE date (0 when outside
// the range of dates).
double MinutesBefore(const SYSTEMTIME& start, int64_t minutes) {
    int64_t total = FullMinutes(start) - minutes;
    // Rounds down for negative totals too, so the minute of the day stays within 0 to 1439: a
    // total of -1 gives day -1 and minute 1439. For a start at 00:10 and 30 minutes of lead, the
    // result is 23:40 on the day before.
    int64_t days = total >= 0 ? total / 1440 : -((-total + 1439) / 1440);
    int64_t minuteOfDay = total - days * 1440;
    int y = 0;
    unsigned m = 0, d = 0;
    qb::time::CivilFromDays(days, &y, &m, &d);
    // OLE dates cover the years 100 to 9999.
    if (y < 100 || y > 9999) return 0.0;
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(d);
    st.wHour = static_cast<WORD>(minuteOfDay / 60);
    st.wMinute = static_cast<WORD>(minuteOfDay % 60);
    st.wSecond = start.wSecond;
    return OleOf(st);
}

}  // namespace

int OlDateUtil::DurationMinutes(const SYSTEMTIME& start, const SYSTEMTIME& end) {
    // Seconds are ignored: 23:30 to 00:15 the next day is 45 minutes, and 10:00:50 to 10:01:10 is
    // 1.
    int64_t minutes = FullMinutes(end) - FullMinutes(start);
    if (minutes <= 0) return 0;
    return minutes > INT32_MAX ? INT32_MAX : static_cast<int>(minutes);
}

bool OlDateUtil::ReadItem(CDispCmd* item, tagOlDateRec* rec) {
    if (!item || !rec) return false;
    using namespace qb::outlook;
    ReadText(*item, u"EntryID", rec->szEntryID);
    ReadFlag(*item, u"AllDayEvent", rec->bAllDayEvent);
    ReadInt(*item, u"Duration", rec->nDuration);
    ReadDate(*item, u"End", rec->dtEnd);
    ReadDate(*item, u"Start", rec->dtStart);
    ReadFlag(*item, u"ReminderSet", rec->bReminderSet);
    if (GetOutlookVersionClass() > 3) {
        ReadInt(*item, u"ReminderMinutesBeforeStart", rec->nReminderMinutesBeforeStart);
    } else {
        ReadDate(*item, u"ReminderTime", rec->dtReminderTime);
    }
    ReadText(*item, u"Subject", rec->szSubject);
    ReadText(*item, u"Body", rec->szBody);
    ReadText(*item, u"Location", rec->szLocation);
    ReadText(*item, u"Categories", rec->szCategories);
    ReadFlag(*item, u"IsRecurring", rec->bIsRecurring);
    // Needs the IsRecurring flag read just above to decide whether the pattern may be fetched.
    ReadRecurrence(*item, rec->bIsRecurring != 0, rec->Recurrence);
    ReadDate(*item, u"CreationTime", rec->dtCreationTime);
    ReadDate(*item, u"LastModificationTime", rec->dtLastModificationTime);
    return true;
}

bool OlDateUtil::WriteItem(CDispCmd* item, const tagOlDateRec* rec) {
    if (!item || !rec) return false;
    item->SetPropBool(u"AllDayEvent", rec->bAllDayEvent != 0);
    item->SetPropInt(u"Duration", rec->nDuration);
    item->SetPropDate(u"Start", rec->dtStart);
    item->SetPropBool(u"ReminderSet", rec->bReminderSet != 0);
    if (GetOutlookVersionClass() > 3) {
        item->SetPropInt(u"ReminderMinutesBeforeStart", rec->nReminderMinutesBeforeStart);
    } else {
        item->SetPropDate(u"ReminderTime", rec->dtReminderTime);
    }
    item->SetPropString(u"Subject", rec->szSubject);
    item->SetPropString(u"Body", rec->szBody);
    item->SetPropString(u"Location", rec->szLocation);
    item->SetPropString(u"Categories", rec->szCategories);
    // Follows the start and duration and precedes the save, so the pattern is stored together with
    // the appointment. The returned value reports the save alone.
    qb::outlook::WriteRecurrence(*item, rec->Recurrence);
    return qb::outlook::SaveItem(*item);
}

bool OlDateUtil::ToCommRec(const tagOlDateRec* rec, tagCommDateRec* comm) {
    if (!rec || !comm) return false;
    qb::CopyText(comm->szDescription, View(rec->szSubject, 255));
    qb::CopyText(comm->szNote, View(rec->szBody, 8191));
    qb::CopyText(comm->szCategory, View(rec->szCategories, 63));
    qb::CopyText(comm->szLocation, View(rec->szLocation, 255));
    VariantTimeToSystemTime(rec->dtStart, &comm->stStart);
    VariantTimeToSystemTime(rec->dtEnd, &comm->stEnd);
    comm->nAlarm = rec->bReminderSet ? 1 : 0;

    int64_t lead = 0;
    if (GetOutlookVersionClass() <= 3) {
        // OLE dates count in days, so the difference is multiplied by 1440. Rounding absorbs the
        // floating-point error that could otherwise turn 15 minutes into 14.
        if (rec->dtReminderTime > 0) lead = std::llround((rec->dtStart - rec->dtReminderTime) * 1440.0);
    } else if (rec->bReminderSet) {
        lead = rec->nReminderMinutesBeforeStart;
    }
    if (lead > 0) {
        comm->nAlarmAdvanceSet = 1;
        // Picks the largest unit that fits and drops the remainder: 45 stays 45 in unit 1, 90
        // becomes 1 in unit 2, and 2880 becomes 2 in unit 3.
        if (lead <= 59) {
            comm->nAlarmAdvance = static_cast<int32_t>(lead);
            comm->nAlarmAdvanceUnit = 1;
        } else if (lead > 1439) {
            comm->nAlarmAdvance = static_cast<int32_t>(lead / 1440);
            comm->nAlarmAdvanceUnit = 3;
        } else {
            comm->nAlarmAdvance = static_cast<int32_t>(lead / 60);
            comm->nAlarmAdvanceUnit = 2;
        }
    }

    // Derived from the converted start and end rather than from the record's own duration, so it
    // has to follow both conversions.
    comm->nDuration = DurationMinutes(comm->stStart, comm->stEnd);
    comm->nAllDay = rec->bAllDayEvent ? 1 : 0;
    qb::outlook::RepeatFromRecurrence(rec->Recurrence, comm->Repeat);
    comm->dtCreationTime = rec->dtCreationTime;
    comm->dtLastModificationTime = rec->dtLastModificationTime;
    comm->nSource = kSourceOutlook;
    return true;
}

bool OlDateUtil::FromCommRec(const tagCommDateRec* comm, tagOlDateRec* rec) {
    if (!rec || !comm) return false;
    // The last argument of these calls matches the length ToCommRec cuts the same field to (255,
    // 8191, 63, 255); keep the two in step.
    qb::outlook::MergeText(rec->szSubject, comm->szDescription, 255, 255);
    qb::outlook::MergeText(rec->szBody, comm->szNote, 20479, 8191);
    qb::outlook::MergeText(rec->szCategories, comm->szCategory, 255, 63);
    qb::outlook::MergeText(rec->szLocation, comm->szLocation, 255, 255);
    // Outlook holds an all-day event from midnight to midnight.
    SYSTEMTIME start = comm->stStart, end = comm->stEnd;
    // Works on local copies, so the common record keeps its own times.
    CommDateMgr::GetAllDaySpan(comm, &start, &end);
    rec->dtStart = OleOf(start);
    rec->dtEnd = OleOf(end);
    rec->bAllDayEvent = comm->nAllDay != 0 ? 1 : 0;

    rec->bReminderSet = comm->nAlarm ? 1 : 0;
    if (comm->nAlarm && comm->nAlarmAdvanceSet) {
        int64_t minutes = 0;  // the lead time; 0 for a unit without one
        switch (comm->nAlarmAdvanceUnit) {
        case 1:
            minutes = comm->nAlarmAdvance;
            break;
        case 2:
            // Widened to 64 bits before multiplying: 2,000,000 days are 2,880,000,000 minutes,
            // more than an int32_t holds, and are capped at INT32_MAX below.
            minutes = static_cast<int64_t>(comm->nAlarmAdvance) * 60;
            break;
        case 3:
            minutes = static_cast<int64_t>(comm->nAlarmAdvance) * 1440;
            break;
        default:
            break;
        }
        bool knownUnit = comm->nAlarmAdvanceUnit >= 1 && comm->nAlarmAdvanceUnit <= 3;
        // An unknown unit falls back to 15 minutes, while a known unit with an advance of 0 stays
        // 0.
        rec->nReminderMinutesBeforeStart =
            knownUnit ? static_cast<int32_t>(std::min<int64_t>(minutes, INT32_MAX)) : 15;
        // The older form needs an absolute time. A lead of 0 or less, including that of an unknown
        // unit, becomes 5 minutes here.
        if (GetOutlookVersionClass() <= 3) rec->dtReminderTime = MinutesBefore(comm->stStart, minutes > 0 ? minutes : 5);
    }

    // Uses the adjusted span, so a one-day all-day event gets 1440 minutes. WriteItem sends this
    // duration instead of an end, so it decides when the appointment finishes.
    rec->nDuration = DurationMinutes(start, end);
    qb::outlook::RecurrenceFromRepeat(comm->Repeat, rec->Recurrence);
    return true;
}
