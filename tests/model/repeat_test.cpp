/*
 * Pins how calendar events repeat, by asking CommDateMgr about days and ranges. A table of cases
 * pairs one repeat rule with several queries; the loop turns each case into a zeroed record and
 * sends its queries to OccursOnDate or OccursInRange. GetNextOccurrence is then stepped by hand,
 * each answer being the input of the next call. A last test puts thousands of questions to one old
 * event, to show that the answer does not need a walk from its start.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/model/CommDateMgr.h"
#include "platform/win/oletime.h"

namespace {

// Builds a date at midnight with its true weekday. A month or day outside 1 to 12 and 1 to 31
// leaves the weekday at 0, so the day-number functions are not called with it.
SYSTEMTIME D(int y, int m, int d) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(d);
    if (m >= 1 && m <= 12 && d >= 1 && d <= 31)
        st.wDayOfWeek = static_cast<WORD>(qb::time::WeekdayFromDays(qb::time::DaysFromCivil(y, m, d)));
    return st;
}

enum Ask { OnDate, InRange };

// One question to a case's record. For OnDate only the first date is read; On fills both with the
// same day.
struct Query {
    Ask ask;
    SYSTEMTIME day;  // the day, or the first day of the range
    SYSTEMTIME to;   // the last day of the range
    bool expected;
};

Query On(SYSTEMTIME day, bool expected) { return {OnDate, day, day, expected}; }
Query Range(SYSTEMTIME from, SYSTEMTIME to, bool expected) { return {InRange, from, to, expected}; }

// The cases fill this struct by position, so the five numbers after the dates must stay in the
// order type, interval, weekday bits, day of month, week of month.
struct RepeatCase {
    const char* name;
    SYSTEMTIME start, end;
    int32_t type, interval, weekDays, dayOfMonth, weekOfMonth;
    bool hasEnd;
    SYSTEMTIME endDate;
    int storedWeekday;  // -1: the start's true weekday
    std::vector<Query> queries;
};

// One bit for each weekday, from 1 for Sunday and doubling each day, so Monday and Thursday
// together are 2 + 16 = 18.
constexpr int32_t kSun = 1, kMon = 2, kTue = 4, kThu = 16;

TEST(CommDateMgr, RepeatExpansionTable) {
    // Some rows worked out: every 2 days from 30 January 2008 reaches 1 February 2009 after 368
    // days, an even number, but not 31 January after 367. Every 25 months from January 2008 gives
    // February 2010 and March 2012. Week 5 stands for the last one: February 2008 has four
    // Tuesdays and gives the 26th, April has five and gives the 29th, not the 22nd. An event
    // without a repeat matches on its start and end dates but not on the day between.
    const std::vector<RepeatCase> cases = {
        {"daily every 2 days", D(2008, 1, 30), D(2008, 1, 30), kRepeatDaily, 2, 0, 0, 0, false, {}, -1,
         {On(D(2008, 2, 1), true), On(D(2008, 1, 31), false), On(D(2009, 2, 1), true), On(D(2009, 1, 31), false)}},
        {"weekly Monday and Thursday", D(2008, 3, 3), D(2008, 3, 3), kRepeatWeekly, 1, kMon | kThu, 0, 0, false,
         {}, -1,
         {On(D(2008, 3, 6), true), On(D(2008, 3, 10), true), On(D(2008, 3, 13), true), On(D(2008, 3, 4), false),
          On(D(2011, 6, 16), true), On(D(2011, 6, 17), false)}},
        {"weekly Monday and Thursday every 2 weeks", D(2008, 3, 3), D(2008, 3, 3), kRepeatWeekly, 2, kMon | kThu,
         0, 0, false, {}, -1,
         {On(D(2008, 3, 6), true), On(D(2008, 3, 10), false), On(D(2008, 3, 17), true),
          On(D(2008, 3, 20), true), On(D(2008, 3, 13), false)}},
        {"weekly with no weekday repeats on the start's weekday", D(2008, 3, 5), D(2008, 3, 5), kRepeatWeekly, 3,
         0, 0, 0, false, {}, -1, {On(D(2008, 3, 26), true), On(D(2008, 3, 12), false)}},
        {"last Tuesday of the month", D(2008, 1, 29), D(2008, 1, 29), kRepeatMonthlyByWeekday, 1, kTue, 0, 5,
         false, {}, -1,
         {On(D(2008, 2, 26), true), On(D(2008, 3, 25), true), On(D(2008, 4, 29), true),
          On(D(2008, 4, 22), false), On(D(2008, 9, 30), true)}},
        {"second Sunday, every 2 months", D(2008, 1, 13), D(2008, 1, 13), kRepeatMonthlyByWeekday, 2, kSun, 0, 2,
         false, {}, -1, {On(D(2008, 3, 9), true), On(D(2008, 2, 10), false), On(D(2008, 5, 11), true)}},
        {"monthly by weekday without a weekday: the first of the month", D(2008, 1, 13), D(2008, 1, 13),
         kRepeatMonthlyByWeekday, 1, 0, 0, 1, false, {}, -1, {On(D(2008, 2, 1), true), On(D(2008, 2, 13), false)}},
        {"the 31st of every month", D(2008, 1, 31), D(2008, 1, 31), kRepeatMonthlyByDate, 1, 0, 31, 0, false, {},
         -1,
         {On(D(2008, 2, 29), true), On(D(2008, 3, 31), true), On(D(2008, 4, 30), false), On(D(2008, 5, 1), false),
          Range(D(2008, 4, 30), D(2008, 5, 1), true), On(D(2008, 5, 31), true)}},
        {"the 31st from a common year", D(2009, 1, 31), D(2009, 1, 31), kRepeatMonthlyByDate, 1, 0, 31, 0, false,
         {}, -1, {On(D(2009, 2, 28), true), On(D(2009, 3, 31), true)}},
        // Mend: intervals above 12 months carry whole years.
        {"monthly by date every 25 months", D(2008, 1, 15), D(2008, 1, 15), kRepeatMonthlyByDate, 25, 0, 15, 0,
         false, {}, -1, {On(D(2010, 2, 15), true), On(D(2012, 3, 15), true), On(D(2009, 2, 15), false)}},
        {"monthly by date every 12 months", D(2008, 12, 15), D(2008, 12, 15), kRepeatMonthlyByDate, 12, 0, 15, 0,
         false, {}, -1, {On(D(2009, 12, 15), true), On(D(2010, 12, 15), true)}},
        {"yearly from 29 February", D(2008, 2, 29), D(2008, 2, 29), kRepeatYearlyByDate, 1, 0, 0, 0, false, {}, -1,
         {On(D(2009, 2, 28), true), On(D(2010, 2, 28), true), On(D(2012, 2, 28), true),
          On(D(2012, 2, 29), false)}},
        {"end date equal to an occurrence", D(2008, 1, 1), D(2008, 1, 1), kRepeatDaily, 1, 0, 0, 0, true,
         D(2008, 1, 5), -1,
         {On(D(2008, 1, 5), true), On(D(2008, 1, 6), false), Range(D(2008, 1, 6), D(2008, 2, 1), false),
          On(D(2009, 1, 6), false)}},
        {"no repeat type", D(2008, 6, 1), D(2008, 6, 3), kRepeatNone, 1, 0, 0, 0, false, {}, -1,
         {On(D(2008, 6, 1), true), On(D(2008, 6, 3), true), On(D(2008, 6, 2), false),
          Range(D(2008, 6, 2), D(2008, 6, 30), false), Range(D(2008, 5, 1), D(2008, 6, 1), true)}},
        {"yearly by weekday gives no occurrence", D(2008, 6, 1), D(2008, 6, 1), kRepeatYearlyByWeekday, 1, kSun, 0,
         1, false, {}, -1, {On(D(2008, 6, 1), true), On(D(2009, 6, 7), false)}},
        {"interval 0 gives no occurrence", D(2008, 6, 1), D(2008, 6, 2), kRepeatDaily, 0, 0, 0, 0, false, {}, -1,
         {On(D(2008, 6, 2), true), On(D(2008, 6, 3), false)}},
        // Mend: the range walk takes the weekday from the start's date, not
        // from the weekday the connector stored (Thursday here).
        {"range walk with a wrong stored weekday", D(2008, 3, 3), D(2008, 3, 3), kRepeatWeekly, 1, kMon | kThu, 0,
         0, false, {}, 4, {Range(D(2008, 3, 6), D(2008, 3, 6), true), Range(D(2008, 3, 7), D(2008, 3, 7), false)}},
        {"a range before the start", D(2008, 3, 3), D(2008, 3, 3), kRepeatDaily, 1, 0, 0, 0, false, {}, -1,
         {Range(D(2008, 1, 1), D(2008, 3, 2), false), Range(D(2008, 1, 1), D(2008, 3, 3), true)}},
    };
    for (const RepeatCase& c : cases) {
        tagCommDateRec rec;
        // Members that a case does not set, such as the month of the rule, are 0 for every case.
        std::memset(&rec, 0, sizeof rec);
        rec.stStart = c.start;
        // The event runs from 9 to 10 o'clock while the queries carry midnight, so a match has to
        // come from the dates and not from the time of day.
        rec.stStart.wHour = 9;
        rec.stEnd = c.end;
        rec.stEnd.wHour = 10;
        // Replaces the true weekday that D worked out. The case that uses it puts 4 on 3 March
        // 2008, a Monday.
        if (c.storedWeekday >= 0) rec.stStart.wDayOfWeek = static_cast<WORD>(c.storedWeekday);
        rec.Repeat.nType = c.type;
        rec.Repeat.nInterval = c.interval;
        rec.Repeat.nWeekDays = c.weekDays;
        rec.Repeat.nDayOfMonth = c.dayOfMonth;
        rec.Repeat.nWeekOfMonth = c.weekOfMonth;
        rec.Repeat.bHasEnd = c.hasEnd ? 1 : 0;
        // Copied even when the case has no end; the date is then all zero and bHasEnd is 0.
        rec.Repeat.stEndDate = c.endDate;
        for (const Query& q : c.queries) {
            SCOPED_TRACE(std::string(c.name) + ": " + std::to_string(q.day.wYear) + "-" +
                         std::to_string(q.day.wMonth) + "-" + std::to_string(q.day.wDay));
            if (q.ask == OnDate) EXPECT_EQ(CommDateMgr::OccursOnDate(&rec, &q.day), q.expected);
            else EXPECT_EQ(CommDateMgr::OccursInRange(&rec, &q.day, &q.to), q.expected);
        }
    }
}

TEST(CommDateMgr, GetNextOccurrenceSteps) {
    tagCommDateRec rec;
    std::memset(&rec, 0, sizeof rec);
    rec.stStart = D(2008, 2, 29);
    rec.Repeat.nType = kRepeatYearlyByDate;
    rec.Repeat.nInterval = 1;
    // Before the start: the start's date, with the time of day kept.
    SYSTEMTIME d = D(2008, 1, 1);
    d.wHour = 7;
    ASSERT_TRUE(CommDateMgr::GetNextOccurrence(&rec, &d));
    EXPECT_EQ(d.wMonth, 2);
    EXPECT_EQ(d.wDay, 29);
    EXPECT_EQ(d.wHour, 7);
    std::vector<std::pair<int, int>> seen;
    // Each call starts from the date the last one left in d. The cut from 29 to 28 February in
    // 2009 therefore carries on, and leap year 2012 gives the 28th as well.
    for (int k = 0; k < 5; ++k) {
        ASSERT_TRUE(CommDateMgr::GetNextOccurrence(&rec, &d));
        seen.push_back({d.wYear, d.wDay});
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{2009, 28}, {2010, 28}, {2011, 28}, {2012, 28}, {2013, 28}}));

    // A rule that does not move forward has no next occurrence.
    rec.stStart = D(2008, 1, 15);
    rec.Repeat.nType = kRepeatMonthlyByWeekday;
    rec.Repeat.nWeekDays = kTue;
    rec.Repeat.nWeekOfMonth = -10;
    d = D(2008, 1, 15);
    // The call has to return false here: a caller that steps until it passes some date would
    // otherwise never finish.
    EXPECT_FALSE(CommDateMgr::GetNextOccurrence(&rec, &d));

    EXPECT_FALSE(CommDateMgr::GetNextOccurrence(nullptr, &d));
    EXPECT_FALSE(CommDateMgr::GetNextOccurrence(&rec, nullptr));
    EXPECT_FALSE(CommDateMgr::OccursOnDate(nullptr, &d));
    EXPECT_FALSE(CommDateMgr::OccursOnDate(&rec, nullptr));
    EXPECT_FALSE(CommDateMgr::OccursInRange(&rec, &d, nullptr));
    EXPECT_FALSE(CommDateMgr::OccursInRange(&rec, nullptr, &d));
}

TEST(CommDateMgr, OldDailyEventsAnswerAMonthViewQuickly) {
    // A daily event from 1990 asked about every cell of a month view years
    // later: each answer needs only a few steps.
    tagCommDateRec rec;
    std::memset(&rec, 0, sizeof rec);
    rec.stStart = rec.stEnd = D(1990, 1, 1);
    rec.Repeat.nType = kRepeatDaily;
    rec.Repeat.nInterval = 3;
    int hits = 0;
    for (int rep = 0; rep < 200; ++rep)
        for (int day = 1; day <= 42; ++day) {
            // The weekday stays that of 1 January 2030 for all 42 cells, since only day and month
            // are changed below; a daily rule must not depend on it.
            SYSTEMTIME st = D(2030, 1, 1);
            // Cells 32 to 42 are 1 to 11 February.
            st.wDay = static_cast<WORD>(day <= 31 ? day : day - 31);
            st.wMonth = static_cast<WORD>(day <= 31 ? 1 : 2);
            hits += CommDateMgr::OccursOnDate(&rec, &st) ? 1 : 0;
        }
    // From 1 January 1990 to 1 January 2030 are 14610 days, or 4870 steps of 3, so the first cell
    // is a hit. Hits follow on cells 1, 4, 7 up to 40, which makes 14 in each round. Walking from
    // the start would cost about 4870 steps for each of the 8400 questions.
    EXPECT_EQ(hits, 200 * 14);
}

}  // namespace
