// Palm Desktop 6 contacts, and the load and save design every reader shares.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/palm/PalmAddrEx2.h"
#include "common/palm/PalmComm.h"
#include "platform/ado/ado.h"
#include "platform/win/profile.h"
#include "tests/palm6/Palm6Fixture.h"

namespace {

using qb::test::Palm6Test;
using qb::test::RawDb;
using Strings = std::vector<std::string>;

// Seeds the address database with two categories and two contacts, Record IDs 5 and 9, before each
// test. The tests load it through PmAddrEx2Util, change records in that reader's list, save them,
// and then check two things: the statements in m_log and the rows seen through a separate RawDb.
// New rows in the tests start at Record ID 10, because 9 is the highest seeded here.
class ContactsTest : public Palm6Test {
protected:
    void SetUp() override {
        // The base has to run first: the inserts below need a database that already holds the
        // Category and Main tables.
        Palm6Test::SetUp();
        RawDb db(AddrPath());
        ASSERT_TRUE(db.Exec("INSERT INTO Category VALUES (1, 'Business', 0, 0), (3, 'Friends', 0, 0)"));
        // Ann's phones sit in slots 1, 4 and 7 with labels 0, 9 and 4, so one number has a label
        // that is copied nowhere and one shares its label with the empty slot 3. Bob has category
        // 8, which has no Category row, and NULL texts. The columns not named here are left out
        // for both, so the load has to cope with unset values too.
        ASSERT_TRUE(db.Exec(
            "INSERT INTO Main ([Record ID], [Status], [Placement], [Private], [Category], [First Name], [Last Name], "
            "[Company], [Last Yomi], [Work Phone], [Home Phone], [Other Phone], [Phone Label1], [Phone Label2], "
            "[Phone Label3], [Phone Label4], [Phone Label5], [Phone Label6], [Phone Label7], [E-mail 1], [Note]) VALUES "
            "(5, 0, 10, 0, '3', 'Ann', 'Lee', 'Acme', 'Ri', '111', '222', '777', 0, 1, 4, 9, 2, 3, 4, 'ann@x', 'n'), "
            "(9, 0, 11, 1, '8', 'Bob', 'O''Brien', '', '', '', '', '', 0, 1, 2, 3, 4, 5, 6, NULL, NULL)"));
    }
    // A loaded reader.
    void Load(PmAddrEx2Util& util) {
        // An ASSERT leaves only this helper, not the test that called it. Clearing the log
        // afterwards means that Writes() and Statements() show only what the test does after the
        // load.
        ASSERT_TRUE(util.LoadFromFile(AddrPath().c_str()));
        m_log.Clear();
    }
    // Walks the list with the manager's own cursor, so a call in the middle of another
    // GetFirst/GetNext walk would move that walk too. The pointer is to the record in the list: a
    // change made through it is what the next save sees. Returns null for an ID that is not in the
    // list.
    tagPmAddrEx2Rec* Find(PmAddrEx2Util& util, int32_t id) {
        for (tagPmAddrEx2Rec* r = util.GetDataMgr()->GetFirst(); r; r = util.GetDataMgr()->GetNext()) {
            if (r->nRecordID == id) return r;
        }
        return nullptr;
    }
    // Zeroed memory gives empty texts, zero numbers and Record ID 0, which the save tests use for
    // a contact without a row. The caller owns the block and releases it with free; Add takes a
    // copy, so the block can go right after it.
    static tagPmAddrEx2Rec* NewRec() { return static_cast<tagPmAddrEx2Rec*>(calloc(1, sizeof(tagPmAddrEx2Rec))); }
};

// Uses the constructor that loads at once and leaves the log alone, because the load's own
// messages are checked at the end.
TEST_F(ContactsTest, LoadsRowsIntoRecords) {
    PmAddrEx2Util util(AddrPath().c_str());
    EXPECT_TRUE(util.IsLoaded());
    ASSERT_EQ(util.GetDataMgr()->GetCount(), 2u);
    tagPmAddrEx2Rec* ann = util.GetDataMgr()->GetAt(0);
    EXPECT_EQ(ann->nRecordID, 5);
    EXPECT_EQ(ann->nPlacement, 10);
    EXPECT_EQ(ann->nCategory, 3);
    EXPECT_STREQ(ann->szCategoryName, "Friends");
    EXPECT_STREQ(ann->szLastYomi, "Ri");
    EXPECT_STREQ(ann->szLastName, "Lee");
    // Phones by label: slot 4 has label 9 (copied nowhere); slots 3 and 7
    // both have label 4 and the later one wins.
    EXPECT_STREQ(ann->szPhoneByLabel.szLabel0, "111");
    // Slot 2 has label 1 but its column, Work Fax, was never set. Ann's '222' in slot 4 must not
    // turn up here, since its label is 9.
    EXPECT_STREQ(ann->szPhoneByLabel.szLabel1, "");
    // Slot 3 is empty and slot 7 holds '777'. Were the first slot with label 4 to win, this text
    // would be empty.
    EXPECT_STREQ(ann->szPhoneByLabel.szLabel4, "777");
    tagPmAddrEx2Rec* bob = util.GetDataMgr()->GetAt(1);
    EXPECT_EQ(bob->bPrivate, 1);
    EXPECT_STREQ(bob->szLastName, "O'Brien");
    EXPECT_EQ(bob->nCategory, 8);
    EXPECT_STREQ(bob->szCategoryName, "");  // ID 8 is no category
    EXPECT_TRUE(m_log.Has("Loading Palm Desktop Contacts:" + AddrPath()));
    EXPECT_TRUE(m_log.Has("Start loading Palm Desktop Contacts main records."));
    EXPECT_TRUE(m_log.Has("Query first record in the Contacts database table successfully."));
    // The end of the table is found by a fetch that fails, so this line belongs to a load that
    // succeeds and is followed by the success message.
    EXPECT_TRUE(m_log.Has("Failed to query the next record of the Contacts main table. Check if it is the end of the table."));
    EXPECT_TRUE(m_log.Has("Loading Palm Desktop Contacts main records completed successfully."));
}

// CompleteRec derives two things from a record: the phone texts by label and the category name.
// Its result tells whether the category was found, not whether the phones were copied. The slots
// are counted from 0 here, while the columns Phone Label1 to Phone Label7 count from 1.
TEST_F(ContactsTest, CompletionStep) {
    PmAddrEx2Util util;
    // The category names come from the loaded file, so without this load category 1 could not
    // become "Business".
    ASSERT_TRUE(util.LoadFromFile(AddrPath().c_str()));
    tagPmAddrEx2Rec* rec = NewRec();
    // The longest text a 128-byte buffer can hold beside its terminator; it must reach szLabel4
    // without losing a character.
    std::string long127(127, '4');
    qb::CopyText(rec->szPhone[2], long127);
    rec->nPhoneLabel[2] = 4;
    qb::CopyText(rec->szPhone[0], std::string(100, '0'));  // label 0 keeps 31 characters
    rec->nPhoneLabel[0] = 0;
    qb::CopyText(rec->szPhone[1], "nine");
    rec->nPhoneLabel[1] = 9;
    // Slot 5 has label 0 like slot 0 and is copied after it, so szLabel0 ends as "later" with
    // nothing left of the zeros.
    qb::CopyText(rec->szPhone[5], "later");
    rec->nPhoneLabel[5] = 0;
    qb::CopyText(rec->szPhoneByLabel.szLabel7, "kept");
    // These slots are empty. Left at the zero from calloc they would carry label 0 and compete
    // with slots 0 and 5 for szLabel0. With this line the labels in use are 0, 2, 4 and 9, so no
    // slot writes szLabel7 and its "kept" has to survive.
    rec->nPhoneLabel[3] = rec->nPhoneLabel[4] = rec->nPhoneLabel[6] = 2;
    rec->nCategory = 1;
    EXPECT_TRUE(util.CompleteRec(rec));
    EXPECT_EQ(std::string(rec->szPhoneByLabel.szLabel4), long127);
    EXPECT_STREQ(rec->szPhoneByLabel.szLabel0, "later");
    EXPECT_STREQ(rec->szPhoneByLabel.szLabel7, "kept");
    EXPECT_STREQ(rec->szCategoryName, "Business");
    // An unknown category gives false and leaves the name as it was; it does not blank it.
    rec->nCategory = 42;
    qb::CopyText(rec->szCategoryName, "Mine");
    EXPECT_FALSE(util.CompleteRec(rec));
    EXPECT_STREQ(rec->szCategoryName, "Mine");
    EXPECT_FALSE(util.CompleteRec(nullptr));
    free(rec);

    // The lookup also reports the size of the buffer, terminator included: 128 for label 4, which
    // matches the 127 characters kept above. Labels just outside 0 to 7 give null, so a caller has
    // to test the pointer before it copies.
    size_t cap = 0;
    tagPmAddrEx2Rec r{};
    EXPECT_NE(GetAddrEx2PhoneByLabel(&r, 4, &cap), nullptr);
    EXPECT_EQ(cap, 128u);
    EXPECT_EQ(GetAddrEx2PhoneByLabel(&r, 8, &cap), nullptr);
    EXPECT_EQ(GetAddrEx2PhoneByLabel(&r, -1, &cap), nullptr);
}

// The column index is the shared key of the name table and of both VARIANT conversions. It runs
// from 0 to 94 in the order of the SELECT list; for an index outside that range the name is an
// empty text, not null, and the conversion to a VARIANT fails.
TEST_F(ContactsTest, ColumnMap) {
    EXPECT_STREQ(GetAddrEx2ColumnName(0), "Record ID");
    EXPECT_STREQ(GetAddrEx2ColumnName(41), "Other Fax");
    EXPECT_STREQ(GetAddrEx2ColumnName(94), "Ringtone Sync counter");
    EXPECT_STREQ(GetAddrEx2ColumnName(95), "");
    EXPECT_STREQ(GetAddrEx2ColumnName(-1), "");
    tagPmAddrEx2Rec rec{};
    rec.nCategory = 12;
    VARIANT v;
    // Index 4 is Category. The record holds the number 12, but the column is text, so the value
    // leaves as the string "12".
    ASSERT_TRUE(AddrEx2RecToVariant(&rec, 4, &v));
    EXPECT_EQ(v.vt, VT_BSTR);  // the category as decimal text
    EXPECT_EQ(std::u16string(v.bstrVal, SysStringLen(v.bstrVal)), u"12");
    // Frees the BSTR before v is used again.
    VariantClear(&v);
    EXPECT_FALSE(AddrEx2RecToVariant(&rec, 95, &v));
    // Index 3 is Private. An integer VARIANT is refused, not converted, and the field has to keep
    // its old value after the refusal.
    IntToVariant(3, &v);
    uint8_t before = rec.bPrivate;
    EXPECT_FALSE(VariantToAddrEx2Rec(&rec, 3, &v));  // a flag takes VT_BOOL only
    EXPECT_EQ(rec.bPrivate, before);
    // Index 7 is First Name, and v still holds the integer from above.
    EXPECT_FALSE(VariantToAddrEx2Rec(&rec, 7, &v));  // a text takes VT_BSTR only
}

// A save first reads the row and writes only if a compared column differs. NULL columns were
// loaded as empty texts and must count as equal to them; otherwise every unset column would be
// rewritten.
TEST_F(ContactsTest, AnEqualRecordWritesNothing) {
    PmAddrEx2Util util;
    Load(util);
    for (uint32_t i = 0; i < 2; ++i) EXPECT_TRUE(util.SaveRecord(util.GetDataMgr()->GetAt(i)));
    EXPECT_EQ(m_log.Writes(), Strings{});
    Strings statements = m_log.Statements();
    // One lookup for each of the two records, and nothing else.
    ASSERT_EQ(statements.size(), 2u);
    // The text is compared whole because the order of the columns matters: it is the index order
    // that GetAddrEx2ColumnName uses. A record whose ID the reader loaded is looked up by that ID
    // alone, without the names.
    EXPECT_EQ(statements[0],
        "SELECT [Record ID], [Status], [Placement], [Private], [Category], [Note], [Prefix], [First Name], "
        "[Middle Name], [Last Name], [Suffix], [NickName], [Anniversary], [Birthday], [Profession], [Company], "
        "[Job Title], [Assistant Name], [Assistant Phone], [Work Street], [Work City], [Work State], [Work Zip], "
        "[Work Country], [Home Street], [Home City], [Home State], [Home Zip], [Home Country], [Other Street], "
        "[Other City], [Other State], [Other Zip], [Other Country], [Work Phone], [Work Fax], [Work Mobile], "
        "[Home Phone], [Home Fax], [Home Mobile], [Other Phone], [Other Fax], [Other Mobile], [Work E-mail], "
        "[E-mail 1], [E-mail 2], [E-mail 3], [Pager], [Custom 1], [Custom 2], [Custom 3], [Custom 4], "
        "[Primary Contact], [Phone Label1], [Phone Label2], [Phone Label3], [Phone Label4], [Phone Label5], "
        "[Phone Label6], [Phone Label7], [First Yomi], [Last Yomi], [Company Yomi], [Chat1], [Chat2], "
        "[Chat1 LabelID], [Chat2 LabelID], [Website], [Custom 5], [Custom 6], [Custom 7], [Custom 8], [Custom 9], "
        "[Custom 10], [Custom 11], [Custom 12], [Custom 13], [Custom 14], [Birthday AlarmSet], [Birthday AlarmAdv], "
        "[Avatar], [Addr Label1], [Addr Label2], [Addr Label3], [Anniversary AlarmSet], [Anniversary AlarmAdv], "
        "[English Name], [Picture URL], [Picture Filename], [Picture MIME type], [Picture Sync counter], "
        "[Ringtone URL], [Ringtone Filename], [Ringtone MIME type], [Ringtone Sync counter] FROM Main "
        "WHERE [Record ID] = 5");
    EXPECT_TRUE(util.Save());
}

// Runs one small change per case and expects an UPDATE that names just the changed columns, in
// column order whatever order the fields were set in.
TEST_F(ContactsTest, AChangeUpdatesExactlyItsColumns) {
    // An empty writes list means that the change alone is not noticed: Placement, Avatar and First
    // Yomi do not make a record differ. Placement is still written once another column does: with
    // nStatus = 2 and nPlacement = 99 the UPDATE carries both, Status first. The lambdas capture
    // nothing, which lets them convert to plain function pointers.
    struct Case {
        const char* what;
        void (*change)(tagPmAddrEx2Rec*);
        Strings writes;
    } cases[] = {
        {"company", [](tagPmAddrEx2Rec* r) { qb::CopyText(r->szCompany, "O'Neil & Co"); },
         {"UPDATE Main SET [Company]='O''Neil & Co' WHERE [Record ID] = 5"}},
        {"assistant name", [](tagPmAddrEx2Rec* r) { qb::CopyText(r->szAssistantName, "Sue"); },
         {"UPDATE Main SET [Assistant Name]='Sue' WHERE [Record ID] = 5"}},
        {"assistant phone", [](tagPmAddrEx2Rec* r) { qb::CopyText(r->szAssistantPhone, "555"); },
         {"UPDATE Main SET [Assistant Phone]='555' WHERE [Record ID] = 5"}},
        {"phone label", [](tagPmAddrEx2Rec* r) { r->nPhoneLabel[2] = 7; },
         {"UPDATE Main SET [Phone Label3]=7 WHERE [Record ID] = 5"}},
        {"chat", [](tagPmAddrEx2Rec* r) { qb::CopyText(r->szChat1, "ann_im"); r->nChat1LabelID = 2; },
         {"UPDATE Main SET [Chat1]='ann_im', [Chat1 LabelID]=2 WHERE [Record ID] = 5"}},
        {"address label", [](tagPmAddrEx2Rec* r) { r->nAddrLabel[1] = 2; },
         {"UPDATE Main SET [Addr Label2]=2 WHERE [Record ID] = 5"}},
        {"private and alarm", [](tagPmAddrEx2Rec* r) { r->bPrivate = 1; r->bBirthdayAlarmSet = 1; },
         {"UPDATE Main SET [Private]=1, [Birthday AlarmSet]=1 WHERE [Record ID] = 5"}},
        {"category", [](tagPmAddrEx2Rec* r) { r->nCategory = 1; },
         {"UPDATE Main SET [Category]='1' WHERE [Record ID] = 5"}},
        {"placement only", [](tagPmAddrEx2Rec* r) { r->nPlacement = 99; }, {}},
        {"avatar only", [](tagPmAddrEx2Rec* r) { r->nAvatar = 3; }, {}},
        {"yomi only", [](tagPmAddrEx2Rec* r) { qb::CopyText(r->szFirstYomi, "A"); }, {}},
        {"placement with a seen change", [](tagPmAddrEx2Rec* r) { r->nPlacement = 99; r->nStatus = 2; },
         {"UPDATE Main SET [Status]=2, [Placement]=99 WHERE [Record ID] = 5"}},
    };
    for (const Case& c : cases) {
        RawDb db(AddrPath());
        // A new reader for each case, so that the loaded values it compares with are those of the
        // restored row and not those of the case before.
        PmAddrEx2Util util;
        Load(util);
        tagPmAddrEx2Rec* ann = Find(util, 5);
        ASSERT_NE(ann, nullptr);
        c.change(ann);
        EXPECT_TRUE(util.SaveRecord(ann)) << c.what;
        EXPECT_EQ(m_log.Writes(), c.writes) << c.what;
        // Read back: the row now equals the record in every compared column.
        PmAddrEx2Util again;
        // Loaded by a second reader, so the check sees the file and not the record that was just
        // saved.
        ASSERT_TRUE(again.LoadFromFile(AddrPath().c_str()));
        tagPmAddrEx2Rec* back = nullptr;
        for (tagPmAddrEx2Rec* r = again.GetDataMgr()->GetFirst(); r; r = again.GetDataMgr()->GetNext()) {
            if (r->nRecordID == 5) back = r;
        }
        ASSERT_NE(back, nullptr);
        // The cases without a write leave the row as it was, so there is nothing to read back.
        if (!c.writes.empty()) {
            EXPECT_TRUE(IsSameAddrEx2Rec(ann, back)) << c.what;
        }
        // Put the row back for the next case.
        ASSERT_TRUE(db.Exec("UPDATE Main SET [Company]='Acme', [Assistant Name]=NULL, [Assistant Phone]=NULL, "
                            "[Phone Label3]=4, [Chat1]=NULL, [Chat1 LabelID]=NULL, [Addr Label2]=NULL, [Private]=0, "
                            "[Birthday AlarmSet]=NULL, [Category]='3', [Status]=0, [Placement]=10 "
                            "WHERE [Record ID] = 5"));
    }
}

// Another program changes a row after the load: a save writes only what the
// sync changed. A column the other program changed keeps its value, whether
// the sync left it as loaded or changed it too; a later save in the same run
// compares with the row as it was written.
TEST_F(ContactsTest, AColumnAnotherProgramChangedAfterTheLoadKeepsItsValue) {
    // Three values decide each column: the one loaded, the one in the row now and the one in the
    // record. In the second case Company was loaded as 'Acme', the row says 'Theirs' and the
    // record says "Ours": the row wins, nothing is written, and the save still returns true. In
    // the third, the record's '111' equals the loaded phone, so the row's '333' stays and only
    // Status goes out.
    struct Case {
        const char* what;
        const char* theirs;  // the other program's change
        void (*ours)(tagPmAddrEx2Rec*);
        Strings writes;
        const char* company;
        const char* phone;
    } cases[] = {
        {"another column", "UPDATE Main SET [Company]='Theirs' WHERE [Record ID] = 5",
         [](tagPmAddrEx2Rec* r) { qb::CopyText(r->szPhone[0], "999"); },
         {"UPDATE Main SET [Work Phone]='999' WHERE [Record ID] = 5"}, "Theirs", "999"},
        {"the same column", "UPDATE Main SET [Company]='Theirs' WHERE [Record ID] = 5",
         [](tagPmAddrEx2Rec* r) { qb::CopyText(r->szCompany, "Ours"); }, {}, "Theirs", "111"},
        {"nothing of ours", "UPDATE Main SET [Work Phone]='333' WHERE [Record ID] = 5",
         [](tagPmAddrEx2Rec* r) { r->nStatus = 2; }, {"UPDATE Main SET [Status]=2 WHERE [Record ID] = 5"}, "Acme",
         "333"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawDb db(AddrPath());
        PmAddrEx2Util util;
        Load(util);
        tagPmAddrEx2Rec* ann = Find(util, 5);
        ASSERT_NE(ann, nullptr);
        // Has to happen between the load and the save; any earlier and the reader would have
        // loaded the other program's value as its own starting point.
        ASSERT_TRUE(db.Exec(c.theirs));
        c.ours(ann);
        EXPECT_TRUE(util.SaveRecord(ann));
        EXPECT_EQ(m_log.Writes(), c.writes);
        EXPECT_EQ(db.One("SELECT [Company] FROM Main WHERE [Record ID] = 5"), c.company);
        EXPECT_EQ(db.One("SELECT [Work Phone] FROM Main WHERE [Record ID] = 5"), c.phone);
        // Saved again unchanged, the record writes nothing over the row.
        m_log.Clear();
        // The record may still hold a value the row does not: "Ours" beside 'Theirs' in the second
        // case, '111' beside '333' in the third. The first save must not have turned that
        // difference into a change of ours.
        EXPECT_TRUE(util.SaveRecord(ann));
        EXPECT_TRUE(m_log.Writes().empty());
        ASSERT_TRUE(db.Exec("UPDATE Main SET [Company]='Acme', [Work Phone]='111', [Status]=0 WHERE [Record ID] = 5"));
    }
}

// First and last name are lookup keys only for a Record ID the reader does not know. Here the ID
// was loaded, so renaming a contact must find the old row and not insert another.
TEST_F(ContactsTest, AChangedKeyUpdatesTheRowInPlace) {
    PmAddrEx2Util util;
    Load(util);
    tagPmAddrEx2Rec* bob = Find(util, 9);
    qb::CopyText(bob->szFirstName, "Robert");
    qb::CopyText(bob->szLastName, "O'Brian");
    ASSERT_TRUE(util.SaveRecord(bob));
    EXPECT_EQ(m_log.Writes(),
              Strings{"UPDATE Main SET [First Name]='Robert', [Last Name]='O''Brian' WHERE [Record ID] = 9"});
    RawDb db(AddrPath());
    EXPECT_EQ(db.Count("Main"), 2);
    EXPECT_EQ(db.One("SELECT [Last Name] FROM Main WHERE [Record ID] = 9"), "O'Brian");

    // A list record whose Record ID was overwritten (a copy of a record made
    // before it was saved) still reaches its own row.
    bob->nRecordID = 0;
    qb::CopyText(bob->szFirstName, "Rob");
    m_log.Clear();
    ASSERT_TRUE(util.SaveRecord(bob));
    // The save puts the real ID back into the record, so the reader must keep it apart from the
    // field that was set to 0.
    EXPECT_EQ(bob->nRecordID, 9);
    EXPECT_EQ(m_log.Writes(), Strings{"UPDATE Main SET [First Name]='Rob' WHERE [Record ID] = 9"});
    EXPECT_EQ(db.Count("Main"), 2);

    // A copy outside the list with a Record ID this reader loaded: the same.
    tagPmAddrEx2Rec* copy = NewRec();
    // The copy takes over Record ID 5 along with the texts. That ID is enough to compare the copy
    // with the values loaded for row 5, which is why only Last Name is written.
    CopyAddrEx2Rec(copy, Find(util, 5));
    qb::CopyText(copy->szLastName, "Leigh");
    m_log.Clear();
    ASSERT_TRUE(util.SaveRecord(copy));
    EXPECT_EQ(m_log.Writes(), Strings{"UPDATE Main SET [Last Name]='Leigh' WHERE [Record ID] = 5"});
    free(copy);
    EXPECT_EQ(db.Count("Main"), 2);
}

// Adds two contacts with the same name. Each must get a row of its own: a new record is not
// matched to an existing one by its names.
TEST_F(ContactsTest, NewContactsGetNewRecordIDs) {
    PmAddrEx2Util util;
    Load(util);
    for (int i = 0; i < 2; ++i) {
        tagPmAddrEx2Rec* rec = NewRec();
        qb::CopyText(rec->szFirstName, "Jo");
        qb::CopyText(rec->szLastName, "Twin");
        qb::CopyText(rec->szLastYomi, "Tsuin");
        rec->nStatus = 2;
        // The largest 32-bit signed value; it has to arrive in the INSERT as 2147483647, neither
        // wrapped nor cut.
        rec->nPlacement = 0x7FFFFFFF;
        // Add stores a copy, so from here on the test works with the list's record. The new Record
        // ID is written into the record handed to SaveRecord, and saving rec instead would leave
        // the list's copy at 0.
        ASSERT_TRUE(util.GetDataMgr()->Add(rec));
        free(rec);
        tagPmAddrEx2Rec* stored = util.GetDataMgr()->GetLast();
        ASSERT_TRUE(util.SaveRecord(stored));
        // The next ID after the highest in use: 10 follows the seeded 9, then 11.
        EXPECT_EQ(stored->nRecordID, 10 + i);
    }
    RawDb db(AddrPath());
    EXPECT_EQ(db.Count("Main WHERE [Last Name] = 'Twin'"), 2);
    EXPECT_EQ(db.One("SELECT [Last Yomi] FROM Main WHERE [Record ID] = 11"), "Tsuin");
    EXPECT_EQ(db.One("SELECT [E-mail 1] FROM Main WHERE [Record ID] = 11"), "");
    // Photo is not among the columns a load reads, yet the INSERT gives it a number; for a column
    // left out without a default, typeof would say "null".
    EXPECT_EQ(db.One("SELECT typeof([Photo]) FROM Main WHERE [Record ID] = 11"), "integer");
    Strings writes = m_log.Writes();
    ASSERT_EQ(writes.size(), 2u);
    // rfind with position 0 tests for a prefix: the result is 0 only if the statement starts with
    // this text.
    EXPECT_EQ(writes[0].rfind("INSERT INTO Main ([Record ID], [Status], [Placement], ", 0), 0u);
    // The INSERT lists the loaded columns and then four that are never read back. The values shown
    // are Record ID 10, Status 2, Placement, Private 0, Category as the text '0' and an empty
    // Note.
    EXPECT_NE(writes[0].find("[Ringtone Sync counter], [Photo], [VoiceTag], [Ringtone], [Blob]) VALUES (10, 2, "
                             "2147483647, 0, '0', '', "),
              std::string::npos)
        << writes[0];

    // Saving the new record again finds its row.
    m_log.Clear();
    tagPmAddrEx2Rec* last = util.GetDataMgr()->GetLast();
    qb::CopyText(last->szCompany, "Twins Ltd");
    ASSERT_TRUE(util.SaveRecord(last));
    EXPECT_EQ(m_log.Writes(), Strings{"UPDATE Main SET [Company]='Twins Ltd' WHERE [Record ID] = 11"});

    // Reloaded, the Yomi text stays beside the last name.
    PmAddrEx2Util again(AddrPath().c_str());
    // Two seeded rows and two new ones, so index 3 is the second twin.
    ASSERT_EQ(again.GetDataMgr()->GetCount(), 4u);
    EXPECT_STREQ(again.GetDataMgr()->GetAt(3)->szLastYomi, "Tsuin");
    EXPECT_STREQ(again.GetDataMgr()->GetAt(3)->szLastName, "Twin");
}

// The records of a save are looked up and written by statements whose values
// are bound, never written into the text: each statement text is compiled at
// its first use and run again for the records after it, and a value with
// quotes or a '?' in it is stored as it is.
TEST_F(ContactsTest, ASaveCompilesEachStatementOnceAndBindsTheValues) {
    PmAddrEx2Util util;
    Load(util);
    Strings compiled;
    // Set after the load, so the statements of the load itself are not collected.
    qb::ado::SetCompileWatcher([&](const std::string& sql) { compiled.push_back(sql); });
    const Strings names = {"Quill'1", "Quill?2", "Quill'3"};
    // Each name is inserted and then updated, which runs both kinds of write three times with
    // different values.
    for (const std::string& name : names) {
        tagPmAddrEx2Rec* rec = NewRec();
        qb::CopyText(rec->szLastName, name);
        ASSERT_TRUE(util.GetDataMgr()->Add(rec));
        free(rec);
        tagPmAddrEx2Rec* stored = util.GetDataMgr()->GetLast();
        ASSERT_TRUE(util.SaveRecord(stored));
        qb::CopyText(stored->szCompany, "Co " + name);
        ASSERT_TRUE(util.SaveRecord(stored));
    }
    // These two updates set the same column as the three above, so their text is the same and must
    // not be compiled again.
    for (int32_t id : {5, 9}) {
        tagPmAddrEx2Rec* rec = Find(util, id);
        qb::CopyText(rec->szCompany, "Quill Ltd");
        ASSERT_TRUE(util.SaveRecord(rec));
    }
    // The callback refers to the local vector, so it has to be gone before the test returns.
    qb::ado::SetCompileWatcher(nullptr);

    ASSERT_FALSE(compiled.empty());
    Strings distinct = compiled;
    // Sorting puts equal texts side by side, where unique can drop them. If the count shrinks,
    // some text was compiled more than once.
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_EQ(distinct.size(), compiled.size()) << "a statement text was compiled twice";
    for (const std::string& sql : compiled) {
        // Every name and company the test writes contains "Quill", so finding it here would mean
        // that a value became part of the statement text. The '?' check below asks that each
        // statement takes at least one bound value.
        EXPECT_EQ(sql.find("Quill"), std::string::npos) << sql;
        EXPECT_EQ(sql.find('\''), std::string::npos) << sql;
        EXPECT_NE(sql.find('?'), std::string::npos) << sql;
    }
    // Three inserts and five updates were written; the log shows each
    // statement with its values.
    EXPECT_EQ(m_log.Writes().size(), 8u);
    // Record IDs 10, 11 and 12 go to the three names in turn. The log doubles the quote as a
    // literal needs it, while the stored text has just one.
    EXPECT_TRUE(m_log.Has("SET [Company]='Co Quill''3' WHERE [Record ID] = 12"));
    RawDb db(AddrPath());
    EXPECT_EQ(db.Count("Main WHERE [Last Name] = 'Quill''1' AND [Company] = 'Co Quill''1'"), 1);
    // The '?' inside the value must not have been taken for a parameter.
    EXPECT_EQ(db.Count("Main WHERE [Last Name] = 'Quill?2' AND [Company] = 'Co Quill?2'"), 1);
    EXPECT_EQ(db.Count("Main WHERE [Company] = 'Quill Ltd'"), 2);
    EXPECT_EQ(db.Count("Main"), 5);
}

// The statements a save compiles are kept for the next records, never for
// another file: after a load of another database, saves go to that one.
TEST_F(ContactsTest, SavesAfterALoadOfAnotherFileGoToThatFile) {
    const std::string other = UserFolder() + "Copy.mdb";
    // Copied before anything is added, so both files start with the same rows and only the names
    // added later tell them apart.
    std::filesystem::copy_file(AddrPath(), other);
    PmAddrEx2Util util;
    Load(util);
    // Adds a contact, saves it, changes it and saves again. After one call both an INSERT and an
    // UPDATE have been run on the current file, so a statement kept past the next load would show
    // up as a row in the wrong one.
    auto addNamed = [&](const char* last) {
        tagPmAddrEx2Rec* rec = NewRec();
        qb::CopyText(rec->szLastName, last);
        EXPECT_TRUE(util.GetDataMgr()->Add(rec));
        free(rec);
        tagPmAddrEx2Rec* stored = util.GetDataMgr()->GetLast();
        EXPECT_TRUE(util.SaveRecord(stored));
        qb::CopyText(stored->szCompany, "Changed");
        EXPECT_TRUE(util.SaveRecord(stored));
    };
    addNamed("First");
    ASSERT_TRUE(util.LoadFromFile(other.c_str()));
    addNamed("Second");
    // Goes back to the first file, which also covers statements kept from the earlier visit to it.
    ASSERT_TRUE(util.LoadFromFile(AddrPath().c_str()));
    addNamed("Third");
    RawDb first(AddrPath()), copy(other);
    EXPECT_EQ(first.Count("Main WHERE [Last Name] IN ('First', 'Third') AND [Company] = 'Changed'"), 2);
    EXPECT_EQ(first.Count("Main WHERE [Last Name] = 'Second'"), 0);
    EXPECT_EQ(copy.Count("Main WHERE [Last Name] = 'Second' AND [Company] = 'Changed'"), 1);
    EXPECT_EQ(copy.Count("Main WHERE [Last Name] IN ('First', 'Third')"), 0);
}

TEST_F(ContactsTest, ARecordWithAnUnknownRecordIDIsFoundByItsKeys) {
    PmAddrEx2Util util;
    Load(util);
    RawDb db(AddrPath());
    // Inserted after the load, so the reader has never seen ID 40 and cannot trust it alone.
    ASSERT_TRUE(db.Exec("INSERT INTO Main ([Record ID], [First Name], [Last Name]) VALUES (40, 'Late', 'Comer')"));
    tagPmAddrEx2Rec* rec = NewRec();
    rec->nRecordID = 40;
    qb::CopyText(rec->szFirstName, "LATE");  // case is ignored
    qb::CopyText(rec->szLastName, "comer");
    qb::CopyText(rec->szCompany, "Found");
    ASSERT_TRUE(util.SaveRecord(rec));
    Strings statements = m_log.Statements();
    ASSERT_EQ(statements.size(), 2u);
    // For such an ID the lookup asks for the ID and both names together.
    EXPECT_NE(statements[0].find("FROM Main WHERE [Record ID] = 40 AND [First Name] = 'LATE' AND [Last Name] = 'comer'"),
              std::string::npos);
    // The lookup ignores case but the comparison does not, so 'Late' and 'LATE' match as keys and
    // are still written as a change.
    EXPECT_EQ(statements[1].rfind("UPDATE Main SET [First Name]='LATE', [Last Name]='comer', [Company]='Found' ", 0), 0u);
    // The seeded two and the late row: the save updated that row and inserted none.
    EXPECT_EQ(db.Count("Main"), 3);
    free(rec);
}

TEST_F(ContactsTest, AHostileNameIsStoredAndReadBackUnchanged) {
    PmAddrEx2Util util;
    Load(util);
    // The quote would end a text literal and the rest would run as a statement if the name were
    // put into the SQL text. As a bound value it is plain text.
    const char* hostile = "Robert'); DROP TABLE Main; --";
    tagPmAddrEx2Rec* rec = NewRec();
    qb::CopyText(rec->szLastName, hostile);
    qb::CopyText(rec->szNote, "a'b\"c;d]e[f");
    ASSERT_TRUE(util.GetDataMgr()->Add(rec));
    ASSERT_TRUE(util.SaveRecord(util.GetDataMgr()->GetLast()));
    free(rec);
    RawDb db(AddrPath());
    EXPECT_EQ(db.Count("Main"), 3);
    EXPECT_EQ(db.Count("Category"), 2);
    PmAddrEx2Util again(AddrPath().c_str());
    ASSERT_EQ(again.GetDataMgr()->GetCount(), 3u);
    EXPECT_STREQ(again.GetDataMgr()->GetAt(2)->szLastName, hostile);
    EXPECT_STREQ(again.GetDataMgr()->GetAt(2)->szNote, "a'b\"c;d]e[f");
    m_log.Clear();
    // The record was loaded from the stored row, so a save that writes nothing shows that such
    // text compares equal after the round trip.
    EXPECT_TRUE(again.SaveRecord(again.GetDataMgr()->GetAt(2)));
    EXPECT_EQ(m_log.Writes(), Strings{});
}

TEST_F(ContactsTest, FailuresOfTheLoad) {
    // Empty table: true, an empty list and the level-2 line.
    {
        RawDb db(AddrPath());
        // Category keeps its rows. An empty Main is a valid database, which is why the load
        // returns true although its first fetch finds nothing.
        ASSERT_TRUE(db.Exec("DELETE FROM Main"));
    }
    PmAddrEx2Util empty(AddrPath().c_str());
    EXPECT_TRUE(empty.IsLoaded());
    EXPECT_EQ(empty.GetDataMgr()->GetCount(), 0u);
    EXPECT_TRUE(m_log.Has("Failed to query the first record of the Contacts main table. Check if there is any "
                          "records in the database table."));

    PmAddrEx2Util util;
    EXPECT_FALSE(util.LoadFromFile(""));
    EXPECT_FALSE(util.LoadFromFile(Scratch("missing.mdb").c_str()));
    EXPECT_TRUE(m_log.Has("Open Palm Desktop Contacts database failed: " + Scratch("missing.mdb")));

    // A table the query cannot read fails the load instead of giving an
    // empty store.
    {
        RawDb db(AddrPath());
        // The load's query names every column it reads, so one missing column makes the whole
        // query fail. Main is still empty at this point: the failed load and the empty one both
        // give zero records, and only IsLoaded tells them apart.
        ASSERT_TRUE(db.Exec("ALTER TABLE Main DROP COLUMN [Avatar]"));
    }
    PmAddrEx2Util broken(AddrPath().c_str());
    EXPECT_FALSE(broken.IsLoaded());
    EXPECT_EQ(broken.GetDataMgr()->GetCount(), 0u);
    EXPECT_TRUE(m_log.Has("Loading Palm Desktop Contacts main records failed."));
}

TEST_F(ContactsTest, ALookupErrorFailsTheSave) {
    PmAddrEx2Util util;
    Load(util);
    {
        RawDb db(AddrPath());
        // Renamed after the load, so it is the lookup inside SaveRecord that fails, on a column
        // the record did not even change.
        ASSERT_TRUE(db.Exec("ALTER TABLE Main RENAME COLUMN [Pager] TO [Beeper]"));
    }
    tagPmAddrEx2Rec* ann = Find(util, 5);
    qb::CopyText(ann->szCompany, "Changed");
    // An error in the lookup must not be read as "no such row", because that answer would lead to
    // an INSERT and a second contact for Ann.
    EXPECT_FALSE(util.SaveRecord(ann));
    EXPECT_EQ(m_log.Writes(), Strings{});
    EXPECT_FALSE(util.SaveRecord(nullptr));
    // This reader has loaded no file, so there is no database to save to, even for a good record.
    PmAddrEx2Util unbound;
    EXPECT_FALSE(unbound.SaveRecord(ann));
}

TEST_F(ContactsTest, LoadByUser) {
    qb::test::TempDir desktop;
    std::string error;
    // The true asks for one folder per database, which gives the address/Address.mdb path opened
    // next.
    ASSERT_TRUE(qb::palm6::CreateDatabaseSet(desktop.File("SmithJ"), true, &error)) << error;
    {
        RawDb db(desktop.File("SmithJ/address/Address.mdb"));
        ASSERT_TRUE(db.Exec("INSERT INTO Main ([Record ID], [Last Name]) VALUES (1, 'Smith')"));
    }
    std::string ini = desktop.File("torvane.ini");
    // The override file has to name the desktop folder before the library is loaded and a user is
    // looked up.
    WritePrivateProfileStringA("Path", "PDPath", desktop.Path().c_str(), ini.c_str());
    SetPalmPathOverrideFile(ini.c_str());
    ASSERT_TRUE(LoadUserDataDll());
    PmAddrEx2Util util;
    EXPECT_FALSE(util.LoadByUser(12345));
    EXPECT_TRUE(m_log.Has("Failed to get user database path by user ID."));
    // The ID is computed from the folder name, so the test needs no fixed number for this user.
    ASSERT_TRUE(util.LoadByUser(static_cast<int32_t>(qb::palm::FolderUserID("SmithJ"))));
    EXPECT_TRUE(m_log.Has("Get user file successfully, try loading file:" + desktop.Folder() + "SmithJ/address/Address.mdb"));
    ASSERT_EQ(util.GetDataMgr()->GetCount(), 1u);
    EXPECT_STREQ(util.GetDataMgr()->GetAt(0)->szLastName, "Smith");
    // The libraries and the override are shared by the whole process; left in place they would
    // point later tests to a folder that is deleted with this test.
    FreePalmDesktopLibs(PALM_LIB_ALL);
    SetPalmPathOverrideFile(nullptr);
}

}  // namespace
