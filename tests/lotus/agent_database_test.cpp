// The Notes database access layer: date-time conversions under every
// international setting, the item writers, the rich-text body, and the load
// and save passes with their failures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/lotus/db/CxLNDatabase.h"
#include "platform/notes/notesfixture.h"
#include "platform/notes/notesitems.h"
#include "platform/notes/notestime.h"
#include "platform/win/codepage.h"
#include "platform/win/oletime.h"
#include "tests/lotus/LotusTestSupport.h"
#include "tests/lotus/ProbeUtil.h"
#include "tests/notes/NotesInstallFixture.h"

namespace {

using qb::notes::DayNumber;
using qb::test::IniValue;
using qb::test::NotesInstall;
using qb::test::ProbeRec;
using qb::test::ProbeUtil;

// Builds the expected OLE date through the Windows conversion, so the expectations don't depend on
// the converters under test. The Windows result is not checked: a date that it refuses comes back
// as 0, which is also the valid value of 30 December 1899, so pass real calendar dates only.
double Ole(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(d);
    st.wHour = static_cast<WORD>(hh);
    st.wMinute = static_cast<WORD>(mm);
    st.wSecond = static_cast<WORD>(ss);
    double v = 0;
    SystemTimeToVariantTime(&st, &v);
    return v;
}

// Each inner list holds the ini lines of one installation. The empty list leaves the defaults in
// force, the next ones change one aspect at a time, and the last combines a dotted day-first
// format, a 12-hour clock and two-digit years, where a conversion by way of text has the most to
// lose.
const std::vector<std::vector<std::string>> kSettings = {
    {},
    {"DateOrder=DMY"},
    {"DateOrder=YMD", "DateSeparator=-"},
    {"ClockHours=12"},
    {"YearDigits=2"},
    {"LeadingZeros=0"},
    {"DateOrder=DMY", "DateSeparator=.", "TimeSeparator=.", "ClockHours=12", "YearDigits=2"},
};

TEST(LotusTime, OleDatesRoundTripUnderEverySetting) {
    // Pairs an OLE date with the TIMEDATE it must become: a day number and the seconds since
    // midnight. For 14:07:09 that is 50400 + 420 + 9 = 50829 seconds. The 1899 row is the OLE zero
    // point, so it checks that 0 passes through these two converters as an ordinary date.
    struct Case {
        double ole;
        TIMEDATE td;
    } cases[] = {
        {Ole(2012, 3, 5, 14, 7, 9), {DayNumber(2012, 3, 5), 14 * 3600 + 7 * 60 + 9}},
        {Ole(1970, 3, 1), {DayNumber(1970, 3, 1), 0}},
        {Ole(1899, 12, 30), {DayNumber(1899, 12, 30), 0}},
        {Ole(1949, 6, 30, 23, 59, 59), {DayNumber(1949, 6, 30), 86399}},  // lost by a two-digit year text
        {Ole(2049, 1, 1, 12), {DayNumber(2049, 1, 1), 43200}},
        {Ole(2500, 12, 31), {DayNumber(2500, 12, 31), 0}},
    };
    // Every case runs under every setting, as the stored value must not depend on how the
    // installation displays dates. The installation lives for one turn of the loop.
    for (const auto& settings : kSettings) {
        NotesInstall inst(settings);
        // Comes before the first conversion under each installation, and once more after the loop,
        // so that settings used in one turn don't carry over into the next one or into another
        // test.
        ResetNotesTimeSettings();
        ASSERT_EQ(inst.Start(), LNSTATUS_OK);
        for (const Case& c : cases) {
            // Adds the day number to any failure message, since the same assertions run for all
            // cases.
            SCOPED_TRACE(c.td.nDay);
            TIMEDATE td{};
            ASSERT_TRUE(VariantTimeToNotesTime(&td, c.ole));
            EXPECT_EQ(td.nDay, c.td.nDay);
            EXPECT_EQ(td.nSecond, c.td.nSecond);
            // Starts at -1 because 0 is the right answer for the 1899 case: a converter that
            // reported success without writing its output would otherwise pass there.
            double back = -1;
            ASSERT_TRUE(NotesTimeToVariantTime(&td, &back));
            EXPECT_DOUBLE_EQ(back, c.ole);
        }
    }
    ResetNotesTimeSettings();
}

// Covers the inputs that the round trip leaves out: a date without a time, values out of range and
// null pointers. The short day-first setting is chosen so that the checks don't lean on the
// default format.
TEST(LotusTime, DateOnlyValuesAndLimits) {
    NotesInstall inst({"DateOrder=DMY", "YearDigits=2"});
    ResetNotesTimeSettings();
    ASSERT_EQ(inst.Start(), LNSTATUS_OK);
    double ole = 99;
    // A TIMEDATE whose time part is kLnNoTime converts to midnight of its day, so the result
    // equals the OLE date built with no time at all.
    TIMEDATE dateOnly{DayNumber(1970, 3, 1), kLnNoTime};
    ASSERT_TRUE(NotesTimeToVariantTime(&dateOnly, &ole));
    EXPECT_DOUBLE_EQ(ole, Ole(1970, 3, 1));
    // After 2500: not converted; the output keeps its value.
    ole = 99;
    // One day past 31 December 2500, which the round-trip test still converts, so the two tests
    // together pin both sides of the limit.
    TIMEDATE late{DayNumber(2501, 1, 1), 0};
    EXPECT_FALSE(NotesTimeToVariantTime(&late, &ole));
    EXPECT_EQ(ole, 99);
    // An all-zero TIMEDATE counts as no date and is refused, though its seconds would be valid.
    TIMEDATE empty{0, 0};
    EXPECT_FALSE(NotesTimeToVariantTime(&empty, &ole));
    // A day ends at second 86399, so 90000 is refused and not carried over into the next day.
    TIMEDATE broken{DayNumber(2012, 1, 1), 90000};
    EXPECT_FALSE(NotesTimeToVariantTime(&broken, &ole));
    EXPECT_FALSE(NotesTimeToVariantTime(nullptr, &ole));
    // The fives are markers: after both out-of-range calls the day must still be 5, which shows
    // that a refused conversion leaves the caller's day alone.
    TIMEDATE td{5, 5};
    EXPECT_FALSE(VariantTimeToNotesTime(&td, kMaxOleDate + 10));
    EXPECT_FALSE(VariantTimeToNotesTime(&td, kMinOleDate - 10));
    EXPECT_FALSE(VariantTimeToNotesTime(nullptr, 1000));
    EXPECT_EQ(td.nDay, 5);
    ResetNotesTimeSettings();
}

// ---- Items ------------------------------------------------------------------------------

class LotusItems : public ::testing::Test {
protected:
    // The database has to exist before it can be opened, and the runtime has to be started before
    // the first Notes call. The note is created in memory and no test of this fixture writes it to
    // the database, so each test begins without items.
    void SetUp() override {
        inst.MakeDb("names.nsf");
        ASSERT_EQ(inst.Start(), LNSTATUS_OK);
        ASSERT_EQ(LnDbOpen("names.nsf", &db), LNSTATUS_OK);
        ASSERT_EQ(NSFNoteCreate(db, &note), LNSTATUS_OK);
        ResetNotesTimeSettings();
    }
    void TearDown() override { ResetNotesTimeSettings(); }
    // Reads an item back as display text. An item that was never written gives an empty string, so
    // this helper can't tell a missing item from an empty one.
    std::string Text(const char* item) {
        char buf[256];
        LnItemToText(note, item, buf, sizeof buf, 0);
        return buf;
    }
    NotesInstall inst;
    DBHANDLE db = 0;
    NOTEHANDLE note = 0;
};

// The writer's result says whether the item was changed, not whether the call went well: false
// covers an empty input as well as a value that is already there.
TEST_F(LotusItems, TextWriterRules) {
    EXPECT_FALSE(WriteTextItem(note, "JobTitle", ""));  // empty: never written
    EXPECT_EQ(Text("JobTitle"), "");
    EXPECT_TRUE(WriteTextItem(note, "JobTitle", "Mason"));
    // The comparison ignores case, and the stored spelling wins: a record that differs only in
    // case causes no write.
    EXPECT_FALSE(WriteTextItem(note, "JobTitle", "MASON"));  // the same but for case
    EXPECT_EQ(Text("JobTitle"), "Mason");
    EXPECT_FALSE(WriteTextItem(note, "JobTitle", ""));  // an emptied field leaves the item
    EXPECT_EQ(Text("JobTitle"), "Mason");
    EXPECT_TRUE(WriteTextItem(note, "JobTitle", "Builder"));
    EXPECT_EQ(Text("JobTitle"), "Builder");
}

// Both writers follow the text writer in returning true only when they store something, so a
// repeated write of the same value gives false.
TEST_F(LotusItems, TimeAndNumberWriterRules) {
    EXPECT_FALSE(WriteTimeItem(note, "Birthday", 0));  // no date is no 30 December 1899
    EXPECT_EQ(Text("Birthday"), "");
    double birthday = Ole(1970, 3, 1);
    EXPECT_TRUE(WriteTimeItem(note, "Birthday", birthday));
    EXPECT_FALSE(WriteTimeItem(note, "Birthday", birthday));
    EXPECT_EQ(Text("Birthday"), "03/01/1970 00:00:00");
    // A date past the OLE limit is refused with the same false as an unchanged one.
    EXPECT_FALSE(WriteTimeItem(note, "Birthday", kMaxOleDate + 1));
    EXPECT_TRUE(WriteNumberItem(note, "RepeatFor", 3));
    EXPECT_FALSE(WriteNumberItem(note, "RepeatFor", 3));
    // The fraction is stored directly, past the writer, as WriteNumberItem takes whole numbers
    // here. The two checks after it tell truncation from rounding: 3.75 cut to 3 equals the 3
    // offered and differs from 4, while rounding would turn both results around.
    double frac = 3.75;
    NSFItemSetNumber(note, "RepeatFor", &frac);
    EXPECT_FALSE(WriteNumberItem(note, "RepeatFor", 3));  // the fraction is dropped
    EXPECT_TRUE(WriteNumberItem(note, "RepeatFor", 4));
}

// Checks the stored bytes of the body and not just its text, then that a second write leaves one
// Body item.
TEST_F(LotusItems, RichTextBodyBytesAndReplacement) {
    ASSERT_EQ(SetRichTextBody(note, "Line1\r\nLine2"), 0);
    struct Seen {
        int bodies = 0;
        std::string value;
    } seen;
    // The lambda captures nothing, so that it converts to the plain callback pointer; its results
    // travel through the last argument. The name comes with a length, which is used instead of
    // relying on a terminator.
    auto cb = [](WORD, WORD, char* name, WORD len, void* value, DWORD valueLength, void* arg) -> STATUS {
        auto* s = static_cast<Seen*>(arg);
        if (std::string(name, len) == "Body") {
            // Counting the hits, and not only keeping the last value, is what shows a leftover
            // body after a replacement.
            ++s->bodies;
            s->value.assign(static_cast<char*>(value), valueLength);
        }
        return 0;
    };
    ASSERT_EQ(LnItemScan(note, cb, &seen), LNSTATUS_OK);
    ASSERT_EQ(seen.bodies, 1);
    // Type word, then 70 + 2 + 4 + 8 record bytes and the 11 text bytes.
    ASSERT_EQ(seen.value.size(), 2u + 84 + 11);
    EXPECT_EQ(qb::notes::ReadWord(reinterpret_cast<const unsigned char*>(seen.value.data())), LNTYPE_COMPOSITE);
    // Drops the type word, so the offsets below count from the first record.
    std::string rec = seen.value.substr(2);
    EXPECT_EQ(qb::notes::ReadWord(reinterpret_cast<const unsigned char*>(rec.data())), LNSIG_PARA_DEF);
    EXPECT_EQ(qb::notes::ReadWord(reinterpret_cast<const unsigned char*>(rec.data()) + 2), 70);
    EXPECT_EQ(qb::notes::ReadWord(reinterpret_cast<const unsigned char*>(rec.data()) + 4), 1);      // attribute id
    EXPECT_EQ(qb::notes::ReadWord(reinterpret_cast<const unsigned char*>(rec.data()) + 14), 1440);  // left margin
    EXPECT_EQ(qb::notes::ReadWord(reinterpret_cast<const unsigned char*>(rec.data()) + 18), 1440);  // first line
    EXPECT_EQ(qb::notes::ReadWord(reinterpret_cast<const unsigned char*>(rec.data()) + 22), 720);   // first tab
    // The two short records between the paragraph definition and the text, 2 and 4 bytes long,
    // each with its length in its second byte. The explicit length of 6 is needed because the last
    // byte is zero and would otherwise be lost from the expected string.
    EXPECT_EQ(rec.substr(70, 6), std::string("\x81\x02\x83\x04\x01\x00", 6));
    EXPECT_EQ(qb::notes::ReadWord(reinterpret_cast<const unsigned char*>(rec.data()) + 76), LNSIG_TEXT);
    // The text record's length counts its own 8 leading bytes: 8 + 11 = 19.
    EXPECT_EQ(qb::notes::ReadWord(reinterpret_cast<const unsigned char*>(rec.data()) + 78), 19);
    EXPECT_EQ(rec.substr(80, 4), std::string("\x01\x00\x00\x0a", 4));
    // The CR LF pair is stored as a single zero byte, which makes 5 + 1 + 5 = 11 bytes. Reading
    // the item as text turns it back into CR LF.
    EXPECT_EQ(rec.substr(84), std::string("Line1\0Line2", 11));
    EXPECT_EQ(Text("Body"), "Line1\r\nLine2");

    // A second body takes the place of the first.
    ASSERT_EQ(SetRichTextBody(note, "New"), 0);
    // The callback adds to the count, so it must be cleared before the second scan or a correct
    // replacement would show as 2.
    seen = {};
    ASSERT_EQ(LnItemScan(note, cb, &seen), LNSTATUS_OK);
    EXPECT_EQ(seen.bodies, 1);
    EXPECT_EQ(Text("Body"), "New");
    // A note handle of 0 is reported through a nonzero status.
    EXPECT_EQ(SetRichTextBody(0, "x"), 90);
}

// The search begins at the cursor, ignores case, and goes once around the table. A hit sets the
// cursor to the row after it, which makes lookups cheap when items arrive in table order.
TEST(LotusItemTable, LookupStartsAfterThePreviousHit) {
    const tagLNItemRow rows[] = {{"Type", -1}, {"FirstName", 2}, {"LastName", 4}, {"", 0}, {"Comment", 51}};
    int cursor = 0;
    EXPECT_EQ(LNFindItemRow(rows, 5, "lastname", &cursor), 2);
    EXPECT_EQ(cursor, 3);
    // Starting at row 3, the search passes 3, 4 and 0 before it finds row 1, and the cursor
    // becomes 2.
    EXPECT_EQ(LNFindItemRow(rows, 5, "FIRSTNAME", &cursor), 1);  // wraps around
    EXPECT_EQ(cursor, 2);
    // A hit in the last row, 4, wraps the cursor to 0 instead of leaving it at 5, outside the
    // table.
    EXPECT_EQ(LNFindItemRow(rows, 5, "Comment", &cursor), 4);
    EXPECT_EQ(cursor, 0);
    EXPECT_EQ(LNFindItemRow(rows, 5, "Missing", &cursor), -1);
    // An empty name finds nothing although row 3 has one, so unnamed rows can't be hit by
    // accident. Neither miss moves the cursor.
    EXPECT_EQ(LNFindItemRow(rows, 5, "", &cursor), -1);
    EXPECT_EQ(cursor, 0);
}

TEST(LotusItemValues, DecodingTakesTheRealLength) {
    LNItemValue v;
    // One byte is too short to hold the type word, so decoding fails.
    EXPECT_FALSE(LNDecodeItemValue("\x00", 1, &v));
    // The type word takes 2 of the 5 bytes, which leaves "Ann"; the rest of the literal must not
    // be read. The literal is split because the A would otherwise be taken as a further hex digit
    // of the escape.
    ASSERT_TRUE(LNDecodeItemValue("\x00\x05" "Annabel", 5, &v));
    EXPECT_EQ(v.wType, LNTYPE_TEXT);
    char field[8];
    ASSERT_TRUE(LNItemValueText(v, field, sizeof field));
    EXPECT_STREQ(field, "Ann");
    // Of 9 bytes, 7 are text: "Annabel", without the exclamation marks. With its terminator it
    // fills the 8-byte field exactly.
    ASSERT_TRUE(LNDecodeItemValue("\x00\x05" "Annabel!!", 9, &v));
    ASSERT_TRUE(LNItemValueText(v, field, sizeof field));
    EXPECT_STREQ(field, "Annabel");  // cut to the field
    double d;
    // A text value is not converted to a number or a time; the caller gets false.
    EXPECT_FALSE(LNItemValueNumber(v, &d));
    EXPECT_FALSE(LNItemValueTime(v, &d));
}

// The pattern and its arguments need not match: surplus arguments are ignored, missing ones give
// empty text, an unknown specifier such as %x is copied as it stands, and a null pattern gives an
// empty string.
TEST(LotusMessages, PatternsAsData) {
    EXPECT_EQ(LNFormat("Can not open %s, error code=%d; message=%s", {"a.nsf", 513, "File does not exist"}),
              "Can not open a.nsf, error code=513; message=File does not exist");
    EXPECT_EQ(LNFormat("value=%f, error code=%d", {1.5, 2}), "value=1.500000, error code=2");
    EXPECT_EQ(LNFormat("only %s", {"one", "two"}), "only one");
    EXPECT_EQ(LNFormat("%s and %s and %d", {"one"}), "one and  and ");
    EXPECT_EQ(LNFormat("100%% %x", {}), "100% %x");
    EXPECT_EQ(LNFormat(nullptr, {}), "");
}

// ---- Passes ---------------------------------------------------------------------------------

class LotusPass : public ::testing::Test {
protected:
    // Seeds two Person documents with a Group between them. They get the note ids 4, 8 and 12 in
    // this order, and the tests below name documents by these ids; changing the seed changes them.
    void SetUp() override {
        std::string error;
        std::string db = inst.MakeDb("names.nsf");
        qb::notes::Store store;
        ASSERT_EQ(store.Open(db), LNSTATUS_OK);
        ASSERT_TRUE(qb::notes::SeedFromText(store,
                                            "[Document]\nForm=Person\nFirstName=Ann\nLastName=Lee\n"
                                            "[Document]\nForm=Group\nListName=Friends\n"
                                            "[Document]\nForm=Person\nLastName=Groß\nFirstName=Jürgen\n",
                                            &error))
            << error;
        util.SetTempFilePath(dir.Folder().c_str());
        util.SetLocalName("names.nsf");
        util.InitErrorReport();
    }
    std::string Dump() { return qb::test::DumpOf(inst.Data() + "/names.nsf"); }
    // The error file as the pass's messages so far make it.
    std::string Error(int n) {
        // The report has to be finished before the file is read. Entry 0 is the number of messages
        // and the messages follow from 1; InitErrorReport begins a new count.
        util.FiniErrorReport();
        return qb::test::ErrorEntry(dir.File("LNAddrErr.dat"), n);
    }
    // As the save tests show, action 2 writes a record, with kind 1 for a new document and kind 2
    // for the one named by the id. Action 3 deletes, and action 0 writes nothing but still names
    // its document. The id is the note id as decimal text.
    static ProbeRec Rec(int action, int kind, const char* id, const char* first, const char* last) {
        ProbeRec r;
        r.action = action;
        r.kind = kind;
        qb::CopyText(r.id, id);
        qb::CopyText(r.first, first);
        qb::CopyText(r.last, last);
        return r;
    }
    NotesInstall inst;
    qb::test::TempDir dir;
    ProbeUtil util;
};

// The Group document, id 8, is passed over, so two records come from three documents.
TEST_F(LotusPass, LoadReadsThePersonDocumentsInNoteIdOrder) {
    ASSERT_TRUE(util.LoadFromDB());
    ASSERT_EQ(util.recs.size(), 2u);
    EXPECT_STREQ(util.recs[0].id, "4");
    EXPECT_STREQ(util.recs[0].first, "Ann");
    EXPECT_STREQ(util.recs[1].id, "12");
    EXPECT_STREQ(util.recs[1].last, "Gro\xDF");  // the ANSI code page inside the library
    EXPECT_EQ(Error(0), "0");
    std::string status;
    qb::fs::ReadWholeFile(dir.File("LNAddrStatus.dat"), &status);
    EXPECT_EQ(status, "Search Lotus Notes contact database ...\r\n");
}

TEST_F(LotusPass, LoadFailuresReachTheErrorFile) {
    // The three failures differ in where the pass ends: opening the file, checking the name before
    // any file is opened, and the search itself. Each later one starts a new report, so its
    // message is entry 1 again.
    util.SetLocalName("missing.nsf");
    EXPECT_FALSE(util.LoadFromDB());
    EXPECT_EQ(Error(0), "1");
    EXPECT_EQ(Error(1), "Can not open Lotus Notes Contacts file: missing.nsf, error code=" +
                            std::to_string(LNERR_FILE_NOT_FOUND));
    util.InitErrorReport();
    util.SetLocalName("");
    EXPECT_FALSE(util.LoadFromDB());
    EXPECT_EQ(Error(1), "Invalid Lotus Notes Contacts database name.");
    // A stop request ends the search with the code 1.
    util.InitErrorReport();
    util.SetLocalName("names.nsf");
    // A stop is requested through this ini file in the pass's temp folder.
    qb::fs::WriteFileAtomic(dir.File("LNAddr.ini"), "[Status]\r\nStop=1\r\n");
    EXPECT_FALSE(util.LoadFromDB());
    EXPECT_EQ(Error(1), "Failed to search Lotus Notes Contacts database, error code=1");
    EXPECT_TRUE(util.recs.empty());
}

TEST_F(LotusPass, SaveCreatesChangesAndDeletes) {
    // One record of each sort. The empty last name in the change of document 4 leaves "Lee" in
    // place, deleting id 0 does nothing and is no error, and the action 0 record must not put
    // "Ignored" into document 4.
    util.recs = {Rec(2, 1, "", "Zoë", "Müller"), Rec(2, 2, "4", "Anna", ""), Rec(3, 0, "12", "", ""),
                 Rec(3, 0, "0", "", ""), Rec(0, 0, "4", "Ignored", "")};
    for (auto& r : util.recs) {  // the library works in the ANSI code page
        qb::CopyText(r.first, qb::cp::Utf8ToAnsi(r.first));
        qb::CopyText(r.last, qb::cp::Utf8ToAnsi(r.last));
    }
    ASSERT_TRUE(util.SaveToDB());
    EXPECT_EQ(Error(0), "0");
    // The new document gets id 16, not the freed 12, and carries both Form and Type. The Group
    // stays as it was.
    EXPECT_EQ(Dump(),
              "[Database]\nTitle = \n\n[ACL]\n-Default- = Designer\n\n"
              "[Document 4]\nForm = Person\nFirstName = Anna\nLastName = Lee\n\n"
              "[Document 8]\nForm = Group\nListName = Friends\n\n"
              "[Document 16]\nForm = Person\nType = Person\nFirstName = Zoë\nLastName = Müller\n");
}

// A submit is all or nothing: each record that cannot be written is reported,
// the others are tried, and then nothing of it is kept.
TEST_F(LotusPass, ADocumentOfAnotherFormIsNeverTouchedAndNothingIsSaved) {
    // The last record is valid by itself; it is there to show that its change is dropped along
    // with the two refused ones. Two refusals and the closing message make the count of 3.
    util.recs = {Rec(2, 2, "8", "Hacked", ""), Rec(3, 0, "8", "", ""), Rec(2, 2, "4", "Anna", "")};
    std::string before = Dump();
    EXPECT_FALSE(util.SaveToDB());
    EXPECT_EQ(Error(0), "3");
    EXPECT_EQ(Error(1), "The Notes document 8 is not a Person document; the record is skipped.");
    EXPECT_EQ(Error(2), "The Notes document 8 is not a Person document; the record is skipped.");
    EXPECT_EQ(Error(3), "No change was saved to the Lotus Notes database names.nsf.");
    EXPECT_EQ(Dump(), before);
}

TEST_F(LotusPass, SingleFailuresAreReportedAndNothingIsSaved) {
    // A change without an id, a change and a deletion of a document that doesn't exist, and a
    // valid addition. The first three give a message each and the closing one makes 4; a missing
    // id fails in the same call as an unknown one.
    util.recs = {Rec(2, 2, "", "NoId", ""), Rec(2, 2, "400", "Gone", ""), Rec(3, 0, "400", "", ""),
                 Rec(2, 1, "", "Last", "One")};
    std::string before = Dump();
    EXPECT_FALSE(util.SaveToDB());
    EXPECT_EQ(Error(0), "4");
    EXPECT_EQ(Error(1), "Failed to call NSFNoteOpen, error code=" + std::to_string(LNERR_INVALID_NOTE));
    EXPECT_EQ(Error(3), "Failed to call NSFNoteOpen, error code=" + std::to_string(LNERR_INVALID_NOTE));
    EXPECT_EQ(Error(4), "No change was saved to the Lotus Notes database names.nsf.");
    EXPECT_EQ(Dump(), before);
}

TEST_F(LotusPass, AStopInTheMiddleOfASubmitSavesNothing) {
    util.recs = {Rec(2, 1, "", "New", "")};
    qb::fs::WriteFileAtomic(dir.File("LNAddr.ini"), "[Status]\r\nStop=1\r\n");
    EXPECT_FALSE(util.SaveToDB());
    EXPECT_EQ(Error(0), "2");
    EXPECT_EQ(Error(1), "The submit was stopped before all records were written to Lotus Notes.");
    EXPECT_EQ(Error(2), "No change was saved to the Lotus Notes database names.nsf.");
    EXPECT_EQ(Dump().find("FirstName = New"), std::string::npos);
}

// A new record whose document is there already and named by no record (an
// earlier submit that landed, unseen) is written into that document; each
// such document is taken once, and only by a record whose keys it has.
TEST_F(LotusPass, ANewRecordWhoseDocumentLandedTakesItInsteadOfAddingAnother) {
    // Two equal records in one submit make two documents: the second must not take the one that
    // the first has just added.
    util.recs = {Rec(2, 1, "", "Eve", "Stone"), Rec(2, 1, "", "Eve", "Stone")};
    ASSERT_TRUE(util.SaveToDB());
    const std::string once = Dump();
    // The same records sent again, with the document of Ann loaded (named).
    util.recs = {Rec(0, 0, "4", "Ann", "Lee"), Rec(2, 1, "", "Eve", "Stone"), Rec(2, 1, "", "Eve", "Stone"),
                 Rec(2, 1, "", "Ann", "Lee"), Rec(2, 1, "", "Bob", "")};
    ASSERT_TRUE(util.SaveToDB());
    EXPECT_EQ(Error(0), "0");
    const std::string twice = Dump();
    // Counts occurrences in the dump. It matches text, not whole lines, so a name that begins with
    // another one would be counted under both.
    auto count = [](const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count(once, "FirstName = Eve"), 2u);
    EXPECT_EQ(count(twice, "FirstName = Eve"), 2u);
    EXPECT_EQ(count(twice, "FirstName = Ann"), 2u);  // Ann's own document is named: a new Ann is another
    EXPECT_EQ(count(twice, "FirstName = Bob"), 1u);
}

// ---- Passes on a server database under an ID file ----------------------------------------------

class LotusServerPass : public ::testing::Test {
protected:
    // Only John Doe has access, and the default entry has none, so a pass can succeed only after
    // it has switched to his ID. The ACL holds the abbreviated form of the name that the ID file
    // carries in full.
    void SetUp() override {
        std::string file = inst.MakeServerDb("Srv/Org", "mail/jdoe.nsf");
        inst.MakeId("jdoe.id", "CN=John Doe/O=Acme", "pw");
        qb::notes::Store store;
        ASSERT_EQ(store.Open(file), LNSTATUS_OK);
        store.SetAcl("-Default-", qb::notes::kNoAccess);
        store.SetAcl("John Doe/Acme", qb::notes::kEditor);
        std::string error;
        ASSERT_TRUE(qb::notes::SeedFromText(store, "[Document]\nForm=Person\nFirstName=Ann\n", &error));
        util.SetTempFilePath(dir.Folder().c_str());
        util.SetLocalName("Srv/Org!!mail/jdoe.nsf");
        util.switchesId = true;
        util.InitErrorReport();
    }
    // The error file as the pass's messages so far make it.
    std::string Error(int n) {
        util.FiniErrorReport();
        return qb::test::ErrorEntry(dir.File("LNAddrErr.dat"), n);
    }
    // Reads a parameter file naming the ID file (or none: the default).
    void Account(const std::string& idFile, const std::string& password) {
        std::string path = dir.File("p.dat");
        qb::fs::WriteFileAtomic(path, qb::test::ParamBytes({{1002, password},
                                                            {1004, dir.Folder()},
                                                            {1009, "Srv/Org!!mail/jdoe.nsf"},
                                                            {1014, idFile}}));
        ASSERT_TRUE(util.ReadParamFile(path.c_str()));
    }
    NotesInstall inst;
    qb::test::TempDir dir;
    ProbeUtil util;
};

TEST_F(LotusServerPass, IdSwitchTable) {
    // A file that exists but holds no more than this one line, to tell a damaged ID from a missing
    // one.
    qb::fs::WriteFileAtomic(inst.Data() + "/damaged.id", "LNID 1\n");
    struct Case {
        const char* id;
        const char* password;
        bool loads;
        STATUS status;  // of the switch, when it fails
    } cases[] = {
        {"jdoe.id", "pw", true, 0},
        {"jdoe.id", "wrong", false, LNERR_WRONG_PASSWORD},
        {"missing.id", "pw", false, LNERR_ID_MISSING},
        {"damaged.id", "pw", false, LNERR_ID_DAMAGED},
    };
    // The working ID comes first, so the failing rows also show that a pass doesn't go on under
    // the identity of an earlier one. The order matters for the count too: the save in the first
    // row adds a document, and a later row that loads would find two records.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Account(c.id, c.password);
        util.InitErrorReport();
        EXPECT_EQ(util.LoadFromDB(), c.loads);
        if (c.loads) {
            EXPECT_EQ(util.recs.size(), 1u);
            EXPECT_STREQ(util.GetUserName(), "CN=John Doe/O=Acme");
            EXPECT_EQ(Error(0), "0");
        } else {
            // A configured ID that cannot be used ends the pass instead of
            // going on under another identity.
            EXPECT_EQ(Error(0), "1");
            // rfind with position 0 tests for a prefix, which leaves the runtime's own message
            // text open.
            EXPECT_EQ(Error(1).rfind("Can not switch to user ID file: " + std::string(c.id) +
                                         ", error code=" + std::to_string(c.status) + "; message=",
                                     0),
                      0u)
                << Error(1);
        }
        // The save pass switches too.
        util.recs = {ProbeRec{2, 1, "", "New", "One"}};
        util.InitErrorReport();
        EXPECT_EQ(util.SaveToDB(), c.loads);
        // The failed switch is the only message: the pass ends before any record is tried, so no
        // closing message about unsaved changes follows.
        EXPECT_EQ(Error(0), c.loads ? "0" : "1");
    }
}

TEST_F(LotusServerPass, AMissingDefaultIdIsLoggedAndThePassGoesOn) {
    // No key 1014: the default user.id of the installation, which is missing;
    // the runtime's own identity (anonymous here) has no access.
    Account("", "pw");
    EXPECT_FALSE(util.PassIdConfigured());
    EXPECT_FALSE(util.LoadFromDB());
    EXPECT_EQ(Error(1).rfind("Can not open Lotus Notes Contacts file: Srv/Org!!mail/jdoe.nsf, error code=" +
                                 std::to_string(LNERR_NO_ACCESS),
                             0),
              0u)
        << Error(1);
    // With a default ID that works the pass goes on under it.
    inst.MakeId("user.id", "CN=John Doe/O=Acme", "pw");
    Account("", "pw");
    util.InitErrorReport();
    EXPECT_TRUE(util.LoadFromDB());
}

TEST_F(LotusServerPass, AUserNameOf255CharactersFitsItsBuffer) {
    // 255 characters and a terminator need 256 bytes, and the name must come back uncut. It also
    // needs its own ACL entry, as the default one gives no access; reading is enough for a load.
    std::string name(255, 'n');
    inst.MakeId("long.id", name, "pw");
    {
        qb::notes::Store store;
        ASSERT_EQ(store.Open(inst.ServerFolder("Srv_Org") + "/mail/jdoe.nsf"), LNSTATUS_OK);
        store.SetAcl(name, qb::notes::kReader);
    }
    Account("long.id", "pw");
    ASSERT_TRUE(util.LoadFromDB());
    EXPECT_EQ(std::string(util.GetUserName()), name);
}

TEST_F(LotusServerPass, ASingleFailedUpdateSavesNothing) {
    {
        qb::notes::Store store;
        ASSERT_EQ(store.Open(inst.ServerFolder("Srv_Org") + "/mail/jdoe.nsf"), LNSTATUS_OK);
        store.SetAcl("John Doe/Acme", qb::notes::kAuthor);  // may add, may not change
    }
    Account("jdoe.id", "pw");
    // The change is refused for lack of rights, while the addition alone would be allowed. The
    // reload then finds just Ann, under her old name, so neither record was kept.
    util.recs = {ProbeRec{2, 2, "4", "Changed", ""}, ProbeRec{2, 1, "", "Added", ""}};
    EXPECT_FALSE(util.SaveToDB());
    EXPECT_EQ(Error(0), "2");
    EXPECT_EQ(Error(1), "Failed to call NSFNoteUpdate, error code=" + std::to_string(LNERR_NOT_AUTHORIZED));
    util.InitErrorReport();
    ASSERT_TRUE(util.LoadFromDB());
    ASSERT_EQ(util.recs.size(), 1u);
    EXPECT_STREQ(util.recs[0].first, "Ann");
}

}  // namespace
