// The Palm Desktop installation: its folder, version, libraries and users.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "common/palm/PalmAddr.h"
#include "common/palm/PalmComm.h"
#include "platform/palm/userdata.h"
#include "platform/win/files.h"
#include "platform/win/profile.h"
#include "platform/win/registry.h"
#include "tests/palm/PalmFixtures.h"

using namespace palmtest;

namespace {

// The user key is looked up first. The cases below show that its mere presence ends the search,
// even when it names no folder.
const char kUserKey[] = "HKEY_CURRENT_USER\\Software\\U.S. Robotics\\Pilot Desktop\\Core";
const char kMachineKey[] = "HKEY_LOCAL_MACHINE\\Software\\PalmSource\\Desktop\\Core";

// The lookups under test go through process-wide state: the override file, the registry store and
// the loaded libraries. The fixture points all three at empty or temporary data before a test and
// resets them after it, so that no test sees another's setup.
class PalmInstall : public ::testing::Test {
protected:
    void SetUp() override {
        m_ini = m_dir.File("torvane.ini");
        // The file does not exist yet, so no override is in force until a test writes PDPath. The
        // name is held in a member, which keeps the pointer valid until TearDown resets it.
        SetPalmPathOverrideFile(m_ini.c_str());
        qb::registry::SetTestStore({});
    }
    void TearDown() override {
        // A module left loaded would still answer in the next test, whose desktop folder is a
        // different one.
        FreePalmDesktopLibs(PALM_LIB_ALL);
        SetPalmPathOverrideFile(nullptr);
        qb::registry::ClearTestStore();
    }
    // A Palm Desktop folder registered under the user's core key.
    std::string MakeDesktop() {
        std::string desktop = m_dir.File("Palm");
        qb::fs::CreateDirectories(desktop);
        // SetTestStore replaces the whole store. A test that needs more values must therefore list
        // DesktopPath again, as the version test does.
        qb::registry::SetTestStore({{kUserKey, {{"DesktopPath", desktop}}}});
        return desktop;
    }
    // The default content "x" is enough where a store only has to be found by its folder and file
    // name. Tests that look inside the file pass real bytes.
    static void MakeStore(const std::string& desktop, const std::string& user, const std::string& folder,
                          const std::string& file, const std::string& bytes = "x") {
        std::string dir = desktop + "/" + user + "/" + folder;
        qb::fs::CreateDirectories(dir);
        WriteFile(dir + "/" + file, bytes);
    }

    qb::test::TempDir m_dir;
    std::string m_ini;
};

TEST_F(PalmInstall, FolderComesFromTheOverrideThenTheRegistry) {
    struct Case {
        const char* name;
        const char* pdPath;  // null: no override
        qb::registry::Store store;
        int32_t result;
        const char* folder;
    };
    // The third case holds the main rule: a user key with only "Other" in it gives
    // PALM_ERR_NO_FOLDER although the machine key has a path. A folder taken from HotSyncPath
    // keeps its last separator, so "C:\Palm\hotsync.exe" becomes "C:\Palm\", while a DesktopPath
    // is returned as written.
    const Case cases[] = {
        {"override wins", "D:\\Palm", {{kUserKey, {{"DesktopPath", "C:\\Other"}}}}, 0, "D:\\Palm"},
        {"user key desktop path", nullptr, {{kUserKey, {{"DesktopPath", "/opt/palm"}}}}, 0, "/opt/palm"},
        {"user key without values hides the machine key",
         nullptr,
         {{kUserKey, {{"Other", "1"}}}, {kMachineKey, {{"DesktopPath", "/opt/palm"}}}},
         PALM_ERR_NO_FOLDER,
         ""},
        {"machine key when the user key is missing", nullptr, {{kMachineKey, {{"DesktopPath", "/srv/palm"}}}}, 0,
         "/srv/palm"},
        {"folder of the HotSync program", nullptr, {{kUserKey, {{"HotSyncPath", "C:\\Palm\\hotsync.exe"}}}}, 0,
         "C:\\Palm\\"},
        {"HotSync program path with slashes", nullptr, {{kUserKey, {{"HotSyncPath", "/opt/palm/hotsync"}}}}, 0,
         "/opt/palm/"},
        {"no key", nullptr, {}, PALM_ERR_NO_FOLDER, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The override written by the first case would otherwise win in every later case.
        qb::fs::RemoveFile(m_ini);
        if (c.pdPath) WritePrivateProfileStringA("Path", "PDPath", c.pdPath, m_ini.c_str());
        qb::registry::SetTestStore(c.store);
        // The junk shows that a failed lookup empties the buffer instead of leaving old text in
        // it.
        char buffer[260] = "junk";
        EXPECT_EQ(GetPalmDesktopPath(buffer, sizeof buffer), c.result);
        EXPECT_STREQ(buffer, c.folder);
    }
}

// What the user is told about the folder searched for Palm Desktop users.
TEST_F(PalmInstall, TheFolderIsDescribedWithWhereItCameFrom) {
    struct Case {
        const char* name;
        const char* pdPath;  // null: no override
        qb::registry::Store store;
        std::string text;
    };
    const std::string ini = m_ini;
    // None of these folders is created: the text reports where the setting came from, whether or
    // not the folder exists. The HotSync case keeps the closing slash here too.
    const Case cases[] = {
        {"override", "/palm/here", {{kUserKey, {{"DesktopPath", "/opt/palm"}}}},
         "The Palm Desktop folder searched was \"/palm/here\" (from [Path] PDPath of \"" + ini + "\")."},
        {"user key", nullptr, {{kUserKey, {{"DesktopPath", "/opt/palm"}}}},
         "The Palm Desktop folder searched was \"/opt/palm\" (from DesktopPath of " + std::string(kUserKey) +
             " in the registry store of the tests)."},
        {"machine key", nullptr, {{kMachineKey, {{"DesktopPath", "/srv/palm"}}}},
         "The Palm Desktop folder searched was \"/srv/palm\" (from DesktopPath of " + std::string(kMachineKey) +
             " in the registry store of the tests)."},
        {"HotSync program", nullptr, {{kUserKey, {{"HotSyncPath", "/opt/palm/hotsync.exe"}}}},
         "The Palm Desktop folder searched was \"/opt/palm/\" (from the folder of HotSyncPath of " +
             std::string(kUserKey) + " in the registry store of the tests)."},
        {"nothing", nullptr, {},
         "No Palm Desktop folder is set: [Path] PDPath of \"" + ini +
             "\" is empty, and Palm Desktop's registry key in the registry store of the tests names none."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qb::fs::RemoveFile(m_ini);
        if (c.pdPath) WritePrivateProfileStringA("Path", "PDPath", c.pdPath, m_ini.c_str());
        qb::registry::SetTestStore(c.store);
        EXPECT_EQ(DescribePalmDesktopFolder(), c.text);
    }
    // The file store is named by its path.
    qb::registry::ClearTestStore();
    // With the test store cleared, the lookup falls back to the file that QB_REGISTRY_FILE names.
    // An override left in the ini would hide it.
    qb::fs::RemoveFile(m_ini);
    const char* old = std::getenv("QB_REGISTRY_FILE");
    // The value is copied because the pointer from getenv may no longer be valid once setenv has
    // changed the variable.
    const std::string kept = old ? old : "";
    const std::string file = m_dir.File("registry.ini");
    // A failed assertion leaves the test here, before the environment is touched. The registry key
    // serves as the section name of the file.
    ASSERT_TRUE(qb::fs::WriteFileAtomic(file, "[" + std::string(kUserKey) + "]\r\nDesktopPath=/opt/palm\r\n"));
    setenv("QB_REGISTRY_FILE", file.c_str(), 1);
    EXPECT_EQ(DescribePalmDesktopFolder(), "The Palm Desktop folder searched was \"/opt/palm\" (from DesktopPath of " +
                                               std::string(kUserKey) + " in the registry store \"" + file + "\").");
    // Having no store at all gives a different text from a store that names no folder, which the
    // last table case covers.
    unsetenv("QB_REGISTRY_FILE");
    EXPECT_EQ(DescribePalmDesktopFolder(),
              "No Palm Desktop folder is set: [Path] PDPath of \"" + ini +
                  "\" is empty, and there is no registry store (QB_REGISTRY_FILE is not set).");
    // If the variable was not set at the start, the unsetenv above has already restored that
    // state.
    if (old) setenv("QB_REGISTRY_FILE", kept.c_str(), 1);
}

// The size counts the terminating NUL: "/opt/palm" has 9 characters, so a size of 9 is too small
// and 10 just fits.
TEST_F(PalmInstall, FolderArgumentsAndLengthsAreChecked) {
    qb::registry::SetTestStore({{kUserKey, {{"DesktopPath", "/opt/palm"}}}});
    char buffer[16];
    EXPECT_EQ(GetPalmDesktopPath(nullptr, 10), PALM_ERR_NOT_BOUND);
    EXPECT_EQ(GetPalmDesktopPath(buffer, 0), PALM_ERR_NOT_BOUND);
    EXPECT_EQ(GetPalmDesktopPath(buffer, 9), PALM_ERR_TOO_LONG);
    EXPECT_EQ(GetPalmDesktopPath(buffer, 10), 0);
    EXPECT_STREQ(buffer, "/opt/palm");
    // This override has 19 characters and needs 20 bytes, so the 16-byte buffer is too small. The
    // shorter registry path is not used in its place.
    WritePrivateProfileStringA("Path", "PDPath", "/a/very/long/folder", m_ini.c_str());
    EXPECT_EQ(GetPalmDesktopPath(buffer, sizeof buffer), PALM_ERR_TOO_LONG);
    qb::registry::SetTestStore({{kUserKey, {{"HotSyncPath", "/a/much/longer/folder/hotsync"}}}});
    // The override has to go first, since it would give the same error and hide the HotSync
    // result. The folder part of that path has 22 characters, so the length check covers the
    // derived folder as well.
    qb::fs::RemoveFile(m_ini);
    EXPECT_EQ(GetPalmDesktopPath(buffer, sizeof buffer), PALM_ERR_TOO_LONG);
}

// The sources are added from the weakest to the strongest, and each new one must outrank those
// already present: first the users' files, then PDVersion, then palm.exe.
TEST_F(PalmInstall, VersionFromPalmExeThenRegistryThenTheUsersFiles) {
    std::string desktop = MakeDesktop();
    // No users, no version.
    EXPECT_EQ(GetPalmDesktopVersion(), -1);
    MakeStore(desktop, "Smith", "address", "address.dat", OldFileBytes(CanonicalAddr("x")));
    EXPECT_EQ(GetPalmDesktopVersion(), 40000);
    // The length is given because the bytes contain a NUL, at which a plain C string would end.
    std::string magic("\xBE\xBA\xFE\xCA\x0FPalmSG Database00RV\x00\x02\x42\x41", 28);
    MakeStore(desktop, "Smith", "datebook", "DateBook.DAT", magic);
    EXPECT_EQ(GetPalmDesktopVersion(), 40102);
    // The content is just "x", so the .mdb store is recognised by its name. It outranks both .dat
    // files of the same user.
    MakeStore(desktop, "Smith", "MemoPad", "MemoPad.mdb");
    EXPECT_EQ(GetPalmDesktopVersion(), 60000);
    // The dword is hexadecimal: 0x9ca6 is 40102. It wins over the 60000 that the .mdb file alone
    // would give.
    qb::registry::SetTestStore({{kUserKey, {{"DesktopPath", desktop}, {"PDVersion", "dword:00009ca6"}}}});
    EXPECT_EQ(GetPalmDesktopVersion(), 40102);
    WriteFile(desktop + "/palm.exe.version", "4.1.2.0");
    EXPECT_EQ(GetPalmDesktopVersion(), 40102);
    WriteFile(desktop + "/palm.exe.version", "6.0.108.0");
    EXPECT_EQ(GetPalmDesktopVersion(), 60108);
    // All the files are still on disk, but without a registered folder they cannot be found.
    qb::registry::SetTestStore({});
    EXPECT_EQ(GetPalmDesktopVersion(), -1);
}

TEST_F(PalmInstall, LibrariesLoadByGroup) {
    MakeDesktop();
    // The counts are available before any library is loaded, so they describe the tables of
    // functions to bind and not what was bound.
    EXPECT_EQ(GetPalmLibProcCount(PALM_LIB_CONDMGR), 90u);
    EXPECT_EQ(GetPalmLibProcCount(PALM_LIB_USERDATA), 37u);
    EXPECT_EQ(GetPalmLibProcCount(PALM_LIB_HSAPI), 11u);
    EXPECT_EQ(GetPalmLibProcCount(PALM_LIB_INSTAIDE), 33u);
    ASSERT_TRUE(LoadPalmDesktopLibs(PALM_LIB_USERDATA));
    EXPECT_EQ(GetPalmLibModule(PALM_LIB_CONDMGR), nullptr);
    EXPECT_NE(GetPalmLibModule(PALM_LIB_USERDATA), nullptr);
    EXPECT_NE(GetPalmLibProc(PALM_LIB_USERDATA, "UmGetUserCount"), nullptr);
    // An export the library lacks stays unbound without failing the load.
    EXPECT_EQ(GetPalmLibProc(PALM_LIB_USERDATA, "UmGetUserPassword"), nullptr);
    // Freeing clears the bound functions together with the module, so no pointer into an unloaded
    // library is handed out. The full load below shows that a freed group can be loaded again.
    FreePalmDesktopLibs(PALM_LIB_ALL);
    EXPECT_EQ(GetPalmLibModule(PALM_LIB_USERDATA), nullptr);
    EXPECT_EQ(GetPalmLibProc(PALM_LIB_USERDATA, "UmGetUserCount"), nullptr);
    ASSERT_TRUE(LoadPalmDesktopLibs(PALM_LIB_ALL));
    for (uint8_t flag : {PALM_LIB_CONDMGR, PALM_LIB_USERDATA, PALM_LIB_HSAPI, PALM_LIB_INSTAIDE})
        EXPECT_NE(GetPalmLibModule(flag), nullptr);
}

TEST_F(PalmInstall, MissingFolderLeavesEveryFunctionUnbound) {
    // Here the registry does name a folder, but the folder does not exist. The wrappers must then
    // answer -100 instead of calling through an unbound pointer.
    qb::registry::SetTestStore({{kUserKey, {{"DesktopPath", m_dir.File("nowhere")}}}});
    EXPECT_FALSE(LoadPalmDesktopLibs(PALM_LIB_ALL));
    for (uint8_t flag : {PALM_LIB_CONDMGR, PALM_LIB_USERDATA, PALM_LIB_HSAPI, PALM_LIB_INSTAIDE})
        EXPECT_EQ(GetPalmLibModule(flag), nullptr);
    EXPECT_EQ(CallUmGetUserCount(), -100);
    uint32_t id = 0;
    char buffer[64];
    uint16_t size = sizeof buffer;
    EXPECT_EQ(CallUmGetUserID(0, &id), -100);
    EXPECT_EQ(CallUmGetUserName(1, buffer, &size), -100);
    EXPECT_EQ(CallUmGetUserDirectory(1, buffer, &size), -100);
    EXPECT_EQ(CallUmGetRootDirectory(buffer, &size), -100);
    char path[260];
    EXPECT_FALSE(GetPalmUserDataPath(1, path, sizeof path));
    // Without any folder the first group already fails.
    qb::registry::SetTestStore({});
    // Passing a folder does not help: the call fails even for one that exists, as long as no Palm
    // Desktop folder is set.
    EXPECT_FALSE(LoadUserDataDll("/tmp"));
}

TEST_F(PalmInstall, UsersAreTheFoldersThatHoldStores) {
    std::string desktop = MakeDesktop();
    MakeStore(desktop, "SmithJ", "address", "address.dat");
    // The spelling varies on purpose, because store folders and files are matched without regard
    // to case. Both .dat and .mdb stores make a folder a user.
    MakeStore(desktop, "adams", "DATEBOOK", "DateBook.Dat");
    MakeStore(desktop, "Baker", "todo", "Todolist.mdb");
    qb::fs::CreateDirectories(desktop + "/Help/address");  // no store file
    qb::fs::CreateDirectories(desktop + "/Empty");
    ASSERT_TRUE(LoadPalmDesktopLibs(PALM_LIB_ALL));
    ASSERT_EQ(CallUmGetUserCount(), 3);
    std::string names;
    for (uint16_t i = 0; i < 3; ++i) {
        uint32_t id = 0;
        ASSERT_EQ(CallUmGetUserID(i, &id), 0);
        EXPECT_GT(id, 0u);
        // The IDs must stay within a positive int32_t, the type in which GetPalmUserDataPath takes
        // them.
        EXPECT_LE(id, 0x7FFFFFFFu);
        char name[64];
        uint16_t size = sizeof name;
        ASSERT_EQ(CallUmGetUserName(id, name, &size), 0);
        char folder[256];
        // The size is passed by address, so it is set again to the capacity of the next buffer.
        size = sizeof folder;
        ASSERT_EQ(CallUmGetUserDirectory(id, folder, &size), 0);
        // Without a users.ini the folder name doubles as the user name.
        EXPECT_STREQ(name, folder);
        EXPECT_EQ(id, qb::palm::FolderUserID(folder));
        names += std::string(name) + ";";
    }
    // The order ignores case. A plain byte order would put "adams" last, after the names with
    // capitals.
    EXPECT_EQ(names, "adams;Baker;SmithJ;");
    char root[262];
    uint16_t size = sizeof root;
    // This call returns nonzero even though it fills the buffer, unlike the user calls above,
    // where 0 means success. It also returns -100 when unbound, so testing for nonzero alone does
    // not tell the two apart.
    EXPECT_NE(CallUmGetRootDirectory(root, &size), 0);
    EXPECT_EQ(std::string(root), desktop + "/");
    char path[260];
    ASSERT_TRUE(GetPalmUserDataPath(static_cast<int32_t>(qb::palm::FolderUserID("SmithJ")), path, sizeof path));
    EXPECT_EQ(std::string(path), desktop + "/SmithJ/");
    // An unknown user has no folder.
    EXPECT_FALSE(GetPalmUserDataPath(12345, path, sizeof path));
    // The buffer still held the path of SmithJ, so a failure must clear it.
    EXPECT_STREQ(path, "");
    // The joined path must fit.
    EXPECT_FALSE(GetPalmUserDataPath(static_cast<int32_t>(qb::palm::FolderUserID("SmithJ")), path, 10));
    EXPECT_FALSE(GetPalmUserDataPath(1, nullptr, 260));
}

TEST_F(PalmInstall, UsersIniSetsNamesAndIDs) {
    std::string desktop = MakeDesktop();
    MakeStore(desktop, "SmithJ", "memopad", "memopad.dat");
    MakeStore(desktop, "Jones", "memopad", "memopad.dat");
    // SmithJ gets both values from its section. The other section has no Name, so the folder name
    // stands, and its ID of 0 gives way to the computed one.
    WriteFile(desktop + "/users.ini", "[SmithJ]\r\nName=John Smith\r\nID=4242\r\n[jones]\r\nID=0\r\n");
    std::vector<qb::palm::FolderUser> users = qb::palm::ScanUsers(desktop);
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0].folder, "Jones");
    EXPECT_EQ(users[0].name, "Jones");
    EXPECT_EQ(users[0].id, qb::palm::FolderUserID("Jones"));  // ID 0 is not an ID
    EXPECT_EQ(users[1].name, "John Smith");
    EXPECT_EQ(users[1].id, 4242u);
    // The same folder always gets the same ID.
    EXPECT_EQ(qb::palm::FolderUserID("Jones"), qb::palm::FolderUserID(std::string("Jones")));
    // Even an empty folder name gives a nonzero ID, in keeping with 0 not being an ID.
    EXPECT_NE(qb::palm::FolderUserID(""), 0u);
}

TEST_F(PalmInstall, StoresLoadByUser) {
    std::string desktop = MakeDesktop();
    std::string file = desktop + "/SmithJ/Address/Address.dat";
    qb::fs::CreateDirectories(desktop + "/SmithJ/Address");
    // The store records its own path, so the canonical bytes are built for exactly this file name.
    WriteFile(file, OldFileBytes(CanonicalAddr(file)));
    // LoadByUser turns the ID into a folder through the user functions, so the libraries must be
    // loaded first.
    ASSERT_TRUE(LoadPalmDesktopLibs(PALM_LIB_ALL));
    PmAddrUtil util;
    ASSERT_TRUE(util.LoadByUser(static_cast<int32_t>(qb::palm::FolderUserID("SmithJ"))));
    EXPECT_EQ(util.GetDataMgr()->GetCount(), 3u);
    // The reported name has the spelling found on disk, with the capital A in both parts.
    EXPECT_STREQ(util.GetFileName(), file.c_str());
}

}  // namespace
