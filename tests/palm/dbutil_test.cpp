// PmDBUtil: file handling, Palm strings and typed fields.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "common/palm/PalmDBUtil.h"
#include "tests/palm/PalmFixtures.h"

using namespace palmtest;

namespace {

// Writes with a fresh file and returns the bytes.
template <typename F>
std::string Written(F write) {
    qb::test::TempDir dir;
    std::string path = dir.File("out.dat");
    PmDBUtil db;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used
    // in a function that returns a string.
    EXPECT_TRUE(db.Open(path.c_str(), PM_OPEN_CREATE));
    write(db);
    // Written data stays in memory until Flush, so without this call the file read below would not
    // hold it.
    EXPECT_TRUE(db.Flush());
    db.Close();
    return ReadFile(path);
}

// Opens the bytes for reading.
struct Reader {
    // Declared before db, so db is destroyed first and has let go of the file when the folder
    // object goes.
    qb::test::TempDir dir;
    PmDBUtil db;
    explicit Reader(const std::string& bytes) {
        std::string path = dir.File("in.dat");
        WriteFile(path, bytes);
        EXPECT_TRUE(db.Open(path.c_str(), PM_OPEN_READ));
    }
};

// Checks each length around the change of prefix form in both directions: the exact bytes written,
// then the same text read back.
TEST(PalmStrings, WrittenForms) {
    struct Case {
        std::string text;
        std::string prefix;
    };
    // The lengths 254 and 255 lie on either side of the change, and 65535 is the largest a 16-bit
    // length can state. Prefixes with zero bytes are built with an explicit size, since a plain
    // literal would end at the first zero.
    const Case cases[] = {
        {"", std::string(1, '\0')},
        {"abc", "\x03"},
        {std::string(254, 'a'), "\xFE"},
        {std::string(255, 'b'), std::string("\xFF\xFF\x00", 3)},
        {std::string(300, 'c'), std::string("\xFF\x2C\x01", 3)},
        {std::string(65535, 'd'), std::string("\xFF\xFF\xFF", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        std::string bytes = Written([&](PmDBUtil& db) { EXPECT_TRUE(db.WritePalmString(c.text.c_str())); });
        EXPECT_EQ(bytes, c.prefix + c.text);
        Reader r(bytes);
        std::string back;
        ASSERT_TRUE(r.db.ReadPalmText(&back));
        EXPECT_EQ(back, c.text);
    }
    // A null pointer is written like an empty text, as one zero byte. The cast picks the pointer
    // overload.
    EXPECT_EQ(Written([](PmDBUtil& db) { db.WritePalmString(static_cast<const char*>(nullptr)); }),
              std::string(1, '\0'));
    // One byte more than the 16-bit length can state, so the write is refused.
    Written([](PmDBUtil& db) { EXPECT_FALSE(db.WritePalmString(std::string(65536, 'x'))); });
}

TEST(PalmStrings, ReadPalmStringReportsWhatDoesNotFit) {
    // With its NUL, 256 characters need 257 bytes and miss the buffer by one, while 255 fit
    // exactly.
    Reader r(Bytes().PStr(std::string(256, 'x')).PStr(std::string(255, 'y')).str());
    char buf[256];
    uint32_t cap = sizeof buf;
    EXPECT_FALSE(r.db.ReadPalmString(buf, &cap));
    // On failure the size reports the text length, here 256, and the buffer is left as an empty
    // string.
    EXPECT_EQ(cap, 256u);
    EXPECT_STREQ(buf, "");
    // The failed read consumed only the length prefix. The caller has to skip the text itself to
    // reach the next string.
    ASSERT_TRUE(r.db.Skip(256));
    cap = sizeof buf;
    ASSERT_TRUE(r.db.ReadPalmString(buf, &cap));
    EXPECT_EQ(std::string(buf), std::string(255, 'y'));
    cap = 0;
    EXPECT_FALSE(r.db.ReadPalmString(buf, &cap));
}

TEST(TypedFields, WrittenForms) {
    // The literal is split after \x03 because a, b and c are hex digits and would be taken into
    // the escape. The size 12 keeps the zero bytes.
    EXPECT_EQ(Written([](PmDBUtil& db) { db.WriteStringField("abc", 1); }),
              std::string("\x05\0\0\0\x01\0\0\0\x03" "abc", 12));
    // The three writers differ only in their tags 1, 3 and 6. A bool field stores the 7 unchanged
    // instead of reducing it to 1.
    EXPECT_EQ(Written([](PmDBUtil& db) {
                  db.WriteIntField(-2);
                  db.WriteDateField(0x01020304);
                  db.WriteBoolField(7);
              }),
              std::string("\x01\0\0\0\xFE\xFF\xFF\xFF\x03\0\0\0\x04\x03\x02\x01\x06\0\0\0\x07\0\0\0", 24));
    // The eight bytes follow the tag 0x44 in memory order.
    uint8_t q[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(Written([&](PmDBUtil& db) { db.WriteQWordField(q); }),
              std::string("\x44\0\0\0\x01\x02\x03\x04\x05\x06\x07\x08", 12));
}

TEST(TypedFields, IntegerFieldsAcceptIntegerDateAndBoolTags) {
    Reader r(Bytes().IntField(1, 1).IntField(2, 3).IntField(3, 6).StrField("x").str());
    int32_t v = 0;
    ASSERT_TRUE(r.db.ReadIntField(&v));
    EXPECT_EQ(v, 1);
    ASSERT_TRUE(r.db.ReadIntField(&v));
    EXPECT_EQ(v, 2);
    ASSERT_TRUE(r.db.ReadIntField(&v));
    EXPECT_EQ(v, 3);
    // A field of the wrong type fails after its 4-byte tag was read, and the output keeps its old
    // value. A caller that wants to try another type has to move back itself.
    uint32_t before = r.db.Tell();
    EXPECT_FALSE(r.db.ReadIntField(&v));
    EXPECT_EQ(v, 3);
    EXPECT_EQ(r.db.Tell(), before + 4);  // the tag was consumed
}

TEST(TypedFields, StringFieldKeepsWhatFitsAndConsumesTheRest) {
    std::string longText(10000, 'L');
    // The fields stand back to back, so each later read succeeds only if the one before consumed
    // its field completely.
    Reader r(Bytes().StrField(longText, 9).IntField(42).StrField("").StrField("abcdef").U32(5).str());
    char buf[8192];
    uint32_t word = 0, full = 0;
    ASSERT_TRUE(r.db.ReadStringField(buf, sizeof buf, &word, &full));
    EXPECT_EQ(word, 9u);
    EXPECT_EQ(full, 10000u);
    // The 8192-byte buffer keeps 8191 characters and the NUL, while the full length still reports
    // 10000. The integer 42 read next proves that the other 1809 were skipped.
    EXPECT_EQ(std::strlen(buf), 8191u);
    int32_t v = 0;
    ASSERT_TRUE(r.db.ReadIntField(&v));
    EXPECT_EQ(v, 42);
    ASSERT_TRUE(r.db.ReadStringField(buf, sizeof buf, &word));
    EXPECT_STREQ(buf, "");
    char small[4];
    // The word output may be null when the caller does not need it.
    ASSERT_TRUE(r.db.ReadStringField(small, sizeof small, nullptr, &full));
    EXPECT_STREQ(small, "abc");
    EXPECT_EQ(full, 6u);
    // A string field whose text is missing fails at the end of the file.
    EXPECT_FALSE(r.db.ReadStringField(buf, sizeof buf, &word));
    EXPECT_FALSE(r.db.ReadStringField(nullptr, 10, &word));
    EXPECT_FALSE(r.db.ReadStringField(buf, 0, &word));
}

TEST(TypedFields, BlobFieldsInTheirThreeForms) {
    uint8_t data[5] = {9, 8, 7, 6, 5};
    // The word after the tag selects the form: 0 ends the field, 2 is followed by two values, a
    // size and the data, and 5 is itself the size of the data that follows.
    tagPmBlobField empty{64, 0, 0, 0, 0, nullptr};
    tagPmBlobField small{65, 2, 11, 12, 5, data};
    tagPmBlobField direct{66, 5, 0, 0, 5, data};
    // Claims three bytes but has no data pointer, so the write must be refused.
    tagPmBlobField noData{67, 1, 0, 0, 3, nullptr};
    std::string bytes = Written([&](PmDBUtil& db) {
        EXPECT_TRUE(db.WriteBlobField(&empty));
        EXPECT_TRUE(db.WriteBlobField(&small));
        EXPECT_TRUE(db.WriteBlobField(&direct));
        EXPECT_FALSE(db.WriteBlobField(&noData));
    });
    Bytes expected;
    expected.U32(64).U32(0);
    expected.U32(65).U32(2).U32(11).U32(12).U32(5).Raw(std::string(reinterpret_cast<char*>(data), 5));
    expected.U32(66).U32(5).Raw(std::string(reinterpret_cast<char*>(data), 5));
    // Only the start is compared, so what the refused last blob may have left in the file is not
    // tested.
    ASSERT_EQ(bytes.substr(0, expected.size()), expected.str());
    Reader r(expected.str());
    tagPmBlobField b{};
    ASSERT_TRUE(r.db.ReadBlobField(&b));
    EXPECT_EQ(b.dwLength, 0u);
    EXPECT_EQ(b.pData, nullptr);
    ASSERT_TRUE(r.db.ReadBlobField(&b));
    EXPECT_EQ(b.dwValue2, 12u);
    ASSERT_EQ(b.dwSize, 5u);
    EXPECT_EQ(std::memcmp(b.pData, data, 5), 0);
    tagPmBlobField copy{};
    // The copy gets its own buffer, so both blobs have to be freed, as the two calls below do.
    ASSERT_TRUE(PmDBUtil::CopyBlobField(&b, &copy));
    EXPECT_NE(copy.pData, b.pData);
    EXPECT_EQ(std::memcmp(copy.pData, data, 5), 0);
    // ReadBlobField allocates the data, so b is freed before the next read reuses it.
    PmDBUtil::FreeBlobField(&b);
    PmDBUtil::FreeBlobField(&copy);
    ASSERT_TRUE(r.db.ReadBlobField(&b));
    EXPECT_EQ(b.dwSize, 5u);
    PmDBUtil::FreeBlobField(&b);
    EXPECT_FALSE(PmDBUtil::CopyBlobField(nullptr, &copy));
    // A blob longer than the file fails without reading past its end.
    Reader cut(Bytes().U32(66).U32(1000).Raw("abc").str());
    // The field announces 1000 bytes but only 3 follow.
    EXPECT_FALSE(cut.db.ReadBlobField(&b));
}

TEST(DBFile, OpenModes) {
    qb::test::TempDir dir;
    std::string path = dir.File("f.dat");
    PmDBUtil db;
    EXPECT_FALSE(db.Open(nullptr, 0));
    EXPECT_FALSE(db.Open("", 0));
    EXPECT_FALSE(db.Open(path.c_str(), PM_OPEN_READ));  // missing
    // Read-write mode does not make a missing file; of the modes tried here only PM_OPEN_CREATE
    // does.
    EXPECT_FALSE(db.Open(path.c_str(), PM_OPEN_READWRITE));
    ASSERT_TRUE(db.Open(path.c_str(), PM_OPEN_CREATE));
    EXPECT_TRUE(db.WriteDWord(0x11223344));
    EXPECT_EQ(db.Tell(), 4u);
    // Nothing reaches the disk before Flush.
    EXPECT_FALSE(qb::fs::FileExists(path));
    ASSERT_TRUE(db.Flush());
    EXPECT_EQ(ReadFile(path), "\x44\x33\x22\x11");
    // A wrong mode closes the open file too.
    EXPECT_FALSE(db.Open(path.c_str(), 4));
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(db.Tell(), 0u);
    ASSERT_TRUE(db.Open(path.c_str(), PM_OPEN_READ));
    EXPECT_FALSE(db.WriteByte(1));
    // In read mode Flush fails as well as the write.
    EXPECT_FALSE(db.Flush());
    uint8_t b[8];
    // Goes in as the capacity 8 and comes back as the 4 bytes the file had left, so a short read
    // is a success here.
    uint32_t n = sizeof b;
    ASSERT_TRUE(db.ReadAvailable(b, &n));
    EXPECT_EQ(n, 4u);
    EXPECT_FALSE(db.ReadByte(b));
    // Write mode keeps the old content: the two bytes BB AA replace 44 33, and 22 11 stay behind
    // them.
    ASSERT_TRUE(db.Open(path.c_str(), PM_OPEN_WRITE));
    uint32_t v = 0;
    EXPECT_FALSE(db.ReadDWord(&v));
    EXPECT_TRUE(db.WriteWord(0xAABB));
    ASSERT_TRUE(db.Flush());
    EXPECT_EQ(ReadFile(path), "\xBB\xAA\x22\x11");
    // Writes that are not flushed are dropped.
    ASSERT_TRUE(db.Open(path.c_str(), PM_OPEN_READWRITE));
    EXPECT_TRUE(db.WriteDWord(0));
    db.Close();
    EXPECT_EQ(ReadFile(path), "\xBB\xAA\x22\x11");
    // A path the name field cannot hold is refused.
    EXPECT_FALSE(db.Open((dir.Folder() + std::string(300, 'p')).c_str(), PM_OPEN_CREATE));
    // No open has succeeded since Close, so this read and the write below run without an open
    // file.
    EXPECT_FALSE(db.Read(b, 0));
    EXPECT_FALSE(db.Write(nullptr, 4));
}

TEST(DBFile, SetEndOfFileShortensTheFile) {
    qb::test::TempDir dir;
    std::string path = dir.File("f.dat");
    WriteFile(path, "0123456789");
    PmDBUtil db;
    ASSERT_TRUE(db.Open(path.c_str(), PM_OPEN_READWRITE));
    // Leaves the position at 2, and SetEndOfFile cuts there: of the ten digits none remains. The
    // cut reaches the disk with Flush.
    ASSERT_TRUE(db.Write("ab", 2));
    ASSERT_TRUE(db.SetEndOfFile());
    ASSERT_TRUE(db.Flush());
    EXPECT_EQ(ReadFile(path), "ab");
}

}  // namespace
