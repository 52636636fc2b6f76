// The ACT! record files: files built by hand from the documented layouts
// round trip byte for byte through the connectors; the contact field table;
// damaged files load nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/ACT/CxACTAddr.h"
#include "common/ACT/CxACTDate.h"
#include "common/ACT/CxACTNote.h"
#include "common/ACT/CxACTTask.h"
#include "common/model/CommRecords.h"
#include "platform/win/files.h"
#include "tests/support/AgentChecks.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/TempDir.h"

namespace {

using qb::test::Bytes;

// The file forms of the 89 contact fields in table order: S a string, F a
// flag (int32), D a date (double).
constexpr const char kContactForms[] =
    "SSSSSSSSSS" "SSSSSSSSSS" "SSSSSSSSSS" "SSSSSSSSSS" "SSSSSSSSSS"  // 1-50
    "SSSSSSSS"                                                       // 51-58
    "FFF" "DDDDDDDD"                                                 // 59-69
    "SSSSSSSSSS" "SSSSSSSSS"                                         // 70-88
    "F";                                                             // 89
// sizeof counts the closing zero of the literal, hence the minus one. ContactRecord indexes this
// string with 0 to 88, so a letter added or lost in a group stops the build instead of shifting
// every later field.
static_assert(sizeof kContactForms - 1 == 89);

// One contact; seed varies the values, flags are 0 or 1.
std::string ContactRecord(int seed, int state = 1, int action = 0) {
    Bytes b;
    // State and action come before the 89 fields and are not part of the field table.
    b.I32(state).I32(action);
    for (int i = 0; i < 89; ++i) {
        const int id = i + 1;
        switch (kContactForms[i]) {
        case 'S':
            // Id and seed are both in the text, so a value in the wrong field or record is
            // recognisable: field 8 with seed 3 is "v8.3". Fields 7, 14, 21 and so on are empty,
            // which puts zero-length texts between filled ones.
            b.Text(id % 7 == 0 ? "" : "v" + std::to_string(id) + "." + std::to_string(seed));
            break;
        case 'F':
            b.I32((id + seed) % 2);
            break;
        default:
            // Field 62, the birthday, is the same for every seed. The others differ by field and
            // seed: field 69 with seed 3 gives 45000 + 69 + 0.75 = 45069.75. Quarters are exact in
            // a double, so tests may compare with plain equality.
            b.F64(id == 62 ? 29358.0 : 45000.0 + id + seed * 0.25);
            break;
        }
    }
    return b.str();
}

// Builds one appointment. The last of the six integers in a row is kind, and the date after it
// follows from it: 45657.0 for a nonzero kind, 0.0 for zero. The seed varies the texts, one number
// from 0 to 3 and a flag.
std::string DateRecord(int seed, int kind) {
    return Bytes()
        .I32(1).I32(0)
        .Text("ID" + std::to_string(seed)).Text("Meeting " + std::to_string(seed)).Text("Room 1").Text("Agenda\r\nBudget")
        .I32(seed % 4)
        .F64(45356.4166666667).F64(45356.4583333333).F64(45000.5).F64(45001.5)
        .I32(7)
        .I32(10).I32(2).I32(2).I32(0).I32(0).I32(kind)
        .F64(kind ? 45657.0 : 0.0)
        .I32(seed % 2).I32(0)
        .str();
}

// Builds one task. Seed 5 gives "T5", priority 5 % 3 = 2, the values 50 to 55 and the due date
// 45410.0; an even seed such as 6 stores 0.0 as the due date.
std::string TaskRecord(int seed) {
    Bytes b;
    b.I32(1).I32(0).Text("T" + std::to_string(seed)).Text("Task " + std::to_string(seed)).Text("Regarding")
        .Text("notes").F64(45000.25).F64(45001.75).I32(seed % 3);
    // Six different numbers, so two values read in the wrong order cannot go unnoticed.
    for (int i = 0; i < 6; ++i) b.I32(seed * 10 + i);
    b.F64(45400.0).I32(1).F64(seed % 2 ? 45410.0 : 0.0).I32(0);
    return b.str();
}

// Builds one note. An odd seed sets the private flag and a second date; an even one leaves both
// zero. One of the texts is always empty, and the body holds a line break that must survive
// unchanged.
std::string NoteRecord(int seed) {
    return Bytes()
        .I32(1).I32(0)
        .Text("N" + std::to_string(seed)).Text("Alex Morgan").Text("").Text("Sam Lee")
        .Text("First line\r\nSecond line")
        .I32(seed % 2)
        .F64(45000.5).F64(seed % 2 ? 45002.5 : 0.0)
        .str();
}

using qb::test::ExpectRoundTrip;

TEST(ACTRecords, HandBuiltFilesRoundTripByteForByte) {
    // The second contact has state 2 and action 1, so the two leading numbers are shown to be kept
    // and not replaced by the usual 1 and 0.
    ExpectRoundTrip<CxACTAddrUtil>(Bytes().I32(2).Raw(ContactRecord(1)).Raw(ContactRecord(2, 2, 1)).str());
    // The seeds and kinds are chosen to cover both branches of the builder: kind 2 stores a
    // closing date, kind 0 a zero one.
    ExpectRoundTrip<CxACTDateUtil>(Bytes().I32(2).Raw(DateRecord(3, 2)).Raw(DateRecord(4, 0)).str());
    ExpectRoundTrip<CxACTTaskUtil>(Bytes().I32(2).Raw(TaskRecord(5)).Raw(TaskRecord(6)).str());
    ExpectRoundTrip<CxACTNoteUtil>(Bytes().I32(2).Raw(NoteRecord(7)).Raw(NoteRecord(8)).str());
    // A file with a count of zero is valid and is written back as the same four bytes.
    ExpectRoundTrip<CxACTNoteUtil>(Bytes().I32(0).str());
}

// A round trip alone would not notice two fields swapped in both reader and writer, so this test
// compares single members with the values the builders stored.
TEST(ACTRecords, FieldsLandInTheirPlaces) {
    qb::test::TempDir dir;
    CxACTTaskUtil tasks;
    tasks.SetTempFilePath(dir.Folder().c_str());
    ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File("ACTTask.dat"), Bytes().I32(1).Raw(TaskRecord(5)).str()));
    // A null name stands for the connector's own data file in its work folder, which is why the
    // bytes were written to ACTTask.dat there.
    ASSERT_TRUE(tasks.LoadFromFile(nullptr));
    const tagCxACTTaskRec* t = tasks.GetRecAt(0);
    EXPECT_STREQ(t->szRecordID, "T5");
    EXPECT_STREQ(t->szSecondText, "Regarding");
    EXPECT_EQ(t->dtCreateTime, 45000.25);
    EXPECT_EQ(t->dtEditDate, 45001.75);
    EXPECT_EQ(t->nPriority, 2);
    EXPECT_EQ(t->nValues[0], 50);
    EXPECT_EQ(t->nValues[5], 55);
    EXPECT_EQ(t->dtCarried, 45400.0);
    EXPECT_EQ(t->bPrivate, 1);  // private 1, completed 0
    EXPECT_EQ(t->bCompleted, 0);
    EXPECT_EQ(t->dtDueDate, 45410.0);
    EXPECT_EQ(t->nReserved, 0);
    // The data manager's record points at the very record GetRecAt returns, not at a copy. Its
    // blob size stays 0 although the pointer is set, so the size does not tell whether a record is
    // attached.
    EXPECT_EQ(tasks.GetDataMgr()->GetRecAt(0)->pBlob, t);
    EXPECT_EQ(tasks.GetDataMgr()->GetRecAt(0)->dwBlobSize, 0u);

    CxACTAddrUtil contacts;
    contacts.SetTempFilePath(dir.Folder().c_str());
    ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File("ACTAddr.dat"), Bytes().I32(1).Raw(ContactRecord(3)).str()));
    ASSERT_TRUE(contacts.LoadFromFile(nullptr));
    const tagCxACTAddrRec* c = contacts.GetRecAt(0);
    EXPECT_STREQ(c->szRecordID, "v1.3");
    EXPECT_STREQ(c->szFirstName, "v8.3");
    EXPECT_STREQ(c->szBusinessPhoneExt, "v39.3");
    EXPECT_STREQ(c->szLastResults, "v58.3");
    EXPECT_EQ(c->bIsUser, 0);  // (59 + 3) % 2
    // Field 60: (60 + 3) % 2 = 1. Its neighbour above is 0, so the two flags cannot be mixed up
    // unseen.
    EXPECT_EQ(c->bIsImported, 1);
    EXPECT_EQ(c->dtBirthday, 29358.0);
    // The last date field, 69, with the 0.75 that seed 3 adds.
    EXPECT_EQ(c->dtLastLetter, 45000.0 + 69 + 0.75);
    EXPECT_STREQ(c->szSecFirstName, "");  // field 70: every seventh text is empty
    EXPECT_STREQ(c->szSecCategory, "v88.3");
    EXPECT_EQ(c->bSecIsPrivate, 0);
}

TEST(ACTRecords, TextsLongerThanTheirFieldAreCutAndFlagsReadFromTheLowByte) {
    qb::test::TempDir dir;
    CxACTNoteUtil notes;
    notes.SetTempFilePath(dir.Folder().c_str());
    // A flag takes an int32 in the file but one byte in the record. 0x101 keeps its low byte 1,
    // while 0x100 keeps 0 and so reads as off. -1 is held as 255, and on saving any nonzero byte
    // here becomes 1.
    struct Case {
        int32_t stored;
        uint8_t held;
        int32_t written;
    } cases[] = {{0, 0, 0}, {1, 1, 1}, {0x101, 1, 1}, {0x100, 0, 0}, {-1, 255, 1}};
    for (const Case& k : cases) {
        // 70 and 9000 characters exceed the room for the id and the body. The rest of a long text
        // has to be skipped, not left unread, or the flag and the dates behind it would be read
        // from the wrong place.
        std::string rec = Bytes().I32(1).I32(0).Text(std::string(70, 'i')).Text("").Text("").Text("")
                              .Text(std::string(9000, 't')).I32(k.stored).F64(1.5).F64(2.5).str();
        ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File("ACTNote.dat"), Bytes().I32(1).Raw(rec).str()));
        // The connector is reused for all five cases; clearing it first makes sure that record 0
        // belongs to the file just written.
        notes.ClearAll();
        ASSERT_TRUE(notes.LoadFromFile(nullptr));
        const tagCxACTNoteRec* n = notes.GetRecAt(0);
        // 63 and 8191 characters remain, which leaves one place for the terminator in fields of 64
        // and 8192.
        EXPECT_EQ(std::strlen(n->szRecordID), 63u);
        EXPECT_EQ(std::strlen(n->szText), 8191u);
        EXPECT_EQ(n->bPrivate, k.held) << k.stored;
        // A bare name is placed in the work folder, next to the input file and without overwriting
        // it.
        ASSERT_TRUE(notes.SaveToFile("copy.dat"));
        std::string written;
        ASSERT_TRUE(qb::fs::ReadWholeFile(dir.File("copy.dat"), &written));
        // The saved file holds the cut texts with their new lengths, so it is shorter than the one
        // loaded. The two dates are unchanged.
        std::string expected = Bytes().I32(1).I32(1).I32(0).Text(std::string(63, 'i')).Text("").Text("").Text("")
                                   .Text(std::string(8191, 't')).I32(k.written).F64(1.5).F64(2.5).str();
        EXPECT_EQ(written, expected) << k.stored;
    }
}

TEST(ACTRecords, DamagedFilesLoadNothing) {
    // A valid file with one contact, from which the first two cases are cut.
    std::string one = Bytes().I32(1).Raw(ContactRecord(1)).str();
    // Cutting 3 bytes leaves one byte of the final flag. Cutting at 40 ends just behind the fourth
    // text's length: 4 for the count, 8 for state and action, three texts of 4 + 4 bytes, then 4
    // for the length itself. With a count of 2 and one whole contact, even the readable record
    // must be dropped.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"cut in the last field", one.substr(0, one.size() - 3)},
        {"cut in a text", one.substr(0, 40)},
        {"a count beyond the file", Bytes().I32(2).Raw(ContactRecord(1)).str()},
        {"a huge count", Bytes().I32(0x7FFFFFFF).Raw(ContactRecord(1)).str()},
        {"a negative count", Bytes().I32(-1).str()},
        {"no count", std::string("\x01\x00", 2)},
        {"a huge length", Bytes().I32(1).I32(1).I32(0).I32(0x7FFFFFF0).Raw(std::string(400, 'x')).str()},
        {"a negative length", Bytes().I32(1).I32(1).I32(0).I32(-5).Raw(std::string(400, 'x')).str()},
    };
    for (const Case& c : cases) {
        qb::test::TempDir dir;
        CxACTAddrUtil conn;
        conn.SetTempFilePath(dir.Folder().c_str());
        ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File("ACTAddr.dat"), c.bytes));
        EXPECT_FALSE(conn.LoadFromFile(nullptr)) << c.name;
        // Loading is all or nothing: after a failure neither the connector nor its data manager
        // may show records that were read before the damage.
        EXPECT_EQ(conn.GetRecCount(), 0u) << c.name;
        EXPECT_EQ(conn.GetDataMgr()->GetFirstRec(), nullptr) << c.name;
    }
    // The same for the other three readers: a count the file cannot hold.
    qb::test::TempDir dir;
    CxACTDateUtil dates;
    CxACTTaskUtil tasks;
    CxACTNoteUtil notes;
    // The casts give the list elements one common type, which a range-based for over a braced list
    // requires.
    for (CxAgentBaseUtil* conn : {static_cast<CxAgentBaseUtil*>(&dates), static_cast<CxAgentBaseUtil*>(&tasks),
                                  static_cast<CxAgentBaseUtil*>(&notes)}) {
        conn->SetTempFilePath(dir.Folder().c_str());
        // Eight bytes in all: a count of 1000 and a single number. GetFileName puts each file
        // where that connector will look for it.
        ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File(conn->GetFileName()), Bytes().I32(1000).I32(1).str()));
    }
    EXPECT_FALSE(dates.LoadFromFile(nullptr));
    EXPECT_FALSE(tasks.LoadFromFile(nullptr));
    EXPECT_FALSE(notes.LoadFromFile(nullptr));
    EXPECT_EQ(dates.GetRecCount() + tasks.GetRecCount() + notes.GetRecCount(), 0u);
}

// Sequence numbers start at 0 and ids at 1, so each id here is the sequence number plus one. Every
// row is looked up both ways and must give the same name.
TEST(ACTRecords, TheContactFieldTable) {
    EXPECT_EQ(CxACTAddrUtil::GetFieldCount(), 89);
    // Types 1, 3 and 6 go with the S, F and D forms above. The size is the room in the record, not
    // in the file: a flag has size 1 here but takes four bytes when stored.
    struct Row {
        int32_t seq;
        int32_t id;
        const char* name;
        int32_t type;
        int32_t size;
    } rows[] = {
        {0, 1, "Record ID", 1, 64},
        {4, 5, "Category", 1, 256},
        {13, 14, "Company", 1, 64},
        {22, 23, "Business Postal", 1, 16},
        {30, 31, "Business Phone", 1, 24},
        {38, 39, "Business Phone Extension", 1, 24},
        {45, 46, "Instant Messenger", 1, 64},
        {56, 57, "User Defined 10", 1, 64},
        {58, 59, "Is User", 3, 1},
        {61, 62, "Birthday", 6, 8},
        {68, 69, "Last Letter", 6, 8},
        {84, 85, "Secondary Phone Extension", 1, 24},
        {88, 89, "Secondary Is Private", 3, 1},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(CxACTAddrUtil::GetCommonFieldIDBySeq(r.seq), r.id) << r.name;
        EXPECT_STREQ(CxACTAddrUtil::GetCommonFieldNameBySeq(r.seq), r.name);
        tagCommFieldInfo info{};
        ASSERT_TRUE(CxACTAddrUtil::GetCommonFieldInfoBySeq(r.seq, &info)) << r.name;
        EXPECT_EQ(info.nID, r.id);
        EXPECT_STREQ(info.szName, r.name);
        EXPECT_EQ(info.nType, r.type) << r.name;
        EXPECT_EQ(info.nSize, r.size) << r.name;
        tagCommFieldInfo byId{};
        ASSERT_TRUE(CxACTAddrUtil::GetCommonFieldInfoByID(r.id, &byId));
        EXPECT_STREQ(byId.szName, r.name);
    }
    // 89 is the first number past the end, since the last field has sequence 88. An id of 0 can
    // mean "no such field" because ids begin at 1.
    for (int32_t seq : {-1, 89, 1000}) {
        EXPECT_EQ(CxACTAddrUtil::GetCommonFieldIDBySeq(seq), 0) << seq;
        EXPECT_STREQ(CxACTAddrUtil::GetCommonFieldNameBySeq(seq), "N/A") << seq;
        tagCommFieldInfo info{};
        EXPECT_FALSE(CxACTAddrUtil::GetCommonFieldInfoBySeq(seq, &info));
    }
    tagCommFieldInfo none{};
    EXPECT_FALSE(CxACTAddrUtil::GetCommonFieldInfoByID(0, &none));
    EXPECT_FALSE(CxACTAddrUtil::GetCommonFieldInfoByID(90, &none));

    tagCxACTAddrRec rec{};
    int32_t size = -1;
    // The result points into the given record, so writing through it changes that record. The size
    // returned is the whole buffer, 24 for this text, not the length of its contents.
    EXPECT_EQ(CxACTAddrUtil::GetFieldBuffer(&rec, 39, &size), static_cast<void*>(rec.szBusinessPhoneExt));
    EXPECT_EQ(size, 24);
    EXPECT_EQ(CxACTAddrUtil::GetFieldBuffer(&rec, 62, &size), static_cast<void*>(&rec.dtBirthday));
    EXPECT_EQ(size, 8);
    EXPECT_EQ(CxACTAddrUtil::GetFieldBuffer(&rec, 89, &size), static_cast<void*>(&rec.bSecIsPrivate));
    EXPECT_EQ(size, 1);
    EXPECT_EQ(CxACTAddrUtil::GetFieldBuffer(&rec, 90, &size), nullptr);
    // An unknown id also sets the size to 0, so the 1 from the call before does not linger.
    EXPECT_EQ(size, 0);
    EXPECT_EQ(CxACTAddrUtil::GetFieldBuffer(static_cast<tagCxACTAddrRec*>(nullptr), 1, &size), nullptr);
}

TEST(ACTRecords, TheFlagsOfAContactAreWrittenAsTheRecordHoldsThem) {
    qb::test::TempDir dir;
    CxACTAddrUtil conn;
    conn.SetTempFilePath(dir.Folder().c_str());
    // Value initialisation makes all texts empty and all dates zero, which is what allows the
    // fixed offsets below.
    tagCxACTAddrRec rec{};
    rec.nState = 1;
    rec.bIsUser = 1;
    rec.bIsImported = 0;
    rec.bIsPrivate = 1;
    rec.bSecIsPrivate = 1;
    ASSERT_NE(conn.AddRec(&rec), nullptr);
    ASSERT_TRUE(conn.SaveToFile(nullptr));
    std::string bytes;
    ASSERT_TRUE(qb::fs::ReadWholeFile(dir.File("ACTAddr.dat"), &bytes));
    // count, state, action, 58 empty texts, then the three flags.
    const size_t flags = 4 + 8 + 58 * 4;
    EXPECT_EQ(bytes.substr(flags, 12), Bytes().I32(1).I32(0).I32(1).str());
    // The fourth flag is field 89, the last of the record, so it is found from the end of the
    // file.
    EXPECT_EQ(bytes.substr(bytes.size() - 4), Bytes().I32(1).str());
}

}  // namespace
