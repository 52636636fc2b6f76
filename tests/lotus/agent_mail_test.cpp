// The calendar, tasks and notebook classes of the Notes access library: their
// field tables and their agent halves against the seeded mail and notebook
// databases.
#include <gtest/gtest.h>

#include <string>

#include "common/lotus/CxLNDate.h"
#include "common/lotus/CxLNNote.h"
#include "common/lotus/CxLNTask.h"
#include "platform/notes/notesfixture.h"
#include "platform/win/codepage.h"
#include "platform/win/files.h"
#include "platform/win/oletime.h"
#include "platform/win/strutil.h"
#include "tests/lotus/LotusTestSupport.h"
#include "tests/notes/NotesInstallFixture.h"
#include "tests/support/Records.h"
#include "tests/support/TempDir.h"

namespace {

using qb::test::NotesInstall;
using qb::test::Ole;

// The records hold text in the ANSI code page while these sources are UTF-8, so expected values
// with letters such as ß are converted before they are compared.
std::string Ansi(const char* utf8) { return qb::cp::Utf8ToAnsi(utf8); }

// ---- Field tables ---------------------------------------------------------------------

TEST(LotusKitTables, TheCalendarFieldTable) {
    // The count includes row 0, which cannot be asked for: valid rows are 1 to 27, and both 0 and
    // 28 are refused below.
    EXPECT_EQ(CxLNDateUtil::GetFieldCount(), 28u);
    tagLNRecField row{};
    ASSERT_TRUE(CxLNDateUtil::GetFieldInfo(1, &row));
    // Rows count from 1 and field ids from 0, so row 1 has id 0 and row 13 has id 12. Mixing up
    // the two is an error of one field.
    EXPECT_EQ(row.nID, 0);
    EXPECT_STREQ(row.szName, "Subject");
    ASSERT_NE(CxLNDateUtil::GetFieldInfo(13), nullptr);
    EXPECT_EQ(CxLNDateUtil::GetFieldInfo(13)->nID, 12);
    EXPECT_STREQ(CxLNDateUtil::GetFieldName(13), "End Time Zone");
    // Row 14 lies inside the table but is blank: the pointer is valid, while the id is 0 and the
    // name empty. An id of 0 alone therefore does not mean Subject.
    ASSERT_NE(CxLNDateUtil::GetFieldInfo(14), nullptr);
    EXPECT_EQ(CxLNDateUtil::GetFieldInfo(14)->nID, 0);
    EXPECT_STREQ(CxLNDateUtil::GetFieldName(14), "");
    EXPECT_EQ(CxLNDateUtil::GetFieldInfo(10)->nType, kLNFieldDate);
    EXPECT_FALSE(CxLNDateUtil::GetFieldInfo(0, &row));
    EXPECT_FALSE(CxLNDateUtil::GetFieldInfo(28, &row));

    tagCxLNDateRec rec{};
    qb::CopyText(rec.szSubject, "Dentist");
    qb::CopyText(rec.szBody, "Bring the card");
    qb::CopyText(rec.szEndTimeZone, "CET");
    rec.dtStartDateTime = 45000;
    EXPECT_STREQ(CxLNDateUtil::GetFieldText(&rec, 0), "Dentist");
    EXPECT_STREQ(CxLNDateUtil::GetFieldText(&rec, 4), "Bring the card");
    // GetFieldText takes the field id and not the row: 12 here is the End Time Zone that
    // GetFieldName finds at 13.
    EXPECT_STREQ(CxLNDateUtil::GetFieldText(&rec, 12), "CET");
    // An id without text to give, or one past the table, yields an empty string and not null, so
    // callers can use the result directly.
    EXPECT_STREQ(CxLNDateUtil::GetFieldText(&rec, 9), "");
    EXPECT_STREQ(CxLNDateUtil::GetFieldText(&rec, 28), "");
    // The body is available as text only; asking for its value gives null although the record has
    // one.
    EXPECT_EQ(CxLNDateUtil::GetFieldValue(&rec, 4), nullptr);
    tagCommDateRec comm{};
    // The setter fills the common record, whose layout differs from the Notes one: id 4 is read
    // from szBody above but lands in szNote here.
    EXPECT_TRUE(CxLNDateUtil::SetFieldValueByText(1, "Room 1", &comm));
    EXPECT_TRUE(CxLNDateUtil::SetFieldValueByText(4, "A note", &comm));
    EXPECT_STREQ(comm.szLocation, "Room 1");
    EXPECT_STREQ(comm.szNote, "A note");
    // A field the setter does not handle and a null text are both reported as false.
    EXPECT_FALSE(CxLNDateUtil::SetFieldValueByText(2, "1", &comm));
    EXPECT_FALSE(CxLNDateUtil::SetFieldValueByText(1, nullptr, &comm));
}

TEST(LotusKitTables, TheTaskAndNotebookFieldTables) {
    EXPECT_EQ(CxLNTaskUtil::GetFieldCount(), 31u);
    EXPECT_STREQ(CxLNTaskUtil::GetFieldName(6), "Private");
    EXPECT_EQ(CxLNTaskUtil::GetFieldInfo(6)->nType, 3);
    EXPECT_EQ(CxLNTaskUtil::GetFieldInfo(6)->nSize, 1);
    EXPECT_STREQ(CxLNTaskUtil::GetFieldName(17), "Alarm String");
    // As in the calendar, the rows after the last named one are blank: 17 still has a name, 18 has
    // id 0. Row 31 equals the count and is out of range.
    EXPECT_EQ(CxLNTaskUtil::GetFieldInfo(18)->nID, 0);
    EXPECT_EQ(CxLNTaskUtil::GetFieldInfo(31), nullptr);
    tagCxLNTaskRec task{};
    EXPECT_STREQ(CxLNTaskUtil::GetFieldText(&task, 0), "");
    tagCommTaskRec ct{};
    // Even id 0 is refused: the task setter does not take the field that the calendar table calls
    // Subject.
    EXPECT_FALSE(CxLNTaskUtil::SetFieldValueByText(0, "x", &ct));

    // The notebook has no field table. With a count of 0 each lookup is out of range and gives
    // false, null or an empty name, depending on its return type.
    EXPECT_EQ(CxLNNoteUtil::GetFieldCount(), 0u);
    tagLNRecField row{};
    EXPECT_FALSE(CxLNNoteUtil::GetFieldInfo(1, &row));
    EXPECT_EQ(CxLNNoteUtil::GetFieldInfo(1), nullptr);
    EXPECT_STREQ(CxLNNoteUtil::GetFieldName(1), "");
    tagCommNoteRec cn{};
    EXPECT_FALSE(CxLNNoteUtil::SetFieldValueByText(0, "x", &cn));
}

// ---- Agent halves -----------------------------------------------------------------------

class LotusKitMail : public ::testing::Test {
protected:
    // Both databases are built anew for each test, so the document numbers the tests name stay
    // fixed whatever another test has saved.
    void SetUp() override {
        for (const auto& [name, seed] : {std::pair{"mail.nsf", "mail.txt"}, std::pair{"notebook.nsf", "notebook.txt"}}) {
            // Local to the loop body, so the store is gone before a class under test opens the
            // same file.
            qb::notes::Store store;
            ASSERT_EQ(store.Open(inst.MakeDb(name)), LNSTATUS_OK);
            std::string error;
            ASSERT_TRUE(qb::notes::SeedFromText(store, qb::test::SeedText(seed), &error)) << error;
        }
    }
    template <class Conn>
    void Use(Conn& conn, const char* db) {
        // The folder has to be set first, because InitErrorReport removes an old error file from
        // it.
        conn.SetTempFilePath(dir.Folder().c_str());
        conn.SetMailDBName(db);
        conn.InitErrorReport();
    }
    // The whole database as text. Comparing two dumps shows any write, including one to a document
    // the test did not mean to touch.
    std::string Dump(const char* db = "mail.nsf") { return qb::test::DumpOf(inst.Data() + "/" + db); }
    // The error file as the pass's messages so far make it.
    template <class Conn>
    std::string Error(Conn& conn, int n) {
        // Messages reach the disk only here, so the file must be written before an entry can be
        // read. Tests ask for entry 0 and expect "0" after a pass without errors.
        conn.FiniErrorReport();
        return qb::test::ErrorEntry(dir.File(conn.GetErrorFile()), n);
    }
    template <class Conn>
    typename Conn::Rec* Queue(Conn& conn, int action, int kind, const char* id) {
        // Zeroed first, so fields a test does not set are empty or 0. Action 2 with kind 1 makes a
        // new document; action 2 with kind 2 changes a loaded one.
        typename Conn::Rec rec{};
        rec.nAction = action;
        rec.nKind = kind;
        qb::CopyText(rec.szID, id);
        // The caller gets the record held by the list and fills in the rest there. The local one
        // ends with this function.
        return conn.AddRec(&rec);
    }
    NotesInstall inst;
    qb::test::TempDir dir;
};

TEST_F(LotusKitMail, TheCalendarLoad) {
    CxLNDateUtil cal;
    Use(cal, "mail.nsf");
    ASSERT_TRUE(cal.LoadFromDB());
    ASSERT_EQ(cal.GetRecCount(), 5u);  // the answer is left out, and the tasks
    const tagCxLNDateRec* dentist = cal.GetRecAt(0);
    // The id is the document number as text, the same number that DocumentOf takes to find the
    // document in a dump.
    EXPECT_STREQ(dentist->szID, "4");
    EXPECT_STREQ(dentist->szSubject, "Dentist");
    EXPECT_EQ(std::string(dentist->szLocation), Ansi("Dr. Weiss, Hauptstraße 5"));
    EXPECT_STREQ(dentist->szBody, "Bring the insurance card.");
    EXPECT_EQ(dentist->dtStartDateTime, Ole(2025, 3, 10, 9));
    EXPECT_EQ(dentist->dtEndDateTime, Ole(2025, 3, 10, 10));
    EXPECT_STREQ(dentist->szAppointmentType, "0");

    const tagCxLNDateRec* team = cal.GetRecAt(1);
    EXPECT_STREQ(team->szRepeats, "1");
    EXPECT_STREQ(team->szRepeatUnit, "W");
    EXPECT_STREQ(team->szRepeatAdjust, "2");
    EXPECT_EQ(team->nRepeatFor, 5);
    EXPECT_EQ(team->dtRepeatUntil, Ole(2025, 6, 30));
    // A paragraph break of the rich text arrives in the record as a carriage return and a line
    // feed.
    EXPECT_STREQ(team->szBody, "Weekly status\r\nBring the numbers.");

    EXPECT_STREQ(cal.GetRecAt(3)->szAppointmentType, "2");  // all day
    const tagCxLNDateRec* lunch = cal.GetRecAt(4);
    EXPECT_STREQ(lunch->szID, "20");
    // This entry keeps its date and time in separate items. The combined field stays 0, and the
    // separate ones are loaded into fields of their own, which matters when the entry is moved
    // later.
    EXPECT_EQ(lunch->dtStartDateTime, 0.0);
    EXPECT_EQ(lunch->dtStartDate, Ole(2025, 3, 12));
    EXPECT_EQ(lunch->dtStartTime, Ole(2025, 3, 12, 12, 30));
    EXPECT_EQ(lunch->dtEndTime, Ole(2025, 3, 12, 13, 30));
    EXPECT_EQ(Error(cal, 0), "0");
}

TEST_F(LotusKitMail, ItemsWhoseTypeDoesNotFitAreReadPast) {
    {
        qb::notes::Store store;
        ASSERT_EQ(store.Open(inst.Data() + "/mail.nsf"), LNSTATUS_OK);
        std::string error;
        ASSERT_TRUE(qb::notes::SeedFromText(
            store,
            "[Document]\nForm = Appointment\nSubject (time) = 2025-01-01\nlocation = Upstairs\n"
            "StartDateTime = tomorrow\nRepeatAdjust (number) = 3\n",
            &error))
            << error;
    }
    CxLNDateUtil cal;
    Use(cal, "mail.nsf");
    ASSERT_TRUE(cal.LoadFromDB());
    // The document was added last, so it is the last record.
    const tagCxLNDateRec* rec = cal.GetRecAt(cal.GetRecCount() - 1);
    EXPECT_STREQ(rec->szSubject, "");
    EXPECT_STREQ(rec->szLocation, "Upstairs");  // item names in any case
    EXPECT_EQ(rec->dtStartDateTime, 0.0);
    EXPECT_STREQ(rec->szRepeatAdjust, "");
}

TEST_F(LotusKitMail, ANewCalendarEntry) {
    CxLNDateUtil cal;
    Use(cal, "mail.nsf");
    tagCxLNDateRec* rec = Queue(cal, 2, 1, "");
    qb::CopyText(rec->szSubject, "Holiday");
    qb::CopyText(rec->szBody, "Line one\nLine two");
    rec->dtStartDateTime = Ole(2025, 7, 1);
    rec->dtEndDateTime = Ole(2025, 7, 1, 23, 59);
    qb::CopyText(rec->szAppointmentType, "2");
    // Becomes $PublicAccess = 0 in the new document; the task test further down leaves the flag at
    // 0 and gets 1.
    rec->bPrivate = 1;
    ASSERT_TRUE(cal.SaveToDB());
    EXPECT_EQ(Error(cal, 0), "0");
    // The seeded documents end before 48, so this is the new one. Besides the record's values it
    // gets fixed items such as the alarm, set 5 before the start. The empty location is not
    // written, and the "\\n" is how the dump shows the break between two body lines.
    EXPECT_EQ(qb::test::DocumentOf(Dump(), 48),
              "Form = Appointment\nAppointmentType = 2\n$Alarm (number) = 1\n$AlarmDescription = Ring Me\n"
              "$AlarmOffset (number) = -5\nORGTABLE = C0\n$PublicAccess = 0\nFrom = From\nSendTo = \n"
              "_ViewIcon (number) = 160\nSubject = Holiday\nBody (richtext) = Line one\\nLine two\n"
              "EndDateTime (time) = 2025-07-01 23:59:00\nStartDateTime (time) = 2025-07-01 00:00:00\n");
}

TEST_F(LotusKitMail, AChangedCalendarEntryWritesWhatChanged) {
    CxLNDateUtil cal;
    Use(cal, "mail.nsf");
    ASSERT_TRUE(cal.LoadFromDB());
    // Taken before the save, so each expected document is the old text with just the intended
    // change.
    const std::string before = Dump();
    tagCxLNDateRec* dentist = cal.GetRecAt(0);
    // Loaded records are written only when marked; the fourth record is left as it came.
    dentist->nAction = 2;
    dentist->nKind = 2;
    qb::CopyText(dentist->szSubject, "DENTIST");            // case only: unchanged
    dentist->dtStartDateTime = Ole(2025, 3, 10, 9, 30);     // moved
    dentist->bPrivate = 1;                                  // the access of an entry is not changed
    tagCxLNDateRec* team = cal.GetRecAt(1);
    team->nAction = 2;
    team->nKind = 2;
    team->szRepeats[0] = '\0';                              // a lost rule leaves the entry repeating
    qb::CopyText(team->szRepeatUnit, "D");
    tagCxLNDateRec* rent = cal.GetRecAt(2);
    rent->nAction = 2;
    rent->nKind = 2;
    rent->dtRepeatUntil = 0;                                // no end: nothing written
    qb::CopyText(rent->szRepeatInterval, "2");
    tagCxLNDateRec* lunch = cal.GetRecAt(4);
    lunch->nAction = 2;
    lunch->nKind = 2;
    lunch->dtStartDateTime = Ole(2025, 3, 13, 12, 0);       // moved: the single items move along
    lunch->dtEndDateTime = Ole(2025, 3, 13, 13, 0);
    ASSERT_TRUE(cal.SaveToDB());
    EXPECT_EQ(Error(cal, 0), "0");
    const std::string after = Dump();
    // One replaced line proves three things: the start moved, the subject that differs only in
    // case was not rewritten, and the private flag did not touch $PublicAccess.
    EXPECT_EQ(qb::test::DocumentOf(after, 4),
              qb::test::Replaced(qb::test::DocumentOf(before, 4), "StartDateTime (time) = 2025-03-10 09:00:00",
                                 "StartDateTime (time) = 2025-03-10 09:30:00"));
    // Nothing changed in this document: with szRepeats empty, the new unit "D" is not written
    // either.
    EXPECT_EQ(qb::test::DocumentOf(after, 8), qb::test::DocumentOf(before, 8));
    // The interval goes from 1 to 2, while the cleared end date leaves the stored one in place.
    EXPECT_EQ(qb::test::DocumentOf(after, 12),
              qb::test::Replaced(qb::test::DocumentOf(before, 12), "RepeatInterval = 1", "RepeatInterval = 2"));
    // The separate items now carry the new day and times, and the combined ones are added at the
    // end. Both forms have to agree, or a reader of the old items would still see March 12.
    EXPECT_EQ(qb::test::DocumentOf(after, 20),
              "Form = Appointment\nAppointmentType = 0\nSubject = Lunch with Zoë\nLocation = Café Müller\n"
              "StartDate (time) = 2025-03-13\nStartTime (time) = 2025-03-13 12:00:00\nEndDate (time) = 2025-03-13\n"
              "EndTime (time) = 2025-03-13 13:00:00\n$PublicAccess = 1\nEndDateTime (time) = 2025-03-13 13:00:00\n"
              "StartDateTime (time) = 2025-03-13 12:00:00\n");
}

TEST_F(LotusKitMail, ABodyIsReplacedOnlyWhenItChanged) {
    {
        qb::notes::Store store;
        ASSERT_EQ(store.Open(inst.Data() + "/mail.nsf"), LNSTATUS_OK);
        std::string error;
        ASSERT_TRUE(qb::notes::SeedFromText(store,
                                            "[Document]\nForm = Appointment\nSubject = Long\nBody (richtext) = " +
                                                std::string(30000, 'x') + "\\nend\n",
                                            &error));
    }
    CxLNDateUtil cal;
    Use(cal, "mail.nsf");
    ASSERT_TRUE(cal.LoadFromDB());
    const std::string before = Dump();
    // Marks each record as changed without changing a field, so the save has to find out by
    // comparison that there is nothing to write.
    for (uint32_t i = 0; i < cal.GetRecCount(); ++i) {
        cal.GetRecAt(i)->nAction = 2;
        cal.GetRecAt(i)->nKind = 2;
    }
    // The long body was cut on loading; unchanged, it is not written back.
    EXPECT_EQ(std::strlen(cal.GetRecAt(5)->szBody), 20479u);
    ASSERT_TRUE(cal.SaveToDB());
    EXPECT_EQ(Dump(), before);
    qb::CopyText(cal.GetRecAt(0)->szBody, "Bring the insurance card.\nAnd the glasses.");
    // The same records are saved a second time. They are still marked, but only the first one now
    // differs from its document.
    ASSERT_TRUE(cal.SaveToDB());
    EXPECT_NE(qb::test::DocumentOf(Dump(), 4).find("Body (richtext) = Bring the insurance card.\\nAnd the glasses.\n"),
              std::string::npos);
}

TEST_F(LotusKitMail, TheTasksLoad) {
    CxLNTaskUtil tasks;
    Use(tasks, "mail.nsf");
    ASSERT_TRUE(tasks.LoadFromDB());
    ASSERT_EQ(tasks.GetRecCount(), 4u);  // the answer is left out
    // Importance as the record holds it: 0, 1 and 2 are real levels, so a task without one needs a
    // value of its own and cannot use 0.
    struct Case {
        const char* id;
        const char* subject;
        int32_t importance;
        uint8_t isPrivate;
    } cases[] = {
        {"28", "Send the quarterly report", 0, 0},
        {"32", "Renew the passport", 2, 1},
        {"36", "Book the flights", 1, 0},
        {"40", "Water the plants", kNoImportance, 0},  // none
    };
    // Safe up to 4 because the count was asserted above.
    for (uint32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const tagCxLNTaskRec* rec = tasks.GetRecAt(i);
        EXPECT_STREQ(rec->szID, cases[i].id);
        EXPECT_STREQ(rec->szSubject, cases[i].subject);
        EXPECT_EQ(rec->nImportance, cases[i].importance);
        EXPECT_EQ(rec->bPrivate, cases[i].isPrivate);
    }
    EXPECT_STREQ(tasks.GetRecAt(0)->szBody, "Numbers from finance\r\nCharts from marketing");
    EXPECT_EQ(tasks.GetRecAt(0)->dtDueDate, Ole(2025, 3, 14, 17));
    EXPECT_EQ(tasks.GetRecAt(2)->dtEndDate, Ole(2025, 2, 20));
    EXPECT_EQ(tasks.GetRecAt(2)->dtStartDate, Ole(2025, 2, 10));
    EXPECT_STREQ(tasks.GetRecAt(0)->szTaskType, "");  // not read
}

TEST_F(LotusKitMail, NewAndUnchangedTasks) {
    CxLNTaskUtil tasks;
    Use(tasks, "mail.nsf");
    ASSERT_TRUE(tasks.LoadFromDB());
    const std::string before = Dump();
    for (uint32_t i = 0; i < tasks.GetRecCount(); ++i) {
        tasks.GetRecAt(i)->nAction = 2;
        tasks.GetRecAt(i)->nKind = 2;
    }
    ASSERT_TRUE(tasks.SaveToDB());
    EXPECT_EQ(Dump(), before);  // nothing written again, the bodies neither

    // A new object, so its list holds just the new task and not the marked ones from above.
    CxLNTaskUtil fresh;
    Use(fresh, "mail.nsf");
    tagCxLNTaskRec* rec = Queue(fresh, 2, 1, "");
    qb::CopyText(rec->szSubject, "Call the plumber");
    rec->nImportance = 2;
    ASSERT_TRUE(fresh.SaveToDB());
    // The same fixed items as a new calendar entry, with the form, type and table of a task. Empty
    // body and dates leave no items behind.
    EXPECT_EQ(qb::test::DocumentOf(Dump(), 48),
              "Form = Task\nTaskType = 1\n$Alarm (number) = 1\n$AlarmDescription = Ring Me\n"
              "$AlarmOffset (number) = -5\nORGTABLE = T0\n$PublicAccess = 1\nFrom = From\nSendTo = \n"
              "_ViewIcon (number) = 160\nSubject = Call the plumber\nImportance = 2\n");
}

TEST_F(LotusKitMail, TheNotebook) {
    CxLNNoteUtil book;
    Use(book, "notebook.nsf");
    ASSERT_TRUE(book.LoadFromDB());
    ASSERT_EQ(book.GetRecCount(), 3u);  // answers are kept
    const tagCxLNNoteRec* garden = book.GetRecAt(0);
    EXPECT_STREQ(garden->szSubject, "Ideas for the garden");
    EXPECT_STREQ(garden->szCategories, "Home");
    EXPECT_EQ(garden->dtDiaryDate, Ole(2025, 3, 1));
    // These fields stay 0 after a load, so a 0 here says nothing about the document.
    EXPECT_EQ(garden->nBorderColor, 0);
    EXPECT_EQ(garden->dtCreateTime, 0.0);
    EXPECT_STREQ(book.GetRecAt(2)->szSubject, "Re: Ideas for the garden");

    const std::string before = Dump("notebook.nsf");
    tagCxLNNoteRec* books = book.GetRecAt(1);
    books->nAction = 2;
    books->nKind = 2;
    qb::CopyText(books->szBody, "Middlemarch\nThe Leopard\nStoner");
    // Added to the list that was loaded, so one save both changes a page and creates another.
    tagCxLNNoteRec* added = Queue(book, 2, 1, "");
    qb::CopyText(added->szSubject, "Packing list");
    qb::CopyText(added->szBody, "Boots");
    ASSERT_TRUE(book.SaveToDB());
    const std::string after = Dump("notebook.nsf");
    // Only the body differs; subject and diary date stay as they were.
    EXPECT_EQ(qb::test::DocumentOf(after, 8), "Form = JournalEntry\nSubject = Books to read\nDiaryDate (time) = 2025-02-14\n"
                                    "Body (richtext) = Middlemarch\\nThe Leopard\\nStoner\n");
    // A new page gets only its form and the filled fields, without the alarm and mail items of the
    // calendar and tasks.
    EXPECT_EQ(qb::test::DocumentOf(after, 16), "Form = JournalEntry\nSubject = Packing list\nBody (richtext) = Boots\n");
    // No change was asked for here, so the save must leave this page alone.
    EXPECT_EQ(qb::test::DocumentOf(after, 4), qb::test::DocumentOf(before, 4));
}

TEST_F(LotusKitMail, NoDatabaseNameNoPass) {
    CxLNDateUtil cal;
    // An empty name stops the pass before any database is opened, for loading and saving alike.
    Use(cal, "");
    EXPECT_FALSE(cal.LoadFromDB());
    EXPECT_FALSE(cal.SaveToDB());
    CxLNNoteUtil book;
    Use(book, "");
    EXPECT_FALSE(book.LoadFromDB());
    // The refusal shows only in the return value; no message is added to the error file.
    EXPECT_EQ(Error(book, 0), "0");
}

}  // namespace
