// The default paths the wizards and options dialogs offer, from the registry
// store and the shell folders: each helper with an installation, without one,
// and into buffers of every interesting size.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/forms/sides/InstallPaths.h"
#include "platform/win/files.h"
#include "platform/win/registry.h"
#include "platform/win/shell.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/TempDir.h"

namespace {

struct Helper {
    const char* name;
    bool (*fn)(char*, int);
};

const Helper kHelpers[] = {
    {"GetNotesExePath", GetNotesExePath},
    {"GetNotesIDFilePath", GetNotesIDFilePath},
    {"GetNotesAddrBookPath", GetNotesAddrBookPath},
    {"GetNotesNotebookPath", GetNotesNotebookPath},
    {"GetDefaultNotesAddrBook", GetDefaultNotesAddrBook},
    {"GetDefaultNotesIDFile", GetDefaultNotesIDFile},
    {"GetOutlookExePath", GetOutlookExePath},
    {"GetACTExePath", GetACTExePath},
    {"GetACTVersion", GetACTVersion},
};

const char kUntouched[] = "untouched";

// What a helper writes, or "<false>" with the buffer checked to be left as
// it was.
std::string Offered(const Helper& h, int size = 1024) {
    std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 1) + 16, 'x');
    std::memcpy(buffer.data(), kUntouched, std::min(sizeof kUntouched, buffer.size()));
    if (!h.fn(buffer.data(), size)) {
        EXPECT_EQ(std::memcmp(buffer.data(), kUntouched, std::min(sizeof kUntouched, buffer.size())), 0) << h.name;
        return "<false>";
    }
    EXPECT_LT(std::strlen(buffer.data()), static_cast<size_t>(size)) << h.name;
    return buffer.data();
}

class InstallPaths : public ::testing::Test {
protected:
    void SetUp() override { qb::registry::SetTestStore({}); }
    void TearDown() override { qb::registry::ClearTestStore(); }

    // Lotus Notes, Outlook and ACT! in the temporary folder, and the user's
    // local application data folder there too.
    void Install(const std::string& notesPath = "") {
        qb::fs::CreateDirectories(Notes() + "/Data");
        qb::fs::CreateDirectories(dir.File("Office"));
        qb::fs::CreateDirectories(dir.File("ACT"));
        qb::fs::WriteFileAtomic(dir.File("ACT/ActSage.exe.version"), "10.0.2.191");
        qb::registry::SetTestStore({
            {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Lotus\\Notes", {{"Path", notesPath.empty() ? Notes() : notesPath}}},
            {"HKEY_CURRENT_USER\\SOFTWARE\\Lotus\\Notes\\Installer", {{"DATADIR", Notes() + "/Data"}}},
            {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\OUTLOOK.EXE",
             {{"Path", dir.File("Office/")}}},
            {"HKEY_LOCAL_MACHINE\\SOFTWARE\\ACT\\Install", {{"InstallPath", dir.File("ACT")}, {"AppName", "ActSage.exe"}}},
        });
    }
    std::string Notes() const { return dir.File("Notes"); }
    std::string Local() const { return dir.File("Local"); }

    qb::test::TempDir dir;
    qb::test::ScopedEnv local{"QB_LOCAL_APPDATA", dir.File("Local")};
};

TEST_F(InstallPaths, EachHelperWithAndWithoutTheInstallationAndIntoBuffersOfEverySize) {
    Install();
    const std::string expected[] = {
        Notes() + "/Notes.exe",
        Notes() + "/Data/user.id",
        Notes() + "/Data/names.nsf",
        "",  // no notebook in the data folder
        Local() + "/Lotus/Notes/Data/names.nsf",
        Notes() + "/Data/user.id",
        dir.File("Office/OUTLOOK.EXE"),
        dir.File("ACT/ActSage.exe"),
        "10.0.2.191",
    };
    for (size_t i = 0; i < std::size(kHelpers); ++i) {
        const Helper& h = kHelpers[i];
        SCOPED_TRACE(h.name);
        const std::string& path = expected[i];
        EXPECT_EQ(Offered(h), path);
        // A path that does not fit whole is not cut into another one.
        const int fits = static_cast<int>(path.size()) + 1;
        EXPECT_EQ(Offered(h, fits), path);
        if (h.fn == GetACTVersion) {
            char text[8] = "1.2.3";
            EXPECT_FALSE(h.fn(text, fits - 1));
            EXPECT_STREQ(text, "") << "a version that does not fit leaves no part of it";
        } else {
            EXPECT_EQ(Offered(h, fits - 1), "<false>");
        }
        EXPECT_FALSE(h.fn(nullptr, 260));
        EXPECT_EQ(Offered(h, 0), "<false>");
    }
}

TEST_F(InstallPaths, WithoutAnInstallationNothingIsOfferedButTheLocalAddressBook) {
    for (const Helper& h : kHelpers) {
        SCOPED_TRACE(h.name);
        const std::string expected =
            h.fn == GetDefaultNotesAddrBook ? Local() + "/Lotus/Notes/Data/names.nsf" : "<false>";
        EXPECT_EQ(Offered(h), expected);
    }
}

TEST_F(InstallPaths, FilesAndFoldersAsTheyLieOnDisk) {
    // A program folder registered the Windows way keeps its own separator;
    // a notebook present in the data folder is offered; an ACT! installation
    // without the program's version or name gives no version or no path.
    Install("C:\\Lotus\\Notes\\");
    const Helper exe{"GetNotesExePath", GetNotesExePath};
    const Helper id{"GetNotesIDFilePath", GetNotesIDFilePath};
    const Helper notebook{"GetNotesNotebookPath", GetNotesNotebookPath};
    EXPECT_EQ(Offered(exe), "C:\\Lotus\\Notes\\Notes.exe");
    EXPECT_EQ(Offered(id), "C:\\Lotus\\Notes\\Data/user.id");
    // A file of the name under another case is the one named.
    qb::fs::WriteFileAtomic(Notes() + "/Data/NoteBook.NSF", "");
    EXPECT_EQ(Offered(notebook), Notes() + "/Data/NoteBook.NSF");

    qb::fs::RemoveFile(dir.File("ACT/ActSage.exe.version"));
    char version[32] = "9.9.9.9";
    EXPECT_FALSE(GetACTVersion(version, sizeof version));
    EXPECT_STREQ(version, "");
    qb::registry::SetTestStore({{"HKEY_LOCAL_MACHINE\\SOFTWARE\\ACT\\Install", {{"InstallPath", dir.File("ACT")}}}});
    EXPECT_EQ(Offered({"GetACTExePath", GetACTExePath}), "<false>");
    EXPECT_EQ(Offered({"GetACTVersion", GetACTVersion}), "<false>");
}

}  // namespace

namespace {

TEST(LocalAppData, TheOverrideThenTheUsersDataFolder) {
    qb::test::TempDir dir;
    char folder[MAX_PATH];
    {
        qb::test::ScopedEnv local("QB_LOCAL_APPDATA", dir.File("Local/"));
        ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, folder), S_OK);
        EXPECT_EQ(std::string(folder), dir.File("Local"));
        EXPECT_FALSE(qb::fs::DirectoryExists(folder));
        ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, folder), S_OK);
        EXPECT_TRUE(qb::fs::DirectoryExists(folder));
    }
    qb::test::ScopedEnv none("QB_LOCAL_APPDATA", "");
    qb::test::ScopedEnv xdg("XDG_DATA_HOME", dir.File("xdg"));
    ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, folder), S_OK);
    EXPECT_EQ(std::string(folder), dir.File("xdg"));
}

}  // namespace
