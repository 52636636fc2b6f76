// The record layout engine of the agent exchange core on a record of its own:
// array fields are written element by element, flags are an int32 in the
// file and one byte in memory, and counts and lengths are checked against
// what remains.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/agent/CxAgentRecords.h"
#include "tests/mapi/MapiTestSupport.h"

namespace {

using qb::test::Bytes;

// Holds each kind of field the engine handles, single and in arrays. Its memory differs from the
// file: texts have fixed slots here but a length and characters there, and the flag is one byte
// instead of four.
struct tagProbeRec {
    int32_t nState;
    int32_t nTypes[3];
    char szValues[3][8];
    uint8_t bFlag;
    double dtWhen[2];
    char szNote[16];
};

// Field numbers give the order in the file. An array takes one number however many elements it
// has.
constexpr qb::agent::FieldDef kProbeFields[] = {
    QB_AGENT_FIELD(1, tagProbeRec, nState, "", false),
    QB_AGENT_ARRAY(2, tagProbeRec, nTypes, "Types", true),
    QB_AGENT_ARRAY(3, tagProbeRec, szValues, "Values", true),
    QB_AGENT_FIELD(4, tagProbeRec, bFlag, "Flag", true),
    QB_AGENT_ARRAY(5, tagProbeRec, dtWhen, "When", true),
    QB_AGENT_FIELD(6, tagProbeRec, szNote, "Note", true),
};
// Stops the build when the rows leave file order.
static_assert(qb::agent::InFileOrder(kProbeFields));
// The 6 is the number of rows in kProbeFields and has to change with them.
const qb::agent::Layout kProbe{"Probe", kProbeFields, 6, sizeof(tagProbeRec), qb::agent::MinBytes(kProbeFields)};

// Writes the values in table order, with the flag left to the caller.
std::string ProbeBytes(int32_t flag) {
    return Bytes()
        .I32(2)
        .I32(1).I32(0).I32(3)
        .Text("home").Text("").Text("other")
        .I32(flag)
        .F64(45000.5).F64(0)
        .Text("a note")
        .str();
}

TEST(AgentLayout, ArraysAndFlagsRoundTripByteForByte) {
    // The smallest record is 52 bytes: an empty text still costs its 4-byte length, and the flag
    // takes 4 bytes.
    EXPECT_EQ(kProbe.minBytes, 4u + 12u + 12u + 4u + 16u + 4u);
    std::string bytes = ProbeBytes(1);
    qb::agent::ByteCursor cursor(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    tagProbeRec rec{};
    ASSERT_TRUE(qb::agent::ReadRecord(cursor, kProbe, &rec));
    EXPECT_EQ(cursor.Remaining(), 0u);
    EXPECT_EQ(rec.nTypes[2], 3);
    EXPECT_STREQ(rec.szValues[0], "home");
    EXPECT_STREQ(rec.szValues[2], "other");
    EXPECT_EQ(rec.bFlag, 1);
    EXPECT_EQ(rec.dtWhen[0], 45000.5);
    EXPECT_STREQ(rec.szNote, "a note");
    std::string out;
    qb::agent::AppendRecord(out, kProbe, &rec);
    EXPECT_EQ(out, bytes);
}

TEST(AgentLayout, AFlagIsReadFromTheLowByteAndWrittenAsZeroOrOne) {
    // Reading keeps the low byte, so 0x100 becomes 0 and -1 becomes 255. Writing turns any nonzero
    // byte into 1, so 255 does not come back as 255.
    struct Case {
        int32_t stored;
        uint8_t held;
        int32_t written;
    } cases[] = {{0, 0, 0}, {1, 1, 1}, {0x101, 1, 1}, {0x100, 0, 0}, {255, 255, 1}, {-1, 255, 1}};
    for (const Case& c : cases) {
        std::string bytes = ProbeBytes(c.stored);
        qb::agent::ByteCursor cursor(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        tagProbeRec rec{};
        ASSERT_TRUE(qb::agent::ReadRecord(cursor, kProbe, &rec));
        EXPECT_EQ(rec.bFlag, c.held) << c.stored;
        std::string out;
        qb::agent::AppendRecord(out, kProbe, &rec);
        EXPECT_EQ(out, ProbeBytes(c.written)) << c.stored;
    }
}

TEST(AgentLayout, ALongTextKeepsItsSlotAndTheRestIsSkipped) {
    std::string bytes = Bytes().I32(0).I32(0).I32(0).I32(0).Text("twelve chars").Text("").Text("")
                            .I32(0).F64(0).F64(0).Text("n").str();
    qb::agent::ByteCursor cursor(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    tagProbeRec rec{};
    ASSERT_TRUE(qb::agent::ReadRecord(cursor, kProbe, &rec));
    // Seven characters and the terminator fill the 8-byte slot. The other five must still be
    // consumed, or the fields after it, down to the note, would be read from the wrong place.
    EXPECT_STREQ(rec.szValues[0], "twelve ");
    EXPECT_STREQ(rec.szNote, "n");
}

TEST(AgentLayout, CountsAndLengthsAreBoundedByWhatRemains) {
    // One count followed by one record of 67 bytes. A count of 2 needs at least 2 * 52 = 104
    // bytes, so it is refused before any record is read.
    std::string one = Bytes().I32(1).Raw(ProbeBytes(0)).str();
    struct Case {
        const char* name;
        std::string bytes;
        bool countOk;
        bool recordOk;
    } cases[] = {
        {"whole", one, true, true},
        {"cut in the last text", one.substr(0, one.size() - 2), true, false},
        {"count beyond the file", Bytes().I32(2).Raw(ProbeBytes(0)).str(), false, false},
        {"huge count", Bytes().I32(0x7FFFFFFF).Raw(ProbeBytes(0)).str(), false, false},
        {"negative count", Bytes().I32(-1).Raw(ProbeBytes(0)).str(), false, false},
        {"no count", std::string("\x01\x00", 2), false, false},
        {"huge length", Bytes().I32(1).I32(0).I32(0).I32(0).I32(0).I32(0x7FFFFFF0).Raw(std::string(60, 'x')).str(),
         true, false},
        {"negative length", Bytes().I32(1).I32(0).I32(0).I32(0).I32(0).I32(-5).Raw(std::string(60, 'x')).str(), true,
         false},
    };
    for (const Case& c : cases) {
        qb::agent::ByteCursor cursor(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size());
        // The odd start value shows that a refused count leaves the caller's variable untouched.
        int32_t count = -7;
        bool countOk = qb::agent::ReadRecordCount(cursor, kProbe, &count);
        EXPECT_EQ(countOk, c.countOk) << c.name;
        if (!countOk) {
            EXPECT_EQ(count, -7) << c.name;
            continue;
        }
        tagProbeRec rec{};
        // An accepted count does not guarantee a whole record: the cut file still has 65 bytes,
        // above the minimum of 52, but its last text announces 6 characters and only 4 remain.
        EXPECT_EQ(qb::agent::ReadRecord(cursor, kProbe, &rec), c.recordOk) << c.name;
    }
}

}  // namespace
