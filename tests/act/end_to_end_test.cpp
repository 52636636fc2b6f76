// The ACT! connectors against the stand-in ACT! agents and database: real
// agent processes, a seeded database, loads and submits as the programs run
// them, and a two-way notes pass against Outlook through the sync engine.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "common/ACT/CxACTAddr.h"
#include "common/ACT/CxACTDate.h"
#include "common/ACT/CxACTNote.h"
#include "common/ACT/CxACTTask.h"
#include "common/forms/core/SyncEngine.h"
#include "common/mapi/CxMAPINote.h"
#include "common/misc/CxDebugUtil.h"
#include "platform/win/files.h"
#include "platform/win/oletime.h"
#include "platform/win/process.h"
#include "platform/win/profile.h"
#include "platform/win/strutil.h"
#include "standins/act/ActSeed.h"
#include "standins/act/ActStore.h"
#include "standins/outlook/OutlookSeed.h"
#include "standins/outlook/OutlookStore.h"
#include "tests/support/AgentChecks.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/FakeSides.h"
#include "tests/support/Records.h"
#include "tests/support/TempDir.h"

namespace {

using namespace qb::standin;
using qb::test::ScopedEnv;

// The seeded database must know this user with this password, as the loads below succeed with
// them. The password is also the text that the log test looks for.
constexpr const char* kUser = "Alex Morgan";
constexpr const char* kPassword = "correct horse battery";

// Each test gets its own folder, a freshly seeded database and a store opened on it. The
// connectors reach the same database file by its path through their agents, while m_store reads it
// directly, so results are checked without passing through the connector under test.
class ACTEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        CxAgentDataReader::SetAgentFolder(QB_AGENT_DIR);
        // The debug object is shared by the whole program, so its path is kept here and put back
        // in TearDown; otherwise one test's log setting would carry over into the next.
        m_oldLog = GetDebugUtil().GetDebugPath();
        std::string text;
        // A failed assertion in SetUp skips the test body but still runs TearDown, so the agent
        // folder and debug path are restored even when seeding fails.
        ASSERT_TRUE(qb::fs::ReadWholeFile(QB_ACT_FIXTURE, &text));
        ASSERT_TRUE(m_store.Open(m_database));
        std::string error;
        ASSERT_TRUE(SeedActFromText(m_store, text, &error)) << error;
    }
    void TearDown() override {
        CxAgentDataReader::SetAgentFolder(nullptr);
        GetDebugUtil().SetDebugPath(m_oldLog.c_str());
    }

    // Has to run before the first load or submit. It sends the exchange files and logs into the
    // test's folder, where the tests look for them, and it may be called again on the same
    // connector to change the password.
    template <class Conn>
    void Configure(Conn& conn, const char* password = kPassword) {
        conn.SetTempFilePath(m_dir.Folder().c_str());
        conn.SetDebugPath(m_dir.Folder().c_str());
        conn.SetDebugLevel(3);
        conn.EnableDebug(true);
        conn.SetDatabaseName(m_database.c_str());
        conn.SetUserName(kUser);
        conn.SetPassword(password);
    }

    // The order of these members matters: m_database takes its path from m_dir while being
    // initialised, and the store is destroyed before the folder that holds its file.
    qb::test::TempDir m_dir;
    std::string m_database = m_dir.File("Demo.pad");
    ActStore m_store;
    std::string m_oldLog;
};

// ---- what the database holds, item by item -----------------------------------------

using Snapshot = std::map<std::string, std::string>;  // record ID -> every value

// The bar after each part keeps neighbouring values apart: {"ab", "c"} gives "ab|c|" and {"a",
// "bc"} gives "a|bc|", which would otherwise look equal.
std::string Join(std::initializer_list<std::string> parts) {
    std::string s;
    for (const std::string& p : parts) s += p + "|";
    return s;
}
// Flags and whole numbers pass through here as doubles too, so 1 becomes "1.000000". Six decimals
// are fine enough for dates counted in days: one second is about 0.0000116 of a day and still
// changes the text.
std::string N(double v) { return std::to_string(v); }

// Reads the text and the number of fields 1 to 89 without regard to which of the two a field uses,
// so a change in either form shows. Field 1 is the record ID and serves as the key.
Snapshot Snap(const std::vector<ActContact>& items) {
    Snapshot s;
    for (const ActContact& c : items) {
        std::string all;
        for (int32_t id = 1; id <= 89; ++id) all += c.Text(id) + "|" + N(c.Number(id)) + "|";
        s[c.Text(1)] = all;
    }
    return s;
}
// recurSubKind, recurInterval and priority are not part of this snapshot; the calendar test checks
// them by name on the activity it adds.
Snapshot Snap(const std::vector<ActActivity>& items) {
    Snapshot s;
    for (const ActActivity& a : items) {
        s[a.recordId] = Join({a.description, a.location, a.notes, N(a.type), N(a.start), N(a.end), N(a.edited),
                              N(a.recurKind), N(a.recurValue), N(a.recurEnd), N(a.isPrivate), N(a.allDay)});
    }
    return s;
}
Snapshot Snap(const std::vector<ActToDo>& items) {
    Snapshot s;
    for (const ActToDo& t : items) {
        s[t.recordId] = Join({t.description, t.regarding, t.notes, N(t.priority), N(t.completed), N(t.isPrivate),
                              N(t.due), N(t.edited)});
    }
    return s;
}
Snapshot Snap(const std::vector<ActNote>& items) {
    Snapshot s;
    for (const ActNote& n : items) {
        s[n.recordId] = Join({n.text, n.createUser, n.editUser, n.manageUser, N(n.isPrivate), N(n.created), N(n.edited)});
    }
    return s;
}

struct Diff {
    int added = 0, changed = 0, same = 0;
    std::vector<std::string> addedIds, changedIds;
};
// Walks the later snapshot, so a record that has disappeared gets no count of its own. It shows as
// a "same" or "changed" count that is too low, which is why callers check all three numbers.
Diff Compare(const Snapshot& before, const Snapshot& after) {
    Diff d;
    for (const auto& [id, values] : after) {
        auto old = before.find(id);
        if (old == before.end()) {
            ++d.added;
            d.addedIds.push_back(id);
        } else if (old->second != values) {
            ++d.changed;
            d.changedIds.push_back(id);
        } else {
            ++d.same;
        }
    }
    return d;
}

// Returns a pointer into the manager's own records, or null when nothing matches. GetNextRec takes
// no position, so the manager keeps it, and a predicate must not start another walk over the same
// manager.
template <class Mgr, class Pred>
auto FindRec(Mgr* mgr, Pred pred) -> decltype(mgr->GetFirstRec()) {
    for (auto* r = mgr->GetFirstRec(); r; r = mgr->GetNextRec()) {
        if (pred(*r)) return r;
    }
    return nullptr;
}

using qb::test::CopyOf;
using qb::test::Zeroed;

// ---- loads ------------------------------------------------------------------------

TEST_F(ACTEndToEnd, ASeededDatabaseLoadsEveryType) {
    // Contacts, calendar and notes are loaded one after the other through separate connectors on
    // the same database. The task load is checked in OpportunitiesOnlyWhenAsked.
    CxACTAddrUtil contacts;
    Configure(contacts);
    ASSERT_TRUE(contacts.LoadAll()) << contacts.GetLastErrorMsg();
    EXPECT_FALSE(contacts.HasError()) << contacts.GetLastErrorMsg();
    ASSERT_EQ(contacts.GetRecCount(), 3u);
    // Contacts are looked up by first name, so this part does not depend on the order in which
    // they load. The calendar and notes checks further down do, as they go by position.
    tagCommAddrRec* ann = FindRec(contacts.GetDataMgr(), [](const tagCommAddrRec& r) { return !std::strcmp(r.szFirstName, "Ann"); });
    ASSERT_NE(ann, nullptr);
    // A number and its extension come as one string joined by "x". The submit takes them apart
    // again, as ContactsAddOneUpdateOne shows with "0170 555x3".
    EXPECT_STREQ(ann->szWorkPhone, "555-1234x12");
    EXPECT_STREQ(ann->szWorkFax, "555-0199");
    EXPECT_STREQ(ann->Address[kAddrWork].szStreet, "1 Main Street\r\nSuite 5");
    EXPECT_STREQ(ann->Address[kAddrWork].szCity, "Springfield");
    EXPECT_STREQ(ann->szEmail[0], "ann.lee@example.com");
    EXPECT_STREQ(ann->szCompany, "Lee & Partner");
    EXPECT_STREQ(ann->szCustom[0], "Tea");
    EXPECT_STREQ(ann->szCategory, "Customer");
    EXPECT_EQ(ann->nSourceType, 17);
    // pBlob leads from the common record to the connector's own one, which holds what the common
    // record has no field for. The cast is right only for records that belong to this connector's
    // manager. State 1 with action 0 is the resting state, which a record also returns to after a
    // successful submit.
    auto* rec = static_cast<tagCxACTAddrRec*>(ann->pBlob);
    EXPECT_EQ(ann->dwBlobSize, 0u);
    EXPECT_EQ(rec->nState, 1);
    EXPECT_EQ(rec->nAction, 0);
    EXPECT_EQ(std::strlen(rec->szRecordID), 32u);
    EXPECT_STREQ(rec->szRecordManager, "Alex Morgan");
    EXPECT_STREQ(rec->szLastResults, "Sent the catalogue");
    tagCommAddrRec* dora = FindRec(contacts.GetDataMgr(), [](const tagCommAddrRec& r) { return !std::strcmp(r.szFirstName, "Dora"); });
    ASSERT_NE(dora, nullptr);
    EXPECT_STREQ(dora->szPager, "555-7000x42");
    // The parameter file is gone once the agent has ended.
    EXPECT_FALSE(qb::fs::FileExists(m_dir.File("ACTAddrParam.dat")));

    CxACTDateUtil calendar;
    Configure(calendar);
    ASSERT_TRUE(calendar.LoadAll()) << calendar.GetLastErrorMsg();
    ASSERT_EQ(calendar.GetRecCount(), 3u);
    tagCommDateRec* meeting = calendar.GetDataMgr()->GetRecAt(0);
    EXPECT_STREQ(meeting->szDescription, "Team meeting");
    EXPECT_EQ(meeting->nEventType, 1);
    EXPECT_EQ(meeting->Repeat.nType, kRepeatWeekly);
    EXPECT_EQ(meeting->Repeat.nWeekDays, 10);
    EXPECT_EQ(meeting->Repeat.nInterval, 2);
    EXPECT_EQ(meeting->Repeat.bHasEnd, 1);
    EXPECT_EQ(meeting->Repeat.stEndDate.wYear, 2024);
    EXPECT_EQ(meeting->stStart.wHour, 10);
    tagCommDateRec* fair = calendar.GetDataMgr()->GetRecAt(2);
    EXPECT_EQ(fair->nAllDay, 1);
    EXPECT_EQ(fair->Repeat.nType, kRepeatYearlyByWeekday);
    EXPECT_EQ(fair->Repeat.nWeekOfMonth, 3);
    EXPECT_EQ(fair->Repeat.nMonth, 3);
    EXPECT_EQ(calendar.GetDataMgr()->GetRecAt(1)->nPrivate, 1);

    CxACTNoteUtil notes;
    Configure(notes);
    ASSERT_TRUE(notes.LoadAll()) << notes.GetLastErrorMsg();
    ASSERT_EQ(notes.GetRecCount(), 3u);
    EXPECT_STREQ(notes.GetDataMgr()->GetRecAt(0)->szSubject, "Shopping list");
    EXPECT_STREQ(notes.GetDataMgr()->GetRecAt(2)->szSubject, "Visitor badges");
    // GetDataMgr()->GetRecAt gives the common record and the connector's GetRecAt the ACT! one.
    // Both use the same index for the same note.
    EXPECT_STREQ(notes.GetRecAt(0)->szCreateUser, "Alex Morgan");
    EXPECT_EQ(notes.GetRecAt(1)->bPrivate, 1);
}

// ---- one add and one update of each type ---------------------------------------------

// Loads, changes the record that change picks and adds the record make
// makes, submits, and checks that the database changed by exactly those
// two; a second submit of the same connector sends nothing new.
template <class Conn, class Items>
void AddOneUpdateOne(Conn& conn, std::function<Items()> items,
                     std::function<bool(typename Conn::CommRec&)> change,
                     std::function<void(typename Conn::CommRec&)> make) {
    using CommRec = typename Conn::CommRec;
    // Taken from the store before the connector does anything, so the comparison at the end covers
    // the load as well as the submit.
    const Snapshot before = Snap(items());
    ASSERT_TRUE(conn.LoadAll()) << conn.GetLastErrorMsg();
    // The change function is also the test for the right record: it returns false and leaves other
    // records alone, and edits the one it wants. It runs on a copy here, because an edit of the
    // loaded record itself would leave nothing for SyncRecord to find different.
    CommRec* target = FindRec(conn.GetDataMgr(), [&](CommRec& r) {
        auto copy = CopyOf(&r);
        return change(*copy);
    });
    ASSERT_NE(target, nullptr);
    // The copy edited during the search is gone by now, so the change is made once more on a copy
    // that is kept for the sync.
    auto changed = CopyOf(target);
    change(*changed);
    ASSERT_TRUE(conn.SyncRecord(changed.get(), false));  // a conflict: an update
    auto added = Zeroed<CommRec>();
    make(*added);
    ASSERT_TRUE(conn.SyncRecord(added.get(), false));  // new: an add
    EXPECT_FALSE(conn.SyncRecord(added.get(), false));  // now the same: nothing
    ASSERT_TRUE(conn.SubmitChanges()) << conn.GetLastErrorMsg();
    EXPECT_FALSE(conn.HasError()) << conn.GetLastErrorMsg();
    EXPECT_FALSE(conn.IsDirty());
    for (uint32_t i = 0; i < conn.GetRecCount(); ++i) {
        EXPECT_EQ(conn.GetRecAt(i)->nState, 1) << i;  // marked as applied
        EXPECT_EQ(conn.GetRecAt(i)->nAction, 0) << i;
    }
    const Snapshot after = Snap(items());
    Diff d = Compare(before, after);
    EXPECT_EQ(d.added, 1);
    EXPECT_EQ(d.changed, 1);
    // With three records before, one update and one add must leave two the same. A record deleted
    // or altered by mistake would lower this number even if the other two counts were right.
    EXPECT_EQ(d.same, static_cast<int>(before.size()) - 1);
    ASSERT_EQ(d.changedIds.size(), 1u);
    // The count alone would also pass if the wrong record had been changed, so the ID from the
    // database is compared with that of the record picked above.
    EXPECT_STREQ(static_cast<typename Conn::Rec*>(target->pBlob)->szRecordID, d.changedIds[0].c_str());

    // Nothing changed since: no run. Then the added record changes again
    // (it has no record ID yet: the agent finds it by its keys); it is not
    // added twice.
    const std::string errorFile = conn.WorkPath(conn.GetErrorFile());
    // The error file serves as the trace of an agent run. Once it is removed, its absence after
    // the submit shows that no agent was started, and a submit with nothing queued still returns
    // true.
    qb::fs::RemoveFile(errorFile);
    ASSERT_TRUE(conn.SubmitChanges());
    EXPECT_FALSE(qb::fs::FileExists(errorFile));
    // Loaded records carry an ID from the database, so the empty one singles out the record added
    // above.
    CommRec* mine = FindRec(conn.GetDataMgr(), [&](CommRec& r) {
        return static_cast<typename Conn::Rec*>(r.pBlob)->szRecordID[0] == '\0';
    });
    ASSERT_NE(mine, nullptr);
    auto again = CopyOf(mine);
    // The copy is handed over unedited and is still accepted: UpdateRecord queues what it is
    // given, where SyncRecord would have found it the same and returned false.
    ASSERT_TRUE(conn.UpdateRecord(again.get(), conn.GetDataMgr()->IndexOf(mine), false));
    ASSERT_TRUE(conn.SubmitChanges()) << conn.GetLastErrorMsg();
    // The count is checked in the store and again through a fresh load, which replaces the
    // connector's records, so neither side may hold a second copy.
    EXPECT_EQ(items().size(), before.size() + 1);
    ASSERT_TRUE(conn.LoadAll()) << conn.GetLastErrorMsg();
    EXPECT_EQ(conn.GetRecCount(), before.size() + 1);
}

TEST_F(ACTEndToEnd, ContactsAddOneUpdateOne) {
    CxACTAddrUtil conn;
    Configure(conn);
    AddOneUpdateOne<CxACTAddrUtil, std::vector<ActContact>>(
        conn, [&] { return m_store.Contacts(); },
        [](tagCommAddrRec& r) {
            if (std::strcmp(r.szFirstName, "Carl") != 0) return false;
            // The company and the mobile phone are the only fields changed; the checks on Carl
            // below rely on this to show that an update leaves the others as they were.
            qb::CopyText(r.szCompany, "Stone & Daughters");
            qb::CopyText(r.szMobilePhone, "0170 555x3");
            return true;
        },
        [](tagCommAddrRec& r) {
            qb::CopyText(r.szFirstName, "Eve");
            qb::CopyText(r.szLastName, "M\xFCller");  // ANSI u-umlaut
            qb::CopyText(r.szEmail[0], "eve@example.com");
            qb::CopyText(r.szHomePhone, "555-0199x7");
            // Four lines go into fewer street fields: "Hauptstr. 1" lands in field 27, and the
            // last two lines share field 29.
            qb::CopyText(r.Address[kAddrHome].szStreet, "Hauptstr. 1\r\nHof\r\nLinks\r\nOben");
        });
    // If a contact is not found, its variable stays as constructed and the checks below fail on
    // its values, so no separate check for presence is needed.
    ActContact carl, eve;
    for (const ActContact& c : m_store.Contacts()) {
        if (c.Text(8) == "Carl") carl = c;
        if (c.Text(8) == "Eve") eve = c;
    }
    EXPECT_EQ(carl.Text(14), "Stone & Daughters");
    // The text is split at the "x": "0170 555" goes to field 33 and the extension "3" to field 41.
    EXPECT_EQ(carl.Text(33), "0170 555");
    EXPECT_EQ(carl.Text(41), "3");
    EXPECT_EQ(carl.Text(32), "030 1234567");     // kept
    EXPECT_EQ(carl.Text(70), "Clara");           // the secondary contact stays
    EXPECT_EQ(carl.Text(80), "2. Stock");
    EXPECT_EQ(carl.Number(89), 1.0);
    EXPECT_EQ(carl.Text(3), "Alex Morgan");
    // The connector's records hold ANSI text and the database UTF-8, so the single byte FC arrives
    // as the two bytes C3 BC.
    EXPECT_EQ(eve.Text(10), "M\xC3\xBCller");
    EXPECT_EQ(eve.Text(32), "555-0199");
    EXPECT_EQ(eve.Text(40), "7");
    EXPECT_EQ(eve.Text(27), "Hauptstr. 1");
    EXPECT_EQ(eve.Text(29), "Links\r\nOben");  // the third line keeps the rest
    EXPECT_EQ(eve.Text(2), "Alex Morgan");
    EXPECT_NE(eve.Number(63), 0.0);
    // A contact added without a name is named from its first and last name.
    EXPECT_EQ(eve.Text(11), "Eve M\xC3\xBCller");
}

TEST_F(ACTEndToEnd, CalendarAddOneUpdateOne) {
    CxACTDateUtil conn;
    Configure(conn);
    AddOneUpdateOne<CxACTDateUtil, std::vector<ActActivity>>(
        conn, [&] { return m_store.Activities(); },
        [](tagCommDateRec& r) {
            if (std::strcmp(r.szDescription, "Call Ann about the chairs") != 0) return false;
            // Only the location changes. The type and the private flag checked below must
            // therefore come through the update with their seeded values.
            qb::CopyText(r.szLocation, "Phone booth 2");
            return true;
        },
        [](tagCommDateRec& r) {
            qb::CopyText(r.szDescription, "Dentist");
            r.nEventType = 0;
            // The third value of a SYSTEMTIME is the day of the week, left at 0 here; the day
            // follows it. This is 7 March 2024, 8:30, and the end is 9:00 on the same day, which
            // agrees with the repeat on day 7.
            r.stStart = SYSTEMTIME{2024, 3, 0, 7, 8, 30, 0, 0};
            r.stEnd = SYSTEMTIME{2024, 3, 0, 7, 9, 0, 0, 0};
            r.Repeat.nType = kRepeatMonthlyByDate;
            r.Repeat.nInterval = 6;
            r.Repeat.nDayOfMonth = 7;
        });
    ActActivity call, dentist;
    for (const ActActivity& a : m_store.Activities()) {
        if (a.description == "Call Ann about the chairs") call = a;
        if (a.description == "Dentist") dentist = a;
    }
    EXPECT_EQ(call.location, "Phone booth 2");
    EXPECT_EQ(call.type, 2);
    EXPECT_TRUE(call.isPrivate);
    // A monthly repeat by date is stored as kind 3 with sub-kind 1. The day of the month, 7,
    // becomes the value and the six months become the interval.
    EXPECT_EQ(dentist.recurKind, 3);
    EXPECT_EQ(dentist.recurSubKind, 1);
    EXPECT_EQ(dentist.recurValue, 7);
    EXPECT_EQ(dentist.recurInterval, 6);
    EXPECT_EQ(dentist.priority, 1);  // a new activity: normal
}

TEST_F(ACTEndToEnd, TasksAddOneUpdateOne) {
    CxACTTaskUtil conn;
    Configure(conn);
    AddOneUpdateOne<CxACTTaskUtil, std::vector<ActToDo>>(
        conn, [&] { return m_store.ToDos(); },
        [](tagCommTaskRec& r) {
            if (std::strcmp(r.szSubject, "Call the plumber") != 0) return false;
            r.nPriority = 1;  // high: a field tasks are compared by
            r.bCompleted = 0;
            qb::CopyText(r.szNote, "Leaking tap, kitchen");
            return true;
        },
        [](tagCommTaskRec& r) {
            qb::CopyText(r.szSubject, "Water the plants");
            r.nPriority = 2;
        });
    ActToDo plumber, plants;
    for (const ActToDo& t : m_store.ToDos()) {
        if (t.description == "Call the plumber") plumber = t;
        if (t.description == "Water the plants") plants = t;
    }
    EXPECT_FALSE(plumber.completed);
    // The priority is translated on its way to the database: the record's 1 is stored as 0, while
    // the 2 of the added task is stored as 2.
    EXPECT_EQ(plumber.priority, 0);
    EXPECT_EQ(plumber.notes, "Leaking tap, kitchen");
    EXPECT_EQ(plants.priority, 2);
    // Opportunities were not switched on for this connector, so submitting tasks has to leave the
    // seeded one in place.
    EXPECT_EQ(m_store.Opportunities().size(), 1u);
}

TEST_F(ACTEndToEnd, NotesAddOneUpdateOne) {
    CxACTNoteUtil conn;
    Configure(conn);
    AddOneUpdateOne<CxACTNoteUtil, std::vector<ActNote>>(
        conn, [&] { return m_store.Notes(); },
        [](tagCommNoteRec& r) {
            if (std::strcmp(r.szSubject, "Ann prefers e-mail.") != 0) return false;
            // The first line stays equal to the subject, so the edited note still pairs with the
            // loaded one and becomes an update. Only the line after it is new.
            qb::CopyText(r.szNote, "Ann prefers e-mail.\r\nNever before ten.");
            return true;
        },
        [](tagCommNoteRec& r) {
            qb::CopyText(r.szSubject, "Parking");
            qb::CopyText(r.szNote, "Parking\r\nLevel 2, space 14");
            // Dates of this kind count days from 30 December 1899, with the time as a fraction:
            // this is 19 March 2024 at 6:00. A quarter has an exact binary form, so the check
            // below can compare for equality.
            r.dtCreationTime = 45370.25;
        });
    ActNote ann, parking;
    for (const ActNote& n : m_store.Notes()) {
        // rfind with position 0 can match only at the start, so this picks the note that begins
        // with "Ann" and not one that mentions her further on.
        if (n.text.rfind("Ann", 0) == 0) ann = n;
        if (n.text.rfind("Parking", 0) == 0) parking = n;
    }
    EXPECT_EQ(ann.text, "Ann prefers e-mail.\r\nNever before ten.");
    EXPECT_TRUE(ann.isPrivate);  // kept
    EXPECT_EQ(ann.createUser, "Alex Morgan");
    EXPECT_EQ(parking.created, 45370.25);
    EXPECT_EQ(parking.createUser, "Alex Morgan");
}

// A note added with the creation time of another, different note (two notes
// made within one second) is added beside it, not written over it.
TEST_F(ACTEndToEnd, ANoteAddedWithTheCreationTimeOfAnotherIsAddedBesideIt) {
    CxACTNoteUtil conn;
    Configure(conn);
    const std::vector<ActNote> before = m_store.Notes();
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(conn.LoadAll()) << conn.GetLastErrorMsg();
    auto added = Zeroed<tagCommNoteRec>();
    qb::CopyText(added->szSubject, "Door code 4711");
    qb::CopyText(added->szNote, "Door code 4711");
    // The creation time now equals that of the first stored note, which leaves the text as what
    // tells the two apart.
    added->dtCreationTime = before[0].created;
    ASSERT_TRUE(conn.SyncRecord(added.get(), false));
    ASSERT_TRUE(conn.SubmitChanges()) << conn.GetLastErrorMsg();
    const std::vector<ActNote> after = m_store.Notes();
    ASSERT_EQ(after.size(), before.size() + 1);
    // The store returns the older notes first, so the first one must still have its text and the
    // added one must be at the end.
    EXPECT_EQ(after[0].text, before[0].text);
    EXPECT_EQ(after.back().text, "Door code 4711");
}

TEST_F(ACTEndToEnd, NotesMadeInTheSameSecondStayTwoNotes) {
    // Every seeded note was made a moment ago; a note added now is another
    // note, whether it brings its own creation time or takes the submit's.
    SYSTEMTIME now{};
    GetLocalTime(&now);
    double nowDate = 0;
    SystemTimeToVariantTime(&now, &nowDate);
    std::vector<ActNote> seeded = m_store.Notes();
    ASSERT_FALSE(seeded.empty());
    // Every seeded note is given the current time and saved back before the connector loads. The
    // copies kept here are also what the texts are compared with after each submit.
    for (ActNote& n : seeded) {
        n.created = nowDate;
        ASSERT_TRUE(m_store.SaveNote(n));
    }
    // A time of 0 leaves the submit to fill in its own. The rounds build on each other: the first
    // starts with three notes and adds "Reception 3", the second starts with four and adds
    // "Reception 4".
    const double given[] = {0, nowDate};
    for (double created : given) {
        SCOPED_TRACE(created);
        const size_t before = m_store.Notes().size();
        CxACTNoteUtil conn;
        Configure(conn);
        ASSERT_TRUE(conn.LoadAll()) << conn.GetLastErrorMsg();
        auto added = Zeroed<tagCommNoteRec>();
        const std::string text = "Reception " + std::to_string(before) + "\r\nAsk for Sam.";
        qb::CopyText(added->szSubject, text.substr(0, text.find('\r')));
        qb::CopyText(added->szNote, text);
        added->dtCreationTime = created;
        // The note is queued directly as an add, without the comparison that SyncRecord makes, so
        // keeping it apart from the others is up to the submit.
        ASSERT_TRUE(conn.AddRecord(added.get(), false));
        ASSERT_TRUE(conn.SubmitChanges()) << conn.GetLastErrorMsg();
        const std::vector<ActNote> after = m_store.Notes();
        ASSERT_EQ(after.size(), before + 1);
        EXPECT_EQ(after.back().text, text);
        // The loop stops at the seeded notes, because in the second round the list also holds the
        // note from the first.
        for (size_t i = 0; i < seeded.size(); ++i) EXPECT_EQ(after[i].text, seeded[i].text) << i;
    }
}

// ---- opportunities --------------------------------------------------------------

TEST_F(ACTEndToEnd, OpportunitiesOnlyWhenAsked) {
    CxACTTaskUtil tasks;
    Configure(tasks);
    ASSERT_TRUE(tasks.LoadAll()) << tasks.GetLastErrorMsg();
    EXPECT_EQ(tasks.GetRecCount(), 2u);

    // The switch takes effect with the next load. That load replaces the records of the first, so
    // the count is two tasks plus one opportunity, not five, and the opportunity comes last.
    tasks.EnableOpportunities(true);
    ASSERT_TRUE(tasks.LoadAll()) << tasks.GetLastErrorMsg();
    ASSERT_EQ(tasks.GetRecCount(), 3u);
    const tagCxACTTaskRec* opp = tasks.GetRecAt(2);
    EXPECT_STREQ(opp->szDescription, "Office chairs");
    EXPECT_STREQ(opp->szSecondText, "Lee & Partner");
    EXPECT_STREQ(opp->szNotes, "Forty chairs for the new office.");
    EXPECT_EQ(opp->nValues[0], 1);
    // The probability and the amount, which the notes text below spells out as 60% and 12000.
    EXPECT_EQ(opp->nValues[1], 60);
    EXPECT_EQ(opp->nValues[2], 12000);
    EXPECT_NE(tasks.GetDataMgr()->GetRecAt(2)->tmDueDate, 0);

    // With the notes switch the fields a task cannot hold come in its notes;
    // an update takes them off again and keeps the probability and amount.
    tasks.EnableOppNotes(true);
    ASSERT_TRUE(tasks.LoadAll()) << tasks.GetLastErrorMsg();
    tagCommTaskRec* chairs = tasks.GetDataMgr()->GetRecAt(2);
    const std::string notes = chairs->szNote;
    // The opportunity's own notes come first, then an empty line, then the block with the extra
    // fields. The block has to be recognisable again when the record is written back.
    EXPECT_EQ(notes.rfind("Forty chairs for the new office.\r\n\r\n--- Opportunity ---\r\nStage: Proposal\r\n", 0), 0u)
        << notes;
    EXPECT_NE(notes.find("Probability: 60%\r\nAmount: 12000\r\nStatus: Open\r\nClose Date: 06/30/2024"), std::string::npos)
        << notes;
    auto changed = CopyOf(chairs);
    // Only the subject is edited, so the note sent back still contains the whole block. The store
    // must end up with the first sentence alone.
    qb::CopyText(changed->szSubject, "Office chairs (40)");
    // Index 2 is the opportunity's place after the two tasks, as checked above; UpdateRecord takes
    // the position from the caller.
    ASSERT_TRUE(tasks.UpdateRecord(changed.get(), 2, false));
    ASSERT_TRUE(tasks.SubmitChanges()) << tasks.GetLastErrorMsg();
    std::vector<ActOpportunity> opps = m_store.Opportunities();
    ASSERT_EQ(opps.size(), 1u);
    EXPECT_EQ(opps[0].name, "Office chairs (40)");
    EXPECT_EQ(opps[0].notes, "Forty chairs for the new office.");
    EXPECT_EQ(opps[0].probability, 60);
    EXPECT_EQ(opps[0].amount, 12000);
    EXPECT_EQ(opps[0].status, 0);
    // The change has to go back into the opportunity it came from and must not appear as a third
    // to-do.
    EXPECT_EQ(m_store.ToDos().size(), 2u);
}

// ---- failures -------------------------------------------------------------------

TEST_F(ACTEndToEnd, AWrongPasswordOrDatabaseWritesNothing) {
    const Snapshot before = Snap(m_store.Contacts());
    CxACTAddrUtil conn;
    Configure(conn, "wrong password");
    EXPECT_FALSE(conn.LoadAll());
    EXPECT_TRUE(conn.HasError());
    EXPECT_STREQ(conn.GetLastErrorMsg(), "Invalid ACT! user name or password.");
    EXPECT_FALSE(qb::fs::FileExists(m_dir.File("ACTAddr.dat")));
    EXPECT_EQ(conn.GetRecCount(), 0u);

    auto eve = Zeroed<tagCommAddrRec>();
    qb::CopyText(eve->szFirstName, "Eve");
    // Nothing was loaded, so this is the connector's first record and has index 0 in the check
    // below.
    ASSERT_TRUE(conn.AddRecord(eve.get(), false));
    EXPECT_FALSE(conn.SubmitChanges());
    EXPECT_STREQ(conn.GetLastErrorMsg(), "Invalid ACT! user name or password.");
    EXPECT_TRUE(conn.IsDirty());
    // State 2 marks a record still waiting to be written. A successful submit would have set it to
    // 1, and leaving it at 2 lets a later submit send it again.
    EXPECT_EQ(conn.GetRecAt(0)->nState, 2);
    // Comparing the whole snapshots covers added, lost and altered contacts in one check.
    EXPECT_EQ(Snap(m_store.Contacts()), before);

    // The other user's password does not open this user; an empty one none.
    conn.SetPassword("other secret");
    EXPECT_FALSE(conn.LoadAll());
    conn.SetPassword("");
    EXPECT_FALSE(conn.LoadAll());
    EXPECT_STREQ(conn.GetLastErrorMsg(), "Invalid ACT! user name or password.");

    // A database that is not there is never made.
    conn.SetPassword(kPassword);
    conn.SetDatabaseName(m_dir.File("Elsewhere/Missing.pad").c_str());
    EXPECT_FALSE(conn.LoadAll());
    EXPECT_EQ(std::string(conn.GetLastErrorMsg()),
              "Cannot open the ACT! database " + m_dir.File("Elsewhere/Missing.pad") + ": there is no such file");
    // The folder is checked as well as the message, since opening a database at a new path could
    // otherwise leave an empty folder behind.
    EXPECT_FALSE(qb::fs::DirectoryExists(m_dir.File("Elsewhere")));
    // An empty name is told apart from a missing file and gets a message of its own.
    conn.SetDatabaseName("");
    EXPECT_FALSE(conn.LoadAll());
    EXPECT_STREQ(conn.GetLastErrorMsg(), "No ACT! database is given.");
}

TEST_F(ACTEndToEnd, AnAgentErrorKeepsTheRecordsQueued) {
    CxACTNoteUtil conn;
    Configure(conn);
    ASSERT_TRUE(conn.LoadAll()) << conn.GetLastErrorMsg();
    for (const char* text : {"First new note", "Second new note"}) {
        auto rec = Zeroed<tagCommNoteRec>();
        qb::CopyText(rec->szSubject, text);
        qb::CopyText(rec->szNote, text);
        ASSERT_TRUE(conn.AddRecord(rec.get(), false));
    }
    // Each row names a case, an environment variable with its value, and the message expected from
    // the submit. The last two arguments give the way to count stored notes and the count that
    // must hold throughout: the three seeded ones.
    qb::test::ExpectRefusedSubmitsKeepTheRecordsQueued(
        conn,
        {{"a record fails", "QB_ACT_AGENT_FAIL_AT", "5", "No change was saved to the ACT! notes."},
         {"the agent reports errors", "QB_ACT_AGENT_ERRORS", "ACT! is busy|The database is locked",
          "No change was saved to the ACT! notes."}},
        [&] { return m_store.Notes().size(); }, 3);
    {
        // The error file's last message is the one read.
        ScopedEnv hook("QB_ACT_AGENT_ERRORS", "one|two|three");
        // The load returns true although the agent reported errors, so the return value is not
        // enough to tell whether a run was clean. Other tests therefore check HasError as well.
        EXPECT_TRUE(conn.LoadAll());
        EXPECT_STREQ(conn.GetLastErrorMsg(), "three");
    }
    {
        // A damaged or missing data file after a load is said; the previous
        // run's file is never taken.
        ScopedEnv hook("QB_ACT_AGENT_SHORT_DATA", "1");
        // Here the load itself fails, unlike the case above, where the data file was usable and
        // only messages were reported.
        EXPECT_FALSE(conn.LoadAll());
        EXPECT_NE(std::string(conn.GetLastErrorMsg()).find("is damaged"), std::string::npos);
    }
    {
        ScopedEnv hook("QB_ACT_AGENT_NO_DATA", "1");
        EXPECT_FALSE(conn.LoadAll());
        EXPECT_NE(std::string(conn.GetLastErrorMsg()).find("wrote no data file"), std::string::npos);
    }
    // Run without the hooks, which ended with their blocks. The two notes are queued again after
    // this load, and the total of five at the end is the three seeded notes plus these two.
    ASSERT_TRUE(conn.LoadAll()) << conn.GetLastErrorMsg();
    for (const char* text : {"First new note", "Second new note"}) {
        auto rec = Zeroed<tagCommNoteRec>();
        qb::CopyText(rec->szNote, text);
        ASSERT_TRUE(conn.AddRecord(rec.get(), false));
    }
    ASSERT_TRUE(conn.SubmitChanges()) << conn.GetLastErrorMsg();
    EXPECT_FALSE(conn.IsDirty());
    EXPECT_EQ(m_store.Notes().size(), 5u);
}

// A submit whose agent was killed in its middle, or ended at the time-out
// after its commit, fails and keeps its records; sent again, each record
// makes one contact: those that landed are found by their keys, not added
// twice. A record added twice on purpose still makes two.
TEST_F(ACTEndToEnd, AFailedSubmitKeepsItsRecordsAndTheNextSavesEachOnce) {
    qb::test::ExpectFailedSubmitsSaveEachRecordOnce<CxACTAddrUtil>(
        "QB_ACT_AGENT", "Torvane.ActAddrAgent.exe", [&](CxACTAddrUtil& conn) { Configure(conn); },
        qb::test::AddContactNamed<CxACTAddrUtil>,
        [&] {
            // First names go into a list that keeps repeats, so a contact saved twice appears
            // twice and cannot hide.
            std::vector<std::string> all;
            for (const ActContact& contact : m_store.Contacts()) all.push_back(contact.Text(8));
            return all;
        });
}

TEST_F(ACTEndToEnd, ThePasswordIsInNoLogNorFileLeftBehind) {
    {
        // The block ends the connectors before the folder is searched, so what is found there is
        // what a finished program leaves behind.
        CxACTAddrUtil conn;
        Configure(conn);
        ASSERT_TRUE(conn.LoadAll()) << conn.GetLastErrorMsg();
        auto rec = Zeroed<tagCommAddrRec>();
        qb::CopyText(rec->szFirstName, "Eve");
        ASSERT_TRUE(conn.AddRecord(rec.get(), false));
        ASSERT_TRUE(conn.SubmitChanges()) << conn.GetLastErrorMsg();
        CxACTTaskUtil tasks;
        Configure(tasks);
        ASSERT_TRUE(tasks.LoadAll()) << tasks.GetLastErrorMsg();
        // The refused login comes last for this connector. Its password must stay out of the files
        // just like the right one, and its error message is text that the logs are expected to
        // contain.
        Configure(conn, "wrong password");
        EXPECT_FALSE(conn.LoadAll());
    }
    // The agents logged at level 3 into the work folder.
    EXPECT_TRUE(qb::test::NoSecretsAndLogged(m_dir.Path(), {kPassword, "wrong password"},
                                             "Invalid ACT! user name or password."));
    // The agent's last run for contacts ended in a refused login, so this also covers the removal
    // of the parameter file after a failure.
    EXPECT_FALSE(qb::fs::FileExists(m_dir.File("ACTAddrParam.dat")));
    EXPECT_FALSE(qb::fs::FileExists(m_dir.File("ACTTaskParam.dat")));
}

TEST_F(ACTEndToEnd, AtTheTimeOutTheAgentStopsBeforeTheSubmitReports) {
    // The log named here is in the test's folder because Configure points the debug path there.
    // The contacts are counted in the store itself, independently of what the connector reports.
    qb::test::ExpectTheTimeOutStopsTheAgentBeforeTheSubmitReports<CxACTAddrUtil>(
        "QB_ACT_AGENT", "Torvane.ActAddrAgent.exe", [&](CxACTAddrUtil& conn) { Configure(conn); },
        qb::test::AddContactNamed<CxACTAddrUtil>, m_dir.File("appdebug.log"),
        [&] { return m_store.Contacts().size(); });
}

// ---- a two-way notes pass against Outlook ----------------------------------------

template <class Conn>
class ConnAdapter : public qb::core::NoteAdapter {
public:
    // Lets the sync engine drive a note connector of either program. The adapter keeps a
    // reference, so the connector has to outlive it.
    explicit ConnAdapter(Conn& conn) : m_conn(conn) {}
    CommNoteMgr* Manager() override { return m_conn.GetDataMgr(); }
    bool SyncRecord(tagCommNoteRec* rec) override { return m_conn.SyncRecord(rec, false); }
    bool AddRecord(tagCommNoteRec* rec) override { return m_conn.AddRecord(rec, false); }
    bool UpdateRecord(tagCommNoteRec* rec, int index) override { return m_conn.UpdateRecord(rec, index, false); }
    // The calls above queue changes in the connector, and the database is written when
    // SubmitChanges runs. The engine has to know this, because a record accepted earlier can still
    // fail at the submit.
    bool DefersWrites() const override { return true; }
    qb::core::SubmitResult SubmitChanges() override {
        bool ok = m_conn.SubmitChanges();
        // The error is looked at before the return value, so that a message left by the agent
        // reaches the result even if the submit returned true. A failure without a message comes
        // back as false with an empty text.
        if (m_conn.HasError()) return {false, m_conn.GetLastErrorMsg()};
        return {ok, {}};
    }

private:
    Conn& m_conn;
};

TEST_F(ACTEndToEnd, ATwoWayNotesPassMatchesAnOutlookNoteWithTheSameFirstLine) {
    // Set before anything asks for the default Outlook store, and kept until the test ends, so the
    // seeding below and the connector's runs use the same file.
    ScopedEnv outlookStore("QB_OUTLOOK_STORE", m_dir.File("Outlook.db"));
    {
        // The seeding store lives in its own block and is closed before the Outlook connector
        // loads.
        OutlookStore outlook;
        ASSERT_TRUE(outlook.Open(OutlookStore::DefaultPath()));
        std::string text, error;
        ASSERT_TRUE(qb::fs::ReadWholeFile(QB_OUTLOOK_NOTES, &text));
        ASSERT_TRUE(SeedFromText(outlook, text, &error)) << error;
    }
    CxMAPINoteUtil outlook;
    outlook.SetTempFilePath(m_dir.Folder().c_str());
    CxACTNoteUtil act;
    Configure(act);
    ConnAdapter<CxMAPINoteUtil> first(outlook);
    ConnAdapter<CxACTNoteUtil> second(act);
    // Runs one complete sync and returns how many records were written and which conflicts were
    // asked about. It loads both sides afresh, so a second call sees what the first one really
    // stored.
    auto pass = [&]() {
        EXPECT_TRUE(outlook.LoadAll()) << outlook.GetLastErrorMsg();
        EXPECT_TRUE(act.LoadAll()) << act.GetLastErrorMsg();
        // Each call sets the status and partner of the records in the manager it is called on, so
        // both directions are needed before the rows are filled.
        outlook.GetDataMgr()->CompareAll(act.GetDataMgr());
        act.GetDataMgr()->CompareAll(outlook.GetDataMgr());
        qb::test::FakeRows<tagCommNoteRec> rows;
        rows.Fill(*outlook.GetDataMgr(), *act.GetDataMgr(), false);
        qb::core::PassSides<tagCommNoteRec, CommNoteMgr> sides;
        // Side 0 is Outlook and side 1 is ACT!. The adapters, the texts and the order of the
        // managers in Fill must agree on this, or changes would be sent to the wrong program.
        sides.adapter[0] = &first;
        sides.adapter[1] = &second;
        sides.texts[0].submitErrorFormat = "Error occurred when updating Outlook Notes: %s";
        sides.texts[1].submitErrorFormat = "Error occurred when updating ACT! Notes: %s";
        qb::core::PassTexts texts;
        texts.history[2] = "Notes: two-way";
        qb::test::ScriptedUi ui;
        // The scripted answer lets the first side win, which is Outlook. That is why the ACT!
        // shopping list ends up with Outlook's text further down.
        ui.fallback = {true, qb::core::kConflictFirstWins, true, false};
        // Starting from "ask" makes the engine put the conflict to the scripted user, which the
        // test then finds in the list of questions.
        int action = qb::core::kConflictAsk;
        qb::core::PassContext ctx;
        ctx.ui = &ui;
        ctx.confAction = &action;
        const qb::core::PassResult result =
            qb::core::RunListPass(qb::core::kModeTwoWay, true, rows, sides, texts, ctx);
        EXPECT_FALSE(result.Failed());
        EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
        return std::make_pair(result.updated, ui.asked);
    };

    // Before the pass the ACT! note "Shopping list" is the Outlook one's
    // partner, in conflict (the bodies differ), not new.
    ASSERT_TRUE(outlook.LoadAll()) << outlook.GetLastErrorMsg();
    ASSERT_TRUE(act.LoadAll()) << act.GetLastErrorMsg();
    // Only the ACT! side is compared here, as only an ACT! record is looked at. The pass below
    // loads again and does its own comparison.
    act.GetDataMgr()->CompareAll(outlook.GetDataMgr());
    tagCommNoteRec* list = act.GetDataMgr()->GetRecAt(0);
    EXPECT_EQ(list->nStatus, kStatusConflict);
    ASSERT_NE(list->pPartner, nullptr);
    EXPECT_STREQ(list->pPartner->szSubject, "Shopping list");

    auto [written, asked] = pass();
    // One question for one conflict: notes that exist on just one side are copied without asking.
    EXPECT_EQ(asked, std::vector<std::string>{"Shopping list/Shopping list"});
    EXPECT_EQ(written, 4);  // the conflict, Outlook's own note, ACT!'s two
    std::vector<ActNote> notes = m_store.Notes();
    // ACT! had three notes and gains Outlook's own one, while the conflict changes a note in place
    // and adds none. The new note is the last in the list.
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0].text, "Shopping list\r\nMilk\r\nBread\r\nEggs");
    EXPECT_EQ(notes[3].text, "Door code 4711");

    // Loaded again, both sides are the same; a second pass writes nothing.
    auto [again, askedAgain] = pass();
    EXPECT_EQ(again, 0);
    EXPECT_TRUE(askedAgain.empty());
    // The statuses come from the comparison inside the second pass, made on freshly loaded
    // records, so they show that what was written reads back as equal.
    for (tagCommNoteRec* r = act.GetDataMgr()->GetFirstRec(); r; r = act.GetDataMgr()->GetNextRec())
        EXPECT_EQ(r->nStatus, kStatusSame) << r->szSubject;
    // Outlook also arrives at four, as it received the two notes that only ACT! had. Equal totals
    // after the second pass show that no note was copied twice.
    EXPECT_EQ(outlook.GetRecCount(), 4u);
    EXPECT_EQ(m_store.Notes().size(), 4u);
}

}  // namespace
