// The accessor and the category/information layer against database files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "common/palm/PalmCommEx2.h"
#include "common/palm/PalmMDBAccessor.h"
#include "tests/palm6/Palm6Fixture.h"

namespace {

using qb::test::Palm6Test;
using qb::test::RawDb;

// Runs the database accessor, and the category and information layer built on it, against real
// database files. A test seeds rows through RawDb, opens the same file with PmMDBAccessor or a
// PmDBEx2Util reader, and compares the VARIANT rows that come back, or looks at the file again
// through RawDb. Accessors share the connections and queries of the fixture's m_dm, so opening one
// file can change what an earlier accessor sees. The log in m_log is part of the checked
// behaviour, and tests clear it just before a step whose messages or writes they examine. Row
// arrays handed out by a query are released with FreeVariantArray.
std::string TextAt(const VARIANT* row, int i) {
    std::string s;
    VariantToAnsi(&row[i], &s);
    return s;
}

class AccessorTest : public Palm6Test {
protected:
    // Takes one or more bracketed value lists in the order of the six columns named below, so one
    // call can seed several rows. A failed assertion here leaves this helper but not the calling
    // test, which then runs on without its rows.
    void Insert(const std::string& values) {
        RawDb db(MemoPath());
        ASSERT_TRUE(db.Exec("INSERT INTO Main ([Record ID], [Status], [Placement], [Private], [Category], [Note]) "
                            "VALUES " +
                            values))
            << db.LastError();
    }
};

// An accessor picks one connection and query pair by data type. Opening a memo file must connect
// the memo pair and leave the address pair closed, while the date query is handed out to a memo
// accessor as well.
TEST_F(AccessorTest, OpensTheDataTypesConnection) {
    PmMDBAccessor accessor(PM_DATATYPE_MEMO, MemoPath().c_str());
    EXPECT_TRUE(accessor.IsConnected());
    EXPECT_TRUE(m_dm.connMemo.Connected());
    EXPECT_FALSE(m_dm.connAddr.Connected());
    EXPECT_EQ(accessor.GetQuery(), &m_dm.qryMemo);
    EXPECT_EQ(accessor.GetConnection(), &m_dm.connMemo);
    EXPECT_EQ(accessor.GetDateQuery(), &m_dm.qryDate);
    EXPECT_TRUE(m_log.Has("Set database file to be opened: " + MemoPath()));
    EXPECT_TRUE(m_log.Has("Connection String: Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"" + MemoPath() + "\""));

    // Type 7 has no pair, so the query pointer is null. Execute must then answer false instead of
    // reaching through that pointer.
    PmMDBAccessor none(7, MemoPath().c_str());
    EXPECT_EQ(none.GetQuery(), nullptr);
    EXPECT_TRUE(m_log.Has("There is no valid database connection to open this file."));
    EXPECT_FALSE(none.Execute("SELECT 1", true));
}

// The existence check has to come before the shared connection is touched. The connection
// therefore still serves the old file, while this accessor reports itself unconnected because its
// own file name no longer matches the open one.
TEST_F(AccessorTest, MissingFileLeavesTheConnectionAsItWas) {
    PmMDBAccessor accessor(PM_DATATYPE_MEMO, MemoPath().c_str());
    ASSERT_TRUE(accessor.IsConnected());
    m_log.Clear();
    accessor.OpenDatabase(PM_DATATYPE_MEMO, Scratch("nothing.mdb").c_str());
    EXPECT_TRUE(m_log.Has("The file doesn't exist. Abort."));
    EXPECT_TRUE(m_dm.connMemo.Connected());
    EXPECT_EQ(m_dm.connMemo.GetDataSource(), MemoPath());
    EXPECT_FALSE(accessor.IsConnected());  // bound to the missing file now
    // A failed open must not leave a new, empty database behind under the missing name.
    EXPECT_FALSE(qb::fs::FileExists(Scratch("nothing.mdb")));
}

// Two accessors of one data type share a single connection, so the later one takes it over. The
// first stays usable as an object, but IsConnected tells its owner that the connection now belongs
// to another file.
TEST_F(AccessorTest, ASecondFileClosesTheFirst) {
    std::string other = Scratch("MemoPad.mdb");
    std::string error;
    ASSERT_TRUE(qb::palm6::CreateDatabase(qb::palm6::Database::kMemoPad, other, &error)) << error;
    // This row exists in the first file alone. If accessor a still read its own file, the query at
    // the end would find it and return true.
    Insert("(1, 0, 0, 0, '0', 'first file')");
    PmMDBAccessor a(PM_DATATYPE_MEMO, MemoPath().c_str());
    m_log.Clear();
    PmMDBAccessor b(PM_DATATYPE_MEMO, other.c_str());
    EXPECT_TRUE(m_log.Has("The connection is already opened, close it now."));
    EXPECT_EQ(m_dm.connMemo.GetDataSource(), other);
    EXPECT_FALSE(a.IsConnected());
    EXPECT_TRUE(b.IsConnected());
    const char* cols[] = {"Note"};
    VARIANT* row = nullptr;
    int count = 1;
    EXPECT_FALSE(a.QueryTable("Main", cols, &row, &count));  // the pair now reads the other file
    // False from a query has two meanings, and LastQueryFailed separates them: here the statement
    // ran and the table was simply empty.
    EXPECT_FALSE(a.LastQueryFailed());
}

TEST_F(AccessorTest, AFileThatIsNoDatabaseGivesAConnectionError) {
    std::string jet = Scratch("Jet.mdb");
    // The length is given because the text holds zero bytes, and a constructor taking a plain
    // pointer would stop at the first one. The count is 4 leading bytes, 15 letters and blanks,
    // and 1 closing zero, together 20.
    std::string bytes("\x00\x01\x00\x00Standard Jet DB\x00", 20);
    bytes.append(2048, '\x11');
    ASSERT_TRUE(qb::fs::WriteFileAtomic(jet, bytes));
    PmMDBAccessor accessor(PM_DATATYPE_MEMO, jet.c_str());
    // The file exists, so the existence check passes and the failure comes from the open itself.
    // It must surface as an unconnected accessor and a logged error.
    EXPECT_FALSE(accessor.IsConnected());
    EXPECT_TRUE(m_log.Has("Database Connection Error, Connection String=Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"" +
                          jet + "\", Error=Unrecognized database format"));
    const char* cols[] = {"Note"};
    VARIANT* row = nullptr;
    int count = 1;
    EXPECT_FALSE(accessor.QueryTable("Main", cols, &row, &count));
    // The counterpart of an empty result: the statement could not run at all, so the same false
    // return now comes with LastQueryFailed set.
    EXPECT_TRUE(accessor.LastQueryFailed());
    // The error line names just the action and the table. The full statement with its column list
    // goes to a separate detail line, checked next.
    EXPECT_TRUE(m_log.Has("Database Query Error, Statement=SELECT FROM Main, Error=The connection is not open."));
    EXPECT_TRUE(m_log.Has("Query String=SELECT [Note] FROM Main "));
}

TEST_F(AccessorTest, APathWithAQuoteCannotAddKeys) {
    // The connection string puts the path between double quotes. Unescaped, the quote after the
    // first letter would end the Data Source value there, and the rest would be read as a second
    // Provider key. Connecting shows that the whole text was taken as one file name.
    std::string odd = Scratch("a\";Provider=Other;x.mdb");
    std::string error;
    ASSERT_TRUE(qb::palm6::CreateDatabase(qb::palm6::Database::kMemoPad, odd, &error)) << error;
    PmMDBAccessor accessor(PM_DATATYPE_MEMO, odd.c_str());
    EXPECT_TRUE(accessor.IsConnected());
}

// QueryTable starts a walk and remembers its statement text; the Next calls advance that walk only
// when they produce the same text again. The test goes through three rows, tries to disturb the
// walk in between, and then checks that a one-off Query leaves the remembered text alone.
TEST_F(AccessorTest, WalksATableAndKeepsTheRememberedQuery) {
    Insert("(1, 0, 0, 1, '2', 'one'), (2, 0, 0, 0, '3', 'two'), (3, 0, 0, 0, '0', NULL)");
    PmMDBAccessor accessor(PM_DATATYPE_MEMO, MemoPath().c_str());
    const char* cols[] = {"Record ID", "Private", "Category", "Note"};
    VARIANT* row = nullptr;
    // The count goes in as the number of columns asked for, so it has to match the length of cols.
    int count = 4;
    ASSERT_TRUE(accessor.QueryTable("Main", cols, &row, &count));
    EXPECT_STREQ(accessor.GetTableQuery(), "SELECT [Record ID], [Private], [Category], [Note] FROM Main ");
    ASSERT_EQ(count, 4);
    // The variant type follows the column and not the look of the value: Category holds digits,
    // yet it arrives as a string because the column is text.
    EXPECT_EQ(row[0].vt, VT_I4);
    EXPECT_EQ(row[1].vt, VT_BOOL);
    EXPECT_EQ(row[2].vt, VT_BSTR);
    EXPECT_EQ(TextAt(row, 2), "2");
    EXPECT_EQ(TextAt(row, 3), "one");
    // The caller owns each returned row and must free it before the pointer is reused for the next
    // one, or the array and its strings leak.
    FreeVariantArray(row, count);

    // Another text: ignored, the walk goes on where it was.
    EXPECT_FALSE(accessor.QueryNext("SELECT [Note] FROM Main ", &row, &count));
    EXPECT_TRUE(m_log.Has("This query is not same with former query. Ignore this query."));
    // An empty text is turned away with a message of its own, distinct from the one for a
    // differing query.
    EXPECT_FALSE(accessor.QueryNext("", &row, &count));
    EXPECT_TRUE(m_log.Has("Invalid query string found."));

    // The same table and columns build the same text as before, so the walk continues. Getting
    // 'two' here proves that the two rejected calls above did not consume a row.
    ASSERT_TRUE(accessor.QueryTableNext("Main", cols, &row, &count));
    EXPECT_EQ(TextAt(row, 3), "two");
    FreeVariantArray(row, count);
    ASSERT_TRUE(accessor.QueryTableNext("Main", cols, &row, &count));
    EXPECT_EQ(row[3].vt, VT_EMPTY);  // NULL
    FreeVariantArray(row, count);
    // Running off the end returns false without an error, which is how a loop over a table tells
    // its normal finish from a failure.
    EXPECT_FALSE(accessor.QueryTableNext("Main", cols, &row, &count));
    EXPECT_FALSE(accessor.LastQueryFailed());

    // Query does not change the remembered text.
    row = nullptr;
    ASSERT_TRUE(accessor.Query("SELECT [Note] FROM Main WHERE [Record ID] = 2", &row, &count));
    FreeVariantArray(row, count);
    EXPECT_STREQ(accessor.GetTableQuery(), "SELECT [Record ID], [Private], [Category], [Note] FROM Main ");
    // No matching row is not a failure, whereas the unknown column in the next query is. A caller
    // that treats both alike would mistake a broken statement for an empty table.
    EXPECT_FALSE(accessor.Query("SELECT [Note] FROM Main WHERE [Record ID] = 9", &row, &count));
    EXPECT_FALSE(accessor.LastQueryFailed());
    EXPECT_FALSE(accessor.Query("SELECT [Nope] FROM Main", &row, &count));
    EXPECT_TRUE(accessor.LastQueryFailed());
    EXPECT_TRUE(m_log.Has("Database Query Error, Statement=SELECT FROM Main, Error="));
    EXPECT_FALSE(accessor.LastErrorText().empty());
}

// The kind is what may appear in an error line, so it is built from the verb and the table name
// and leaves out everything after them.
TEST(SqlStatementKind, NamesWhatIsDoneToWhichTableAndNoValue) {
    // The rows also fix the edge cases. Leading blanks and line breaks are skipped, and the verb
    // keeps its case while FROM is written in capitals, so 'select x from' becomes 'select FROM'.
    // A quoted text in the place of the table name is dropped, leaving just UPDATE.
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT [Note] FROM Main WHERE [Note] = 'Secret'", "SELECT FROM Main"},
        {"UPDATE Main SET [Last Name]='Smith' WHERE [Record ID]=3", "UPDATE Main"},
        {"INSERT INTO Main ([Note]) VALUES ('Secret')", "INSERT INTO Main"},
        {"DELETE FROM Category WHERE [Name]='Home'", "DELETE FROM Category"},
        {"  select x from\r\nInformation", "select FROM Information"},
        {"UPDATE 'Secret' SET", "UPDATE"},
        {"VACUUM", "VACUUM"},
        {"", "(none)"},
    };
    for (const auto& [sql, kind] : cases) EXPECT_EQ(SqlStatementKind(sql), kind) << sql;
    // Null is handled like an empty statement, so the error path can name a statement without
    // checking the pointer first.
    EXPECT_EQ(SqlStatementKind(nullptr), "(none)");
}

// With logging off only error lines are written, and they never carry a
// record's values: a failed statement is named by what it does to which
// table; the statement itself goes with the detail lines.
TEST_F(AccessorTest, AFailedWriteLogsNoValuesWhenLoggingIsOff) {
    PmMDBAccessor accessor(PM_DATATYPE_MEMO, MemoPath().c_str());
    ASSERT_TRUE(accessor.IsConnected());
    // The debug switch is reached through a global accessor, so it is turned back on in the last
    // line. The checks in between are EXPECTs on purpose of that line: an ASSERT that failed would
    // leave the test early and skip it.
    GetDebugUtil().EnableDebug(false);
    m_log.Clear();
    // Both statements are refused by the database itself, one for an unknown column and one for an
    // unknown table. Each carries a recognisable value that the log is searched for afterwards.
    EXPECT_FALSE(accessor.Execute("UPDATE Main SET [Nope]='Jane Secretname' WHERE [Record ID]=1", false));
    EXPECT_FALSE(accessor.Execute("INSERT INTO Nowhere ([Note]) VALUES ('Call the bank about 4711')", false));
    const std::string text = m_log.Text();
    EXPECT_NE(text.find("Database Query Error, Statement=UPDATE Main, Error="), std::string::npos) << text;
    EXPECT_NE(text.find("Database Query Error, Statement=INSERT INTO Nowhere, Error="), std::string::npos) << text;
    EXPECT_EQ(text.find("Secretname"), std::string::npos) << text;
    EXPECT_EQ(text.find("4711"), std::string::npos) << text;
    // The caller can still get the database's error text from the accessor, even with the detail
    // lines off.
    EXPECT_FALSE(accessor.LastErrorText().empty());
    GetDebugUtil().EnableDebug(true);
}

// The statements of the readers run against a real table.
TEST_F(AccessorTest, StatementsRunAsBuilt) {
    // Rows are written with BuildMainSQL and Execute, then looked up with BuildWhereClause and
    // Query, so the quoting of values and the matching of conditions are tested against the same
    // stored data.
    PmMDBAccessor accessor(PM_DATATYPE_MEMO, MemoPath().c_str());
    const char* cols[] = {"Record ID", "Status", "Placement", "Private", "Category", "Note"};
    // 300 characters is longer than the 256 that are kept unchanged in the lookup with a different
    // tail below.
    std::string memo300(300, 'm');
    struct Row {
        int32_t id;
        std::string note;
    } rows[] = {{1, "O'Brien"}, {2, "Mixed Case Text"}, {3, memo300}, {4, ""}};
    for (const Row& r : rows) {
        VARIANT v[6];
        IntToVariant(r.id, &v[0]);
        IntToVariant(0, &v[1]);
        IntToVariant(0, &v[2]);
        BoolToVariant(1, &v[3]);
        // Category is a text column, so the number 0 is passed as the text '0'. An integer variant
        // here would build a different literal.
        IntToTextVariant(0, &v[4]);
        TextToVariant(r.note.c_str(), &v[5]);
        std::string sql = accessor.BuildMainSQL(nullptr, PM_SQL_INSERT, cols, v, 6);
        EXPECT_TRUE(accessor.Execute(sql.c_str(), false)) << sql;
        // The variants hold allocated strings, and the array is declared anew on each pass, so
        // they must be cleared before the pass ends.
        for (VARIANT& x : v) VariantClear(&x);
    }
    // Looks a note up and returns its Record ID, or -1 when nothing matches. The SELECT gets a
    // column count of 1, so from the full list just the first name, Record ID, is read.
    auto find = [&](const std::string& note) {
        VARIANT v;
        TextToVariant(note.c_str(), &v);
        const char* key[] = {"Note"};
        std::string where;
        EXPECT_TRUE(BuildWhereClause(key, 1, &v, &where, 40960));
        VariantClear(&v);
        std::string sql = accessor.BuildMainSQL(where.c_str(), PM_SQL_SELECT, cols, nullptr, 1);
        VARIANT* row = nullptr;
        int count = 1;
        int32_t id = -1;
        if (accessor.Query(sql.c_str(), &row, &count)) VariantToInt(&row[0], &id);
        FreeVariantArray(row, count);
        return id;
    };
    EXPECT_EQ(find("O'Brien"), 1);
    // Lookups ignore case, and the apostrophe has to survive quoting in the condition as well as
    // in the insert.
    EXPECT_EQ(find("o'brien"), 1);
    EXPECT_EQ(find("MIXED CASE TEXT"), 2);
    EXPECT_EQ(find(memo300), 3);
    // The searched text shares its first 256 characters with row 3 and then differs, yet the row
    // is found. A long note is therefore matched by its beginning, and two notes with the same
    // first 256 characters cannot be told apart this way.
    EXPECT_EQ(find(memo300.substr(0, 256) + "different tail"), 3);
    EXPECT_EQ(find(""), 4);

    RawDb raw(MemoPath());
    EXPECT_EQ(raw.One("SELECT [Note] FROM Main WHERE [Record ID] = 1"), "O'Brien");
    // The stored flag is 1, not the -1 that VARIANT_TRUE stands for, so statements that compare
    // the column with 1 keep working.
    EXPECT_EQ(raw.One("SELECT [Private] FROM Main WHERE [Record ID] = 1"), "1");
    // The column list names no Blob, yet the inserted row holds an integer there, neither NULL nor
    // a blob value.
    EXPECT_EQ(raw.One("SELECT typeof([Blob]) FROM Main WHERE [Record ID] = 1"), "integer");
}

// Each text passes through all four statement forms: as a value in INSERT and UPDATE, and inside
// the condition of UPDATE and SELECT. A quoting mistake in any one of them would break the
// statement, miss the row or change another table.
TEST_F(AccessorTest, AHostileTextIsStoredAsText) {
    PmMDBAccessor accessor(PM_DATATYPE_MEMO, MemoPath().c_str());
    const char* hostile[] = {
        "x'); DROP TABLE Main; --",
        "'; DELETE FROM Category; SELECT '",
        "a\"b]c[d;e",
        "LEFT(Note, 1) = 'x' OR 1=1",
        "''''",
    };
    const char* cols[] = {"Record ID", "Note"};
    int32_t id = 1;
    RawDb raw(MemoPath());
    // This row is the witness for the second text, which contains a DELETE on Category. It must
    // still be there at the end.
    ASSERT_TRUE(raw.Exec("INSERT INTO Category VALUES (1, 'Keep', 1, 0)"));
    for (const char* text : hostile) {
        VARIANT v[2];
        IntToVariant(id, &v[0]);
        TextToVariant(text, &v[1]);
        std::string sql = accessor.BuildMainSQL(nullptr, PM_SQL_INSERT, cols, v, 2);
        EXPECT_TRUE(accessor.Execute(sql.c_str(), false)) << sql;
        const char* key[] = {"Note"};
        std::string where;
        ASSERT_TRUE(BuildWhereClause(key, 1, &v[1], &where, 4096));
        // Both arrays are shifted by one so that Note alone is set. Names and values have to move
        // together, since they are paired by position.
        std::string update = accessor.BuildMainSQL(where.c_str(), PM_SQL_UPDATE, cols + 1, &v[1], 1);
        EXPECT_TRUE(accessor.Execute(update.c_str(), false)) << update;
        // Rows of the earlier texts are still in the table, so a condition that matched too widely
        // would report more than one row.
        EXPECT_EQ(m_dm.qryMemo.RowsAffected(), 1) << update;
        std::string select = accessor.BuildMainSQL(where.c_str(), PM_SQL_SELECT, cols, nullptr, 2);
        VARIANT* row = nullptr;
        int count = 2;
        ASSERT_TRUE(accessor.Query(select.c_str(), &row, &count)) << select;
        // The text must come back unchanged. For the last entry that means four quotes, neither
        // halved nor doubled by the quoting.
        EXPECT_EQ(TextAt(row, 1), text);
        int32_t got = 0;
        VariantToInt(&row[0], &got);
        EXPECT_EQ(got, id);
        FreeVariantArray(row, count);
        for (VARIANT& x : v) VariantClear(&x);
        ++id;
    }
    EXPECT_EQ(raw.Count("Main"), 5);
    EXPECT_EQ(raw.Count("Category"), 1);
}

// ---- categories and information -------------------------------------------------

class CategoryTest : public Palm6Test {
protected:
    // The values are ID, name, status and colour. The IDs leave a gap after 2, so that the next ID
    // can be told from a count: highest plus one gives 6, while number of rows plus one would give
    // 4.
    void SetUp() override {
        Palm6Test::SetUp();
        RawDb db(DatePath());
        ASSERT_TRUE(db.Exec("INSERT INTO Category VALUES (1, 'Business', 0, 3), (2, 'Personal', 0, 5), "
                            "(5, 'Holiday', 2, 9)"));
    }
};

// Exposes the protected category steps of the reader base.
class Reader : public PmDBEx2Util {
public:
    using PmDBEx2Util::CategoryIDFromName_;
    using PmDBEx2Util::CategoryNameFromID_;
    using PmDBEx2Util::GetCategoryID_;
};

TEST_F(CategoryTest, LoadsTheCategoriesOnOpen) {
    Reader reader;
    // Before the first open there is no accessor, but the category manager already exists and is
    // empty, so callers may ask it without a null check.
    EXPECT_EQ(reader.GetAccessor(), nullptr);
    EXPECT_EQ(reader.GetCategoryMgr()->GetCount(), 0u);
    ASSERT_TRUE(reader.Open(PM_DATATYPE_DATE, DatePath().c_str()));
    PmCategoryEx2Mgr* mgr = reader.GetCategoryMgr();
    ASSERT_EQ(mgr->GetCount(), 3u);
    EXPECT_STREQ(mgr->GetAt(2)->szName, "Holiday");
    EXPECT_EQ(mgr->GetAt(2)->nStatus, 2);
    EXPECT_EQ(mgr->GetAt(2)->nColor, 9);
    EXPECT_EQ(mgr->FindByID(2)->nColor, 5);
    // ID 3 falls in the gap. A search by ID must compare the IDs and not use them as a position in
    // the list, which does have a third entry.
    EXPECT_EQ(mgr->FindByID(3), nullptr);
    EXPECT_EQ(mgr->FindByName("business"), nullptr);  // case matters
    EXPECT_EQ(mgr->FindByName(""), nullptr);
    EXPECT_TRUE(m_log.Has("Start loading Palm Desktop category information."));
    EXPECT_TRUE(m_log.Has("Category loaded: Personal"));
    EXPECT_TRUE(m_log.Has("Categories information loaded successfully."));

    // A manager made with an accessor loads the table at once.
    PmCategoryEx2Mgr direct(reader.GetAccessor());
    EXPECT_EQ(direct.GetCount(), 3u);
}

TEST_F(CategoryTest, ANewCategoryGetsOneMoreThanTheHighestID) {
    Reader reader;
    ASSERT_TRUE(reader.Open(PM_DATATYPE_DATE, DatePath().c_str()));
    m_log.Clear();
    PmCategoryEx2 work;
    work.SetName("Work");
    // AddNew chooses the ID itself and writes it back into the passed object, which is how the
    // caller learns it.
    ASSERT_TRUE(reader.GetCategoryMgr()->AddNew(&work));
    EXPECT_EQ(work.nID, 6);
    EXPECT_EQ(m_log.Writes(), std::vector<std::string>{
                                  "INSERT INTO Category ([ID], [Name], [Status], [Color]) VALUES (6, 'Work', 1, 0)"});
    RawDb db(DatePath());
    EXPECT_EQ(db.One("SELECT [Name] FROM Category WHERE [ID] = 6"), "Work");
    EXPECT_EQ(reader.GetCategoryMgr()->GetCount(), 4u);

    // An insert the database refuses: false, the list unchanged.
    ASSERT_TRUE(db.Exec("INSERT INTO Category VALUES (7, 'Taken', 1, 0)"));
    // Row 7 was inserted past the manager, whose list still ends at 6. The manager therefore picks
    // 7 as well, and the database refuses the duplicate.
    PmCategoryEx2 clash;
    clash.SetName("Clash");
    EXPECT_FALSE(reader.GetCategoryMgr()->AddNew(&clash));
    EXPECT_EQ(reader.GetCategoryMgr()->GetCount(), 4u);
    // The entry may join the list only after the insert has succeeded; otherwise the name would be
    // found with an ID that belongs to another category.
    EXPECT_EQ(reader.GetCategoryMgr()->FindByName("Clash"), nullptr);

    PmCategoryEx2Mgr detached;
    EXPECT_FALSE(detached.AddNew(&clash));
}

TEST_F(CategoryTest, CategoryIDsAndNames) {
    Reader reader;
    ASSERT_TRUE(reader.Open(PM_DATATYPE_DATE, DatePath().c_str()));
    // The rows run in order and build on each other. 'Errands' is unknown at first, is then
    // created as 6, and is found again as 6 at the end, while 'errands' differs in case and
    // becomes a category of its own with 7.
    struct Case {
        const char* name;
        bool create;
        bool ok;
        int32_t id;
    } cases[] = {
        {"", false, true, 0},        {nullptr, true, true, 0},   {"Holiday", false, true, 5},
        {"Errands", false, false, 0}, {"Errands", true, true, 6}, {"errands", true, true, 7},
        {"Errands", true, true, 6},
    };
    for (const Case& c : cases) {
        // The start value 99 shows that the ID is written in each case, including the failed
        // lookup, which sets it to 0. Since 0 is also the valid ID for no name, the return value
        // has to be checked.
        int32_t id = 99;
        EXPECT_EQ(reader.GetCategoryID_(c.name, &id, c.create), c.ok) << (c.name ? c.name : "null");
        EXPECT_EQ(id, c.id) << (c.name ? c.name : "null");
    }
    char name[32] = "unchanged";
    EXPECT_FALSE(reader.CategoryNameFromID_(42, name, sizeof name));
    // An unknown ID leaves the buffer untouched, so the caller's previous text stays in it.
    EXPECT_STREQ(name, "unchanged");
    EXPECT_TRUE(reader.CategoryNameFromID_(2, name, sizeof name));
    EXPECT_STREQ(name, "Personal");
    int32_t id = 99;
    EXPECT_TRUE(reader.CategoryIDFromName_("", &id));
    EXPECT_EQ(id, 0);
    EXPECT_FALSE(reader.CategoryIDFromName_("Nowhere", &id));
}

TEST_F(CategoryTest, OpeningAnotherFileKeepsTheAccessorAndReloads) {
    Reader reader;
    ASSERT_TRUE(reader.Open(PM_DATATYPE_DATE, DatePath().c_str()));
    PmMDBAccessor* accessor = reader.GetAccessor();
    std::string other = Scratch("DateBook.mdb");
    std::string error;
    ASSERT_TRUE(qb::palm6::CreateDatabase(qb::palm6::Database::kDateBook, other, &error)) << error;
    {
        // The block ends the helper's connection before the reader opens the same file.
        RawDb db(other);
        ASSERT_TRUE(db.Exec("INSERT INTO Category VALUES (1, 'Elsewhere', 0, 0)"));
    }
    ASSERT_TRUE(reader.Open(PM_DATATYPE_DATE, other.c_str()));
    // Pointers to the accessor stay valid across Open, since the existing object is reused for the
    // new file.
    EXPECT_EQ(reader.GetAccessor(), accessor);
    // The list is replaced and not extended: one entry, where adding to the old three would give
    // four.
    ASSERT_EQ(reader.GetCategoryMgr()->GetCount(), 1u);
    EXPECT_STREQ(reader.GetCategoryMgr()->GetAt(0)->szName, "Elsewhere");
}

TEST_F(CategoryTest, OpenFailsForWhatCannotBeRead) {
    Reader reader;
    EXPECT_FALSE(reader.Open(PM_DATATYPE_DATE, ""));
    EXPECT_FALSE(reader.Open(PM_DATATYPE_DATE, nullptr));
    EXPECT_FALSE(reader.Open(PM_DATATYPE_DATE, Scratch("none.mdb").c_str()));
    // None of the refused names may leave a half-set-up accessor behind.
    EXPECT_EQ(reader.GetAccessor(), nullptr);

    std::string text = Scratch("text.mdb");
    ASSERT_TRUE(qb::fs::WriteFileAtomic(text, std::string(4096, 'x')));
    EXPECT_FALSE(reader.Open(PM_DATATYPE_DATE, text.c_str()));

    // A database without a readable category table.
    {
        RawDb db(DatePath());
        ASSERT_TRUE(db.Exec("DROP TABLE Category"));
    }
    // Loading the categories is part of opening. The database itself is readable here, but without
    // that table Open fails as a whole and the list is empty.
    EXPECT_FALSE(reader.Open(PM_DATATYPE_DATE, DatePath().c_str()));
    EXPECT_EQ(reader.GetCategoryMgr()->GetCount(), 0u);
}

TEST_F(CategoryTest, Information) {
    {
        RawDb db(DatePath());
        // Each row is a name and a value, both as text. 'Other' and the row with a NULL name match
        // no field and must not stop the load, and the License text is no number, so its field
        // ends up as 0.
        ASSERT_TRUE(db.Exec("INSERT INTO Information VALUES ('Version', '6'), ('Minor', '10'), ('CodePage', '1252'), "
                            "('FreeRecID', '1234'), ('License', 'x'), ('PreSahara', '1'), ('TableString', 'a;b;c'), "
                            "('Other', '77'), (NULL, '5')"));
        ASSERT_TRUE(db.Exec("CREATE TABLE Loose AS SELECT 1"));
    }
    Reader reader;
    // Without an open database there is nothing to read, so the call has to fail cleanly.
    EXPECT_FALSE(reader.LoadInformation());
    ASSERT_TRUE(reader.Open(PM_DATATYPE_DATE, DatePath().c_str()));
    EXPECT_TRUE(reader.LoadInformation());
    PmInfoEx2* info = reader.GetInfo();
    EXPECT_EQ(info->nVersion, 6);
    EXPECT_EQ(info->nMinor, 10);
    EXPECT_EQ(info->nCodePage, 1252);
    EXPECT_EQ(info->nFreeRecID, 1234);
    EXPECT_EQ(info->nLicense, 0);
    EXPECT_EQ(info->nPreSahara, 1);
    EXPECT_STREQ(info->szTableString, "a;b;c");
}

TEST_F(CategoryTest, QueryByRecordIDAndQueryMain) {
    {
        RawDb db(DatePath());
        ASSERT_TRUE(db.Exec("INSERT INTO Main ([Record ID], [Summary]) VALUES (12, 'Dentist'), (13, 'Gym')"));
    }
    Reader reader;
    const char* cols[] = {"Summary"};
    VARIANT* row = nullptr;
    int count = 1;
    EXPECT_FALSE(reader.QueryByRecordID(12, cols, &row, &count));
    ASSERT_TRUE(reader.Open(PM_DATATYPE_DATE, DatePath().c_str()));
    ASSERT_TRUE(reader.QueryByRecordID(13, cols, &row, &count));
    EXPECT_EQ(TextAt(row, 0), "Gym");
    FreeVariantArray(row, count);
    // The count is passed by pointer, so it is set to the number of columns again before each
    // call.
    count = 1;
    // The condition is handed over complete with its WHERE. Text comparison ignores case, so
    // 'DENTIST' finds 'Dentist'.
    ASSERT_TRUE(reader.QueryMain("WHERE [Summary] = 'DENTIST'", cols, &row, &count));
    EXPECT_EQ(TextAt(row, 0), "Dentist");
    FreeVariantArray(row, count);
    count = 1;
    EXPECT_FALSE(reader.QueryByRecordID(14, cols, &row, &count));
}

}  // namespace
