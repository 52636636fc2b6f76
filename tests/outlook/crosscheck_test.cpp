// Both ways to Outlook agree: for one seeded store, the object-model
// utilities and the MAPI connectors (with their agents) give the same key and
// compare fields for contacts, calendar events, tasks and notes.
#include <gtest/gtest.h>

#include "common/mapi/CxMAPIAddr.h"
#include "common/mapi/CxMAPIDate.h"
#include "common/mapi/CxMAPINote.h"
#include "common/mapi/CxMAPITask.h"
#include "common/outlook/OlAddr.h"
#include "common/outlook/OlDate.h"
#include "common/outlook/OlNote.h"
#include "common/outlook/OlTask.h"
#include "tests/outlook/OutlookTestSupport.h"

namespace {

// Every compare field of the contacts but the two fax numbers, which the
// MAPI contacts connector does not take from its agent.
constexpr const char* kMoreItems = R"(
[Contact]
FirstName = Clara
LastName = Nowak
Email1Address = clara@example.org
HomeTelephoneNumber = +48 22 1234567
BusinessTelephoneNumber = +48 22 7654321
MobileTelephoneNumber = +48 600 100 200
CompanyName = Nowak Sp. z o.o.
JobTitle = Director
BusinessAddressStreet = ul. Prosta 1
BusinessAddressCity = Warszawa
BusinessAddressState = Mazowieckie
BusinessAddressPostalCode = 00-001
BusinessAddressCountry = Poland
HomeAddressStreet = ul. Krzywa 2\r\nm. 3
HomeAddressCity = Krak\u00f3w
HomeAddressState = Ma\u0142opolskie
HomeAddressPostalCode = 30-001
HomeAddressCountry = Poland
OtherAddressStreet = Skrytka 5
OtherAddressCity = Gda\u0144sk
OtherAddressState = Pomorskie
OtherAddressPostalCode = 80-001
OtherAddressCountry = Poland
Body = Met at the fair.\r\nLikes tea.

[Contact]
FirstName = Ann
LastName = Lee
Email1Address = ann.private@example.com
HomeTelephoneNumber = 555-0100

[Appointment]
Subject = Late show
Location = Odeon
Start = 2024-03-05 22:00
End = 2024-03-06 01:00
ReminderSet = 1
ReminderMinutesBeforeStart = 120

[Appointment]
Subject = Standup
Start = 2024-03-04 09:00
End = 2024-03-04 09:15
IsRecurring = 1
RecurrenceType = 1
Interval = 1
DayOfWeekMask = 42

[Task]
Subject = Call Clara
DueDate = 2026-01-15
Importance = 0
Categories = Work
Sensitivity = 2

[Note]
Body = Parking\r\nLevel 3, bay 12
Categories = Car
)";

// Each test loads the same store twice, once through the object model and once through MAPI, and
// hands both managers to ExpectSame. Nothing is written between the loads, so a difference can
// only come from the way the data was read.
class OutlookCrossCheck : public qb::test::OutlookTest {
protected:
    void SetUp() override {
        OutlookTest::SetUp();
        // The agent folder is a static setting that outlives the test, so TearDown has to put it
        // back. It must be set before a connector loads, since the connectors get their data
        // through the agents.
        CxAgentDataReader::SetAgentFolder(QB_AGENT_DIR);
        SeedFile();
        // The fixture's \u escapes are meant for UTF-8 text.
        std::string more = kMoreItems;
        // In the raw string each escape is six plain characters. It is replaced by the two UTF-8
        // bytes of the letter; the \r\n escapes are left as they stand.
        for (auto [from, to] : {std::pair<const char*, const char*>{"\\u00f3", "\xC3\xB3"},
                                {"\\u0142", "\xC5\x82"}, {"\\u0144", "\xC5\x84"}}) {
            // Searching from the start each time still ends, because the inserted bytes contain no
            // backslash and cannot match again.
            for (size_t at; (at = more.find(from)) != std::string::npos;) more.replace(at, 6, to);
        }
        // Adds to what SeedFile put in, so the counts expected below cover both sets.
        Seed(more);
    }
    void TearDown() override {
        CxAgentDataReader::SetAgentFolder(nullptr);
        OutlookTest::TearDown();
    }

    template <class Mapi>
    void Configure(Mapi& conn) {
        // Has to come before LoadAll. Temporary and debug files go to the test's own folder and so
        // stay apart from those of other tests.
        conn.SetTempFilePath(m_dir.Folder().c_str());
        conn.SetDebugPath(m_dir.Folder().c_str());
    }

    // Same count, and record by record the same key and compare fields; then
    // every record of each side is "same" against the other.
    template <class Mgr>
    void ExpectSame(Mgr& om, Mgr& mapi, int expectedCount) {
        // Both sides use the same manager class, which is why one field list, taken from the
        // object-model side, serves for both.
        int keyCount = 0, compareCount = 0;
        const int32_t* keys = om.GetKeyFields(&keyCount);
        const int32_t* compare = om.GetCompareFields(&compareCount);
        int n = 0;
        auto* b = mapi.GetFirstRec();
        // Both managers are walked in step, so the records must agree in order as well as in
        // content.
        for (auto* a = om.GetFirstRec(); a; a = om.GetNextRec(), b = mapi.GetNextRec(), ++n) {
            // A failed ASSERT leaves only this function; the calling test goes on.
            ASSERT_NE(b, nullptr) << "record " << n;
            EXPECT_TRUE(Mgr::CompareFields(a, b, keys, keyCount)) << "keys of record " << n;
            EXPECT_TRUE(Mgr::CompareFields(a, b, compare, compareCount)) << "compare fields of record " << n;
            // Repeats the comparison one field at a time, so that a failure names the field and
            // not just the record.
            for (int k = 0; k < compareCount; ++k) {
                if (!Mgr::CompareFields(a, b, compare + k, 1)) ADD_FAILURE() << "field " << compare[k];
            }
        }
        // The loop ends with the object-model side, so a record left over here means that MAPI
        // found more.
        EXPECT_EQ(b, nullptr);
        EXPECT_EQ(n, expectedCount);
        // Run in both directions before any status is read, so that neither manager is left with
        // statuses from before the comparison.
        ASSERT_TRUE(om.CompareAll(&mapi));
        ASSERT_TRUE(mapi.CompareAll(&om));
        for (auto* a = om.GetFirstRec(); a; a = om.GetNextRec()) EXPECT_EQ(a->nStatus, kStatusSame);
        for (auto* a = mapi.GetFirstRec(); a; a = mapi.GetNextRec()) EXPECT_EQ(a->nStatus, kStatusSame);
    }
};

TEST_F(OutlookCrossCheck, ContactsAgree) {
    OlAddrUtil om;
    ASSERT_TRUE(om.LoadAll());
    CxMAPIAddrUtil mapi;
    Configure(mapi);
    ASSERT_TRUE(mapi.LoadAll()) << mapi.GetLastErrorMsg();
    // Two of the five come from kMoreItems. The second Ann Lee differs from the seeded one in
    // e-mail and phone, so pairing by name alone could match the wrong records.
    ExpectSame(*om.GetDataMgr(), *mapi.GetDataMgr(), 5);
}

TEST_F(OutlookCrossCheck, CalendarAgrees) {
    OlDateUtil om;
    ASSERT_TRUE(om.LoadAll());
    CxMAPIDateUtil mapi;
    Configure(mapi);
    ASSERT_TRUE(mapi.LoadAll()) << mapi.GetLastErrorMsg();
    // The late show runs past midnight with a two-hour reminder, and the weekly Standup has no
    // end; it counts as one record, not one per occurrence.
    ExpectSame(*om.GetDataMgr(), *mapi.GetDataMgr(), 4);
}

TEST_F(OutlookCrossCheck, TasksAgree) {
    OlTaskUtil om;
    ASSERT_TRUE(om.LoadAll());
    CxMAPITaskUtil mapi;
    Configure(mapi);
    ASSERT_TRUE(mapi.LoadAll()) << mapi.GetLastErrorMsg();
    ExpectSame(*om.GetDataMgr(), *mapi.GetDataMgr(), 3);
    // The shared conversion gives the whole task alike, not only the fields
    // the managers compare.
    auto* b = mapi.GetDataMgr()->GetFirstRec();
    // b is tested as well, because a failed ASSERT in ExpectSame does not stop this test and the
    // MAPI side might be shorter.
    for (auto* a = om.GetDataMgr()->GetFirstRec(); a && b; a = om.GetDataMgr()->GetNextRec(), b = mapi.GetDataMgr()->GetNextRec()) {
        EXPECT_STREQ(a->szNote, b->szNote);
        EXPECT_STREQ(a->szCategory, b->szCategory);
        EXPECT_EQ(a->bCompleted, b->bCompleted);
        EXPECT_EQ(a->bPrivate, b->bPrivate);
        // "Call Clara" is seeded with sensitivity 2, so this and the private flag are compared on
        // a value other than zero.
        EXPECT_EQ(a->nSensitivity, b->nSensitivity);
        EXPECT_EQ(a->nTaskStatus, b->nTaskStatus);
        EXPECT_EQ(a->nPercentComplete, b->nPercentComplete);
    }
}

TEST_F(OutlookCrossCheck, NotesAgree) {
    OlNoteUtil om;
    ASSERT_TRUE(om.LoadAll());
    CxMAPINoteUtil mapi;
    Configure(mapi);
    ASSERT_TRUE(mapi.LoadAll()) << mapi.GetLastErrorMsg();
    ExpectSame(*om.GetDataMgr(), *mapi.GetDataMgr(), 3);
    auto* b = mapi.GetDataMgr()->GetFirstRec();
    for (auto* a = om.GetDataMgr()->GetFirstRec(); a && b; a = om.GetDataMgr()->GetNextRec(), b = mapi.GetDataMgr()->GetNextRec()) {
        EXPECT_STREQ(a->szCategory, b->szCategory);
        // Equal ids show that both ways derive the common id from the same entry id, so a note
        // keeps its identity whichever way it was loaded.
        EXPECT_STREQ(a->szID, b->szID);
    }
}

}  // namespace
