/*
 * Owns one SQLite connection and keeps the last failure as text in m_error. Opening closes an
 * earlier connection first, and Begin, Commit and Rollback send their SQL through Exec.
 */
#include "standins/agentkit/SqliteStore.h"

#include <sqlite3.h>

#include "platform/win/files.h"

namespace qb::standin {

SqliteStore::~SqliteStore() { Close(); }

void SqliteStore::Close() {
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
}

bool SqliteStore::OpenFile_(const std::string& path, bool mayCreate) {
    Close();
    m_error.clear();
    if (path.empty()) {
        m_error = "No store path is given.";
        return false;
    }
    if (!mayCreate && !qb::fs::FileExists(path)) {
        m_error = "there is no such file";
        return false;
    }
    std::string folder = qb::fs::FolderOf(path);
    if (mayCreate && !folder.empty() && !qb::fs::CreateDirectories(folder)) {
        m_error = "Cannot create the folder " + folder;
        return false;
    }
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | (mayCreate ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        // SQLite may hand out a handle even when opening fails; the message is read from it before
        // Close releases it.
        m_error = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        Close();
        return false;
    }
    sqlite3_busy_timeout(m_db, 10000);
    return true;
}

bool SqliteStore::Fail(const std::string& what) {
    m_error = what;
    if (m_db) {
        m_error += ": ";
        m_error += sqlite3_errmsg(m_db);
    }
    return false;
}

bool SqliteStore::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        m_error = message ? message : "SQLite error";
        // The message is allocated by SQLite and must be freed by it.
        sqlite3_free(message);
        return false;
    }
    return true;
}

// IMMEDIATE takes the write lock at the start, so a competing writer shows up here and not midway.
bool SqliteStore::Begin() { return m_db && Exec("BEGIN IMMEDIATE"); }
bool SqliteStore::Commit() { return m_db && Exec("COMMIT"); }
void SqliteStore::Rollback() {
    // Autocommit is on when no transaction is open, for instance after SQLite rolled back by
    // itself; a ROLLBACK would then fail and overwrite m_error.
    if (m_db && !sqlite3_get_autocommit(m_db)) Exec("ROLLBACK");
}

}  // namespace qb::standin
