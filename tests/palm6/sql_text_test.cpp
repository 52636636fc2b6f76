// SQL text building, literal quoting and value conversions, without a
// database.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/palm/PalmMDBAccessor.h"

namespace {

// A null BSTR has length 0, and the empty literal stands in for it because a string must not be
// built from a null pointer. The length comes from SysStringLen, so a zero character inside the
// text would not end it early.
std::u16string TextOf(BSTR b) { return std::u16string(b ? b : u"", SysStringLen(b)); }

// Owns a row of values made from a short description.
struct Values {
    // Pointers from data() last only until the next value is added, since growth may move the
    // elements. Build the whole row first, then pass it on.
    std::vector<VARIANT> v;
    ~Values() {
        for (VARIANT& x : v) VariantClear(&x);
    }
    Values& Int(int32_t n) {
        // The new element starts zeroed, which is VT_EMPTY, so the destructor can clear it even if
        // the conversion sets nothing.
        v.emplace_back();
        IntToVariant(n, &v.back());
        return *this;
    }
    // Takes a byte rather than a bool so that a test can store a value such as 2.
    Values& Bool(uint8_t b) {
        v.emplace_back();
        BoolToVariant(b, &v.back());
        return *this;
    }
    Values& Text(const std::string& s) {
        v.emplace_back();
        // An ASSERT macro returns from the function without a value, which does not compile in one
        // that returns a reference, so this is an EXPECT.
        EXPECT_TRUE(TextToVariant(s.c_str(), &v.back()));
        return *this;
    }
    const VARIANT* data() const { return v.data(); }
    int size() const { return static_cast<int>(v.size()); }
};

TEST(Palm6Sql, CategoryStatements) {
    const char* cols[] = {"ID", "Name", "Status", "Color"};
    // Without a condition the text still ends in the space after the table name, and a SELECT
    // needs no values.
    EXPECT_EQ(BuildSQL(nullptr, "Category", nullptr, PM_SQL_SELECT, cols, nullptr, 4),
              "SELECT [ID], [Name], [Status], [Color] FROM Category ");
    Values v;
    v.Int(7).Text("Work").Int(1).Int(0);
    EXPECT_EQ(BuildSQL(nullptr, "Category", nullptr, PM_SQL_INSERT, cols, v.data(), 4),
              "INSERT INTO Category ([ID], [Name], [Status], [Color]) VALUES (7, 'Work', 1, 0)");
    PmDataAccessor accessor;
    EXPECT_EQ(accessor.BuildCategorySQL(nullptr, PM_SQL_SELECT, cols, nullptr, 4),
              "SELECT [ID], [Name], [Status], [Color] FROM Category ");
    // Starting at cols + 1 with a count of 1 selects Name alone. The condition is passed with its
    // own WHERE and is appended as it stands.
    EXPECT_EQ(accessor.BuildInformationSQL("WHERE [Name] = 'Version'", PM_SQL_SELECT, cols + 1, nullptr, 1),
              "SELECT [Name] FROM Information WHERE [Name] = 'Version'");
}

TEST(Palm6Sql, QuotesAreDoubledInEveryKindOfStatement) {
    const char* cols[] = {"Record ID", "Last Name"};
    Values v;
    v.Int(5).Text("O'Brien");
    std::string where;
    // The clause comes back with its quotes already doubled. The statements below must take it
    // over unchanged, because doubling it again would turn O''Brien into O''''Brien.
    ASSERT_TRUE(BuildWhereClause(cols, 2, v.data(), &where, 4096));
    EXPECT_EQ(where, "WHERE [Record ID] = 5 AND [Last Name] = 'O''Brien'");
    EXPECT_EQ(BuildSQL(nullptr, "Main", where.c_str(), PM_SQL_SELECT, cols, nullptr, 2),
              "SELECT [Record ID], [Last Name] FROM Main WHERE [Record ID] = 5 AND [Last Name] = 'O''Brien'");
    EXPECT_EQ(BuildSQL(nullptr, "Main", where.c_str(), PM_SQL_DELETE, cols, nullptr, 2),
              "DELETE FROM Main WHERE [Record ID] = 5 AND [Last Name] = 'O''Brien'");
    // Columns and values are shifted by one together, so the ID stays out of the SET list and the
    // name still meets its own value.
    EXPECT_EQ(BuildSQL(nullptr, "Main", where.c_str(), PM_SQL_UPDATE, cols + 1, v.data() + 1, 1),
              "UPDATE Main SET [Last Name]='O''Brien' WHERE [Record ID] = 5 AND [Last Name] = 'O''Brien'");
    EXPECT_EQ(BuildSQL(nullptr, "Category", nullptr, PM_SQL_INSERT, cols, v.data(), 2),
              "INSERT INTO Category ([Record ID], [Last Name]) VALUES (5, 'O''Brien')");
}

TEST(Palm6Sql, Literals) {
    Values v;
    // Bool(2) must come out as 1, not 2. The last text is two quotes: each is doubled to make
    // four, and the enclosing pair brings the literal to six.
    v.Bool(1).Bool(0).Bool(2).Int(-42).Text("").Text("it's").Text("''");
    const char* expected[] = {"1", "0", "1", "-42", "''", "'it''s'", "''''''"};
    for (int i = 0; i < v.size(); ++i) {
        std::string literal;
        EXPECT_TRUE(VariantToSQLLiteral(&v.data()[i], &literal));
        EXPECT_EQ(literal, expected[i]) << i;
    }
    VARIANT other;
    VariantInit(&other);
    other.vt = VT_R8;
    other.dblVal = 1.5;
    // The preset text shows that the call really empties its output. A type without a literal
    // form, here VT_R8, counts as success with an empty literal, so the return value alone does
    // not reveal it.
    std::string literal = "x";
    EXPECT_TRUE(VariantToSQLLiteral(&other, &literal));
    EXPECT_EQ(literal, "");
}

// The length of the finished literal, quotes included, picks the form of the comparison: 253
// letters give 255 and a plain comparison, 254 give 256 and LEFT. The cut itself counts characters
// before doubling, so 200 quotes switch to LEFT with a literal of 402 yet lose nothing.
TEST(Palm6Sql, LongValuesAreComparedOnTheirFirst256Characters) {
    const char* note[] = {"Note"};
    struct Case {
        std::string text;
        std::string term;
    } cases[] = {
        {std::string(200, 'a'), "WHERE [Note] = '" + std::string(200, 'a') + "'"},
        {std::string(253, 'a'), "WHERE [Note] = '" + std::string(253, 'a') + "'"},  // literal of 255
        {std::string(254, 'a'), "WHERE LEFT(Note, 256) = '" + std::string(254, 'a') + "'"},
        {std::string(300, 'a'), "WHERE LEFT(Note, 256) = '" + std::string(256, 'a') + "'"},
        // A quote right at the cut is doubled, never split.
        {std::string(255, 'a') + "'" + std::string(50, 'b'),
         "WHERE LEFT(Note, 256) = '" + std::string(255, 'a') + "'''"},
        {std::string(200, '\''), "WHERE LEFT(Note, 256) = '" + std::string(400, '\'') + "'"},
    };
    for (const Case& c : cases) {
        Values v;
        v.Text(c.text);
        std::string where;
        // The limit is far above the longest clause here, so only the choice of comparison is
        // tested.
        ASSERT_TRUE(BuildWhereClause(note, 1, v.data(), &where, 40960));
        EXPECT_EQ(where, c.term) << c.text.size();
    }
}

TEST(Palm6Sql, ExtraColumnsOfInserts) {
    std::vector<std::string> names;
    // All names are stored before any pointer to them is taken, because a growing vector may move
    // its strings and leave earlier pointers dangling.
    for (int i = 0; i < 95; ++i) names.push_back("C" + std::to_string(i));
    std::vector<const char*> cols;
    for (const std::string& n : names) cols.push_back(n.c_str());
    Values v;
    for (int i = 0; i < 95; ++i) v.Int(i);

    // The column names are alike in these calls, so the count alone decides what an insert into
    // Main gains: nothing for 4, Blob for 6 and 30, and all four binary columns for 95.
    std::string memo = BuildSQL(nullptr, "Main", nullptr, PM_SQL_INSERT, cols.data(), v.data(), 6);
    EXPECT_EQ(memo, "INSERT INTO Main ([C0], [C1], [C2], [C3], [C4], [C5], [Blob]) VALUES (0, 1, 2, 3, 4, 5, 0x00000000)");
    std::string contact = BuildSQL(nullptr, "Main", nullptr, PM_SQL_INSERT, cols.data(), v.data(), 95);
    EXPECT_NE(contact.find("[C94], [Photo], [VoiceTag], [Ringtone], [Blob]) VALUES (0, "), std::string::npos);
    // The tail is 51 characters long: 4 for "94, ", 40 for four values of ten, 6 for three
    // separators and 1 for the bracket.
    EXPECT_EQ(contact.substr(contact.size() - 51), "94, 0x00000000, 0x00000000, 0x00000000, 0x00000000)");
    std::string thirty = BuildSQL(nullptr, "Main", nullptr, PM_SQL_INSERT, cols.data(), v.data(), 30);
    EXPECT_EQ(thirty.find("[Photo]"), std::string::npos);
    EXPECT_NE(thirty.find("[Blob]"), std::string::npos);
    EXPECT_EQ(BuildSQL(nullptr, "Main", nullptr, PM_SQL_INSERT, cols.data(), v.data(), 4).find("[Blob]"),
              std::string::npos);
}

TEST(Palm6Sql, NothingToBuild) {
    const char* cols[] = {"A"};
    Values v;
    v.Int(1);
    EXPECT_EQ(BuildSQL(nullptr, "Main", nullptr, PM_SQL_SELECT, nullptr, nullptr, 1), "");
    EXPECT_EQ(BuildSQL(nullptr, "Main", nullptr, PM_SQL_SELECT, cols, nullptr, 0), "");
    // 9 is no statement kind, and the result is an empty text rather than a default statement.
    EXPECT_EQ(BuildSQL(nullptr, "Main", nullptr, 9, cols, v.data(), 1), "");
    std::string where = "x";
    // Having no columns is not an error: the call succeeds and clears the output, which means no
    // condition. Only the missing output further down makes it fail.
    EXPECT_TRUE(BuildWhereClause(nullptr, 1, v.data(), &where, 10));
    EXPECT_EQ(where, "");
    EXPECT_TRUE(BuildWhereClause(cols, 0, v.data(), &where, 10));
    EXPECT_FALSE(BuildWhereClause(cols, 1, v.data(), nullptr, 10));
}

TEST(Palm6Sql, WhatDoesNotFitFailsInsteadOfBeingCut) {
    const char* cols[] = {"Note"};
    // A condition one character too long for its output.
    Values v;
    v.Text("abc");
    std::string where;
    std::string want = "WHERE [Note] = 'abc'";
    // The clause has 20 characters and needs a limit of 21, so the limit includes room for a
    // terminator. At 20 the call fails and also wipes the text left by the successful call.
    EXPECT_TRUE(BuildWhereClause(cols, 1, v.data(), &where, want.size() + 1));
    EXPECT_FALSE(BuildWhereClause(cols, 1, v.data(), &where, want.size()));
    EXPECT_EQ(where, "");

    // A text whose doubled quotes exceed the statement limit: no statement.
    Values big;
    big.Text(std::string(PM_MAX_TEXT_VALUE, '\''));
    std::string sql = BuildSQL(nullptr, "Main", nullptr, PM_SQL_UPDATE, cols, big.data(), 1);
    EXPECT_FALSE(sql.empty());  // 81918 + quotes fits the limit
    Values twice;
    // One such value fits, as shown above, but two double to 163836 characters and pass the limit.
    // The result is then empty, never a shortened statement that could still run.
    twice.Text(std::string(PM_MAX_TEXT_VALUE, '\'')).Text(std::string(PM_MAX_TEXT_VALUE, '\''));
    const char* two[] = {"Note", "Summary"};
    EXPECT_EQ(BuildSQL(nullptr, "Main", nullptr, PM_SQL_UPDATE, two, twice.data(), 2), "");
    EXPECT_EQ(BuildSQL(nullptr, "Main", nullptr, PM_SQL_INSERT, two, twice.data(), 2), "");
    std::string literal = "x";
    EXPECT_FALSE(VariantToSQLLiteral(&big.data()[0], &literal, 1000));
    EXPECT_EQ(literal, "");
}

// With parameters, a statement has a '?' for each value and reads, filled
// with its values, as the statement built with literals; what does not fit
// with literals does not fit with parameters either.
TEST(Palm6Sql, ParametersStandForTheLiterals) {
    const char* cols[] = {"Record ID", "Last Name", "Note", "Flag"};
    Values v;
    // The question mark inside the name checks that filling replaces placeholders only, not
    // characters of a value already put in. The note is 301 characters long, so a condition uses
    // its first 256 while SET and VALUES must carry all of it.
    v.Int(5).Text("O'Brien?").Text(std::string(300, 'a') + "'").Bool(1);
    struct Case {
        const char* name;
        int kind;
        int whereFrom, whereCount;  // the condition's columns
        int from, count;            // the statement's columns
    } cases[] = {
        {"select by id", PM_SQL_SELECT, 0, 1, 0, 4},
        {"select by keys, one compared on its first characters", PM_SQL_SELECT, 1, 2, 0, 4},
        {"update", PM_SQL_UPDATE, 0, 1, 1, 3},
        {"update by keys", PM_SQL_UPDATE, 1, 2, 3, 1},
        {"insert", PM_SQL_INSERT, 0, 0, 0, 4},
        {"delete", PM_SQL_DELETE, 0, 2, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string where, whereWithParams;
        // Collects the values of the condition. They are handed to BuildSQL, which has to merge
        // them into the statement's own list in placeholder order: for an UPDATE the SET values
        // come first, then those of the condition.
        PmSqlParams whereValues;
        ASSERT_TRUE(BuildWhereClause(cols + c.whereFrom, c.whereCount, v.data() + c.whereFrom, &where, 4096));
        ASSERT_TRUE(BuildWhereClause(cols + c.whereFrom, c.whereCount, v.data() + c.whereFrom, &whereWithParams,
                                     4096, &whereValues));
        // An insert has no condition columns, so it passes null instead of an empty clause.
        const char* condition = c.whereCount ? where.c_str() : nullptr;
        const char* conditionWithParams = c.whereCount ? whereWithParams.c_str() : nullptr;
        const std::string literal =
            BuildSQL(nullptr, "Main", condition, c.kind, cols + c.from, v.data() + c.from, c.count);
        PmSqlParams params;
        const std::string withParams = BuildSQL(nullptr, "Main", conditionWithParams, c.kind, cols + c.from,
                                                v.data() + c.from, c.count, &params, &whereValues);
        ASSERT_FALSE(literal.empty());
        EXPECT_EQ(withParams.find('\''), std::string::npos) << withParams;
        EXPECT_EQ(params.Filled(withParams), literal);
        // Widening is the length gained when literals replace the placeholders. For 'abc' it is 4,
        // five characters instead of one, so the 16 of "WHERE [Note] = ?" become 20.
        EXPECT_EQ(withParams.size() + params.Widening(), literal.size());
    }

    // The limits count the literals.
    Values abc;
    abc.Text("abc");
    std::string where;
    PmSqlParams values;
    const size_t fits = std::string("WHERE [Note] = 'abc'").size() + 1;
    EXPECT_TRUE(BuildWhereClause(cols + 2, 1, abc.data(), &where, fits, &values));
    EXPECT_EQ(where, "WHERE [Note] = ?");
    // The text with its placeholder has only 16 characters, yet a limit of 20 is refused because
    // the literal form needs 21.
    EXPECT_FALSE(BuildWhereClause(cols + 2, 1, abc.data(), &where, fits - 1, &values));
    Values twice;
    twice.Text(std::string(PM_MAX_TEXT_VALUE, '\'')).Text(std::string(PM_MAX_TEXT_VALUE, '\''));
    PmSqlParams big;
    EXPECT_EQ(BuildSQL(nullptr, "Main", nullptr, PM_SQL_INSERT, cols + 1, twice.data(), 2, &big), "");
    // A failed build must leave no values behind that could be bound to another statement.
    EXPECT_EQ(big.Count(), 0);
}

// The size is that of the whole buffer with its terminator: a'b grows to four characters and needs
// 5. With 4 the call fails and leaves the text untouched.
TEST(Palm6Sql, QuoteSQLTextInPlace) {
    struct Case {
        const char* text;
        size_t size;
        bool ok;
        const char* result;
    } cases[] = {
        {"O'Brien", 32, true, "O''Brien"}, {"", 4, true, ""},          {"abc", 4, true, "abc"},
        {"a'b", 5, true, "a''b"},          {"a'b", 4, false, "a'b"},  {"''", 5, true, "''''"},
        {"''", 4, false, "''"},
    };
    for (const Case& c : cases) {
        char buf[64] = {};
        std::strcpy(buf, c.text);
        EXPECT_EQ(QuoteSQLText(buf, c.size), c.ok) << c.text << " " << c.size;
        EXPECT_STREQ(buf, c.result);
    }
    EXPECT_FALSE(QuoteSQLText(nullptr, 10));
}

TEST(Palm6Sql, ValueConversions) {
    VARIANT v;
    int32_t n = 99;
    // Texts are used by the VT_BSTR rows and numbers by the others. Parsing skips leading blanks,
    // stops at the first non-digit, reads a null text as 0 and clamps a number that is too large.
    // An out value of 99 means the output was left alone.
    struct IntCase {
        VARTYPE vt;
        int32_t in;
        const char16_t* text;
        bool ok;
        int32_t out;
    } ints[] = {
        {VT_I4, -7, nullptr, true, -7},   {VT_I2, -3, nullptr, true, -3},   {VT_UI1, 200, nullptr, true, 200},
        {VT_BSTR, 0, u"  -12abc", true, -12}, {VT_BSTR, 0, nullptr, true, 0}, {VT_BSTR, 0, u"99999999999", true, INT32_MAX},
        {VT_R8, 0, nullptr, false, 99},   {VT_EMPTY, 0, nullptr, false, 99}, {VT_BOOL, 1, nullptr, false, 99},
    };
    for (const IntCase& c : ints) {
        VariantInit(&v);
        v.vt = c.vt;
        if (c.vt == VT_BSTR) v.bstrVal = c.text ? SysAllocString(c.text) : nullptr;
        else if (c.vt == VT_I2) v.iVal = static_cast<SHORT>(c.in);
        else if (c.vt == VT_UI1) v.bVal = static_cast<BYTE>(c.in);
        else if (c.vt == VT_BOOL) v.boolVal = static_cast<VARIANT_BOOL>(c.in);
        else v.lVal = c.in;
        n = 99;
        EXPECT_EQ(VariantToInt(&v, &n), c.ok) << c.vt;
        EXPECT_EQ(n, c.out) << c.vt;
        VariantClear(&v);
    }

    uint8_t flag = 7;
    BoolToVariant(1, &v);
    EXPECT_EQ(v.boolVal, 1);  // held unchanged, not -1
    // VARIANT_TRUE is -1, but the flag read from it must be 1.
    v.boolVal = VARIANT_TRUE;
    EXPECT_TRUE(VariantToBool(&v, &flag));
    EXPECT_EQ(flag, 1);
    IntToVariant(1, &v);
    flag = 7;
    EXPECT_FALSE(VariantToBool(&v, &flag));
    EXPECT_EQ(flag, 7);

    ASSERT_TRUE(TextToVariant("", &v));
    EXPECT_EQ(v.vt, VT_BSTR);
    // An empty text is held as a null BSTR, so code reading bstrVal has to accept null.
    EXPECT_EQ(v.bstrVal, nullptr);
    char text[6] = "zzzzz";
    EXPECT_TRUE(VariantToText(&v, text, sizeof text));
    EXPECT_STREQ(text, "");
    ASSERT_TRUE(TextToVariant("Caf\xE9 au lait", &v));
    EXPECT_EQ(TextOf(v.bstrVal), u"Caf\u00E9 au lait");
    // Six bytes hold five characters and the terminator. Unlike the SQL builders, this conversion
    // cuts the text and still reports success.
    EXPECT_TRUE(VariantToText(&v, text, sizeof text));
    EXPECT_STREQ(text, "Caf\xE9 ");
    VariantClear(&v);
    // The lowest int32_t is written as a subtraction because 2147483648 does not fit an int.
    ASSERT_TRUE(IntToTextVariant(-2147483647 - 1, &v));
    EXPECT_EQ(TextOf(v.bstrVal), u"-2147483648");
    VariantClear(&v);
    IntToVariant(3, &v);  // VariantToText accepts texts only
    EXPECT_FALSE(VariantToText(&v, text, sizeof text));

    std::string longText(50000, 'x');
    ASSERT_TRUE(TextToVariant(longText.c_str(), &v));
    EXPECT_EQ(SysStringLen(v.bstrVal), PM_MAX_TEXT_VALUE);
    VariantClear(&v);
}

TEST(Palm6Sql, VariantArrays) {
    VARIANT* row = AllocVariantArray(3);
    ASSERT_NE(row, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(row[i].vt, VT_EMPTY);
    // The text sits in the middle element, so freeing must go through the whole array and not just
    // the first entry.
    TextToVariant("kept until freed", &row[1]);
    FreeVariantArray(row, 3);  // frees the BSTR too (checked by the leak sanitizer)
    EXPECT_EQ(AllocVariantArray(0), nullptr);
    FreeVariantArray(nullptr, 4);
}

}  // namespace
