/*
 * Checks that records of four kinds survive being read from a file and written back, and that
 * damaged input is refused. Kinds pairs each documented field list with the layout the code uses,
 * and the tests loop over those pairs or pick one. Expand turns a field list into positions,
 * Fixture builds a record's bytes from them, and RoundTrip passes a count and its records through
 * the reader and writer. Expected bytes thus come from the documented lists, not from the writer
 * under test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/mapi/records/CxMAPIRecords.h"
#include "common/misc/CxFile.h"
#include "platform/win/files.h"
#include "tests/mapi/MapiTestSupport.h"
#include "tests/mapi/RecordFixtures.h"
#include "tests/support/TempDir.h"

namespace {

using qb::test::Bytes;
using namespace qb::test::fixtures;

// Ties a documented field list to the layout it must match. Both are held by pointer or reference,
// so they must outlive the Kind; the name only labels failures.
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
    // Each call reuses these two names, so tests can share one folder. A rejected read returns
    // before out.dat is opened and leaves *written untouched.
    std::string in = dir.File("in.dat"), out = dir.File("out.dat");
    EXPECT_TRUE(qb::fs::WriteFileAtomic(in, bytes));
    CxFile file;
    EXPECT_TRUE(file.Open(in.c_str(), "rb"));
    int32_t count = 0;
    // A negative count must be refused here: the loop below would run zero times for -1 and the
    // round trip would pass.
    if (!qb::mapi::ReadRecordCount(file, layout, &count)) return false;
    std::vector<std::vector<unsigned char>> recs;
    for (int32_t i = 0; i < count; ++i) {
        // ReadRecord gets a bare pointer, so the buffer must already have the layout's full record
        // size.
        recs.emplace_back(layout.recordSize, 0);
        if (!qb::mapi::ReadRecord(file, layout, recs.back().data())) return false;
    }
    file.Close();
    CxFile w;
    EXPECT_TRUE(w.Open(out.c_str(), "wb"));
    EXPECT_TRUE(w.WriteInt(count));
    for (auto& r : recs) EXPECT_TRUE(qb::mapi::WriteRecord(w, layout, r.data()));
    // Closed before the read-back so that buffered bytes are in the file.
    w.Close();
    EXPECT_TRUE(qb::fs::ReadWholeFile(out, written));
    if (records) *records = std::move(recs);
    return true;
}

TEST(MapiRecords, LayoutsFollowTheDocumentedFields) {
    for (const Kind& k : Kinds()) {
        std::vector<Pos> doc = Expand(*k.spans);
        // Equal counts catch a layout field that the documented list lacks; the lookup below
        // catches the reverse.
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
        // Two records in a row show that reading the first stops exactly where the second begins.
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
    // The two slots expect different texts, so swapped or shared fields would show.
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
            // One position is too long at a time: with a capacity of 50, 60 bytes go in and 49
            // come out. Comparing the whole file also proves that the surplus was skipped, since
            // later fields must still line up.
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
        // The last case swaps the record's first 12 bytes for the integers 2, 1 and -4, so a text
        // length is negative while the rest stays in place.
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
        // Zero records is valid, unlike an empty file: the output is the count alone.
        std::string written;
        EXPECT_TRUE(RoundTrip(dir, k.layout, Bytes().I32(0).str(), &written)) << k.name;
        EXPECT_EQ(written, Bytes().I32(0).str());
    }
}

}  // namespace
