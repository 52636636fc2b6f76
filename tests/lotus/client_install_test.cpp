// Where Notes is installed: program folder, data folder and version from the
// registry store.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/lotus/LNInstall.h"
#include "platform/win/files.h"
#include "platform/win/registry.h"
#include "tests/support/TempDir.h"

namespace {

const char* kLocal = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Lotus\\Notes";
const char* kUser = "HKEY_CURRENT_USER\\SOFTWARE\\Lotus\\Notes\\Installer";

struct RegistryScope {
    explicit RegistryScope(const qb::registry::Store& store) { qb::registry::SetTestStore(store); }
    ~RegistryScope() { qb::registry::ClearTestStore(); }
};

TEST(LotusInstall, NotInstalled) {
    RegistryScope scope({});
    char buf[260] = "old";
    EXPECT_FALSE(GetNotesPath(buf, sizeof buf));
    EXPECT_STREQ(buf, "");
    std::strcpy(buf, "old");
    EXPECT_FALSE(GetNotesDataDir(buf, sizeof buf));
    EXPECT_STREQ(buf, "");
    std::strcpy(buf, "old");
    EXPECT_FALSE(GetNotesVersion(buf, sizeof buf));
    EXPECT_STREQ(buf, "old");  // left as it was
    EXPECT_FALSE(GetNotesPath(nullptr, 10));
    EXPECT_FALSE(GetNotesDataDir(nullptr, 10));
    EXPECT_FALSE(GetNotesVersion(nullptr, 10));
}

TEST(LotusInstall, DataFolderTable) {
    struct Case {
        const char* value;
        int size;
        bool ok;
        const char* expected;
    } cases[] = {
        {"/opt/notes/data", 260, true, "/opt/notes/data/"},
        {"/opt/notes/data/", 260, true, "/opt/notes/data/"},
        {"C:\\Notes\\Data", 260, true, "C:\\Notes\\Data/"},
        {"C:\\Notes\\Data\\", 260, true, "C:\\Notes\\Data\\"},
        {"", 260, false, ""},
        {"/abc", 5, false, ""},   // fits, but not with its separator
        {"/abc", 6, true, "/abc/"},
        {"/abcdef", 5, false, ""},  // does not fit at all
    };
    for (const Case& c : cases) {
        RegistryScope scope({{kUser, {{"DATADIR", c.value}}}, {kLocal, {{"Path", "/opt/notes"}}}});
        char buf[260] = "old";
        EXPECT_EQ(GetNotesDataDir(buf, c.size), c.ok) << c.value;
        EXPECT_STREQ(buf, c.expected) << c.value;
    }
}

TEST(LotusInstall, ProgramFolderAsTheRegistryHoldsIt) {
    RegistryScope scope({{kLocal, {{"Path", "C:\\Notes\\"}}}});
    char buf[260];
    ASSERT_TRUE(GetNotesPath(buf, sizeof buf));
    EXPECT_STREQ(buf, "C:\\Notes\\");
    char small[5] = "old";
    EXPECT_FALSE(GetNotesPath(small, sizeof small));
    EXPECT_STREQ(small, "");
}

TEST(LotusInstall, VersionOfTheNotesProgramFile) {
    qb::test::TempDir dir;
    qb::fs::WriteFileAtomic(dir.File("notes.exe"), "");
    qb::fs::WriteFileAtomic(dir.File("notes.exe.version"), "6.5.4.1\n");
    for (std::string path : {dir.Path(), dir.Folder()}) {  // a trailing separator doubles it, which is fine
        RegistryScope scope({{kLocal, {{"Path", path}}}});
        char buf[24] = "";
        ASSERT_TRUE(GetNotesVersion(buf, sizeof buf)) << path;
        EXPECT_STREQ(buf, "6.5.4.1");
        // The output takes its capacity: a text that does not fit is not cut.
        char small[7] = "old";
        EXPECT_FALSE(GetNotesVersion(small, sizeof small));
        EXPECT_STREQ(small, "");
        char exact[8];
        EXPECT_TRUE(GetNotesVersion(exact, sizeof exact));
    }
    qb::fs::RemoveFile(dir.File("notes.exe.version"));
    RegistryScope scope({{kLocal, {{"Path", dir.Path()}}}});
    char buf[24] = "old";
    EXPECT_FALSE(GetNotesVersion(buf, sizeof buf));
    EXPECT_STREQ(buf, "");
}

}  // namespace
