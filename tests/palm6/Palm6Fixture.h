// Shared pieces of the Palm Desktop 6 tests: a data module, an empty
// database set in a temporary user folder, raw SQLite access that bypasses
// the code under test, and a capture of the debug log.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "common/misc/CxDebugUtil.h"
#include "common/palm/PalmDataModule.h"
#include "platform/win/files.h"
#include "tests/support/TempDir.h"
#include "tools/palm6db/Palm6Schema.h"

namespace qb::test {

// Routes the process log into a folder of its own at level 3 and reads it.
class LogCapture {
public:
    LogCapture() {
        CxDebugUtil& log = GetDebugUtil();
        m_oldPath = log.GetDebugPath();
        m_oldLevel = log.GetDebugLevel();
        m_oldEnabled = log.IsEnabled();
        log.SetDebugPath(m_dir.Folder().c_str());
        log.EnableDebug(true);
        log.SetDebugLevel(3);
    }
    ~LogCapture() {
        CxDebugUtil& log = GetDebugUtil();
        log.SetDebugPath(m_oldPath.c_str());
        log.SetDebugLevel(m_oldLevel);
        log.EnableDebug(m_oldEnabled);
    }
    std::string Text() const {
        std::string s;
        qb::fs::ReadWholeFile(m_dir.File("appdebug.log"), &s);
        return s;
    }
    bool Has(const std::string& part) const { return Text().find(part) != std::string::npos; }
    // The messages of the lines written since the last Clear.
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        std::string text = Text();
        size_t pos = 0;
        while (pos < text.size()) {
            size_t end = text.find("\r\n", pos);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(pos, end - pos);
            size_t dash = line.find("] - ");
            if (dash != std::string::npos) out.push_back(line.substr(dash + 4));
            pos = end + 2;
        }
        return out;
    }
    // The statements run since the last Clear ("Execute SQL Query: " lines).
    std::vector<std::string> Statements() const {
        std::vector<std::string> out;
        const std::string prefix = "Execute SQL Query: ";
        for (const std::string& m : Messages()) {
            if (m.rfind(prefix, 0) == 0) out.push_back(m.substr(prefix.size()));
        }
        return out;
    }
    // Statements other than SELECTs.
    std::vector<std::string> Writes() const {
        std::vector<std::string> out;
        for (const std::string& s : Statements()) {
            if (s.rfind("SELECT", 0) != 0) out.push_back(s);
        }
        return out;
    }
    void Clear() const { qb::fs::RemoveFile(m_dir.File("appdebug.log")); }

private:
    TempDir m_dir;
    std::string m_oldPath;
    int m_oldLevel;
    bool m_oldEnabled;
};

// Runs SQL on a database file directly.
class RawDb {
public:
    explicit RawDb(const std::string& path) { sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr); }
    ~RawDb() { sqlite3_close(m_db); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    bool Exec(const std::string& sql) {
        char* err = nullptr;
        int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &err);
        if (err) {
            m_lastError = err;
            sqlite3_free(err);
        }
        return rc == SQLITE_OK;
    }
    // The first column of every row, as text ("NULL" for NULL).
    std::vector<std::string> Column(const std::string& sql) {
        std::vector<std::string> out;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return out;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(stmt, 0);
            out.push_back(t ? reinterpret_cast<const char*>(t) : "NULL");
        }
        sqlite3_finalize(stmt);
        return out;
    }
    std::string One(const std::string& sql) {
        std::vector<std::string> c = Column(sql);
        return c.empty() ? std::string("<none>") : c[0];
    }
    int Count(const std::string& table) { return std::stoi(One("SELECT count(*) FROM " + table)); }
    const std::string& LastError() const { return m_lastError; }

private:
    sqlite3* m_db = nullptr;
    std::string m_lastError;
};

// A data module and an empty database set in a user folder.
class Palm6Test : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(qb::palm6::CreateDatabaseSet(m_user.Path(), true, &error)) << error;
    }
    std::string UserFolder() const { return m_user.Folder(); }
    std::string PathOf(qb::palm6::Database db) const {
        return m_user.Folder() + qb::palm6::SubFolderOf(db) + "/" + qb::palm6::FileNameOf(db);
    }
    std::string AddrPath() const { return PathOf(qb::palm6::Database::kAddress); }
    std::string DatePath() const { return PathOf(qb::palm6::Database::kDateBook); }
    std::string MemoPath() const { return PathOf(qb::palm6::Database::kMemoPad); }
    std::string TodoPath() const { return PathOf(qb::palm6::Database::kTodolist); }
    std::string Scratch(const std::string& name) const { return m_scratch.File(name); }

    TdmMain m_dm;
    LogCapture m_log;
    TempDir m_user;
    TempDir m_scratch;
};

}  // namespace qb::test
