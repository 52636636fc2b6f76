// The stand-in Notes runtime through its calls: formulas, searches, ID
// switches, the access list of server databases, note ids and update races,
// items.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/notes/notesapi.h"
#include "platform/notes/notesitems.h"
#include "platform/notes/notestime.h"
#include "platform/win/files.h"
#include "platform/win/ownerfile.h"
#include "tests/notes/NotesInstallFixture.h"

namespace {

using qb::test::NotesInstall;

// Stores a new document and gives its note id. An empty form or name adds no item at all, which is
// different from an item with empty text. Failures are only recorded, so the caller still gets an
// id back and carries on.
NOTEID AddDoc(DBHANDLE db, const std::string& form, const std::string& name = "") {
    NOTEHANDLE note = 0;
    EXPECT_EQ(NSFNoteCreate(db, &note), LNSTATUS_OK);
    if (!form.empty()) NSFItemSetText(note, "Form", form.c_str(), static_cast<WORD>(form.size()));
    if (!name.empty()) NSFItemSetText(note, "FirstName", name.c_str(), static_cast<WORD>(name.size()));
    EXPECT_EQ(NSFNoteUpdate(note, 0), LNSTATUS_OK);
    NOTEID id = LnNoteId(note);
    EXPECT_EQ(NSFNoteClose(note), LNSTATUS_OK);
    return id;
}

// What a search has visited, and when its callback should end it: with stopAfter 2 the second
// visit returns stopWith.
struct Visit {
    std::vector<NOTEID> ids;
    size_t stopAfter = 0;  // 0: never
    STATUS stopWith = 0;
};

STATUS Collect(void* arg, const LnSearchMatch* match) {
    auto* v = static_cast<Visit*>(arg);
    // Noted before the stop is checked, so the note that ends the search is in the list too.
    v->ids.push_back(match->noteId);
    if (v->stopAfter && v->ids.size() == v->stopAfter) return v->stopWith;
    return LNSTATUS_OK;
}

// Compiles the formula, runs it over the documents and frees it, whatever the search returns. A
// compile error comes back before any search, and a callback's own status comes back as the
// result.
STATUS Search(DBHANDLE db, const std::string& formula, Visit* visit) {
    MEMHANDLE f = 0;
    STATUS st = LnFormulaCompile(formula.c_str(), static_cast<WORD>(formula.size()), &f);
    if (st != LNSTATUS_OK) return st;
    st = LnSearch(db, f, nullptr, 0, LNNOTE_CLASS_DOCUMENT, nullptr, Collect, visit, nullptr);
    LnMemFree(f);
    return st;
}

// A started runtime with one empty local database open. Nothing here closes the handle: the
// destructor of NotesInstall ends the runtime, and the last end closes what is still open.
class NotesApi : public ::testing::Test {
protected:
    void SetUp() override {
        path = inst.MakeDb("names.nsf", "Contacts");
        ASSERT_EQ(inst.Start(), LNSTATUS_OK);
        ASSERT_EQ(LnDbOpen("names.nsf", &db), LNSTATUS_OK);
    }
    NotesInstall inst;
    std::string path;
    DBHANDLE db = 0;
};

TEST(NotesRuntime, CallsBeforeTheStartAreRefused) {
    // The installation is complete but Start is not called, so the refusals come from the missing
    // start and not from missing files.
    NotesInstall inst;
    DBHANDLE db = 0;
    EXPECT_EQ(LnDbOpen("names.nsf", &db), LNERR_NOT_STARTED);
    MEMHANDLE f = 0;
    EXPECT_EQ(LnFormulaCompile("Select Form=\"Person\"", 20, &f), LNERR_NOT_STARTED);
}

TEST(NotesRuntime, NoNotesIniMeansNoInstallation) {
    qb::test::TempDir empty;
    // The registry names a program folder that exists but has no notes.ini in it.
    qb::registry::SetTestStore({{"HKEY_LOCAL_MACHINE\\SOFTWARE\\Lotus\\Notes", {{"Path", empty.Path()}}}});
    EXPECT_EQ(LnRuntimeStart(), LNERR_NO_INSTALL);
    qb::registry::ClearTestStore();
}

TEST(NotesRuntime, TheLastEndClosesWhatIsOpen) {
    NotesInstall inst;
    inst.MakeDb("names.nsf");
    // Called directly and not through the fixture's Start, because this test ends the runtime
    // itself; the fixture's destructor would otherwise end it once more for each start.
    ASSERT_EQ(LnRuntimeStart(), LNSTATUS_OK);
    ASSERT_EQ(LnRuntimeStart(), LNSTATUS_OK);
    DBHANDLE db = 0;
    ASSERT_EQ(LnDbOpen("names.nsf", &db), LNSTATUS_OK);
    LnRuntimeEnd();
    EXPECT_EQ(LnDbClose(db), LNSTATUS_OK);  // still started once
    ASSERT_EQ(LnDbOpen("names.nsf", &db), LNSTATUS_OK);
    LnRuntimeEnd();
    ASSERT_EQ(LnRuntimeStart(), LNSTATUS_OK);
    // The handle belongs to the run that has ended. It must be refused and not reach anything
    // opened after the new start.
    EXPECT_EQ(LnDbClose(db), LNERR_BAD_HANDLE);
    LnRuntimeEnd();
}

// The compiler knows one formula: Select, Form, an equals sign and a quoted text that is not
// empty. Letter case and blanks or tabs around the parts do not matter, but a blank is needed
// between Select and Form. Everything else in the table is refused, including forms joined with a
// bar.
TEST_F(NotesApi, FormulaTable) {
    struct Case {
        const char* formula;
        STATUS expected;
    } cases[] = {
        {"Select Form=\"Person\"", LNSTATUS_OK},
        {"SELECT Form = \"Appointment\"", LNSTATUS_OK},
        {"  select form=\"Task\"  ", LNSTATUS_OK},
        {"Select\tForm\t=\t\"JournalEntry\"", LNSTATUS_OK},
        {"Select @All", LNERR_FORMULA},
        {"Select Form=\"Person\" | Form=\"Group\"", LNERR_FORMULA},
        {"Select Form=Person", LNERR_FORMULA},
        {"Select Form=\"\"", LNERR_FORMULA},
        {"Select Form=\"Person", LNERR_FORMULA},
        {"SelectForm=\"Person\"", LNERR_FORMULA},
        {"Form=\"Person\"", LNERR_FORMULA},
        {"Select Type=\"Person\"", LNERR_FORMULA},
        {"Select Form!=\"Person\"", LNERR_FORMULA},
        {"Select Form=\"Per\\\"son\"", LNERR_FORMULA},
        {"@Command([FileExit])", LNERR_FORMULA},
        {"", LNERR_FORMULA},
    };
    for (const Case& c : cases) {
        MEMHANDLE f = 0;
        EXPECT_EQ(LnFormulaCompile(c.formula, static_cast<WORD>(std::strlen(c.formula)), &f), c.expected) << c.formula;
        // The handle has to stay 0 after an error, so a caller can tell from it whether there is
        // something to free.
        EXPECT_EQ(f != 0, c.expected == LNSTATUS_OK) << c.formula;
        if (f) {
            EXPECT_EQ(LnMemFree(f), LNSTATUS_OK);
        }
    }
}

TEST_F(NotesApi, SearchVisitsOnlyThatFormInNoteIdOrder) {
    NOTEID a = AddDoc(db, "Person", "Ann");
    AddDoc(db, "Group");
    NOTEID b = AddDoc(db, "person", "Bob");  // forms compare without regard to case
    AddDoc(db, "");                           // no form at all
    NOTEID c = AddDoc(db, "Person", "Cy");
    // The expected list below is written in the order of creation, which is note id order only if
    // the ids grow.
    ASSERT_LT(a, b);
    ASSERT_LT(b, c);
    Visit v;
    ASSERT_EQ(Search(db, "Select Form=\"Person\"", &v), LNSTATUS_OK);
    EXPECT_EQ(v.ids, (std::vector<NOTEID>{a, b, c}));
}

TEST_F(NotesApi, ACallbackStatusEndsTheSearch) {
    for (int i = 0; i < 4; ++i) AddDoc(db, "Person");
    Visit v;
    v.stopAfter = 2;
    v.stopWith = 1;
    // Four notes match, but the callback returns 1 on the second; the search passes that status on
    // and makes no third visit.
    EXPECT_EQ(Search(db, "Select Form=\"Person\"", &v), 1);
    EXPECT_EQ(v.ids.size(), 2u);
}

// A search callback that opens the note it was called for gets the note as
// stored at that moment, also after it changed it, through another handle or
// another database handle.
struct Edits {
    // Reads go through the first handle and changes through the second, so what the callback sees
    // has to come from the stored note.
    DBHANDLE db = 0, other = 0;
    std::vector<std::string> seen;
};

std::string FirstNameOf(DBHANDLE db, NOTEID id) {
    NOTEHANDLE note = 0;
    // A note that cannot be opened gives a text of its own, so it is not confused with a note
    // whose name is empty.
    if (NSFNoteOpen(db, id, 0, &note) != LNSTATUS_OK) return "<none>";
    char text[64] = "";
    LnItemToText(note, "FirstName", text, sizeof text, 0);
    NSFNoteClose(note);
    return text;
}

// For Ann, Bob and Cy the first call notes Ann, changes her note, notes Changed and deletes the
// note 4 ids further on, which is Bob's. The next visit is therefore Cy's; the list is no longer
// empty, so only Changed is noted. The delete after that finds no note, and its status is not
// looked at.
STATUS EditAndReopen(void* arg, const LnSearchMatch* match) {
    auto* e = static_cast<Edits*>(arg);
    // The first note is opened before it changes, the others after.
    if (e->seen.empty()) e->seen.push_back(FirstNameOf(e->db, match->noteId));
    NOTEHANDLE note = 0;
    if (NSFNoteOpen(e->other, match->noteId, 0, &note) != LNSTATUS_OK) return 1;
    NSFItemSetText(note, "FirstName", "Changed", 7);
    // An error from storing is returned below and so ends the search, which makes the test fail on
    // the status and not on a wrong list.
    STATUS st = NSFNoteUpdate(note, 0);
    NSFNoteClose(note);
    if (st != LNSTATUS_OK) return st;
    e->seen.push_back(FirstNameOf(e->db, match->noteId));
    // The next note goes before the search reaches it.
    NSFNoteDelete(e->other, match->noteId + 4, 0);
    return LNSTATUS_OK;
}

TEST_F(NotesApi, ASearchCallbackSeesEveryNoteAsStored) {
    NOTEID a = AddDoc(db, "Person", "Ann");
    AddDoc(db, "Person", "Bob");
    NOTEID c = AddDoc(db, "Person", "Cy");
    Edits e;
    e.db = db;
    ASSERT_EQ(LnDbOpen("names.nsf", &e.other), LNSTATUS_OK);
    MEMHANDLE f = 0;
    // The length is that of the formula text without its terminator: 20 characters.
    ASSERT_EQ(LnFormulaCompile("Select Form=\"Person\"", 20, &f), LNSTATUS_OK);
    ASSERT_EQ(LnSearch(db, f, nullptr, 0, LNNOTE_CLASS_DOCUMENT, nullptr, EditAndReopen, &e, nullptr), LNSTATUS_OK);
    LnMemFree(f);
    EXPECT_EQ(e.seen, (std::vector<std::string>{"Ann", "Changed", "Changed"}));
    EXPECT_EQ(FirstNameOf(db, a), "Changed");
    EXPECT_EQ(FirstNameOf(db, c), "Changed");
    LnDbClose(e.other);
}

// A transaction keeps what was stored and deleted through its handle only
// when it is committed; a rollback or a close without a commit leaves the
// database as it was.
TEST_F(NotesApi, ATransactionKeepsItsChangesOnlyWhenCommitted) {
    NOTEID kept = AddDoc(db, "Person", "Ann");
    // Runs a new search at each call. It captures db by reference, so after the reopening further
    // down it uses the new handle.
    auto ids = [&] {
        Visit v;
        EXPECT_EQ(Search(db, "Select Form=\"Person\"", &v), LNSTATUS_OK);
        return v.ids;
    };
    ASSERT_EQ(LnDbTransactionBegin(db), LNSTATUS_OK);
    EXPECT_EQ(LnDbTransactionBegin(db), LNERR_BAD_ARGUMENT);  // one at a time
    NOTEID dropped = AddDoc(db, "Person", "Bob");
    EXPECT_EQ(NSFNoteDelete(db, kept, 0), LNSTATUS_OK);
    EXPECT_EQ(ids(), (std::vector<NOTEID>{dropped}));  // the handle sees its own changes
    ASSERT_EQ(LnDbTransactionRollback(db), LNSTATUS_OK);
    // The rollback undoes both kinds of change: the deleted note is back and the added one is
    // gone.
    EXPECT_EQ(ids(), (std::vector<NOTEID>{kept}));

    ASSERT_EQ(LnDbTransactionBegin(db), LNSTATUS_OK);
    NOTEID added = AddDoc(db, "Person", "Cy");
    ASSERT_EQ(LnDbTransactionCommit(db), LNSTATUS_OK);
    EXPECT_EQ(LnDbTransactionCommit(db), LNERR_BAD_ARGUMENT);  // none open
    EXPECT_EQ(ids(), (std::vector<NOTEID>{kept, added}));

    ASSERT_EQ(LnDbTransactionBegin(db), LNSTATUS_OK);
    AddDoc(db, "Person", "Dee");
    // Closed with the transaction still open, so the note just added must not be found after the
    // reopening.
    ASSERT_EQ(LnDbClose(db), LNSTATUS_OK);
    ASSERT_EQ(LnDbOpen("names.nsf", &db), LNSTATUS_OK);
    EXPECT_EQ(ids(), (std::vector<NOTEID>{kept, added}));
}

// A database that cannot be read to its end fails the search: it is never
// taken for a database with fewer notes.
TEST_F(NotesApi, ADamagedDatabaseFailsTheSearch) {
    // The helper that damages a page refuses files of 32768 bytes or less, so the database needs
    // this many notes with long names.
    for (int i = 0; i < 300; ++i) AddDoc(db, "Person", "Person number " + std::to_string(i) + std::string(40, 'x'));
    // The file is rewritten behind the runtime's back, so it must not be open at that moment.
    ASSERT_EQ(LnDbClose(db), LNSTATUS_OK);
    ASSERT_TRUE(qb::test::DamageMiddlePage(path));
    // Opening still succeeds; the damage only shows when the search reaches the page.
    ASSERT_EQ(LnDbOpen("names.nsf", &db), LNSTATUS_OK);
    Visit v;
    EXPECT_EQ(Search(db, "Select Form=\"Person\"", &v), LNERR_DB_IO);
}

TEST_F(NotesApi, ADatabaseOfAnotherSchemaFailsTheSearch) {
    AddDoc(db, "Person", "Ann");
    ASSERT_EQ(LnDbClose(db), LNSTATUS_OK);
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
        // The file stays a valid SQLite database and only the table with the items is missing
        // under its name, so the open succeeds and the search has to report the error.
        EXPECT_EQ(sqlite3_exec(raw, "ALTER TABLE items RENAME TO things", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
    }
    ASSERT_EQ(LnDbOpen("names.nsf", &db), LNSTATUS_OK);
    Visit v;
    EXPECT_EQ(Search(db, "Select Form=\"Person\"", &v), LNERR_DB_IO);
    // The error has to come before the first callback; a caller must not get some notes and then a
    // failure here.
    EXPECT_TRUE(v.ids.empty());
}

TEST_F(NotesApi, NoteIdsAreNeverReused) {
    NOTEID first = AddDoc(db, "Person");
    NOTEID second = AddDoc(db, "Person");
    ASSERT_EQ(NSFNoteDelete(db, second, 0), LNSTATUS_OK);
    // With both notes deleted the database is empty, so an id taken from the highest note still
    // stored would come out as one used before.
    ASSERT_EQ(NSFNoteDelete(db, first, 0), LNSTATUS_OK);
    NOTEID third = AddDoc(db, "Person");
    EXPECT_GT(third, second);
    // Also across a new start of the runtime.
    ASSERT_EQ(LnDbClose(db), LNSTATUS_OK);
    // Opened by its full path this time, which works like the bare name in the data folder.
    ASSERT_EQ(LnDbOpen(path.c_str(), &db), LNSTATUS_OK);
    EXPECT_GT(AddDoc(db, "Person"), third);
    NOTEHANDLE note = 0;
    EXPECT_EQ(NSFNoteOpen(db, first, 0, &note), LNERR_INVALID_NOTE);
    EXPECT_EQ(NSFNoteDelete(db, first, 0), LNERR_INVALID_NOTE);
    // Id 0 is refused like the id of a deleted note, so it can stand for no note.
    EXPECT_EQ(NSFNoteOpen(db, 0, 0, &note), LNERR_INVALID_NOTE);
}

TEST_F(NotesApi, AnUpdateThatLostTheRaceFails) {
    NOTEID id = AddDoc(db, "Person", "Ann");
    DBHANDLE other = 0;
    ASSERT_EQ(LnDbOpen("names.nsf", &other), LNSTATUS_OK);
    NOTEHANDLE mine = 0, theirs = 0;
    // Both handles are opened on the same stored state. The first update wins, and the second is
    // refused because the note has changed since it was read.
    ASSERT_EQ(NSFNoteOpen(db, id, 0, &mine), LNSTATUS_OK);
    ASSERT_EQ(NSFNoteOpen(other, id, 0, &theirs), LNSTATUS_OK);
    ASSERT_EQ(NSFItemSetText(theirs, "FirstName", "Anna", 4), LNSTATUS_OK);
    ASSERT_EQ(NSFNoteUpdate(theirs, 0), LNSTATUS_OK);
    ASSERT_EQ(NSFItemSetText(mine, "FirstName", "Annie", 5), LNSTATUS_OK);
    EXPECT_EQ(NSFNoteUpdate(mine, 0), LNERR_CONFLICT);
    // The losing handle stays tied to the old state. It has to be closed and the note opened again
    // to work from the winner's text.
    NSFNoteClose(mine);
    // The winner's text stays; a note opened afresh can be stored.
    ASSERT_EQ(NSFNoteOpen(db, id, 0, &mine), LNSTATUS_OK);
    char text[32];
    LnItemToText(mine, "FirstName", text, sizeof text, 0);
    EXPECT_STREQ(text, "Anna");
    // A note deleted meanwhile is not brought back.
    ASSERT_EQ(NSFNoteDelete(other, id, 0), LNSTATUS_OK);
    // A deleted note has an error of its own, so a caller can tell it from a conflict, where
    // opening the note again would help.
    EXPECT_EQ(NSFNoteUpdate(mine, 0), LNERR_NOTE_DELETED);
    NSFNoteClose(mine);
    NSFNoteClose(theirs);
    LnDbClose(other);
}

TEST_F(NotesApi, ItemsSetReplaceAppendDeleteAndCompare) {
    NOTEHANDLE note = 0;
    ASSERT_EQ(NSFNoteCreate(db, &note), LNSTATUS_OK);
    ASSERT_EQ(NSFItemSetText(note, "Subject", "Lunch", 5), LNSTATUS_OK);
    ASSERT_EQ(LnItemAppend(note, 0, "Body", 4, LNTYPE_TEXT, "one", 3), LNSTATUS_OK);
    ASSERT_EQ(LnItemAppend(note, 0, "Body", 4, LNTYPE_TEXT, "two", 3), LNSTATUS_OK);
    ASSERT_EQ(NSFItemSetText(note, "subject", "Dinner", 6), LNSTATUS_OK);  // replaces, any case
    EXPECT_TRUE(LnItemTextEquals(note, "Subject", "dinner", 6, FALSE));
    EXPECT_FALSE(LnItemTextEquals(note, "Subject", "dinner", 6, TRUE));
    // A missing item is not equal to an empty text.
    EXPECT_FALSE(LnItemTextEquals(note, "Missing", "", 0, FALSE));
    // The two appends made two items of the same name. One delete removes both, as the next line
    // shows by finding none.
    ASSERT_EQ(LnItemDelete(note, "BODY", 4), LNSTATUS_OK);
    EXPECT_EQ(LnItemDelete(note, "Body", 4), LNERR_ITEM_NOT_FOUND);

    double n = 2.75;
    ASSERT_EQ(NSFItemSetNumber(note, "RepeatFor", &n), LNSTATUS_OK);
    double back = 0;
    EXPECT_TRUE(LnItemGetNumber(note, "repeatfor", &back));
    EXPECT_EQ(back, 2.75);
    EXPECT_FALSE(LnItemGetNumber(note, "Subject", &back));

    TIMEDATE td{qb::notes::DayNumber(2012, 3, 5), 14 * 3600};
    ASSERT_EQ(NSFItemSetTime(note, "StartDateTime", &td), LNSTATUS_OK);
    // Starts at a value that no comparison below expects, so a call that leaves it alone is
    // noticed.
    int diff = 7;
    TIMEDATE later{td.nDay, td.nSecond + 1};
    EXPECT_TRUE(LnItemTimeCompare(note, "StartDateTime", &td, &diff));
    EXPECT_EQ(diff, 0);
    EXPECT_TRUE(LnItemTimeCompare(note, "StartDateTime", &later, &diff));
    // The result is negative when the stored time is earlier than the one it is compared with.
    EXPECT_LT(diff, 0);
    EXPECT_FALSE(LnItemTimeCompare(note, "Subject", &td, &diff));
    // Seconds of a day run from 0 to 86399, so 86400 is the first value refused.
    TIMEDATE bad{td.nDay, 86400};
    EXPECT_EQ(NSFItemSetTime(note, "Bad", &bad), LNERR_TIME_RANGE);

    std::string list = qb::notes::EncodeTextList({"Business", "Friends"});
    ASSERT_EQ(LnItemAppend(note, 0, "Categories", 10, LNTYPE_TEXT_LIST, list.data(), static_cast<DWORD>(list.size())),
              LNSTATUS_OK);
    char text[64];
    // Separator 0 stands for a semicolon and a blank: 8 characters, 2 and 7 make 17. The return
    // value counts characters without the terminator.
    EXPECT_EQ(LnItemToText(note, "Categories", text, sizeof text, 0), 17);
    EXPECT_STREQ(text, "Business; Friends");
    EXPECT_EQ(LnItemToText(note, "Categories", text, 6, ','), 5);  // cut to the buffer
    EXPECT_STREQ(text, "Busin");
    EXPECT_FALSE(LnItemTextEquals(note, "Categories", "Business", 8, FALSE));  // a list is no text
    LnItemToText(note, "StartDateTime", text, sizeof text, 0);
    // Month before day is the order when notes.ini sets no DateOrder.
    EXPECT_STREQ(text, "03/05/2012 14:00:00");
    NSFNoteClose(note);
}

TEST_F(NotesApi, ItemScanHandsOverTypeWordAndPayload) {
    NOTEHANDLE note = 0;
    ASSERT_EQ(NSFNoteCreate(db, &note), LNSTATUS_OK);
    NSFItemSetText(note, "Form", "Person", 6);
    double n = 1;
    NSFItemSetNumber(note, "$Alarm", &n);
    struct Seen {
        std::vector<std::string> names;
        std::vector<WORD> types;
        std::vector<DWORD> lengths;
    } seen;
    // Passed as a plain function pointer, so the lambda captures nothing and reaches its results
    // through the last argument.
    auto cb = [](WORD, WORD, char* name, WORD nameLength, void* value, DWORD valueLength, void* arg) -> STATUS {
        auto* s = static_cast<Seen*>(arg);
        // The name comes with its length, and only that many characters are taken.
        s->names.emplace_back(name, nameLength);
        s->types.push_back(qb::notes::ReadWord(static_cast<unsigned char*>(value)));
        s->lengths.push_back(valueLength);
        return LNSTATUS_OK;
    };
    ASSERT_EQ(LnItemScan(note, cb, &seen), LNSTATUS_OK);
    EXPECT_EQ(seen.names, (std::vector<std::string>{"Form", "$Alarm"}));
    EXPECT_EQ(seen.types, (std::vector<WORD>{LNTYPE_TEXT, LNTYPE_NUMBER}));
    // The length includes the two-byte type word in front: 2 + 6 for Person and 2 + 8 for the
    // number.
    EXPECT_EQ(seen.lengths, (std::vector<DWORD>{8, 10}));
    auto stop = [](WORD, WORD, char*, WORD, void*, DWORD, void*) -> STATUS { return 42; };
    // The scan passes on the callback's status unchanged, as the search does.
    EXPECT_EQ(LnItemScan(note, stop, nullptr), 42);
    NSFNoteClose(note);
}

TEST_F(NotesApi, PathNetConstructTakesItsCapacity) {
    char out[32];
    ASSERT_EQ(OSPathNetConstruct(nullptr, "Srv/Org", "mail/jdoe.nsf", out, sizeof out), LNSTATUS_OK);
    EXPECT_STREQ(out, "Srv/Org!!mail/jdoe.nsf");
    ASSERT_EQ(OSPathNetConstruct(nullptr, "", "names.nsf", out, sizeof out), LNSTATUS_OK);
    EXPECT_STREQ(out, "names.nsf");
    char small[8] = "xxxxxxx";
    // The full path has 14 characters and needs 15 bytes, but there are 8. The buffer is emptied
    // and not filled with a cut path, which could name another file.
    EXPECT_EQ(OSPathNetConstruct(nullptr, "Srv", "names.nsf", small, sizeof small), LNERR_BUFFER_SMALL);
    EXPECT_STREQ(small, "");
}

TEST_F(NotesApi, ErrorTextsMaskTheHighBits) {
    char text[128];
    // A status with the bit 0x8000 set gives the same text as without it.
    LnErrorText(LNERR_WRONG_PASSWORD | 0x8000, text, sizeof text);
    EXPECT_STREQ(text, "Wrong password");
    char small[6];
    // An error text, unlike a path, is cut to fit: 5 characters and the terminator.
    EXPECT_EQ(LnErrorText(LNERR_WRONG_PASSWORD, small, sizeof small), 5);
    EXPECT_STREQ(small, "Wrong");
}

// ---- ID files ------------------------------------------------------------------

TEST(NotesIdSwitch, Table) {
    NotesInstall inst;
    std::string good = inst.MakeId("jdoe.id", "CN=John Doe/O=Acme", "s3cret");
    std::string damaged = inst.Data() + "/damaged.id";
    // Begins like an ID file and names a user but ends there, while the next file does not even
    // have the first line. Both count as damaged, not as a wrong password.
    qb::fs::WriteFileAtomic(damaged, "LNID 1\nUser=John\n");
    std::string notId = inst.Data() + "/names.id";
    qb::fs::WriteFileAtomic(notId, "this is no ID file\n");
    ASSERT_EQ(inst.Start(), LNSTATUS_OK);
    struct Case {
        const char* file;
        const char* password;
        STATUS expected;
    } cases[] = {
        {"jdoe.id", "s3cret", LNSTATUS_OK},
        {"jdoe.id", "S3cret", LNERR_WRONG_PASSWORD},
        {"jdoe.id", "", LNERR_WRONG_PASSWORD},
        {"jdoe.id", nullptr, LNERR_WRONG_PASSWORD},
        {"missing.id", "s3cret", LNERR_ID_MISSING},
        {"", "s3cret", LNERR_ID_MISSING},
        {"damaged.id", "s3cret", LNERR_ID_DAMAGED},
        {"names.id", "s3cret", LNERR_ID_DAMAGED},
    };
    for (const Case& c : cases) {
        // Filled beforehand to show that a failed switch leaves the caller's buffer as it was.
        char user[256] = "previous";
        EXPECT_EQ(LnSwitchToIdFile(c.file, c.password, user, sizeof user, 0), c.expected) << c.file;
        EXPECT_STREQ(user, c.expected == LNSTATUS_OK ? "CN=John Doe/O=Acme" : "previous") << c.file;
    }
    // A full path works as well, and a small buffer gets the name cut.
    char small[5];
    // Room for 4 characters and the terminator; a cut name does not make the switch fail.
    EXPECT_EQ(LnSwitchToIdFile(good.c_str(), "s3cret", small, sizeof small, 0), LNSTATUS_OK);
    EXPECT_STREQ(small, "CN=J");
}

TEST(NotesIdSwitch, TheFileHoldsNoPasswordAndIsOwnerOnly) {
    NotesInstall inst;
    std::string path = inst.MakeId("user.id", "Jane", "open sesame");
    std::string text;
    ASSERT_TRUE(qb::fs::ReadWholeFile(path, &text));
    EXPECT_EQ(text.find("open sesame"), std::string::npos);
    // The file keeps an Argon2 hash in place of the password.
    EXPECT_NE(text.find("$argon2"), std::string::npos);
    // No permission bit may be set for the group or for others.
    EXPECT_EQ(qb::fs::FileMode(path) & 0077, 0);
    std::string error;
    // The user name goes on a line of its own in the file, so it must not be empty or contain a
    // line break. Its limit is 255 characters: 256 are refused and 255 accepted.
    EXPECT_FALSE(qb::notes::WriteIdFile(inst.Data() + "/x.id", "", "pw", &error));
    EXPECT_FALSE(qb::notes::WriteIdFile(inst.Data() + "/x.id", "a\nb", "pw", &error));
    EXPECT_FALSE(qb::notes::WriteIdFile(inst.Data() + "/x.id", std::string(256, 'a'), "pw", &error));
    EXPECT_TRUE(qb::notes::WriteIdFile(inst.Data() + "/x.id", std::string(255, 'a'), "pw", &error));
}

// The ID file is written through the descriptor of its new temporary file:
// a link at its name is replaced, never written through.
TEST(NotesIdSwitch, ALinkAtTheIdFileIsReplacedNotWrittenThrough) {
    NotesInstall inst;
    const std::string victim = inst.Data() + "/victim.txt";
    const std::string path = inst.Data() + "/user.id";
    ASSERT_TRUE(qb::fs::WriteFileAtomic(victim, "precious"));
    ASSERT_EQ(::symlink(victim.c_str(), path.c_str()), 0);
    std::string error;
    ASSERT_TRUE(qb::notes::WriteIdFile(path, "Jane", "pw", &error)) << error;
    std::string text;
    ASSERT_TRUE(qb::fs::ReadWholeFile(victim, &text));
    EXPECT_EQ(text, "precious");
    struct stat st{};
    // lstat looks at the name itself and does not follow a link, so a regular file here means that
    // the link is gone.
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(qb::fs::FileMode(path), 0600);
    // Written again over the file that is there, it is the new one that counts.
    ASSERT_TRUE(qb::notes::WriteIdFile(path, "John", "pw2", &error)) << error;
    char user[256];
    ASSERT_EQ(inst.Start(), LNSTATUS_OK);
    // Only the second password and name count, so nothing of the first file is left in use.
    EXPECT_EQ(LnSwitchToIdFile(path.c_str(), "pw2", user, sizeof user, 0), LNSTATUS_OK);
    EXPECT_STREQ(user, "John");
}

// ---- Servers and access lists ----------------------------------------------------

class NotesServer : public ::testing::Test {
protected:
    // Prepares a server database, an ID file and a default entry without access before the runtime
    // starts, then switches to John Doe. With the default closed, what he may do comes only from
    // the level a test gives him.
    void SetUp() override {
        std::string file = inst.MakeServerDb("CN=Srv/O=Org", "mail/jdoe.nsf");
        inst.MakeId("jdoe.id", "CN=John Doe/O=Acme", "pw");
        qb::notes::Store store;
        ASSERT_EQ(store.Open(file), LNSTATUS_OK);
        store.SetAcl("-Default-", qb::notes::kNoAccess);
        store.Close();
        ASSERT_EQ(inst.Start(), LNSTATUS_OK);
        char user[256];
        ASSERT_EQ(LnSwitchToIdFile("jdoe.id", "pw", user, sizeof user, 0), LNSTATUS_OK);
        serverFile = file;
    }
    // Writes the level straight into the store, past the access checks of the runtime. The name is
    // in its short form, while the ID file has the full one; both mean the same user. Called
    // before LnDbOpen so that the new level is in place.
    void SetLevel(int level) {
        qb::notes::Store store;
        ASSERT_EQ(store.Open(serverFile), LNSTATUS_OK);
        ASSERT_TRUE(store.SetAcl("John Doe/Acme", level));
    }
    NotesInstall inst;
    std::string serverFile;
};

TEST_F(NotesServer, PathsStayInsideTheServerFolder) {
    // With the highest level used here, a refusal below can only be due to the path.
    SetLevel(qb::notes::kManager);
    DBHANDLE db = 0;
    EXPECT_EQ(LnDbOpen("Srv/Org!!mail/jdoe.nsf", &db), LNSTATUS_OK);
    LnDbClose(db);
    EXPECT_EQ(LnDbOpen("CN=Srv/O=Org!!mail\\JDOE.nsf", &db), LNSTATUS_OK);  // '\' and another case
    LnDbClose(db);
    struct Case {
        const char* path;
        STATUS expected;
    } cases[] = {
        {"Srv/Org!!../../Notes/Data/names.nsf", LNERR_BAD_PATH},
        {"Srv/Org!!mail/../../x.nsf", LNERR_BAD_PATH},
        {"Srv/Org!!mail\\..\\jdoe.nsf", LNERR_BAD_PATH},
        {"Srv/Org!!/etc/passwd", LNERR_BAD_PATH},
        {"Srv/Org!!", LNERR_BAD_PATH},
        {"../Srv!!mail/jdoe.nsf", LNERR_NO_SERVER},
        {"..!!mail/jdoe.nsf", LNERR_NO_SERVER},
        {"Other/Org!!mail/jdoe.nsf", LNERR_NO_SERVER},
        {"Srv/Org!!mail/none.nsf", LNERR_FILE_NOT_FOUND},
    };
    // The server is looked up before the file, so a bad server name gives its own error. A path
    // with .. in it is refused even where it would end inside the folder: mail\..\jdoe.nsf names a
    // place directly under the server's folder.
    for (const Case& c : cases) EXPECT_EQ(LnDbOpen(c.path, &db), c.expected) << c.path;
}

TEST_F(NotesServer, LinksOutOfTheServerFolderAreRefused) {
    SetLevel(qb::notes::kManager);
    std::string outside = inst.MakeDb("private.nsf");
    // The link lies inside the server folder and its path has no .., so checking the text of the
    // path is not enough; the place it leads to has to be checked as well.
    std::filesystem::create_symlink(outside, inst.ServerFolder("Srv_Org") + "/private.nsf");
    DBHANDLE db = 0;
    EXPECT_EQ(LnDbOpen("Srv/Org!!private.nsf", &db), LNERR_BAD_PATH);
}

TEST_F(NotesServer, TheAccessListGovernsEveryCall) {
    // Levels from no access to editor: what each may do.
    struct Case {
        // The expected status of each call at this level. The zeros in the row without access are
        // not read, because the loop goes on after the refused open.
        int level;
        STATUS open, search, create, update, remove;
    } cases[] = {
        {qb::notes::kNoAccess, LNERR_NO_ACCESS, 0, 0, 0, 0},
        {qb::notes::kDepositor, LNSTATUS_OK, LNERR_NOT_AUTHORIZED, LNSTATUS_OK, LNERR_NOT_AUTHORIZED,
         LNERR_NOT_AUTHORIZED},
        {qb::notes::kReader, LNSTATUS_OK, LNSTATUS_OK, LNERR_NOT_AUTHORIZED, LNERR_NOT_AUTHORIZED,
         LNERR_NOT_AUTHORIZED},
        {qb::notes::kAuthor, LNSTATUS_OK, LNSTATUS_OK, LNSTATUS_OK, LNERR_NOT_AUTHORIZED, LNERR_NOT_AUTHORIZED},
        {qb::notes::kEditor, LNSTATUS_OK, LNSTATUS_OK, LNSTATUS_OK, LNSTATUS_OK, LNSTATUS_OK},
    };
    // One note to work on, written as manager.
    SetLevel(qb::notes::kManager);
    DBHANDLE db = 0;
    ASSERT_EQ(LnDbOpen("Srv/Org!!mail/jdoe.nsf", &db), LNSTATUS_OK);
    // Used by every level in turn. Only the editor may delete it, so that row has to stay last.
    NOTEID id = AddDoc(db, "Appointment");
    LnDbClose(db);
    for (const Case& c : cases) {
        SetLevel(c.level);
        SCOPED_TRACE(qb::notes::AccessName(c.level));
        ASSERT_EQ(LnDbOpen("Srv/Org!!mail/jdoe.nsf", &db), c.open);
        if (c.open != LNSTATUS_OK) continue;
        Visit v;
        EXPECT_EQ(Search(db, "Select Form=\"Appointment\"", &v), c.search);
        NOTEHANDLE note = 0;
        // Creating a note is allowed at each level that can open the database; the right to create
        // is checked when the note is stored.
        ASSERT_EQ(NSFNoteCreate(db, &note), LNSTATUS_OK);
        EXPECT_EQ(NSFNoteUpdate(note, 0), c.create);
        NSFNoteClose(note);
        if (c.search == LNSTATUS_OK) {
            ASSERT_EQ(NSFNoteOpen(db, id, 0, &note), LNSTATUS_OK);
            NSFItemSetText(note, "Subject", "x", 1);
            // An author may add notes but not change this one, although the same user stored it.
            EXPECT_EQ(NSFNoteUpdate(note, 0), c.update);
            NSFNoteClose(note);
        } else {
            // Opening a note needs the same right as searching, so a depositor cannot get round
            // the refused search with a known id.
            EXPECT_EQ(NSFNoteOpen(db, id, 0, &note), LNERR_NOT_AUTHORIZED);
        }
        if (c.remove == LNSTATUS_OK) {
            EXPECT_EQ(NSFNoteDelete(db, id, 0), LNSTATUS_OK);
        } else {
            EXPECT_EQ(NSFNoteDelete(db, id, 0), c.remove);
        }
        LnDbClose(db);
    }
}

TEST_F(NotesServer, LocalDatabasesHaveNoAccessList) {
    std::string local = inst.MakeDb("local.nsf");
    qb::notes::Store store;
    ASSERT_EQ(store.Open(local), LNSTATUS_OK);
    // The same entry that closes a server database has no effect on one in the data folder: it can
    // still be opened and written to.
    store.SetAcl("-Default-", qb::notes::kNoAccess);
    store.Close();
    DBHANDLE db = 0;
    ASSERT_EQ(LnDbOpen("local.nsf", &db), LNSTATUS_OK);
    EXPECT_NE(AddDoc(db, "Person"), 0u);
}

TEST(NotesServerNames, FolderNames) {
    // Full and short names have to give the same folder, or one server would be split over two.
    EXPECT_EQ(qb::notes::ServerFolderName("CN=Srv/O=Org"), "Srv_Org");
    EXPECT_EQ(qb::notes::ServerFolderName(" Srv/Org "), "Srv_Org");
    EXPECT_EQ(qb::notes::ServerFolderName("Mail01"), "Mail01");
    // An empty result means that there is no folder for the name. Two dots are refused anywhere in
    // it, also in the middle as in x..y, and so is a backslash.
    for (const char* bad : {"", "..", ".", "a\\b", "x..y", "CN=../O=.."}) EXPECT_EQ(qb::notes::ServerFolderName(bad), "") << bad;
}

}  // namespace
