// The recurrence text holds every valid rule: building it from the fields and
// reading it back (as from an event the agent gives, which has only the text)
// gives the same fields.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cstring>

#include "common/google/CxGRecurrence.h"
#include "common/google/CxGTimeZone.h"
#include "common/model/CommRecords.h"
#include "platform/win/oletime.h"
#include "tests/support/Clock.h"

namespace {

// A moment at noon (no zone switches then) of a day between 1970 and 2100.
double Noon() {
    return qb::test::OleClock(*rc::gen::inRange(1970, 2101), *rc::gen::inRange(1, 13), *rc::gen::inRange(1, 29), 12,
                              *rc::gen::inRange(0, 60), *rc::gen::inRange(0, 60));
}

SYSTEMTIME ClockOf(double ole) {
    SYSTEMTIME st{};
    VariantTimeToSystemTime(ole, &st);
    st.wDayOfWeek = 0;
    st.wMilliseconds = 0;
    return st;
}

bool SameClock(double a, double b) {
    SYSTEMTIME x = ClockOf(a), y = ClockOf(b);
    return std::memcmp(&x, &y, sizeof x) == 0;
}

// A rule whose fields are those its type uses; the others are 0.
tagCxGDateRec Rule() {
    tagCxGDateRec r{};
    r.dtStart = Noon();
    r.dtEnd = r.dtStart + 1.0 / 24;
    r.nRecurType = *rc::gen::inRange(1, 7);
    r.nInterval = *rc::gen::inRange(0, 1000);
    const int32_t days = *rc::gen::inRange(1, 128);
    switch (r.nRecurType) {
    case kRepeatWeekly:
        r.nWeekDays = *rc::gen::inRange(0, 128);
        break;
    case kRepeatMonthlyByWeekday:
        r.nWeekDays = days;
        r.nWeekOfMonth = *rc::gen::inRange(0, 6);
        break;
    case kRepeatMonthlyByDate:
        r.nDayOfMonth = *rc::gen::inRange(1, 32);
        break;
    case kRepeatYearlyByWeekday:
        r.nWeekDays = days;
        r.nWeekOfMonth = *rc::gen::inRange(0, 6);
        r.nMonth = *rc::gen::inRange(1, 13);
        break;
    case kRepeatYearlyByDate:
        r.nDayOfMonth = *rc::gen::inRange(0, 32);
        r.nMonth = *rc::gen::inRange(0, 13);
        break;
    default:
        break;
    }
    if (*rc::gen::arbitrary<bool>()) {
        r.nHasEnd = 1;
        r.dtRecurEnd = Noon();
    }
    return r;
}

RC_GTEST_PROP(RecurrenceProps, EveryValidRuleReadsBackAsItWasBuilt, ()) {
    tagCxGDateRec r = Rule();
    const char* zone = *rc::gen::element("America/New_York", "Pacific/Honolulu", "Europe/London", "Australia/Sydney",
                                         "Asia/Calcutta", "America/St_Johns", "UTC", "");
    RC_ASSERT(qb::google::BuildRecurrenceText(r, zone, TzLookup(zone)));
    tagCxGDateRec back{};
    std::memcpy(back.szRecurrence, r.szRecurrence, sizeof r.szRecurrence);
    RC_ASSERT(qb::google::ReadRecurrenceText(back));
    RC_ASSERT(back.nRecurType == r.nRecurType);
    RC_ASSERT(back.nInterval == r.nInterval);
    RC_ASSERT(back.nWeekDays == r.nWeekDays);
    RC_ASSERT(back.nDayOfMonth == r.nDayOfMonth);
    RC_ASSERT(back.nMonth == r.nMonth);
    RC_ASSERT(back.nWeekOfMonth == r.nWeekOfMonth);
    RC_ASSERT(back.nHasEnd == r.nHasEnd);
    RC_ASSERT(SameClock(back.dtRecurEnd, r.dtRecurEnd));
    RC_ASSERT(SameClock(back.dtStart, r.dtStart));
    RC_ASSERT(SameClock(back.dtEnd, r.dtEnd));
}

}  // namespace
