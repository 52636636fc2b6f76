// The conversions both ways to Outlook share: text merging, recurrence
// patterns and time values.
#include <gtest/gtest.h>

#include <string>

#include "common/misc/CxDateTime.h"
#include "common/outlook/conv/OlConvert.h"
#include "platform/win/strutil.h"
#include "tests/outlook/OutlookTestSupport.h"

namespace {

using qb::test::Ole;
using qb::test::St;

// MergeText has to tell a text the user changed from one that merely lost its end in a shorter
// field. A given text counts as merely cut when it is exactly commonMost characters long and the
// stored text begins with it.
TEST(OutlookConversion, MergeTextKeepsALongOutlookTextTheOtherSideNeverChanged) {
    struct Case {
        const char* stored;
        const char* given;
        // most limits what is written to the slot; commonMost is the longest text the other side
        // can hold. In the last case 8 given characters equal commonMost and match, so all ten
        // stored ones stay even though most is 5.
        size_t most, commonMost;
        const char* expected;
    } cases[] = {
        {"abcdefghij", "abcde", 9, 5, "abcdefghij"},  // the cut text: kept whole
        {"abcdefghij", "abcdX", 9, 5, "abcdX"},       // changed
        {"abcdefghij", "abcd", 9, 5, "abcd"},         // shorter than the cut: changed
        {"abc", "abc", 9, 5, "abc"},
        {"abc", "", 9, 5, ""},                        // empty (the setter does not write it)
        {"", "abcdefgh", 5, 8, "abcde"},              // at most `most` characters
        {"abcdefghij", "abcdefgh", 5, 8, "abcdefghij"},
    };
    for (const Case& c : cases) {
        char slot[16] = {};
        qb::CopyText(slot, c.stored);
        // The given size includes the terminating zero, hence the + 1.
        qb::outlook::MergeText(slot, sizeof slot, c.given, std::strlen(c.given) + 1, c.most, c.commonMost);
        EXPECT_STREQ(slot, c.expected) << c.stored << " / " << c.given;
    }
    char small[4] = "abc";
    // Both limits are 9, above what fits, so the 4-byte slot decides: three characters and the
    // terminator.
    qb::outlook::MergeText(small, sizeof small, "wxyz", 5, 9, 9);  // cut to the slot
    EXPECT_STREQ(small, "wxy");
}

TEST(OutlookConversion, RecurrenceTableBothWays) {
    struct Case {
        tagCommRepeatInfo rule;  // type, has end, range start, end, interval, weekdays, day, month, week
        // Weekday masks add up Outlook's day bits: 42 is 2 + 8 + 32, Monday, Wednesday and Friday.
        // An end of 0.0 means the pattern has none.
        tagOlRecurrence pattern;  // type, interval, mask, day, instance, month, end
        // Differs from the rule where the way there loses something: the yearly rule by date has
        // interval 2, is passed on as 0 and comes back as 1.
        int backInterval;
    } cases[] = {
        {{kRepeatDaily, 0, {}, {}, 2, 0, 0, 0, 0}, {0, 2, 0, 0, 0, 0, 0.0}, 2},
        {{kRepeatWeekly, 0, {}, {}, 1, 42, 0, 0, 0}, {1, 1, 42, 0, 0, 0, 0.0}, 1},
        {{kRepeatMonthlyByWeekday, 0, {}, {}, 1, 4, 0, 0, 2}, {3, 1, 4, 0, 2, 0, 0.0}, 1},
        {{kRepeatMonthlyByDate, 0, {}, {}, 3, 0, 15, 0, 0}, {2, 3, 0, 15, 0, 0, 0.0}, 3},
        {{kRepeatYearlyByWeekday, 0, {}, {}, 1, 16, 0, 11, 4}, {6, 1, 16, 0, 4, 11, 0.0}, 1},
        {{kRepeatYearlyByDate, 0, {}, {}, 2, 0, 24, 12, 0}, {5, 0, 0, 24, 0, 12, 0.0}, 1},
        {{kRepeatNone, 0, {}, {}, 0, 0, 0, 0, 0}, {-1, 0, 0, 0, 0, 0, 0.0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule.nType);
        tagOlRecurrence out{};
        out.nDayOfMonth = 99;  // every field is set
        qb::outlook::RecurrenceFromRepeat(c.rule, out);
        EXPECT_EQ(out.nRecurrenceType, c.pattern.nRecurrenceType);
        EXPECT_EQ(out.nInterval, c.pattern.nInterval);
        EXPECT_EQ(out.nDayOfWeekMask, c.pattern.nDayOfWeekMask);
        EXPECT_EQ(out.nDayOfMonth, c.pattern.nDayOfMonth);
        EXPECT_EQ(out.nInstance, c.pattern.nInstance);
        EXPECT_EQ(out.nMonthOfYear, c.pattern.nMonthOfYear);
        EXPECT_EQ(out.dtPatternEndDate, 0.0);
        tagCommRepeatInfo back{};
        // Set beforehand to show that the conversion leaves the range start alone; the caller has
        // to fill it in.
        back.stRangeStart = St(2024, 1, 1);
        qb::outlook::RepeatFromRecurrence(out, back);
        tagCommRepeatInfo expected = c.rule;
        expected.nInterval = c.backInterval;
        // The expected rule has an empty range start and still counts as the same, so IsSameRepeat
        // does not look at that field.
        EXPECT_TRUE(IsSameRepeat(back, expected));
        EXPECT_EQ(back.stRangeStart.wYear, 2024);  // not touched
        EXPECT_EQ(back.bHasEnd, 0);
    }
    // End dates: taken above 1.0 only.
    tagCommRepeatInfo rule{kRepeatDaily, 1, {}, St(2025, 12, 31), 1, 0, 0, 0, 0};
    tagOlRecurrence out{};
    qb::outlook::RecurrenceFromRepeat(rule, out);
    EXPECT_EQ(out.dtPatternEndDate, Ole(2025, 12, 31));
    tagCommRepeatInfo back{};
    qb::outlook::RepeatFromRecurrence(out, back);
    EXPECT_EQ(back.bHasEnd, 1);
    EXPECT_EQ(back.stEndDate.wYear, 2025);
    // back still has its end from the 2025 case, so the flag must be cleared actively and not just
    // left unset. Exactly 1.0 is not above the limit and counts as no end.
    for (double end : {1.0, 0.5, 0.0}) {
        out.dtPatternEndDate = end;
        qb::outlook::RepeatFromRecurrence(out, back);
        EXPECT_EQ(back.bHasEnd, 0) << end;
    }
    // Types Outlook does not have.
    out.nRecurrenceType = 4;
    qb::outlook::RepeatFromRecurrence(out, back);
    EXPECT_EQ(back.nType, kRepeatNone);
    // An unknown type falls back to "no recurrence" in each direction: kRepeatNone one way, -1 the
    // other.
    rule.nType = 9;
    qb::outlook::RecurrenceFromRepeat(rule, out);
    EXPECT_EQ(out.nRecurrenceType, -1);
}

TEST(OutlookConversion, TimeValues) {
    time_t t = 0;
    // The expected value comes from CxDateTime and not from a fixed number, so the check does not
    // depend on a time zone written into the test.
    CxDateTime::VariantTimeToTimeT(Ole(2030, 1, 15, 12, 0), &t);
    EXPECT_EQ(qb::outlook::TimeTFromOle(Ole(2030, 1, 15, 12, 0)), static_cast<int32_t>(t));
    EXPECT_EQ(qb::outlook::OleFromTimeT(static_cast<int32_t>(t)), Ole(2030, 1, 15, 12, 0));
    EXPECT_EQ(qb::outlook::TimeTFromOle(0.0), 0);
    // 1950 lies before the epoch and 2100 beyond the 32-bit limit in January 2038. Both give 0,
    // the value for "no time", instead of wrapping round.
    EXPECT_EQ(qb::outlook::TimeTFromOle(Ole(1950, 1, 1)), 0);  // no 32-bit time_t
    EXPECT_EQ(qb::outlook::TimeTFromOle(Ole(2100, 1, 1)), 0);
    EXPECT_EQ(qb::outlook::OleFromTimeT(0), 0.0);
    // Zero and negative times both mean "no time" and become the empty OLE date.
    EXPECT_EQ(qb::outlook::OleFromTimeT(-5), 0.0);
}

TEST(OutlookConversion, NotesBothWays) {
    auto comm = qb::test::Zeroed<tagCommNoteRec>();
    qb::CopyText(comm->szSubject, std::string(300, 's'));
    qb::CopyText(comm->szCategory, std::string(300, 'c'));
    comm->nColor = 2;
    auto note = qb::test::Zeroed<tagOlNoteRec>();
    qb::outlook::NoteFromCommRec(*comm, *note);
    EXPECT_EQ(strlen(note->szSubject), 254u);
    EXPECT_EQ(strlen(note->szCategories), 254u);
    EXPECT_EQ(note->nColor, 2);
    qb::CopyText(note->szEntryID, std::string(140, 'e'));
    note->dtCreationTime = 45000.5;
    auto back = qb::test::Zeroed<tagCommNoteRec>();
    qb::outlook::NoteToCommRec(*note, *back);
    // The common id keeps only the first 30 of the 140 characters, so it cannot serve to open the
    // item by its entry id.
    EXPECT_EQ(std::string(back->szID), std::string(30, 'e'));
    EXPECT_EQ(back->dtCreationTime, 45000.5);
    EXPECT_EQ(back->nColor, 2);
    // The note has no such field; the conversion itself marks the record's source.
    EXPECT_EQ(back->nSource, 3);
}

}  // namespace
