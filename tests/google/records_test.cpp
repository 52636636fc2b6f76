// The Google record files: hand-built files of the documented layouts round
// trip byte for byte through the connectors; damaged files load nothing.
#include <gtest/gtest.h>

#include <string>

#include "common/google/CxGContact.h"
#include "common/google/CxGNote.h"
#include "common/google/CxGTask.h"
#include "platform/win/files.h"
#include "tests/support/AgentChecks.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/TempDir.h"

namespace {

using qb::test::Bytes;

// Builds values that name their own field and number, so Tag("mail", 2) gives "mail2" and a
// misplaced text is easy to recognise.
std::string Tag(const char* field, int i) { return std::string(field) + std::to_string(i); }

// One contact in the documented field order; seed varies the values.
std::string ContactRecord(int seed) {
    // Arrays are written at full length, with 0 or an empty text in unused slots. Leaving out a
    // slot would shift every field after it.
    Bytes b;
    // The seed goes into the reserved field, which shows that its value is kept rather than reset
    // to zero.
    b.I32(seed).I32(1).I32(0);  // reserved, state, action
    for (const char* name : {"first", "middle", "last", "display", "nick", "company", "job"}) b.Text(Tag(name, seed));
    for (int i = 0; i < 5; ++i) b.I32(i < 3 ? i + 1 : 0);                      // e-mail types
    for (int i = 0; i < 5; ++i) b.Text(i < 3 ? Tag("mail", i) + "@x.example" : "");
    b.Text("mail0@x.example");                                                 // primary e-mail
    for (int i = 0; i < 5; ++i) b.I32(i == 0 ? 2 : 0);                         // address types
    // The address is stored part by part, not address by address: five slots of "formatted", then
    // five of "city", and so on, 8 * 5 = 40 texts in all.
    for (const char* part : {"formatted", "city", "st", "ctry", "postal", "street", "box", "hood"}) {
        for (int i = 0; i < 5; ++i) b.Text(i == 0 ? Tag(part, seed) : "");
    }
    // The types run downwards, from 7 in slot 0 to 1 in slot 6, so a slot index mistaken for a
    // type shows up.
    for (int i = 0; i < 10; ++i) b.I32(i < 7 ? 7 - i : 0);                     // phone types
    for (int i = 0; i < 10; ++i) b.Text(i < 7 ? "555-01" + std::to_string(i) : "");
    b.Text("555-010");
    // Only the last slot is filled, so a reader that stops at the first empty slot or closes gaps
    // would fail.
    for (int i = 0; i < 10; ++i) b.I32(i == 9 ? 5 : 0);                        // web site types
    for (int i = 0; i < 10; ++i) b.Text(i == 9 ? "https://blog.example/" : "");
    b.Text("https://blog.example/");
    for (int i = 0; i < 10; ++i) b.I32(i + 1 <= 8 ? i + 1 : 0);                // IM types
    for (int i = 0; i < 10; ++i) b.Text(i < 8 ? Tag("im", i) : "");
    b.Text("im0");
    // All ten labels come before all ten values; slot 3 ties "Shoe size" to "42".
    for (int i = 0; i < 10; ++i) b.Text(i == 3 ? "Shoe size" : "");           // custom labels
    for (int i = 0; i < 10; ++i) b.Text(i == 3 ? "42" : "");                  // custom values
    for (int i = 0; i < 5; ++i) b.I32(i == 4 ? 1 : 0);                        // date types
    for (int i = 0; i < 5; ++i) b.F64(i == 4 ? 29358.0 : 0.0);
    for (int i = 0; i < 20; ++i) b.I32(i == 19 ? 12 : 0);                     // relation types
    for (int i = 0; i < 20; ++i) b.Text(i == 19 ? "Assistant Name" : "");
    b.Text("https://www.google.com/m8/feeds/contacts/a/base/" + std::to_string(seed));
    // The CR LF pair has to come back unchanged, so neither reading nor writing may translate line
    // ends.
    b.Text("line one\r\nline two");
    b.Text("Friends");
    b.F64(45000.25).F64(45001.5);
    return b.str();
}

std::string TaskRecord(int seed, double due) {
    // seed % 2 gives the two records of a file different values: seed 3 writes 1 and seed 4 writes
    // 0.
    return Bytes().I32(seed).I32(1).I32(0).Text(Tag("task", seed)).F64(due).I32(2).I32(seed % 2).Text("notes")
        .F64(45000.0).F64(45000.5).str();
}

std::string NoteRecord(int seed) {
    return Bytes().I32(seed).I32(1).I32(0).Text(Tag("note", seed)).Text("body\r\nmore").F64(45000.0).F64(45000.5).str();
}

using qb::test::ExpectRoundTrip;

TEST(GoogleRecords, HandBuiltFilesRoundTripByteForByte) {
    ExpectRoundTrip<CxGAddrUtil>(Bytes().I32(2).Raw(ContactRecord(7)).Raw(ContactRecord(8)).str());
    ExpectRoundTrip<CxGTaskUtil>(Bytes().I32(2).Raw(TaskRecord(3, 45366.0)).Raw(TaskRecord(4, 0)).str());
    ExpectRoundTrip<CxGNoteUtil>(Bytes().I32(2).Raw(NoteRecord(5)).Raw(NoteRecord(6)).str());
    // A zero count with no records behind it is a valid file, not a damaged one.
    ExpectRoundTrip<CxGAddrUtil>(Bytes().I32(0).str());
}

// A round trip would still pass if loading and saving swapped the same two fields. Reading members
// by name after a load catches that.
TEST(GoogleRecords, ContactSlotsLandWhereTheLayoutSays) {
    qb::test::TempDir dir;
    CxGAddrUtil conn;
    conn.SetTempFilePath(dir.Folder().c_str());
    ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File("GAddr.dat"), Bytes().I32(1).Raw(ContactRecord(9)).str()));
    // With a null argument the connector reads its own data file, GAddr.dat, from the folder set
    // above.
    ASSERT_TRUE(conn.LoadFromFile(nullptr));
    const tagCxGAddrRec* r = conn.GetRecAt(0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->nReserved, 9);
    EXPECT_STREQ(r->szJobTitle, "job9");
    EXPECT_EQ(r->nEmailType[2], 3);
    EXPECT_STREQ(r->szEmail[2], "mail2@x.example");
    EXPECT_STREQ(r->szAddrNeighborhood[0], "hood9");
    EXPECT_STREQ(r->szAddrPOBox[0], "box9");
    // Slot 6 was written as 7 - 6 = 1.
    EXPECT_EQ(r->nPhoneType[6], 1);
    EXPECT_STREQ(r->szPhone[6], "555-016");
    EXPECT_EQ(r->nWebType[9], 5);
    EXPECT_STREQ(r->szIM[7], "im7");
    EXPECT_STREQ(r->szCustomLabel[3], "Shoe size");
    EXPECT_EQ(r->dtDate[4], 29358.0);
    EXPECT_EQ(r->nRelationType[19], 12);
    EXPECT_STREQ(r->szNote, "line one\r\nline two");
    EXPECT_EQ(r->dtLastModificationTime, 45001.5);
    // The manager's record borrows it.
    EXPECT_EQ(conn.GetDataMgr()->GetFirstRec()->pBlob, r);
    // The size stays 0 although pBlob is set, so a zero size must not be read as "no record".
    EXPECT_EQ(conn.GetDataMgr()->GetFirstRec()->dwBlobSize, 0u);
}

// Writes the bytes under the connector's own file name and expects the load to fail with both the
// record list and the manager empty. An ASSERT failure only leaves this helper; the calling test
// goes on.
template <class Conn>
void ExpectRejected(const std::string& file, const char* what) {
    qb::test::TempDir dir;
    Conn conn;
    conn.SetTempFilePath(dir.Folder().c_str());
    ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File(conn.GetFileName()), file));
    EXPECT_FALSE(conn.LoadFromFile(nullptr)) << what;
    EXPECT_EQ(conn.GetRecCount(), 0u) << what;
    EXPECT_EQ(conn.GetDataMgr()->GetFirstRec(), nullptr) << what;
}

TEST(GoogleRecords, DamagedFilesLoadNothing) {
    std::string two = Bytes().I32(2).Raw(ContactRecord(1)).Raw(ContactRecord(2)).str();
    // The cut falls in the last number of the second record. The first record is complete, yet it
    // must not stay loaded.
    ExpectRejected<CxGAddrUtil>(two.substr(0, two.size() - 3), "contacts cut short");
    ExpectRejected<CxGAddrUtil>(Bytes().I32(3).Raw(ContactRecord(1)).Raw(ContactRecord(2)).str(), "one too many");
    ExpectRejected<CxGAddrUtil>(Bytes().I32(0x7FFFFFFF).Raw(ContactRecord(1)).str(), "huge count");
    ExpectRejected<CxGAddrUtil>(Bytes().I32(-1).str(), "negative count");
    // The explicit length is needed because the literal contains a zero byte. Two bytes are too
    // few for the four-byte count.
    ExpectRejected<CxGAddrUtil>(std::string("\x01\x00", 2), "no count");
    // A text length beyond the file (the first name of the first record).
    ExpectRejected<CxGAddrUtil>(Bytes().I32(1).I32(0).I32(1).I32(0).I32(0x7FFFFFF0).Raw(std::string(3000, 'x')).str(),
                                "huge length");
    std::string tasks = Bytes().I32(1).Raw(TaskRecord(1, 0)).str();
    ExpectRejected<CxGTaskUtil>(tasks.substr(0, tasks.size() - 1), "task cut short");
    ExpectRejected<CxGTaskUtil>(Bytes().I32(100000000).Raw(TaskRecord(1, 0)).str(), "huge task count");
    std::string notes = Bytes().I32(1).Raw(NoteRecord(1)).str();
    // Twenty bytes hold the count, three integers and the title's length, and end before its first
    // character.
    ExpectRejected<CxGNoteUtil>(notes.substr(0, 20), "note cut short");
    ExpectRejected<CxGNoteUtil>(Bytes().I32(2).Raw(NoteRecord(1)).str(), "note count too high");
}

TEST(GoogleRecords, LongTextsKeepTheirFieldLessOneByte) {
    qb::test::TempDir dir;
    CxGTaskUtil conn;
    conn.SetTempFilePath(dir.Folder().c_str());
    // Overlong texts are shortened, not rejected. The reader must still step over the whole stored
    // text: if it left the title's last 45 characters unread, the notes would be read from the
    // wrong place.
    std::string file = Bytes().I32(1).I32(0).I32(1).I32(0).Text(std::string(300, 't')).F64(0).I32(0).I32(0)
                           .Text(std::string(12000, 'n')).F64(0).F64(0).str();
    ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File("GTask.dat"), file));
    ASSERT_TRUE(conn.LoadFromFile(nullptr));
    EXPECT_EQ(std::string(conn.GetRecAt(0)->szTitle), std::string(255, 't'));
    // 12000 characters are cut to 10239, which leaves one byte of a 10240-byte field for the
    // terminator.
    EXPECT_EQ(std::string(conn.GetRecAt(0)->szNotes), std::string(10239, 'n'));
}

}  // namespace
