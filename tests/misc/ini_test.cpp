/*
 * Checks INI access at two levels: the CxIniUtil class, which is bound to one file and reads typed
 * values, and the profile functions below it, which take the path with each call. Most tests write
 * a file as exact text, make one or more calls, then compare every byte, because a write must keep
 * comments, blank lines and line endings it does not concern. The later tests cover the file as a
 * whole: byte-order marks, access modes and several threads writing at once.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "common/misc/CxIniUtil.h"
#include "platform/win/files.h"
#include "platform/win/profile.h"
#include "platform/win/ownerfile.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/TempDir.h"

namespace {

std::string Read(const std::string& path) {
    std::string s;
    qb::fs::ReadWholeFile(path, &s);
    return s;
}

// ASSERT_TRUE may only stand in a function that returns void, so this helper has no result.
void Write(const std::string& path, const std::string& text) { ASSERT_TRUE(qb::fs::WriteFileAtomic(path, text)); }

TEST(CxIniUtil, IntegerTextTable) {
    qb::test::TempDir dir;
    Write(dir.File("t.ini"),
          "[S]\r\nblank42= 42xyz\r\nneg=-7\r\nempty=\r\nabc=abc\r\nlong=1234567890123456789012345678901234567890\r\n"
          "big=2147483648\r\nsmall=-2147483649\r\nplus=+12\r\n");
    CxIniUtil ini(nullptr, dir.Folder().c_str(), "t.ini");
    struct Row {
        const char* key;
        // The default 99 is used for a missing or an empty value, but text without digits counts
        // as 0. Leading blanks and a sign are accepted, reading stops at the first other
        // character, and numbers too large for 32 bits stop at the nearest limit.
        int32_t expected;
    } rows[] = {{"blank42", 42},         {"neg", -7},           {"empty", 99},          {"missing", 99},
                {"abc", 0},              {"long", INT32_MAX},   {"big", INT32_MAX},     {"small", INT32_MIN},
                {"plus", 12}};
    for (const Row& r : rows) EXPECT_EQ(ini.GetInt("S", r.key, 99), r.expected) << r.key;
    EXPECT_EQ(CxIniUtil::StrToLong("  -0042abc"), -42);
    EXPECT_EQ(CxIniUtil::StrToLong(nullptr), 0);
}

TEST(CxIniUtil, LongValueIsReadOnlyUpTo31Characters) {
    qb::test::TempDir dir;
    // 29 zeros and "12345": only "0...012" (31 characters) is read.
    Write(dir.File("t.ini"), "[S]\r\nv=0000000000000000000000000000012345\r\n");
    CxIniUtil ini(nullptr, dir.Folder().c_str(), "t.ini");
    // The leading zeros use up the limit: 29 of them leave room for only two more digits.
    EXPECT_EQ(ini.GetInt("S", "v", 0), 12);
}

TEST(CxIniUtil, BoolAndStringRoundTrip) {
    qb::test::TempDir dir;
    CxIniUtil ini(nullptr, dir.Folder().c_str(), "new.ini");
    EXPECT_TRUE(ini.WriteBool("Main", "Flag", true));
    EXPECT_EQ(ini.GetInt("Main", "Flag", 0), 1);
    EXPECT_TRUE(ini.GetBool("Main", "Flag", false));
    // Here null stores an empty value, while a null value given to WritePrivateProfileStringA
    // deletes the key.
    EXPECT_TRUE(ini.WriteString("Main", "Empty", nullptr));
    char buf[16] = "x";
    EXPECT_EQ(ini.GetString("Main", "Empty", buf, sizeof buf, "dflt"), 0);
    EXPECT_STREQ(buf, "");  // present, empty: not the default
    EXPECT_EQ(ini.GetString("Main", "Nope", buf, sizeof buf, "dflt"), 4);
    EXPECT_STREQ(buf, "dflt");
    EXPECT_FALSE(ini.WriteString("Main", "", "v"));
    EXPECT_FALSE(ini.WriteString("Main", nullptr, "v"));
    // With an empty key the result is 0, not the length of the default.
    EXPECT_EQ(ini.GetString("Main", "", buf, sizeof buf, "d"), 0);
    EXPECT_TRUE(ini.WriteInt("Main", "Num", -15));
    EXPECT_EQ(ini.GetInt("Main", "Num", 0), -15);
    // Keys stand in the order of their first write, and the refused writes have left no trace.
    EXPECT_EQ(Read(dir.File("new.ini")), "[Main]\r\nFlag=1\r\nEmpty=\r\nNum=-15\r\n");
}

TEST(CxIniUtil, SetIniFileIgnoresEmptyPaths) {
    qb::test::TempDir dir;
    CxIniUtil ini(nullptr, dir.Folder().c_str(), "a.ini");
    ini.SetIniFile("");
    ini.SetIniFile(nullptr);
    EXPECT_EQ(std::string(ini.GetIniFile()), dir.File("a.ini"));
    // Without a folder the path still gets one. It depends on where the test runs, so only the
    // last 12 characters are compared.
    CxIniUtil fromProgram(nullptr, nullptr, "torvane.ini");
    std::string path = fromProgram.GetIniFile();
    EXPECT_EQ(path.substr(path.size() - 12), "/torvane.ini");
}

TEST(PrivateProfile, ReadingRules) {
    qb::test::TempDir dir;
    std::string path = dir.File("r.ini");
    Write(path,
          "; comment\n[ Section ]\n  Key  =  spaced value  \n;Key=commented\nkey=second\nq1=\"quoted\"\n"
          "q2='single'\nq3=\"unbalanced'\n[other]\nKey=other\n");
    char buf[64];
    auto get = [&](const char* sec, const char* key) {
        GetPrivateProfileStringA(sec, key, "<none>", buf, sizeof buf, path.c_str());
        return std::string(buf);
    };
    EXPECT_EQ(get("SECTION", "KEY"), "spaced value");  // case-blind, trimmed, first wins
    EXPECT_EQ(get("section", "q1"), "quoted");
    EXPECT_EQ(get("section", "q2"), "single");
    // Quotes are removed only as a matching pair.
    EXPECT_EQ(get("section", "q3"), "\"unbalanced'");
    EXPECT_EQ(get("Other", "key"), "other");
    EXPECT_EQ(get("missing", "key"), "<none>");
    // The value is cut to the buffer.
    char small[5];
    // The result counts the characters copied, without the terminator: capacity 5 gives 4.
    EXPECT_EQ(GetPrivateProfileStringA("section", "key", "", small, sizeof small, path.c_str()), 4u);
    EXPECT_STREQ(small, "spac");
    // The comment line is not a key, and "key=second" is a repeat of "Key" in other case, so it is
    // not listed again.
    EXPECT_EQ(qb::profile::Keys(path, "section"), (std::vector<std::string>{"Key", "q1", "q2", "q3"}));
}

TEST(PrivateProfile, WritesKeepEveryOtherByte) {
    qb::test::TempDir dir;
    std::string path = dir.File("w.ini");
    // Plain LF endings and a last line with no ending show whether a write normalizes lines it
    // should leave alone.
    const std::string original = "; header\n\n[A]\nx = 1\n; note\ny=2\n\n[B]\nz=3";
    Write(path, original);
    // The replaced line takes the caller's spelling of the key and loses the blanks around the
    // equals sign, but keeps its LF.
    ASSERT_TRUE(WritePrivateProfileStringA("a", "Y", "20", path.c_str()));
    EXPECT_EQ(Read(path), "; header\n\n[A]\nx = 1\n; note\nY=20\n\n[B]\nz=3");
    // A new key goes after the last non-blank line of its section, so the blank line before [B]
    // still separates the two. Added lines end in CR LF.
    ASSERT_TRUE(WritePrivateProfileStringA("A", "new", "v", path.c_str()));
    EXPECT_EQ(Read(path), "; header\n\n[A]\nx = 1\n; note\nY=20\nnew=v\r\n\n[B]\nz=3");
    // The last line had no ending and gets one first; otherwise the new key would join the value
    // of z.
    ASSERT_TRUE(WritePrivateProfileStringA("B", "w", "4", path.c_str()));
    EXPECT_EQ(Read(path), "; header\n\n[A]\nx = 1\n; note\nY=20\nnew=v\r\n\n[B]\nz=3\r\nw=4\r\n");
    ASSERT_TRUE(WritePrivateProfileStringA("C", "k", "v", path.c_str()));
    EXPECT_EQ(Read(path), "; header\n\n[A]\nx = 1\n; note\nY=20\nnew=v\r\n\n[B]\nz=3\r\nw=4\r\n[C]\r\nk=v\r\n");
    ASSERT_TRUE(WritePrivateProfileStringA("A", "x", nullptr, path.c_str()));  // delete a key
    ASSERT_TRUE(WritePrivateProfileStringA("B", nullptr, nullptr, path.c_str()));  // delete a section
    // Removing [B] takes its header and keys, but the blank line before it belongs to [A] and
    // stays.
    EXPECT_EQ(Read(path), "; header\n\n[A]\n; note\nY=20\nnew=v\r\n\n[C]\r\nk=v\r\n");
    EXPECT_FALSE(WritePrivateProfileStringA(nullptr, "k", "v", path.c_str()));
}

// A line break in a value never starts a key or a section of its own.
TEST(PrivateProfile, LineBreaksInValuesAreWrittenAsSpaces) {
    qb::test::TempDir dir;
    std::string path = dir.File("v.ini");
    // Each CR and each LF becomes one space, so a CR LF pair gives two.
    struct Case {
        const char* value;
        const char* stored;
    } cases[] = {
        {"a\r\n[Evil]\r\nKey=1", "a  [Evil]  Key=1"},
        {"\nx", " x"},
        {"y\r", "y "},
        {"plain", "plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Each case starts without a file, so the comparison covers the whole content.
        std::remove(path.c_str());
        ASSERT_TRUE(WritePrivateProfileStringA("S", "Value", c.value, path.c_str()));
        EXPECT_EQ(Read(path), std::string("[S]\r\nValue=") + c.stored + "\r\n");
        // The reading side must agree that the value opened no second section.
        EXPECT_EQ(qb::profile::Sections(path), std::vector<std::string>{"S"});
        EXPECT_EQ(qb::profile::Keys(path, "S"), std::vector<std::string>{"Value"});
    }
}

// Files edited by hand may begin with a UTF-8 byte-order mark.
TEST(PrivateProfile, AByteOrderMarkIsPassedOverAndKept) {
    qb::test::TempDir dir;
    std::string path = dir.File("torvane.ini");
    const std::string bom = "\xEF\xBB\xBF";
    // If the mark were taken as text, the first line would not start with a bracket and [Path]
    // would not be found.
    Write(path, bom + "[Path]\r\nPDPath=/palm\r\n");
    char buf[64] = "";
    GetPrivateProfileStringA("Path", "PDPath", "", buf, sizeof buf, path.c_str());
    EXPECT_STREQ(buf, "/palm");
    EXPECT_EQ(qb::profile::Sections(path), std::vector<std::string>{"Path"});
    ASSERT_TRUE(WritePrivateProfileStringA("Path", "PDPath", "/other", path.c_str()));
    EXPECT_EQ(Read(path), bom + "[Path]\r\nPDPath=/other\r\n");
    ASSERT_TRUE(WritePrivateProfileStringA("More", "k", "v", path.c_str()));
    EXPECT_EQ(Read(path), bom + "[Path]\r\nPDPath=/other\r\n[More]\r\nk=v\r\n");
    // A file holding only the mark.
    Write(path, bom);
    ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "v", path.c_str()));
    // The mark counts as a last line without an ending, so a CR LF comes before the new section.
    EXPECT_EQ(Read(path), bom + "\r\n[S]\r\nk=v\r\n");
}

// A write goes on only when the file is missing: one that cannot be read is
// left as it is and the write fails.
TEST(PrivateProfile, AnUnreadableFileIsNeverWritten) {
    qb::test::TempDir dir;
    qb::test::OpenToOrdinaryUser(dir.Path());
    const std::string path = dir.File("torvane.ini");
    const std::string text = "[Main]\r\nA=1\r\nB=2\r\n";
    Write(path, text);
    ASSERT_EQ(::chmod(path.c_str(), 0222), 0);  // writable, not readable
    // Root can read a file whatever its mode, so the calls have to run as an ordinary user. The
    // lambda is true only when both fail, the adding of a key and the deletion of one.
    EXPECT_TRUE(qb::test::AsOrdinaryUser([&] {
        CxIniUtil ini(nullptr, dir.Folder().c_str(), "torvane.ini");
        return !ini.WriteString("Main", "C", "3") && !WritePrivateProfileStringA("Main", "A", nullptr, path.c_str());
    }));
    EXPECT_EQ(Read(path), text);
    // An unchanged mode also shows that no new file was put in its place, since a successful write
    // leaves 0600.
    EXPECT_EQ(qb::fs::FileMode(path), 0222);
    // A folder in place of the file is not written either.
    const std::string folder = dir.File("folder.ini");
    ASSERT_TRUE(qb::fs::CreateDirectories(folder));
    EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", folder.c_str()));
    EXPECT_TRUE(qb::fs::DirectoryExists(folder));
}

// Settings are their owner's only, and a write leaves no lock file behind.
TEST(PrivateProfile, WritesLeaveTheFileOwnerOnlyAndNoLockFile) {
    qb::test::TempDir dir;
    const std::string path = dir.File("torvane.ini");
    ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "v", path.c_str()));
    EXPECT_EQ(qb::fs::FileMode(path), 0600);
    EXPECT_FALSE(qb::fs::FileExists(path + ".lock"));
    Write(path, "[S]\r\nk=v\r\n");
    // Opens the file to others on purpose: the next write must narrow an existing file too, not
    // just create new ones with 0600.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "w", path.c_str()));
    EXPECT_EQ(qb::fs::FileMode(path), 0600);
    EXPECT_FALSE(qb::fs::FileExists(path + ".lock"));
    EXPECT_EQ(Read(path), "[S]\r\nk=w\r\n");
}

TEST(PrivateProfile, ConcurrentWritersLoseNoKey) {
    qb::test::TempDir dir;
    std::string path = dir.File("c.ini");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop changes it while the threads run; each thread
        // therefore writes 25 key names of its own.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i) {
                std::string key = "k" + std::to_string(t) + "_" + std::to_string(i);
                WritePrivateProfileStringA("S", key.c_str(), "1", path.c_str());
            }
        });
    }
    for (auto& th : threads) th.join();
    // A write reads the file, changes it and stores it again, so two overlapping writers could
    // drop each other's key. All 4 * 25 = 100 keys are there only if the writes take turns.
    EXPECT_EQ(qb::profile::Keys(path, "S").size(), 100u);
    EXPECT_FALSE(qb::fs::FileExists(path + ".lock"));
}

}  // namespace
