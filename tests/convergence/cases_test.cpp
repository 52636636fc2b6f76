// The small records that once never settled, each on a Palm Desktop 4.1.x
// user against both ways to Outlook: after Sync All and a restart they
// compare "same" and a second Sync All writes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/palm/PalmDateInfo.h"
#include "tests/convergence/ConvergencePair.h"
#include "tests/convergence/Converges.h"
#include "tests/palm41/Palm41Fixtures.h"
#include "tests/palm6/Palm6Fixture.h"

namespace {

using namespace convtest;

// 1 January 2040, 00:00 in Berlin, as the unsigned 32-bit time value a
// 4.1.x file keeps it in.
constexpr uint32_t kEnd2040 = 2208985200u;

class Cases : public ::testing::TestWithParam<OlPath> {
protected:
    Pair pair{PalmGen::k41, GetParam()};

    // A 4.1.x calendar of these events.
    void WriteEvents(std::vector<palm41::DateRow> rows) {
        palm41::ExFile f = palm41::CanonicalDate(pair.PalmFile(kCalendar));
        f.rows.clear();
        for (size_t i = 0; i < rows.size(); ++i) {
            rows[i].h.id = static_cast<int32_t>(i + 1);
            rows[i].h.serial = 4096 + static_cast<int32_t>(i);
            rows[i].h.fieldIndex = static_cast<int32_t>(i * f.schema.fieldsPerRow);
            f.rows.push_back(palm41::DateFields(rows[i]));
        }
        pair.WritePalmFile(kCalendar, palm41::ExFileBytes(f));
    }
    // The stored repeat end of the first event of the Palm Desktop calendar.
    int32_t StoredRepeatEnd() {
        PmDateInfo date;
        EXPECT_TRUE(date.LoadFromFile(pair.PalmFile(kCalendar).c_str()));
        EXPECT_EQ(date.GetItemCount(), 1);
        if (date.GetItemCount() < 1) return 0;
        EXPECT_EQ(date.GetItemAt(0)->nGeneration, 2);
        return date.GetItemAt(0)->Rec.Ex.Repeat.tEndDate;
    }
};

INSTANTIATE_TEST_SUITE_P(Outlook, Cases, ::testing::Values(OlPath::kObjectModel, OlPath::kMapi),
                         [](const auto& info) { return std::string(PathName(info.param)); });

// An untimed event whose stored times carry a clock time went to Outlook
// as an all-day event ending a day later, and came back as another event.
TEST_P(Cases, UntimedEventWithAClockTime) {
    palm41::DateRow rent;
    rent.start = 1079000000;  // Thursday 11 March 2004, 11:13:20
    rent.end = rent.start + 3600;
    rent.untimed = 1;
    rent.description = "Rent";
    rent.repeat = palmtest::RepeatBytes({{}, 0xFFFF, "CDateOfMonth", 1, 4, 1, 0x749DCEFF, 0, {11}});
    palm41::DateRow sameDay = rent;
    sameDay.description = "Rent, ends as it starts";
    sameDay.end = sameDay.start;
    sameDay.repeat = palmtest::NoRepeatBytes();
    WriteEvents({rent, sameDay});
    EXPECT_EQ(Converges(pair, qb::core::kConflictFirstWins), "");
}

// A private memo of 300 characters without a line break in the category
// "Last slot": its 255-character subject came back as 254 characters.
TEST_P(Cases, LongPrivateMemoInTheLastCategory) {
    palm41::ExFile f = palm41::CanonicalMemo(pair.PalmFile(kNotes));
    palm41::MemoRow memo;
    memo.h.id = 11;
    memo.h.isPrivate = 1;
    memo.h.category = 9;  // "Last slot", category 15
    memo.text = std::string(300, 'm');
    f.rows = {palm41::MemoFields(memo)};
    pair.WritePalmFile(kNotes, palm41::ExFileBytes(f));
    EXPECT_EQ(Converges(pair, qb::core::kConflictFirstWins), "");
}

// An Outlook e-mail address of 32 characters or more is cut to the 31 a
// Palm Desktop phone slot keeps; it never matched again.
TEST_P(Cases, LongEmailInAPhoneSlot) {
    std::string error;
    ASSERT_TRUE(pair.SeedOutlook("[Contact]\nFirstName = Ann\nLastName = Lee\n"
                                 "Email1Address = ann.lee.longname@subdomain.example.com\n"
                                 "[Contact]\nFirstName = Bob\nLastName = Stone\n"
                                 "Email1Address = bob.stone@thirtyone.example.org\n",
                                 &error))
        << error;
    EXPECT_EQ(Converges(pair, qb::core::kConflictFirstWins), "");
}

// A repeat that ends after 2038 (kept unsigned) read as ending on
// 0000-00-00, and an update of another field wrote its end back as -1.
TEST_P(Cases, RepeatEndAfter2038) {
    palm41::DateRow weekly;
    weekly.start = 1205312400;  // Wednesday 12 March 2008, 10:00
    weekly.end = weekly.start + 3600;
    weekly.description = "Yoga";
    weekly.location = "Gym";
    weekly.repeat =
        palmtest::RepeatBytes({{}, 0xFFFF, "CWeekly", 1, 2, 1, static_cast<int32_t>(kEnd2040), 0, {1}, 0x08});
    WriteEvents({weekly});
    EXPECT_EQ(Converges(pair, qb::core::kConflictFirstWins), "");
    const Records palm = pair.Snapshot(0);
    ASSERT_EQ(palm.events.size(), 1u);
    EXPECT_EQ(palm.events[0].Repeat.bHasEnd, 1);
    EXPECT_EQ(palm.events[0].Repeat.stEndDate.wYear, 2040);

    // Another field changes: the rule's stored end is written back as it was.
    {
        PmDateInfo date;
        ASSERT_TRUE(date.LoadFromFile(pair.PalmFile(kCalendar).c_str()));
        tagCommDateRec changed = *date.GetCommMgr()->GetFirstRec();
        std::strcpy(changed.szLocation, "Hall");
        ASSERT_TRUE(date.UpdateRecord(&changed, 0));
        ASSERT_TRUE(date.SubmitChanges());
    }
    EXPECT_EQ(static_cast<uint32_t>(StoredRepeatEnd()), kEnd2040);
}

// The same in a Palm Desktop 6 calendar, whose rules are texts.
TEST_P(Cases, RepeatEndAfter2038InPalmDesktop6) {
    Pair pair6(PalmGen::k6, GetParam());
    std::string error;
    ASSERT_TRUE(pair6.Palm6Sql(kCalendar,
                               "INSERT INTO Main ([Record ID], [Status], [Placement], [Private], [Category], [Note], "
                               "[Start Time], [End Time], [Untimed], [Time Zone], [Location], [Summary], [Alarm], "
                               "[Alarm Advance], [Alarm Unit], [Repeated Event]) VALUES (1, 0, 0, 0, '0', '', "
                               "'1205312400', '1205316000', 0, '', 'Gym', 'Yoga', 0, 0, 0, "
                               "'W1 WE 20400101T00000Z')",
                               &error))
        << error;
    EXPECT_EQ(Converges(pair6, qb::core::kConflictFirstWins), "");
    const Records palm = pair6.Snapshot(0);
    ASSERT_EQ(palm.events.size(), 1u);
    EXPECT_EQ(palm.events[0].Repeat.bHasEnd, 1);
    EXPECT_EQ(palm.events[0].Repeat.stEndDate.wYear, 2040);
    {
        PmDateInfo date;
        ASSERT_TRUE(date.LoadFromFile(pair6.PalmFile(kCalendar).c_str()));
        tagCommDateRec changed = *date.GetCommMgr()->GetFirstRec();
        std::strcpy(changed.szLocation, "Hall");
        ASSERT_TRUE(date.UpdateRecord(&changed, 0));
        ASSERT_TRUE(date.SubmitChanges());
    }
    qb::test::RawDb db(pair6.PalmFile(kCalendar));
    EXPECT_EQ(db.One("SELECT [Repeated Event] FROM Main WHERE [Record ID] = 1"), "W1 WE 20400101T00000Z");
    EXPECT_EQ(db.One("SELECT Location FROM Main WHERE [Record ID] = 1"), "Hall");
}

}  // namespace
