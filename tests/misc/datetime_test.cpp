/*
 * Checks the conversions between OLE dates, SYSTEMTIME and time_t, the date class built on them,
 * and a set of Windows-style helpers for comparing, formatting and converting text. An OLE date is
 * a double that counts days from 30 December 1899, with the time of day as its fraction. Most
 * expectations are fixed calendar facts, so they hold on any machine; the time_t test alone
 * depends on the time zone of the process.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "common/misc/CxDateTime.h"
#include "common/misc/WinUtil.h"
#include "platform/win/oletime.h"

namespace {

// Leaves the day of week and the milliseconds at 0, so a test that needs a weekday sets it or gets
// it from a call that computes it.
SYSTEMTIME St(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(mo);
    st.wDay = static_cast<WORD>(d);
    st.wHour = static_cast<WORD>(h);
    st.wMinute = static_cast<WORD>(mi);
    st.wSecond = static_cast<WORD>(s);
    return st;
}

// One OLE value with the fields it must convert to; dow counts from 0 for Sunday.
struct OleCase {
    double ole;
    int y, mo, d, dow, h, mi, s;
};

TEST(OleDate, ConvertsBothWays) {
    // For negative values the fraction still counts forward from midnight: -1.25 is day -1, 29
    // December 1899, plus a quarter day, so 06:00 and not 18:00 of the day before.
    const OleCase cases[] = {
        {0.0, 1899, 12, 30, 6, 0, 0, 0},
        {36526.0, 2000, 1, 1, 6, 0, 0, 0},
        {39507.0, 2008, 2, 29, 5, 0, 0, 0},
        {39512.5, 2008, 3, 5, 3, 12, 0, 0},
        {-1.25, 1899, 12, 29, 5, 6, 0, 0},
        {2.75, 1900, 1, 1, 1, 18, 0, 0},
    };
    for (const OleCase& c : cases) {
        SYSTEMTIME st{};
        ASSERT_TRUE(VariantTimeToSystemTime(c.ole, &st)) << c.ole;
        EXPECT_EQ(st.wYear, c.y) << c.ole;
        EXPECT_EQ(st.wMonth, c.mo) << c.ole;
        EXPECT_EQ(st.wDay, c.d) << c.ole;
        EXPECT_EQ(st.wDayOfWeek, c.dow) << c.ole;
        EXPECT_EQ(st.wHour, c.h) << c.ole;
        EXPECT_EQ(st.wMinute, c.mi) << c.ole;
        EXPECT_EQ(st.wSecond, c.s) << c.ole;
        double back = 0;
        ASSERT_TRUE(SystemTimeToVariantTime(&st, &back));
        EXPECT_DOUBLE_EQ(back, c.ole);
    }
}

TEST(OleDate, RejectsOutOfRangeValues) {
    SYSTEMTIME st{};
    // OLE dates run from year 100 to year 9999, about -657434 to 2958465, and both values lie
    // outside.
    EXPECT_FALSE(VariantTimeToSystemTime(3e6, &st));
    EXPECT_FALSE(VariantTimeToSystemTime(-7e5, &st));
    double d;
    // Even in the leap year 2008 February ends at 29; the date must be refused, not carried over
    // into March.
    SYSTEMTIME bad = St(2008, 2, 30);
    EXPECT_FALSE(SystemTimeToVariantTime(&bad, &d));
    bad = St(2008, 13, 1);
    EXPECT_FALSE(SystemTimeToVariantTime(&bad, &d));
    bad = St(2008, 1, 1, 24);
    EXPECT_FALSE(SystemTimeToVariantTime(&bad, &d));
}

TEST(OleDate, RoundsToTheNearestSecondAcrossMidnight) {
    SYSTEMTIME st{};
    // 86399.6 seconds round up to 86400, a full day, so the carry must reach the date: day 39507
    // is 29 February 2008 and the result is 1 March.
    ASSERT_TRUE(VariantTimeToSystemTime(39507.0 + 86399.6 / 86400.0, &st));
    EXPECT_EQ(st.wMonth, 3);
    EXPECT_EQ(st.wDay, 1);
    EXPECT_EQ(st.wHour, 0);
    EXPECT_EQ(st.wSecond, 0);
}

TEST(CxDateTime, TextForms) {
    char buf[64];
    CxDateTime dt(0.0);
    EXPECT_TRUE(dt.IsValid());
    dt.GetDateTimeText(buf, sizeof buf);
    // The separating space stays although the date part is empty.
    EXPECT_STREQ(buf, " 00:00:00");  // before 1931: no date text

    // The first day that gets a date text; the last day without one, 31 December 1930, follows
    // below.
    SYSTEMTIME st = St(1931, 1, 1, 7, 5, 9);
    dt.SetSysTime(&st);
    dt.GetDateText(buf, sizeof buf);
    EXPECT_STREQ(buf, "01/01/1931");
    dt.GetDateTimeText(buf, sizeof buf);
    EXPECT_STREQ(buf, "01/01/1931 07:05:09");

    st = St(1930, 12, 31);
    dt.SetSysTime(&st);
    dt.GetDateText(buf, sizeof buf);
    EXPECT_STREQ(buf, "");

    // No upper bound: dates after 2030 keep their text.
    st = St(2031, 1, 1);
    dt.SetSysTime(&st);
    dt.GetDateText(buf, sizeof buf);
    EXPECT_STREQ(buf, "01/01/2031");

    // A short buffer cuts the text.
    EXPECT_EQ(dt.GetDateText(buf, 6), 5);
    EXPECT_STREQ(buf, "01/01");
}

TEST(CxDateTime, InvalidConversionClearsTheFlag) {
    CxDateTime dt(1e9);
    EXPECT_FALSE(dt.IsValid());
    dt.SetVariantTime(39512.5);
    EXPECT_TRUE(dt.IsValid());
}

TEST(CxDateTime, MinuteAndDayArithmetic) {
    SYSTEMTIME st = St(2008, 3, 5, 0, 10);
    // Ten minutes past midnight less thirty stops at 00:00 of the same day; it does not go back to
    // the previous date.
    CxDateTime::AddMinutes(&st, -30);
    EXPECT_EQ(st.wHour, 0);
    EXPECT_EQ(st.wMinute, 0);
    EXPECT_EQ(st.wDay, 5);

    st = St(2008, 2, 28, 23, 59);
    // Moving by days also resets the time to midnight, so 23:59 becomes 00:00, and it fills in the
    // weekday that St left at 0.
    CxDateTime::AddDays(&st, 1);
    EXPECT_EQ(st.wMonth, 2);
    EXPECT_EQ(st.wDay, 29);
    EXPECT_EQ(st.wHour, 0);
    EXPECT_EQ(st.wMinute, 0);
    EXPECT_EQ(st.wDayOfWeek, 5);  // Friday
    // 29 days back from 29 February is 31 January, and 31 more is 31 December of the year before.
    CxDateTime::AddDays(&st, -60);
    EXPECT_EQ(st.wYear, 2007);
    EXPECT_EQ(st.wMonth, 12);
    EXPECT_EQ(st.wDay, 31);

    SYSTEMTIME a = St(2008, 1, 1, 10, 30), b = St(2009, 5, 5, 9, 15);
    // The dates play no part: 10:30 is minute 630 and 09:15 is minute 555, so first minus second
    // is 75.
    EXPECT_EQ(CxDateTime::DiffMinutes(&a, &b), 75);
    CxDateTime::SetMinuteOfDay(605, &a);
    EXPECT_EQ(CxDateTime::GetMinuteOfDay(&a), 605);
}

TEST(CxDateTime, CalendarFacts) {
    // A century year is a leap year only when 400 divides it, hence 28 days in 1900 and 29 in
    // 2000.
    EXPECT_EQ(CxDateTime::GetDaysOfMonth(1900, 2), 28);
    EXPECT_EQ(CxDateTime::GetDaysOfMonth(2000, 2), 29);
    EXPECT_EQ(CxDateTime::GetDaysOfMonth(2008, 4), 30);
    // A month outside 1 to 12 gives 0 days.
    EXPECT_EQ(CxDateTime::GetDaysOfMonth(2008, 13), 0);
    EXPECT_EQ(CxDateTime::GetDaysOfMonth(2008, 0), 0);
    EXPECT_TRUE(CxDateTime::IsLeapYear(2000));
    EXPECT_FALSE(CxDateTime::IsLeapYear(1900));
    EXPECT_TRUE(CxDateTime::IsLeapYear(2008));
}

TEST(CxDateTime, TimeTRoundTripInLocalTime) {
    // TZ is pinned by the test environment.
    double ole = 0;
    ASSERT_TRUE(CxDateTime::TimeTToVariantTime(1204718400, &ole));  // 2008-03-05 12:00 UTC
    SYSTEMTIME st{};
    VariantTimeToSystemTime(ole, &st);
    EXPECT_EQ(st.wDay, 5);
    EXPECT_EQ(st.wHour, 13);  // Europe/Berlin, winter time
    time_t back = 0;
    // The way back must take off the same one-hour offset to reach the starting value.
    CxDateTime::VariantTimeToTimeT(ole, &back);
    EXPECT_EQ(back, 1204718400);

    CxDateTime dt;
    dt.SetTimeT(1204718400);
    EXPECT_TRUE(dt.IsValid());
    EXPECT_DOUBLE_EQ(dt.GetVariantTime(), ole);
}

TEST(WinUtil, DateComparisonsAndCopies) {
    SYSTEMTIME a = St(2008, 3, 5, 8), b = St(2008, 3, 5, 23);
    EXPECT_EQ(CompareSystemDate(&a, &b), 0);
    // The date comparison ignores the hours and this one looks at them: 8 is before 23, so -1.
    EXPECT_EQ(CompareSystemTimeOfDay(&a, &b), -1);
    SYSTEMTIME c = St(2008, 4, 1);
    EXPECT_EQ(CompareSystemDate(&a, &c), -1);
    EXPECT_EQ(CompareSystemDate(&c, &a), 1);
    // A null date sorts before a real one, on either side.
    EXPECT_EQ(CompareSystemDate(nullptr, &a), -1);
    EXPECT_EQ(CompareSystemDate(&a, nullptr), 1);
    SYSTEMTIME t = St(1999, 1, 1, 17, 45);
    // Only the date fields are copied; the target keeps its own 17:45.
    ASSERT_TRUE(CopySystemDate(&c, &t));
    EXPECT_EQ(t.wYear, 2008);
    EXPECT_EQ(t.wMonth, 4);
    EXPECT_EQ(t.wHour, 17);
    EXPECT_FALSE(CopySystemDate(nullptr, &t));
}

TEST(WinUtil, LongDateTextFitsExactlyOrFails) {
    SYSTEMTIME st = St(2008, 3, 5);
    st.wDayOfWeek = 3;
    const char* expected = "March 5, 2008 Wednesday";
    size_t n = std::strlen(expected);
    char buf[64];
    // The capacity counts the terminator, so n + 1 is the exact fit and n must fail without
    // touching the buffer.
    ASSERT_TRUE(GetLongDateText(&st, buf, static_cast<unsigned>(n + 1)));
    EXPECT_STREQ(buf, expected);
    std::strcpy(buf, "untouched");
    EXPECT_FALSE(GetLongDateText(&st, buf, static_cast<unsigned>(n)));
    EXPECT_STREQ(buf, "untouched");
    st.wMonth = 13;
    EXPECT_FALSE(GetLongDateText(&st, buf, sizeof buf));
    st.wMonth = 3;
    // Weekdays run from 0 to 6, so 7 has no name.
    st.wDayOfWeek = 7;
    EXPECT_FALSE(GetLongDateText(&st, buf, sizeof buf));
}

TEST(WinUtil, FormatVariantTimeAndHex) {
    // The text has 19 characters, so 20 is an exact fit with the terminator.
    char out[20];
    ASSERT_TRUE(FormatVariantTime(39512.5, out));
    EXPECT_STREQ(out, "03-05-2008 12:00:00");
    EXPECT_FALSE(FormatVariantTime(1e9, out));

    const unsigned char bytes[] = {0x01, 0xAB, 0xFF};
    EXPECT_STREQ(GetHexString(bytes, 3), "01 ab ff");
    EXPECT_STREQ(GetHexString(nullptr, 3), "");
    std::string big(2000, '\x11');
    // Input beyond 1024 bytes is dropped. Each byte takes two digits and a space, except that the
    // last has no space: 1024 * 3 - 1 = 3071.
    EXPECT_EQ(std::strlen(GetHexString(big.data(), 2000)), 1024u * 3 - 1);
}

TEST(WinUtil, WindowsVersionTable) {
    // Unknown minors on platform 1 and versions below 4.0 on platform 2 give -1, while 5.3 and
    // 10.0 on platform 2 share class 8.
    struct Row {
        int platform, major, minor, expected;
    } rows[] = {{1, 4, 0, 0}, {1, 4, 10, 1}, {1, 4, 90, 2}, {1, 4, 5, -1}, {2, 3, 51, -1}, {2, 4, 0, 3},
                {2, 5, 0, 4}, {2, 5, 1, 5},  {2, 5, 2, 6},  {2, 5, 3, 8},  {2, 6, 1, 7},   {2, 10, 0, 8},
                {0, 3, 1, -1}};
    for (const Row& r : rows)
        EXPECT_EQ(WindowsVersionClass(r.platform, r.major, r.minor), r.expected)
            << r.platform << " " << r.major << "." << r.minor;
}

TEST(WinUtil, CodePageConversionsAreBoundedAndTerminated) {
    char16_t wide[8];
    // In Windows-1252 the byte 0xE9 is é and 0x80 is the euro sign, U+20AC; a Latin-1 conversion
    // would get the second one wrong.
    AnsiToWide("caf\xe9 \x80", wide, 8);
    EXPECT_EQ(std::u16string(wide), u"caf\u00e9 \u20ac");
    // The capacity counts the terminator, so 4 leaves room for three characters.
    AnsiToWide("abcdefghij", wide, 4);
    EXPECT_EQ(std::u16string(wide), u"abc");
    char ansi[8];
    WideToAnsi(u"\u20ac\u00e9x\u4e00", ansi, 8);
    // U+4E00 has no Windows-1252 byte and becomes a question mark.
    EXPECT_STREQ(ansi, "\x80\xe9x?");
    WideToAnsi(nullptr, ansi, 8);
    EXPECT_STREQ(ansi, "");
}

}  // namespace
