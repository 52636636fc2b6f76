#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/mapi/records/CxMAPIRecords.h"
#include "common/misc/CxFile.h"
#include "platform/win/files.h"
#include "tests/mapi/MapiTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

using qb::test::Bytes;

// The record layouts as documented: one entry per position, 'i' int32, 'd'
// double, or the capacity of a text slot. Written from the documentation,
// not from the layouts under test.
struct Span {
    int from, to;
    char enc;
    int cap;
};
std::vector<Span> kContact = {
    {1, 2, 'i', 0},    {3, 6, 't', 64},   {7, 7, 't', 32},    {8, 8, 't', 128},  {9, 10, 't', 64},
    {11, 11, 'i', 0},  {12, 23, 't', 64}, {24, 25, 't', 256}, {26, 26, 't', 64}, {27, 28, 't', 256},
    {29, 32, 't', 32}, {33, 33, 't', 256}, {34, 37, 't', 32}, {38, 38, 't', 256}, {39, 55, 't', 32},
    {56, 58, 't', 128}, {59, 61, 't', 32}, {62, 64, 't', 64}, {65, 67, 't', 256}, {68, 68, 't', 8192},
    {69, 69, 't', 256}, {70, 73, 'd', 0},
};
std::vector<Span> kCalendar = {
    {1, 2, 'i', 0},  {3, 3, 't', 64},    {4, 5, 'i', 0},     {6, 7, 'd', 0},    {8, 9, 't', 256},
    {10, 10, 't', 20480}, {11, 11, 't', 256}, {12, 25, 'i', 0}, {26, 28, 'd', 0},
};
std::vector<Span> kTask = {
    {1, 2, 'i', 0},   {3, 3, 't', 64},      {4, 5, 'i', 0},     {6, 9, 'd', 0}, {10, 11, 'i', 0},
    {12, 12, 't', 256}, {13, 13, 't', 8192}, {14, 14, 't', 256}, {15, 22, 'i', 0}, {23, 25, 'd', 0},
};
std::vector<Span> kNote = {
    {1, 2, 'i', 0}, {3, 3, 't', 64}, {4, 4, 't', 256}, {5, 5, 't', 40960}, {6, 6, 't', 256}, {7, 8, 'd', 0},
};

struct Pos {
    int pos;
    char enc;
    int cap;
};
std::vector<Pos> Expand(const std::vector<Span>& spans) {
    std::vector<Pos> out;
    for (const Span& s : spans) {
        for (int p = s.from; p <= s.to; ++p) out.push_back({p, s.enc, s.cap});
    }
    return out;
}

// A record of distinct values: int pos*7, double pos+0.5, text "f<pos>".
// A text of textLength characters replaces the short one when given.
Bytes Fixture(const std::vector<Pos>& layout, int longPos = 0, size_t longLength = 0) {
    Bytes b;
    for (const Pos& p : layout) {
        switch (p.enc) {
        case 'i':
            b.I32(p.pos * 7);
            break;
        case 'd':
            b.F64(p.pos + 0.5);
            break;
        default:
            b.Text(p.pos == longPos ? std::string(longLength, static_cast<char>('A' + p.pos % 26))
                                    : "f" + std::to_string(p.pos));
        }
    }
    return b;
}

struct Kind {
    const char* name;
    const std::vector<Span>* spans;
    const qb::mapi::Layout& layout;
};

std::vector<Kind> Kinds() {
    return {{"contacts", &kContact, qb::mapi::AddrLayout()},
            {"calendar", &kCalendar, qb::mapi::DateLayout()},
            {"tasks", &kTask, qb::mapi::TaskLayout()},
            {"notes", &kNote, qb::mapi::NoteLayout()}};
}

// Reads one file of a count and its records, then writes them back.
bool RoundTrip(const qb::test::TempDir& dir, const qb::mapi::Layout& layout, const std::string& bytes,
               std::string* written, std::vector<std::vector<unsigned char>>* records = nullptr) {
    std::string in = dir.File("in.dat"), out = dir.File("out.dat");
    EXPECT_TRUE(qb::fs::WriteFileAtomic(in, bytes));
    CxFile file;
    EXPECT_TRUE(file.Open(in.c_str(), "rb"));
    int32_t count = 0;
    if (!qb::mapi::ReadRecordCount(file, layout, &count)) return false;
    std::vector<std::vector<unsigned char>> recs;
    for (int32_t i = 0; i < count; ++i) {
        recs.emplace_back(layout.recordSize, 0);
        if (!qb::mapi::ReadRecord(file, layout, recs.back().data())) return false;
    }
    file.Close();
    CxFile w;
    EXPECT_TRUE(w.Open(out.c_str(), "wb"));
    EXPECT_TRUE(w.WriteInt(count));
    for (auto& r : recs) EXPECT_TRUE(qb::mapi::WriteRecord(w, layout, r.data()));
    w.Close();
    EXPECT_TRUE(qb::fs::ReadWholeFile(out, written));
    if (records) *records = std::move(recs);
    return true;
}

TEST(MapiRecords, LayoutsFollowTheDocumentedFields) {
    for (const Kind& k : Kinds()) {
        std::vector<Pos> doc = Expand(*k.spans);
        ASSERT_EQ(doc.size(), k.layout.count) << k.name;
        for (const Pos& p : doc) {
            const qb::mapi::FieldDef* f = qb::mapi::FieldAt(k.layout, p.pos);
            ASSERT_NE(f, nullptr);
            char enc = f->type == qb::mapi::FieldType::Int ? 'i' : f->type == qb::mapi::FieldType::Double ? 'd' : 't';
            EXPECT_EQ(enc, p.enc) << k.name << " position " << p.pos;
            if (p.enc == 't') {
                EXPECT_EQ(f->capacity, static_cast<uint32_t>(p.cap)) << k.name << " position " << p.pos;
            }
        }
    }
}

TEST(MapiRecords, HandBuiltFilesRoundTripByteForByte) {
    qb::test::TempDir dir;
    for (const Kind& k : Kinds()) {
        std::vector<Pos> doc = Expand(*k.spans);
        Bytes file;
        file.I32(2).Raw(Fixture(doc).str()).Raw(Fixture(doc).str());
        std::string written;
        ASSERT_TRUE(RoundTrip(dir, k.layout, file.str(), &written)) << k.name;
        EXPECT_EQ(written, file.str()) << k.name;
    }
}

TEST(MapiRecords, ContactPositions18And20KeepTheirOwnSlots) {
    qb::test::TempDir dir;
    std::string written;
    std::vector<std::vector<unsigned char>> recs;
    ASSERT_TRUE(RoundTrip(dir, qb::mapi::AddrLayout(), Bytes().I32(1).Raw(Fixture(Expand(kContact)).str()).str(),
                          &written, &recs));
    tagCxMAPIAddrRec rec;
    std::memcpy(&rec, recs[0].data(), sizeof rec);
    EXPECT_STREQ(rec.szOrganizationalIDNumber, "f18");
    EXPECT_STREQ(rec.szOfficeLocation, "f20");
    EXPECT_STREQ(rec.szFirstName, "f4");
    EXPECT_EQ(rec.nGender, 77);
    EXPECT_EQ(rec.dtLastModificationTime, 73.5);
}

TEST(MapiRecords, LongTextsAreCutToTheirSlot) {
    // Every text position of every layout: a text of capacity + 10 bytes
    // arrives cut to capacity - 1 and is written back so.
    qb::test::TempDir dir;
    for (const Kind& k : Kinds()) {
        std::vector<Pos> doc = Expand(*k.spans);
        for (const Pos& p : doc) {
            if (p.enc != 't') continue;
            std::string in = Bytes().I32(1).Raw(Fixture(doc, p.pos, static_cast<size_t>(p.cap) + 10).str()).str();
            std::string expected = Bytes().I32(1).Raw(Fixture(doc, p.pos, static_cast<size_t>(p.cap) - 1).str()).str();
            std::string written;
            ASSERT_TRUE(RoundTrip(dir, k.layout, in, &written)) << k.name << " position " << p.pos;
            EXPECT_EQ(written, expected) << k.name << " position " << p.pos;
        }
    }
}

TEST(MapiRecords, DamagedFilesAreRejected) {
    qb::test::TempDir dir;
    for (const Kind& k : Kinds()) {
        std::string record = Fixture(Expand(*k.spans)).str();
        const struct {
            const char* what;
            std::string bytes;
        } cases[] = {
            {"no count", ""},
            {"negative count", Bytes().I32(-1).str()},
            {"huge count", Bytes().I32(0x7FFFFFFF).Raw(record).str()},
            {"count above the records held", Bytes().I32(2).Raw(record).str()},
            {"record cut short", Bytes().I32(1).Raw(record.substr(0, record.size() - 3)).str()},
            {"negative text length", Bytes().I32(1).I32(2).I32(1).I32(-4).Raw(record.substr(12)).str()},
        };
        for (const auto& c : cases) {
            std::string written;
            EXPECT_FALSE(RoundTrip(dir, k.layout, c.bytes, &written)) << k.name << ": " << c.what;
        }
        std::string written;
        EXPECT_TRUE(RoundTrip(dir, k.layout, Bytes().I32(0).str(), &written)) << k.name;
        EXPECT_EQ(written, Bytes().I32(0).str());
    }
}

}  // namespace
