// The contacts class of the Notes access library: its older common record
// and record manager, its further operations and field tables, and its agent
// half against a stand-in address book.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/lotus/CxLNAddr.h"
#include "platform/notes/notesfixture.h"
#include "platform/win/codepage.h"
#include "platform/win/files.h"
#include "platform/win/strutil.h"
#include "tests/lotus/LNAddrBytes.h"
#include "tests/lotus/LotusTestSupport.h"
#include "tests/notes/NotesInstallFixture.h"
#include "tests/support/TempDir.h"

namespace {

using qb::noteskit::CommAddrMgr;
using KitAddrRec = qb::noteskit::tagCommAddrRec;
using qb::test::IniValue;
using qb::test::LNAddrFileBytes;
using qb::test::LNAddrFileRec;
using qb::test::NotesInstall;

// Tests the contacts class from three ends. The manager tests add, match, update and delete older
// common records in memory. The LotusKitAddr tests check field tables and conversions, and load an
// LNAddr.dat built in a temporary folder, where each common record points through pBlob to its
// Notes record. The LotusKitAgent tests seed an address book, run LoadFromDB and SaveToDB on it
// and compare the database's text dump and the error file. Records hold ANSI text while sources
// and dumps are UTF-8, so names with umlauts pass through this conversion.
std::string Ansi(const char* utf8) { return qb::cp::Utf8ToAnsi(utf8); }

// Fields beyond the two names and the first e-mail stay zero, so a test adds just the field it is
// about.
KitAddrRec Person(const char* first, const char* last, const char* mail) {
    KitAddrRec r{};
    qb::CopyText(r.szFirstName, first);
    qb::CopyText(r.szLastName, last);
    qb::CopyText(r.szEmail[0], mail);
    return r;
}

// ---- The library's record managers ----------------------------------------------------

TEST(LotusKitManager, DefaultListsInTheOlderNumbering) {
    CommAddrMgr mgr;
    int count = 0;
    const int32_t* keys = mgr.GetKeyFields(&count);
    // Compares the order as well as the ids. Id 37 is in both lists.
    EXPECT_EQ(std::vector<int32_t>(keys, keys + count), (std::vector<int32_t>{1, 3, 37}));
    const int32_t* compare = mgr.GetCompareFields(&count);
    EXPECT_EQ(std::vector<int32_t>(compare, compare + count),
              (std::vector<int32_t>{24, 25, 26, 37, 34, 35, 53, 55, 13, 11, 12, 10, 9, 18, 16, 17, 15, 14, 23, 21, 22,
                                    20, 19, 43}));
}

// MatchRec answers 1 when a listed record has the same keys and compared fields, 3 when the keys
// agree but a compared field differs, 2 when no listed record has the keys, and -1 for a null
// record.
TEST(LotusKitManager, MatchingByKeyAndCompareFields) {
    CommAddrMgr mgr;
    KitAddrRec listed = Person("Ann", "Lee", "ann@lee.example");
    qb::CopyText(listed.szHomePhone, "555-0100");
    qb::CopyText(listed.Address[2].szStreet, "1 Other Road");
    qb::CopyText(listed.szNote, "line one\r\nline two");
    ASSERT_NE(mgr.AddRec(&listed), nullptr);
    KitAddrRec bob = Person("Bob", "Ray", "");
    ASSERT_NE(mgr.AddRec(&bob), nullptr);

    struct Case {
        const char* what;
        KitAddrRec rec;
        int expected;
    };
    std::vector<Case> cases;
    cases.push_back({"equal", listed, 1});
    KitAddrRec c = listed;
    qb::CopyText(c.szFirstName, "ANN");
    // The listed note is "line one", a line break and "line two"; with the break taken out it
    // reads like this, and the two count as equal. The first name differs in case alone.
    qb::CopyText(c.szNote, "line oneline two");
    cases.push_back({"case and line breaks", c, 1});
    c = listed;
    qb::CopyText(c.szHomePhone, "555-0199");
    cases.push_back({"home phone", c, 3});
    c = listed;
    qb::CopyText(c.Address[2].szStreet, "2 Other Road");
    cases.push_back({"other street (compare id 19)", c, 3});
    c = listed;
    qb::CopyText(c.szPrefix, "Dr.");  // not compared
    cases.push_back({"prefix", c, 1});
    c = listed;
    // A changed key does not make a changed record: the answer is 2, as for a person who is not
    // listed, and not 3.
    qb::CopyText(c.szEmail[0], "ann@elsewhere.example");
    cases.push_back({"e-mail is a key", c, 2});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        KitAddrRec* match = nullptr;
        int index = -1;
        EXPECT_EQ(mgr.MatchRec(&k.rec, &match, &index), k.expected);
        // With the answer 2 no record was found, so the index has no meaning there and is not
        // checked.
        if (k.expected != 2) {
            EXPECT_EQ(index, 0);
        }
    }
    EXPECT_EQ(mgr.MatchRec(nullptr, nullptr, nullptr), -1);
}

// The given record has an empty last name, company and e-mail, and the listed ones survive. ID,
// source type and creation time belong to the listed record and stay even though the given ID and
// source type are filled.
TEST(LotusKitManager, AnUpdateCopiesWhatIsNotEmptyAndKeepsTheIdentity) {
    CommAddrMgr mgr;
    KitAddrRec listed = Person("Ann", "Lee", "ann@lee.example");
    qb::CopyText(listed.szCompany, "Lee & Partner");
    qb::CopyText(listed.szID, "4");
    listed.nSourceType = kSourceDomino;
    listed.dtCreationTime = 40000.0;
    ASSERT_NE(mgr.AddRec(&listed), nullptr);

    KitAddrRec given = Person("Anna", "", "");
    qb::CopyText(given.szID, "99");
    qb::CopyText(given.szMappedCustom[3], "mapped");
    qb::CopyText(given.szCustom[9], "tenth value");
    // The label stays behind although the value of the same custom field is copied; the check
    // below expects it empty.
    qb::CopyText(given.szCustomLabel[9], "tenth label");
    qb::CopyText(given.Address[1].szPostal, "10115");
    given.nSourceType = kSourceOutlook;
    given.nGender = 2;
    given.dtBirthday = 0;
    ASSERT_TRUE(mgr.UpdateRec(&given, 0));
    const KitAddrRec* r = mgr.GetRecAt(0);
    EXPECT_STREQ(r->szFirstName, "Anna");
    EXPECT_STREQ(r->szLastName, "Lee");
    EXPECT_STREQ(r->szCompany, "Lee & Partner");
    EXPECT_STREQ(r->szEmail[0], "ann@lee.example");
    EXPECT_STREQ(r->szMappedCustom[3], "mapped");
    EXPECT_STREQ(r->szCustom[9], "tenth value");
    EXPECT_STREQ(r->szCustomLabel[9], "");
    EXPECT_STREQ(r->Address[1].szPostal, "10115");
    EXPECT_STREQ(r->szID, "4");
    EXPECT_EQ(r->nSourceType, kSourceDomino);
    EXPECT_EQ(r->dtCreationTime, 40000.0);
    EXPECT_EQ(r->nGender, 2);
    // One record is listed, so index 1 is just past the end and the update is refused.
    EXPECT_FALSE(mgr.UpdateRec(&given, 1));
    EXPECT_FALSE(mgr.UpdateRec(nullptr, 0));
}

TEST(LotusKitManager, BorrowedAttachedRecordsAreNeverCopiedOrFreed) {
    // A variable on the stack: if the manager tried to free it, the test would break. A size of 0
    // beside a set pBlob marks the pointer as borrowed.
    int borrowed = 7;
    CommAddrMgr mgr;
    KitAddrRec r = Person("Ann", "Lee", "");
    r.pBlob = &borrowed;
    r.dwBlobSize = 0;
    KitAddrRec* copy = mgr.AddRec(&r);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->pBlob, &borrowed);
    // DelRec takes the address of the manager's own copy, the one AddRec returned, not that of the
    // record handed in.
    EXPECT_TRUE(mgr.DelRec(copy));  // frees the record only
    EXPECT_EQ(mgr.GetRecCount(), 0);
    EXPECT_FALSE(mgr.DelRec(nullptr));

    qb::noteskit::CommDateMgr dates;
    qb::noteskit::tagCommDateRec d{};
    d.pBlob = &borrowed;
    d.dwBlobSize = 0;
    qb::noteskit::tagCommDateRec* dcopy = dates.AddRec(&d);
    // This record is not deleted by hand, so the manager's destructor meets the borrowed pointer
    // and must leave it alone too.
    ASSERT_NE(dcopy, nullptr);
    EXPECT_EQ(dcopy->pBlob, &borrowed);
}

// ---- The library's contacts class ------------------------------------------------------

class LotusKitAddr : public ::testing::Test {
protected:
    // The mapped ids are static and would carry over into later tests, so the ten slots go back to
    // 0.
    void TearDown() override {
        for (uint32_t s = 0; s < 10; ++s) CxLNAddrUtil::SetMappedCustomID(s, 0);
    }
    // Writes the records under the default file name in the temporary folder; LoadFromFile with a
    // null name then picks up that file.
    bool Load(CxLNAddrUtil& conn, const std::vector<LNAddrFileRec>& recs) {
        conn.SetTempFilePath(dir.Folder().c_str());
        EXPECT_TRUE(qb::fs::WriteFileAtomic(dir.File("LNAddr.dat"), LNAddrFileBytes(recs)));
        return conn.LoadFromFile(nullptr);
    }
    qb::test::TempDir dir;
};

// The count is 55 but fewer rows carry an id: 44 for ids 1 to 44 and 4 for ids 51 to 54 make 48,
// and the remaining 7 read as 0. Sequence numbers start at 0, so number 44 is the row after id 44,
// which is id 51.
TEST_F(LotusKitAddr, TheCommonFieldTableHasNoCustomRows) {
    EXPECT_EQ(CxLNAddrUtil::GetCommonFieldCount(), 55u);
    std::vector<uint32_t> ids;
    for (uint32_t n = 0; n < 55; ++n) ids.push_back(CxLNAddrUtil::GetCommonFieldIDBySeq(n));
    std::vector<uint32_t> expected;
    for (uint32_t id = 1; id <= 44; ++id) expected.push_back(id);
    for (uint32_t id = 51; id <= 54; ++id) expected.push_back(id);
    expected.resize(55, 0);
    EXPECT_EQ(ids, expected);
    EXPECT_STREQ(CxLNAddrUtil::GetCommonFieldNameBySeq(55), "N/A");
    tagCommFieldInfo info{};
    EXPECT_FALSE(CxLNAddrUtil::GetCommonFieldInfoByID(45, &info));
    ASSERT_TRUE(CxLNAddrUtil::GetCommonFieldInfoBySeq(44, &info));
    EXPECT_EQ(info.nID, 51);
}

// The count of 55 covers ids 0 to 54, and id 0 is no field. Both forms of GetFieldInfo turn down
// 55, one with null and one with false, and GetFieldName gives an empty string for an unknown id.
TEST_F(LotusKitAddr, TheRecordFieldTable) {
    EXPECT_EQ(CxLNAddrUtil::GetFieldCount(), 55u);
    tagLNRecField row{};
    ASSERT_TRUE(CxLNAddrUtil::GetFieldInfo(15, &row));
    EXPECT_EQ(row.nID, 15);
    EXPECT_STREQ(row.szName, "Assistant Phone");
    EXPECT_EQ(row.nType, kLNFieldText);
    EXPECT_EQ(row.nSize, 128);
    ASSERT_NE(CxLNAddrUtil::GetFieldInfo(53), nullptr);
    EXPECT_EQ(CxLNAddrUtil::GetFieldInfo(53)->nType, kLNFieldDate);
    EXPECT_EQ(CxLNAddrUtil::GetFieldInfo(53)->nSize, 8);
    EXPECT_EQ(CxLNAddrUtil::GetFieldInfo(0), nullptr);
    EXPECT_EQ(CxLNAddrUtil::GetFieldInfo(55), nullptr);
    EXPECT_FALSE(CxLNAddrUtil::GetFieldInfo(55, &row));
    EXPECT_FALSE(CxLNAddrUtil::GetFieldInfo(1, nullptr));
    EXPECT_STREQ(CxLNAddrUtil::GetFieldName(45), "Custom Field 1");
    EXPECT_STREQ(CxLNAddrUtil::GetFieldName(99), "");

    tagCxLNAddrRec rec{};
    CxLNAddrUtil::InitRec(&rec);
    qb::CopyText(rec.szID, "16");
    qb::CopyText(rec.szCustomValue[2], "value 3");
    qb::CopyText(rec.szCustomLabel[0], "label 1");
    qb::CopyText(rec.szCategory, "Business");
    rec.dtBirthDate = 25628.0;  // 1970-03-01
    rec.dtAnniversary = 1.0;    // 1899-12-31: outside the date texts' years
    struct Case {
        uint32_t id;
        const char* field;
        const char* common;
    };
    // The two texts leave out different fields. The ID and the custom values and labels have a
    // field text but no common text, while a birth date has a common text and no field text. Ids 0
    // and 55 give an empty string in both.
    for (const Case& c : {Case{1, "16", ""}, Case{47, "value 3", ""}, Case{48, "label 1", ""},
                          Case{52, "Business", "Business"}, Case{53, "", "03/01/1970"}, Case{54, "", ""},
                          Case{0, "", ""}, Case{55, "", ""}}) {
        SCOPED_TRACE(c.id);
        EXPECT_STREQ(CxLNAddrUtil::GetFieldText(&rec, c.id), c.field);
        EXPECT_STREQ(CxLNAddrUtil::GetCommonFieldText(&rec, c.id), c.common);
    }
    // The first name is empty in this record and GetFieldValue answers with null, while the text
    // calls answer with an empty string even for a null record.
    EXPECT_EQ(CxLNAddrUtil::GetFieldValue(&rec, 2), nullptr);
    EXPECT_STREQ(CxLNAddrUtil::GetFieldText(nullptr, 2), "");
    EXPECT_FALSE(CxLNAddrUtil::InitRec(nullptr));
}

TEST_F(LotusKitAddr, SetFieldValueByTextFillsWhatTheLoadFills) {
    // Maps a Notes field id to the member of the common record it should land in. Id 15, named as
    // a phone in the field table, ends up as the third e-mail.
    auto text = [](const KitAddrRec& r, uint32_t id) -> std::string {
        switch (id) {
        case 2: return r.szFirstName;
        case 10: return r.szLocation;
        case 15: return r.szEmail[2];
        case 22: return r.Address[0].szPostal;
        case 45: return r.szCustom[0];
        case 50: return r.szCustomLabel[2];
        case 52: return r.szCategory;
        default: return "";
        }
    };
    for (uint32_t id : {2u, 10u, 15u, 22u, 45u, 50u, 52u}) {
        SCOPED_TRACE(id);
        KitAddrRec comm{};
        ASSERT_TRUE(CxLNAddrUtil::SetFieldValueByText(id, "value", &comm));
        EXPECT_EQ(text(comm, id), "value");
        // The same field as a load of that Notes field fills.
        tagCxLNAddrRec rec{};
        uint32_t capacity = 0;
        // The second way to the same member: write into the Notes record's own slot and convert.
        // If a setter and the conversion disagreed on a field, one of the two checks would fail.
        char* slot = CxLNAddrUtil::TextSlot(&rec, id, &capacity);
        qb::CopyText(slot, capacity, "value");
        KitAddrRec loaded{};
        CxLNAddrUtil::ToCommRec(&rec, &loaded);
        EXPECT_EQ(text(loaded, id), "value");
    }
    KitAddrRec comm{};
    for (uint32_t id : {0u, 1u, 16u, 17u, 53u, 54u, 55u})
        EXPECT_FALSE(CxLNAddrUtil::SetFieldValueByText(id, "value", &comm)) << id;
    EXPECT_FALSE(CxLNAddrUtil::SetFieldValueByText(2, nullptr, &comm));
    EXPECT_FALSE(CxLNAddrUtil::SetFieldValueByText(2, "value", nullptr));
    KitAddrRec cut{};
    // Thirty digits go in and fifteen stay. The text is cut to fit and the call still reports
    // success.
    ASSERT_TRUE(CxLNAddrUtil::SetFieldValueByText(22, "123456789012345678901234567890", &cut));
    EXPECT_STREQ(cut.Address[0].szPostal, "123456789012345");
}

TEST_F(LotusKitAddr, ConversionsUseTheOlderRecord) {
    tagCxLNAddrRec rec{};
    qb::CopyText(rec.szBusinessStreet, "1 Main Street");
    qb::CopyText(rec.szOtherPostal, "99999");
    qb::CopyText(rec.szAssistantPhone, "third@lee.example");
    qb::CopyText(rec.szJobTitle, "Engineer");
    KitAddrRec comm{};
    ASSERT_TRUE(CxLNAddrUtil::ToCommRec(&rec, &comm));
    EXPECT_STREQ(comm.Address[0].szStreet, "1 Main Street");
    EXPECT_STREQ(comm.Address[2].szPostal, "99999");
    EXPECT_STREQ(comm.szEmail[2], "third@lee.example");
    EXPECT_STREQ(comm.szTitle, "Engineer");
    EXPECT_EQ(comm.nSourceType, kSourceDomino);
}

// Deleting takes two steps. DelRecord finds the Notes record behind a common record and marks it
// with action 3, which leaves it in the list; DelRec then removes it from the list and from the
// manager.
TEST_F(LotusKitAddr, DeletingARecordKeepsTheListAndTheManagerInStep) {
    std::vector<LNAddrFileRec> recs(3);
    for (int i = 0; i < 3; ++i) {
        recs[i].text[1] = std::to_string(4 * (i + 1));
        recs[i].text[2] = "First" + std::to_string(i);
    }
    CxLNAddrUtil conn;
    ASSERT_TRUE(Load(conn, recs));
    KitAddrRec* middle = conn.GetDataMgr()->GetRecAt(1);
    ASSERT_TRUE(conn.DelRecord(middle, false));
    EXPECT_EQ(conn.GetRecAt(1)->nAction, 3);
    EXPECT_TRUE(conn.IsDirty());
    conn.DelRec(conn.GetRecAt(1));
    ASSERT_EQ(conn.GetRecCount(), 2u);
    ASSERT_EQ(conn.GetDataMgr()->GetRecCount(), 2);
    // The common record at an index must point to the Notes record at the same index. If just one
    // side were removed, the later records would be paired wrongly.
    for (uint32_t i = 0; i < 2; ++i) EXPECT_EQ(conn.GetDataMgr()->GetRecAt(static_cast<int>(i))->pBlob, conn.GetRecAt(i));
    // The IDs were 4, 8 and 12; with the middle one gone, 12 moves from index 2 to index 1.
    EXPECT_STREQ(conn.GetRecAt(1)->szID, "12");
    EXPECT_FALSE(conn.DelRecord(nullptr, false));
    KitAddrRec stranger{};
    EXPECT_TRUE(conn.DelRecord(&stranger, false));  // nothing attached: nothing marked
    conn.DelRec(nullptr);

    // The walk keeps a position. It gives null past either end, and GetLastRec sets it anew after
    // the forward walk has run out.
    EXPECT_STREQ(conn.GetFirstRec()->szID, "4");
    EXPECT_STREQ(conn.GetNextRec()->szID, "12");
    EXPECT_EQ(conn.GetNextRec(), nullptr);
    EXPECT_STREQ(conn.GetLastRec()->szID, "12");
    EXPECT_STREQ(conn.GetPrevRec()->szID, "4");
    EXPECT_EQ(conn.GetPrevRec(), nullptr);
}

// The files are written before the object exists, and the inner block ends its life before the
// checks. Stop must still read 0: a destructor that asked a running agent to stop would change it.
TEST_F(LotusKitAddr, TheAgentsObjectLeavesTheExchangeFilesWhenItGoes) {
    qb::fs::WriteFileAtomic(dir.File("LNAddrErr.dat"), "[Error]\r\nError.Count=1\r\nError.1=x\r\n");
    qb::fs::WriteFileAtomic(dir.File("LNAddrStatus.dat"), "x\r\n");
    qb::fs::WriteFileAtomic(dir.File("LNAddr.ini"), "[Status]\r\nRunning=1\r\nStop=0\r\n");
    {
        CxLNAddrUtil conn;
        conn.SetTempFilePath(dir.Folder().c_str());
    }
    EXPECT_EQ(IniValue(dir.File("LNAddrErr.dat"), "Error", "Error.1"), "x");
    EXPECT_TRUE(qb::fs::FileExists(dir.File("LNAddrStatus.dat")));
    EXPECT_EQ(IniValue(dir.File("LNAddr.ini"), "Status", "Stop"), "0");
}

// ---- The agent half against an address book ------------------------------------------------

const char kBook[] =
    "[Document]\n"  // 4
    "Form = Person\nType = Person\nFirstName = Ann\nLastName = Lee\ncompanyname = Lee & Partner\n"
    "JobTitle = Engineer\nOfficePhoneNumber = 555-0101\nBirthday (time) = 1970-03-01\n"
    "Comment = First line\\nSecond line\nFullName = Ann Lee\n$UpdatedBy = CN=Admin\nCLabel1 = Shoe size\n"
    "Custom1 = 42\nMiscPhone2 = third@lee.example\nprimaryPhoneNumber = 555-0100\n"
    "[Document]\n"  // 8
    "Form = Group\nListName = Friends\nFirstName = Not a person\n"
    "[Document]\n"  // 12
    "Form = Person\nFirstName = Zoë\nLastName = Müller\nFullName (list) = Zoë Müller/Acme | Zoë Müller\n"
    "Categories (list) = Business | Friends\nAnniversary = not a date\nLocation (time) = 2001-02-03\n"
    "Department (number) = 5\n"
    "[Document]\n"  // 16
    "Form = Person\nFirstName =\nLastName = Solo\n";

// The seeded documents have the ids 4, 8, 12 and 16, as noted in the book's text, and the next new
// one gets 20. The store used for seeding is local to SetUp and is closed before a test touches
// the database.
class LotusKitAgent : public ::testing::Test {
protected:
    void SetUp() override {
        std::string db = inst.MakeDb("names.nsf");
        qb::notes::Store store;
        ASSERT_EQ(store.Open(db), LNSTATUS_OK);
        std::string error;
        ASSERT_TRUE(qb::notes::SeedFromText(store, kBook, &error)) << error;
        // Folder and database name come first: the error file is later read from this folder, and
        // both passes open the address book by this local name.
        util.SetTempFilePath(dir.Folder().c_str());
        util.SetLocalName("names.nsf");
        util.InitErrorReport();
    }
    std::string Dump() { return qb::test::DumpOf(inst.Data() + "/names.nsf"); }
    // The text of one document in the dump, from its header to the next.
    std::string Document(int id) {
        std::string dump = Dump();
        std::string head = "[Document " + std::to_string(id) + "]\n";
        size_t at = dump.find(head);
        if (at == std::string::npos) return "<missing>";
        // A document ends at a blank line followed by the next header. The + 1 keeps the newline
        // of its last item, and for the last document the rest of the dump is taken.
        size_t end = dump.find("\n\n[", at + head.size());
        return dump.substr(at + head.size(), end == std::string::npos ? std::string::npos : end + 1 - at - head.size());
    }
    // The error file as the pass's messages so far make it.
    std::string Error(int n) {
        // Ends the report so that the file is complete before it is read. A test that goes on to
        // another pass has to call InitErrorReport again.
        util.FiniErrorReport();
        return qb::test::ErrorEntry(dir.File("LNAddrErr.dat"), n);
    }
    // AddRec keeps its own copy, and the pointer returned is to that copy, so a test can go on
    // filling in texts after the record is queued.
    tagCxLNAddrRec* Queue(int action, int kind, const char* id) {
        tagCxLNAddrRec rec{};
        rec.nAction = action;
        rec.nKind = kind;
        qb::CopyText(rec.szID, id);
        return util.AddRec(&rec);
    }
    NotesInstall inst;
    qb::test::TempDir dir;
    // Declared last and so destroyed first, while its folder and the Notes install still exist.
    CxLNAddrUtil util;
};

TEST_F(LotusKitAgent, TheLoadReadsEveryPersonDocument) {
    ASSERT_TRUE(util.LoadFromDB());
    // Four documents are seeded and three come back: document 8 is a Group and is passed over
    // although it has a FirstName.
    ASSERT_EQ(util.GetRecCount(), 3u);
    const tagCxLNAddrRec* ann = util.GetRecAt(0);
    EXPECT_STREQ(ann->szID, "4");
    EXPECT_EQ(ann->nAction, 0);
    EXPECT_EQ(ann->nKind, 0);
    EXPECT_STREQ(ann->szFirstName, "Ann");
    EXPECT_STREQ(ann->szCompanyName, "Lee & Partner");  // item names ignore case
    EXPECT_STREQ(ann->szJobTitle, "Engineer");
    EXPECT_STREQ(ann->szBusinessPhone, "555-0101");
    EXPECT_STREQ(ann->szPrimaryPhone, "555-0100");
    EXPECT_STREQ(ann->szNote, "First line\nSecond line");
    EXPECT_STREQ(ann->szDisplayName, "Ann Lee");
    EXPECT_STREQ(ann->szCustomValue[0], "42");
    EXPECT_STREQ(ann->szCustomLabel[0], "Shoe size");
    EXPECT_STREQ(ann->szAssistantPhone, "third@lee.example");
    EXPECT_EQ(ann->dtBirthDate, 25628.0);

    const tagCxLNAddrRec* zoe = util.GetRecAt(1);
    EXPECT_STREQ(zoe->szID, "12");
    EXPECT_EQ(std::string(zoe->szFirstName), Ansi("Zoë"));
    EXPECT_STREQ(zoe->szDisplayName, "");  // text lists are not read
    EXPECT_STREQ(zoe->szCategory, "");
    EXPECT_EQ(zoe->dtAnniversary, 0.0);    // a text on a date field
    EXPECT_STREQ(zoe->szLocation, "");     // a time on a text field
    EXPECT_STREQ(zoe->szDepartment, "");   // a number

    const tagCxLNAddrRec* solo = util.GetRecAt(2);
    EXPECT_STREQ(solo->szID, "16");
    EXPECT_STREQ(solo->szFirstName, "");
    EXPECT_STREQ(solo->szLastName, "Solo");
    EXPECT_EQ(Error(0), "0");
    // The common records are the client's: the agent's load leaves them out.
    EXPECT_EQ(util.GetDataMgr()->GetRecCount(), 0);
}

// Action 2 with kind 1 and no ID makes a new document. Form and Type are added by the save, and
// fields left empty do not appear as items.
TEST_F(LotusKitAgent, ANewContactGetsItsFormAndTheItemsThatHoldText) {
    tagCxLNAddrRec* rec = Queue(2, 1, "");
    qb::CopyText(rec->szFirstName, Ansi("Jürgen"));
    qb::CopyText(rec->szLastName, Ansi("Groß"));
    ASSERT_TRUE(util.SaveToDB());
    EXPECT_EQ(Error(0), "0");
    EXPECT_EQ(Document(20), "Form = Person\nType = Person\nFirstName = Jürgen\nLastName = Groß\n");
}

TEST_F(LotusKitAgent, AChangeWritesWhatChangedAndLeavesTheRest) {
    ASSERT_TRUE(util.LoadFromDB());
    // Taken before the save, as the text that document 12 must still have afterwards.
    const std::string before12 = Document(12);
    tagCxLNAddrRec* ann = util.GetRecAt(0);
    // Action 2 with kind 2 changes an existing document, found by the record's ID. The load left
    // both at 0, which is why they are set here.
    ann->nAction = 2;
    ann->nKind = 2;
    ann->szBusinessPhone[0] = '\0';              // emptied: the item stays
    qb::CopyText(ann->szJobTitle, "ENGINEER");    // case only: unchanged
    qb::CopyText(ann->szCompanyName, "Lee Partners");
    qb::CopyText(ann->szNote, "A new note");      // the note is written
    ann->dtBirthDate = 0;                         // no date: the item stays
    ann->dtAnniversary = 36526.0;                 // 2000-01-01
    qb::CopyText(ann->szPersonalEmail2, "ann@home.example");
    tagCxLNAddrRec* zoe = util.GetRecAt(1);
    // This record is queued as a change too, but its three new texts meet items of another type.
    // Nothing is written over them and the document stays the same to the letter.
    zoe->nAction = 2;
    zoe->nKind = 2;
    qb::CopyText(zoe->szDisplayName, Ansi("Zoë Müller"));  // the note holds a text list
    qb::CopyText(zoe->szCategory, "Family");                // likewise
    qb::CopyText(zoe->szDepartment, "Sales");               // the note holds a number
    ASSERT_TRUE(util.SaveToDB());
    EXPECT_EQ(Error(0), "0");
    // Changed items keep their place in the document, with the company item now in the table's
    // spelling in place of "companyname". Items the document did not have, email_5 and
    // Anniversary, come at the end.
    EXPECT_EQ(Document(4),
              "Form = Person\nType = Person\nFirstName = Ann\nLastName = Lee\nCompanyName = Lee Partners\n"
              "JobTitle = Engineer\nOfficePhoneNumber = 555-0101\nBirthday (time) = 1970-03-01\n"
              "Comment = A new note\nFullName = Ann Lee\n$UpdatedBy = CN=Admin\nCLabel1 = Shoe size\nCustom1 = 42\n"
              "MiscPhone2 = third@lee.example\nprimaryPhoneNumber = 555-0100\nemail_5 = ann@home.example\n"
              "Anniversary (time) = 2000-01-01 00:00:00\n");
    EXPECT_EQ(Document(12), before12);
}

TEST_F(LotusKitAgent, DeletionsAndRecordsWithoutANote) {
    // A changed record without a note cannot be written: nothing of the
    // submit is kept.
    Queue(3, 0, "16");
    // Queued after the deletion of 16, so the check that 16 still exists shows that the deletion
    // was dropped along with the failed change.
    Queue(2, 2, "");
    EXPECT_FALSE(util.SaveToDB());
    EXPECT_EQ(Error(0), "2");
    EXPECT_EQ(Error(1), "Failed to call NSFNoteOpen, error code=" + std::to_string(LNERR_INVALID_NOTE));
    EXPECT_NE(Document(16), "<missing>");
    // A deletion without a note and an unknown kind are passed over.
    util.ClearAll();
    // Error() closed the report of the first pass; a new one is started so that the count read at
    // the end belongs to the second pass alone.
    util.InitErrorReport();
    Queue(3, 0, "0");
    Queue(3, 0, "");
    Queue(3, 0, "16");
    Queue(2, 3, "4");  // no such kind: nothing
    ASSERT_TRUE(util.SaveToDB());
    EXPECT_EQ(Document(16), "<missing>");
    EXPECT_EQ(Error(0), "0");
    // The record with kind 3 named document 4, so its survival shows that the unknown kind neither
    // deleted it nor stopped the deletion of 16.
    EXPECT_NE(Document(4), "<missing>");
}

}  // namespace
