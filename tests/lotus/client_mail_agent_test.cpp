// The Notes calendar, tasks and notebook end to end: the sync programs'
// connectors run the agents "Torvane.NotesDateAgent.exe",
// "Torvane.NotesTaskAgent.exe" and "Torvane.NotesNoteAgent.exe" on the Notes
// access library against the seeded mail and notebook databases, local and
// on a server under an access list and an ID file; "lndb dump" shows what
// reached them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "common/agent/CxAgentDataReader.h"
#include "common/lotus/CxLNDate.h"
#include "common/lotus/CxLNNote.h"
#include "common/lotus/CxLNTask.h"
#include "platform/notes/notesfixture.h"
#include "platform/win/files.h"
#include "platform/win/oletime.h"
#include "platform/win/profile.h"
#include "platform/win/strutil.h"
#include "tests/lotus/LotusTestSupport.h"
#include "tests/notes/NotesInstallFixture.h"
#include "tests/support/Records.h"
#include "tests/support/TempDir.h"

namespace {

// Takes local time with the month counted from 1: April 2025 becomes tm_year 125 and tm_mon 3. The
// -1 leaves it to mktime to decide whether daylight saving applies, so the hour stays the one
// given.
int32_t TimeT(int y, int m, int d, int h) {
    tm parts{};
    parts.tm_year = y - 1900;
    parts.tm_mon = m - 1;
    parts.tm_mday = d;
    parts.tm_hour = h;
    parts.tm_isdst = -1;
    return static_cast<int32_t>(mktime(&parts));
}

// The parameter: the databases on a server under an access list and an ID
// file, or local.
class LotusMailEndToEnd : public ::testing::TestWithParam<bool> {
protected:
    // The order of the pairs fixes the indexes used by Dump: 0 is the mail database, 1 the
    // notebook.
    void SetUp() override {
        inst.UseRegistryFile();
        const bool server = GetParam();
        for (const auto& [file, seed] : {std::pair{"mail/jdoe.nsf", "mail.txt"}, std::pair{"notebook.nsf", "notebook.txt"}}) {
            std::string path = server ? inst.MakeServerDb("Srv/Org", file) : inst.MakeDb(file);
            paths.push_back(path);
            qb::notes::Store store;
            ASSERT_EQ(store.Open(path), LNSTATUS_OK);
            std::string error;
            ASSERT_TRUE(qb::notes::SeedFromText(store, qb::test::SeedText(seed), &error)) << error;
            if (server) {
                // With no access by default and one entry for John Doe, a server run gets through
                // only if the agent opens the database under the name in the ID file made below.
                store.SetAcl("-Default-", qb::notes::kNoAccess);
                store.SetAcl("John Doe/Acme", qb::notes::kEditor);
            }
        }
        if (server) inst.MakeId("jdoe.id", "CN=John Doe/O=Acme", "Sup3rSecret");
        // This is a setting of the class and not of one connector, so it would outlive the test;
        // TearDown resets it.
        CxAgentDataReader::SetAgentFolder(QB_AGENT_DIR);
    }
    void TearDown() override { CxAgentDataReader::SetAgentFolder(""); }

    // The account of the sync program: on the server, the user's mail
    // database is formed from the server and the user name.
    void Setup(CxLNBaseUtil& conn, bool notebook = false) {
        // The connector's working files go to this folder, which is how the stop test knows where
        // to find LNTask.ini.
        conn.SetTempFilePath(work.Folder().c_str());
        conn.SetDebugPath(work.Folder().c_str());
        conn.SetDebugLevel(3);
        conn.EnableDebug(true);
        if (GetParam()) {
            conn.SetServerName("Srv/Org");
            conn.SetUserName("jdoe");
            conn.SetPassword("Sup3rSecret");
            conn.SetIDFile((inst.Data() + "/jdoe.id").c_str());
            // A notebook cannot be derived from the user name, so its full path is given, with
            // "!!" between server and file.
            if (notebook) conn.SetMailDBName("Srv/Org!!notebook.nsf");
        } else {
            conn.SetMailDBName(notebook ? "notebook.nsf" : "mail/jdoe.nsf");
        }
    }
    // Reads the database through a separate program, so the checks see what was stored and not
    // what a connector still holds in memory.
    std::string Dump(int db) { return qb::test::CommandOutput(std::string(QB_LNDB) + " dump '" + paths[db] + "'"); }

    qb::test::NotesInstall inst;
    qb::test::TempDir work;
    // Filled by SetUp in seeding order and indexed by Dump.
    std::vector<std::string> paths;
};

// Runs every test of the suite twice, false for local and true for the server, with the same
// expected documents both times.
INSTANTIATE_TEST_SUITE_P(LocalAndServer, LotusMailEndToEnd, ::testing::Values(false, true));

TEST_P(LotusMailEndToEnd, Calendar) {
    CxLNDateUtil cal;
    Setup(cal);
    ASSERT_TRUE(cal.LoadAll()) << cal.GetLastErrorMsg();
    EXPECT_FALSE(cal.HasError()) << cal.GetLastErrorMsg();
    ASSERT_EQ(cal.GetRecCount(), 5u);  // the answer left out
    const tagCommDateRec* lunch = cal.GetDataMgr()->GetRecAt(4);
    EXPECT_EQ(lunch->stStart.wHour, 12);
    EXPECT_EQ(lunch->stStart.wMinute, 30);
    EXPECT_EQ(cal.GetDataMgr()->GetRecAt(3)->nAllDay, 1);
    // Taken before any change, so that the untouched documents can be compared word for word
    // afterwards.
    const std::string before = Dump(0);

    tagCommDateRec holiday{};
    qb::CopyText(holiday.szDescription, "Holiday");
    holiday.nAllDay = 1;
    holiday.stStart = qb::test::St(2025, 7, 1);
    holiday.stEnd = qb::test::St(2025, 7, 1, 23, 59);
    holiday.Repeat.nType = kRepeatWeekly;
    holiday.Repeat.nInterval = 2;
    // One bit per weekday: 4 + 16 = 20. The same number reaches the document as RepeatAdjust.
    holiday.Repeat.nWeekDays = 20;  // Tuesday and Thursday
    holiday.Repeat.bHasEnd = 1;
    holiday.Repeat.stEndDate = qb::test::St(2025, 9, 30);
    // SyncRecord looks for a matching record first. The holiday has none and is queued as a new
    // entry; the dentist below is found despite its new location and queued as an update. Nothing
    // reaches the database before SubmitChanges.
    ASSERT_TRUE(cal.SyncRecord(&holiday, false));
    // The change is made in a copy, which leaves the loaded record as it was for SyncRecord to
    // compare with.
    tagCommDateRec dentist = *cal.GetDataMgr()->GetRecAt(0);
    qb::CopyText(dentist.szLocation, "Dr. Weiss, Marktplatz 1");
    ASSERT_TRUE(cal.SyncRecord(&dentist, false));
    ASSERT_TRUE(cal.SubmitChanges()) << cal.GetLastErrorMsg();
    EXPECT_FALSE(cal.HasError()) << cal.GetLastErrorMsg();
    const std::string after = Dump(0);
    // The expected text is the old document with one line replaced, so any other item the update
    // altered or dropped would fail here.
    EXPECT_EQ(qb::test::DocumentOf(after, 4),
              qb::test::Replaced(qb::test::DocumentOf(before, 4), "Location = Dr. Weiss, Hauptstraße 5",
                                 "Location = Dr. Weiss, Marktplatz 1"));
    for (int id : {8, 12, 16, 20, 24, 28}) EXPECT_EQ(qb::test::DocumentOf(after, id), qb::test::DocumentOf(before, id)) << id;
    // The ids run in steps of 4 and the seeded mail database ends at 44, so the first new document
    // is 48. It shows how the record is laid out: all day as AppointmentType 2, the interval of 2
    // weeks as RepeatInterval, and the end of the rule as RepeatUntil.
    EXPECT_EQ(qb::test::DocumentOf(after, 48),
              "Form = Appointment\nAppointmentType = 2\n$Alarm (number) = 1\n$AlarmDescription = Ring Me\n"
              "$AlarmOffset (number) = -5\nORGTABLE = C0\n$PublicAccess = 1\nFrom = From\nSendTo = \n"
              "_ViewIcon (number) = 160\nSubject = Holiday\nRepeats = 1\nEndDateTime (time) = 2025-07-01 23:59:00\n"
              "StartDateTime (time) = 2025-07-01 00:00:00\nRepeatUnit = W\nRepeatInterval = 2\nRepeatAdjust = 20\n"
              "RepeatStartDate (time) = 2025-07-01 00:00:00\nRepeatHow = W\nRepeatUntil (time) = 2025-09-30 00:00:00\n"
              "RepeatForUnit = W\nRepeatFor (number) = 5\nRepeatCustom (time) = 2025-07-01 00:00:00\n");

    // Loaded again, the all-day event is the same event.
    CxLNDateUtil again;
    // A fresh connector has nothing but the database to load from, so this checks the whole way
    // there and back.
    Setup(again);
    ASSERT_TRUE(again.LoadAll()) << again.GetLastErrorMsg();
    ASSERT_EQ(again.GetRecCount(), 6u);
    const tagCommDateRec* loaded = again.GetDataMgr()->GetRecAt(5);
    EXPECT_EQ(loaded->nAllDay, 1);
    EXPECT_EQ(loaded->Repeat.nType, kRepeatWeekly);
    EXPECT_EQ(loaded->Repeat.nInterval, 2);
    EXPECT_EQ(loaded->Repeat.nWeekDays, 20);
    EXPECT_EQ(loaded->Repeat.bHasEnd, 1);
    EXPECT_EQ(loaded->Repeat.stEndDate.wMonth, 9);
    tagCommDateRec* match = nullptr;
    int index = -1;
    EXPECT_EQ(again.GetDataMgr()->MatchRec(&holiday, &match, &index), 1);
    EXPECT_EQ(index, 5);
    // False means there was nothing to do. If the reloaded event failed to match the one that was
    // sent, every further sync would add it once more.
    EXPECT_FALSE(again.SyncRecord(&holiday, false));
}

TEST_P(LotusMailEndToEnd, Tasks) {
    CxLNTaskUtil tasks;
    Setup(tasks);
    ASSERT_TRUE(tasks.LoadAll()) << tasks.GetLastErrorMsg();
    ASSERT_EQ(tasks.GetRecCount(), 4u);
    // The priority numbers differ on the two sides: Importance 0, 1 and 2 load as priority 1, 0
    // and 2, and a missing item loads as 0.
    EXPECT_EQ(tasks.GetDataMgr()->GetRecAt(3)->nPriority, 0);  // no importance: normal
    EXPECT_EQ(tasks.GetDataMgr()->GetRecAt(1)->bPrivate, 1);
    EXPECT_EQ(tasks.GetDataMgr()->GetRecAt(2)->bCompleted, 1);
    const std::string before = Dump(0);

    tagCommTaskRec call{};
    qb::CopyText(call.szSubject, "Call the plumber");
    qb::CopyText(call.szNote, "The kitchen tap\nBefore Friday");
    call.nPriority = 1;
    // The due date is local time, so the document must show 17:00 whatever the time zone of the
    // machine.
    call.tmDueDate = TimeT(2025, 4, 10, 17);
    call.bPrivate = 1;
    ASSERT_TRUE(tasks.SyncRecord(&call, false));
    tagCommTaskRec flights = *tasks.GetDataMgr()->GetRecAt(2);
    flights.nPriority = 1;
    ASSERT_TRUE(tasks.SyncRecord(&flights, false));
    ASSERT_TRUE(tasks.SubmitChanges()) << tasks.GetLastErrorMsg();
    EXPECT_FALSE(tasks.HasError()) << tasks.GetLastErrorMsg();
    const std::string after = Dump(0);
    // Priority 1 is written as Importance 0. The other items of the document must come through the
    // update unchanged.
    EXPECT_EQ(qb::test::DocumentOf(after, 36), qb::test::Replaced(qb::test::DocumentOf(before, 36), "Importance = 1", "Importance = 0"));
    for (int id : {4, 28, 32, 40, 44}) EXPECT_EQ(qb::test::DocumentOf(after, id), qb::test::DocumentOf(before, id)) << id;
    // The private flag arrives as $PublicAccess 0, where the open calendar entry above has 1. The
    // line break in the note appears as \n in the dump because the body is printed on one line.
    EXPECT_EQ(qb::test::DocumentOf(after, 48),
              "Form = Task\nTaskType = 1\n$Alarm (number) = 1\n$AlarmDescription = Ring Me\n"
              "$AlarmOffset (number) = -5\nORGTABLE = T0\n$PublicAccess = 0\nFrom = From\nSendTo = \n"
              "_ViewIcon (number) = 160\nSubject = Call the plumber\nBody (richtext) = The kitchen tap\\nBefore Friday\n"
              "DueDateTime (time) = 2025-04-10 17:00:00\nImportance = 0\n");

    CxLNTaskUtil again;
    Setup(again);
    ASSERT_TRUE(again.LoadAll()) << again.GetLastErrorMsg();
    ASSERT_EQ(again.GetRecCount(), 5u);
    const tagCommTaskRec* loaded = again.GetDataMgr()->GetRecAt(4);
    EXPECT_EQ(loaded->nPriority, 1);
    EXPECT_EQ(loaded->tmDueDate, call.tmDueDate);
    EXPECT_EQ(loaded->bPrivate, 1);
    // Subject, note, priority, due date and private flag have all survived the round trip, so the
    // second sync finds no difference.
    EXPECT_FALSE(again.SyncRecord(&call, false));
}

TEST_P(LotusMailEndToEnd, Notebook) {
    CxLNNoteUtil book;
    // The second argument selects the notebook database, which Dump knows as index 1.
    Setup(book, true);
    ASSERT_TRUE(book.LoadAll()) << book.GetLastErrorMsg();
    ASSERT_EQ(book.GetRecCount(), 3u);  // answers too
    const std::string before = Dump(1);
    tagCommNoteRec packing{};
    qb::CopyText(packing.szSubject, "Packing list");
    qb::CopyText(packing.szNote, "Boots\r\nRain coat");
    ASSERT_TRUE(book.SyncRecord(&packing, false));
    tagCommNoteRec books = *book.GetDataMgr()->GetRecAt(1);
    // The record separates lines with a carriage return and a line feed; the stored body has a
    // single break for each pair.
    qb::CopyText(books.szNote, "Middlemarch\r\nThe Leopard\r\nStoner");
    ASSERT_TRUE(book.SyncRecord(&books, false));
    ASSERT_TRUE(book.SubmitChanges()) << book.GetLastErrorMsg();
    EXPECT_FALSE(book.HasError()) << book.GetLastErrorMsg();
    const std::string after = Dump(1);
    // The common note record does not carry the diary date, yet the update must leave it in place.
    // The new note below has none.
    EXPECT_EQ(qb::test::DocumentOf(after, 8), "Form = JournalEntry\nSubject = Books to read\nDiaryDate (time) = 2025-02-14\n"
                                    "Body (richtext) = Middlemarch\\nThe Leopard\\nStoner\n");
    EXPECT_EQ(qb::test::DocumentOf(after, 16), "Form = JournalEntry\nSubject = Packing list\nBody (richtext) = Boots\\nRain coat\n");
    for (int id : {4, 12}) EXPECT_EQ(qb::test::DocumentOf(after, id), qb::test::DocumentOf(before, id)) << id;

    CxLNNoteUtil again;
    Setup(again, true);
    ASSERT_TRUE(again.LoadAll()) << again.GetLastErrorMsg();
    ASSERT_EQ(again.GetRecCount(), 4u);
    // The line ends changed on the way into the database, and still the note must count as equal,
    // or it would be sent again at every sync.
    EXPECT_FALSE(again.SyncRecord(&packing, false));
}

// The stop request does not depend on where the database lies.
class LotusMailStop : public LotusMailEndToEnd {};
// The derived fixture is a suite of its own, so its test runs once, on the local database, and the
// tests of the base suite are not repeated.
INSTANTIATE_TEST_SUITE_P(Local, LotusMailStop, ::testing::Values(false));

TEST_P(LotusMailStop, AStopInTheMiddleOfASubmitSavesNothingAndKeepsTheRecords) {
    CxLNTaskUtil tasks;
    Setup(tasks);
    ASSERT_TRUE(tasks.LoadAll()) << tasks.GetLastErrorMsg();
    // A long queue gives the stopper, which looks once a millisecond, time to place its request
    // while the submit is still running.
    for (int i = 0; i < 150; ++i) {
        tagCommTaskRec rec{};
        qb::CopyText(rec.szSubject, "Task " + std::to_string(i));
        ASSERT_TRUE(tasks.AddRecord(&rec, false));
    }
    // Another program asks the agent to stop as soon as it runs.
    const std::string ini = work.File("LNTask.ini");
    // Shared by both threads, hence atomic. It ends the polling loop if the agent never reports
    // that it runs; otherwise join would wait forever.
    std::atomic<bool> done{false};
    std::thread stopper([&] {
        while (!done && GetPrivateProfileIntA("Status", "Running", 0, ini.c_str()) == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        WritePrivateProfileStringA("Status", "Stop", "1", ini.c_str());
    });
    // This has to be EXPECT: a failed ASSERT would return while the thread is still joinable, and
    // its destructor would end the whole program.
    EXPECT_FALSE(tasks.SubmitChanges());
    // Set before join, so that the stopper can leave its loop.
    done = true;
    stopper.join();
    EXPECT_TRUE(tasks.HasError());
    EXPECT_STREQ(tasks.GetLastErrorMsg(), "No change was saved to the Lotus Notes database mail/jdoe.nsf.");
    // Nothing of the submit is kept, and its records stay queued.
    EXPECT_EQ(qb::test::DocumentOf(Dump(0), 44 + 4), "<missing>");
    // The queue must survive the failure, because the second submit below sends the same records
    // without adding them again.
    EXPECT_TRUE(tasks.IsDirty());
    // Sent again, each goes in once.
    ASSERT_TRUE(tasks.SubmitChanges()) << tasks.GetLastErrorMsg();
    const std::string after = Dump(0);
    // 150 new documents after 44 end at 44 + 600 = 644. A record sent twice, or one left over from
    // the stopped run, would put a document at 648 as well.
    EXPECT_NE(qb::test::DocumentOf(after, 44 + 4 * 150), "<missing>");
    EXPECT_EQ(qb::test::DocumentOf(after, 44 + 4 * 151), "<missing>");
}

}  // namespace
