/*
 * Checks SQL rewriting on plain strings and the TADOConnection and TADOQuery layer on small SQLite
 * files in a temporary folder. The starting tables are made with SQLite directly, so they do not
 * depend on the layer under test. Fixture tests share one connection and one query: set the text,
 * then parameters, then run and walk the rows. Select, Exec and Count replace whatever that query
 * held, so values have to be read before the next call. Failures are expected as a false result
 * with a message in LastError, not as exceptions.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/ado/ado.h"
#include "platform/win/files.h"
#include "tests/support/TempDir.h"

namespace {

// A null BSTR counts as an empty text: SysStringLen gives 0 for it, and the literal supplies a
// pointer to build from.
std::u16string TextOf(BSTR b) { return std::u16string(b ? b : u"", SysStringLen(b)); }

// A small database made with SQLite directly (not through the layer).
void MakeDb(const std::string& path, const char* script) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    ASSERT_EQ(sqlite3_exec(db, script, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_close(db);
}

// Row 1 fills every column; row 2 leaves four NULL, and its Note begins like that of row 1 except
// for case. Loose gets values that do not match their declared types.
const char* kScript =
    "CREATE TABLE Main ([Record ID] INTEGER NOT NULL PRIMARY KEY, [Name] TEXT COLLATE NOCASE,"
    " [Flag] BIT, [Small] SMALLINT, [Amount] DOUBLE, [Blob] BLOB, [Note] TEXT COLLATE NOCASE);"
    "INSERT INTO Main VALUES (1, 'Smith', 1, 7, 2.5, x'0102', 'abcdef');"
    "INSERT INTO Main VALUES (2, NULL, 0, NULL, NULL, NULL, 'ABCxyz');"
    "CREATE TABLE Loose ([N] INTEGER, [T] TEXT);"
    "INSERT INTO Loose VALUES ('abc', 42);";

// The path is quoted because ';' separates the parts of a connection string.
std::string Cs(const std::string& path) {
    return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"" + path + "\"";
}

class AdoTest : public ::testing::Test {
protected:
    // The file has to exist before Open, which does not create one, and the query needs its
    // connection before the first Select or Exec.
    void SetUp() override {
        path = dir.File("Address.mdb");
        MakeDb(path, kScript);
        conn.SetConnectionString(Cs(path));
        ASSERT_TRUE(conn.Open()) << conn.LastError();
        qry.SetConnection(&conn);
    }
    // On success the query already stands on the first row, so tests read values without calling
    // Next.
    bool Select(const std::string& sql) {
        qry.ClearSQL();
        qry.AddSQL(sql);
        return qry.Open();
    }
    bool Exec(const std::string& sql) {
        qry.ClearSQL();
        qry.AddSQL(sql);
        return qry.ExecSQL();
    }
    // Runs on the shared query, so rows a test had open are gone afterwards. A failed SELECT gives
    // -1 and a count that is not VT_I4 gives -2; neither can equal a real count.
    int Count(const std::string& where) {
        if (!Select("SELECT count(*) FROM Main " + where)) return -1;
        VARIANT v;
        EXPECT_TRUE(qry.FieldValue(0, &v));
        int n = v.vt == VT_I4 ? v.lVal : -2;
        VariantClear(&v);
        return n;
    }

    // Members are destroyed in reverse order: query, connection, then folder object. Keep dir
    // first so that it outlives the users of the database in it.
    qb::test::TempDir dir;
    std::string path;
    TADOConnection conn;
    TADOQuery qry;
};

// Jet's LEFT(text, n) becomes qb_left, with COLLATE NOCASE after the matching closing parenthesis.
// A function result has no collation of its own in SQLite and would otherwise be compared by case.
// LEFT( inside quotes or brackets stays as it is, as do LEFT JOIN and the longer name XLEFT. A
// doubled quote does not end a text, and in the nested case the parentheses of (3) do not end the
// inner call early.
TEST(AdoRewrite, LeftBecomesTheCountingFunction) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"WHERE LEFT(Note, 256) = 'x'", "WHERE qb_left(Note, 256) COLLATE NOCASE = 'x'"},
        {"WHERE left (Note, 3) = 'x'", "WHERE qb_left(Note, 3) COLLATE NOCASE = 'x'"},
        {"WHERE [Note] = 'LEFT(Note, 2)'", "WHERE [Note] = 'LEFT(Note, 2)'"},
        {"WHERE [LEFT(x] = 1", "WHERE [LEFT(x] = 1"},
        {"WHERE \"LEFT(\" = 1", "WHERE \"LEFT(\" = 1"},
        {"WHERE [Note] = 'it''s LEFT(' AND LEFT(Note, 2) = 'it'",
         "WHERE [Note] = 'it''s LEFT(' AND qb_left(Note, 2) COLLATE NOCASE = 'it'"},
        {"SELECT a FROM t LEFT JOIN u ON (t.a = u.a)", "SELECT a FROM t LEFT JOIN u ON (t.a = u.a)"},
        {"WHERE XLEFT(a, 1) = 1", "WHERE XLEFT(a, 1) = 1"},
        {"WHERE LEFT(LEFT(a, (3)), 2) = 'b'", "WHERE qb_left(qb_left(a, (3)) COLLATE NOCASE, 2) COLLATE NOCASE = 'b'"},
        {"WHERE [Note] = 'unterminated LEFT(", "WHERE [Note] = 'unterminated LEFT("},
    };
    for (const Case& c : cases) EXPECT_EQ(qb::ado::RewriteSql(c.in), c.out) << c.in;
}

// BIT, SMALLINT and INTEGER values are all plain integers to SQLite, so VT_BOOL, VT_I2 and VT_I4
// can only come from the column's declaration. The stored flag 1 comes back as VARIANT_TRUE, which
// is -1.
TEST_F(AdoTest, ValuesAreTypedByTheDeclaredColumnType) {
    ASSERT_TRUE(Select("SELECT [Record ID], [Name], [Flag], [Small], [Amount], [Blob] FROM Main ORDER BY 1"));
    ASSERT_FALSE(qry.Eof());
    ASSERT_EQ(qry.FieldCount(), 6);
    EXPECT_EQ(qry.FieldName(1), "Name");
    VARIANT v[6];
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(qry.FieldValue(i, &v[i]));
    EXPECT_EQ(v[0].vt, VT_I4);
    EXPECT_EQ(v[0].lVal, 1);
    EXPECT_EQ(v[1].vt, VT_BSTR);
    EXPECT_EQ(TextOf(v[1].bstrVal), u"Smith");
    EXPECT_EQ(v[2].vt, VT_BOOL);
    EXPECT_EQ(v[2].boolVal, VARIANT_TRUE);
    EXPECT_EQ(v[3].vt, VT_I2);
    EXPECT_EQ(v[3].iVal, 7);
    EXPECT_EQ(v[4].vt, VT_R8);
    EXPECT_EQ(v[4].dblVal, 2.5);
    EXPECT_EQ(v[5].vt, VT_EMPTY);  // binary
    for (VARIANT& x : v) VariantClear(&x);

    ASSERT_TRUE(qry.Next());
    VARIANT name, flag;
    ASSERT_TRUE(qry.FieldValue(1, &name));
    ASSERT_TRUE(qry.FieldValue(2, &flag));
    EXPECT_EQ(name.vt, VT_EMPTY);  // NULL
    EXPECT_EQ(flag.vt, VT_BOOL);
    EXPECT_EQ(flag.boolVal, VARIANT_FALSE);
    // Row 2 is the last. Stepping past it is an end and not an error: Eof becomes true and
    // LastError stays empty, while reading a field or stepping again fails.
    EXPECT_FALSE(qry.Next());
    EXPECT_TRUE(qry.Eof());
    EXPECT_TRUE(qry.LastError().empty());
    EXPECT_FALSE(qry.FieldValue(0, &name));
    EXPECT_FALSE(qry.Next());
}

TEST_F(AdoTest, AColumnWithoutADeclaredTypeIsTypedByEachRowsValue) {
    // The declared kinds are read once per run; a column without one takes
    // the kind of the value of each row.
    ASSERT_TRUE(Select("SELECT CASE [Record ID] WHEN 1 THEN 5 ELSE 'x' END, [Small], [Record ID] + 0.5 FROM Main "
                       "ORDER BY [Record ID]"));
    // Expected kinds of the first two columns. Row 1 gives the integer 5 and the SMALLINT 7; row 2
    // gives the text 'x' and a NULL, which is VT_EMPTY despite the declared type. The sum is 1.5,
    // then 2.5.
    const struct {
        VARTYPE loose;
        VARTYPE small;
    } rows[] = {{VT_I4, VT_I2}, {VT_BSTR, VT_EMPTY}};
    for (const auto& row : rows) {
        ASSERT_FALSE(qry.Eof());
        VARIANT v[3];
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(qry.FieldValue(i, &v[i]));
        EXPECT_EQ(v[0].vt, row.loose);
        EXPECT_EQ(v[1].vt, row.small);
        EXPECT_EQ(v[2].vt, VT_R8);
        for (VARIANT& x : v) VariantClear(&x);
        qry.Next();
    }
    EXPECT_TRUE(qry.Eof());
    // Another text on the same query reads its own declared kinds.
    ASSERT_TRUE(Select("SELECT [Flag], [Name] FROM Main ORDER BY [Record ID]"));
    VARIANT flag, name;
    ASSERT_TRUE(qry.FieldValue(0, &flag));
    ASSERT_TRUE(qry.FieldValue(1, &name));
    EXPECT_EQ(flag.vt, VT_BOOL);
    EXPECT_EQ(name.vt, VT_BSTR);
    VariantClear(&flag);
    VariantClear(&name);
}

// A declared type is a preference in SQLite: 'abc' cannot become a number, so the INTEGER column
// keeps it as text. The layer then returns that text instead of forcing it into a VT_I4.
TEST_F(AdoTest, AValueThatDoesNotFitItsTypeComesBackAsStored) {
    ASSERT_TRUE(Select("SELECT [N], [T] FROM Loose"));
    VARIANT n, t;
    ASSERT_TRUE(qry.FieldValue(0, &n));
    ASSERT_TRUE(qry.FieldValue(1, &t));
    EXPECT_EQ(n.vt, VT_BSTR);
    EXPECT_EQ(TextOf(n.bstrVal), u"abc");
    EXPECT_EQ(t.vt, VT_BSTR);  // a TEXT column stores 42 as text
    EXPECT_EQ(TextOf(t.bstrVal), u"42");
    VariantClear(&n);
    VariantClear(&t);
}

// Case is ignored because the columns are declared NOCASE, but a trailing space still counts.
// LEFT(Note, 3) gives 'abc' and 'ABC', hence 2; with 6 characters just row 1 matches. A length
// past the end gives the whole text, and length 0 an empty one for both rows.
TEST_F(AdoTest, TextComparisonIgnoresCaseAndLeftCountsCharacters) {
    EXPECT_EQ(Count("WHERE [Name] = 'SMITH'"), 1);
    EXPECT_EQ(Count("WHERE [Name] = 'smith '"), 0);
    EXPECT_EQ(Count("WHERE LEFT(Note, 3) = 'abc'"), 2);
    EXPECT_EQ(Count("WHERE LEFT(Note, 6) = 'ABCDEF'"), 1);
    EXPECT_EQ(Count("WHERE LEFT(Note, 300) = 'abcdef'"), 1);
    EXPECT_EQ(Count("WHERE LEFT(Note, 0) = ''"), 2);
}

TEST_F(AdoTest, AnsiTextRoundTripsThroughUtf8) {
    // 0xE9 is e-acute and 0x80 the euro sign in Windows-1252.
    ASSERT_TRUE(Exec("INSERT INTO Main ([Record ID], [Name]) VALUES (3, 'Ren\xE9 \x80')")) << qry.LastError();
    EXPECT_EQ(qry.RowsAffected(), 1);
    ASSERT_TRUE(Select("SELECT [Name] FROM Main WHERE [Record ID] = 3"));
    VARIANT v;
    ASSERT_TRUE(qry.FieldValue(0, &v));
    EXPECT_EQ(TextOf(v.bstrVal), u"Ren\u00E9 \u20AC");
    VariantClear(&v);
    EXPECT_EQ(Count("WHERE LEFT(Name, 4) = 'REN\xC9'"), 0);  // NOCASE folds ASCII letters only
    // These four characters take five bytes in UTF-8, so a LEFT that counted bytes would cut the
    // last letter in half and find nothing.
    EXPECT_EQ(Count("WHERE LEFT(Name, 4) = 'ren\xE9'"), 1);
}

// Blanks after the closing semicolon are accepted, but further text is refused before the first
// statement runs: the name is still 'A' at the end, not 'B', and Main still exists. A second bare
// semicolon is refused too.
TEST_F(AdoTest, OneStatementPerText) {
    EXPECT_TRUE(Exec("UPDATE Main SET [Name]='A' WHERE [Record ID] = 2;  "));
    EXPECT_FALSE(Exec("UPDATE Main SET [Name]='B' WHERE [Record ID] = 2; DROP TABLE Main"));
    EXPECT_EQ(qry.LastError(), "Characters found after end of SQL statement.");
    EXPECT_FALSE(Select("SELECT 1;;"));
    EXPECT_EQ(Count("WHERE [Name] = 'A'"), 1);
}

TEST_F(AdoTest, ErrorsAreReportedNotThrown) {
    EXPECT_FALSE(Select("SELECT [Nope] FROM Main"));
    EXPECT_NE(qry.LastError().find("Nope"), std::string::npos) << qry.LastError();
    EXPECT_FALSE(qry.Active());
    EXPECT_FALSE(Exec("INSERT INTO Main ([Record ID]) VALUES (1)"));  // duplicate key
    EXPECT_FALSE(qry.LastError().empty());
    EXPECT_FALSE(Exec(""));
    EXPECT_TRUE(qry.Eof());
}

TEST_F(AdoTest, ClosingTheConnectionEndsItsQueries) {
    ASSERT_TRUE(Select("SELECT [Record ID] FROM Main"));
    // Ends the query's open rows as well. The query object stays usable: once the connection is
    // open again, Count works without another SetConnection.
    conn.Close();
    EXPECT_FALSE(qry.Active());
    EXPECT_TRUE(qry.Eof());
    EXPECT_FALSE(Select("SELECT [Record ID] FROM Main"));
    EXPECT_EQ(qry.LastError(), "The connection is not open.");
    ASSERT_TRUE(conn.Open());
    EXPECT_EQ(Count(""), 2);
}

// The rows of Main as another program sees them (its own connection).
int OutsideCount(const std::string& path) {
    sqlite3* db = nullptr;
    // Stays -1 when the file cannot be opened or the count cannot be read, which no expected count
    // equals.
    int n = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM Main", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
        // Has to come before the close, since sqlite3_close refuses while a statement is still
        // alive. A null statement from a failed prepare does no harm.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return n;
}

// Changes inside a transaction are seen by the connection at once and by
// others only after the commit; a rollback, a failed statement's transaction
// and a closed connection drop them all.
TEST_F(AdoTest, TransactionsMakeChangesLastingTogetherOrNotAtAll) {
    EXPECT_FALSE(conn.InTransaction());
    EXPECT_FALSE(conn.CommitTrans());
    EXPECT_EQ(conn.LastError(), "No transaction is open.");
    ASSERT_TRUE(conn.BeginTrans()) << conn.LastError();
    EXPECT_TRUE(conn.InTransaction());
    EXPECT_FALSE(conn.BeginTrans());
    EXPECT_EQ(conn.LastError(), "A transaction is open already.");
    ASSERT_TRUE(Exec("INSERT INTO Main ([Record ID], [Name]) VALUES (3, 'Three')"));
    ASSERT_TRUE(Exec("INSERT INTO Main ([Record ID], [Name]) VALUES (4, 'Four')"));
    EXPECT_EQ(Count(""), 4);
    EXPECT_EQ(OutsideCount(path), 2);
    ASSERT_TRUE(conn.CommitTrans()) << conn.LastError();
    EXPECT_FALSE(conn.InTransaction());
    EXPECT_EQ(OutsideCount(path), 4);

    ASSERT_TRUE(conn.BeginTrans());
    ASSERT_TRUE(Exec("DELETE FROM Main WHERE [Record ID] = 3"));
    EXPECT_FALSE(Exec("INSERT INTO Main ([Record ID]) VALUES (1)"));  // refused: the others stay until the rollback
    // Four rows less the deleted one. The refused INSERT undoes only itself; the delete stays
    // pending until the rollback, which brings the count back to 4.
    EXPECT_EQ(Count(""), 3);
    ASSERT_TRUE(conn.RollbackTrans()) << conn.LastError();
    EXPECT_EQ(Count(""), 4);
    EXPECT_TRUE(conn.RollbackTrans());  // nothing open: nothing to drop

    ASSERT_TRUE(conn.BeginTrans());
    ASSERT_TRUE(Exec("DELETE FROM Main"));
    ASSERT_TRUE(Select("SELECT [Record ID] FROM Main"));  // a query open at the close
    // Closing must drop the pending delete even while rows are being read; the 4 rows seen from
    // outside show that it was not committed.
    conn.Close();
    EXPECT_FALSE(conn.InTransaction());
    EXPECT_FALSE(conn.BeginTrans());
    EXPECT_EQ(conn.LastError(), "The connection is not open.");
    EXPECT_EQ(OutsideCount(path), 4);
}

VARIANT Int(int32_t n) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = n;
    return v;
}

// A text VARIANT that frees itself.
struct Text {
    explicit Text(const char16_t* s) {
        VariantInit(&v);
        v.vt = VT_BSTR;
        // A null s gives a VT_BSTR with a null pointer, which has to be stored as an empty text
        // and not as NULL.
        v.bstrVal = s ? SysAllocString(s) : nullptr;
    }
    // Frees the BSTR, so a Text must not be copied: both copies would free the same one.
    ~Text() { VariantClear(&v); }
    VARIANT v;
};

// Each '?' takes the value set at its position, typed as given: quotes in a
// text are just characters, an empty text is not NULL, a flag is 1 or 0, and
// an unset position is NULL.
TEST_F(AdoTest, ParametersTakeTheirValuesAsTyped) {
    Text quoted(u"O'Neil; DROP TABLE Main"), empty(u""), nullText(nullptr);
    VARIANT flag;
    VariantInit(&flag);
    flag.vt = VT_BOOL;
    flag.boolVal = VARIANT_TRUE;
    VARIANT nothing;
    VariantInit(&nothing);
    // Values go in by position from 0, before the run. The vector holds bare struct copies, so the
    // Text objects keep owning their BSTRs and have to outlive the call. SetParameter is expected
    // to accept even a position without a '?'; the surplus value is reported when the query runs.
    auto run = [&](const std::string& sql, std::vector<VARIANT> values, bool rows) {
        qry.ClearSQL();
        qry.AddSQL(sql);
        for (size_t i = 0; i < values.size(); ++i) EXPECT_TRUE(qry.SetParameter(static_cast<int>(i), values[i]));
        return rows ? qry.Open() : qry.ExecSQL();
    };
    ASSERT_TRUE(run("INSERT INTO Main ([Record ID], [Name], [Flag], [Note], [Small]) VALUES (?, ?, ?, ?, ?)",
                    {Int(3), quoted.v, flag, empty.v, nothing}, false))
        << qry.LastError();
    ASSERT_TRUE(run("INSERT INTO Main ([Record ID], [Name], [Note]) VALUES (4, 'Four', ?)", {nullText.v}, false))
        << qry.LastError();

    // Reads the row back through literals instead of parameters, so a mistake in binding cannot
    // cancel itself out.
    EXPECT_EQ(Count("WHERE [Name] = 'O''Neil; DROP TABLE Main' AND [Flag] = 1 AND [Note] = '' AND [Small] IS NULL"),
              1);
    EXPECT_EQ(Count("WHERE [Record ID] = 4 AND [Note] = ''"), 1);
    ASSERT_TRUE(run("SELECT count(*) FROM Main WHERE [Name] = ?", {quoted.v}, true));
    VARIANT n;
    ASSERT_TRUE(qry.FieldValue(0, &n));
    EXPECT_EQ(n.vt == VT_I4 ? n.lVal : -1, 1);
    // No place for the second value.
    EXPECT_FALSE(run("SELECT [Name] FROM Main WHERE [Note] = ?", {empty.v, Int(1)}, true));
    EXPECT_FALSE(qry.LastError().empty());
}

// A prepared query keeps its compiled statement for runs of the same text
// with other values; another text, a closed connection or a connection on
// another file gets a new one, never the old one.
TEST_F(AdoTest, APreparedQueryRunsAgainWithOtherValues) {
    qry.SetPrepared(true);
    // Each outcome has its own text, so a failed run, a missing row and a NULL name can be told
    // apart: id 1 gives Smith, 2 gives (null) and 9 gives (none).
    auto nameOf = [&](int id) -> std::u16string {
        qry.ClearSQL();
        qry.AddSQL("SELECT [Name] FROM Main WHERE [Record ID] = ?");
        qry.SetParameter(0, Int(id));
        if (!qry.Open()) return u"(failed) ";
        if (qry.Eof()) return u"(none)";
        VARIANT v;
        std::u16string out = qry.FieldValue(0, &v) && v.vt == VT_BSTR ? TextOf(v.bstrVal) : u"(null)";
        VariantClear(&v);
        return out;
    };
    EXPECT_EQ(nameOf(1), u"Smith");
    EXPECT_EQ(nameOf(2), u"(null)");
    EXPECT_EQ(nameOf(9), u"(none)");
    for (int id = 10; id < 13; ++id) {
        qry.ClearSQL();
        qry.AddSQL("INSERT INTO Main ([Record ID], [Name]) VALUES (?, 'Added')");
        qry.SetParameter(0, Int(id));
        ASSERT_TRUE(qry.ExecSQL()) << qry.LastError();
        // Must be 1 after each run, not a total over the three runs.
        EXPECT_EQ(qry.RowsAffected(), 1);
    }
    EXPECT_EQ(nameOf(11), u"Added");
    EXPECT_EQ(Count("WHERE [Name] = 'Added'"), 3);  // another text on the same query

    // Another file behind the same connection: its own rows.
    const std::string other = dir.File("Other.mdb");
    MakeDb(other, "CREATE TABLE Main ([Record ID] INTEGER PRIMARY KEY, [Name] TEXT); INSERT INTO Main VALUES (1, 'Jones');");
    EXPECT_EQ(nameOf(1), u"Smith");
    // No Close comes first: Open has to switch an open connection to the new file. A statement
    // still bound to the old file would give Smith here instead of Jones.
    conn.SetConnectionString(Cs(other));
    ASSERT_TRUE(conn.Open()) << conn.LastError();
    EXPECT_EQ(nameOf(1), u"Jones");
    conn.Close();
    EXPECT_EQ(nameOf(1), u"(failed) ");
    conn.SetConnectionString(Cs(path));
    ASSERT_TRUE(conn.Open());
    EXPECT_EQ(nameOf(1), u"Smith");

    // A statement that fails runs again once its cause is gone.
    qry.ClearSQL();
    qry.AddSQL("INSERT INTO Main ([Record ID]) VALUES (?)");
    qry.SetParameter(0, Int(1));
    EXPECT_FALSE(qry.ExecSQL());
    // Id 1 breaks the primary key and 20 is free. The text is not set again; a new value is enough
    // to run after the failure.
    qry.SetParameter(0, Int(20));
    EXPECT_TRUE(qry.ExecSQL()) << qry.LastError();
    qry.SetPrepared(false);
    EXPECT_EQ(nameOf(20), u"(null)");
}

TEST(AdoConnectionTest, OpenNeverCreatesAndRefusesWhatIsNoDatabase) {
    qb::test::TempDir dir;
    std::string missing = dir.File("DateBook.mdb");
    TADOConnection conn;
    conn.SetConnectionString(Cs(missing));
    EXPECT_FALSE(conn.Open());
    EXPECT_FALSE(conn.Connected());
    // SQLite's plain open creates a missing file, so the failure alone would not show that nothing
    // was left behind.
    EXPECT_FALSE(qb::fs::FileExists(missing));
    EXPECT_NE(conn.LastError().find("Could not find file"), std::string::npos);

    // The first bytes of a Jet database and some zeros: not SQLite.
    std::string jet("\x00\x01\x00\x00Standard Jet DB\x00", 20);
    // The explicit length of 20 keeps the zero bytes, at which a C string would end. With this
    // padding the file has 4116 bytes.
    jet.append(4096, '\0');
    std::string jetPath = dir.File("MemoPad.mdb");
    ASSERT_TRUE(qb::fs::WriteFileAtomic(jetPath, jet));
    conn.SetConnectionString(Cs(jetPath));
    EXPECT_FALSE(conn.Open());
    EXPECT_NE(conn.LastError().find("Unrecognized database format"), std::string::npos) << conn.LastError();
    std::string after;
    // A refused file may be someone's database in another format, so it has to stay the same byte
    // for byte.
    ASSERT_TRUE(qb::fs::ReadWholeFile(jetPath, &after));
    EXPECT_EQ(after, jet);

    std::string textPath = dir.File("notes.mdb");
    ASSERT_TRUE(qb::fs::WriteFileAtomic(textPath, std::string(600, 'x')));
    conn.SetConnectionString(Cs(textPath));
    EXPECT_FALSE(conn.Open());
    EXPECT_NE(conn.LastError().find("Unrecognized database format"), std::string::npos) << conn.LastError();
}

TEST(AdoConnectionTest, ConnectionStringForms) {
    qb::test::TempDir dir;
    // The semicolon makes quoting matter: without quotes the path would end after the a.
    std::string path = dir.File("a;b.mdb");
    MakeDb(path, kScript);
    struct Case {
        // The provider may come from SetProvider or from the string, and its case does not matter.
        // Single and double quotes both work around the path.
        std::string provider, cs;
        bool opens;
    } cases[] = {
        {"", Cs(path), true},
        {"", "Provider=microsoft.jet.oledb.4.0; Data Source='" + path + "'; Persist Security Info=False", true},
        {"Microsoft.Jet.OLEDB.4.0", "Data Source=\"" + path + "\"", true},
        {"", "Data Source=\"" + path + "\"", false},                    // no provider
        {"", "Provider=SQLOLEDB;Data Source=\"" + path + "\"", false},  // another provider
        {"", "Provider=Microsoft.Jet.OLEDB.4.0", false},                // no data source
        {"", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path, false},  // unquoted ';' cuts the path
    };
    for (const Case& c : cases) {
        TADOConnection conn;
        conn.SetProvider(c.provider);
        conn.SetConnectionString(c.cs);
        EXPECT_EQ(conn.Open(), c.opens) << c.cs << " " << conn.LastError();
        if (!c.opens) {
            EXPECT_FALSE(conn.LastError().empty());
        }
    }
}

TEST(AdoConnectionTest, AFileNameIsMatchedWithoutCase) {
    qb::test::TempDir dir;
    MakeDb(dir.File("ToDoList.mdb"), kScript);
    TADOConnection conn;
    conn.SetConnectionString(Cs(dir.File("Todolist.mdb")));
    ASSERT_TRUE(conn.Open()) << conn.LastError();
    // The name comes back as it is on disk, not as it was asked for.
    EXPECT_EQ(conn.GetDataSource(), dir.File("ToDoList.mdb"));
}

}  // namespace
