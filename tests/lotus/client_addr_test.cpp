// The Notes contacts connector of the sync programs: "LNAddr.dat", the
// conversions with the custom mapping, the field table and the queue of
// changes.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "common/lotus/CxLNAddr.h"
#include "common/model/CommAddrMgr.h"
#include "platform/win/files.h"
#include "platform/win/strutil.h"
#include "tests/lotus/LNAddrBytes.h"
#include "tests/support/TempDir.h"

namespace {

using qb::test::Bytes;
using qb::test::FullLNAddrRec;
using qb::test::LNAddrFileBytes;
using qb::test::LNAddrFileRec;

// The mapped custom ids are process-wide: every test starts and ends without.
class LotusAddr : public ::testing::Test {
protected:
    void SetUp() override { ClearMapping(); }
    void TearDown() override { ClearMapping(); }
    // Zero in a slot means that no Notes field is mapped to it. The slots are 0 to 9, the ten that
    // GetMappedCustomCount reports.
    static void ClearMapping() {
        for (uint32_t s = 0; s < 10; ++s) CxLNAddrUtil::SetMappedCustomID(s, 0);
    }
    // Loads bytes as the connector's data file.
    bool Load(CxLNAddrUtil& conn, const std::string& bytes) {
        // The folder has to be set first, since LoadFromFile with no name looks there for
        // "LNAddr.dat". It stays set, so a test can go on to save or load by a bare file name.
        conn.SetTempFilePath(dir.Folder().c_str());
        EXPECT_TRUE(qb::fs::WriteFileAtomic(dir.File("LNAddr.dat"), bytes));
        return conn.LoadFromFile(nullptr);
    }
    qb::test::TempDir dir;
};

// FieldTextOf returns a pointer to const; casting that away is allowed because the record handed
// in is not const itself. The capacity comes back through the last argument.
char* CommonText(tagCommAddrRec& rec, int id, int* capacity) {
    return const_cast<char*>(CommAddrMgr::FieldTextOf(&rec, id, capacity));
}

// The common text ids that hold text.
std::vector<int> FilledCommonIds(const tagCommAddrRec& rec) {
    // Used to show that a conversion filled the field it should and no other. An ID without a text
    // gives null and is passed over like an empty one.
    std::vector<int> ids;
    for (int id = 1; id <= 98; ++id) {
        const char* text = CommAddrMgr::FieldTextOf(&rec, id);
        if (text && *text) ids.push_back(id);
    }
    return ids;
}

// ---- The record file ------------------------------------------------------------------

TEST_F(LotusAddr, HandBuiltFilesRoundTripByteForByte) {
    // The middle record of three: queued as a new contact, with no ID. It stands between a full
    // record and an empty one, so a length read wrongly in one would shift the next.
    LNAddrFileRec queued;
    queued.action = 2;
    queued.kind = 1;
    queued.text[2] = "Hans";
    // 0xFC is the ü of that code page. The escape ends there because the l after it is no
    // hexadecimal digit.
    queued.text[4] = "M\xFCller";  // Windows-1252
    for (const std::string& file :
         {LNAddrFileBytes({FullLNAddrRec(1), queued, LNAddrFileRec{}}), LNAddrFileBytes({})}) {
        CxLNAddrUtil conn;
        ASSERT_TRUE(Load(conn, file));
        // Saved under another name in the same folder, so the input cannot be mistaken for the
        // output.
        ASSERT_TRUE(conn.SaveToFile("copy.dat"));
        std::string written;
        ASSERT_TRUE(qb::fs::ReadWholeFile(dir.File("copy.dat"), &written));
        EXPECT_EQ(written, file);
    }
}

TEST_F(LotusAddr, ALoadKeepsBothFormsInTheSameOrder) {
    std::vector<LNAddrFileRec> recs(3);
    for (int i = 0; i < 3; ++i) {
        // The index of a text is its Notes field ID: 1 is the note ID, 2 the first name and 35 the
        // home phone. The three records get the IDs 4, 8 and 12.
        recs[i].text[1] = std::to_string(4 * (i + 1));
        recs[i].text[2] = "First" + std::to_string(i);
        recs[i].text[35] = "555-010" + std::to_string(i);
    }
    CxLNAddrUtil conn;
    ASSERT_TRUE(Load(conn, LNAddrFileBytes(recs)));
    ASSERT_EQ(conn.GetRecCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        tagCommAddrRec* comm = conn.GetDataMgr()->GetRecAt(i);
        ASSERT_NE(comm, nullptr);
        // The common record points at the connector's own Notes record of the same index. The size
        // of 0 goes with that: the blob is a link to it and not bytes of its own.
        EXPECT_EQ(comm->pBlob, conn.GetRecAt(i));
        EXPECT_EQ(comm->dwBlobSize, 0u);
        EXPECT_EQ(comm->nSourceType, kSourceDomino);
        EXPECT_STREQ(comm->szHomePhone, ("555-010" + std::to_string(i)).c_str());
        EXPECT_STREQ(conn.GetRecAt(i)->szID, std::to_string(4 * (i + 1)).c_str());
        EXPECT_EQ(conn.GetRecAt(i)->nAction, 0);
    }
}

TEST_F(LotusAddr, ShortFilesAndImpossibleCountsLoadNothing) {
    const std::string file = LNAddrFileBytes({FullLNAddrRec(1), FullLNAddrRec(2)});
    // One connector goes through all the cuts, so a failed load also has to leave it empty and fit
    // for the next.
    CxLNAddrUtil cut;
    cut.SetTempFilePath(dir.Folder().c_str());
    // Every length through the first fields, then a spread over the rest.
    for (size_t length = 1; length < file.size(); length += length < 100 ? 1 : 23) {
        {
            // The inner block closes the stream, so that the bytes are on disk before the load
            // opens the file.
            std::ofstream out(dir.File("cut.dat"), std::ios::binary | std::ios::trunc);
            out.write(file.data(), static_cast<std::streamsize>(length));
        }
        EXPECT_FALSE(cut.LoadFromFile("cut.dat")) << length;
        // In the longer cuts the first record is whole and just the second one is broken; it still
        // must not stay, for a load takes the whole file or nothing.
        EXPECT_EQ(cut.GetRecCount(), 0u);
        EXPECT_EQ(cut.GetDataMgr()->GetRecAt(0), nullptr);
    }
    const std::string one = qb::test::LNAddrRecordBytes(FullLNAddrRec(1));
    // Two records follow each count: 3 is one too many, 0x7FFFFFFF is the largest a signed 32-bit
    // number can hold, and -1 must not turn into a huge unsigned count.
    for (int32_t count : {3, 0x7FFFFFFF, -1}) {
        CxLNAddrUtil conn;
        EXPECT_FALSE(Load(conn, Bytes().I32(count).Raw(one).Raw(one).str())) << count;
        EXPECT_EQ(conn.GetRecCount(), 0u);
    }
    // A text length beyond the end of the file.
    CxLNAddrUtil conn;
    // The file has one record, two numbers and then a first text that claims 0x7FFFFFF0 bytes
    // where a single one follows.
    EXPECT_FALSE(Load(conn, Bytes().I32(1).I32(0).I32(0).I32(0x7FFFFFF0).Raw("x").str()));
}

TEST_F(LotusAddr, AnEmptyFileListLoadsAndTextsLongerThanTheirFieldAreCut) {
    CxLNAddrUtil empty;
    // Four bytes holding a count of 0 make a complete file. An empty list is a success, unlike the
    // files shorter than the count itself in the test before.
    EXPECT_TRUE(Load(empty, Bytes().I32(0).str()));
    EXPECT_EQ(empty.GetRecCount(), 0u);

    LNAddrFileRec r;
    r.text[2] = std::string(100, 'a');
    r.text[51] = std::string(5000, 'n');
    CxLNAddrUtil conn;
    ASSERT_TRUE(Load(conn, LNAddrFileBytes({r})));
    // The fields hold 64 and 4096 bytes with the closing zero, so 100 and 5000 characters become
    // 63 and 4095. A long text is no reason to refuse the file.
    EXPECT_EQ(std::strlen(conn.GetRecAt(0)->szFirstName), 63u);
    EXPECT_EQ(std::strlen(conn.GetRecAt(0)->szNote), 4095u);
}

// ---- Conversions ----------------------------------------------------------------------

struct Pair {
    // Both IDs have to name text fields, as the test below reaches them through TextSlot and
    // FieldTextOf. Dates, custom values and labels have a test of their own.
    uint32_t notes;
    int common;
};
// Notes field id -> common field id.
const Pair kPairs[] = {
    {2, 1},   {3, 2},   {4, 3},   {5, 5},   {6, 7},   {7, 69},  {8, 70},  {9, 71},  {10, 87}, {11, 75},
    {12, 74}, {13, 41}, {14, 42}, {15, 43}, {18, 9},  {19, 10}, {20, 11}, {21, 13}, {22, 12}, {23, 16},
    {24, 17}, {25, 18}, {26, 20}, {27, 19}, {28, 23}, {29, 24}, {30, 25}, {31, 27}, {32, 26}, {33, 32},
    {34, 29}, {35, 28}, {36, 30}, {37, 38}, {38, 39}, {39, 40}, {40, 72}, {41, 45}, {42, 44}, {43, 77},
    {44, 78}, {51, 48}, {52, 92},
};

TEST_F(LotusAddr, EveryPairOfFieldsConvertsBothWays) {
    for (const Pair& p : kPairs) {
        SCOPED_TRACE(p.notes);
        // The value carries the field's ID, such as "v35" for 35, so a text that lands in the
        // wrong place can be told from the right one.
        const std::string value = "v" + std::to_string(p.notes);
        tagCxLNAddrRec rec{};
        uint32_t capacity = 0;
        char* slot = CxLNAddrUtil::TextSlot(&rec, p.notes, &capacity);
        ASSERT_NE(slot, nullptr);
        qb::CopyText(slot, capacity, value);
        tagCommAddrRec comm{};
        ASSERT_TRUE(CxLNAddrUtil::ToCommRec(&rec, &comm));
        // One ID and no other: the field reached its partner, and nothing spilled into a second
        // text of the common record.
        EXPECT_EQ(FilledCommonIds(comm), std::vector<int>{p.common});
        EXPECT_EQ(comm.nSourceType, kSourceDomino);

        // The way back starts from a new common record filled by hand and not from the one just
        // converted, so two errors that cancel each other out would still show.
        tagCommAddrRec from{};
        int commonCapacity = 0;
        char* commonSlot = CommonText(from, p.common, &commonCapacity);
        qb::CopyText(commonSlot, static_cast<size_t>(commonCapacity), value);
        tagCxLNAddrRec back{};
        ASSERT_TRUE(CxLNAddrUtil::FromCommRec(&from, &back));
        EXPECT_STREQ(CxLNAddrUtil::TextSlot(&back, p.notes, nullptr), value.c_str());
    }
}

TEST_F(LotusAddr, DatesCustomValuesAndLabelsConvertBothWays) {
    tagCxLNAddrRec rec{};
    rec.dtBirthDate = 25628.0;
    // The half shows that the fraction of a date is kept as well. Both numbers have an exact form
    // as a double, so comparing with EXPECT_EQ is sound.
    rec.dtAnniversary = 36526.5;
    // No slot is mapped in this test and the mapped values stay empty, so the way back takes the
    // custom values themselves. The index in each text would show two slots changing places.
    for (int i = 0; i < 10; ++i) {
        qb::CopyText(rec.szCustomValue[i], "value " + std::to_string(i));
        qb::CopyText(rec.szCustomLabel[i], "label " + std::to_string(i));
    }
    tagCommAddrRec comm{};
    ASSERT_TRUE(CxLNAddrUtil::ToCommRec(&rec, &comm));
    EXPECT_EQ(comm.dtBirthday, 25628.0);
    EXPECT_EQ(comm.dtAnniversary, 36526.5);
    tagCxLNAddrRec back{};
    ASSERT_TRUE(CxLNAddrUtil::FromCommRec(&comm, &back));
    EXPECT_EQ(back.dtBirthDate, 25628.0);
    EXPECT_EQ(back.dtAnniversary, 36526.5);
    for (int i = 0; i < 10; ++i) {
        EXPECT_STREQ(comm.szCustom[i], rec.szCustomValue[i]);
        EXPECT_STREQ(comm.szCustomLabel[i], rec.szCustomLabel[i]);
        EXPECT_STREQ(back.szCustomValue[i], rec.szCustomValue[i]);
        EXPECT_STREQ(back.szCustomLabel[i], rec.szCustomLabel[i]);
    }
    // A null source or a null target is answered with false and no conversion.
    EXPECT_FALSE(CxLNAddrUtil::ToCommRec(nullptr, &comm));
    EXPECT_FALSE(CxLNAddrUtil::FromCommRec(&comm, nullptr));
}

TEST_F(LotusAddr, TextsAreCutToTheirDestination) {
    tagCxLNAddrRec rec{};
    qb::CopyText(rec.szHomePhone, std::string(31, '5'));
    qb::CopyText(rec.szDisplayName, std::string(100, 'd'));
    tagCommAddrRec comm{};
    CxLNAddrUtil::ToCommRec(&rec, &comm);
    // The common fields are shorter than those of Notes: 31 digits are cut to 23 and 100 letters
    // to 31, each leaving one byte for the closing zero.
    EXPECT_EQ(std::strlen(comm.szHomePhone), 23u);
    EXPECT_EQ(std::strlen(comm.szDisplayName), 31u);

    tagCommAddrRec big{};
    // For the note it is the other way round: the common record holds more, and the cut comes on
    // the way to Notes.
    qb::CopyText(big.szNote, std::string(6000, 'n'));
    tagCxLNAddrRec notes{};
    CxLNAddrUtil::FromCommRec(&big, &notes);
    EXPECT_EQ(std::strlen(notes.szNote), 4095u);
}

TEST_F(LotusAddr, AnUpdateNeverCutsTheNotesText) {
    LNAddrFileRec r;
    r.text[1] = "4";
    r.text[6] = std::string(100, 'D');       // display name: 31 in the common record
    r.text[35] = "+49 30 1234 5678 9012 3456 78";  // home phone: 23 in the common record
    r.text[7] = "Old Company";
    CxLNAddrUtil conn;
    ASSERT_TRUE(Load(conn, LNAddrFileBytes({r})));
    // This copy already has the short forms, 31 of the 100 letters and 23 characters of the phone
    // number. Written back as they are, they would shorten the texts in the address book by a
    // change of the company alone.
    tagCommAddrRec comm = *conn.GetDataMgr()->GetRecAt(0);
    qb::CopyText(comm.szCompany, "New Company");
    ASSERT_TRUE(conn.UpdateRecord(&comm, 0, false));
    const tagCxLNAddrRec* rec = conn.GetRecAt(0);
    // The update sees that the 31 letters are just what the full text becomes when cut, takes the
    // field as unchanged, and keeps all 100.
    EXPECT_EQ(std::string(rec->szDisplayName), r.text[6]);
    EXPECT_EQ(std::string(rec->szHomePhone), r.text[35]);
    EXPECT_STREQ(rec->szCompanyName, "New Company");
    // A text that really changed is taken, however it begins.
    qb::CopyText(comm.szDisplayName, "DDD");
    ASSERT_TRUE(conn.UpdateRecord(&comm, 0, false));
    EXPECT_STREQ(conn.GetRecAt(0)->szDisplayName, "DDD");
}

TEST_F(LotusAddr, TheSecondEmailsHaveNoCommonFieldAndStayOnUpdate) {
    LNAddrFileRec r;
    r.text[1] = "4";
    r.text[16] = "second@work.example";
    r.text[17] = "second@home.example";
    r.text[34] = "555-0199";
    CxLNAddrUtil conn;
    ASSERT_TRUE(Load(conn, LNAddrFileBytes({r})));
    // Empty but for the first name, so the update shows which fields are cleared and which have no
    // partner to clear them.
    tagCommAddrRec comm{};
    qb::CopyText(comm.szFirstName, "Ann");
    ASSERT_TRUE(conn.UpdateRecord(&comm, 0, false));
    EXPECT_STREQ(conn.GetRecAt(0)->szBusinessEmail2, "second@work.example");
    EXPECT_STREQ(conn.GetRecAt(0)->szPersonalEmail2, "second@home.example");
    // Every converted field is overwritten, empty ones too.
    EXPECT_STREQ(conn.GetRecAt(0)->szBusinessPhone, "");
    // The ID has to survive as well, since it names the note that the queued change is for.
    EXPECT_STREQ(conn.GetRecAt(0)->szID, "4");
}

// ---- Custom mapping and the field table -------------------------------------------

TEST_F(LotusAddr, AMappedNotesFieldFillsTheMappedCustomValue) {
    // The ID, the second custom value and the birth date are all filled, so an empty result below
    // comes from the mapping and not from a lack of data.
    tagCxLNAddrRec rec{};
    qb::CopyText(rec.szID, "12");
    qb::CopyText(rec.szLocation, "Building 7");
    qb::CopyText(rec.szCustomValue[1], "custom two");
    rec.dtBirthDate = 25628.0;
    struct Case {
        uint32_t id;
        const char* expected;
    };
    // Field 10 is a plain text and comes through. The ID (1), the custom value (46), the date (53)
    // and the unknown 99 give an empty text.
    for (const Case& c : {Case{10, "Building 7"}, Case{1, ""}, Case{46, ""}, Case{53, ""}, Case{99, ""}}) {
        SCOPED_TRACE(c.id);
        // The call checks the slot and not the field: even 99 is accepted here, and has no effect
        // until a conversion finds nothing to copy.
        ASSERT_TRUE(CxLNAddrUtil::SetMappedCustomID(0, c.id));
        tagCommAddrRec comm{};
        CxLNAddrUtil::ToCommRec(&rec, &comm);
        EXPECT_STREQ(comm.szMappedCustom[0], c.expected);
    }
}

TEST_F(LotusAddr, AMappedCustomValueWinsOverTheCustomValue) {
    tagCommAddrRec comm{};
    qb::CopyText(comm.szCustom[1], "own value");
    qb::CopyText(comm.szMappedCustom[1], "mapped value");
    tagCxLNAddrRec rec{};
    CxLNAddrUtil::FromCommRec(&comm, &rec);
    EXPECT_STREQ(rec.szCustomValue[1], "mapped value");
    // The same target record is used again, so the second conversion also has to replace the
    // "mapped value" that the first one left in it.
    comm.szMappedCustom[1][0] = '\0';
    CxLNAddrUtil::FromCommRec(&comm, &rec);
    EXPECT_STREQ(rec.szCustomValue[1], "own value");
}

TEST_F(LotusAddr, TheFieldTableAndTheMappingSlots) {
    EXPECT_EQ(CxLNAddrUtil::GetCommonFieldCount(), 54u);
    // Sequence numbers run from 0 to 53 and the IDs from 1 to 54, so the sequence 53 is ID 54 and
    // the sequence 54 is past the end. There the name is "N/A" and the ID is 0, which no field
    // has.
    EXPECT_STREQ(CxLNAddrUtil::GetCommonFieldNameBySeq(54), "N/A");
    EXPECT_STREQ(CxLNAddrUtil::GetCommonFieldNameBySeq(2), "Middle Name / Initial");
    EXPECT_EQ(CxLNAddrUtil::GetCommonFieldIDBySeq(53), 54u);
    EXPECT_EQ(CxLNAddrUtil::GetCommonFieldIDBySeq(54), 0u);
    tagCommFieldInfo info{};
    ASSERT_TRUE(CxLNAddrUtil::GetCommonFieldInfoByID(15, &info));
    EXPECT_STREQ(info.szName, "Assistant Phone");
    EXPECT_EQ(info.nType, kFieldText);
    EXPECT_EQ(info.nSize, 128);
    ASSERT_TRUE(CxLNAddrUtil::GetCommonFieldInfoBySeq(52, &info));
    EXPECT_EQ(info.nID, 53);
    EXPECT_EQ(info.nType, kFieldDate);
    // A date is stored as a double, hence 8 bytes.
    EXPECT_EQ(info.nSize, 8);
    EXPECT_FALSE(CxLNAddrUtil::GetCommonFieldInfoByID(55, &info));
    EXPECT_FALSE(CxLNAddrUtil::GetCommonFieldInfoBySeq(54, &info));
    EXPECT_FALSE(CxLNAddrUtil::GetCommonFieldInfoBySeq(0, nullptr));

    EXPECT_EQ(CxLNAddrUtil::GetMappedCustomCount(), 10u);
    // Slot 10 is the first past the end; setting it is refused, and reading it gives the same 0 as
    // a slot that is not mapped.
    EXPECT_FALSE(CxLNAddrUtil::SetMappedCustomID(10, 5));
    EXPECT_EQ(CxLNAddrUtil::GetMappedCustomID(10), 0u);
    EXPECT_TRUE(CxLNAddrUtil::SetMappedCustomID(9, 41));
    EXPECT_EQ(CxLNAddrUtil::GetMappedCustomID(9), 41u);

    tagCxLNAddrRec rec{};
    uint32_t size = 0;
    // A null result does not mean that the ID is unknown: for 45 and for 1 no buffer is handed
    // out, yet the size is still reported. A caller has to check the pointer before using the size
    // to copy.
    EXPECT_EQ(CxLNAddrUtil::GetCommonFieldBuffer(&rec, 45, size), nullptr);
    EXPECT_EQ(size, 256u);
    EXPECT_EQ(CxLNAddrUtil::GetCommonFieldBuffer(&rec, 53, size), static_cast<void*>(&rec.dtBirthDate));
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(CxLNAddrUtil::GetCommonFieldBuffer(&rec, 1, size), nullptr);
    EXPECT_EQ(size, 64u);
    EXPECT_EQ(CxLNAddrUtil::GetCommonFieldBuffer(nullptr, 2, size), nullptr);
    EXPECT_EQ(CxLNAddrUtil::GetCommonFieldBuffer(&rec, 55, size), nullptr);
}

// ---- The queue of changes -----------------------------------------------------------------

TEST_F(LotusAddr, AddedAndChangedRecordsAreMarkedForTheAgent) {
    LNAddrFileRec r;
    r.text[1] = "8";
    r.text[2] = "Ann";
    r.text[4] = "Lee";
    CxLNAddrUtil conn;
    ASSERT_TRUE(Load(conn, LNAddrFileBytes({r})));

    tagCommAddrRec added{};
    qb::CopyText(added.szFirstName, "Hans");
    qb::CopyText(added.szLastName, "Meier");
    // Marks the record as coming from another program, to show below that the connector's own copy
    // is marked as its own.
    added.nSourceType = kSourceOutlook;
    ASSERT_TRUE(conn.AddRecord(&added, false));
    ASSERT_EQ(conn.GetRecCount(), 2u);
    const tagCxLNAddrRec* rec = conn.GetRecAt(1);
    // Action 2 queues the record for the agent and kind 1 says that it is new. With no note in the
    // book yet, its ID is empty.
    EXPECT_EQ(rec->nAction, 2);
    EXPECT_EQ(rec->nKind, 1);
    EXPECT_STREQ(rec->szID, "");
    EXPECT_STREQ(rec->szFirstName, "Hans");
    tagCommAddrRec* copy = conn.GetDataMgr()->GetRecAt(1);
    // The common copy is tied to the new Notes record, just as a load does it, so both lists stay
    // in step by index.
    EXPECT_EQ(copy->pBlob, rec);
    EXPECT_EQ(copy->nSourceType, kSourceDomino);
    EXPECT_TRUE(conn.IsDirty());

    // A change of the loaded record marks it changed; a change of the new
    // one leaves it new, since it has no note yet.
    tagCommAddrRec change = *conn.GetDataMgr()->GetRecAt(0);
    qb::CopyText(change.szCompany, "Acme");
    ASSERT_TRUE(conn.UpdateRecord(&change, 0, false));
    EXPECT_EQ(conn.GetRecAt(0)->nAction, 2);
    EXPECT_EQ(conn.GetRecAt(0)->nKind, 2);
    EXPECT_STREQ(conn.GetDataMgr()->GetRecAt(0)->szCompany, "Acme");
    qb::CopyText(added.szCompany, "Meier AG");
    ASSERT_TRUE(conn.UpdateRecord(&added, 1, false));
    // Were the kind to become 2, the agent would be sent to change a note with an empty ID.
    EXPECT_EQ(conn.GetRecAt(1)->nKind, 1);
    EXPECT_STREQ(conn.GetRecAt(1)->szCompanyName, "Meier AG");

    // Index 2 equals the number of records and is thus the first one out of range. The refused
    // calls must not add or change anything, as the null at index 2 confirms.
    EXPECT_FALSE(conn.UpdateRecord(&change, 2, false));
    EXPECT_FALSE(conn.UpdateRecord(nullptr, 0, false));
    EXPECT_FALSE(conn.AddRecord(nullptr, false));
    EXPECT_EQ(conn.GetDataMgr()->GetRecAt(2), nullptr);
}

TEST_F(LotusAddr, SyncRecordAddsUpdatesOrLeavesAlone) {
    LNAddrFileRec r;
    r.text[1] = "8";
    r.text[2] = "Ann";
    r.text[4] = "Lee";
    r.text[13] = "ann@lee.example";
    r.text[35] = "555-0100";
    CxLNAddrUtil conn;
    ASSERT_TRUE(Load(conn, LNAddrFileBytes({r})));
    // False means that nothing had to be done: the record has a partner with the same content, and
    // it is not queued.
    tagCommAddrRec same = *conn.GetDataMgr()->GetRecAt(0);
    EXPECT_FALSE(conn.SyncRecord(&same, false));
    EXPECT_EQ(conn.GetRecAt(0)->nAction, 0);
    EXPECT_EQ(conn.GetRecCount(), 1u);

    // Name and e-mail still match while the phone differs, so the partner is updated with the
    // incoming number and its kind becomes 2.
    tagCommAddrRec conflict = same;
    qb::CopyText(conflict.szHomePhone, "555-0111");
    EXPECT_TRUE(conn.SyncRecord(&conflict, false));
    EXPECT_EQ(conn.GetRecAt(0)->nKind, 2);
    EXPECT_STREQ(conn.GetRecAt(0)->szHomePhone, "555-0111");

    // Bob shares the last name and the e-mail with Ann and is still added as a new contact, so
    // those two alone do not make a match.
    tagCommAddrRec other = same;
    qb::CopyText(other.szFirstName, "Bob");
    EXPECT_TRUE(conn.SyncRecord(&other, false));
    EXPECT_EQ(conn.GetRecCount(), 2u);
    EXPECT_EQ(conn.GetRecAt(1)->nKind, 1);
    EXPECT_FALSE(conn.SyncRecord(nullptr, false));
}

}  // namespace
