/*
 * Checks the debug log through the file it leaves behind: which lines pass the switch and the
 * level, how a line is laid out, where long messages are cut and when the file is rotated. Each
 * test that reads the log sets a fresh temporary folder first, writes lines, then reads
 * appdebug.log back, so line counts start from zero.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "common/misc/CxDebugUtil.h"
#include "platform/win/files.h"
#include "tests/support/TempDir.h"

namespace {

// A log that was never created reads as an empty string, which Lines counts as 0.
std::string Read(const std::string& path) {
    std::string s;
    qb::fs::ReadWholeFile(path, &s);
    return s;
}

int Lines(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

TEST(CxDebugUtil, SwitchAndLevelMatrix) {
    struct Row {
        bool on;
        int setLevel, lineLevel;
        bool written;
    } rows[] = {
        {false, 3, 0, true}, {false, 3, 1, false}, {true, 1, 1, true}, {true, 1, 2, false},
        {true, 3, 3, true},  {true, 0, 1, false},  {true, 0, 0, true},
    };
    for (const Row& r : rows) {
        qb::test::TempDir dir;
        CxDebugUtil log;
        log.SetDebugPath(dir.Folder().c_str());
        log.EnableDebug(r.on);
        log.SetDebugLevel(r.setLevel);
        log.WriteLog(r.lineLevel, "x.cpp", 1, "message %d", 7);
        EXPECT_EQ(Lines(Read(dir.File("appdebug.log"))), r.written ? 1 : 0)
            << r.on << " " << r.setLevel << " " << r.lineLevel;
    }
}

TEST(CxDebugUtil, LevelIsClamped) {
    CxDebugUtil log;
    log.SetDebugLevel(7);
    EXPECT_EQ(log.GetDebugLevel(), 3);
    log.SetDebugLevel(-2);
    EXPECT_EQ(log.GetDebugLevel(), 0);
}

TEST(CxDebugUtil, LineFormat) {
    qb::test::TempDir dir;
    CxDebugUtil log;
    log.SetDebugPath(dir.Folder().c_str());
    log.EnableDebug(true);
    log.SetDebugLevel(3);
    log.WriteLog(0, "C:\\src\\common\\misc\\DispCmd", 42, "failed %s", "here");
    log.WriteLog(2, "/work/src/PalmAddr.cpp", 12345, "ok");
    log.WriteLog(1, nullptr, 7, "none");
    log.WriteLog(1, "plain", 7, "%s", "");
    std::string text = Read(dir.File("appdebug.log"));
    // The source name loses its folders, with either kind of slash, and is padded to 20
    // characters. The line number is padded to 4 but not cut, so 12345 takes five. Level 0 is
    // marked with !!! and the other levels with blanks. The dots and brackets are escaped to match
    // literally.
    std::regex line(
        R"(\[\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\]\[DispCmd             \(42  \)\]\[[0-9a-f]{5,}\]\[!!!\] - failed here\r\n)"
        R"(\[[^\]]+\]\[PalmAddr\.cpp        \(12345\)\]\[[0-9a-f]{5,}\]\[   \] - ok\r\n)"
        R"(\[[^\]]+\]\[<null>              \(7   \)\]\[[0-9a-f]{5,}\]\[   \] - none\r\n)"
        R"(\[[^\]]+\]\[plain               \(7   \)\]\[[0-9a-f]{5,}\]\[   \] - \r\n)");
    EXPECT_TRUE(std::regex_match(text, line)) << text;
}

TEST(CxDebugUtil, LongMessagesAreCut) {
    qb::test::TempDir dir;
    CxDebugUtil log;
    log.SetDebugPath(dir.Folder().c_str());
    std::string huge(50000, 'm');
    // Level 0 is written without a call to EnableDebug.
    log.WriteLog(0, "f", 1, "%s", huge.c_str());
    std::string text = Read(dir.File("appdebug.log"));
    size_t start = text.find(" - ") + 3;
    // The 2 takes off the closing CR LF, leaving the message alone.
    EXPECT_EQ(text.size() - start - 2, static_cast<size_t>(CxDebugUtil::kMaxMessage));
}

TEST(CxDebugUtil, RotatesOnlyBeyondTheLimit) {
    // The size is tested before the new line is added: a file exactly at the limit is still
    // appended to and grows past it, while one byte more moves it away first.
    for (int64_t size : {CxDebugUtil::kRotateSize, CxDebugUtil::kRotateSize + 1}) {
        qb::test::TempDir dir;
        std::string path = dir.File("appdebug.log");
        ASSERT_TRUE(qb::fs::WriteFileAtomic(path, std::string(static_cast<size_t>(size), 'a')));
        CxDebugUtil log;
        log.SetDebugPath(dir.Folder().c_str());
        log.WriteLog(0, "f", 1, "new line");
        std::string now = Read(path);
        if (size == CxDebugUtil::kRotateSize) {
            EXPECT_EQ(now.size() > static_cast<size_t>(size), true);
            EXPECT_FALSE(qb::fs::FileExists(path + ".old.log"));
        } else {
            // The filler has no line break, so one line means that only the new entry is in the
            // file.
            EXPECT_EQ(Lines(now), 1);
            EXPECT_NE(now.find("new line"), std::string::npos);
            std::string old = Read(path + ".old.log");
            EXPECT_EQ(static_cast<int64_t>(old.size()), size);
        }
    }
}

TEST(CxDebugUtil, UnwritableFolderIsSilent) {
    CxDebugUtil log;
    log.SetDebugPath("/nonexistent/folder/");
    log.WriteLog(0, "f", 1, "dropped");
    // Passing means that WriteLog returned normally; there is no file to look at.
    SUCCEED();
}

}  // namespace
