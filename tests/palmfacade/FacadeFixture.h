// The surroundings of the Palm facade tests: a Palm Desktop folder registered
// with a chosen version, users with old-generation files or Palm Desktop 6
// databases, the data module, and a capture of the debug log.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "common/palm/PalmAddrInfo.h"
#include "common/palm/PalmComm.h"
#include "common/palm/PalmDataModule.h"
#include "platform/palm/userdata.h"
#include "platform/win/files.h"
#include "platform/win/registry.h"
#include "tests/palm/PalmFixtures.h"
#include "tests/palm6/Palm6Fixture.h"
#include "tests/support/TempDir.h"
#include "tools/palm6db/Palm6Schema.h"

namespace facadetest {

// A zeroed record or item on the C heap.
template <class T>
std::unique_ptr<T, decltype(&std::free)> Zeroed() {
    return {static_cast<T*>(std::calloc(1, sizeof(T))), &std::free};
}

inline const char kUserKey[] = "HKEY_CURRENT_USER\\Software\\U.S. Robotics\\Pilot Desktop\\Core";

class FacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_desktop = m_dir.File("Palm");
        qb::fs::CreateDirectories(m_desktop);
        SetPalmPathOverrideFile("");
        SetVersion(60000);
    }
    void TearDown() override {
        FreePalmDesktopLibs(PALM_LIB_ALL);
        SetPalmPathOverrideFile(nullptr);
        qb::registry::ClearTestStore();
        PmAddrInfo::ResetAddrGeneration();
    }

    // The version Palm Desktop reports; -1: no installation is found. The
    // process-wide contacts generation is forgotten with it.
    void SetVersion(int32_t version) {
        PmAddrInfo::ResetAddrGeneration();
        if (version == -1) {
            qb::registry::SetTestStore({});
            return;
        }
        qb::registry::SetTestStore(
            {{kUserKey, {{"DesktopPath", m_desktop}, {"PDVersion", std::to_string(version)}}}});
    }

    // A user folder below the Palm Desktop folder.
    std::string UserFolder(const std::string& user) const { return m_desktop + "/" + user + "/"; }
    static int32_t UserID(const std::string& user) { return static_cast<int32_t>(qb::palm::FolderUserID(user)); }

    // An old-generation file in a user's folder ("address", "address.dat").
    std::string WriteOldFile(const std::string& user, const std::string& folder, const std::string& file,
                             palmtest::OldFile (*make)(const std::string&)) {
        std::string dir = UserFolder(user) + folder;
        qb::fs::CreateDirectories(dir);
        std::string path = dir + "/" + file;
        palmtest::WriteFile(path, palmtest::OldFileBytes(make(path)));
        return path;
    }
    std::string OldAddrFile(const std::string& user = "Smith") {
        return WriteOldFile(user, "address", "address.dat", palmtest::CanonicalAddr);
    }
    std::string OldDateFile(const std::string& user = "Smith") {
        return WriteOldFile(user, "datebook", "datebook.dat", palmtest::CanonicalDate);
    }
    std::string OldMemoFile(const std::string& user = "Smith") {
        return WriteOldFile(user, "memopad", "memopad.dat", palmtest::CanonicalMemo);
    }
    std::string OldTodoFile(const std::string& user = "Smith") {
        return WriteOldFile(user, "todo", "todo.dat", palmtest::CanonicalTodo);
    }

    // The four empty Palm Desktop 6 databases of a user; the path of one.
    void MakeDatabases(const std::string& user) {
        std::string error;
        ASSERT_TRUE(qb::palm6::CreateDatabaseSet(UserFolder(user), true, &error)) << error;
    }
    std::string DatabasePath(const std::string& user, qb::palm6::Database db) const {
        return UserFolder(user) + qb::palm6::SubFolderOf(db) + "/" + qb::palm6::FileNameOf(db);
    }

    static void CopyFile(const std::string& from, const std::string& to) {
        std::string bytes;
        ASSERT_TRUE(qb::fs::ReadWholeFile(from, &bytes));
        ASSERT_TRUE(palmtest::WriteFile(to, bytes));
    }

    TdmMain m_dm;
    qb::test::LogCapture m_log;
    qb::test::TempDir m_dir;
    std::string m_desktop;
};

}  // namespace facadetest
