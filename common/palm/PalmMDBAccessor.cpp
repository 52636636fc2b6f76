/*
 * Builds SQL for Palm Desktop databases, runs it over ADO and carries values between VARIANT rows
 * and plain types. BuildWhereClause and BuildSQL write values as literals or, given a PmSqlParams,
 * as '?' with the values kept beside the text; length limits count the filled-in text either way.
 * PmMDBAccessor takes its connection and query from a data module by data type. Query, QueryTable
 * and QueryNext share that one query, so stepping through rows works until another statement runs
 * on it; prepared statements use queries of their own. A failed statement sets m_bQueryError and
 * m_strLastError.
 */
#include "common/palm/PalmMDBAccessor.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include "common/misc/CxDebugUtil.h"
#include "platform/win/codepage.h"
#include "platform/win/files.h"
#include "platform/win/strutil.h"

namespace {

constexpr size_t kMaxConnectionString = 1023;
constexpr const char* kConnectionPrefix = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=";

}  // namespace

// ---- rows and value conversions -------------------------------------------

VARIANT* AllocVariantArray(int count) {
    if (count <= 0) return nullptr;
    auto* row = static_cast<VARIANT*>(std::calloc(static_cast<size_t>(count), sizeof(VARIANT)));
    if (!row) return nullptr;
    for (int i = 0; i < count; ++i) VariantInit(&row[i]);
    return row;
}

// Cells are cleared before the array goes, since each may own a string. The count must be the one
// the row was allocated with.
void FreeVariantArray(VARIANT* row, int count) {
    if (!row) return;
    for (int i = 0; i < count; ++i) VariantClear(&row[i]);
    std::free(row);
}

// VariantInit overwrites out without releasing what it held, so a caller reusing a VARIANT that
// owns a string has to clear it first. The same holds for BoolToVariant and TextToVariant.
void IntToVariant(int32_t value, VARIANT* out) {
    if (!out) return;
    VariantInit(out);
    out->vt = VT_I4;
    out->lVal = value;
}

void BoolToVariant(uint8_t value, VARIANT* out) {
    if (!out) return;
    VariantInit(out);
    out->vt = VT_BOOL;
    // The byte is stored as it comes, so 1 stays 1 and does not become VARIANT_TRUE (-1). The
    // readers below test for non-zero and take either.
    out->boolVal = static_cast<VARIANT_BOOL>(value);
}

bool TextToVariant(const char* text, VARIANT* out) {
    if (!out) return false;
    VariantInit(out);
    out->vt = VT_BSTR;
    out->bstrVal = nullptr;
    // An empty text is a VT_BSTR with a null pointer, which VariantToAnsi reads back as an empty
    // string; it counts as success.
    if (!text || !*text) return true;
    // Longer texts are cut here, counted in bytes of the ANSI text before the conversion.
    size_t len = strnlen(text, PM_MAX_TEXT_VALUE);
    std::u16string wide = qb::cp::AnsiToUtf16(std::string_view(text, len));
    BSTR b = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    if (!b) {
        // After a failed allocation out is VT_EMPTY, so it cannot be taken for an empty text.
        VariantInit(out);
        return false;
    }
    out->bstrVal = b;
    return true;
}

bool IntToTextVariant(int32_t value, VARIANT* out) {
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    return TextToVariant(text, out);
}

// Reads a leading number and stops at the first other character: " 12abc" gives 12, and a text
// without digits gives 0. Values out of range stick at the nearest limit.
int32_t AtoL(const char* text) {
    if (!text) return 0;
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    int64_t value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + (*p++ - '0');
        // Capping after each digit keeps the 64-bit value from overflowing, however long the text.
        // The cap lies one above INT32_MAX so that -2147483648 can still be reached; "99999999999"
        // ends as 2147483647.
        if (value > static_cast<int64_t>(INT32_MAX) + 1) value = static_cast<int64_t>(INT32_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) value = INT32_MAX;
    if (value < INT32_MIN) value = INT32_MIN;
    return static_cast<int32_t>(value);
}

bool VariantToAnsi(const VARIANT* value, std::string* out) {
    if (!value || !out || value->vt != VT_BSTR) return false;
    // A null BSTR has length 0 and gives an empty view.
    std::u16string_view wide(value->bstrVal ? value->bstrVal : u"", SysStringLen(value->bstrVal));
    // A BSTR may carry NUL characters inside; the text ends at the first one, as it would for a C
    // string.
    size_t nul = wide.find(u'\0');
    if (nul != std::u16string_view::npos) wide = wide.substr(0, nul);
    *out = qb::cp::Utf16ToAnsi(wide);
    return true;
}

// Narrower integers are widened, and a text goes through AtoL, so one without digits succeeds with
// 0. Any other type, VT_BOOL and VT_EMPTY included, returns false and leaves out as it was.
bool VariantToInt(const VARIANT* value, int32_t* out) {
    if (!value || !out) return false;
    switch (value->vt) {
    case VT_I4: *out = value->lVal; return true;
    case VT_I2: *out = value->iVal; return true;
    case VT_UI2: *out = value->uiVal; return true;
    case VT_I1: *out = value->cVal; return true;
    case VT_UI1: *out = value->bVal; return true;
    case VT_BSTR: {
        std::string text;
        VariantToAnsi(value, &text);
        *out = AtoL(text.c_str());
        return true;
    }
    default: return false;
    }
}

bool VariantToBool(const VARIANT* value, uint8_t* out) {
    if (!value || !out || value->vt != VT_BOOL) return false;
    *out = value->boolVal != 0 ? 1 : 0;
    return true;
}

bool VariantToText(const VARIANT* value, char* out, size_t size) {
    if (!out || size == 0) return false;
    std::string text;
    if (!VariantToAnsi(value, &text)) return false;
    qb::CopyText(out, size, text);
    return true;
}

// ---- SQL text --------------------------------------------------------------

bool QuoteSQLText(char* text, size_t size) {
    if (!text) return false;
    size_t len = strnlen(text, size);
    if (len >= size) return false;  // not terminated within its buffer
    size_t quotes = 0;
    for (size_t i = 0; i < len; ++i) quotes += text[i] == '\'';
    if (quotes == 0) return true;
    if (len + quotes + 1 > size) return false;
    // Work from the end so every character moves once.
    size_t to = len + quotes;
    text[to] = '\0';
    // The write position leads the read position by the number of quotes still to be doubled, so
    // no character is overwritten before it has been read.
    for (size_t from = len; from-- > 0;) {
        text[--to] = text[from];
        if (text[from] == '\'') text[--to] = '\'';
    }
    return true;
}

namespace {

// 'text' with its quotes doubled; false when longer than maxChars.
bool QuotedLiteral(std::string_view text, std::string* out, size_t maxChars) {
    size_t quotes = 0;
    for (char c : text) quotes += c == '\'';
    // The 2 stands for the enclosing quotes, which count towards the limit.
    if (text.size() + quotes + 2 > maxChars) return false;
    out->clear();
    out->reserve(text.size() + quotes + 2);
    *out += '\'';
    for (char c : text) {
        *out += c;
        if (c == '\'') *out += '\'';
    }
    *out += '\'';
    return true;
}

}  // namespace

// A null value or a type other than VT_BOOL, VT_I4 and VT_BSTR gives an empty literal and still
// returns true. The builders below refuse an empty literal when they collect parameters.
bool VariantToSQLLiteral(const VARIANT* value, std::string* out, size_t maxChars) {
    if (!out) return false;
    out->clear();
    if (!value) return true;
    switch (value->vt) {
    case VT_BOOL: *out = value->boolVal != 0 ? "1" : "0"; break;
    case VT_I4: *out = std::to_string(value->lVal); break;
    case VT_BSTR: {
        std::string text;
        VariantToAnsi(value, &text);
        if (!QuotedLiteral(text, out, maxChars)) {
            out->clear();
            return false;
        }
        return true;
    }
    default: return true;
    }
    if (out->size() > maxChars) {
        out->clear();
        return false;
    }
    return true;
}

// Names a statement by its verb and table so that it can be logged without the record's values:
// "UPDATE Main SET [Name]='x'" gives "UPDATE Main". If FROM lies beyond the first 64 words, the
// verb stands alone.
std::string SqlStatementKind(const char* sql) {
    std::vector<std::string> words;
    const char* p = sql ? sql : "";
    while (*p && words.size() < 64) {
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
        const char* start = p;
        while (*p && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != '(' && *p != '\'') ++p;
        // No progress means the end of the text, or an opening parenthesis or quote at this place.
        // Without leaving here the loop would stand still. It also ends the scan of an INSERT
        // right behind its table name.
        if (p == start) break;
        words.emplace_back(start, p);
        if (*p == '\'') break;  // a literal: nothing after it is named
    }
    if (words.empty()) return "(none)";
    auto after = [&](const char* word) -> std::string {
        // Starts behind the verb and stops one short of the end, so there is a following word to
        // return.
        for (size_t i = 1; i + 1 < words.size(); ++i)
            if (qb::EqualsNoCase(words[i], word)) return words[i + 1];
        return {};
    };
    std::string verb = words[0];
    std::string table;
    if (qb::EqualsNoCase(verb, "SELECT") || qb::EqualsNoCase(verb, "DELETE")) {
        table = after("FROM");
        if (!table.empty()) table = "FROM " + table;
    } else if (qb::EqualsNoCase(verb, "INSERT")) {
        table = after("INTO");
        if (!table.empty()) table = "INTO " + table;
    } else if (qb::EqualsNoCase(verb, "UPDATE") && words.size() > 1) {
        table = words[1];
    }
    return table.empty() ? verb : verb + " " + table;
}

bool BuildWhereClause(const char* const* columns, int count, const VARIANT* values, std::string* out,
                      size_t size, PmSqlParams* params) {
    if (!out) return false;
    out->clear();
    // Nothing to compare gives an empty condition and counts as success, so callers have to know
    // that the result may hold no WHERE at all.
    if (!columns || !values || count <= 0) return true;
    // Parameters gather here first, so a condition refused in the loop or for its length adds
    // nothing to the caller's list.
    PmSqlParams own;
    std::string text = "WHERE ";
    for (int i = 0; i < count; ++i) {
        if (!columns[i]) return false;
        std::string literal;
        if (!VariantToSQLLiteral(&values[i], &literal)) {
            QB_LOG(0, "The value of the column %s is too long for a condition.", columns[i]);
            return false;
        }
        if (i) text += " AND ";
        // The size includes the quotes, so a text a little below the limit takes the LEFT form
        // too. That does no harm to its match, but longer texts that agree in the part compared
        // match each other.
        if (literal.size() < PM_LEFT_LIMIT) {
            text += "[";
            text += columns[i];
            text += "] = ";
            if (!params) {
                text += literal;
            } else {
                // The literal's length goes along so that the length check below can count the '?'
                // as the text it stands for.
                if (literal.empty() || !own.Add(values[i], literal.size())) return false;
                text += "?";
            }
        } else {
            // Compared on the first 256 characters of the value, cut before
            // quoting so an escaped quote is never split.
            std::string whole;
            VariantToAnsi(&values[i], &whole);
            if (whole.size() > PM_LEFT_LIMIT) whole.resize(PM_LEFT_LIMIT);
            QuotedLiteral(whole, &literal, PM_MAX_SQL);
            text += "LEFT(";
            text += columns[i];
            text += ", 256) = ";
            if (!params) {
                text += literal;
            } else {
                VARIANT head;
                if (!TextToVariant(whole.c_str(), &head)) return false;
                const bool added = own.Add(head, literal.size());
                // Add has taken a copy of its own, so head is released here whether or not that
                // worked.
                VariantClear(&head);
                if (!added) return false;
                text += "?";
            }
        }
    }
    // One character of size is kept for the terminator, and the test for 0 keeps size - 1 from
    // wrapping. The length is that of the filled-in text, so both forms of a condition meet the
    // same limit.
    if (size == 0 || text.size() + own.Widening() > size - 1) {
        QB_LOG(0, "The condition is too long (%zu characters, room for %zu).", text.size() + own.Widening(),
               size ? size - 1 : 0);
        return false;
    }
    if (params && !params->Append(own)) return false;
    *out = std::move(text);
    return true;
}

// An empty result means that nothing may be run: missing input, an unknown kind, a value that
// cannot be written or a statement that is too long.
std::string BuildSQL(PmDataAccessor*, const char* table, const char* condition, int kind,
                     const char* const* columns, const VARIANT* values, int count, PmSqlParams* params,
                     const PmSqlParams* conditionParams) {
    if (!columns || count <= 0 || !table) return std::string();
    PmSqlParams own;
    std::string text;
    auto columnList = [&](const char* separator) {
        for (int i = 0; i < count; ++i) {
            if (i) text += separator;
            text += "[";
            text += columns[i] ? columns[i] : "";
            text += "]";
        }
    };
    // The value's literal, or '?' with the value kept as a parameter.
    auto valueText = [&](int i, std::string* literal) {
        if (!VariantToSQLLiteral(&values[i], literal)) {
            QB_LOG(0, "The value of the column %s is too long for a statement.", columns[i] ? columns[i] : "");
            return false;
        }
        if (!params) return true;
        if (literal->empty() || !own.Add(values[i], literal->size())) return false;
        *literal = "?";
        return true;
    };
    switch (kind) {
    case PM_SQL_SELECT:
        text = "SELECT ";
        columnList(", ");
        text += " FROM ";
        text += table;
        text += " ";
        if (condition) text += condition;
        break;
    case PM_SQL_INSERT: {
        if (!values) return std::string();
        text = "INSERT INTO ";
        text += table;
        text += " (";
        columnList(", ");
        // The number of columns decides which fixed ones are added. The two tests have to stay in
        // step with those behind the VALUES list, so that names and values pair up: 5 columns give
        // 6 of each, 31 give 35.
        if (count > 30) text += ", [Photo], [VoiceTag], [Ringtone]";
        if (count > 4) text += ", [Blob]";
        text += ") VALUES (";
        for (int i = 0; i < count; ++i) {
            std::string literal;
            if (!valueText(i, &literal)) return std::string();
            if (i) text += ", ";
            text += literal;
        }
        if (count > 30) text += ", 0x00000000, 0x00000000, 0x00000000";
        if (count > 4) text += ", 0x00000000";
        text += ")";
        break;
    }
    case PM_SQL_DELETE:
        text = "DELETE FROM ";
        text += table;
        text += " ";
        // With a null or empty condition the statement ends at the table name and covers all its
        // rows; the same goes for UPDATE.
        if (condition) text += condition;
        break;
    case PM_SQL_UPDATE:
        if (!values) return std::string();
        text = "UPDATE ";
        text += table;
        text += " SET ";
        for (int i = 0; i < count; ++i) {
            std::string literal;
            if (!valueText(i, &literal)) return std::string();
            if (i) text += ", ";
            text += "[";
            text += columns[i] ? columns[i] : "";
            text += "]=";
            text += literal;
        }
        text += " ";
        if (condition) text += condition;
        break;
    default: return std::string();
    }
    // '?' marks are matched by position. Those of an UPDATE's SET part stand before those of its
    // condition, so the condition's parameters have to follow the values.
    if (params && conditionParams && condition && !own.Append(*conditionParams)) return std::string();
    const size_t length = text.size() + own.Widening();
    if (length > PM_MAX_SQL - 1) {
        QB_LOG(0, "The statement is too long (%zu characters); nothing is run.", length);
        return std::string();
    }
    // Handed over last, so a statement refused by the checks above leaves the caller's list alone.
    if (params && !params->Append(own)) return std::string();
    return text;
}

bool PmSqlParams::Add(const VARIANT& value, size_t literalLength) {
    VARIANT copy;
    VariantInit(&copy);
    // VariantCopy duplicates a string, so the caller may clear its value afterwards.
    if (VariantCopy(&copy, &value) != S_OK) return false;
    m_values.push_back(copy);
    // The length must be at least 1, or the subtraction would wrap; the builders turn empty
    // literals away beforehand. 'Smith' with its quotes has 7 characters and adds 6.
    m_widening += literalLength - 1;  // the literal in place of its '?'
    return true;
}

// The other list must not be this one, since push_back may move the storage the loop is walking
// over.
bool PmSqlParams::Append(const PmSqlParams& other) {
    for (const VARIANT& v : other.m_values) {
        VARIANT copy;
        VariantInit(&copy);
        if (VariantCopy(&copy, &v) != S_OK) return false;
        m_values.push_back(copy);
    }
    m_widening += other.m_widening;
    return true;
}

// Puts the values back in place of the '?' marks to show the statement in the log; what runs keeps
// its marks. With one value of 5, "[a?]=?" becomes "[a?]=5". Marks beyond the last value stay.
std::string PmSqlParams::Filled(const std::string& sql) const {
    std::string out;
    out.reserve(sql.size() + m_widening);
    size_t next = 0;
    char closing = 0;  // the end of the bracketed name or literal we are in
    for (char c : sql) {
        if (closing) {
            // A doubled quote inside a literal closes it and opens it again at once, so it needs
            // no case of its own.
            if (c == closing) closing = 0;
            out += c;
        } else if (c == '[' || c == '\'') {
            closing = c == '[' ? ']' : '\'';
            out += c;
        } else if (c == '?' && next < m_values.size()) {
            std::string literal;
            VariantToSQLLiteral(&m_values[next++], &literal);
            out += literal;
        } else {
            out += c;
        }
    }
    return out;
}

void PmSqlParams::Clear() {
    // The vector holds plain VARIANTs that do not release themselves, so each string has to be
    // freed before the elements go.
    for (VARIANT& v : m_values) VariantClear(&v);
    m_values.clear();
    m_widening = 0;
}

// ---- PmDataAccessor ----------------------------------------------------------

PmDataAccessor::PmDataAccessor() { m_szTableQuery[0] = '\0'; }

PmDataAccessor::~PmDataAccessor() { PmDataAccessor::Close(); }

void PmDataAccessor::Close() {}

// This and the next two builders fix the table name and leave the parameter arguments of BuildSQL
// at their defaults.
std::string PmDataAccessor::BuildInformationSQL(const char* condition, int kind, const char* const* columns,
                                                const VARIANT* values, int count) {
    return BuildSQL(this, "Information", condition, kind, columns, values, count);
}

std::string PmDataAccessor::BuildCategorySQL(const char* condition, int kind, const char* const* columns,
                                             const VARIANT* values, int count) {
    return BuildSQL(this, "Category", condition, kind, columns, values, count);
}

std::string PmDataAccessor::BuildMainSQL(const char* condition, int kind, const char* const* columns,
                                         const VARIANT* values, int count) {
    return BuildSQL(this, "Main", condition, kind, columns, values, count);
}

// The base versions just report failure; row and count stay as the caller set them.
bool PmDataAccessor::QueryTable(const char*, const char* const*, VARIANT**, int*) { return false; }
bool PmDataAccessor::QueryTableNext(const char*, const char* const*, VARIANT**, int*) { return false; }
bool PmDataAccessor::Query(const char*, VARIANT**, int*) { return false; }
bool PmDataAccessor::QueryNext(const char*, VARIANT**, int*) { return false; }
bool PmDataAccessor::Execute(const char*, bool) { return false; }

// ---- PmMDBAccessor -----------------------------------------------------------

PmMDBAccessor::PmMDBAccessor(int dataType, const char* path) : m_pDataModule(dmMain) {
    m_szDBPath[0] = '\0';
    OpenDatabase(dataType, path);
}

PmMDBAccessor::~PmMDBAccessor() = default;

void PmMDBAccessor::OpenDatabase(int dataType, const char* path) {
    // Kept statements belong to the database opened before, so they go before anything else
    // happens.
    m_prepared.clear();
    m_nDataType = dataType;
    m_szDBPath[0] = '\0';
    m_strLastError.clear();
    // A path that does not fit is refused here, because the copy below would cut it and might name
    // another file.
    if (path && strnlen(path, sizeof(m_szDBPath)) >= sizeof(m_szDBPath)) {
        QB_LOG(0, "The database path is too long: %s", path);
        m_strLastError = "the path is too long";
        return;
    }
    qb::CopyText(m_szDBPath, path);
    QB_LOG(2, "Set database file to be opened: %s", m_szDBPath);
    if (!m_szDBPath[0] || !qb::fs::FileExists(qb::fs::ResolveNoCase(m_szDBPath))) {
        QB_LOG(0, "The file doesn't exist. Abort.");
        m_strLastError = "the file is not there";
        return;
    }
    TADOConnection* conn = GetConnection();
    if (!conn) {
        QB_LOG(0, "There is no valid database connection to open this file.");
        m_strLastError = "no database connection is set up for it";
        return;
    }
    // The connection belongs to the data module, not to this object, so it may still be open from
    // earlier use.
    if (conn->Connected()) {
        QB_LOG(2, "The connection is already opened, close it now.");
        conn->Close();
    }
    // The path is enclosed in double quotes; a quote inside it is doubled so
    // that no path can add keys to the connection string.
    std::string cs = kConnectionPrefix;
    cs += '"';
    for (const char* p = m_szDBPath; *p; ++p) {
        cs += *p;
        if (*p == '"') cs += '"';
    }
    cs += '"';
    // Measured after the quotes are doubled, since that is the length passed on.
    if (cs.size() > kMaxConnectionString) {
        QB_LOG(0, "Database Connection Error, Connection String=%s, Error=%s", cs.c_str(),
               "the connection string is too long");
        m_strLastError = "the path is too long";
        return;
    }
    conn->SetConnectionString(cs);
    QB_LOG(2, "Connection String: %s", cs.c_str());
    if (!conn->Open()) {
        m_strLastError = conn->LastError();
        QB_LOG(0, "Database Connection Error, Connection String=%s, Error=%s", cs.c_str(), m_strLastError.c_str());
    }
}

// The flag tells a statement that failed from one that merely found no row, since the query
// methods return false for both.
void PmMDBAccessor::QueryFailed_(const char* sql, const std::string& error) {
    m_bQueryError = true;
    m_strLastError = error;
    // The statement holds the record's values: the error line names only
    // what was done to which table; the statement goes with the detail lines.
    QB_LOG(0, "Database Query Error, Statement=%s, Error=%s", SqlStatementKind(sql).c_str(), error.c_str());
    QB_LOG(3, "Query String=%s", sql);
}

// An open connection is not enough: it is shared through the data module and may have another
// database open. So its data source is compared with this object's path, resolved the same way as
// when opening.
bool PmMDBAccessor::IsConnected() {
    TADOConnection* conn = GetConnection();
    return conn && conn->Connected() && m_szDBPath[0] &&
           conn->GetDataSource() == qb::fs::ResolveNoCase(m_szDBPath);
}

bool PmMDBAccessor::BeginTransaction() {
    // IsConnected is asked, and not just the connection, so that no transaction starts on some
    // other database.
    TADOConnection* conn = IsConnected() ? GetConnection() : nullptr;
    if (!conn) {
        m_strLastError = "the database is not open";
        return false;
    }
    // Closing the shared query drops its rows, so a walk with QueryNext cannot go on past the
    // start or end of a transaction.
    if (TADOQuery* query = GetQuery()) query->Close();
    if (!conn->BeginTrans()) {
        m_strLastError = conn->LastError();
        QB_LOG(0, "Failed to begin a transaction: %s", m_strLastError.c_str());
        return false;
    }
    QB_LOG(3, "Transaction begun.");
    return true;
}

bool PmMDBAccessor::CommitTransaction() {
    TADOConnection* conn = GetConnection();
    if (!conn || !conn->InTransaction()) {
        m_strLastError = "no transaction is open";
        return false;
    }
    if (TADOQuery* query = GetQuery()) query->Close();
    if (!conn->CommitTrans()) {
        // The reason is read before the rollback, which may replace the connection's last error.
        m_strLastError = conn->LastError();
        QB_LOG(0, "Failed to commit the transaction: %s", m_strLastError.c_str());
        // A failed commit is undone at once, so the caller need not roll back after a false
        // result.
        conn->RollbackTrans();
        return false;
    }
    QB_LOG(3, "Transaction committed.");
    return true;
}

// Does nothing without an open transaction. m_strLastError is left alone, so the error that led to
// the rollback can still be reported.
void PmMDBAccessor::RollbackTransaction() {
    TADOConnection* conn = GetConnection();
    if (!conn || !conn->InTransaction()) return;
    if (TADOQuery* query = GetQuery()) query->Close();
    if (!conn->RollbackTrans()) QB_LOG(0, "Failed to roll the transaction back: %s", conn->LastError().c_str());
    else QB_LOG(2, "Transaction rolled back.");
}

bool PmMDBAccessor::InTransaction() {
    TADOConnection* conn = GetConnection();
    return conn && conn->InTransaction();
}

// With rows set, the result stays open on the shared query for FetchRow and QueryNext; otherwise
// the statement runs without one. Leaving early for a missing query or text does not set
// m_bQueryError.
bool PmMDBAccessor::Execute(const char* sql, bool rows) {
    m_bQueryError = false;
    TADOQuery* query = GetQuery();
    if (!query || !sql || !*sql) return false;
    QB_LOG(2, "Execute SQL Query: %s", sql);
    query->Close();
    query->ClearSQL();
    query->AddSQL(sql);
    bool ok = rows ? query->Open() : query->ExecSQL();
    if (!ok) {
        QueryFailed_(sql, query->LastError());
        return false;
    }
    m_strLastError.clear();
    QB_LOG(2, "Query executed successfully.");
    return true;
}

// Keeps up to eight prepared statements in order of use. One found again moves to the back, so the
// front is the one unused for longest and goes first. The pointer returned belongs to m_prepared
// and holds until that entry is dropped.
TADOQuery* PmMDBAccessor::Prepared_(const std::string& sql, const PmSqlParams& params) {
    constexpr size_t kKept = 8;
    TADOConnection* conn = GetConnection();
    if (!conn) return nullptr;
    // The text holds '?' instead of values, so the same statement with other values is found
    // again.
    auto it = std::find_if(m_prepared.begin(), m_prepared.end(),
                           [&](const auto& q) { return q->GetConnection() == conn && q->GetSQLText() == sql; });
    std::unique_ptr<TADOQuery> query;
    if (it != m_prepared.end()) {
        query = std::move(*it);
        m_prepared.erase(it);
    } else {
        if (m_prepared.size() >= kKept) m_prepared.erase(m_prepared.begin());
        query = std::make_unique<TADOQuery>();
        query->SetConnection(conn);
        query->SetPrepared(true);
        query->AddSQL(sql);
    }
    // A reused query still carries the values of its last run.
    query->ClearParameters();
    for (int i = 0; i < params.Count(); ++i) query->SetParameter(i, params.At(i));
    m_prepared.push_back(std::move(query));
    return m_prepared.back().get();
}

bool PmMDBAccessor::ExecutePrepared(const std::string& sql, const PmSqlParams& params) {
    m_bQueryError = false;
    // BuildSQL returns an empty text for a statement it refuses; that ends here without
    // m_bQueryError being set.
    if (sql.empty()) return false;
    QB_LOG(2, "Execute SQL Query: %s", params.Filled(sql).c_str());
    TADOQuery* query = Prepared_(sql, params);
    if (!query) return false;
    if (!query->ExecSQL()) {
        QueryFailed_(params.Filled(sql).c_str(), query->LastError());
        return false;
    }
    m_strLastError.clear();
    QB_LOG(2, "Query executed successfully.");
    return true;
}

// Gives the first row and no more; later rows cannot be fetched this way. The caller frees the row
// with FreeVariantArray.
bool PmMDBAccessor::QueryPrepared(const std::string& sql, const PmSqlParams& params, VARIANT** row, int* count) {
    m_bQueryError = false;
    if (sql.empty()) {
        QB_LOG(0, "Invalid query string found.");
        return false;
    }
    QB_LOG(2, "Execute SQL Query: %s", params.Filled(sql).c_str());
    TADOQuery* query = Prepared_(sql, params);
    if (!query) return false;
    if (!query->Open()) {
        QueryFailed_(params.Filled(sql).c_str(), query->LastError());
        return false;
    }
    m_strLastError.clear();
    bool found = !query->Eof() && FetchRow(query, row, count);
    // The query goes on living in m_prepared, so its result is closed now and does not stay open
    // until the next use.
    query->Close();
    return found;
}

bool PmMDBAccessor::Query(const char* sql, VARIANT** row, int* count) {
    m_bQueryError = false;
    if (!sql || !*sql) {
        QB_LOG(0, "Invalid query string found.");
        return false;
    }
    TADOQuery* query = GetQuery();
    if (!query) return false;
    if (!Execute(sql, true)) return false;
    // No row: false, with m_bQueryError still clear from Execute.
    if (query->Eof()) return false;
    return FetchRow(query, row, count);
}

bool PmMDBAccessor::QueryTable(const char* table, const char* const* columns, VARIANT** row, int* count) {
    m_bQueryError = false;
    if (!GetQuery() || !count) return false;
    // count works both ways: the number of columns asked for goes in, the number of fields in the
    // row comes out.
    std::string sql = BuildSQL(this, table, nullptr, PM_SQL_SELECT, columns, nullptr, *count);
    // Kept because QueryNext compares against it. A refused, empty statement is turned away by
    // Query.
    qb::CopyText(m_szTableQuery, sql);
    if (sql.size() >= sizeof(m_szTableQuery)) {
        // A cut query text would run something else: refuse it.
        QB_LOG(0, "Invalid query string found.");
        m_szTableQuery[0] = '\0';
        m_bQueryError = true;
        return false;
    }
    return Query(m_szTableQuery, row, count);
}

// The table and columns are not looked at; the walk goes on from the last QueryTable.
bool PmMDBAccessor::QueryTableNext(const char*, const char* const*, VARIANT** row, int* count) {
    return QueryNext(m_szTableQuery, row, count);
}

bool PmMDBAccessor::QueryNext(const char* sql, VARIANT** row, int* count) {
    m_bQueryError = false;
    if (!sql || !*sql) {
        QB_LOG(0, "Invalid query string found.");
        return false;
    }
    // Rows can be stepped through just for the text QueryTable kept last, which guards against
    // going on in the result of a different statement.
    if (std::strcmp(sql, m_szTableQuery) != 0) {
        QB_LOG(2, "This query is not same with former query. Ignore this query.");
        return false;
    }
    TADOQuery* query = GetQuery();
    if (!query) return false;
    if (!query->Next()) {
        // Next returns false at the end of the rows as well as on failure; the error text tells
        // the two apart.
        if (!query->LastError().empty()) QueryFailed_(sql, query->LastError());
        return false;
    }
    return FetchRow(query, row, count);
}

// Turns the current record into a new row owned by the caller. Cells end up as VT_I4, VT_BOOL,
// VT_BSTR or VT_EMPTY, so readers have few types to handle.
bool PmMDBAccessor::FetchRow(TADOQuery* query, VARIANT** row, int* count) {
    int n = query->FieldCount();
    if (count) *count = n;
    // A caller may pass no row to learn the field count alone.
    if (!row) return true;
    *row = AllocVariantArray(n);
    // No fields or no memory still returns true, with a null row and a count of 0, so callers have
    // to look at the row before using it.
    if (!*row) {
        if (count) *count = 0;
        return true;
    }
    for (int i = 0; i < n; ++i) {
        VARIANT value;
        if (!query->FieldValue(i, &value)) continue;
        VARIANT& cell = (*row)[i];
        switch (value.vt) {
        case VT_I4:
        case VT_BOOL:
        // A plain copy passes the string on to the cell, so value must not be cleared afterwards.
        case VT_BSTR: cell = value; break;  // handed over
        case VT_I2:
            cell.vt = VT_I4;
            cell.lVal = value.iVal;
            break;
        // Types not passed on may own memory, so they are released here.
        default: VariantClear(&value); break;  // other types stay VT_EMPTY
        }
    }
    return true;
}

// The pointers lead into the data module, which keeps ownership; without a module they are null.
// The named getters ignore this object's data type, while GetQuery and GetConnection follow it.
TADOQuery* PmMDBAccessor::GetAddrQuery() { return m_pDataModule ? &m_pDataModule->qryAddr : nullptr; }
TADOQuery* PmMDBAccessor::GetDateQuery() { return m_pDataModule ? &m_pDataModule->qryDate : nullptr; }
TADOQuery* PmMDBAccessor::GetTodoQuery() { return m_pDataModule ? &m_pDataModule->qryTodo : nullptr; }
TADOQuery* PmMDBAccessor::GetMemoQuery() { return m_pDataModule ? &m_pDataModule->qryMemo : nullptr; }
TADOQuery* PmMDBAccessor::GetQuery() { return m_pDataModule ? m_pDataModule->QueryOf(m_nDataType) : nullptr; }
TADOConnection* PmMDBAccessor::GetAddrConnection() { return m_pDataModule ? &m_pDataModule->connAddr : nullptr; }
TADOConnection* PmMDBAccessor::GetDateConnection() { return m_pDataModule ? &m_pDataModule->connDate : nullptr; }
TADOConnection* PmMDBAccessor::GetTodoConnection() { return m_pDataModule ? &m_pDataModule->connTodo : nullptr; }
TADOConnection* PmMDBAccessor::GetMemoConnection() { return m_pDataModule ? &m_pDataModule->connMemo : nullptr; }
TADOConnection* PmMDBAccessor::GetConnection() {
    return m_pDataModule ? m_pDataModule->ConnectionOf(m_nDataType) : nullptr;
}
