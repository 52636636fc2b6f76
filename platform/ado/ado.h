// Database connection and query objects in the shape of the ADO components
// the Palm Desktop 6 code was written against (a connection with a connection
// string, a query with SQL lines, open/exec, end of table, next, field values
// as VARIANTs), over SQLite. A Windows build can put the real components
// behind the same two classes.
//
// Texts passed in and out (SQL lines, connection strings, error messages) are
// ANSI in the system code page; the database holds UTF-8, field values come
// back as UTF-16 BSTRs.
//
// What the layer does so that the statements written for the Jet engine run
// unchanged:
// - LEFT(expr, n) is rewritten, outside literals, quoted names and brackets,
//   to a registered function that takes the first n characters, and the
//   comparison keeps ignoring case (the result carries COLLATE NOCASE);
// - [bracketed names], 'quoted literals' with doubled quotes and hexadecimal
//   literals are SQLite syntax already;
// - only one statement runs per text: anything but blanks after the first
//   statement and its ';' is refused;
// - values come back typed by the column's declared type: integer types give
//   VT_I4 (SMALLINT VT_I2, BYTE VT_UI1), text types VT_BSTR, flag types (BIT,
//   BOOLEAN, YESNO) VT_BOOL (VARIANT_TRUE / VARIANT_FALSE), floating types
//   VT_R8, DATETIME VT_DATE; NULL and binary values VT_EMPTY. A value that does
//   not fit its declared type comes back in its stored form;
// - opening never creates a file, and a file that is not an SQLite database
//   (a genuine Jet file, for example) fails to open with a clear message.
//
// Errors never throw: operations return false and LastError() tells why.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/variant.h"

class TADOQuery;

class TADOConnection {
public:
    TADOConnection();
    ~TADOConnection();
    TADOConnection(const TADOConnection&) = delete;
    TADOConnection& operator=(const TADOConnection&) = delete;

    // Kept for the shape of the component; this layer never prompts.
    void SetLoginPrompt(bool prompt) { m_bLoginPrompt = prompt; }
    bool GetLoginPrompt() const { return m_bLoginPrompt; }

    // The provider used when the connection string names none.
    void SetProvider(const std::string& provider) { m_sProvider = provider; }
    const std::string& GetProvider() const { return m_sProvider; }

    // "Provider=...;Data Source=..." (values may be enclosed in double or
    // single quotes; other keys are accepted and ignored). Setting it while
    // connected does not reconnect.
    void SetConnectionString(const std::string& text) { m_sConnectionString = text; }
    const std::string& GetConnectionString() const { return m_sConnectionString; }

    // Opens the data source of the connection string (closing an open
    // connection first). False, with LastError(), when the provider is not
    // one this layer serves, the data source is missing or not a database.
    bool Open();
    // Closes every query of the connection, then the connection (dropping
    // the changes of an open transaction). Harmless when closed.
    void Close();
    bool Connected() const;

    // Transactions: the changes made from BeginTrans on are made lasting
    // together by CommitTrans or dropped together by RollbackTrans. Begin
    // takes the database for writing at once (waiting for another writer up
    // to the busy time-out); it fails when a transaction is open already.
    // A failed commit leaves the transaction open (roll it back). False,
    // with LastError(), when the database refuses.
    bool BeginTrans();
    bool CommitTrans();
    bool RollbackTrans();
    bool InTransaction() const;

    // The file that is open (after case resolution); empty when closed.
    const std::string& GetDataSource() const { return m_sDataSource; }
    const std::string& LastError() const { return m_sLastError; }

    // The provider names this layer opens.
    static bool IsKnownProvider(std::string_view provider);

private:
    friend class TADOQuery;
    struct Impl;
    // Runs a transaction statement when a transaction is open (wantOpen) or
    // not.
    bool Control(const char* sql, bool wantOpen);
    void Attach(TADOQuery* query);
    void Detach(TADOQuery* query);

    bool m_bLoginPrompt = false;
    std::string m_sProvider;
    std::string m_sConnectionString;
    std::string m_sDataSource;
    std::string m_sLastError;
    std::unique_ptr<Impl> m_pImpl;
    std::vector<TADOQuery*> m_queries;
};

class TADOQuery {
public:
    TADOQuery();
    ~TADOQuery();
    TADOQuery(const TADOQuery&) = delete;
    TADOQuery& operator=(const TADOQuery&) = delete;

    // The connection the query runs on (not owned; may be null).
    void SetConnection(TADOConnection* connection);
    TADOConnection* GetConnection() const { return m_pConnection; }

    // The SQL text is kept as lines, joined with a line break when run. A
    // new text starts without parameter values.
    void ClearSQL() {
        m_lines.clear();
        ClearParameters();
    }
    void AddSQL(const std::string& line) { m_lines.push_back(line); }
    std::string GetSQLText() const;

    // Runs the text as a row-returning statement and stands on its first row
    // (Eof() when there is none).
    bool Open();
    // Runs the text as a statement that returns no rows (INSERT, UPDATE,
    // DELETE, DDL); RowsAffected() tells how many rows it changed.
    bool ExecSQL();
    // Ends the result set; harmless when closed.
    void Close();
    bool Active() const;

    // True past the last row, and whenever no result set is open.
    bool Eof() const;
    // Moves to the next row; false at the end or on an error (LastError()
    // set, the result set then at its end).
    bool Next();

    int FieldCount() const;
    std::string FieldName(int index) const;
    // The value of a field of the current row, typed as described above. The
    // caller owns it (VariantClear). False for a bad index or with no row.
    bool FieldValue(int index, VARIANT* out) const;

    int RowsAffected() const { return m_nRowsAffected; }
    const std::string& LastError() const { return m_sLastError; }

    // Parameters: each '?' of the text stands for the value set at its
    // position (from 0, in the order of the text), bound when the statement
    // runs: VT_I2, VT_I4, VT_UI1 and VT_BOOL as integers (a flag as 1 or 0),
    // VT_BSTR as text (a null BSTR as the empty text), VT_R8 and VT_DATE as
    // reals; a position set to nothing else, or not set, is NULL. Values stay
    // set until ClearParameters or ClearSQL. A run fails when a value is set
    // for a position the text does not have.
    bool SetParameter(int index, const VARIANT& value);
    void ClearParameters();

    // Prepared: the text is compiled at its first run and the compiled
    // statement is kept for the runs that follow with the same text (with
    // other parameter values), until the text changes, Prepared is set off,
    // or the connection closes or changes.
    void SetPrepared(bool prepared);
    bool GetPrepared() const { return m_bPrepared; }

private:
    friend class TADOConnection;
    struct Impl;
    struct Kept;
    bool Run(bool rows);
    bool BindParameters(void* stmt);
    void DropKept();

    TADOConnection* m_pConnection = nullptr;
    std::vector<std::string> m_lines;
    std::string m_sLastError;
    int m_nRowsAffected = 0;
    std::unique_ptr<Impl> m_pImpl;
    std::vector<VARIANT> m_params;  // owned copies; VT_EMPTY where unset
    bool m_bPrepared = false;
    std::unique_ptr<Kept> m_pKept;
};

namespace qb::ado {

// The statement as the layer runs it: every LEFT( outside literals, quoted
// names and brackets becomes the layer's function, its closing parenthesis
// followed by " COLLATE NOCASE". Exposed for tests.
std::string RewriteSql(std::string_view sql);

// The name of the registered function that LEFT becomes.
inline constexpr const char* kLeftFunction = "qb_left";

// Called with the text of every statement the layer compiles, as the query
// holds it, so that a test can see which statements are compiled and how
// often; none by default. Set it only while no query runs.
using CompileWatcher = std::function<void(const std::string& sql)>;
void SetCompileWatcher(CompileWatcher watcher);

}  // namespace qb::ado
