// One prepared SQLite statement, finalized with its scope: the stand-in
// stores' way to their databases.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace qb::standin {

// Check Ok after construction, then bind, step and read columns; Reset readies the statement for
// another round. Parameters count from 1, columns from 0.
class Stmt {
public:
    // A failed prepare leaves m_stmt null, which Ok and Done test; finalizing null does nothing.
    Stmt(sqlite3* db, const std::string& sql) { sqlite3_prepare_v2(db, sql.c_str(), -1, &m_stmt, nullptr); }
    ~Stmt() { sqlite3_finalize(m_stmt); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    bool Ok() const { return m_stmt != nullptr; }
    sqlite3_stmt* get() const { return m_stmt; }
    void Bind(int i, const std::string& s) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so s may go away before the step.
        sqlite3_bind_text(m_stmt, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    void Bind(int i, int64_t v) { sqlite3_bind_int64(m_stmt, i, v); }
    void Bind(int i, double v) { sqlite3_bind_double(m_stmt, i, v); }
    void BindNull(int i) { sqlite3_bind_null(m_stmt, i); }
    int Step() { return sqlite3_step(m_stmt); }
    // Steps once and tells whether the statement ran to its end.
    bool Done() { return m_stmt && sqlite3_step(m_stmt) == SQLITE_DONE; }
    void Reset() {
        sqlite3_reset(m_stmt);
        // sqlite3_reset alone keeps the old bindings; cleared ones read as NULL.
        sqlite3_clear_bindings(m_stmt);
    }
    std::string Text(int col) const {
        // The text is fetched before its byte count, since fetching may convert the value. SQL
        // NULL becomes an empty string.
        const unsigned char* t = sqlite3_column_text(m_stmt, col);
        return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(m_stmt, col)))
                 : std::string();
    }
    int64_t Int(int col) const { return sqlite3_column_int64(m_stmt, col); }
    double Real(int col) const { return sqlite3_column_double(m_stmt, col); }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

}  // namespace qb::standin
