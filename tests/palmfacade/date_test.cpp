// The calendar conversion: repeat rules both ways (types, ends, weekdays and
// weeks of the month as the foundation's repeat expansion reads them),
// alarms, times, texts and flags.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "common/model/CommDateMgr.h"
#include "common/palm/PalmDateInfo.h"
#include "tests/palmfacade/FacadeFixture.h"

namespace {

using facadetest::FacadeTest;

// The item comes zeroed from calloc, so a field a test doesn't set reads as 0, and the deleter has
// to be std::free, not delete. The generation decides which member of Rec is in use: 3 means Ex2,
// anything else is handled as Old.
std::unique_ptr<tagPmDateItem, decltype(&std::free)> NewItem(int32_t generation) {
    std::unique_ptr<tagPmDateItem, decltype(&std::free)> item(
        static_cast<tagPmDateItem*>(std::calloc(1, sizeof(tagPmDateItem))), &std::free);
    item->nGeneration = generation;
    return item;
}

std::unique_ptr<tagCommDateRec, decltype(&std::free)> NewRec() {
    return {static_cast<tagCommDateRec*>(std::calloc(1, sizeof(tagCommDateRec))), &std::free};
}

// Seconds and the day of the week stay 0 whatever the date is, so expectations compare the fields
// they need and never the whole structure.
SYSTEMTIME Day(int year, int month, int day, int hour = 0, int minute = 0) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    st.wHour = static_cast<WORD>(hour);
    st.wMinute = static_cast<WORD>(minute);
    return st;
}

// The repeat fields of either generation, for the tables.
struct PalmRule {
    // The end is held signed; a time after January 2038 therefore shows up here as a negative
    // number.
    int32_t type, interval, end, dayIndex;
    // One bit per weekday starting with Sunday at bit 0, so 0x22 (bits 1 and 5) is Monday and
    // Friday, and 0x41 is Sunday and Saturday.
    uint8_t days;
    // Week and month count from 0: week 1 is the second one, week 4 stands for the last, and month
    // 2 is March. The day of the month counts from 1.
    int32_t week, month, day;
};

// All eight fields are written each time, so an item that is used again keeps nothing of its
// earlier rule. The generation must be set before the call, because it selects the layout that is
// filled.
void SetRule(tagPmDateItem* item, const PalmRule& r) {
    if (item->nGeneration == 3) {
        tagPmDateEx2Rec& e = item->Rec.Ex2;
        e.nRepeatType = r.type;
        e.nRepeatInterval = r.interval;
        e.nRepeatEnd = r.end;
        e.nRepeatDayIndex = r.dayIndex;
        e.byRepeatDays = r.days;
        e.nRepeatWeek = r.week;
        e.nRepeatMonth = r.month;
        e.nRepeatDay = r.day;
    } else {
        tagPmRepeatInfo& o = item->Rec.Old.Repeat;
        o.nRepeatType = r.type;
        o.nInterval = r.interval;
        o.tEndDate = r.end;
        o.nDayIndex = r.dayIndex;
        o.byDays = r.days;
        o.nWeekIndex = r.week;
        o.nMonthIndex = r.month;
        o.nDateInMonth = r.day;
    }
}

// The reverse of SetRule. The values are matched to PalmRule by position, and nearly all are
// int32_t, so swapping two of them would still compile and give wrong rules.
PalmRule GetRule(const tagPmDateItem* item) {
    if (item->nGeneration == 3) {
        const tagPmDateEx2Rec& e = item->Rec.Ex2;
        return {e.nRepeatType, e.nRepeatInterval, e.nRepeatEnd, e.nRepeatDayIndex,
                e.byRepeatDays, e.nRepeatWeek,    e.nRepeatMonth, e.nRepeatDay};
    }
    const tagPmRepeatInfo& o = item->Rec.Old.Repeat;
    return {o.nRepeatType, o.nInterval, o.tEndDate, o.nDayIndex, o.byDays, o.nWeekIndex, o.nMonthIndex,
            o.nDateInMonth};
}

// The end value that means "repeats forever". It is also a real time, 31 December 2031 at 16:59 in
// the tests' local zone, which is why the end tests below check the flag as well as the date.
constexpr int32_t kNoEnd = 1956499199;

class Calendar : public FacadeTest {};

TEST_F(Calendar, PalmRepeatTypesToCommon) {
    struct Case {
        const char* name;
        int32_t generation;
        PalmRule palm;
        int32_t type, interval, weekDays, dayOfMonth, month, weekOfMonth;
    };
    // The two layouts name the weekday of a "week of the month" rule differently. Generation 1
    // gives an index, so day index 2 becomes the mask 1 << 2 = 0x04, while generation 3 already
    // holds the mask 0x04 and leaves the index 0. Week 1 becomes 2 and week 4 becomes 5, the
    // common value for the last week. Yearly changes from type 5 to 6 and its month from 2 to 3.
    // Types 6 and 7 come out as no repeat, with the interval 0 too.
    const Case cases[] = {
        {"none", 1, {0, 0, kNoEnd, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 0, 0},
        {"daily", 1, {1, 2, kNoEnd, 3, 0, 0, 0, 0}, 1, 2, 0, 0, 0, 0},
        {"weekly", 1, {2, 1, kNoEnd, 1, 0x22, 0, 0, 0}, 2, 1, 0x22, 0, 0, 1},
        {"second Tuesday", 1, {3, 1, kNoEnd, 2, 0, 1, 0, 0}, 3, 1, 0x04, 0, 0, 2},
        {"last Friday", 1, {3, 2, kNoEnd, 5, 0, 4, 0, 0}, 3, 2, 0x20, 0, 0, 5},
        {"monthly on the 31st", 1, {4, 1, kNoEnd, 0, 0, 0, 0, 31}, 4, 1, 0, 31, 0, 0},
        {"yearly on 15 March", 1, {5, 1, kNoEnd, 0, 0, 0, 2, 15}, 6, 1, 0, 15, 3, 0},
        {"yearly by day", 1, {6, 1, kNoEnd, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 0, 0},
        {"unknown type", 1, {7, 1, kNoEnd, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 0, 0},
        {"6.x weekly", 3, {2, 2, kNoEnd, 0, 0x41, 0, 0, 0}, 2, 2, 0x41, 0, 0, 1},
        {"6.x last Tuesday", 3, {3, 1, kNoEnd, 0, 0x04, 4, 0, 0}, 3, 1, 0x04, 0, 0, 5},
        {"6.x yearly", 3, {5, 1, kNoEnd, 0, 0, 0, 2, 12}, 6, 1, 0, 12, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = NewItem(c.generation);
        SetRule(item.get(), c.palm);
        tagCommRepeatInfo rule;
        // The fill pattern makes a field that ToCommRepeat leaves unwritten show up as garbage; a
        // zeroed rule would hide it behind the many expected zeros.
        std::memset(&rule, 0xAB, sizeof rule);
        ToCommRepeat(item.get(), &rule);
        EXPECT_EQ(rule.nType, c.type);
        EXPECT_EQ(rule.nInterval, c.interval);
        EXPECT_EQ(rule.nWeekDays, c.weekDays);
        EXPECT_EQ(rule.nDayOfMonth, c.dayOfMonth);
        EXPECT_EQ(rule.nMonth, c.month);
        EXPECT_EQ(rule.nWeekOfMonth, c.weekOfMonth);
        EXPECT_EQ(rule.bHasEnd, 0);
    }
}

TEST_F(Calendar, CommonRepeatTypesToPalm) {
    struct Case {
        const char* name;
        int32_t generation;
        int32_t type, interval, weekDays, dayOfMonth, month, weekOfMonth;
        PalmRule palm;  // expected, from a new item
    };
    // Only one weekday fits a generation 1 "week of the month" rule, so the lowest bit wins: 0x24
    // has bits 2 and 5 and gives day index 2. Week 9 is brought down to 4, the last week. A new
    // weekly rule gets day index 1 whatever its mask is, as 0x22 and 0x41 both show. The common
    // type 5, yearly by weekday, is written as no repeat.
    const Case cases[] = {
        {"none", 1, 0, 0, 0, 0, 0, 0, {0, 0, kNoEnd, 0, 0, 0, 0, 0}},
        {"daily", 1, 1, 3, 0, 0, 0, 0, {1, 3, kNoEnd, 0, 0, 0, 0, 0}},
        {"weekly Monday and Friday", 1, 2, 1, 0x22, 0, 0, 1, {2, 1, kNoEnd, 1, 0x22, 0, 0, 0}},
        {"last Tuesday", 1, 3, 1, 0x24, 0, 0, 5, {3, 1, kNoEnd, 2, 0, 4, 0, 0}},
        {"first Sunday", 1, 3, 1, 0x01, 0, 0, 1, {3, 1, kNoEnd, 0, 0, 0, 0, 0}},
        {"week out of range", 1, 3, 1, 0x02, 0, 0, 9, {3, 1, kNoEnd, 1, 0, 4, 0, 0}},
        {"monthly on the 31st", 1, 4, 1, 0, 31, 0, 0, {4, 1, kNoEnd, 0, 0, 0, 0, 31}},
        {"yearly by weekday", 1, 5, 1, 0x02, 0, 5, 2, {0, 0, kNoEnd, 0, 0, 0, 0, 0}},
        {"yearly on 15 March", 1, 6, 1, 0, 15, 3, 0, {5, 1, kNoEnd, 0, 0, 0, 2, 15}},
        {"unknown type", 1, 9, 1, 0x7F, 1, 1, 1, {0, 0, kNoEnd, 0, 0, 0, 0, 0}},
        {"6.x last Tuesday", 3, 3, 1, 0x04, 0, 0, 5, {3, 1, kNoEnd, 0, 0x04, 4, 0, 0}},
        {"6.x weekly", 3, 2, 2, 0x41, 0, 0, 0, {2, 2, kNoEnd, 1, 0x41, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = NewItem(c.generation);
        // The end flag stays 0, so each row expects kNoEnd, even those without a repeat; a new
        // item holds 0 there until FromCommRepeat writes it.
        tagCommRepeatInfo rule{};
        rule.nType = c.type;
        rule.nInterval = c.interval;
        rule.nWeekDays = c.weekDays;
        rule.nDayOfMonth = c.dayOfMonth;
        rule.nMonth = c.month;
        rule.nWeekOfMonth = c.weekOfMonth;
        FromCommRepeat(&rule, item.get());
        PalmRule got = GetRule(item.get());
        EXPECT_EQ(got.type, c.palm.type);
        EXPECT_EQ(got.interval, c.palm.interval);
        EXPECT_EQ(got.end, c.palm.end);
        EXPECT_EQ(got.dayIndex, c.palm.dayIndex);
        EXPECT_EQ(got.days, c.palm.days);
        EXPECT_EQ(got.week, c.palm.week);
        EXPECT_EQ(got.month, c.palm.month);
        EXPECT_EQ(got.day, c.palm.day);
    }
    // Back again: the yearly rule gives its month, the weekly rule week 1.
    auto item = NewItem(1);
    SetRule(item.get(), {5, 1, kNoEnd, 0, 0, 0, 2, 15});
    tagCommRepeatInfo rule{};
    ToCommRepeat(item.get(), &rule);
    EXPECT_EQ(rule.nMonth, 3);
    // A weekly rule keeps the day index it has.
    SetRule(item.get(), {2, 1, kNoEnd, 4, 0x02, 0, 0, 0});
    rule = {};
    rule.nType = 2;
    rule.nInterval = 1;
    rule.nWeekDays = 0x22;
    FromCommRepeat(&rule, item.get());
    // The index 4 was in the item before; a new item would have got 1 here.
    EXPECT_EQ(GetRule(item.get()).dayIndex, 4);
    EXPECT_EQ(GetRule(item.get()).days, 0x22);
    // A rule the common side has no form for reads as none and stays when
    // none comes back; a daily rule keeps its day index.
    SetRule(item.get(), {6, 1, kNoEnd, 0, 0, 0, 0, 0});
    rule = {};
    FromCommRepeat(&rule, item.get());
    // Type 6 reads as none, so getting none back is no change and must not wipe the rule. Compare
    // the weekly rule at the end of this test, which does have a common form and so is really
    // cleared by none.
    EXPECT_EQ(GetRule(item.get()).type, 6);
    SetRule(item.get(), {1, 1, kNoEnd, 3, 0, 0, 0, 0});
    rule.nType = 1;
    rule.nInterval = 2;
    FromCommRepeat(&rule, item.get());
    EXPECT_EQ(GetRule(item.get()).dayIndex, 3);
    EXPECT_EQ(GetRule(item.get()).interval, 2);
    // Existing rules turn into none when the other side has none.
    SetRule(item.get(), {2, 1, kNoEnd, 1, 0x22, 0, 0, 0});
    rule = {};
    FromCommRepeat(&rule, item.get());
    EXPECT_EQ(GetRule(item.get()).type, 0);
}

TEST_F(Calendar, RepeatEndsAreKeptWhateverTheirYear) {
    pmtime_t end2025 = PmTime::MakeLocal(2025, 6, 30, 0, 0, 0);
    pmtime_t end2009 = PmTime::MakeLocal(2009, 12, 31, 0, 0, 0);
    pmtime_t end1999 = PmTime::MakeLocal(1999, 12, 31, 23, 59, 0);
    // 1 January 2040, 00:00 in Berlin, as an unsigned 32-bit time value.
    const uint32_t kEnd2040 = 2208985200u;
    struct Case {
        const char* name;
        int32_t generation;
        int32_t palmEnd;
        bool hasEnd;
        SYSTEMTIME date;
    };
    const Case cases[] = {
        {"no end", 1, kNoEnd, false, Day(2031, 12, 31, 16, 59)},
        {"end in 2025", 1, end2025, true, Day(2025, 6, 30)},
        {"end in 2009", 1, end2009, true, Day(2009, 12, 31)},
        {"end in 1999", 1, end1999, true, Day(1999, 12, 31, 23, 59)},
        {"6.x end in 2025", 3, end2025, true, Day(2025, 6, 30)},
        {"6.x no end", 3, kNoEnd, false, Day(2031, 12, 31, 16, 59)},
        {"end in 2040, stored unsigned", 1, static_cast<int32_t>(kEnd2040), true, Day(2040, 1, 1)},
        {"end -1: no date, no end", 1, -1, false, SYSTEMTIME{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = NewItem(c.generation);
        SetRule(item.get(), {2, 1, c.palmEnd, 1, 0x02, 0, 0, 0});
        tagCommRepeatInfo rule{};
        ToCommRepeat(item.get(), &rule);
        EXPECT_EQ(rule.bHasEnd, c.hasEnd ? 1 : 0);
        EXPECT_EQ(rule.stEndDate.wYear, c.date.wYear);
        EXPECT_EQ(rule.stEndDate.wMonth, c.date.wMonth);
        EXPECT_EQ(rule.stEndDate.wDay, c.date.wDay);
        // Minutes are not compared.
        EXPECT_EQ(rule.stEndDate.wHour, c.date.wHour);
        // And back into a new item ("no end" is written as such).
        auto back = NewItem(c.generation);
        FromCommRepeat(&rule, back.get());
        // A stored -1 reads as "no end", and a new item has no old value to keep, so it gets the
        // regular kNoEnd.
        EXPECT_EQ(GetRule(back.get()).end, c.palmEnd == -1 ? kNoEnd : c.palmEnd);
        // The unchanged rule writes the stored value back.
        FromCommRepeat(&rule, item.get());
        // Here the item still holds its original end, and even -1 has to survive. An event that
        // nobody changed must not differ after a round trip.
        EXPECT_EQ(GetRule(item.get()).end, c.palmEnd);
    }
    // Common ends into Palm values.
    struct Back {
        const char* name;
        bool hasEnd;
        SYSTEMTIME date;
        int32_t palmEnd;
    };
    // Without the end flag the date is ignored, as the 2010 row shows. Ends that don't fit are
    // moved to the nearest meaning: an unsigned 32-bit time runs out in February 2106, so 2107
    // becomes "no end", while 1960 and an empty date become 0.
    const Back backs[] = {
        {"no end", false, Day(2010, 1, 1), kNoEnd},
        {"end in 2025", true, Day(2025, 6, 30), end2025},
        {"end in 2021", true, Day(2021, 1, 1), PmTime::MakeLocal(2021, 1, 1, 0, 0, 0)},
        // Files keep the days after January 2038 unsigned; -1 is never written.
        {"end in 2040", true, Day(2040, 1, 1), static_cast<int32_t>(kEnd2040)},
        {"end after 2106: later than any Palm date", true, Day(2107, 1, 1), kNoEnd},
        {"end before 1970", true, Day(1960, 1, 1), 0},
        {"end without a date", true, SYSTEMTIME{}, 0},
    };
    for (const Back& b : backs) {
        SCOPED_TRACE(b.name);
        auto item = NewItem(1);
        tagCommRepeatInfo rule{};
        rule.nType = 1;
        rule.nInterval = 1;
        rule.bHasEnd = b.hasEnd ? 1 : 0;
        rule.stEndDate = b.date;
        FromCommRepeat(&rule, item.get());
        EXPECT_EQ(GetRule(item.get()).end, b.palmEnd);
    }
}

// A Palm rule read into the common form falls, when the foundation expands
// it, on the days Palm Desktop shows it.
TEST_F(Calendar, ExpandedRulesFallOnThePalmDays) {
    PmDateInfo date;
    struct Case {
        const char* name;
        int32_t generation;
        SYSTEMTIME start;
        PalmRule rule;
        SYSTEMTIME yes[3];
        SYSTEMTIME no[2];
    };
    // The refused days are the near misses. In April 2004 the Tuesdays are 6, 13, 20 and 27, so
    // the second is the 13th and its neighbours must fail. June 2004 has five, so the last is the
    // 29th, and reading week 4 as "the fourth" would give the 22nd. The rule for every other week
    // starts on Monday 1 March, takes Friday the 5th, skips the 8th and 12th and goes on with the
    // 15th. The end date itself still counts: 6 January 2025 is a hit, the 13th is not.
    const Case cases[] = {
        {"second Tuesday",
         1,
         Day(2004, 3, 9, 10),
         {3, 1, kNoEnd, 2, 0, 1, 0, 0},
         {Day(2004, 4, 13), Day(2004, 5, 11), Day(2004, 6, 8)},
         {Day(2004, 4, 6), Day(2004, 4, 20)}},
        {"last Tuesday (five Tuesdays in June 2004)",
         1,
         Day(2004, 3, 30, 10),
         {3, 1, kNoEnd, 2, 0, 4, 0, 0},
         {Day(2004, 4, 27), Day(2004, 5, 25), Day(2004, 6, 29)},
         {Day(2004, 6, 22), Day(2004, 4, 20)}},
        {"6.x last Tuesday",
         3,
         Day(2004, 3, 30, 10),
         {3, 1, kNoEnd, 0, 0x04, 4, 0, 0},
         {Day(2004, 4, 27), Day(2004, 5, 25), Day(2004, 6, 29)},
         {Day(2004, 6, 22), Day(2004, 4, 20)}},
        {"every other week on Monday and Friday",
         1,
         Day(2004, 3, 1, 9),
         {2, 2, kNoEnd, 1, 0x22, 0, 0, 0},
         {Day(2004, 3, 5), Day(2004, 3, 15), Day(2004, 3, 19)},
         {Day(2004, 3, 8), Day(2004, 3, 12)}},
        {"weekly until 2025",
         1,
         Day(2024, 12, 2, 9),
         {2, 1, PmTime::MakeLocal(2025, 1, 6, 0, 0, 0), 1, 0x02, 0, 0, 0},
         {Day(2024, 12, 9), Day(2024, 12, 30), Day(2025, 1, 6)},
         {Day(2025, 1, 13), Day(2025, 2, 3)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = NewItem(c.generation);
        SetRule(item.get(), c.rule);
        // Only the hour of the start is taken over; each event then lasts one hour.
        pmtime_t start = PmTime::MakeLocal(c.start.wYear, c.start.wMonth, c.start.wDay, c.start.wHour, 0, 0);
        if (c.generation == 3) {
            item->Rec.Ex2.nStartTime = start;
            item->Rec.Ex2.nEndTime = start + 3600;
        } else {
            item->Rec.Old.tStartTime = start;
            item->Rec.Old.tEndTime = start + 3600;
        }
        auto rec = NewRec();
        ASSERT_TRUE(date.ToCommRec(item.get(), rec.get()));
        // The dates asked for have the hour 0 although the events start at 9 or 10, so the match
        // has to go by day and not by time.
        for (const SYSTEMTIME& d : c.yes) EXPECT_TRUE(CommDateMgr::OccursOnDate(rec.get(), &d)) << d.wMonth << "/" << d.wDay;
        for (const SYSTEMTIME& d : c.no) EXPECT_FALSE(CommDateMgr::OccursOnDate(rec.get(), &d)) << d.wMonth << "/" << d.wDay;
    }
}

TEST_F(Calendar, EventFields) {
    PmDateInfo date;
    for (int32_t generation : {1, 3}) {
        SCOPED_TRACE(generation);
        auto item = NewItem(generation);
        // 9:30 plus 5400 seconds ends at 11:00, which is where the expected end hour 11 and the
        // duration of 90 minutes come from.
        pmtime_t start = PmTime::MakeLocal(2008, 7, 1, 9, 30, 0);
        if (generation == 3) {
            tagPmDateEx2Rec& r = item->Rec.Ex2;
            r.nStartTime = start;
            r.nEndTime = start + 5400;
            qb::CopyText(r.szSummary, "Review");
            qb::CopyText(r.szLocation, "Room 4");
            r.bAlarm = 1;
            // An advance of 2 with Palm unit 1 is two hours. Common units are one higher than the
            // Palm ones, so the unit is expected as 2 after reading, and the common unit 3 set
            // further down comes back as Palm unit 2.
            r.nAlarmAdvance = 2;
            r.nAlarmUnit = 1;
            r.bPrivate = 1;
            r.bUntimed = 0;
        } else {
            tagPmDateRec& r = item->Rec.Old;
            r.tStartTime = start;
            r.tEndTime = start + 5400;
            qb::CopyText(r.szDescription, "Review");
            r.bAlarmSet = 1;
            r.nAlarmAdvance = 2;
            r.nAlarmAdvanceUnit = 1;
            r.bPrivate = 1;
        }
        auto rec = NewRec();
        ASSERT_TRUE(date.ToCommRec(item.get(), rec.get()));
        EXPECT_STREQ(rec->szDescription, "Review");
        // Only the generation 3 item was given a location above, so the other one must yield an
        // empty text.
        EXPECT_STREQ(rec->szLocation, generation == 3 ? "Room 4" : "");
        EXPECT_EQ(rec->stStart.wYear, 2008);
        EXPECT_EQ(rec->stStart.wHour, 9);
        EXPECT_EQ(rec->stStart.wMinute, 30);
        EXPECT_EQ(rec->stStart.wDayOfWeek, 2);  // a Tuesday
        EXPECT_EQ(rec->stEnd.wHour, 11);
        EXPECT_EQ(rec->nDuration, 90);
        EXPECT_EQ(rec->nAlarm, 1);
        EXPECT_EQ(rec->nAlarmAdvanceSet, 1);
        EXPECT_EQ(rec->nAlarmAdvance, 2);
        EXPECT_EQ(rec->nAlarmAdvanceUnit, 2);  // hours
        EXPECT_EQ(rec->nPrivate, 1);
        EXPECT_EQ(rec->nSource, 1);
        EXPECT_STREQ(rec->szCategory, "");

        // Back: an empty location leaves the Palm location; units map back.
        rec->szLocation[0] = '\0';
        rec->nAlarmAdvanceUnit = 3;
        // An all-day event sets the untimed flag but keeps its start time, as checked below.
        rec->nAllDay = 1;
        // A Palm event has one category, so only the name before the comma is expected back.
        qb::CopyText(rec->szCategory, "Work,Home");
        ASSERT_TRUE(date.FromCommRec(rec.get(), item.get()));
        if (generation == 3) {
            EXPECT_STREQ(item->Rec.Ex2.szLocation, "Room 4");
            EXPECT_EQ(item->Rec.Ex2.nAlarmUnit, 2);
            EXPECT_EQ(item->Rec.Ex2.bUntimed, 1);
            EXPECT_STREQ(item->Rec.Ex2.szCategoryName, "Work");
            EXPECT_EQ(item->Rec.Ex2.nStartTime, start);
        } else {
            EXPECT_EQ(item->Rec.Old.nAlarmAdvanceUnit, 2);
            EXPECT_EQ(item->Rec.Old.bUntimed, 1);
            EXPECT_STREQ(item->Rec.Old.szCategory, "Work");
            EXPECT_EQ(item->Rec.Old.tStartTime, start);
        }
        // No alarm: flag, advance and unit are cleared.
        rec->nAlarm = 1;
        rec->nAlarmAdvanceSet = 0;
        ASSERT_TRUE(date.FromCommRec(rec.get(), item.get()));
        if (generation == 3) {
            EXPECT_EQ(item->Rec.Ex2.bAlarm, 0);
            EXPECT_EQ(item->Rec.Ex2.nAlarmAdvance, 0);
        } else {
            EXPECT_EQ(item->Rec.Old.bAlarmSet, 0);
            EXPECT_EQ(item->Rec.Old.nAlarmAdvance, 0);
        }
        // An unknown Palm unit reads as minutes.
        if (generation == 1) {
            // The step before cleared the alarm, so it is switched on again to have the unit read.
            item->Rec.Old.bAlarmSet = 1;
            item->Rec.Old.nAlarmAdvanceUnit = 7;
            auto again = NewRec();
            date.ToCommRec(item.get(), again.get());
            EXPECT_EQ(again->nAlarmAdvanceUnit, 1);
        }
    }
}

TEST_F(Calendar, EventsOutsideThePalmDatesAreRefused) {
    PmDateInfo date;
    auto item = NewItem(1);
    qb::CopyText(item->Rec.Old.szDescription, "Kept");
    item->Rec.Old.tStartTime = 1000;
    item->Rec.Old.tEndTime = 2000;
    auto before = NewItem(1);
    // A byte copy of the whole item, so that the comparison below catches a write to any field and
    // not only to those the test knows.
    std::memcpy(before.get(), item.get(), sizeof(tagPmDateItem));
    auto rec = NewRec();
    qb::CopyText(rec->szDescription, "Far away");
    // The start of an event has a narrower range than the end of a repeat: 2040 is refused here,
    // although a repeat rule may end in that year.
    rec->stStart = Day(2040, 5, 1, 10);
    rec->stEnd = Day(2040, 5, 1, 11);
    EXPECT_FALSE(date.FromCommRec(rec.get(), item.get()));
    // The refusal has to come before the first write. A half-converted item would mix the old
    // event with the new one.
    EXPECT_EQ(std::memcmp(before.get(), item.get(), sizeof(tagPmDateItem)), 0);
    EXPECT_TRUE(m_log.Has("lies outside the dates Palm Desktop can hold"));
    // With logging off the error line is written without the event's text.
    GetDebugUtil().EnableDebug(false);
    // The first refusal logged the same line; without clearing the log the next check would pass
    // on the old text.
    m_log.Clear();
    EXPECT_FALSE(date.FromCommRec(rec.get(), item.get()));
    // The switch is reached through a global accessor, so it is turned back on before the checks;
    // they don't abort the test when they fail, and the calls that follow run with logging on.
    GetDebugUtil().EnableDebug(true);
    EXPECT_TRUE(m_log.Has("lies outside the dates Palm Desktop can hold")) << m_log.Text();
    EXPECT_FALSE(m_log.Has("Far away")) << m_log.Text();
    rec->stStart = Day(2030, 5, 1, 10);
    // A valid start isn't enough: an empty end date refuses the event as well.
    rec->stEnd = SYSTEMTIME{};
    EXPECT_FALSE(date.FromCommRec(rec.get(), item.get()));
    rec->stEnd = Day(2030, 5, 1, 11);
    // The same item accepts the event once both times are in range, so the earlier refusals left
    // nothing behind that blocks it.
    EXPECT_TRUE(date.FromCommRec(rec.get(), item.get()));
    EXPECT_STREQ(item->Rec.Old.szDescription, "Far away");
    // A missing record or target is answered with false in both directions.
    EXPECT_FALSE(date.FromCommRec(nullptr, item.get()));
    EXPECT_FALSE(date.ToCommRec(item.get(), nullptr));
}

}  // namespace
