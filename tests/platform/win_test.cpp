/*
 * Checks Windows-style calls on a POSIX system: registry reads, known folders, file versions,
 * opening of web addresses, code page conversion and bounded text copies. The answers come from
 * files, environment variables and hooks the tests put in place, mostly inside a temporary folder
 * that ScopedEnv points the lookups to. The registry test store, the open hook and the active code
 * page outlive a test, so a test that changes one puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/misc/WinUtil.h"
#include "platform/win/codepage.h"
#include "platform/win/files.h"
#include "platform/win/registry.h"
#include "platform/win/shell.h"
#include "platform/win/strutil.h"
#include "tests/support/TempDir.h"

namespace {

// Sets an environment variable for one scope and restores the earlier state at its end. A variable
// that was not set before is removed again, not left empty. Only the pointer to the name is kept,
// so the name must outlive the object; the tests pass literals.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        const char* old = std::getenv(name);
        m_had = old != nullptr;
        // The old value is copied before setenv runs, because setenv may invalidate the pointer
        // getenv returned.
        if (old) m_old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (m_had) setenv(m_name, m_old.c_str(), 1);
        else unsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had = false;
    std::string m_old;
};

TEST(Registry, FileStoreAnswersTheWindowsCalls) {
    qb::test::TempDir dir;
    std::string file = dir.File("registry.ini");
    ASSERT_TRUE(qb::fs::WriteFileAtomic(
        file,
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\OUTLOOK.EXE]\n"
        "Path=" + dir.Folder() + "office/\n"
        "[HKEY_CURRENT_USER\\Software\\Palm\\Core]\nCount=dword:0000002a\n@=default\n"));
    ScopedEnv env("QB_REGISTRY_FILE", file);

    HKEY key = nullptr;
    // The file spells this key Software\Palm\Core; the lookup ignores case.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "software\\palm\\core", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD type = 0, value = 0, size = sizeof value;
    ASSERT_EQ(RegQueryValueExA(key, "Count", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    // The dword text in the file is hexadecimal: 2a is 2 * 16 + 10 = 42.
    EXPECT_EQ(value, 42u);
    char text[4];
    size = sizeof text;
    // A null value name reads the key's default value, the @ line. Its text does not fit in 4
    // bytes, so the call fails but still reports the size needed.
    EXPECT_EQ(RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(text), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 8u);  // "default" and its NUL
    EXPECT_EQ(RegQueryValueExA(key, "Nope", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // The key exists, yet asking for write access is refused: the file store is only read.
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Palm\\Core", 0, KEY_WRITE, &key), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Nothing", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);

    // Outlook's version comes from the App Paths folder and the file's version.
    char version[32] = "x";
    // The App Paths entry is there but the office folder is not, so the call fails and empties the
    // buffer, replacing the "x" put there to show it.
    EXPECT_FALSE(GetOutlookVersion(version, sizeof version));
    EXPECT_STREQ(version, "");
    qb::fs::CreateDirectories(dir.File("office"));
    ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File("office/outlook.exe"), ""));
    // The version is plain text in a file beside the program, named after it with .version added.
    // The line end is not part of the result.
    ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File("office/outlook.exe.version"), "11.0.8217.0\n"));
    ASSERT_TRUE(GetOutlookVersion(version, sizeof version));
    EXPECT_STREQ(version, "11.0.8217.0");
}

TEST(Registry, TestStoreReplacesTheFile) {
    qb::registry::SetTestStore({{"HKEY_LOCAL_MACHINE\\SOFTWARE\\ACT\\Install", {{"InstallPath", "/opt/act"}}}});
    std::string v;
    // The store holds InstallPath; value names are matched without regard to case, as key names
    // are.
    EXPECT_TRUE(qb::registry::QueryString(HKEY_LOCAL_MACHINE, "SOFTWARE\\ACT\\Install", "installpath", &v));
    EXPECT_EQ(v, "/opt/act");
    qb::registry::ClearTestStore();
    // With the test store cleared, lookups go back to the file, and a file that does not exist
    // answers as one without the key.
    ScopedEnv env("QB_REGISTRY_FILE", "/nonexistent/registry.ini");
    EXPECT_FALSE(qb::registry::QueryString(HKEY_LOCAL_MACHINE, "SOFTWARE\\ACT\\Install", "InstallPath", &v));
}

TEST(KnownFolders, EnvironmentOverridesAndCreation) {
    qb::test::TempDir dir;
    char path[MAX_PATH];
    {
        ScopedEnv env("QB_COMMON_APPDATA", dir.File("common/"));
        ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, path), S_OK);
        // The slash at the end of the variable's value is dropped, and the create flag makes the
        // folder, which did not exist before.
        EXPECT_EQ(std::string(path), dir.File("common"));
        EXPECT_TRUE(qb::fs::DirectoryExists(path));
    }
    {
        ScopedEnv env("QB_DOCUMENTS", dir.File("docs"));
        ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, 0, path), S_OK);
        EXPECT_EQ(std::string(path), dir.File("docs"));
    }
    {
        // Both variables are overridden so that the settings of whoever runs the tests cannot
        // decide the path; it then comes from HOME.
        ScopedEnv a("QB_COMMON_APPDATA", "");
        ScopedEnv b("XDG_DATA_HOME", "");
        ScopedEnv c("HOME", dir.Path());
        ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, 0, path), S_OK);
        EXPECT_EQ(std::string(path), dir.File(".local/share"));
    }
    EXPECT_EQ(SHGetFolderPathA(nullptr, 0x77, nullptr, 0, path), E_INVALIDARG);
}

TEST(Files, ResolveNoCaseFindsWindowsSpelling) {
    qb::test::TempDir dir;
    qb::fs::CreateDirectories(dir.File("Palm/HotSync"));
    ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File("Palm/HotSync/Address.DAT"), "x"));
    EXPECT_EQ(qb::fs::ResolveNoCase(dir.File("palm/hotsync/address.dat")), dir.File("Palm/HotSync/Address.DAT"));
    // When the last part has no match, the path comes back as it was given: even palm keeps its
    // lower case, though Palm exists.
    EXPECT_EQ(qb::fs::ResolveNoCase(dir.File("palm/missing.dat")), dir.File("palm/missing.dat"));
}

TEST(Files, FailedAtomicWriteKeepsTheOldFile) {
    qb::test::TempDir dir;
    std::string path = dir.File("keep.dat");
    ASSERT_TRUE(qb::fs::WriteFileAtomic(path, "old"));
    // The save does not create missing parent folders.
    EXPECT_FALSE(qb::fs::WriteFileAtomic(dir.File("no/such/folder/x"), "new"));
    // A rename onto a folder fails after the temporary file was written.
    qb::fs::CreateDirectories(dir.File("adir"));
    EXPECT_FALSE(qb::fs::WriteFileAtomic(dir.File("adir"), "new"));
    std::string text;
    qb::fs::ReadWholeFile(path, &text);
    EXPECT_EQ(text, "old");
    EXPECT_EQ(qb::fs::Join("a/", "/b"), "a/b");
    // A backslash separates folders too, so Windows paths give their last part on any system.
    EXPECT_EQ(qb::fs::NameOf("C:\\x\\y.cpp"), "y.cpp");
}

// A version file holds four numbers from 0 to 65535; anything else gives no
// version (a number too large is never wrapped around into a small one).
TEST(Shell, VersionFilesHoldFourSmallNumbers) {
    qb::test::TempDir dir;
    const std::string exe = dir.File("palm.exe");
    struct Case {
        const char* text;
        bool ok;
        int v[4];
    } cases[] = {
        {"6.2.2.0\n", true, {6, 2, 2, 0}},
        {"  16.0.4266.1001 (build)", true, {16, 0, 4266, 1001}},
        {"65535.0.0.65535", true, {65535, 0, 0, 65535}},
        {"65536.0.0.0", false, {}},
        {"4294967297.1.1.1", false, {}},
        {"4.1.4", false, {}},
        {"-1.0.0.0", false, {}},
        {"4. 1.4.0", false, {}},
        {"", false, {}},
    };
    // 4294967297 is 2^32 + 1 and would become 1 if it were cut to 32 bits, making a believable
    // 1.1.1.1. Text after the fourth number is ignored, but a blank between the numbers is not
    // accepted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(qb::fs::WriteFileAtomic(exe + ".version", c.text));
        // No valid part is negative, so a part that was left unwritten cannot pass the comparison.
        int v[4] = {-1, -1, -1, -1};
        EXPECT_EQ(qb::shell::ReadFileVersion(exe, &v[0], &v[1], &v[2], &v[3]), c.ok);
        if (c.ok) {
            for (int k = 0; k < 4; ++k) EXPECT_EQ(v[k], c.v[k]) << k;
        }
    }
}

TEST(Shell, OpenGoesThroughTheHookAndFileVersionsComeFromSidecars) {
    std::vector<std::string> opened;
    qb::shell::SetOpenHook([&](const std::string& t) {
        opened.push_back(t);
        return true;
    });
    EXPECT_TRUE(RunProgram("https://example.invalid/help"));
    // Empty and null targets are turned down before the hook is asked: it would have returned true
    // and recorded them.
    EXPECT_FALSE(RunProgram(""));
    EXPECT_FALSE(RunProgram(nullptr));
    // A program that could not be started is a failure.
    qb::shell::SetOpenHook([](const std::string&) { return false; });
    EXPECT_FALSE(RunProgram("https://example.invalid/help"));
    EXPECT_FALSE(OpenWebAddress("example.invalid"));
    // Removes the hook so that later tests do not run it. Only the first hook recorded anything,
    // hence the single entry below.
    qb::shell::SetOpenHook(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.invalid/help"});

    qb::test::TempDir dir;
    int v[4] = {9, 9, 9, 9};
    EXPECT_FALSE(GetFileVersion(dir.File("palm.exe").c_str(), &v[0], &v[1], &v[2], &v[3]));
    // A failed read sets all four parts to 0 instead of leaving the 9s in place.
    EXPECT_EQ(v[0] + v[1] + v[2] + v[3], 0);
    // Only the version file is written; palm.exe itself never exists in this test, and the version
    // is still found.
    qb::fs::WriteFileAtomic(dir.File("palm.exe.version"), "6.0.108.0");
    ASSERT_TRUE(GetFileVersion(dir.File("palm.exe").c_str(), &v[0], &v[1], &v[2], &v[3]));
    EXPECT_EQ(v[0], 6);
    EXPECT_EQ(v[2], 108);

    char folder[MAX_PATH];
    ASSERT_TRUE(GetModuleFolder(nullptr, folder));
    EXPECT_EQ(folder[0], '/');
    EXPECT_EQ(folder[std::string(folder).size() - 1], '/');
}

TEST(Shell, AWebAddressFromPimDataReachesTheShellOnlyAsHttpOrHttps) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://example.org/", "http://example.org/"},
        {"HTTPS://Example.org/a?b=c#d", "HTTPS://Example.org/a?b=c#d"},
        {"  www.example.org\t", "http://www.example.org"},
        {"example.org:8080/x", "http://example.org:8080/x"},
        {"localhost:8080", "http://localhost:8080"},
        {"user@example.org", "http://user@example.org"},
        // Files, folders, programs and other schemes are never opened.
        {"C:\\Windows\\notepad.exe", ""},
        {"c:/temp/run.bat", ""},
        {"\\\\server\\share\\x.exe", ""},
        {"/usr/bin/xterm", ""},
        {"./run.sh", ""},
        {"~/x", ""},
        {"--help", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"mailto:someone@example.org", ""},
        {"ftp://example.org/", ""},
        {"http:example.org", ""},
        {"https://", ""},
        {"http://example.org/\r\nx", ""},
        {"   ", ""},
        {"", ""},
    };
    for (const auto& [address, url] : cases) EXPECT_EQ(WebAddressToOpen(address), url) << address;
    EXPECT_EQ(WebAddressToOpen(nullptr), "");

    std::vector<std::string> opened;
    qb::shell::SetOpenHook([&](const std::string& t) {
        opened.push_back(t);
        return true;
    });
    EXPECT_TRUE(OpenWebAddress("www.example.org"));
    EXPECT_FALSE(OpenWebAddress("C:\\Windows\\notepad.exe"));
    EXPECT_FALSE(OpenWebAddress(""));
    qb::shell::SetOpenHook(nullptr);
    // The hook got the completed address, and the two refused ones never reached it.
    EXPECT_EQ(opened, std::vector<std::string>{"http://www.example.org"});
}

TEST(CodePage, Windows1252RoundTripAndUtf8) {
    // Every byte but 0 must survive the trip, including the five that Windows-1252 leaves
    // undefined, so each needs a UTF-16 value of its own.
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(qb::cp::Utf16ToAnsi(qb::cp::AnsiToUtf16(all)), all);
    EXPECT_EQ(qb::cp::Utf8ToAnsi(qb::cp::AnsiToUtf8(all)), all);
    EXPECT_EQ(qb::cp::AnsiToUtf8("\x80"), "\xe2\x82\xac");
    // The first three bytes are one valid character, U+4E00, and give one question mark; the stray
    // 0xff gives the other.
    EXPECT_EQ(qb::cp::Utf8ToAnsi("\xe4\xb8\x80\xff"), "??");  // unmappable and invalid
    // U+1F600 lies above U+FFFF, so it passes through UTF-16 as a surrogate pair and must come
    // back as one four-byte sequence.
    EXPECT_EQ(qb::cp::Utf16ToUtf8(qb::cp::Utf8ToUtf16("\xf0\x9f\x98\x80")), "\xf0\x9f\x98\x80");
    qb::cp::SetActiveCodePage(28591);
    // In ISO 8859-1, byte 0x80 is the control character U+0080; in Windows-1252 it is the euro
    // sign, as checked above.
    EXPECT_EQ(qb::cp::AnsiToUtf16("\x80"), std::u16string(1, char16_t(0x80)));
    qb::cp::SetActiveCodePage(1252);
}

}  // namespace

// The capacity counts the closing NUL and the result does not: "abcdef" into 4 bytes leaves "abc"
// and returns 3. With a capacity of 1 only the NUL fits. A default string_view has a null data
// pointer, and must still give an empty, terminated text.
TEST(Text, CopyTextCutsToTheCapacityAndTakesAnEmptyViewWithoutData) {
    struct Case {
        const char* name;
        std::string_view src;
        size_t capacity;
        const char* expected;
        size_t copied;
    } cases[] = {{"fits", "abc", 8, "abc", 3},
                 {"cut", "abcdef", 4, "abc", 3},
                 {"empty view without data", std::string_view(), 8, "", 0},
                 {"one byte", "abc", 1, "", 0}};
    for (const Case& c : cases) {
        char out[8];
        // Filled with a letter so that a missing NUL shows up as extra text in the comparison.
        std::memset(out, 'z', sizeof out);
        EXPECT_EQ(qb::CopyText(out, c.capacity, c.src), c.copied) << c.name;
        EXPECT_STREQ(out, c.expected) << c.name;
    }
}
