// Palm time values (TZ is Europe/Berlin for every test).
#include <gtest/gtest.h>

#include <ctime>

#include "common/palm/PalmTime.h"

namespace {

TEST(PmTime, ZeroMeansNowOnlyInTheConstructor) {
    // The clock is read before and after, so the test holds even if a second passes in between.
    time_t before = std::time(nullptr);
    PmTime now(0);
    EXPECT_GE(now.GetTime(), before);
    EXPECT_LE(now.GetTime(), std::time(nullptr));
    PmTime one(1);
    EXPECT_EQ(one.GetTime(), 1);
    // A stored 0 stays 0.
    one.SetTime(0);
    EXPECT_EQ(one.GetTime(), 0);
    EXPECT_EQ(one.GetYear(), 1970);
}

TEST(PmTime, PartsAndTexts) {
    PmTime t(2004, 3, 7, 9, 5, 0);
    // Berlin is one hour ahead of UTC in March before summer time starts, so 09:05 local is 08:05
    // UTC, which is this value.
    EXPECT_EQ(t.GetTime(), 1078646700);
    EXPECT_EQ(t.GetYear(), 2004);
    EXPECT_EQ(t.GetMonth(), 3);
    EXPECT_EQ(t.GetDay(), 7);
    char buf[32];
    ASSERT_TRUE(t.GetDateText(buf, sizeof buf));
    EXPECT_STREQ(buf, "03/07/2004");
    ASSERT_TRUE(t.GetTimeText(buf, sizeof buf));
    EXPECT_STREQ(buf, "09:05:00");
    // The date text has 10 characters and needs 11 bytes with its terminator; the time text has 8
    // and needs 9. A buffer too small is emptied, not filled with a cut text.
    EXPECT_FALSE(t.GetDateText(buf, 10));
    EXPECT_STREQ(buf, "");
    EXPECT_TRUE(t.GetDateText(buf, 11));
    EXPECT_FALSE(t.GetTimeText(buf, 8));
    EXPECT_TRUE(t.GetTimeText(buf, 9));
    EXPECT_FALSE(t.GetDateText(nullptr, 11));
    EXPECT_FALSE(t.GetDateText(buf, 0));
}

TEST(PmTime, SystemTimeRoundTrip) {
    const SYSTEMTIME cases[] = {
        {2004, 3, 0, 7, 9, 5, 0, 0},
        {2021, 12, 0, 31, 23, 59, 59, 0},
        {1999, 7, 0, 1, 0, 0, 1, 0},
        {2020, 2, 0, 29, 12, 30, 15, 999},
    };
    for (const SYSTEMTIME& st : cases) {
        // Any value but 0 will do here, because 0 would make the constructor read the clock.
        PmTime t(1);
        ASSERT_TRUE(t.FromSystemTime(&st));
        SYSTEMTIME back{};
        ASSERT_TRUE(t.ToSystemTime(&back));
        EXPECT_EQ(back.wYear, st.wYear);
        EXPECT_EQ(back.wMonth, st.wMonth);
        EXPECT_EQ(back.wDay, st.wDay);
        EXPECT_EQ(back.wHour, st.wHour);
        EXPECT_EQ(back.wMinute, st.wMinute);
        EXPECT_EQ(back.wSecond, st.wSecond);
        // Values hold whole seconds, so the 999 milliseconds of the last case are lost. The day of
        // the week is not worked out either: 31 December 2021 was a Friday, yet 0 comes back.
        EXPECT_EQ(back.wMilliseconds, 0);
        EXPECT_EQ(back.wDayOfWeek, 0);
    }
    PmTime t(1);
    EXPECT_FALSE(t.FromSystemTime(nullptr));
    EXPECT_FALSE(t.ToSystemTime(nullptr));
    // Beyond what 32 bits hold.
    SYSTEMTIME far{2040, 1, 0, 1, 0, 0, 0, 0};
    // Signed 32-bit seconds end in January 2038. The failed conversion also overwrites the old
    // value 1 with -1.
    EXPECT_FALSE(t.FromSystemTime(&far));
    EXPECT_EQ(t.GetTime(), -1);
}

TEST(PmTime, NegativeValuesHaveNoBreakdown) {
    PmTime t(-1);
    EXPECT_EQ(t.GetLocalTm(), nullptr);
    EXPECT_EQ(t.GetYear(), 0);
    EXPECT_EQ(t.GetMonth(), 0);
    EXPECT_EQ(t.GetDay(), 0);
    // The buffer starts with text so that the check below proves it was cleared.
    char buf[32] = "x";
    EXPECT_FALSE(t.GetDateText(buf, sizeof buf));
    EXPECT_STREQ(buf, "");
    EXPECT_FALSE(t.GetTimeText(buf, sizeof buf));
    SYSTEMTIME st{};
    EXPECT_FALSE(t.ToSystemTime(&st));
}

}  // namespace
