/*
 * Runs ADO-style connections and queries on SQLite database files. A connection checks the
 * provider and file, opens the database and registers the SQL function that rewritten statements
 * call. A query joins its lines, passes them through RewriteSql and the UTF-8 conversion, compiles
 * and binds them, and takes the first step at once; Next moves on and FieldValue turns the current
 * row's columns into VARIANTs. Connection and query point at each other, so closing or destroying
 * a connection first releases the statements of its attached queries. Failures come back as false,
 * mostly with a text in m_sLastError.
 */
#include "platform/ado/ado.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/win/codepage.h"
#include "platform/win/files.h"
#include "platform/win/strutil.h"

namespace {

// How long SQLite keeps retrying a locked database before a call fails as busy.
constexpr int kBusyTimeoutMs = 5000;

// Bytes from 0x80 up count as word characters, so LEFT joined to a non-ASCII letter stays part of
// a longer name and is not taken for the function. The unsigned cast keeps isalnum from getting a
// negative value.
bool IsWordChar(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || u >= 0x80;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// qb_left(text, n): the first n characters of a text (UTF-8 aware); NULL for
// a NULL text; an empty text for n <= 0.
void LeftFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc != 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The text is fetched before its length: sqlite3_value_bytes then reports the size of the
    // UTF-8 form just produced.
    const unsigned char* text = sqlite3_value_text(argv[0]);
    int bytes = sqlite3_value_bytes(argv[0]);
    sqlite3_int64 want = sqlite3_value_int64(argv[1]);
    // A NULL count reads as 0 and so gives the empty text too.
    if (!text || want <= 0) {
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
        return;
    }
    int pos = 0;
    sqlite3_int64 chars = 0;
    // Each round takes one lead byte and the continuation bytes after it. With the bytes C3 A9 61
    // and n = 1, pos stops at 2, so the two-byte character is kept whole. A count beyond the
    // text's length simply ends at its last byte.
    while (pos < bytes && chars < want) {
        ++pos;
        while (pos < bytes && (text[pos] & 0xC0) == 0x80) ++pos;  // continuation bytes
        ++chars;
    }
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since they belong to the argument and not to
    // the result.
    sqlite3_result_text(ctx, reinterpret_cast<const char*>(text), pos, SQLITE_TRANSIENT);
}

// hasDataSource tells a missing key from one given with an empty value; Open refuses both.
struct ConnectionParts {
    std::string provider;
    std::string dataSource;
    bool hasDataSource = false;
};

// Splits "key=value;key=value" with optionally quoted values.
ConnectionParts ParseConnectionString(std::string_view text) {
    ConnectionParts parts;
    size_t i = 0;
    while (i < text.size()) {
        size_t eq = text.find('=', i);
        size_t semi = text.find(';', i);
        // A piece without '=' before its ';' is skipped, and a last piece without '=' ends the
        // parse. In "abc;Provider=x" the first ';' is at 3 and the '=' at 12, so reading resumes
        // at 4.
        if (eq == std::string_view::npos || (semi != std::string_view::npos && semi < eq)) {
            if (semi == std::string_view::npos) break;
            i = semi + 1;
            continue;
        }
        std::string key = Upper(qb::TrimBlanks(text.substr(i, eq - i)));
        size_t v = eq + 1;
        while (v < text.size() && (text[v] == ' ' || text[v] == '\t')) ++v;
        std::string value;
        // Inside quotes a ';' is plain text and a doubled quote stands for one: "a;b" in quotes
        // gives a;b. Without a closing quote the value runs to the end of the text.
        if (v < text.size() && (text[v] == '"' || text[v] == '\'')) {
            char q = text[v++];
            while (v < text.size()) {
                if (text[v] == q) {
                    if (v + 1 < text.size() && text[v + 1] == q) {
                        value += q;
                        v += 2;
                        continue;
                    }
                    ++v;
                    break;
                }
                value += text[v++];
            }
            // Whatever stands between the closing quote and the next ';' is ignored.
            size_t next = text.find(';', v);
            i = next == std::string_view::npos ? text.size() : next + 1;
        } else {
            size_t end = text.find(';', v);
            if (end == std::string_view::npos) end = text.size();
            value = std::string(qb::TrimBlanks(text.substr(v, end - v)));
            i = end + 1;
        }
        // Keys were upper-cased above, so their case does not matter. A repeated key overwrites
        // the earlier value, and other keys are dropped.
        if (key == "PROVIDER") {
            parts.provider = value;
        } else if (key == "DATA SOURCE") {
            parts.dataSource = value;
            parts.hasDataSource = true;
        }
    }
    return parts;
}

enum class Kind { kInt, kSmall, kByte, kText, kFlag, kReal, kDate, kBinary, kUnknown };

// Matches parts of the declared type name, so the order of the tests decides. LONGTEXT must meet
// TEXT, and LONGBINARY must meet BINARY, before LONG would make them integers; SMALLINT and
// TINYINT must come before INT. BIT and BYTE are compared whole. A column with no declared type,
// such as an expression, is kUnknown.
Kind KindOfDeclared(const char* decl) {
    if (!decl || !*decl) return Kind::kUnknown;
    std::string d = Upper(decl);
    auto has = [&](const char* s) { return d.find(s) != std::string::npos; };
    if (has("CHAR") || has("TEXT") || has("CLOB") || has("MEMO") || has("STRING")) return Kind::kText;
    if (has("BLOB") || has("BINARY") || has("IMAGE") || has("OLEOBJECT")) return Kind::kBinary;
    if (d == "BIT" || has("BOOL") || has("YESNO") || has("LOGICAL")) return Kind::kFlag;
    if (has("SMALLINT") || has("SHORT")) return Kind::kSmall;
    if (has("TINYINT") || d == "BYTE") return Kind::kByte;
    if (has("INT") || has("LONG") || has("COUNTER") || has("AUTOINCREMENT")) return Kind::kInt;
    if (has("REAL") || has("FLOA") || has("DOUB") || has("SINGLE") || has("NUMERIC") || has("DECIMAL") ||
        has("CURRENCY") || has("MONEY"))
        return Kind::kReal;
    if (has("DATE") || has("TIME")) return Kind::kDate;
    return Kind::kUnknown;
}

// VT_EMPTY means that no conversion is wanted: FieldValue then hands the value over in its stored
// form.
VARTYPE TargetOf(Kind k) {
    switch (k) {
    case Kind::kInt: return VT_I4;
    case Kind::kSmall: return VT_I2;
    case Kind::kByte: return VT_UI1;
    case Kind::kText: return VT_BSTR;
    case Kind::kFlag: return VT_BOOL;
    case Kind::kReal: return VT_R8;
    case Kind::kDate: return VT_DATE;
    default: return VT_EMPTY;
    }
}

// The caller owns the returned string. Null text gives an empty string, while a null result means
// that the allocation failed.
BSTR BstrFromUtf8(const char* text, int bytes) {
    std::u16string wide = qb::cp::Utf8ToUtf16(std::string_view(text ? text : "", text ? bytes : 0));
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

std::string Utf8ErrorToAnsi(const char* msg) { return qb::cp::Utf8ToAnsi(msg ? msg : "unknown database error"); }

}  // namespace

// ---- statement rewriting ---------------------------------------------------

namespace qb::ado {

// Copies the SQL in one pass and replaces only calls of LEFT: the name becomes kLeftFunction, and
// the matching ')' gets COLLATE NOCASE, so a comparison with the result ignores ASCII case. LEFT
// without a parenthesis, as in LEFT JOIN, stays as it is. Quoted text, bracketed names and "--"
// comments are copied whole, so a LEFT or a parenthesis inside them neither changes nor counts
// towards the depth.
std::string RewriteSql(std::string_view sql) {
    std::string out;
    out.reserve(sql.size() + 32);
    std::vector<int> leftDepths;  // paren depth at which a rewritten LEFT( was opened
    int depth = 0;
    size_t i = 0;
    while (i < sql.size()) {
        char c = sql[i];
        if (c == '\'' || c == '"') {
            // A literal or a quoted name, doubled quotes inside.
            size_t j = i + 1;
            while (j < sql.size()) {
                if (sql[j] == c) {
                    // A doubled quote belongs to the literal, so the scan steps over both
                    // characters. Stopping at the first would treat the rest of the literal as
                    // SQL. An unclosed literal reaches to the end of the text.
                    if (j + 1 < sql.size() && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
            if (j > sql.size()) j = sql.size();
            out.append(sql.substr(i, j - i));
            i = j;
            continue;
        }
        if (c == '[') {
            size_t j = sql.find(']', i + 1);
            j = j == std::string_view::npos ? sql.size() : j + 1;
            out.append(sql.substr(i, j - i));
            i = j;
            continue;
        }
        // The line break itself is left for the main loop, which copies it, so the comment still
        // ends where it did.
        if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            size_t j = sql.find('\n', i);
            j = j == std::string_view::npos ? sql.size() : j;
            out.append(sql.substr(i, j - i));
            i = j;
            continue;
        }
        // Words are taken whole, so the LEFT inside a name such as MY_LEFT is not matched.
        if (IsWordChar(c)) {
            size_t j = i;
            while (j < sql.size() && IsWordChar(sql[j])) ++j;
            std::string_view word = sql.substr(i, j - i);
            size_t k = j;
            while (k < sql.size() && std::isspace(static_cast<unsigned char>(sql[k]))) ++k;
            // Blanks between LEFT and its parenthesis are dropped, because i moves straight past
            // the '('.
            if (qb::EqualsNoCase(word, "LEFT") && k < sql.size() && sql[k] == '(') {
                out += kLeftFunction;
                out += '(';
                ++depth;
                // The depth is stored after counting this '(', which is the value depth has again
                // when its own ')' arrives. In LEFT((a), 2) the outer parenthesis stores 1; the
                // first ')' is met at depth 2 and copied plainly, the second at depth 1 and gets
                // the collation.
                leftDepths.push_back(depth);
                i = k + 1;
                continue;
            }
            out.append(word);
            i = j;
            continue;
        }
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (!leftDepths.empty() && leftDepths.back() == depth) {
                leftDepths.pop_back();
                out += ") COLLATE NOCASE";
                --depth;
                ++i;
                continue;
            }
            --depth;
        }
        out += c;
        ++i;
    }
    return out;
}

namespace {
// One watcher serves the whole process. As a function-local static it is built on first use, and
// it stays empty until SetCompileWatcher fills it.
CompileWatcher& Watcher() {
    static CompileWatcher watcher;
    return watcher;
}
}  // namespace

void SetCompileWatcher(CompileWatcher watcher) { Watcher() = std::move(watcher); }

}  // namespace qb::ado

// ---- connection ------------------------------------------------------------

struct TADOConnection::Impl {
    sqlite3* db = nullptr;
    // Owning the handle here also covers the early returns in Open, where SQLite may hand out a
    // handle that must be closed even though opening failed.
    ~Impl() {
        if (db) sqlite3_close_v2(db);
    }
};

TADOConnection::TADOConnection() = default;

TADOConnection::~TADOConnection() {
    Close();
    // Queries may outlive the connection. Clearing their pointer keeps their destructors from
    // calling Detach on a destroyed object, and makes a later run fail with "not open".
    for (TADOQuery* q : m_queries) q->m_pConnection = nullptr;
}

bool TADOConnection::IsKnownProvider(std::string_view provider) {
    return qb::EqualsNoCase(qb::TrimBlanks(provider), "Microsoft.Jet.OLEDB.4.0");
}

// Connects in steps and stores the handle in m_pImpl only after the last one, so a failed call
// leaves the connection closed. An earlier connection is closed first, even if the new one then
// fails.
bool TADOConnection::Open() {
    Close();
    m_sLastError.clear();
    ConnectionParts parts = ParseConnectionString(m_sConnectionString);
    // A provider named in the connection string wins over the one set in m_sProvider.
    std::string provider = parts.provider.empty() ? m_sProvider : parts.provider;
    if (!IsKnownProvider(provider)) {
        m_sLastError = "Provider cannot be found: " + (provider.empty() ? std::string("(none)") : provider);
        return false;
    }
    if (!parts.hasDataSource || parts.dataSource.empty()) {
        m_sLastError = "The connection string names no data source.";
        return false;
    }
    std::string path = qb::fs::ResolveNoCase(parts.dataSource);
    if (!qb::fs::FileExists(path)) {
        m_sLastError = "Could not find file '" + parts.dataSource + "'.";
        return false;
    }
    auto impl = std::make_unique<Impl>();
    std::string utf8 = qb::cp::AnsiToUtf8(path);
    // Without SQLITE_OPEN_CREATE a missing file is an error and no empty database is made.
    // SQLITE_OPEN_NOMUTEX leaves out SQLite's lock on the connection, so callers must not use it
    // from two threads at the same time.
    int rc = sqlite3_open_v2(utf8.c_str(), &impl->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        m_sLastError = "Cannot open the database file '" + path + "': " +
                       Utf8ErrorToAnsi(impl->db ? sqlite3_errmsg(impl->db) : sqlite3_errstr(rc));
        return false;
    }
    sqlite3_extended_result_codes(impl->db, 1);
    sqlite3_busy_timeout(impl->db, kBusyTimeoutMs);
    // Reading the schema makes SQLite look at the file's header, so a file
    // that is not an SQLite database fails here and not at the first query.
    char* err = nullptr;
    rc = sqlite3_exec(impl->db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        // Extended result codes were switched on above, so only the low byte holds the primary
        // code to compare.
        if ((rc & 0xFF) == SQLITE_NOTADB) {
            m_sLastError = "Unrecognized database format '" + path + "': the file is not a database this provider can open.";
        } else {
            m_sLastError = "Cannot open the database file '" + path + "': " + Utf8ErrorToAnsi(err);
        }
        sqlite3_free(err);
        return false;
    }
    // RewriteSql puts this name into statements, so it must be registered before a query compiles
    // on this connection. Functions belong to one SQLite handle, hence the call on each Open.
    rc = sqlite3_create_function_v2(impl->db, qb::ado::kLeftFunction, 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                    LeftFunction, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        m_sLastError = "Cannot prepare the connection: " + Utf8ErrorToAnsi(sqlite3_errmsg(impl->db));
        return false;
    }
    m_pImpl = std::move(impl);
    m_sDataSource = path;
    return true;
}

// Each query closes its result set before dropping the kept statement, because closing still
// resets that statement. Both come before the handle goes, so no query keeps a statement of a
// closed database.
void TADOConnection::Close() {
    for (TADOQuery* q : m_queries) {
        q->Close();
        q->DropKept();
    }
    m_pImpl.reset();
    m_sDataSource.clear();
}

bool TADOConnection::Connected() const { return m_pImpl && m_pImpl->db; }

// SQLite leaves autocommit mode while a transaction is open, so this reports SQLite's own state
// and not a flag that could fall out of step after an automatic rollback.
bool TADOConnection::InTransaction() const { return Connected() && sqlite3_get_autocommit(m_pImpl->db) == 0; }

// Runs a transaction statement if the current state fits. wantOpen is the state needed beforehand:
// false for BEGIN, true for COMMIT and ROLLBACK.
bool TADOConnection::Control(const char* sql, bool wantOpen) {
    m_sLastError.clear();
    if (!Connected()) {
        m_sLastError = "The connection is not open.";
        return false;
    }
    if (InTransaction() != wantOpen) {
        m_sLastError = wantOpen ? "No transaction is open." : "A transaction is open already.";
        return false;
    }
    char* err = nullptr;
    if (sqlite3_exec(m_pImpl->db, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
    m_sLastError = Utf8ErrorToAnsi(err ? err : sqlite3_errmsg(m_pImpl->db));
    sqlite3_free(err);
    return false;
}

// IMMEDIATE takes the write lock now, so a clash with another writer shows up here and not at the
// first change inside the transaction.
bool TADOConnection::BeginTrans() { return Control("BEGIN IMMEDIATE", false); }

bool TADOConnection::CommitTrans() { return Control("COMMIT", true); }

bool TADOConnection::RollbackTrans() {
    // A failed statement may have ended the transaction already.
    if (Connected() && !InTransaction()) return true;
    return Control("ROLLBACK", true);
}

void TADOConnection::Attach(TADOQuery* query) {
    if (std::find(m_queries.begin(), m_queries.end(), query) == m_queries.end()) m_queries.push_back(query);
}

void TADOConnection::Detach(TADOQuery* query) {
    m_queries.erase(std::remove(m_queries.begin(), m_queries.end(), query), m_queries.end());
}

// ---- query -----------------------------------------------------------------

// The statement of a result set or run; a kept statement is only reset at
// its end, to run again.
struct TADOQuery::Impl {
    sqlite3_stmt* stmt = nullptr;
    bool eof = true;
    bool kept = false;
    // The kind each column was declared with, read once per run (kNone:
    // not read yet).
    static constexpr uint8_t kNone = 0xFF;
    std::vector<uint8_t> kinds;
    Kind KindOf(int index) {
        // Sized on first use from the statement's column count. The caller must have checked index
        // against that count.
        if (kinds.empty()) kinds.assign(static_cast<size_t>(sqlite3_column_count(stmt)), kNone);
        uint8_t& k = kinds[static_cast<size_t>(index)];
        if (k == kNone) k = static_cast<uint8_t>(KindOfDeclared(sqlite3_column_decltype(stmt, index)));
        return static_cast<Kind>(k);
    }
    // Reset makes a kept statement ready for its next run and ends its hold on the database;
    // clearing the bindings keeps old values out of that run. The Kept object still owns the
    // statement and must outlive this one.
    ~Impl() {
        if (!stmt) return;
        if (kept) {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        } else {
            sqlite3_finalize(stmt);
        }
    }
};

// A compiled statement kept for the next run of the same text on the same
// database.
struct TADOQuery::Kept {
    sqlite3_stmt* stmt = nullptr;
    sqlite3* db = nullptr;
    std::string text;  // the SQL text it was compiled from, as given
    ~Kept() {
        if (stmt) sqlite3_finalize(stmt);
    }
};

TADOQuery::TADOQuery() = default;

// Close has to run before DropKept, since an open result set may still use the kept statement.
TADOQuery::~TADOQuery() {
    Close();
    DropKept();
    ClearParameters();
    if (m_pConnection) m_pConnection->Detach(this);
}

void TADOQuery::DropKept() { m_pKept.reset(); }

// Turning preparation off also closes an open result set, which may be running on the kept
// statement. Turning it on takes effect at the next run that compiles.
void TADOQuery::SetPrepared(bool prepared) {
    m_bPrepared = prepared;
    if (!prepared) {
        Close();
        DropKept();
    }
}

// Indexes start at 0, and the list grows as needed. Setting index 2 in an empty list makes three
// slots, with 0 and 1 as VT_EMPTY, which are bound as NULL if the statement has those parameters.
// The slot holds its own copy of the value.
bool TADOQuery::SetParameter(int index, const VARIANT& value) {
    if (index < 0) return false;
    if (static_cast<size_t>(index) >= m_params.size()) {
        const size_t from = m_params.size();
        m_params.resize(static_cast<size_t>(index) + 1);
        for (size_t i = from; i < m_params.size(); ++i) VariantInit(&m_params[i]);
    }
    VARIANT& slot = m_params[static_cast<size_t>(index)];
    VariantClear(&slot);
    return VariantCopy(&slot, &value) == S_OK;
}

void TADOQuery::ClearParameters() {
    for (VARIANT& v : m_params) VariantClear(&v);
    m_params.clear();
}

// Slot 0 goes to SQLite's parameter 1, and so on. The statement must be new or reset, which Run
// ensures by calling Close first. Parameters without a slot stay unbound, which SQLite reads as
// NULL.
bool TADOQuery::BindParameters(void* handle) {
    auto* stmt = static_cast<sqlite3_stmt*>(handle);
    const int room = sqlite3_bind_parameter_count(stmt);
    for (size_t i = 0; i < m_params.size(); ++i) {
        const VARIANT& v = m_params[i];
        const int at = static_cast<int>(i) + 1;
        if (at > room) {
            // Empty slots beyond the statement's parameters are harmless; only a real value there
            // is an error.
            if (v.vt == VT_EMPTY) continue;
            m_sLastError = "The statement has " + std::to_string(room) + " parameters; a value was given for parameter " +
                           std::to_string(at) + ".";
            return false;
        }
        int rc = SQLITE_OK;
        switch (v.vt) {
        case VT_I2: rc = sqlite3_bind_int64(stmt, at, v.iVal); break;
        case VT_I4: rc = sqlite3_bind_int64(stmt, at, v.lVal); break;
        case VT_UI1: rc = sqlite3_bind_int64(stmt, at, v.bVal); break;
        // VARIANT true is -1, but the database gets 1.
        case VT_BOOL: rc = sqlite3_bind_int64(stmt, at, v.boolVal != 0 ? 1 : 0); break;
        case VT_R8: rc = sqlite3_bind_double(stmt, at, v.dblVal); break;
        case VT_DATE: rc = sqlite3_bind_double(stmt, at, v.date); break;
        case VT_BSTR: {
            std::u16string_view wide(v.bstrVal ? v.bstrVal : u"", SysStringLen(v.bstrVal));
            const std::string utf8 = qb::cp::Utf16ToUtf8(wide);
            // utf8 ends with this block, so SQLite has to copy the bytes.
            rc = sqlite3_bind_text(stmt, at, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
            break;
        }
        default: rc = sqlite3_bind_null(stmt, at); break;
        }
        if (rc != SQLITE_OK) {
            m_sLastError = Utf8ErrorToAnsi(sqlite3_errmsg(sqlite3_db_handle(stmt)));
            return false;
        }
    }
    return true;
}

// The statements belong to the old connection's database and are released before the switch.
// Attach and Detach keep the connection's list in step, which its Close relies on.
void TADOQuery::SetConnection(TADOConnection* connection) {
    if (connection == m_pConnection) return;
    Close();
    DropKept();
    if (m_pConnection) m_pConnection->Detach(this);
    m_pConnection = connection;
    if (m_pConnection) m_pConnection->Attach(this);
}

std::string TADOQuery::GetSQLText() const {
    std::string text;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (i) text += "\r\n";
        text += m_lines[i];
    }
    return text;
}

bool TADOQuery::Open() { return Run(true); }

bool TADOQuery::ExecSQL() { return Run(false); }

// Shared by Open and ExecSQL. The local impl owns the statement until the end, so an early return
// after it is set finalizes the statement, or resets it if it is kept. Only a successful run with
// rows moves impl into m_pImpl.
bool TADOQuery::Run(bool rows) {
    Close();
    m_sLastError.clear();
    m_nRowsAffected = 0;
    if (!m_pConnection || !m_pConnection->Connected()) {
        m_sLastError = "The connection is not open.";
        return false;
    }
    sqlite3* db = m_pConnection->m_pImpl->db;
    std::string text = GetSQLText();
    auto impl = std::make_unique<Impl>();
    // Reuse needs the same database handle and exactly the same text; changed parameters alone do
    // not cause a new compile.
    if (m_bPrepared && m_pKept && m_pKept->db == db && m_pKept->text == text) {
        impl->stmt = m_pKept->stmt;
        impl->kept = true;
    } else {
        DropKept();
        // The watcher sees the text as given, before rewriting, and is not called when a kept
        // statement is reused.
        if (const qb::ado::CompileWatcher& watch = qb::ado::Watcher()) watch(text);
        std::string sql = qb::cp::AnsiToUtf8(qb::ado::RewriteSql(text));
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt, &tail);
        if (rc != SQLITE_OK) {
            m_sLastError = Utf8ErrorToAnsi(sqlite3_errmsg(db));
            return false;
        }
        // SQLite reports success with a null statement for text that holds only blanks or
        // comments.
        if (!stmt) {
            m_sLastError = "The SQL text holds no statement.";
            return false;
        }
        // One statement per text: SQLite takes the statement with its ';', and
        // only blanks may follow.
        const char* end = sql.c_str() + sql.size();
        // "SELECT 1;" followed by a line break passes, while "SELECT 1; SELECT 2" is refused. impl
        // does not hold the statement yet, so it is finalized by hand.
        for (const char* p = tail; p && p < end; ++p) {
            if (std::isspace(static_cast<unsigned char>(*p))) continue;
            sqlite3_finalize(stmt);
            m_sLastError = "Characters found after end of SQL statement.";
            return false;
        }
        impl->stmt = stmt;
        if (m_bPrepared) {
            m_pKept = std::make_unique<Kept>();
            m_pKept->stmt = stmt;
            m_pKept->db = db;
            m_pKept->text = std::move(text);
            impl->kept = true;
        }
    }
    sqlite3_stmt* stmt = impl->stmt;
    if (!BindParameters(stmt)) return false;
    // The first step happens here, so Eof is right immediately after Open and the first row can be
    // read without calling Next.
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        m_sLastError = Utf8ErrorToAnsi(sqlite3_errmsg(db));
        return false;
    }
    if (!rows) {
        // A statement run for its effect; rows it may return are dropped.
        m_nRowsAffected = sqlite3_column_count(stmt) == 0 ? sqlite3_changes(db) : 0;
        return true;
    }
    impl->eof = rc == SQLITE_DONE;
    m_pImpl = std::move(impl);
    return true;
}

void TADOQuery::Close() { m_pImpl.reset(); }

bool TADOQuery::Active() const { return m_pImpl != nullptr; }

bool TADOQuery::Eof() const { return !m_pImpl || m_pImpl->eof; }

// False means either the end of the rows or a failure; m_sLastError is empty at a normal end.
// After both, Eof is true and further calls do not step the statement again.
bool TADOQuery::Next() {
    m_sLastError.clear();
    if (!m_pImpl || m_pImpl->eof) return false;
    int rc = sqlite3_step(m_pImpl->stmt);
    if (rc == SQLITE_ROW) return true;
    m_pImpl->eof = true;
    if (rc != SQLITE_DONE) {
        m_sLastError = Utf8ErrorToAnsi(sqlite3_errmsg(sqlite3_db_handle(m_pImpl->stmt)));
    }
    return false;
}

int TADOQuery::FieldCount() const { return m_pImpl ? sqlite3_column_count(m_pImpl->stmt) : 0; }

std::string TADOQuery::FieldName(int index) const {
    if (!m_pImpl || index < 0 || index >= FieldCount()) return std::string();
    const char* name = sqlite3_column_name(m_pImpl->stmt, index);
    return qb::cp::Utf8ToAnsi(name ? name : "");
}

// Reads a column of the current row, using the declared kind to choose the VARIANT type. True with
// VT_EMPTY in out stands for NULL or binary data. out is initialized without being cleared, so the
// caller must have released its earlier content.
bool TADOQuery::FieldValue(int index, VARIANT* out) const {
    if (!out || !m_pImpl || m_pImpl->eof || index < 0 || index >= FieldCount()) return false;
    VariantInit(out);
    sqlite3_stmt* stmt = m_pImpl->stmt;
    Kind kind = m_pImpl->KindOf(index);
    VARIANT stored;
    VariantInit(&stored);
    switch (sqlite3_column_type(stmt, index)) {
    case SQLITE_INTEGER:
        stored.vt = VT_I8;
        stored.llVal = sqlite3_column_int64(stmt, index);
        // With no declared type, an integer that fits 32 bits becomes VT_I4; a larger one, such as
        // 5000000000, stays VT_I8.
        if (kind == Kind::kUnknown && stored.llVal >= INT32_MIN && stored.llVal <= INT32_MAX) kind = Kind::kInt;
        break;
    case SQLITE_FLOAT:
        stored.vt = VT_R8;
        stored.dblVal = sqlite3_column_double(stmt, index);
        if (kind == Kind::kUnknown) kind = Kind::kReal;
        break;
    case SQLITE_TEXT: {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
        int bytes = sqlite3_column_bytes(stmt, index);
        stored.vt = VT_BSTR;
        stored.bstrVal = BstrFromUtf8(text, bytes);
        if (!stored.bstrVal) return false;
        if (kind == Kind::kUnknown) kind = Kind::kText;
        break;
    }
    default:  // NULL and binary values
        return true;
    }
    // Numbers and text stored in a column declared binary are reported as VT_EMPTY too.
    if (kind == Kind::kBinary) {
        VariantClear(&stored);
        return true;
    }
    // SQLite lets a column hold values that do not match its declared type. Text such as "abc" in
    // an INTEGER column cannot become VT_I4, so the caller gets it as VT_BSTR and should check vt.
    VARTYPE target = TargetOf(kind);
    if (target == VT_EMPTY || target == stored.vt ||
        VariantChangeType(out, &stored, 0, target) != S_OK) {
        *out = stored;  // its stored form, handed over
        return true;
    }
    // Reached only after a successful conversion, when out has its own value and the stored one
    // must be freed. On the branch above, out takes over the stored string, and clearing it there
    // would leave out with a freed pointer.
    VariantClear(&stored);
    return true;
}
