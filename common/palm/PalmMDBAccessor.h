// The one road to the Palm Desktop 6 databases: SQL text building with its
// literal quoting (or with parameters), the conversion of row values to and from VARIANTs, and
// the accessor that runs statements on the data module's connection and
// query of one data type.
//
// A row is an array of VARIANTs, one per requested column in the order of
// the column list, with its count beside it; its owner frees it with
// FreeVariantArray.
//
// Quoting: every text value is written as one literal with each single quote
// doubled, whole or not at all. A value, a condition or a statement that
// does not fit its limit fails (false or an empty text, logged); nothing is
// ever cut inside a literal, so no text can change what a statement does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/palm/PalmDataModule.h"
#include "platform/com/variant.h"

// Statement kinds of BuildSQL.
constexpr int PM_SQL_SELECT = 1;
constexpr int PM_SQL_INSERT = 2;
constexpr int PM_SQL_DELETE = 3;
constexpr int PM_SQL_UPDATE = 4;

// Longest statement text. It holds the largest record of any table with
// every quote of its texts doubled (a full memo is 40959 characters).
constexpr size_t PM_MAX_SQL = 131072;
// Longest text a value converts to (and reads back as) a BSTR.
constexpr size_t PM_MAX_TEXT_VALUE = 40959;
// Literals of at least this many characters are compared on their first
// 256 characters only (LEFT form).
constexpr size_t PM_LEFT_LIMIT = 256;
// Size of the remembered table query.
constexpr size_t PM_TABLE_QUERY_SIZE = 4096;

// ---- rows and value conversions -------------------------------------------

// A new row of count VT_EMPTY values (C heap); null for count <= 0 or when
// memory runs out.
VARIANT* AllocVariantArray(int count);
// Clears every value (freeing BSTRs) and frees the array; null is ignored.
void FreeVariantArray(VARIANT* row, int count);

// VT_I4 with the value.
void IntToVariant(int32_t value, VARIANT* out);
// VT_BOOL holding the byte unchanged (1 for true).
void BoolToVariant(uint8_t value, VARIANT* out);
// VT_BSTR of an ANSI text (at most PM_MAX_TEXT_VALUE characters); an empty or
// null text gives a null BSTR. False when the string cannot be allocated.
bool TextToVariant(const char* text, VARIANT* out);
// VT_BSTR of the value's signed decimal text.
bool IntToTextVariant(int32_t value, VARIANT* out);
// VT_I4, VT_I2, VT_I1, VT_UI2, VT_UI1 give their value; VT_BSTR is read as a
// decimal number the way atol does (a null text gives 0). Other types: false,
// the target unchanged.
bool VariantToInt(const VARIANT* value, int32_t* out);
// VT_BOOL only: 1 when non-zero, else 0.
bool VariantToBool(const VARIANT* value, uint8_t* out);
// VT_BSTR only: the ANSI text cut to size - 1 (a null BSTR gives "").
bool VariantToText(const VARIANT* value, char* out, size_t size);
// The ANSI text of a VT_BSTR (up to its first NUL), false for other types.
bool VariantToAnsi(const VARIANT* value, std::string* out);

// Reads a decimal number the way the C library's atol does, clamped to the
// 32-bit range.
int32_t AtoL(const char* text);

// ---- SQL text --------------------------------------------------------------

// Doubles every single quote of the text in place. False for a null text and
// when the result with its NUL does not fit size bytes (the text is then
// unchanged). An empty text stays empty.
bool QuoteSQLText(char* text, size_t size);

// The SQL literal of a value: VT_BOOL "1"/"0", VT_I4 its decimal text,
// VT_BSTR the quoted text; any other type gives an empty literal. False when
// the literal does not fit maxChars characters (out then empty).
bool VariantToSQLLiteral(const VARIANT* value, std::string* out, size_t maxChars = PM_MAX_SQL - 1);

// What a statement does to which table ("UPDATE Main", "SELECT FROM
// Category"): its words before the first value, so error lines can name it
// without the record's values.
std::string SqlStatementKind(const char* sql);

// "WHERE [col] = literal AND ..." over the columns and values; a literal of
// PM_LEFT_LIMIT characters or more is compared as "LEFT(col, 256) = " and the
// literal of the value's first 256 characters. No columns, no values or a
// zero count give an empty text and true. False (out empty, logged) when a
// literal cannot be made or the text needs more than size - 1 characters.
//
// With params, each value is a parameter instead: its place in the text is
// a '?' and the value (for the LEFT form its first 256 characters) is
// appended to params. The limits are those of the text with the literals.
class PmSqlParams;
bool BuildWhereClause(const char* const* columns, int count, const VARIANT* values, std::string* out,
                      size_t size, PmSqlParams* params = nullptr);

class PmDataAccessor;

// The text of a statement over a table (see the kinds above); empty with no
// columns, a zero count, an unknown kind, or when it would exceed PM_MAX_SQL - 1
// characters or a value has no literal (both logged).
//
// With params, the values of an INSERT or UPDATE are parameters ('?', their
// values appended to params), and the condition is one built with
// parameters whose values are conditionParams (appended after them). The
// limit is that of the text with the literals; a value of a type that has
// no literal gives an empty text.
std::string BuildSQL(PmDataAccessor* accessor, const char* table, const char* condition, int kind,
                     const char* const* columns, const VARIANT* values, int count, PmSqlParams* params = nullptr,
                     const PmSqlParams* conditionParams = nullptr);

// The values of a statement's parameters in the order of their '?' in its
// text (copies, owned), and how many characters longer the text would be
// with the values written as literals.
class PmSqlParams {
public:
    PmSqlParams() = default;
    ~PmSqlParams() { Clear(); }
    PmSqlParams(const PmSqlParams&) = delete;
    PmSqlParams& operator=(const PmSqlParams&) = delete;

    // Appends a copy of a value whose literal is literalLength characters.
    bool Add(const VARIANT& value, size_t literalLength);
    // Appends copies of the values of another list.
    bool Append(const PmSqlParams& other);
    void Clear();
    int Count() const { return static_cast<int>(m_values.size()); }
    const VARIANT& At(int index) const { return m_values[static_cast<size_t>(index)]; }
    size_t Widening() const { return m_widening; }
    // The text with each '?' (outside brackets and literals) replaced by the
    // literal of its value: the statement as it reads with its values.
    std::string Filled(const std::string& sql) const;

private:
    std::vector<VARIANT> m_values;
    size_t m_widening = 0;
};

// ---- accessors ---------------------------------------------------------------

class PmDataAccessor {
public:
    PmDataAccessor();
    virtual ~PmDataAccessor();
    PmDataAccessor(const PmDataAccessor&) = delete;
    PmDataAccessor& operator=(const PmDataAccessor&) = delete;

    virtual void Close();

    // BuildSQL on the table "Information", "Category" or "Main".
    virtual std::string BuildInformationSQL(const char* condition, int kind, const char* const* columns,
                                            const VARIANT* values, int count);
    virtual std::string BuildCategorySQL(const char* condition, int kind, const char* const* columns,
                                         const VARIANT* values, int count);
    virtual std::string BuildMainSQL(const char* condition, int kind, const char* const* columns,
                                     const VARIANT* values, int count);

    // The query interface; false here.
    virtual bool QueryTable(const char* table, const char* const* columns, VARIANT** row, int* count);
    virtual bool QueryTableNext(const char* table, const char* const* columns, VARIANT** row, int* count);
    virtual bool Query(const char* sql, VARIANT** row, int* count);
    virtual bool QueryNext(const char* sql, VARIANT** row, int* count);
    virtual bool Execute(const char* sql, bool rows);

    // The current table query.
    const char* GetTableQuery() const { return m_szTableQuery; }

protected:
    char m_szTableQuery[PM_TABLE_QUERY_SIZE];
};

// The accessor on the data module's pair of one data type.
class PmMDBAccessor : public PmDataAccessor {
public:
    // Takes dmMain and opens the file (OpenDatabase). A failed open leaves
    // the connection closed; later queries fail and are logged.
    PmMDBAccessor(int dataType, const char* path);
    ~PmMDBAccessor() override;

    // Binds the accessor to a data type and file and (re)opens the data
    // type's connection on it. Errors are logged, never raised.
    void OpenDatabase(int dataType, const char* path);

    bool QueryTable(const char* table, const char* const* columns, VARIANT** row, int* count) override;
    bool QueryTableNext(const char* table, const char* const* columns, VARIANT** row, int* count) override;
    bool Query(const char* sql, VARIANT** row, int* count) override;
    bool QueryNext(const char* sql, VARIANT** row, int* count) override;
    bool Execute(const char* sql, bool rows) override;

    // Statements with parameters (BuildSQL with params): each text is
    // compiled once and kept, a few texts at a time, for the statements that
    // follow with the same text and other values. QueryPrepared reads the
    // first row and ends the result set; false when there is none
    // (LastQueryFailed tells a database error from no row).
    bool QueryPrepared(const std::string& sql, const PmSqlParams& params, VARIANT** row, int* count);
    bool ExecutePrepared(const std::string& sql, const PmSqlParams& params);

    TADOQuery* GetAddrQuery();
    TADOQuery* GetDateQuery();
    TADOQuery* GetTodoQuery();
    TADOQuery* GetMemoQuery();
    TADOQuery* GetQuery();
    TADOConnection* GetAddrConnection();
    TADOConnection* GetDateConnection();
    TADOConnection* GetTodoConnection();
    TADOConnection* GetMemoConnection();
    TADOConnection* GetConnection();

    int GetDataType() const { return m_nDataType; }
    const char* GetDBPath() const { return m_szDBPath; }

    // True while the data type's connection is open on this accessor's file.
    bool IsConnected();

    // A transaction on the data type's connection: the statements run from
    // BeginTransaction on are made lasting together by CommitTransaction or
    // dropped together by RollbackTransaction (a failed commit drops them
    // too). False, with LastErrorText(), when the database refuses.
    bool BeginTransaction();
    bool CommitTransaction();
    void RollbackTransaction();
    bool InTransaction();
    // True when the last Execute, Query, QueryNext, QueryTable or
    // QueryTableNext failed with a database error, as opposed to finding no
    // (further) row.
    bool LastQueryFailed() const { return m_bQueryError; }
    // The database's own text of the last failed open or query (for the
    // user: it never holds a statement or a value); empty after success.
    const std::string& LastErrorText() const { return m_strLastError; }

private:
    bool FetchRow(TADOQuery* query, VARIANT** row, int* count);
    // The kept query of a text with its parameters set; null without a
    // connection.
    TADOQuery* Prepared_(const std::string& sql, const PmSqlParams& params);
    // Keeps and logs the error of a failed statement.
    void QueryFailed_(const char* sql, const std::string& error);

    TdmMain* m_pDataModule;
    int32_t m_nDataType = 0;
    char m_szDBPath[260];
    bool m_bQueryError = false;
    std::string m_strLastError;
    std::vector<std::unique_ptr<TADOQuery>> m_prepared;  // the most recently used last
};
