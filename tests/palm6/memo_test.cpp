// Palm Desktop 6 memos, and the database set the creation tool makes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/palm/PalmMemoEx2.h"
#include "tests/palm6/Palm6Fixture.h"

namespace {

using qb::test::Palm6Test;
using qb::test::RawDb;
using Strings = std::vector<std::string>;

// Seeds the memo database with one category and three memos that cover the edges of a load: a text
// with a line break, an empty text under an unknown category, and a text longer than a record can
// hold. Tests that save take new Record IDs from 4 on.
class MemoTest : public Palm6Test {
protected:
    void SetUp() override {
        Palm6Test::SetUp();
        RawDb db(MemoPath());
        ASSERT_TRUE(db.Exec("INSERT INTO Category VALUES (2, 'Ideas', 0, 0)"));
        // The values follow the table's column order: Record ID, Status, Placement, Private,
        // Category, Note and one more. SQLite's printf repeats the character as often as the
        // precision says, which makes a memo of 50000 letters.
        ASSERT_TRUE(db.Exec("INSERT INTO Main VALUES (1, 0, 0, 0, '2', 'Shopping\r\nmilk', NULL), "
                            "(2, 0, 0, 1, '17', '', NULL), "
                            "(3, 0, 0, 0, '0', printf('%.*c', 50000, 'z'), NULL)"));
    }
    // Zeroed like a contact record and released with free; the list keeps its own copy after Add.
    static tagPmMemoEx2Rec* NewRec() { return static_cast<tagPmMemoEx2Rec*>(calloc(1, sizeof(tagPmMemoEx2Rec))); }
};

TEST_F(MemoTest, Loads) {
    PmMemoEx2Util util(MemoPath().c_str());
    ASSERT_TRUE(util.IsLoaded());
    ASSERT_EQ(util.GetDataMgr()->GetCount(), 3u);
    tagPmMemoEx2Rec* shopping = util.GetDataMgr()->GetAt(0);
    EXPECT_STREQ(shopping->szNote, "Shopping\r\nmilk");
    // 8 characters of "Shopping", 2 for the line break and 4 of "milk": the \r\n is kept as two
    // characters.
    EXPECT_EQ(shopping->nNoteLength, 14);
    EXPECT_STREQ(shopping->szCategoryName, "Ideas");
    tagPmMemoEx2Rec* empty = util.GetDataMgr()->GetAt(1);
    EXPECT_STREQ(empty->szNote, "");
    EXPECT_EQ(empty->nNoteLength, 0);
    EXPECT_EQ(empty->bPrivate, 1);
    EXPECT_EQ(empty->nCategory, 17);
    EXPECT_STREQ(empty->szCategoryName, "17");  // not a category: the number's text stays
    tagPmMemoEx2Rec* big = util.GetDataMgr()->GetAt(2);
    // The 50000 letters are cut to the limit, and the length counts the text that was kept,
    // without the terminator.
    EXPECT_EQ(big->nNoteLength, PM_MEMOEX2_MAX_TEXT);
    EXPECT_EQ(std::string(big->szNote), std::string(PM_MEMOEX2_MAX_TEXT, 'z'));
    EXPECT_TRUE(m_log.Has("Loading Palm Desktop Notes: " + MemoPath()));
    EXPECT_TRUE(m_log.Has("Start loading Palm Desktop Memo main records."));

    PmMemoEx2Util none;
    // An empty name is refused with a message of its own, before any attempt to open a file.
    EXPECT_FALSE(none.LoadFromFile(""));
    EXPECT_TRUE(m_log.Has("Invalid Palm Desktop Notes database name."));
    EXPECT_FALSE(none.LoadFromFile(Scratch("x.mdb").c_str()));
    EXPECT_TRUE(m_log.Has("Open Palm Desktop Memos database failed: " + Scratch("x.mdb")));
}

TEST_F(MemoTest, Saves) {
    PmMemoEx2Util util(MemoPath().c_str());
    ASSERT_TRUE(util.IsLoaded());
    m_log.Clear();
    tagPmMemoEx2Rec* shopping = util.GetDataMgr()->GetAt(0);
    // A new placement alone is not seen as a change. It stays in the record, though, and goes out
    // with the next write below.
    shopping->nPlacement = 3;
    EXPECT_TRUE(util.SaveRecord(shopping));
    EXPECT_EQ(m_log.Writes(), Strings{});

    // An edited text (a key column) updates the row in place.
    qb::CopyText(shopping->szNote, "Shopping\nmilk, O'Hara's bread");
    EXPECT_TRUE(util.SaveRecord(shopping));
    // The whole new text is written although the test never updated nNoteLength, which still says
    // 14: the save goes by the text itself.
    EXPECT_EQ(m_log.Writes(),
              Strings{"UPDATE Main SET [Placement]=3, [Note]='Shopping\nmilk, O''Hara''s bread' WHERE [Record ID] = 1"});
    RawDb db(MemoPath());
    EXPECT_EQ(db.Count("Main"), 3);

    // A category name not in the list fails, only when something is written.
    m_log.Clear();
    qb::CopyText(shopping->szCategoryName, "Nowhere");
    EXPECT_TRUE(util.SaveRecord(shopping));  // equal: nothing to write
    // Status is a compared column, so now a write is due and the category name has to be turned
    // into an ID. "Nowhere" has none, and the save must fail before it writes anything.
    shopping->nStatus = 1;
    EXPECT_FALSE(util.SaveRecord(shopping));
    EXPECT_EQ(m_log.Writes(), Strings{});

    // The longest memo, all quotes: written whole and read back.
    m_log.Clear();
    tagPmMemoEx2Rec* quotes = NewRec();
    // In a text literal each of these quotes would be doubled, so this is also the largest
    // statement a memo can lead to in the log.
    qb::CopyText(quotes->szNote, std::string(PM_MEMOEX2_MAX_TEXT, '\''));
    ASSERT_TRUE(util.GetDataMgr()->Add(quotes));
    free(quotes);
    ASSERT_TRUE(util.SaveRecord(util.GetDataMgr()->GetLast()));
    // The ID after the highest seeded one, 3.
    EXPECT_EQ(util.GetDataMgr()->GetLast()->nRecordID, 4);
    EXPECT_EQ(db.One("SELECT length([Note]) FROM Main WHERE [Record ID] = 4"), std::to_string(PM_MEMOEX2_MAX_TEXT));
    PmMemoEx2Util again(MemoPath().c_str());
    ASSERT_EQ(again.GetDataMgr()->GetCount(), 4u);
    EXPECT_EQ(std::string(again.GetDataMgr()->GetAt(3)->szNote), std::string(PM_MEMOEX2_MAX_TEXT, '\''));
}

TEST_F(MemoTest, ALongMemoIsLookedUpOnItsFirst256Characters) {
    PmMemoEx2Util util(MemoPath().c_str());
    ASSERT_TRUE(util.IsLoaded());
    std::string text(300, 'q');
    {
        // Inserted after the load, so the reader does not know ID 20 and has to look the memo up
        // by its text as well.
        RawDb db(MemoPath());
        ASSERT_TRUE(db.Exec("INSERT INTO Main VALUES (20, 0, 0, 0, '0', '" + text + "', NULL)"));
    }
    m_log.Clear();
    tagPmMemoEx2Rec* rec = NewRec();
    rec->nRecordID = 20;
    qb::CopyText(rec->szNote, std::string(300, 'Q'));  // the lookup ignores case; the texts differ
    ASSERT_TRUE(util.SaveRecord(rec));
    Strings statements = m_log.Statements();
    ASSERT_EQ(statements.size(), 2u);
    // Of the 300 characters only the first 256 take part in the lookup; text after that cannot
    // keep a row from matching.
    EXPECT_EQ(statements[0], "SELECT [Record ID], [Status], [Placement], [Private], [Category], [Note] FROM Main "
                             "WHERE [Record ID] = 20 AND LEFT(Note, 256) = '" +
                                 std::string(256, 'Q') + "'");
    // The UPDATE carries all 300 characters, not the 256 of the lookup.
    EXPECT_EQ(statements[1], "UPDATE Main SET [Note]='" + std::string(300, 'Q') + "' WHERE [Record ID] = 20");
    free(rec);
}

// Uses no fixture, because it checks the files as they are created, before any row is added.
TEST(Palm6Schema, TheToolMakesTheFourDatabases) {
    qb::test::TempDir dir;
    std::string error;
    ASSERT_TRUE(qb::palm6::CreateDatabaseSet(dir.Path(), true, &error)) << error;
    struct Expect {
        const char* path;
        // Address has 99 columns: the 95 a contact load reads, plus Photo, VoiceTag, Ringtone and
        // Blob.
        int columns;
    } files[] = {{"address/Address.mdb", 99}, {"datebook/DateBook.mdb", 17}, {"MemoPad/MemoPad.mdb", 7},
                 {"todo/Todolist.mdb", 18}};
    for (const Expect& f : files) {
        std::string path = dir.File(f.path);
        ASSERT_TRUE(qb::fs::FileExists(path)) << f.path;
        RawDb db(path);
        EXPECT_EQ(db.One("SELECT count(*) FROM pragma_table_info('Main')"), std::to_string(f.columns)) << f.path;
        EXPECT_EQ(db.One("SELECT count(*) FROM pragma_table_info('Category')"), "4");
        EXPECT_EQ(db.One("SELECT count(*) FROM pragma_table_info('Information')"), "2");
        EXPECT_EQ(db.Count("Main"), 0);
    }
    // Existing files are never replaced.
    EXPECT_FALSE(qb::palm6::CreateDatabaseSet(dir.Path(), true, &error));
    EXPECT_NE(error.find("exists already"), std::string::npos);
    // With false the four files go straight into the folder, without a subfolder for each.
    ASSERT_TRUE(qb::palm6::CreateDatabaseSet(dir.File("flat"), false, &error)) << error;
    EXPECT_TRUE(qb::fs::FileExists(dir.File("flat/Todolist.mdb")));
    // A result of 0 means that the script begins with this text.
    EXPECT_EQ(qb::palm6::ScriptOf(qb::palm6::Database::kMemoPad).find("CREATE TABLE Category"), 0u);

    // The command-line tool.
    std::string tool = std::string(QB_PD6CREATE);
    std::string target = dir.File("cli");
    // The quotes keep the path one shell argument, and a result of 0 stands for success.
    EXPECT_EQ(std::system((tool + " '" + target + "' >/dev/null 2>&1").c_str()), 0);
    EXPECT_TRUE(qb::fs::FileExists(target + "/MemoPad/MemoPad.mdb"));
    // The same target again: the files are there now, so the tool must report failure, as it must
    // without an argument.
    EXPECT_NE(std::system((tool + " '" + target + "' >/dev/null 2>&1").c_str()), 0);
    EXPECT_NE(std::system((tool + " >/dev/null 2>&1").c_str()), 0);
}

}  // namespace
