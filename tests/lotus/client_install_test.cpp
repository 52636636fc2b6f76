// Where Notes is installed: program folder, data folder and version from the
// registry store.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/lotus/LNInstall.h"
#include "platform/win/files.h"
#include "platform/win/registry.h"
#include "tests/support/TempDir.h"

namespace {

// The program folder is seeded as "Path" under this machine key and the data folder as "DATADIR"
// under the user key below, so a store can give one of them without the other.
const char* kLocal = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Lotus\\Notes";
const char* kUser = "HKEY_CURRENT_USER\\SOFTWARE\\Lotus\\Notes\\Installer";

// The destructor clears the store, so an ASSERT that returns early from a test cannot leave its
// registry values to the next one.
struct RegistryScope {
    explicit RegistryScope(const qb::registry::Store& store) { qb::registry::SetTestStore(store); }
    ~RegistryScope() { qb::registry::ClearTestStore(); }
};

TEST(LotusInstall, NotInstalled) {
    RegistryScope scope({});
    char buf[260] = "old";
    // The buffer starts as "old", so an empty string afterwards proves that the failing call wrote
    // to it.
    EXPECT_FALSE(GetNotesPath(buf, sizeof buf));
    EXPECT_STREQ(buf, "");
    std::strcpy(buf, "old");
    EXPECT_FALSE(GetNotesDataDir(buf, sizeof buf));
    EXPECT_STREQ(buf, "");
    std::strcpy(buf, "old");
    // Without a program folder the version lookup leaves the buffer alone; once the folder is
    // known, a failure empties it, as VersionOfTheNotesProgramFile shows.
    EXPECT_FALSE(GetNotesVersion(buf, sizeof buf));
    EXPECT_STREQ(buf, "old");  // left as it was
    EXPECT_FALSE(GetNotesPath(nullptr, 10));
    EXPECT_FALSE(GetNotesDataDir(nullptr, 10));
    EXPECT_FALSE(GetNotesVersion(nullptr, 10));
}

// A value ending in either kind of slash is kept as it is, and otherwise a forward slash is added,
// even to a backslash path. The added separator counts against the size: "/abc" needs 4 + 1 + 1
// for the terminator, so 6 succeeds and 5 fails.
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
        // The size passed is the one from the table, not that of buf, so the small cases test the
        // limit while the real buffer has room to spare.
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
    // "C:\Notes\" is 9 characters and needs 10 bytes with its terminator, so 5 are too few and the
    // old text is replaced by an empty string.
    EXPECT_FALSE(GetNotesPath(small, sizeof small));
    EXPECT_STREQ(small, "");
}

TEST(LotusInstall, VersionOfTheNotesProgramFile) {
    qb::test::TempDir dir;
    // The program file itself is empty: the version is the text of the ".version" file beside it,
    // returned without its line end.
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

namespace {

// An installation laid out by lndb is what the lookup finds.
TEST(LotusInstall, AnInstallationMadeByLndb) {
    qb::test::TempDir dir;
    // The quotes keep a folder with spaces in one argument, and the redirected input gives lndb an
    // immediate end of file instead of the test's own input.
    std::string command = std::string("'") + QB_LNDB + "' install '" + dir.Path() + "' --version 8.5.3.0 < /dev/null";
    FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string lines;
    char buf[1024];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) lines.append(buf, n);
    // The output is read to its end before pclose waits for lndb; a result other than 0 means that
    // the text collected is no basis for the checks below.
    ASSERT_EQ(pclose(p), 0);
    std::string store = dir.File("registry.ini");
    qb::fs::WriteFileAtomic(store, lines);
    // What lndb printed is the registry text itself. The lookups reach it through this variable,
    // so no RegistryScope is used here.
    setenv("QB_REGISTRY_FILE", store.c_str(), 1);
    char path[260], data[260], version[24];
    EXPECT_TRUE(GetNotesPath(path, sizeof path));
    EXPECT_EQ(std::string(path), dir.Path() + "/Notes");
    EXPECT_TRUE(GetNotesDataDir(data, sizeof data));
    EXPECT_EQ(std::string(data), dir.Path() + "/Notes/Data/");
    EXPECT_TRUE(GetNotesVersion(version, sizeof version));
    EXPECT_STREQ(version, "8.5.3.0");
    // The file goes away with the temporary folder, so later tests in this process must not be
    // pointed at it.
    unsetenv("QB_REGISTRY_FILE");
}

}  // namespace
