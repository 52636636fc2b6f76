// The recurrence text of Google events: the rule table both ways, reading the
// texts the agent gives, the time-zone table and the comma splitter.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/google/CxGCsv.h"
#include "common/google/CxGRecurrence.h"
#include "common/google/CxGTimeZone.h"
#include "common/model/CommRecords.h"
#include "platform/win/oletime.h"
#include "tests/support/Clock.h"

namespace {

// Checks that recurrence fields and recurrence text agree, both for whole table rows and for
// single texts. Most recurrence tests start from a record made by Event, run BuildRecurrenceText
// or ReadRecurrenceText on it and compare the fields, with times compared through Stamp. A round
// trip copies only the text into a zeroed record, so whatever comes back must have been read from
// the text. The zone tests then check that each stored zone block matches its short rule and that
// clock times convert both ways. The last tests cover the splitter for comma lists such as BYDAY
// values.
double Ole(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    double v = qb::test::OleClock(y, mo, d, h, mi, s);
    EXPECT_NE(v, 0);
    return v;
}

// Times are compared as text to the second, because an OLE time is a fraction of a day and two
// doubles for the same second can differ in their last bits. A value that does not convert gives
// "-". The value 0 does convert, to 1899-12-30 00:00:00, so two records without an end compare
// equal.
std::string Stamp(double ole) {
    SYSTEMTIME st{};
    if (!VariantTimeToSystemTime(ole, &st)) return "-";
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", st.wYear, st.wMonth, st.wDay, st.wHour,
                  st.wMinute, st.wSecond);
    return text;
}

// Gives an event on 1 March 2010 from 09:00 to 10:30, with every field other than the type left at
// 0. The read tests expect exactly these two times wherever a text has no usable DTSTART or DTEND,
// so changing them here means changing those expectations too.
tagCxGDateRec Event(int32_t type) {
    tagCxGDateRec r{};
    r.dtStart = Ole(2010, 3, 1, 9, 0);
    r.dtEnd = Ole(2010, 3, 1, 10, 30);
    r.nRecurType = type;
    return r;
}

// The size must be strictly below the field's, as the closing zero is copied as well. ASSERT_LT
// returns from this helper only: after a failure the calling test goes on with the old text.
void SetText(tagCxGDateRec& r, const std::string& text) {
    ASSERT_LT(text.size(), sizeof r.szRecurrence);
    std::memcpy(r.szRecurrence, text.c_str(), text.size() + 1);
}

// The rule line of a text.
std::string RuleLine(const char* text) {
    std::string s = text;
    // The first match is the event's own rule, since the zone block, which may hold RRULE lines of
    // its own, comes after it.
    size_t at = s.find("RRULE:");
    if (at == std::string::npos) return {};
    // Without a zone block the rule is the last line and has no line end, so everything up to the
    // end of the text is taken.
    size_t end = s.find("\r\n", at);
    return s.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// ---- the rule table both ways ----------------------------------------------------

struct RuleCase {
    // Becomes the test's name once every character other than a letter or digit is replaced, so
    // two rows may not differ in punctuation alone.
    const char* what;
    // Week days are bits with Sunday as the lowest: 0x22 is Monday (0x02) plus Friday (0x20), and
    // 0x7F is the whole week. Week 5 means the last one of the month. Fields that the type does
    // not use must be 0 here, because the test compares all of them after reading back.
    int32_t type, interval, weekDays, dayOfMonth, month, weekOfMonth;
    double end;  // 0: no end
    // The expected rule line without its leading "RRULE:".
    const char* rule;
};

class RuleTable : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RuleTable, BuildsTheLineAndReadsTheSameFieldsBack) {
    const RuleCase& c = GetParam();
    tagCxGDateRec r = Event(c.type);
    r.nInterval = c.interval;
    r.nWeekDays = c.weekDays;
    r.nDayOfMonth = c.dayOfMonth;
    r.nMonth = c.month;
    r.nWeekOfMonth = c.weekOfMonth;
    // The flag follows from the end date, so a row states its end only once.
    r.nHasEnd = c.end > 0;
    r.dtRecurEnd = c.end;
    const char* zone = "America/New_York";
    ASSERT_TRUE(qb::google::BuildRecurrenceText(r, zone, TzLookup(zone)));
    EXPECT_EQ(RuleLine(r.szRecurrence), std::string("RRULE:") + c.rule);

    // What the agent gives back: only the text.
    tagCxGDateRec back{};
    // The record read from is otherwise all zeros. A field that the reader fails to set therefore
    // shows up as 0 against the row's value.
    std::memcpy(back.szRecurrence, r.szRecurrence, sizeof r.szRecurrence);
    ASSERT_TRUE(qb::google::ReadRecurrenceText(back));
    EXPECT_EQ(back.nRecurType, c.type);
    EXPECT_EQ(back.nInterval, c.interval);
    EXPECT_EQ(back.nWeekDays, c.weekDays);
    EXPECT_EQ(back.nDayOfMonth, c.dayOfMonth);
    EXPECT_EQ(back.nMonth, c.month);
    EXPECT_EQ(back.nWeekOfMonth, c.weekOfMonth);
    EXPECT_EQ(back.nHasEnd, c.end > 0 ? 1 : 0);
    // Covers the way back from UTC as well: the row ending on 30 June at 10:00 is written as
    // 14:00Z and must return as 10:00 New York time. For rows without an end both sides are the
    // stamp of 0.
    EXPECT_EQ(Stamp(back.dtRecurEnd), Stamp(c.end));
    EXPECT_EQ(Stamp(back.dtStart), Stamp(r.dtStart));
    EXPECT_EQ(Stamp(back.dtEnd), Stamp(r.dtEnd));
}

// Clock times in New York. With four hours added in June and five in December and January, all
// three come out as 14:00 UTC in the expected lines.
const double kEnd2010 = Ole(2010, 6, 30, 10, 0);
const double kEnd2025 = Ole(2025, 12, 31, 9, 0);
const double kEnd1999 = Ole(1999, 1, 15, 9, 0);

// An interval of 0 leaves INTERVAL out, while 1 is written, so the two stay distinct when read
// back. In the same way month 0 leaves BYMONTH out of a yearly rule. Week 5 is written as -1, as
// in BYDAY=-1FR, and has to return as 5. UNTIL comes last in each line that has it.
INSTANTIATE_TEST_SUITE_P(
    Rows, RuleTable,
    ::testing::Values(
        RuleCase{"daily without interval", kRepeatDaily, 0, 0, 0, 0, 0, 0, "FREQ=DAILY"},
        RuleCase{"daily every 3 days", kRepeatDaily, 3, 0, 0, 0, 0, 0, "FREQ=DAILY;INTERVAL=3"},
        // New York is four hours behind UTC in June (EDT).
        RuleCase{"weekly ending 2010", kRepeatWeekly, 2, 0x22, 0, 0, 0, kEnd2010,
                 "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,FR;UNTIL=20100630T140000Z"},
        // Every end is written, whatever its year; five hours in December (EST).
        RuleCase{"weekly ending 2025", kRepeatWeekly, 2, 0x22, 0, 0, 0, kEnd2025,
                 "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,FR;UNTIL=20251231T140000Z"},
        RuleCase{"weekly ending 1999", kRepeatWeekly, 1, 0x7F, 0, 0, 0, kEnd1999,
                 "FREQ=WEEKLY;INTERVAL=1;BYDAY=SU,MO,TU,WE,TH,FR,SA;UNTIL=19990115T140000Z"},
        RuleCase{"monthly on the second Tuesday", kRepeatMonthlyByWeekday, 1, 0x04, 0, 0, 2, 0,
                 "FREQ=MONTHLY;INTERVAL=1;BYDAY=2TU"},
        RuleCase{"monthly on the last Friday", kRepeatMonthlyByWeekday, 3, 0x20, 0, 0, 5, 0,
                 "FREQ=MONTHLY;INTERVAL=3;BYDAY=-1FR"},
        RuleCase{"monthly on the 15th", kRepeatMonthlyByDate, 1, 0, 15, 0, 0, kEnd2010,
                 "FREQ=MONTHLY;INTERVAL=1;BYMONTHDAY=15;UNTIL=20100630T140000Z"},
        RuleCase{"yearly on the last Sunday of March", kRepeatYearlyByWeekday, 1, 0x01, 0, 3, 5, 0,
                 "FREQ=YEARLY;INTERVAL=1;BYMONTH=3;BYDAY=-1SU"},
        RuleCase{"yearly on the first Monday of September", kRepeatYearlyByWeekday, 2, 0x02, 0, 9, 1, 0,
                 "FREQ=YEARLY;INTERVAL=2;BYMONTH=9;BYDAY=1MO"},
        RuleCase{"yearly on 4 July", kRepeatYearlyByDate, 1, 0, 4, 7, 0, 0,
                 "FREQ=YEARLY;INTERVAL=1;BYMONTH=7;BYMONTHDAY=4"},
        RuleCase{"yearly by date without month", kRepeatYearlyByDate, 0, 0, 15, 0, 0, 0, "FREQ=YEARLY;BYMONTHDAY=15"}),
    [](const ::testing::TestParamInfo<RuleCase>& info) {
        std::string name;
        // A googletest name takes letters, digits and underscores and must be unique in its suite:
        // "weekly ending 2010" becomes weekly_ending_2010. The cast is needed because std::isalnum
        // is undefined for negative char values.
        for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

// ---- the whole text ------------------------------------------------------------

TEST(RecurrenceText, HoldsStartEndRuleAndTheZoneBlock) {
    tagCxGDateRec r = Event(kRepeatDaily);
    r.nInterval = 1;
    const char* zone = "Pacific/Honolulu";
    ASSERT_TRUE(qb::google::BuildRecurrenceText(r, zone, TzLookup(zone)));
    // The rule line ends in CRLF here because the block follows it. The block itself ends without
    // one, so the whole text has no closing line break.
    EXPECT_EQ(std::string(r.szRecurrence),
              std::string("DTSTART;TZID=Pacific/Honolulu:20100301T090000\r\n"
                          "DTEND;TZID=Pacific/Honolulu:20100301T103000\r\n"
                          "RRULE:FREQ=DAILY;INTERVAL=1\r\n") +
                  TzLookup(zone));
}

TEST(RecurrenceText, AZoneOutsideTheTableHasNoBlockAndUtcUntil) {
    tagCxGDateRec r = Event(kRepeatDaily);
    r.nInterval = 1;
    r.nHasEnd = 1;
    r.dtRecurEnd = Ole(2030, 1, 2, 3, 4, 5);
    // Confirms that the nullptr passed below is what a caller would get from the lookup for this
    // zone. The name still goes into TZID, and the end keeps its clock time and just gains the Z:
    // 03:04:05 becomes 030405Z.
    ASSERT_EQ(TzLookup("UTC"), nullptr);
    ASSERT_TRUE(qb::google::BuildRecurrenceText(r, "UTC", nullptr));
    EXPECT_STREQ(r.szRecurrence,
                 "DTSTART;TZID=UTC:20100301T090000\r\nDTEND;TZID=UTC:20100301T103000\r\n"
                 "RRULE:FREQ=DAILY;INTERVAL=1;UNTIL=20300102T030405Z");
}

TEST(RecurrenceText, WithoutAZoneTheTimesAreFloating) {
    tagCxGDateRec r = Event(kRepeatWeekly);
    r.nWeekDays = 0x02;
    r.nHasEnd = 1;
    r.dtRecurEnd = Ole(2011, 5, 6, 7, 8, 9);
    // An empty zone name drops the TZID parameter and also the Z of UNTIL. The end is then written
    // and read without any shift, which the second half checks with 07:08:09.
    ASSERT_TRUE(qb::google::BuildRecurrenceText(r, "", nullptr));
    EXPECT_STREQ(r.szRecurrence,
                 "DTSTART:20100301T090000\r\nDTEND:20100301T103000\r\nRRULE:FREQ=WEEKLY;BYDAY=MO;UNTIL=20110506T070809");
    tagCxGDateRec back{};
    std::memcpy(back.szRecurrence, r.szRecurrence, sizeof r.szRecurrence);
    ASSERT_TRUE(qb::google::ReadRecurrenceText(back));
    EXPECT_EQ(Stamp(back.dtRecurEnd), "2011-05-06 07:08:09");
}

TEST(RecurrenceText, AnEndWithoutTheHasEndFlagIsNoEnd) {
    tagCxGDateRec r = Event(kRepeatDaily);
    r.nHasEnd = 0;
    // A date that converts well, so only the flag of 0 can be what keeps UNTIL out of the line.
    r.dtRecurEnd = Ole(4500, 12, 31);
    ASSERT_TRUE(qb::google::BuildRecurrenceText(r, "Europe/London", nullptr));
    EXPECT_EQ(RuleLine(r.szRecurrence), "RRULE:FREQ=DAILY");
}

TEST(RecurrenceText, NoRuleOrNoTimeBuildsNothing) {
    // The rule types run from 1 to 6, so these lie just below, just above and far from valid. A
    // refused build must leave the text field as it was, which the "old" shows.
    for (int32_t type : {0, 7, -1}) {
        tagCxGDateRec r = Event(type);
        SetText(r, "old");
        EXPECT_FALSE(qb::google::BuildRecurrenceText(r, "Europe/London", nullptr)) << type;
        EXPECT_STREQ(r.szRecurrence, "old");
    }
    tagCxGDateRec r = Event(kRepeatDaily);
    // Here the type is valid and only the start time cannot be converted. The old text must
    // survive this failure as well.
    r.dtStart = -1e9;  // before year 100
    SetText(r, "old");
    EXPECT_FALSE(qb::google::BuildRecurrenceText(r, "Europe/London", nullptr));
    EXPECT_STREQ(r.szRecurrence, "old");
}

// ---- reading the agent's texts ----------------------------------------------

struct ReadCase {
    const char* what;
    const char* text;
    // The expected return value. A text with no rule at all is no failure, but a rule that lacks
    // its frequency, or a monthly rule without a day, is.
    bool ok;
    // The expected fields after reading, where 9 means that the text did not touch the field.
    int32_t type, interval, weekDays, dayOfMonth, month, weekOfMonth;
};

class ReadTable : public ::testing::TestWithParam<ReadCase> {};

// Fields start as 9 (type 0) so that a field the text leaves alone shows.
TEST_P(ReadTable, SetsWhatTheTextSays) {
    const ReadCase& c = GetParam();
    tagCxGDateRec r{};
    r.nInterval = r.nWeekDays = r.nDayOfMonth = r.nMonth = r.nWeekOfMonth = 9;
    SetText(r, c.text);
    // A refused rule must change nothing, so the fields are compared after a failure too. "monthly
    // without a day" contains INTERVAL=2, yet the interval is still expected to be 9.
    EXPECT_EQ(qb::google::ReadRecurrenceText(r), c.ok);
    EXPECT_EQ(r.nRecurType, c.type);
    EXPECT_EQ(r.nInterval, c.interval);
    EXPECT_EQ(r.nWeekDays, c.weekDays);
    EXPECT_EQ(r.nDayOfMonth, c.dayOfMonth);
    EXPECT_EQ(r.nMonth, c.month);
    EXPECT_EQ(r.nWeekOfMonth, c.weekOfMonth);
}

// This is also the daylight rule inside New York's zone block. As an event's own rule it gives
// type 5, Sunday (bit 1), month 3 and week 2; inside a block it must give nothing.
const char* const kNewYorkRule = "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU";

// TU,TH is 4 + 16 = 20. In a weekly rule a numbered day is skipped, so "2SU,MO,-1FR" leaves just
// Monday, 2, and a rule without BYDAY sets the days to 0 instead of leaving them. The frequency
// may be in lower case, but day codes may not. A folded line is joined first: CRLF and the blank
// after it vanish, so "INTER" and "VAL=3" become INTERVAL=3. The older monthly form takes its week
// from BYWEEKNO.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadTable,
    ::testing::Values(
        ReadCase{"empty", "", true, 0, 9, 9, 9, 9, 9},
        ReadCase{"no rule", "DTSTART:20100301T090000", true, 0, 9, 9, 9, 9, 9},
        ReadCase{"weekly days", "RRULE:FREQ=WEEKLY;BYDAY=TU,TH", true, 2, 9, 20, 9, 9, 9},
        ReadCase{"weekly reads its interval", "RRULE:FREQ=WEEKLY;INTERVAL=4;BYDAY=SA", true, 2, 4, 64, 9, 9, 9},
        ReadCase{"weekly without days", "RRULE:FREQ=WEEKLY", true, 2, 9, 0, 9, 9, 9},
        ReadCase{"weekly numbered days set nothing", "RRULE:FREQ=WEEKLY;BYDAY=2SU,MO,-1FR", true, 2, 9, 2, 9, 9, 9},
        ReadCase{"day codes in lower case count not", "RRULE:FREQ=weekly;BYDAY=mo,TU,xx", true, 2, 9, 4, 9, 9, 9},
        ReadCase{"daily alone at the end", "RRULE:FREQ=DAILY", true, 1, 9, 9, 9, 9, 9},
        ReadCase{"daily without interval before the zone block",
                 "DTSTART;TZID=America/New_York:20100301T090000\r\nRRULE:FREQ=DAILY\r\nBEGIN:VTIMEZONE\r\n"
                 "BEGIN:STANDARD\r\nRRULE:FREQ=YEARLY;BYMONTH=11;INTERVAL=5\r\nEND:STANDARD\r\nEND:VTIMEZONE",
                 true, 1, 9, 9, 9, 9, 9},
        ReadCase{"yearly by date: the zone block's month stays out",
                 "RRULE:FREQ=YEARLY;BYMONTHDAY=15\r\nBEGIN:VTIMEZONE\r\nBEGIN:DAYLIGHT\r\n"
                 "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE",
                 true, 6, 9, 9, 15, 9, 9},
        ReadCase{"monthly by date", "RRULE:FREQ=MONTHLY;INTERVAL=2;BYMONTHDAY=31", true, 4, 2, 9, 31, 9, 9},
        ReadCase{"monthly by weekday", "RRULE:FREQ=MONTHLY;BYDAY=-1MO", true, 3, 9, 2, 9, 9, 5},
        ReadCase{"monthly by weekday, older form", "RRULE:FREQ=MONTHLY;INTERVAL=1;BYWEEKNO=3;BYDAY=WE", true, 3, 1, 8,
                 9, 9, 3},
        ReadCase{"monthly without a day", "RRULE:FREQ=MONTHLY;INTERVAL=2", false, 0, 9, 9, 9, 9, 9},
        ReadCase{"yearly by weekday", kNewYorkRule, true, 5, 9, 1, 9, 3, 2},
        ReadCase{"yearly by date", "RRULE:FREQ=YEARLY;INTERVAL=1;BYMONTH=7;BYMONTHDAY=4", true, 6, 1, 9, 4, 7, 9},
        ReadCase{"no frequency", "RRULE:INTERVAL=2;BYDAY=MO", false, 0, 9, 9, 9, 9, 9},
        ReadCase{"another frequency", "RRULE:FREQ=HOURLY;INTERVAL=2", true, 0, 9, 9, 9, 9, 9},
        ReadCase{"ten digits leave the field", "RRULE:FREQ=DAILY;INTERVAL=1234567890", true, 1, 9, 9, 9, 9, 9},
        ReadCase{"no digits give 0", "RRULE:FREQ=DAILY;INTERVAL=x", true, 1, 0, 9, 9, 9, 9},
        ReadCase{"a number ends at its last digit", "RRULE:FREQ=DAILY;INTERVAL=12x", true, 1, 12, 9, 9, 9, 9},
        ReadCase{"folded line", "RRULE:FREQ=WEEKLY;INTER\r\n VAL=3;BYDAY=MO", true, 2, 3, 2, 9, 9, 9},
        ReadCase{"LF line ends", "DTSTART:20100301T090000\nRRULE:FREQ=DAILY;INTERVAL=2\n", true, 1, 2, 9, 9, 9, 9}),
    [](const ::testing::TestParamInfo<ReadCase>& info) {
        std::string name;
        // Follows the same naming rule as the first table: "monthly by weekday, older form"
        // becomes monthly_by_weekday__older_form.
        for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(RecurrenceRead, StartAndEndComeFromTheTextWhenTheyCanBeRead) {
    struct Case {
        const char* text;
        const char* start;
        const char* end;
    } cases[] = {
        {"DTSTART;TZID=Europe/Paris:20240102T030405\r\nDTEND;TZID=Europe/Paris:20240102T050607\r\nRRULE:FREQ=DAILY",
         "2024-01-02 03:04:05", "2024-01-02 05:06:07"},
        {"DTSTART:20240102T030405Z\r\nDTEND:20240102\r\nRRULE:FREQ=DAILY", "2024-01-02 03:04:05",
         "2010-03-01 10:30:00"},
        {"DTSTART;VALUE=DATE:20240102\r\nRRULE:FREQ=DAILY", "2010-03-01 09:00:00", "2010-03-01 10:30:00"},
        {"DTSTART:20241302T000000\r\nRRULE:FREQ=DAILY", "2010-03-01 09:00:00", "2010-03-01 10:30:00"},
        // A "T" without a time is midnight.
        {"DTSTART:20100301T\r\nDTEND:20100302TZ\r\nRRULE:FREQ=DAILY", "2010-03-01 00:00:00", "2010-03-02 00:00:00"},
        {"DTSTART:20100302T09\r\nRRULE:FREQ=DAILY", "2010-03-01 09:00:00", "2010-03-01 10:30:00"},
        // The zone block's DTSTART is not the event's.
        {"RRULE:FREQ=DAILY\r\nBEGIN:VTIMEZONE\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\nEND:STANDARD\r\n"
         "END:VTIMEZONE",
         "2010-03-01 09:00:00", "2010-03-01 10:30:00"},
    };
    for (const Case& c : cases) {
        // Each time is read on its own, and one that cannot be read keeps the value from Event. In
        // the second case the start moves to 2024 while the date-only DTEND leaves the end in
        // 2010. Month 13 and the bare hour "T09" are rejected too. A Z on DTSTART does not shift
        // the clock time.
        tagCxGDateRec r = Event(0);
        SetText(r, c.text);
        EXPECT_TRUE(qb::google::ReadRecurrenceText(r)) << c.text;
        EXPECT_EQ(Stamp(r.dtStart), c.start) << c.text;
        EXPECT_EQ(Stamp(r.dtEnd), c.end) << c.text;
    }
}

// The zone is the one named by DTSTART's TZID. These texts carry no zone block, so the offset has
// to come from the name alone: 20:00Z is 05:00 of the next day in Tokyo, nine hours ahead. Without
// a Z nothing is shifted, and an UNTIL that is only a date means midnight.
TEST(RecurrenceRead, UntilIsTheZonesClockTime) {
    struct Case {
        const char* text;
        const char* end;
    } cases[] = {
        {"DTSTART;TZID=America/New_York:20100301T090000\r\nRRULE:FREQ=DAILY;UNTIL=20100630T140000Z",
         "2010-06-30 10:00:00"},
        {"DTSTART;TZID=America/New_York:20100301T090000\r\nRRULE:FREQ=DAILY;UNTIL=20101231T140000Z",
         "2010-12-31 09:00:00"},
        {"DTSTART;TZID=Asia/Tokyo:20100301T090000\r\nRRULE:FREQ=DAILY;UNTIL=20101231T200000Z", "2011-01-01 05:00:00"},
        {"DTSTART;TZID=UTC:20100301T090000\r\nRRULE:FREQ=DAILY;UNTIL=20101231T200000Z", "2010-12-31 20:00:00"},
        {"DTSTART:20100301T090000\r\nRRULE:FREQ=DAILY;UNTIL=20101231T200000", "2010-12-31 20:00:00"},
        {"DTSTART;VALUE=DATE:20100301\r\nRRULE:FREQ=DAILY;UNTIL=20101231", "2010-12-31 00:00:00"},
    };
    for (const Case& c : cases) {
        tagCxGDateRec r = Event(0);
        SetText(r, c.text);
        ASSERT_TRUE(qb::google::ReadRecurrenceText(r)) << c.text;
        EXPECT_EQ(r.nHasEnd, 1) << c.text;
        EXPECT_EQ(Stamp(r.dtRecurEnd), c.end) << c.text;
    }
    // Without UNTIL the end fields stay as they were.
    tagCxGDateRec r = Event(0);
    r.nHasEnd = 1;
    r.dtRecurEnd = Ole(2012, 1, 1);
    // COUNT sets neither of the end fields, so the flag and date given above must show through.
    SetText(r, "RRULE:FREQ=DAILY;COUNT=5");
    ASSERT_TRUE(qb::google::ReadRecurrenceText(r));
    EXPECT_EQ(r.nHasEnd, 1);
    EXPECT_EQ(Stamp(r.dtRecurEnd), "2012-01-01 00:00:00");
}

// ---- the time-zone table -------------------------------------------------------

TEST(TimeZones, HonoluluAndNewYorkAreTheKnownBlocks) {
    EXPECT_STREQ(TzLookup("Pacific/Honolulu"),
                 "BEGIN:VTIMEZONE\r\nTZID:Pacific/Honolulu\r\nX-LIC-LOCATION:Pacific/Honolulu\r\nBEGIN:STANDARD\r\n"
                 "TZOFFSETFROM:-1000\r\nTZOFFSETTO:-1000\r\nTZNAME:HST\r\nDTSTART:19700101T000000\r\nEND:STANDARD\r\n"
                 "END:VTIMEZONE");
    // Each part starts on the first day of 1970 that its own rule gives: 8 March was the second
    // Sunday of its month and 1 November the first of its month. Honolulu above has no daylight
    // time, hence one part and no rule.
    EXPECT_STREQ(TzLookup("America/New_York"),
                 "BEGIN:VTIMEZONE\r\nTZID:America/New_York\r\nX-LIC-LOCATION:America/New_York\r\nBEGIN:DAYLIGHT\r\n"
                 "TZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nTZNAME:EDT\r\nDTSTART:19700308T020000\r\n"
                 "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\nEND:DAYLIGHT\r\nBEGIN:STANDARD\r\nTZOFFSETFROM:-0400\r\n"
                 "TZOFFSETTO:-0500\r\nTZNAME:EST\r\nDTSTART:19701101T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\n"
                 "END:STANDARD\r\nEND:VTIMEZONE");
}

TEST(TimeZones, LookupIgnoresCaseAndKnowsNoUtc) {
    // Compares the pointers, not the characters, so both spellings must lead to the same stored
    // text. That text keeps the table's spelling of the name, as the check below shows.
    EXPECT_EQ(TzLookup("europe/london"), TzLookup("Europe/London"));
    ASSERT_NE(TzLookup("europe/london"), nullptr);
    EXPECT_NE(std::strstr(TzLookup("europe/london"), "TZID:Europe/London\r\n"), nullptr);
    for (const char* none : {"UTC", "Etc/GMT+5", "", "Europe/Nowhere", "Europe/London "}) {
        EXPECT_EQ(TzLookup(none), nullptr) << none;
    }
    EXPECT_EQ(TzLookup(nullptr), nullptr);
}

TEST(TimeZones, TheTableEndsWithItsEndRowAndEveryTextIsItsRulesBlock) {
    const tagCxGTzRow* rows = GetTzTable();
    // The end row sits just past the counted ones, so the count has to be right before rows[308]
    // is read. A new zone changes this number and both indexes below.
    ASSERT_EQ(GetTzCount(), 308);
    EXPECT_STREQ(rows[308].pszName, "EOF");
    EXPECT_EQ(rows[308].pszText, nullptr);
    EXPECT_STREQ(rows[0].pszName, "Pacific/Apia");
    EXPECT_STREQ(rows[307].pszName, "Pacific/Kiritimati");
    for (int i = 0; i < GetTzCount(); ++i) {
        const tagCxGTzRow& row = rows[i];
        const std::string text = row.pszText;
        const std::string head = std::string("BEGIN:VTIMEZONE\r\nTZID:") + row.pszName + "\r\nX-LIC-LOCATION:" +
                                 row.pszName + "\r\n";
        EXPECT_EQ(text.compare(0, head.size(), head), 0) << row.pszName;
        EXPECT_GE(text.size(), 13u);
        // "END:VTIMEZONE" has 13 characters, and no line break may follow it.
        EXPECT_EQ(text.substr(text.size() - 13), "END:VTIMEZONE") << row.pszName;
        qb::google::TzRule rule;
        ASSERT_TRUE(qb::google::ParseTzRule(row.pszRule, &rule)) << row.pszName;
        // The stored text must equal, byte for byte, what is generated from the row's short rule.
        // Editing one of the two without the other fails here.
        EXPECT_EQ(qb::google::MakeVTimezone(row.pszName, rule), text) << row.pszName;
        EXPECT_TRUE(qb::google::IsPlainZoneName(row.pszName)) << row.pszName;
    }
}

TEST(TimeZones, RulesThatSwitchOutsideTheirDayMoveTheDay) {
    // The day after the second Saturday of March falls on the 9th to the 15th and need not be the
    // second Sunday: if 1 March is a Sunday, that Saturday is the 14th and the 15th is the third
    // Sunday. Hence the list of days instead of 2SU. The day after the last Thursday of October is
    // 26 October to 1 November. Counted from the year's end these are days -67 to -61, the same in
    // leap years.
    struct Case {
        const char* rule;
        const char* expectedRule;
    } cases[] = {
        // A switch at 24:00 of the Saturday is the following Sunday at 00:00.
        {"XST3XDT,M3.2.6/24,M11.1.0", "RRULE:FREQ=YEARLY;BYMONTH=3;BYMONTHDAY=9,10,11,12,13,14,15;BYDAY=SU"},
        // Last Thursday of October at 24:00 reaches into November.
        {"XST-2XDT,M3.5.5/0,M10.5.4/24", "RRULE:FREQ=YEARLY;BYYEARDAY=-67,-66,-65,-64,-63,-62,-61;BYDAY=FR"},
    };
    for (const Case& c : cases) {
        qb::google::TzRule rule;
        ASSERT_TRUE(qb::google::ParseTzRule(c.rule, &rule)) << c.rule;
        std::string text = qb::google::MakeVTimezone("Test/Zone", rule);
        EXPECT_NE(text.find(c.expectedRule), std::string::npos) << c.rule << "\n" << text;
    }
    qb::google::TzRule rule;
    // The form that gives switches as days of the year is refused, just like an empty or null
    // rule.
    EXPECT_FALSE(qb::google::ParseTzRule("EST5EDT,J60,J300", &rule));
    EXPECT_FALSE(qb::google::ParseTzRule("", &rule));
    EXPECT_FALSE(qb::google::ParseTzRule(nullptr, &rule));
}

TEST(TimeZones, PlainZoneNames) {
    for (const char* yes : {"America/New_York", "Etc/GMT+5", "America/Port-au-Prince", "UTC"}) {
        EXPECT_TRUE(qb::google::IsPlainZoneName(yes)) << yes;
    }
    // The name ends up in lines such as DTSTART;TZID=name:time. There a semicolon would begin
    // another parameter, a colon would begin the value and a line break would begin a new line.
    // Blanks and letters outside ASCII are refused as well.
    for (const char* no : {"", "Europe/London\r\nX-EVIL:1", "A;B", "A:B", "A B", "Zürich"}) {
        EXPECT_FALSE(qb::google::IsPlainZoneName(no)) << no;
    }
    EXPECT_FALSE(qb::google::IsPlainZoneName(nullptr));
    // Every character is allowed here, so the length of 256 alone is what gets the name refused.
    EXPECT_FALSE(qb::google::IsPlainZoneName(std::string(256, 'a').c_str()));
}

TEST(TimeZones, ClockTimesOfAZoneAsUtcAndBack) {
    struct Case {
        const char* zone;
        // SYSTEMTIME lists year, month, day of week, day, hour, minute, second and milliseconds.
        // The third number is the unused weekday, so {2010, 6, 0, 30, 10, ...} is 30 June at
        // 10:00.
        SYSTEMTIME local;
        SYSTEMTIME utc;
    } cases[] = {
        {"America/New_York", {2010, 6, 0, 30, 10, 0, 0, 0}, {2010, 6, 0, 30, 14, 0, 0, 0}},
        {"America/New_York", {2010, 1, 0, 30, 10, 0, 0, 0}, {2010, 1, 0, 30, 15, 0, 0, 0}},
        {"Australia/Sydney", {2010, 1, 0, 1, 10, 0, 0, 0}, {2009, 12, 0, 31, 23, 0, 0, 0}},
        {"Australia/Sydney", {2010, 7, 0, 1, 10, 0, 0, 0}, {2010, 7, 0, 1, 0, 0, 0, 0}},
        {"Asia/Calcutta", {2010, 7, 0, 1, 10, 0, 0, 0}, {2010, 7, 0, 1, 4, 30, 0, 0}},
        {"utc", {2010, 7, 0, 1, 10, 0, 0, 0}, {2010, 7, 0, 1, 10, 0, 0, 0}},
    };
    // Sydney is eleven hours ahead in January, which carries 10:00 on New Year's Day back to 23:00
    // in the previous year; in July it is ten hours, giving midnight. "utc" has no table row but
    // must still convert, in any case of letters.
    for (const Case& c : cases) {
        SYSTEMTIME utc{}, back{};
        ASSERT_TRUE(qb::google::ZoneLocalToUtc(c.zone, c.local, &utc)) << c.zone;
        EXPECT_EQ(utc.wYear, c.utc.wYear) << c.zone;
        EXPECT_EQ(utc.wMonth, c.utc.wMonth) << c.zone;
        EXPECT_EQ(utc.wDay, c.utc.wDay) << c.zone;
        EXPECT_EQ(utc.wHour, c.utc.wHour) << c.zone;
        EXPECT_EQ(utc.wMinute, c.utc.wMinute) << c.zone;
        ASSERT_TRUE(qb::google::ZoneUtcToLocal(c.zone, utc, &back)) << c.zone;
        EXPECT_EQ(back.wDay, c.local.wDay) << c.zone;
        EXPECT_EQ(back.wHour, c.local.wHour) << c.zone;
    }
    // 30 February. It is refused even for UTC, where no shift would be needed.
    SYSTEMTIME bad{2010, 2, 0, 30, 0, 0, 0, 0}, out{};
    EXPECT_FALSE(qb::google::ZoneLocalToUtc("UTC", bad, &out));
}

// ---- the comma splitter --------------------------------------------------------

TEST(CommaSplitter, SplitsAtEveryComma) {
    struct Case {
        const char* text;
        std::vector<std::string> items;
    } cases[] = {
        {"MO,WE,FR", {"MO", "WE", "FR"}},
        {"SU", {"SU"}},
        {",", {"", ""}},
        {"a,,b,", {"a", "", "b", ""}},
        {"\"a,b\",c", {"\"a", "b\"", "c"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        // With false a quote is an ordinary character, so the comma inside "a,b" splits too. Every
        // comma separates two items, even empty ones, but an empty text has no items at all.
        CSV csv(c.text, false);
        ASSERT_EQ(csv.GetCount(), static_cast<int32_t>(c.items.size())) << c.text;
        for (size_t i = 0; i < c.items.size(); ++i) EXPECT_EQ(csv.GetItem(static_cast<int32_t>(i)), c.items[i]);
        // An index on either side of the range gives an empty string, not null.
        EXPECT_STREQ(csv.GetItem(csv.GetCount()), "");
        EXPECT_STREQ(csv.GetItem(-1), "");
    }
    CSV none(nullptr, false);
    EXPECT_EQ(none.GetCount(), 0);
    EXPECT_STREQ(none.GetItem(0), "");
}

TEST(CommaSplitter, QuotingKeepsQuotedCommasAndCutsTheQuotes) {
    // With true the quoted comma stays in its item and the enclosing quotes are removed. An item
    // without quotes is taken as it is.
    CSV csv("\"a,b\",\"c\",d", true);
    ASSERT_EQ(csv.GetCount(), 3);
    EXPECT_STREQ(csv.GetItem(0), "a,b");
    EXPECT_STREQ(csv.GetItem(1), "c");
    EXPECT_STREQ(csv.GetItem(2), "d");
}

}  // namespace
