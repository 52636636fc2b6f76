/*
 * Checks the binary and text file wrapper by writing fields, then comparing raw bytes or reading
 * them back. Strings are stored as a four-byte length followed by the characters, and numbers in
 * little-endian order, so a reader must ask for fields in the order they were written. Several
 * tests build damaged files with plain stdio, because the wrapper's own writers would not produce
 * them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/misc/CxFile.h"
#include "platform/win/files.h"
#include "tests/support/TempDir.h"

namespace {

std::string Bytes(const std::string& path) {
    std::string s;
    qb::fs::ReadWholeFile(path, &s);
    return s;
}

TEST(CxFile, StringByteImages) {
    qb::test::TempDir dir;
    std::string path = dir.File("s.dat");
    CxFile f;
    ASSERT_TRUE(f.Open(path.c_str(), "wb"));
    EXPECT_TRUE(f.WriteString("abc"));
    EXPECT_TRUE(f.WriteString(""));
    EXPECT_TRUE(f.WriteString(nullptr));
    EXPECT_TRUE(f.WriteInt(-2));
    EXPECT_TRUE(f.WriteBool(true));
    EXPECT_TRUE(f.WriteDouble(1.0));
    f.Close();
    // The explicit length 31 is needed because the image contains NUL bytes. It is made of 4 + 3
    // for "abc", 4 each for the empty and the null string, 4 for the int, 4 for the bool and 8 for
    // the double.
    std::string expected("\x03\0\0\0abc\0\0\0\0\0\0\0\0\xfe\xff\xff\xff\x01\0\0\0\0\0\0\0\0\0\xf0\x3f", 31);
    EXPECT_EQ(Bytes(path), expected);
}

TEST(CxFile, ReadStringCutsToCapacityAndKeepsFollowingFieldInPlace) {
    qb::test::TempDir dir;
    std::string path = dir.File("s.dat");
    {
        // The inner scope ends the writer's life, and with it closes the file, before the same
        // path is opened for reading.
        CxFile f;
        ASSERT_TRUE(f.Open(path.c_str(), "wb"));
        f.WriteString("abcdefghij");
        f.WriteInt(77);
        f.WriteString("");
        f.WriteString("xyz");
    }
    CxFile f;
    ASSERT_TRUE(f.Open(path.c_str(), "rb"));
    char buf[4];
    int32_t len = -1;
    ASSERT_TRUE(f.ReadString(buf, sizeof buf, &len));
    // The length reported is the stored one, not the three characters that fit, so a caller can
    // detect the cut. The other seven bytes are skipped, which is why the int that follows reads
    // correctly.
    EXPECT_EQ(len, 10);
    EXPECT_STREQ(buf, "abc");
    int32_t v = 0;
    ASSERT_TRUE(f.ReadInt(&v));
    EXPECT_EQ(v, 77);
    // An empty string leaves the buffer as it was.
    ASSERT_TRUE(f.ReadString(buf, sizeof buf, &len));
    EXPECT_EQ(len, 0);
    EXPECT_STREQ(buf, "abc");
    // Capacity 0 skips the bytes and reports failure.
    EXPECT_FALSE(f.ReadString(buf, 0, &len));
    EXPECT_EQ(len, 3);
    // The end is reported as soon as the last byte is consumed, without a further read that fails.
    EXPECT_TRUE(f.IsEOF());
}

TEST(CxFile, ReadsPastTheEndFailAndLeaveTargetsUnchanged) {
    qb::test::TempDir dir;
    std::string path = dir.File("cut.dat");
    // A string that announces 10 bytes but has only 3, then nothing.
    {
        FILE* raw = std::fopen(path.c_str(), "wb");
        std::fwrite("\x0a\0\0\0abc", 1, 7, raw);
        std::fclose(raw);
    }
    CxFile f;
    ASSERT_TRUE(f.Open(path.c_str(), "rb"));
    char buf[32] = "keep";
    EXPECT_FALSE(f.ReadString(buf, sizeof buf));
    EXPECT_STREQ(buf, "keep");

    CxFile g;
    ASSERT_TRUE(g.Open(path.c_str(), "rb"));
    // Passing over the length leaves "abc", one byte less than an int needs.
    ASSERT_TRUE(g.Skip(4));
    int32_t v = 5;
    double dv = 2.5;
    EXPECT_FALSE(g.ReadInt(&v));  // three bytes left
    EXPECT_EQ(v, 5);
    EXPECT_FALSE(g.ReadDouble(&dv));
    EXPECT_EQ(dv, 2.5);
    // The failed reads consumed nothing.
    EXPECT_EQ(g.Remaining(), 3u);
}

TEST(CxFile, HugeLengthIsNeitherAllocatedNorTrusted) {
    qb::test::TempDir dir;
    std::string path = dir.File("huge.dat");
    {
        FILE* raw = std::fopen(path.c_str(), "wb");
        // The bytes are the length 0x7fffffff, and no data follows them.
        std::fwrite("\xff\xff\xff\x7f", 1, 4, raw);
        std::fclose(raw);
    }
    CxFile f;
    ASSERT_TRUE(f.Open(path.c_str(), "rb"));
    char buf[8] = "";
    int32_t len = 0;
    EXPECT_FALSE(f.ReadString(buf, sizeof buf, &len));
    // The announced length is still handed out although the read fails.
    EXPECT_EQ(len, 0x7fffffff);
}

TEST(CxFile, OperationsWithoutAnOpenFileFail) {
    CxFile f;
    int32_t v;
    char buf[4];
    EXPECT_FALSE(f.ReadInt(&v));
    EXPECT_FALSE(f.ReadString(buf, 4));
    EXPECT_FALSE(f.WriteInt(1));
    EXPECT_FALSE(f.WriteString("a"));
    EXPECT_FALSE(f.WriteLine("a"));
    EXPECT_FALSE(f.Open(nullptr, "rb"));
    EXPECT_FALSE(f.Open("", "rb"));
    EXPECT_FALSE(f.Open("/nonexistent/x", "rb"));
    // Closing with nothing open counts as success.
    EXPECT_TRUE(f.Close());
}

TEST(CxFile, SecondOpenClosesTheFirstStream) {
    qb::test::TempDir dir;
    std::string p1 = dir.File("a.dat"), p2 = dir.File("b.dat");
    CxFile f;
    ASSERT_TRUE(f.Open(p1.c_str(), "wb"));
    f.WriteInt(1);
    ASSERT_TRUE(f.Open(p2.c_str(), "wb"));  // flushes and closes a.dat
    f.WriteInt(2);
    f.Close();
    EXPECT_EQ(Bytes(p1), std::string("\x01\0\0\0", 4));
    EXPECT_EQ(Bytes(p2), std::string("\x02\0\0\0", 4));
}

TEST(CxFile, WriteLineAndFileLength) {
    qb::test::TempDir dir;
    std::string path = dir.File("l.txt");
    // -1 means that there is no file, which keeps it apart from an empty file with length 0.
    EXPECT_EQ(CxFile::GetFileLength(path.c_str()), -1);
    EXPECT_EQ(CxFile::GetFileLength(nullptr), -1);
    {
        CxFile f;
        ASSERT_TRUE(f.Open(path.c_str(), "wb"));
    }
    EXPECT_EQ(CxFile::GetFileLength(path.c_str()), 0);
    {
        CxFile f;
        ASSERT_TRUE(f.Open(path.c_str(), "wb"));
        f.WriteLine("hi");
        // A null line is written as an empty one, so only its CR LF adds to the length: 4 + 2 = 6.
        f.WriteLine(nullptr);
    }
    EXPECT_EQ(Bytes(path), "hi\r\n\r\n");
    EXPECT_EQ(CxFile::GetFileLength(path.c_str()), 6);
}

TEST(CxFile, FailedWritesReturnFalse) {
    CxFile f;
    // On Linux this device opens normally but refuses written data as if the disk were full.
    ASSERT_TRUE(f.Open("/dev/full", "wb"));
    // stdio buffers; the failure shows at the latest when flushed.
    bool ok = f.WriteString(std::string(10000, 'x').c_str());
    EXPECT_FALSE(ok && f.Flush());
}

}  // namespace
