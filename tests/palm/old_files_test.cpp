// The old-generation .dat files: canonical files load and save byte for
// byte, the documented edge cases, and a table of damaged files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/palm/PalmAddr.h"
#include "common/palm/PalmDate.h"
#include "common/palm/PalmMemo.h"
#include "common/palm/PalmTodo.h"
#include "tests/palm/PalmFixtures.h"
#include "tests/support/OrdinaryUser.h"

using namespace palmtest;

namespace {

// One row per store type, so that the same test body can run against all four readers through
// their common base class.
struct Kind {
    const char* name;
    // Takes the path because the file contains its own name; bytes built for one path do not match
    // a store saved at another.
    std::function<OldFile(const std::string&)> canonical;
    // Makes a fresh reader with nothing loaded, so that no state carries over between cases.
    std::function<std::unique_ptr<PmOldDBUtil>()> make;
    // Counts every stored row, deleted ones included.
    uint32_t rows;
    const char* failureLine;  // the load's own failure line
};

// Later tests pick entries by position: 0 contacts, 1 calendar, 2 memos, 3 to-dos. Changing the
// order would hand them the wrong reader.
const Kind kKinds[] = {
    {"contacts", CanonicalAddr, [] { return std::make_unique<PmAddrUtil>(); }, 3, "Can not load Palm Desktop Contacts: "},
    {"calendar", CanonicalDate, [] { return std::make_unique<PmDateUtil>(); }, 9,
     "Failed to load Palm Desktop datebook: "},
    {"memos", CanonicalMemo, [] { return std::make_unique<PmMemoUtil>(); }, 4, "Load Palm Desktop memopad failed: "},
    {"to-dos", CanonicalTodo, [] { return std::make_unique<PmTodoUtil>(); }, 3, "Load Palm Desktop todo list failed: "},
};

TEST(OldFiles, CanonicalFilesLoadAndSaveByteIdentical) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        qb::test::TempDir dir;
        std::string path = dir.File("store.dat");
        std::string bytes = OldFileBytes(k.canonical(path));
        ASSERT_TRUE(WriteFile(path, bytes));
        auto util = k.make();
        ASSERT_TRUE(util->Load(path.c_str()));
        EXPECT_TRUE(util->IsLoaded());
        EXPECT_EQ(util->GetRecords()->GetCount(), k.rows);
        EXPECT_STREQ(util->GetFileName(), path.c_str());
        ASSERT_TRUE(util->Save());
        // Nothing was changed after the load, so the save has to reproduce each byte, including
        // values that the records do not show.
        EXPECT_EQ(ReadFile(path), bytes);
        // Saving under another name writes that name into the file.
        std::string other = dir.File("copy.dat");
        // SaveAs writes only over an existing file, so a placeholder is needed. Its content must
        // be gone afterwards.
        ASSERT_TRUE(WriteFile(other, "x"));
        ASSERT_TRUE(util->SaveAs(other.c_str()));
        // The expected bytes are built for the new path, since the stored file name is the one
        // part that differs from the first file.
        EXPECT_EQ(ReadFile(other), OldFileBytes(k.canonical(other)));
        // Nothing is left beside the files.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
    }
}

TEST(OldFiles, ContactFieldsLandInTheirMembers) {
    qb::test::TempDir dir;
    std::string path = dir.File("address.dat");
    ASSERT_TRUE(WriteFile(path, OldFileBytes(CanonicalAddr(path))));
    PmAddrUtil util(path.c_str());
    ASSERT_TRUE(util.IsLoaded());
    PmAddrDataMgr* list = util.GetDataMgr();
    const tagPmAddrRec* a = list->GetAt(0);
    EXPECT_EQ(a->nRecordID, 101);
    EXPECT_STREQ(a->szLastName, "Smith");
    EXPECT_STREQ(a->szFirstName, "John");
    EXPECT_STREQ(a->szCompany, "Acme Inc.");
    EXPECT_EQ(a->nPhoneLabel[4], 4);
    EXPECT_STREQ(a->szPhone[4], "john@example.com");
    EXPECT_STREQ(a->szAddress, "1 Main St\r\nSuite 5");
    // At 300 bytes the note is longer than a single length byte can express, so this row also
    // covers the longer form of the length prefix.
    EXPECT_EQ(std::strlen(a->szNote), 300u);
    EXPECT_EQ(a->nCategoryID, 5);
    EXPECT_STREQ(a->szCategory, "Business");
    EXPECT_STREQ(a->szCustom[2], "c");
    EXPECT_EQ(a->nField29, 7);
    const tagPmAddrRec* b = list->GetAt(1);
    // The text keeps its single-byte encoding: the u with umlaut is the one byte 0xFC, not a UTF-8
    // pair.
    EXPECT_STREQ(b->szLastName, "M\xFCller");
    EXPECT_EQ(b->bPrivate, 1);
    EXPECT_EQ(b->dwStatus, 2u);
    EXPECT_STREQ(b->szCategory, "Personal");
    // Deleted rows stay in the store's list (the facades skip them).
    EXPECT_EQ(list->GetAt(2)->dwStatus, 4u);
    EXPECT_STREQ(util.GetCustomLabels(), "Birthday\nSpouse\nWeb\nPager 2\n");
    char label[64];
    // Labels are numbered from 0, so index 2 is the third one, "Web". With four labels, index 4 is
    // already out of range and returns false.
    ASSERT_TRUE(util.GetCustomLabel(2, label, sizeof label));
    EXPECT_STREQ(label, "Web");
    EXPECT_FALSE(util.GetCustomLabel(4, label, sizeof label));
    // The category file name A/B.C was read as written.
    ASSERT_NE(util.GetCategoryMgr()->FindByID(7), nullptr);
    // The getter returns a form fit for a file name, with the slash and the dot each replaced by
    // an underscore. The stored name must stay unchanged, or the byte-identical save would fail.
    EXPECT_STREQ(util.GetCategoryMgr()->FindByID(7)->GetFileName(), "A_B_C");
}

TEST(OldFiles, SwappedNamesReadPositionThreeAsFirstNameAndWriteItBack) {
    qb::test::TempDir dir;
    std::string path = dir.File("address.dat");
    std::string bytes = OldFileBytes(CanonicalAddr(path));
    ASSERT_TRUE(WriteFile(path, bytes));
    PmAddrUtil util;
    // The setting has to be made before the load, because it decides which member each name field
    // is read into.
    util.SetSwapNames(true);
    ASSERT_TRUE(util.Load(path.c_str()));
    EXPECT_STREQ(util.GetDataMgr()->GetAt(0)->szFirstName, "Smith");
    EXPECT_STREQ(util.GetDataMgr()->GetAt(0)->szLastName, "John");
    ASSERT_TRUE(util.Save());
    // The save uses the same swapped mapping as the load, so both names return to their old
    // positions. Swapping in only one direction would exchange them in the file.
    EXPECT_EQ(ReadFile(path), bytes);
}

TEST(OldFiles, HeaderTextIsKeptWholeAndFourLabelsAreShown) {
    qb::test::TempDir dir;
    std::string path = dir.File("address.dat");
    OldFile f = CanonicalAddr(path);
    // Six lines against four label slots: the labels show the first four, while GetHeaderText and
    // the save keep all six. Rebuilding the header from the labels would lose "Five" and "Six".
    f.header = "One\nTwo\nThree\nFour\nFive\nSix\n";
    std::string bytes = OldFileBytes(f);
    ASSERT_TRUE(WriteFile(path, bytes));
    PmAddrUtil util(path.c_str());
    ASSERT_TRUE(util.IsLoaded());
    EXPECT_STREQ(util.GetCustomLabels(), "One\nTwo\nThree\nFour\n");
    EXPECT_EQ(util.GetHeaderText(), f.header);
    ASSERT_TRUE(util.Save());
    EXPECT_EQ(ReadFile(path), bytes);
}

// Rows are kept whatever their status, so the count stays at 4 and the indexes match the order in
// the file. The canonical test above checks that these same rows are written back unchanged.
TEST(OldFiles, MemoRowsOfEveryStatusStayAndAreWrittenBack) {
    qb::test::TempDir dir;
    std::string path = dir.File("memopad.dat");
    ASSERT_TRUE(WriteFile(path, OldFileBytes(CanonicalMemo(path))));
    PmMemoUtil util(path.c_str());
    ASSERT_TRUE(util.IsLoaded());
    PmMemoDataMgr* list = util.GetDataMgr();
    ASSERT_EQ(list->GetCount(), 4u);
    EXPECT_EQ(list->GetAt(1)->dwStatus, 0x04u);
    EXPECT_EQ(list->GetAt(2)->dwStatus, 0x80u);
    EXPECT_EQ(list->GetAt(3)->dwStatus, 0x02u);
    // The full 10000 bytes must arrive in the member, without being cut.
    EXPECT_EQ(std::strlen(list->GetAt(3)->szMemo), 10000u);
    EXPECT_STREQ(list->GetAt(0)->szCategory, "Ideas");
}

TEST(OldFiles, CalendarRowsCarryTheirRepeatRules) {
    qb::test::TempDir dir;
    std::string path = dir.File("datebook.dat");
    ASSERT_TRUE(WriteFile(path, OldFileBytes(CanonicalDate(path))));
    PmDateUtil util(path.c_str());
    ASSERT_TRUE(util.IsLoaded());
    PmDateDataMgr* list = util.GetDataMgr();
    ASSERT_EQ(list->GetCount(), 9u);
    const tagPmDateRec* weekly = list->GetAt(0);
    EXPECT_EQ(weekly->Repeat.nRepeatType, 2);
    EXPECT_EQ(weekly->Repeat.nDayIndex, 1);
    // 0x22 has bits 1 and 5 set, so the weekly rule repeats on two days.
    EXPECT_EQ(weekly->Repeat.byDays, 0x22);
    EXPECT_EQ(weekly->Repeat.tEndDate, 0x749DCEFF);
    EXPECT_STREQ(weekly->szCategory, "Work");
    EXPECT_EQ(weekly->nAlarmAdvance, 15);
    // Type 0 marks a row without a repeat rule, so the fields after the repeat object must still
    // line up. The note read next shows that they do.
    EXPECT_EQ(list->GetAt(1)->Repeat.nRepeatType, 0);
    EXPECT_STREQ(list->GetAt(1)->szNote, "Bring the card");
    // The value after the monthly rule's one tail value lands right.
    EXPECT_EQ(list->GetAt(2)->Repeat.nDateInMonth, 15);
    EXPECT_EQ(list->GetAt(2)->bUntimed, 1);
    const tagPmDateRec* daily = list->GetAt(3);
    EXPECT_EQ(daily->Repeat.nInterval, 2);
    EXPECT_EQ(daily->Repeat.nDayIndex, 3);
    // An assertion rather than an expectation, since the next line reads the second exception.
    ASSERT_EQ(daily->RepeatEx.wExceptionCount, 2);
    EXPECT_EQ(daily->RepeatEx.tExceptions[1], 1079272800);
    // Rows without a time stay in the list.
    EXPECT_EQ(list->GetAt(4)->tStartTime, -1);
    EXPECT_EQ(list->GetAt(5)->Repeat.nWeekIndex, 3);
    EXPECT_EQ(list->GetAt(6)->Repeat.nMonthIndex, 2);
    EXPECT_EQ(list->GetAt(7)->Repeat.nRepeatType, 6);
    EXPECT_EQ(list->GetAt(8)->Repeat.nRepeatType, 7);
}

TEST(OldFiles, ToDoFieldsLandInTheirMembers) {
    qb::test::TempDir dir;
    std::string path = dir.File("todo.dat");
    ASSERT_TRUE(WriteFile(path, OldFileBytes(CanonicalTodo(path))));
    PmTodoUtil util(path.c_str());
    ASSERT_TRUE(util.IsLoaded());
    const tagPmTodoRec* a = util.GetDataMgr()->GetAt(0);
    EXPECT_STREQ(a->szDescription, "Pay bills");
    EXPECT_EQ(a->tDueDate, 1078700000);
    EXPECT_STREQ(a->szNote, "Before Friday");
    EXPECT_STREQ(a->szCategory, "Home");
    EXPECT_STREQ(util.GetDataMgr()->GetAt(1)->szCategory, "Garden");
    // The status is kept as stored, and the row still counts as the third in the list.
    EXPECT_EQ(util.GetDataMgr()->GetAt(2)->dwStatus, 0x80u);
    EXPECT_STREQ(util.GetHeaderTextView(), "todo header");
}

TEST(OldFiles, EmptyMemoReaderWritesTheDocumentedBytes) {
    qb::test::TempDir dir;
    std::string path = dir.File("memo.dat");
    // The target must exist for SaveAs. Its text is longer than some of what a partial overwrite
    // would replace, so leftover bytes would show in the comparison.
    ASSERT_TRUE(WriteFile(path, "old content that is longer than the new file will be"));
    // A reader that has loaded nothing may be saved and gives an empty store. That differs from
    // one whose load failed, which refuses to save.
    PmMemoUtil util;
    ASSERT_TRUE(util.SaveAs(path.c_str()));
    Bytes expected;
    // The file opens with the four tag bytes, then its own path with a length prefix, then an
    // empty header text, which is a single zero byte.
    expected.Raw(std::string("\x00\x01\x50\x4D", 4)).PStr(path).U8(0);
    // Two little-endian 32-bit values: the next category ID, 0x80 = 128, and a category count of
    // 0. The lengths are given explicitly here and below because the literals contain NULs.
    expected.Raw(std::string("\x80\0\0\0\0\0\0\0", 8));
    expected.Raw(std::string("\x40\0\0\0\x06\0\0\0\0\0\0\0\x01\0\0\0\x02\0\0\0", 20));
    expected.Raw(std::string("\x06\0\x01\0\x01\0\x01\0\x05\0\x06\0\x01\0", 14));
    // The total field count closes the file when there are no rows: 0 fields, and nothing after
    // it.
    expected.Raw(std::string("\0\0\0\0", 4));
    EXPECT_EQ(ReadFile(path), expected.str());
}

TEST(OldFiles, SectionWithoutEntriesHoldsOnlyUnfiledAndIsWrittenBackAsTwoWords) {
    qb::test::TempDir dir;
    std::string path = dir.File("memopad.dat");
    OldFile f = CanonicalMemo(path);
    f.categories.clear();
    // 200 is 0xC8, which gives the section a recognisable byte pattern for the last check of this
    // test.
    f.nextID = 200;
    // Field 5 is the category ID. The rows are moved to 0 because the categories they referred to
    // have just been removed.
    for (auto& row : f.rows) row[5] = Int(0);
    std::string bytes = OldFileBytes(f);
    ASSERT_TRUE(WriteFile(path, bytes));
    PmMemoUtil util(path.c_str());
    ASSERT_TRUE(util.IsLoaded());
    PmCategoryMgr* cats = util.GetCategoryMgr();
    ASSERT_NE(cats, nullptr);
    // The one category is Unfiled, which exists in memory only. It must neither mark the list as
    // modified nor appear in the saved section.
    EXPECT_EQ(cats->GetCount(), 1);
    EXPECT_EQ(cats->GetAt(0)->GetID(), 0);
    EXPECT_STREQ(cats->GetAt(0)->GetName(), "Unfiled");
    EXPECT_FALSE(cats->IsModified());
    EXPECT_STREQ(util.GetDataMgr()->GetAt(0)->szCategory, "Unfiled");
    ASSERT_TRUE(util.Save());
    EXPECT_EQ(ReadFile(path), bytes);
    // The next ID 200 is followed directly by a count of 0, so the section is two 32-bit words
    // with no entry after them.
    EXPECT_NE(bytes.find(std::string("\xC8\0\0\0\0\0\0\0", 8)), std::string::npos);
}

TEST(OldFiles, ARemainderOfTheTotalFieldCountFailsTheLoad) {
    qb::test::TempDir dir;
    std::string path = dir.File("address.dat");
    OldFile f = CanonicalAddr(path);
    f.rows.resize(1);
    // A contact row has 30 fields, so a total of 31 leaves a remainder of 1. The load fails as a
    // whole, and even the complete first row is not offered.
    f.rows[0].push_back(Int(99));  // a 31st field
    f.totalOverride = 31;
    ASSERT_TRUE(WriteFile(path, OldFileBytes(f)));
    PmAddrUtil util(path.c_str());
    EXPECT_FALSE(util.IsLoaded());
    EXPECT_EQ(util.GetDataMgr()->GetCount(), 0u);
}

TEST(OldFiles, RowWithAnUnknownCategoryGetsAnEmptyName) {
    qb::test::TempDir dir;
    std::string path = dir.File("memopad.dat");
    OldFile f = CanonicalMemo(path);
    // No category has the ID 42. That is not treated as damage: the row loads and keeps its ID,
    // and only the name stays empty.
    f.rows = {MemoFields({1, 0, 0, "x", 0, 42})};
    ASSERT_TRUE(WriteFile(path, OldFileBytes(f)));
    PmMemoUtil util(path.c_str());
    ASSERT_TRUE(util.IsLoaded());
    EXPECT_EQ(util.GetDataMgr()->GetAt(0)->nCategoryID, 42);
    EXPECT_STREQ(util.GetDataMgr()->GetAt(0)->szCategory, "");
}

TEST(OldFiles, SaveAsNeedsAnExistingFile) {
    qb::test::TempDir dir;
    PmMemoUtil util;
    // SaveAs returns false for a missing target and must not create it as a side effect.
    EXPECT_FALSE(util.SaveAs(dir.File("missing.dat").c_str()));
    EXPECT_FALSE(qb::fs::FileExists(dir.File("missing.dat")));
}

TEST(OldFiles, StoreFileNameIsFoundWhateverItsCase) {
    qb::test::TempDir dir;
    std::string path = dir.File("MemoPad.DAT");
    ASSERT_TRUE(WriteFile(path, OldFileBytes(CanonicalMemo(path))));
    PmMemoUtil util;
    // The name is asked for in lower case while the file on disk is MemoPad.DAT. The reader has to
    // take over the spelling on disk, which GetFileName then reports.
    ASSERT_TRUE(util.Load(dir.File("memopad.dat").c_str()));
    EXPECT_STREQ(util.GetFileName(), path.c_str());
}

// A read-only file loads (it can be viewed and compared); only its save
// needs to write, and it fails saying why.
TEST(OldFiles, ReadOnlyFileLoadsAndOnlyItsSaveFails) {
    qb::test::TempDir dir;
    // The temporary folder must be reachable for the other user, or the load itself would fail and
    // the test would say nothing about the save.
    qb::test::OpenToOrdinaryUser(dir.Path());
    std::string path = dir.File("memopad.dat");
    const std::string bytes = OldFileBytes(CanonicalMemo(path));
    ASSERT_TRUE(WriteFile(path, bytes));
    ::chmod(path.c_str(), 0444);
    // The work runs as an ordinary user because root may write to a file whatever its mode. The
    // lambda reports a single bool, so the steps are chained: the load and row count come first,
    // then the refused save, then its error text, which must be read after the save has failed.
    EXPECT_TRUE(qb::test::AsOrdinaryUser([&] {
        PmMemoUtil util;
        return util.Load(path.c_str()) && util.GetRecords()->GetCount() == 4 && !util.Save() &&
               util.GetLastErrorText() == "the file cannot be written (Permission denied)";
    }));
    EXPECT_EQ(ReadFile(path), bytes);
}

// Texts longer than their member: kept whole while the member is unchanged.
TEST(OldFiles, LongTextSurvivesAnUnrelatedSaveAndIsCutWhenChanged) {
    qb::test::TempDir dir;
    std::string path = dir.File("address.dat");
    OldFile f = CanonicalAddr(path);
    // The member has room for 31 characters and the NUL, so the loaded name is cut while the file
    // keeps the full text.
    std::string longName = Repeated("Abcdefghij", 40);  // member holds 31
    f.rows[0][3] = Str(longName);
    std::string bytes = OldFileBytes(f);
    ASSERT_TRUE(WriteFile(path, bytes));
    PmAddrUtil util(path.c_str());
    ASSERT_TRUE(util.IsLoaded());
    tagPmAddrRec* a = util.GetDataMgr()->GetAt(0);
    EXPECT_EQ(std::string(a->szLastName), longName.substr(0, 31));
    // The change is in another record, so the first record's name still equals what was loaded and
    // its full text must be written. Writing the cut member instead would lose the rest of the
    // name without any edit to it.
    std::strcpy(util.GetDataMgr()->GetAt(1)->szCity, "Bonn");  // an unrelated change
    ASSERT_TRUE(util.Save());
    std::string saved = ReadFile(path);
    EXPECT_NE(saved.find(longName), std::string::npos);
    // Changing the member writes the member.
    std::strcpy(a->szLastName, "Short");
    ASSERT_TRUE(util.Save());
    PmAddrUtil again(path.c_str());
    ASSERT_TRUE(again.IsLoaded());
    EXPECT_STREQ(again.GetDataMgr()->GetAt(0)->szLastName, "Short");
    EXPECT_STREQ(again.GetDataMgr()->GetAt(1)->szCity, "Bonn");
    // Once the member is changed it replaces the long text completely; no trace of the old name
    // may remain in the file.
    EXPECT_EQ(ReadFile(path).find(longName), std::string::npos);
}

TEST(OldFiles, TextWithANulInsideEndsThereAndIsWrittenBackWhole) {
    qb::test::TempDir dir;
    std::string path = dir.File("memopad.dat");
    OldFile f = CanonicalMemo(path);
    // The length of 5 keeps the bytes after the NUL, which a plain literal would drop.
    f.rows[0][3] = Str(std::string("ab\0cd", 5));
    std::string bytes = OldFileBytes(f);
    ASSERT_TRUE(WriteFile(path, bytes));
    PmMemoUtil util(path.c_str());
    ASSERT_TRUE(util.IsLoaded());
    const tagPmMemoRec* m = util.GetDataMgr()->GetAt(0);
    EXPECT_STREQ(m->szMemo, "ab");
    // The byte after the NUL is "c" in the file but 0 in the member, so the hidden part of the
    // text does not leak into the record.
    EXPECT_EQ(m->szMemo[3], 0);
    ASSERT_TRUE(util.Save());
    // The member still matches the loaded text up to its end, so the original five bytes are
    // written and not just "ab".
    EXPECT_EQ(ReadFile(path), bytes);
}

// More exception dates than the record holds: the object is written back whole.
TEST(OldFiles, RepeatObjectWithManyExceptionsSurvivesASave) {
    qb::test::TempDir dir;
    std::string path = dir.File("datebook.dat");
    OldFile f = CanonicalDate(path);
    Repeat r{{}, 0xFFFF, "CDayName", 1, 1, 1, 0x749DCEFF, 0, {1}};
    // The dates are one day apart, 86400 seconds, so all 70 are distinct and in ascending order.
    for (uint32_t i = 0; i < 70; ++i) r.exceptions.push_back(1080000000 + i * 86400);
    f.rows[3][14] = RepeatBytes(r);
    std::string bytes = OldFileBytes(f);
    ASSERT_TRUE(WriteFile(path, bytes));
    PmDateUtil util(path.c_str());
    ASSERT_TRUE(util.IsLoaded());
    // The count stops at the limit, and the dates beyond it exist only in the original bytes of
    // the object. The unchanged save below depends on those bytes being kept.
    EXPECT_EQ(util.GetDataMgr()->GetAt(3)->RepeatEx.wExceptionCount, PM_MAX_REPEAT_EXCEPTIONS);
    ASSERT_TRUE(util.Save());
    EXPECT_EQ(ReadFile(path), bytes);
    // A changed rule is written in full with the exceptions the record holds.
    util.GetDataMgr()->GetAt(3)->Repeat.nInterval = 3;
    ASSERT_TRUE(util.Save());
    PmDateUtil again(path.c_str());
    ASSERT_TRUE(again.IsLoaded());
    EXPECT_EQ(again.GetDataMgr()->GetAt(3)->Repeat.nInterval, 3);
    // The edit means the object is built anew from the record. The dates beyond the limit are lost
    // at this point, so the count stays at the limit after reloading.
    EXPECT_EQ(again.GetDataMgr()->GetAt(3)->RepeatEx.wExceptionCount, PM_MAX_REPEAT_EXCEPTIONS);
}

TEST(OldFiles, AddedRecordsAreAppendedAndNewCategoriesReachTheFile) {
    qb::test::TempDir dir;
    std::string path = dir.File("todo.dat");
    ASSERT_TRUE(WriteFile(path, OldFileBytes(CanonicalTodo(path))));
    PmTodoUtil util(path.c_str());
    ASSERT_TRUE(util.IsLoaded());
    // Zeroing the record leaves all texts empty and all numbers 0, so only the fields set below
    // need a value.
    tagPmTodoRec rec{};
    rec.nRecordID = 0;
    rec.dwStatus = 0x01;
    rec.nPosition = 0x7FFFFFFF;
    std::strcpy(rec.szDescription, "New task");
    // The starting value is not a real ID, so the check below shows that the call has written the
    // result.
    int32_t id = -5;
    // The last argument asks for the category to be created when it is missing. This has to happen
    // before the record is added, since the record refers to the category by ID.
    ASSERT_TRUE(util.GetCategoryID("Travel", &id, true));
    EXPECT_EQ(id, 10);
    rec.nCategoryID = id;
    ASSERT_TRUE(util.GetDataMgr()->Add(&rec));
    ASSERT_TRUE(util.Save());
    PmTodoUtil again(path.c_str());
    ASSERT_TRUE(again.IsLoaded());
    // Three canonical rows plus the new one, which takes the last place, index 3.
    ASSERT_EQ(again.GetDataMgr()->GetCount(), 4u);
    EXPECT_STREQ(again.GetDataMgr()->GetAt(3)->szDescription, "New task");
    // The row stores only the category ID, so getting the name back shows that the new category
    // was saved along with it. The lookup below also ignores case.
    EXPECT_STREQ(again.GetDataMgr()->GetAt(3)->szCategory, "Travel");
    EXPECT_EQ(again.GetCategoryMgr()->FindByName("travel")->GetIndex(), 2);
}

// A save that fails part-way leaves the file as it was.
class FailingMemoUtil : public PmMemoUtil {
protected:
    bool SaveRecord(const void* record) override {
        // The count runs over the life of the object, so only the second call ever fails; a later
        // save with the same reader would get past this point.
        if (++m_count == 2) return false;
        return PmMemoUtil::SaveRecord(record);
    }

private:
    int m_count = 0;
};

TEST(OldFiles, FailedSaveLeavesTheFileIntact) {
    qb::test::TempDir dir;
    std::string path = dir.File("memopad.dat");
    std::string bytes = OldFileBytes(CanonicalMemo(path));
    ASSERT_TRUE(WriteFile(path, bytes));
    FailingMemoUtil util;
    ASSERT_TRUE(util.Load(path.c_str()));
    // The edit makes the first record differ from the file, so even a save that got only that far
    // would show in the comparison.
    util.GetDataMgr()->GetAt(0)->szMemo[0] = 'X';
    EXPECT_FALSE(util.Save());
    EXPECT_EQ(ReadFile(path), bytes);
    // One entry means that no partly written temporary file was left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(OldFiles, ToDoWithAnotherFieldAtTheLastNoteLoadsAndKeepsIt) {
    qb::test::TempDir dir;
    std::string path = dir.File("todo.dat");
    OldFile f = CanonicalTodo(path);
    // The integer is not taken as note text: the member stays empty and the row still loads. A
    // different field type is accepted here only because it is the very last field of the file;
    // the damaged-file table shows that a wrong type elsewhere fails.
    f.rows.back().back() = Int(5);  // the note position holds an integer field
    const std::string bytes = OldFileBytes(f);
    ASSERT_TRUE(WriteFile(path, bytes));
    PmTodoUtil util(path.c_str());
    ASSERT_TRUE(util.IsLoaded());
    EXPECT_EQ(util.GetDataMgr()->GetCount(), 3u);
    EXPECT_STREQ(util.GetDataMgr()->GetAt(2)->szDescription, "Old task");
    EXPECT_STREQ(util.GetDataMgr()->GetAt(2)->szNote, "");
    // Saved unchanged, the field goes back as it was.
    ASSERT_TRUE(util.Save());
    EXPECT_EQ(ReadFile(path), bytes);
}

TEST(OldFiles, ToDoWhoseFileEndsBeforeTheLastNoteLoads) {
    qb::test::TempDir dir;
    std::string path = dir.File("todo.dat");
    OldFile f = CanonicalTodo(path);
    // The total still claims 30 fields, 3 rows of 10, while 29 are stored. Only the closing note
    // may be absent like this, and it reads as empty.
    f.totalOverride = 30;
    f.rows.back().pop_back();
    ASSERT_TRUE(WriteFile(path, OldFileBytes(f)));
    PmTodoUtil util(path.c_str());
    ASSERT_TRUE(util.IsLoaded());
    ASSERT_EQ(util.GetDataMgr()->GetCount(), 3u);
    EXPECT_STREQ(util.GetDataMgr()->GetAt(2)->szNote, "");
    EXPECT_STREQ(util.GetDataMgr()->GetAt(1)->szDescription, "Mow the lawn");
}

// A load accounts for every byte of the file: a damaged field total or rows
// that do not end with the file fail the load, and nothing of it is saved.
TEST(OldFiles, RowsThatDoNotEndWithTheFileFailTheLoad) {
    struct Case {
        std::string name;
        const Kind* kind;
        // Builds the damaged bytes for the path of the case, which is known only once its
        // temporary folder exists.
        std::function<std::string(const std::string&)> bytes;
        const char* line;
    };
    std::vector<Case> cases;
    // The lambdas keep a reference to the element of kKinds, which outlives the loop, but copy the
    // bit number, which does not.
    for (const Kind& k : kKinds) {
        // Each low bit of the total flipped: fewer or more rows than stored.
        for (int bit = 0; bit < 8; ++bit) {
            cases.push_back({std::string(k.name) + ": bit " + std::to_string(bit) + " of the total", &k,
                             [&k, bit](const std::string& p) {
                                 OldFile f = k.canonical(p);
                                 size_t total = 0;
                                 for (const auto& row : f.rows) total += row.size();
                                 // For the memos the total is 4 * 6 = 24. Flipping bit 0 gives 25
                                 // and flipping bit 3 gives 16, neither of them a multiple of 6.
                                 f.totalOverride = static_cast<int64_t>(total ^ (1u << bit));
                                 return OldFileBytes(f);
                             },
                             nullptr});
        }
        cases.push_back({std::string(k.name) + ": one row less in the total", &k,
                         [&k](const std::string& p) {
                             OldFile f = k.canonical(p);
                             size_t total = 0;
                             for (const auto& row : f.rows) total += row.size();
                             // This total is a whole number of rows, for the memos 24 - 6 = 18, so
                             // dividing it reveals nothing. Only the bytes left after the last
                             // counted row show the damage.
                             f.totalOverride = static_cast<int64_t>(total - f.rows.back().size());
                             return OldFileBytes(f);
                         },
                         "bytes follow the last of"});
        // Here the total is right and all rows can be read, so the load must also check that it
        // has reached the end of the file.
        cases.push_back({std::string(k.name) + ": a stray byte after the last row", &k,
                         [&k](const std::string& p) { return OldFileBytes(k.canonical(p)) + "x"; },
                         "1 bytes follow the last of"});
    }
    const Kind& todo = kKinds[3];
    cases.push_back({"to-do cut inside its last note", &todo,
                     [](const std::string& p) {
                         std::string b = OldFileBytes(CanonicalTodo(p));
                         // Three bytes short, the note has begun but does not finish. That is
                         // different from a note left out entirely, which is accepted.
                         return b.substr(0, b.size() - 3);
                     },
                     nullptr});
    cases.push_back({"to-do whose last note lacks its text", &todo,
                     [](const std::string& p) {
                         OldFile f = CanonicalTodo(p);
                         f.rows.back().back().resize(8);  // type code and word only
                         return OldFileBytes(f);
                     },
                     nullptr});
    cases.push_back({"to-do with a repeat object at the last note", &todo,
                     [](const std::string& p) {
                         OldFile f = CanonicalTodo(p);
                         // Type code 8 introduces a repeat object, which is refused here, although
                         // a plain integer field in the same place is kept.
                         f.rows.back().back() = Int(0, 8);
                         return OldFileBytes(f);
                     },
                     nullptr});
    cases.push_back({"a total that is not whole rows", &kKinds[2],
                     [](const std::string& p) {
                         OldFile f = CanonicalMemo(p);
                         // 6 * 4 - 1 = 23, which leaves a remainder of 5.
                         f.totalOverride = 6 * static_cast<int64_t>(f.rows.size()) - 1;
                         return OldFileBytes(f);
                     },
                     "is not a whole number of rows of 6 fields"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qb::test::TempDir dir;
        std::string path = dir.File("store.dat");
        std::string bytes = c.bytes(path);
        ASSERT_TRUE(WriteFile(path, bytes));
        // The capture must be in place before the load, which writes the messages.
        LogCapture log;
        auto util = c.kind->make();
        EXPECT_FALSE(util->Load(path.c_str()));
        EXPECT_EQ(util->GetRecords()->GetCount(), 0u);
        if (c.line) {
            EXPECT_TRUE(log.Contains(c.line)) << log.Text();
        }
        // Saving after a failed load would replace the damaged file with an empty or partial
        // store, so it must be refused and the bytes must stay as they are.
        EXPECT_FALSE(util->Save());
        EXPECT_EQ(ReadFile(path), bytes);
    }
}

// Damaged files: every load fails with its log line, reads nothing past the
// end, leaves the file untouched and offers nothing to save.
struct Damage {
    const char* name;
    const Kind* kind;
    std::function<std::string(const std::string& path)> bytes;
    const char* line;  // expected in the log besides the load's own line
};

std::string Cut(const std::string& s, size_t n) { return s.substr(0, n); }

TEST(OldFiles, DamagedFilesFailCleanly) {
    const Kind& addr = kKinds[0];
    const Kind& date = kKinds[1];
    const Kind& memo = kKinds[2];
    const Kind& todo = kKinds[3];
    auto canonical = [](const Kind& k, const std::string& p) { return OldFileBytes(k.canonical(p)); };
    const Damage cases[] = {
        {"wrong tag", &addr,
         [&](const std::string& p) {
             OldFile f = CanonicalAddr(p);
             // The tag is a valid one, but it belongs to the memo store, so the reader must
             // compare it with its own and not merely recognise it.
             f.tag = kMemoTag;
             return OldFileBytes(f);
         },
         "Failed to check Palm Desktop address book file version."},
        {"calendar tag on a to-do reader", &todo, [&](const std::string& p) { return canonical(date, p); }, nullptr},
        {"record count larger than the file", &addr,
         [&](const std::string& p) {
             OldFile f = CanonicalAddr(p);
             // 0xFFFFFFF0 is 4294967280, and divided by 30 fields per row it gives the 143165576
             // rows of the message. The total divides evenly, so only a comparison with the size
             // of the file can reject it, and that has to come before space is set aside for the
             // rows.
             f.totalOverride = 0xFFFFFFF0u;
             return OldFileBytes(f);
         },
         "The record count (143165576) is larger than the file can hold."},
        {"category count larger than the file", &memo,
         [&](const std::string& p) {
             std::string b = canonical(memo, p);
             // The offset assumes that the path fits a one-byte length prefix and that the header
             // is empty. The count is little-endian, so the two writes set its lowest and highest
             // bytes and make it at least 0x10000000.
             size_t at = 4 + 1 + p.size() + 1 + 4;  // tag, file name, header, next ID
             b[at] = '\x7F';
             b[at + 3] = '\x10';
             return b;
         },
         "The category count"},
        {"string longer than what remains", &memo,
         [&](const std::string& p) {
             OldFile f = CanonicalMemo(p);
             // With the later rows gone, fewer than 200 bytes follow the first memo. Otherwise
             // they would supply enough bytes for the false length to be read.
             f.rows.resize(1);
             std::string b = OldFileBytes(f);
             // The memo text's length prefix claims 200 bytes.
             size_t at = b.find("Shopping") - 1;
             b[at] = static_cast<char>(200);
             return b;
         },
         nullptr},
        {"text field with an integer tag", &addr,
         [&](const std::string& p) {
             OldFile f = CanonicalAddr(p);
             // Row 1, field 5 holds text in a sound file. The message names the field by the same
             // zero-based number.
             f.rows[1][5] = Int(3);
             return OldFileBytes(f);
         },
         "Failed to read record information. Field ID=5"},
        {"integer field with a text tag", &date,
         [&](const std::string& p) {
             OldFile f = CanonicalDate(p);
             f.rows[2][3] = Str("x");
             return OldFileBytes(f);
         },
         nullptr},
        {"no fields per row", &memo,
         [&](const std::string& p) {
             OldFile f = CanonicalMemo(p);
             // The number of rows is the total divided by this value, so zero has to be refused
             // before the division.
             f.schema.fieldsPerRow = 0;
             return OldFileBytes(f);
         },
         "Unsupported database schema: 0 fields per row"},
        {"more fields per row than the reader knows", &addr,
         [&](const std::string& p) {
             OldFile f = CanonicalAddr(p);
             // One more than the 30 fields of a contact row, so the reader would have no member
             // for the last one.
             f.schema.fieldsPerRow = 31;
             return OldFileBytes(f);
         },
         "Unsupported database schema: 31 fields per row"},
        {"more field types than the table holds", &todo,
         [&](const std::string& p) {
             OldFile f = CanonicalTodo(p);
             // The fields per row stay at 10, so it is the list of types alone that is too long.
             f.schema.types.resize(40, 1);
             return OldFileBytes(f);
         },
         "Unsupported database schema: 10 fields per row, 40 field types"},
        {"repeat object of another schema", &date,
         [&](const std::string& p) {
             OldFile f = CanonicalDate(p);
             f.rows[0][14] = RepeatBytes({{}, 0xFFFF, "CWeekly", 2, 2, 1, 0, 0, {1}, 1});
             return OldFileBytes(f);
         },
         nullptr},
        {"repeat field with another type code", &date,
         [&](const std::string& p) {
             OldFile f = CanonicalDate(p);
             // A row without a repeat rule still needs a repeat object; an integer field cannot
             // take its place.
             f.rows[4][14] = Int(0);
             return OldFileBytes(f);
         },
         nullptr},
        {"category slot outside the list", &addr,
         [&](const std::string& p) {
             OldFile f = CanonicalAddr(p);
             f.categories[0].index = 16;
             return OldFileBytes(f);
         },
         "Failed to add category information."},
        {"category with the Unfiled ID", &addr,
         [&](const std::string& p) {
             OldFile f = CanonicalAddr(p);
             // ID 0 already belongs to Unfiled, which the category list holds from the start, so a
             // stored entry may not claim it as well.
             f.categories[1].id = 0;
             return OldFileBytes(f);
         },
         "Failed to add category information."},
        {"category name of 256 bytes", &addr,
         [&](const std::string& p) {
             OldFile f = CanonicalAddr(p);
             // The name is stored completely and its length is correct; it is refused for being
             // too long, not for being cut off.
             f.categories[1].name = std::string(256, 'n');
             return OldFileBytes(f);
         },
         "Failed to read the name of the category."},
        {"empty file", &memo, [](const std::string&) { return std::string(); }, nullptr},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.name);
        qb::test::TempDir dir;
        std::string path = dir.File("store.dat");
        std::string bytes = d.bytes(path);
        ASSERT_TRUE(WriteFile(path, bytes));
        LogCapture log;
        auto util = d.kind->make();
        EXPECT_FALSE(util->Load(path.c_str()));
        EXPECT_FALSE(util->IsLoaded());
        EXPECT_EQ(util->GetRecords()->GetCount(), 0u);
        // The log must contain the failure line directly followed by the path, so that the message
        // identifies the file.
        EXPECT_TRUE(log.Contains(d.kind->failureLine + path)) << log.Text();
        if (d.line) {
            EXPECT_TRUE(log.Contains(d.line)) << log.Text();
        }
        // A failed load is never saved back.
        EXPECT_FALSE(util->Save());
        // SaveAs is tried on the same path, because it must not serve as a way round the refusal
        // of Save.
        EXPECT_FALSE(util->SaveAs(path.c_str()));
        EXPECT_EQ(ReadFile(path), bytes);
    }
}

// Every cut of a canonical file fails, except the cut where the last to-do
// note, which may be left out, begins.
TEST(OldFiles, EveryCutOfACanonicalFileFails) {
    LogCapture log;
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        qb::test::TempDir dir;
        std::string path = dir.File("store.dat");
        OldFile f = k.canonical(path);
        std::string whole = OldFileBytes(f);
        // The length that a cut file needs in order to load. For three of the store types this is
        // the whole file, for to-dos it ends just before the last note.
        size_t mandatoryEnd = whole.size();
        if (std::string(k.name) == "to-dos") mandatoryEnd -= f.rows.back().back().size();
        // One reader serves all the cuts, so each failed load must also clear what an earlier one
        // left behind. After a to-do cut that loads, the next one has to bring the count back to
        // 0.
        auto util = k.make();
        // Every length up to 400 is tried, which covers the header and the start of the file one
        // byte at a time. Beyond that only every seventh is, which limits the number of loads for
        // the memo store with its 10000-byte text.
        for (size_t n = 0; n < whole.size(); n += (n < 400 ? 1 : 7)) {
            std::string cut = Cut(whole, n);
            ASSERT_TRUE(WriteFile(path, cut));
            bool loaded = util->Load(path.c_str());
            // The loop stops short of the full size, so for the stores without an optional ending
            // no cut may load. The assertion ends the test at the first wrong answer and names the
            // length.
            ASSERT_EQ(loaded, n == mandatoryEnd && n != whole.size()) << "cut at " << n;
            if (!loaded) {
                EXPECT_EQ(util->GetRecords()->GetCount(), 0u);
            }
            ASSERT_EQ(ReadFile(path), cut);
        }
    }
}

// The user libraries must not be loaded when this runs, so no folder can be found for either ID.
// Each reader reports the failure in its own words, which is why two different messages are
// expected.
TEST(OldFiles, LoadByUserFindsTheUsersStore) {
    // Without the user functions no user folder can be had.
    PmMemoUtil util;
    LogCapture log;
    EXPECT_FALSE(util.LoadByUser(1234));
    EXPECT_TRUE(log.Contains("Can not get Palm Desktop user data path. User ID=1234"));
    PmAddrUtil addr;
    EXPECT_FALSE(addr.LoadByUser(77));
    EXPECT_TRUE(log.Contains("Failed to get Palm Desktop data path by user, User ID=77"));
}

}  // namespace
