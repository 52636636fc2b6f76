// The small records that once never settled, each on a Palm Desktop 4.1.x
// user against both ways to Outlook: after Sync All and a restart they
// compare "same" and a second Sync All writes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "common/palm/PalmAddrInfo.h"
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
    void WriteEvents(std::vector<palm41::DateRow> rows) { WriteEvents(pair, std::move(rows)); }
    static void WriteEvents(Pair& pair, std::vector<palm41::DateRow> rows) {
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
    static int32_t StoredRepeatEnd(Pair& pair) {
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
// 0000-00-00, and an update of another field wrote its end back as -1. A
// stored end of -1 has no date: no end, and it stays as it is stored.
TEST_P(Cases, RepeatEndAfter2038) {
    struct End {
        const char* name;
        uint32_t stored;
        int hasEnd;
        int year;
    };
    const End ends[] = {{"ends 2040-01-01", kEnd2040, 1, 2040}, {"stored end -1", 0xFFFFFFFFu, 0, 0}};
    for (const End& end : ends) {
        SCOPED_TRACE(end.name);
        Pair p(PalmGen::k41, GetParam());
        palm41::DateRow weekly;
        weekly.start = 1205312400;  // Wednesday 12 March 2008, 10:00
        weekly.end = weekly.start + 3600;
        weekly.description = "Yoga";
        weekly.location = "Gym";
        weekly.repeat =
            palmtest::RepeatBytes({{}, 0xFFFF, "CWeekly", 1, 2, 1, static_cast<int32_t>(end.stored), 0, {1}, 0x08});
        WriteEvents(p, {weekly});
        EXPECT_EQ(Converges(p, qb::core::kConflictFirstWins), "");
        // The MAPI agents carry events without their repeat rules.
        for (int side = 0; side < (GetParam() == OlPath::kObjectModel ? 2 : 1); ++side) {
            SCOPED_TRACE(side ? "Outlook" : "Palm Desktop");
            const Records records = p.Snapshot(side);
            ASSERT_EQ(records.events.size(), 1u);
            EXPECT_EQ(records.events[0].Repeat.nType, kRepeatWeekly);
            EXPECT_EQ(records.events[0].Repeat.bHasEnd, end.hasEnd);
            if (end.hasEnd) EXPECT_EQ(records.events[0].Repeat.stEndDate.wYear, end.year);
        }

        // Another field changes: the rule's stored end is written back as it was.
        {
            PmDateInfo date;
            ASSERT_TRUE(date.LoadFromFile(p.PalmFile(kCalendar).c_str()));
            tagCommDateRec changed = *date.GetCommMgr()->GetFirstRec();
            std::strcpy(changed.szLocation, "Hall");
            ASSERT_TRUE(date.UpdateRecord(&changed, 0));
            ASSERT_TRUE(date.SubmitChanges());
        }
        EXPECT_EQ(static_cast<uint32_t>(StoredRepeatEnd(p)), end.stored);
    }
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


// Birthdays and anniversaries are stored as the OLE day plus the Palm day
// offset. Read as packed year/month/day values, a Palm Desktop birthday came
// in as none, and a pass the Palm Desktop side won cleared Outlook's. Each
// generation that keeps them, with either side winning: Ann is in conflict
// (her title), Carl on Palm Desktop only, Dora on Outlook only, and Eve's
// stored birthday is no date, which stays as it is.
TEST_P(Cases, BirthdaysKeepTheirDayThroughBothStores) {
    const double march1990 = 32953, leapDay2000 = 36585, october2005 = 38630;
    const int32_t offset = 129080608;
    for (PalmGen gen : {PalmGen::k41, PalmGen::k6})
        for (int winner : {qb::core::kConflictFirstWins, qb::core::kConflictSecondWins}) {
            SCOPED_TRACE(std::string(GenName(gen)) + (winner == qb::core::kConflictFirstWins ? ", Palm Desktop wins"
                                                                                              : ", Outlook wins"));
            Pair p(gen, GetParam());
            std::string error;
            struct PalmContact {
                const char* first;
                double birthday, anniversary;
            };
            const PalmContact palm[] = {{"Ann", offset + march1990, offset},
                                        {"Carl", offset + march1990, offset + october2005},
                                        {"Eve", -1, -1}};
            if (gen == PalmGen::k41) {
                palm41::ExFile f = palm41::CanonicalAddr(p.PalmFile(kContacts));
                f.rows.clear();
                for (const PalmContact& c : palm) {
                    palm41::AddrRow r;
                    const size_t i = f.rows.size();
                    r.h.id = static_cast<int32_t>(1000 + i);
                    r.h.serial = 4096 + static_cast<int32_t>(i);
                    r.h.fieldIndex = static_cast<int32_t>(i * f.schema.fieldsPerRow);
                    r.first = c.first;
                    r.last = "Lee";
                    r.title = "Boss";
                    r.birthday = c.birthday;  // 4.1.x keeps no anniversary
                    f.rows.push_back(palm41::AddrFields(r));
                }
                p.WritePalmFile(kContacts, palm41::ExFileBytes(f));
            } else {
                int id = 1;
                for (const PalmContact& c : palm) {
                    const std::string n = std::to_string(id++);
                    ASSERT_TRUE(p.Palm6Sql(kContacts,
                                           "INSERT INTO Main ([Record ID], [Status], [Placement], [Private], "
                                           "[Category], [First Name], [Last Name], [Job Title], [Birthday], "
                                           "[Anniversary]) VALUES (" +
                                               n + ", 0, " + n + ", 0, '0', '" + c.first + "', 'Lee', 'Boss', " +
                                               std::to_string(static_cast<int64_t>(c.birthday)) + ", " +
                                               std::to_string(static_cast<int64_t>(c.anniversary)) + ")",
                                           &error))
                        << error;
                }
            }
            ASSERT_TRUE(p.SeedOutlook("[Contact]\nFirstName = Ann\nLastName = Lee\nJobTitle = Clerk\n"
                                      "Birthday = 1990-03-21\n"
                                      "[Contact]\nFirstName = Dora\nLastName = Lee\nBirthday = 2000-02-29\n"
                                      "Anniversary = 2005-10-05\n"
                                      "[Contact]\nFirstName = Eve\nLastName = Lee\nJobTitle = Clerk\n",
                                      &error))
                << error;
            EXPECT_EQ(Converges(p, winner), "");

            // What Outlook keeps, and what the Palm Desktop side reads.
            const bool six = gen == PalmGen::k6;
            struct Expected {
                const char* first;
                double birthday, anniversary;
            };
            const Expected expected[] = {{"Ann", march1990, 0},
                                         {"Carl", march1990, six ? october2005 : 0},
                                         {"Dora", leapDay2000, six ? october2005 : 0},
                                         {"Eve", 0, 0}};
            for (int side = 0; side < 2; ++side) {
                const Records records = p.Snapshot(side);
                for (const Expected& e : expected) {
                    SCOPED_TRACE(std::string(side ? "Outlook " : "Palm Desktop ") + e.first);
                    const tagCommAddrRec* found = nullptr;
                    for (const tagCommAddrRec& r : records.contacts)
                        if (std::string(r.szFirstName) == e.first) found = &r;
                    ASSERT_NE(found, nullptr);
                    EXPECT_EQ(found->dtBirthday, e.birthday);
                    // Outlook's anniversary of Dora reaches no 4.1.x store.
                    EXPECT_EQ(found->dtAnniversary, side && !six && std::string(e.first) == "Dora" ? october2005
                                                                                                 : e.anniversary);
                }
            }

            // The stored values: the OLE day plus the offset; what is no date
            // is left as it was, also where Outlook's Eve updated the record.
            std::map<std::string, std::pair<double, double>> stored;
            if (six) {
                qb::test::RawDb db(p.PalmFile(kContacts));
                for (const char* first : {"Ann", "Carl", "Dora", "Eve"})
                    stored[first] = {
                        std::stod(db.One(std::string("SELECT Birthday FROM Main WHERE [First Name] = '") + first + "'")),
                        std::stod(
                            db.One(std::string("SELECT Anniversary FROM Main WHERE [First Name] = '") + first + "'"))};
            } else {
                PmAddrInfo addr;
                ASSERT_TRUE(addr.LoadFromFile(p.PalmFile(kContacts).c_str()));
                for (int i = 0; i < addr.GetItemCount(); ++i)
                    stored[addr.GetItemAt(i)->Rec.Ex.szFirstName] = {addr.GetItemAt(i)->Rec.Ex.dBirthday, 0};
            }
            const std::map<std::string, std::pair<double, double>> want = {
                {"Ann", {offset + march1990, six ? offset : 0}},
                {"Carl", {offset + march1990, six ? offset + october2005 : 0}},
                {"Dora", {offset + leapDay2000, six ? offset + october2005 : 0}},
                {"Eve", {-1, six ? -1 : 0}}};
            EXPECT_EQ(stored, want);
        }
}

}  // namespace
