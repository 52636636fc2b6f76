// What the stand-in stores share of their SQLite file: opening it (its folder
// made when missing, no symbolic link followed, a busy time-out), statements
// without result, transactions and the last error.
#pragma once

#include <string>

struct sqlite3;

namespace qb::standin {

class SqliteStore {
public:
    SqliteStore() = default;
    virtual ~SqliteStore();
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    const std::string& LastError() const { return m_error; }

    bool Begin();
    bool Commit();
    void Rollback();

protected:
    // Opens or creates the file (with mayCreate false only a file that is
    // there), then runs createSchema; false with the reason in LastError
    // (the store is closed then). The reason names neither the store nor
    // its path: the caller's message does.
    template <class CreateSchema>
    bool OpenFile(const std::string& path, CreateSchema createSchema, bool mayCreate = true) {
        if (!OpenFile_(path, mayCreate)) return false;
        if (createSchema()) return true;
        std::string error = m_error;
        Close();
        m_error = error;
        return false;
    }
    bool Exec(const char* sql);
    // Sets the error to what, followed by SQLite's message; false.
    bool Fail(const std::string& what);

    sqlite3* m_db = nullptr;
    std::string m_error;

private:
    bool OpenFile_(const std::string& path, bool mayCreate);
};

}  // namespace qb::standin
