// The Palm Desktop 4.1.x .dat files: canonical files load and save byte for
// byte, the documented byte facts and edge cases of the container and the
// four file types.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

#include "common/palm/PalmAddrEx.h"
#include "common/palm/PalmComm.h"
#include "common/palm/PalmDateEx.h"
#include "common/palm/PalmMemoEx.h"
#include "common/palm/PalmTodoEx.h"
#include "platform/palm/userdata.h"
#include "platform/win/files.h"
#include "platform/win/registry.h"
#include "tests/palm41/Palm41Fixtures.h"

using namespace palm41;
using palmtest::LogCapture;
using palmtest::ReadFile;
using palmtest::WriteFile;

namespace {

// Loads canonical and slightly altered store files, looks at the members they fill, saves them and
// compares the result with the bytes a fixture predicts. The common path is a temporary folder, a
// file built for its own path, a load, perhaps one change in the record list, a save, and then a
// byte comparison or a second load by a new store object. SaveAs works only on a file that exists,
// so tests create the target first. The later tests replace parts of the save to make it fail or
// to shorten it, and the last ones find a store through a user folder and a test registry.
struct Kind {
    const char* name;
    std::function<ExFile(const std::string&)> canonical;
    std::function<std::unique_ptr<PmExDBUtil>()> make;
    uint32_t rows;
    const char* failureLine;  // the load's own failure line
};

// The row counts must match the fixtures: nine events in the calendar and three rows in each of
// the others.
const Kind kKinds[] = {
    {"contacts", CanonicalAddr, [] { return std::make_unique<PmAddrExUtil>(); }, 3, "Can not load Palm Desktop Contacts: "},
    {"calendar", CanonicalDate, [] { return std::make_unique<PmDateExUtil>(); }, 9, "Load Palm Desktop Calendar failed: "},
    {"memos", CanonicalMemo, [] { return std::make_unique<PmMemoExUtil>(); }, 3, "Load Palm Desktop Memos failed: "},
    {"to-dos", CanonicalTodo, [] { return std::make_unique<PmTodoExUtil>(); }, 3, "Load Palm Desktop Tasks failed: "},
};

size_t Files(const qb::test::TempDir& dir) {
    // Counts the entries of the folder itself, without going into subfolders; the empty braces are
    // the end iterator. The save tests use it to show that no working file stays behind.
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir.Path()), {}));
}

TEST(ExFiles, CanonicalFilesLoadAndSaveByteIdentical) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        qb::test::TempDir dir;
        std::string path = dir.File("store.dat");
        std::string bytes = ExFileBytes(k.canonical(path));
        ASSERT_TRUE(WriteFile(path, bytes));
        LogCapture log;
        auto util = k.make();
        ASSERT_TRUE(util->Load(path.c_str()));
        EXPECT_TRUE(util->IsLoaded());
        // A load that dropped rows would otherwise only be noticed in the byte comparison after
        // the save.
        EXPECT_EQ(util->GetRecords()->GetCount(), k.rows);
        EXPECT_STREQ(util->GetFileName(), path.c_str());
        ASSERT_TRUE(util->Save());
        EXPECT_EQ(ReadFile(path), bytes);
        // Saving under another name writes that name into the file.
        std::string other = dir.File("copy.dat");
        // The target must exist before SaveAs, and its content does not matter because all of it
        // is replaced.
        ASSERT_TRUE(WriteFile(other, "x"));
        ASSERT_TRUE(util->SaveAs(other.c_str()));
        // The expected bytes are built for the second path, since the stored name changes with the
        // target and the rest stays the same.
        EXPECT_EQ(ReadFile(other), ExFileBytes(k.canonical(other)));
        // The store and its copy, and nothing else left by the two saves.
        EXPECT_EQ(Files(dir), 2u);
        EXPECT_TRUE(log.Contains("Check magic code successfully.")) << log.Text();
        EXPECT_TRUE(log.Contains("Load database description information successfully."));
    }
}

TEST(ExFiles, ConstructorWithAPathLoads) {
    qb::test::TempDir dir;
    std::string path = dir.File("todo.dat");
    ASSERT_TRUE(WriteFile(path, ExFileBytes(CanonicalTodo(path))));
    EXPECT_TRUE(PmTodoExUtil(path.c_str()).IsLoaded());
    // The same file is refused by the calendar store because of its tag, and the constructor
    // reports that only through IsLoaded.
    EXPECT_FALSE(PmDateExUtil(path.c_str()).IsLoaded());
    EXPECT_FALSE(PmTodoExUtil(dir.File("missing.dat").c_str()).IsLoaded());
}

TEST(ExFiles, ContactFieldsLandInTheirMembers) {
    qb::test::TempDir dir;
    std::string path = dir.File("address.dat");
    ASSERT_TRUE(WriteFile(path, ExFileBytes(CanonicalAddr(path))));
    PmAddrExUtil util(path.c_str());
    ASSERT_TRUE(util.IsLoaded());
    EXPECT_EQ(util.GetVersionTag(), 0x41420200u);
    // Compared with an explicit length, because the block is raw bytes and not a text that ends at
    // a zero.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(util.GetReserved2()), 11), Pattern(11, 0x30));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(util.GetReserved3()), 42), Pattern(42, 0x50));
    EXPECT_STREQ(util.GetCustomLabel(0), "Birthday");
    EXPECT_STREQ(util.GetCustomLabel(8), "Last label");
    // There are nine labels, 0 to 8. The first index past them gives an empty text, not a null
    // pointer.
    EXPECT_STREQ(util.GetCustomLabel(9), "");
    // Stored as 0xFFFFFFFF and returned as a signed number.
    EXPECT_EQ(util.GetCustomLabelWord(3), -1);
    EXPECT_EQ(util.GetCustomLabelWord(6), 0x12345678);
    EXPECT_EQ(util.GetResourceID(), 74u);
    EXPECT_EQ(util.GetStatusPos(), 2u);
    EXPECT_EQ(util.GetPlacementPos(), 4u);
    EXPECT_EQ(util.GetFieldType(65), 68);

    PmAddrExDataMgr* list = util.GetDataMgr();
    const tagPmAddrExRec* a = list->GetAt(0);
    EXPECT_EQ(a->nRecordID, 9001);
    EXPECT_EQ(a->nSerial, 4096);
    EXPECT_EQ(a->nPlacement, 5);
    EXPECT_EQ(a->nCategory, 5);
    EXPECT_STREQ(a->szCategoryName, "Business");
    EXPECT_STREQ(a->szField11, "f11");
    EXPECT_STREQ(a->szFirstName, "John");
    EXPECT_STREQ(a->szLastName, "Smith");
    EXPECT_STREQ(a->szJobTitle, "CEO");
    EXPECT_STREQ(a->szCompany, "Acme Inc.");
    EXPECT_EQ(a->nField17, 17);
    EXPECT_EQ(std::strlen(a->szNote), 300u);
    EXPECT_STREQ(a->szPhone[6], "john@example.com");
    EXPECT_EQ(a->nPhoneLabel[6], 4);
    EXPECT_STREQ(a->szCustom[8], "nine");
    EXPECT_EQ(a->Address[1].nAddrLabel, 1);
    EXPECT_STREQ(a->Address[0].szStreet, "1 Main St\r\nSuite 5");
    EXPECT_STREQ(a->Address[0].szCountry, "USA");
    EXPECT_STREQ(a->Address[1].szCity, "Shelbyville");
    EXPECT_STREQ(a->szIM[0], "jsmith");
    EXPECT_EQ(a->nIMLabel[0], 3);
    EXPECT_STREQ(a->szHomePage, "http://example.com/");
    // Comparing doubles for equality works here because the sum, 129092608, is a whole number that
    // a double holds exactly.
    EXPECT_EQ(a->dBirthday, 129080608.0 + 12000.0);
    EXPECT_EQ(a->nField66, 1);
    EXPECT_EQ(a->nField68, -68);
    EXPECT_STREQ(a->szField72, "72");
    // The fixture sets no blob in this row, yet the type is there: an empty blob still has its
    // type, with length 0 and no data pointer.
    EXPECT_EQ(a->Blob[0].dwType, 64u);
    EXPECT_EQ(a->Blob[0].dwLength, 0u);
    EXPECT_EQ(a->Blob[0].pData, nullptr);

    const tagPmAddrExRec* b = list->GetAt(1);
    EXPECT_EQ(b->nPrivate, 1);
    EXPECT_STREQ(b->szLastName, "M\xFCller");
    EXPECT_EQ(b->Blob[0].dwLength, 2u);
    EXPECT_EQ(b->Blob[0].dwValue1, 11u);
    EXPECT_EQ(b->Blob[0].dwValue2, 22u);
    // Asserted and not just expected, because the next line reads three bytes through the pointer.
    ASSERT_EQ(b->Blob[0].dwSize, 3u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b->Blob[0].pData), 3), "xyz");
    // In the long form the length and the data size are the same number, 16, while the short form
    // above has 2 and 3.
    EXPECT_EQ(b->Blob[1].dwLength, 16u);
    EXPECT_EQ(b->Blob[1].dwSize, 16u);
    EXPECT_EQ(b->Blob[2].dwSize, 0u);
    // A short blob with a size of 0 gets no data block, so code that uses pData has to look at
    // dwSize first.
    EXPECT_EQ(b->Blob[2].pData, nullptr);
    EXPECT_EQ(b->Blob[3].dwSize, 300u);
    // This row names no category, and a row without one belongs to "Unfiled".
    EXPECT_STREQ(list->GetAt(2)->szCategoryName, "Unfiled");
}

TEST(ExFiles, ARowWithAnUnknownCategoryGetsAnEmptyName) {
    qb::test::TempDir dir;
    std::string path = dir.File("address.dat");
    ExFile f = CanonicalAddr(path);
    // Field 5 of a row is its category ID, and no category in the file has the ID 99.
    f.rows[2][5] = Int(99);
    std::string bytes = ExFileBytes(f);
    ASSERT_TRUE(WriteFile(path, bytes));
    PmAddrExUtil util(path.c_str());
    ASSERT_TRUE(util.IsLoaded());
    // The unknown number is kept, not reset to 0, so the save below can write the row back as it
    // was.
    EXPECT_EQ(util.GetDataMgr()->GetAt(2)->nCategory, 99);
    EXPECT_STREQ(util.GetDataMgr()->GetAt(2)->szCategoryName, "");
    ASSERT_TRUE(util.Save());
    EXPECT_EQ(ReadFile(path), bytes);
}

TEST(ExFiles, SwappedNamesAreReadAndWrittenWhereTheyCameFrom) {
    qb::test::TempDir dir;
    std::string path = dir.File("address.dat");
    std::string bytes = ExFileBytes(CanonicalAddr(path));
    ASSERT_TRUE(WriteFile(path, bytes));
    PmAddrExUtil util;
    // Has to be set before the load, because the load already decides which member gets which
    // name. The save uses the same setting the other way round, so the file does not change.
    util.SetSwapNames(true);
    ASSERT_TRUE(util.Load(path.c_str()));
    EXPECT_STREQ(util.GetDataMgr()->GetAt(0)->szLastName, "John");
    EXPECT_STREQ(util.GetDataMgr()->GetAt(0)->szFirstName, "Smith");
    ASSERT_TRUE(util.Save());
    EXPECT_EQ(ReadFile(path), bytes);
}

TEST(ExFiles, CalendarAndToDoRowsCarryTheirRules) {
    qb::test::TempDir dir;
    std::string path = dir.File("datebook.dat");
    ASSERT_TRUE(WriteFile(path, ExFileBytes(CanonicalDate(path))));
    PmDateExUtil date(path.c_str());
    ASSERT_TRUE(date.IsLoaded());
    const tagPmDateExRec* weekly = date.GetDataMgr()->GetAt(0);
    EXPECT_EQ(weekly->nStartTime, 1078646700);
    EXPECT_EQ(weekly->nEndTime, 1078646700 + 3600);
    EXPECT_STREQ(weekly->szDescription, "Team meeting");
    EXPECT_STREQ(weekly->szCategoryName, "Work");
    EXPECT_EQ(weekly->nAlarm, 1);
    EXPECT_EQ(weekly->nAlarmAdvance, 15);
    EXPECT_EQ(weekly->nAlarmUnit, 1);
    EXPECT_EQ(weekly->Repeat.nRepeatType, 2);
    // 0x22 has bits 1 and 5 set; the mask must arrive as it is stored.
    EXPECT_EQ(weekly->Repeat.byDays, 0x22);
    EXPECT_STREQ(weekly->szLocation, "Room 4");
    const tagPmDateExRec* single = date.GetDataMgr()->GetAt(1);
    EXPECT_EQ(single->Repeat.nRepeatType, 0);
    EXPECT_EQ(single->nField16, 16);
    EXPECT_EQ(single->nField24, 24);
    EXPECT_STREQ(single->szField26, "26");
    // The third event uses "CDateOfMonth", whose single tail value 15 is the day of the month.
    EXPECT_EQ(date.GetDataMgr()->GetAt(2)->Repeat.nDateInMonth, 15);
    EXPECT_EQ(date.GetDataMgr()->GetAt(2)->nUntimed, 1);
    // Exception dates are kept, with or without a rule.
    const tagPmDateExRec* daily = date.GetDataMgr()->GetAt(3);
    ASSERT_EQ(daily->RepeatEx.wExceptionCount, 2);
    EXPECT_EQ(daily->RepeatEx.tExceptions[1], 1079272800);
    EXPECT_EQ(date.GetDataMgr()->GetAt(8)->RepeatEx.wExceptionCount, 2);
    // The exceptions are there although the type is 0, so a type of 0 does not mean that there is
    // nothing to keep.
    EXPECT_EQ(date.GetDataMgr()->GetAt(8)->Repeat.nRepeatType, 0);

    std::string todoPath = dir.File("todo.dat");
    ASSERT_TRUE(WriteFile(todoPath, ExFileBytes(CanonicalTodo(todoPath))));
    PmTodoExUtil todo(todoPath.c_str());
    ASSERT_TRUE(todo.IsLoaded());
    const tagPmTodoExRec* t = todo.GetDataMgr()->GetAt(0);
    EXPECT_STREQ(t->szDescription, "Pay bills");
    EXPECT_EQ(t->nDueDate, 1078700000);
    EXPECT_STREQ(t->szNote, "Before Friday");
    EXPECT_EQ(t->nField18, 1);
    EXPECT_EQ(t->nField19, 1078000000);
    EXPECT_EQ(t->nField21, 1078100000);
    EXPECT_EQ(t->nField22, 22);
    EXPECT_EQ(t->nField23, 1078200000);
    EXPECT_EQ(t->Repeat.nRepeatType, 4);
    EXPECT_EQ(t->Repeat.nDateInMonth, 15);
    EXPECT_STREQ(t->szCategoryName, "Home");
    // A negative value in this field is kept as a number and not taken for an error.
    EXPECT_EQ(todo.GetDataMgr()->GetAt(1)->nField21, -1);
    EXPECT_EQ(todo.GetDataMgr()->GetAt(1)->nField22, 7);
    EXPECT_EQ(todo.GetDataMgr()->GetAt(2)->RepeatEx.wExceptionCount, 1);
}

// A to-do's "CDateOfMonth" rule made in memory is read back the same, and
// the fields after it stay in place.
TEST(ExFiles, ChangedRepeatRulesAreWrittenInFull) {
    qb::test::TempDir dir;
    std::string path = dir.File("todo.dat");
    ASSERT_TRUE(WriteFile(path, ExFileBytes(CanonicalTodo(path))));
    PmTodoExUtil todo(path.c_str());
    ASSERT_TRUE(todo.IsLoaded());
    // The fixture gives this row no rule, so the save has to make the whole repeat object from the
    // record.
    tagPmTodoExRec* b = todo.GetDataMgr()->GetAt(1);
    // Type 4, interval 2 and, as the last member, day 28 of the month. The values are given by
    // position, so a new member in the struct would shift them.
    b->Repeat = tagPmRepeatInfo{4, 2, 0x749DCEFF, 0, 0, 0, {}, 0, 0, 28};
    ASSERT_TRUE(todo.Save());
    PmTodoExUtil again(path.c_str());
    ASSERT_TRUE(again.IsLoaded());
    const tagPmTodoExRec* r = again.GetDataMgr()->GetAt(1);
    EXPECT_EQ(r->Repeat.nRepeatType, 4);
    EXPECT_EQ(r->Repeat.nInterval, 2);
    EXPECT_EQ(r->Repeat.nDateInMonth, 28);
    // The rule is the last field of its row, so an object of the wrong length would make the next
    // row unreadable.
    EXPECT_STREQ(again.GetDataMgr()->GetAt(2)->szDescription, "Water plants");
    // The object is the documented one: type, no exceptions, class, body, one tail value.
    Repeat expected{{}, 0xFFFF, "CDateOfMonth", 1, 4, 2, 0x749DCEFF, 0, {28}};
    // RepeatBytes gives the object with its field type in front; finding it as one run in the file
    // checks all its parts and their order together.
    EXPECT_NE(ReadFile(path).find(RepeatBytes(expected)), std::string::npos);
    // No repetition: the exception count and the marker, both 0.
    again.GetDataMgr()->GetAt(0)->Repeat = tagPmRepeatInfo{};
    ASSERT_TRUE(again.Save());
    PmTodoExUtil third(path.c_str());
    ASSERT_TRUE(third.IsLoaded());
    EXPECT_EQ(third.GetDataMgr()->GetAt(0)->Repeat.nRepeatType, 0);
    // The value of field 23, found only in this row, anchors the search. Behind it come the field
    // type 8 in four bytes, then the exception count and the marker with two bytes each. The
    // length 8 is given because the literal contains zeros.
    EXPECT_NE(ReadFile(path).find(Int(1078200000, 3) + std::string("\x08\0\0\0\0\0\0\0", 8)), std::string::npos);
}

TEST(ExFiles, AMarkerOtherThanANewClassReadsTheBodyDirectly) {
    qb::test::TempDir dir;
    std::string path = dir.File("datebook.dat");
    ExFile f = CanonicalDate(path);
    // In MFC archives 0xFFFF announces a new class with its name, while a value with the top bit
    // set, like 0x8001, refers to a class already seen. No name follows then, so the body must be
    // read straight away.
    f.rows[2][22] = RepeatBytes({{}, 0x8001, "", 1, 4, 1, 0x749DCEFF, 0, {9}});
    ASSERT_TRUE(WriteFile(path, ExFileBytes(f)));
    PmDateExUtil util(path.c_str());
    ASSERT_TRUE(util.IsLoaded());
    EXPECT_EQ(util.GetDataMgr()->GetAt(2)->Repeat.nDateInMonth, 9);
    EXPECT_STREQ(util.GetDataMgr()->GetAt(2)->szLocation, "");
    // The next row still reads correctly, so the object took exactly its own bytes and no more.
    EXPECT_STREQ(util.GetDataMgr()->GetAt(3)->szDescription, "Walk");
}

// Byte facts of the container.
TEST(ExFiles, RowCountGoesToOffsetsFortyAndFortyOne) {
    qb::test::TempDir dir;
    std::string path = dir.File("memopad.dat");
    ASSERT_TRUE(WriteFile(path, ExFileBytes(CanonicalMemo(path))));
    PmMemoExUtil util(path.c_str());
    ASSERT_TRUE(util.IsLoaded());
    // One zeroed record serves for all the additions; 297 of them bring the three memos up to 300.
    tagPmMemoExRec rec{};
    std::strcpy(rec.szText, "memo");
    while (util.GetDataMgr()->GetCount() < 300) ASSERT_TRUE(util.GetDataMgr()->Add(&rec));
    ASSERT_TRUE(util.Save());
    std::string saved = ReadFile(path);
    ASSERT_GT(saved.size(), 41u);
    // The block starts at offset 28, so its bytes 12 and 13 are offsets 40 and 41. They hold the
    // row count plus 4096 in little-endian order: 300 + 4096 = 4396 = 0x112C, which gives 44 and
    // 17.
    EXPECT_EQ(static_cast<uint8_t>(saved[40]), 44);
    EXPECT_EQ(static_cast<uint8_t>(saved[41]), 17);
    // The save also updates the block in memory, so a second save starts from the current count.
    EXPECT_EQ(util.GetReserved1()[12], 44);
    // The other bytes of the block are the file's.
    std::string block = Pattern(24, 0x33);
    block[12] = 44;
    block[13] = 17;
    EXPECT_EQ(saved.substr(28, 24), block);
    PmMemoExUtil again(path.c_str());
    ASSERT_TRUE(again.IsLoaded());
    EXPECT_EQ(again.GetDataMgr()->GetCount(), 300u);
}

TEST(ExFiles, BytesZeroToFourAreNotChecked) {
    qb::test::TempDir dir;
    std::string path = dir.File("memopad.dat");
    ExFile f = CanonicalMemo(path);
    f.prefix = "ABCDE";
    ASSERT_TRUE(WriteFile(path, ExFileBytes(f)));
    PmMemoExUtil util(path.c_str());
    ASSERT_TRUE(util.IsLoaded());
    ASSERT_TRUE(util.Save());
    // The save writes the usual leading bytes and not the ones it read, so the result equals the
    // canonical file and not the altered one.
    EXPECT_EQ(ReadFile(path), ExFileBytes(CanonicalMemo(path)));
}

TEST(ExFiles, OneWrongCharacterOfTheMagicIsRefused) {
    const std::string magic = "PalmSG Database00RV";
    // The first character, the space in the middle, and the last two of the 19 characters, so a
    // comparison that stops early would be caught.
    for (size_t at : {size_t{0}, size_t{6}, size_t{17}, size_t{18}}) {
        SCOPED_TRACE(at);
        qb::test::TempDir dir;
        std::string path = dir.File("memopad.dat");
        ExFile f = CanonicalMemo(path);
        // Position 6 gets a zero byte, which ends a C string early. The other characters get an x
        // in the opposite case, so the replacement always differs from the original.
        f.magic[at] = at == 6 ? '\0' : static_cast<char>(std::tolower(f.magic[at]) == f.magic[at] ? 'X' : 'x');
        ASSERT_TRUE(WriteFile(path, ExFileBytes(f)));
        LogCapture log;
        PmMemoExUtil util;
        EXPECT_FALSE(util.Load(path.c_str()));
        // The log shows the text up to the first zero: for position 6 that is "PalmSG", and
        // otherwise all 19 characters, since substr accepts npos as a length.
        std::string shown = f.magic.substr(0, f.magic.find('\0'));
        EXPECT_TRUE(log.Contains("Incorrect database magic code: " + shown + "\r\n")) << log.Text();
        EXPECT_TRUE(log.Contains("Failed to check magic code."));
        EXPECT_TRUE(log.Contains("Load Palm Desktop Memos failed: " + path));
    }
}

TEST(ExFiles, AFileOfAnotherTypeFailsTheVersionCheck) {
    qb::test::TempDir dir;
    std::string path = dir.File("address.dat");
    std::string bytes = ExFileBytes(CanonicalAddr(path));
    ASSERT_TRUE(WriteFile(path, bytes));
    LogCapture log;
    PmDateExUtil util;
    EXPECT_FALSE(util.Load(path.c_str()));
    // The decimal form of the contacts tag 0x41420200, the value found in the file and not the one
    // the calendar store wants.
    EXPECT_TRUE(log.Contains("Incorrect database version:1094844928")) << log.Text();
    EXPECT_TRUE(log.Contains("Failed to check database version."));
    EXPECT_TRUE(log.Contains("Load Palm Desktop Calendar failed: " + path));
    EXPECT_EQ(ReadFile(path), bytes);
}

TEST(ExFiles, AShorterSaveLeavesNoTail) {
    qb::test::TempDir dir;
    std::string path = dir.File("datebook.dat");
    ASSERT_TRUE(WriteFile(path, ExFileBytes(CanonicalDate(path))));
    PmDateExUtil util(path.c_str());
    ASSERT_TRUE(util.IsLoaded());
    // A clean list: the rows' memory is released with them.
    util.GetDataMgr()->Clear();
    ASSERT_TRUE(util.Save());
    ExFile expected = CanonicalDate(path);
    expected.rows.clear();
    // Only the rows are gone. The header, the categories and the schema are still the file's, and
    // nothing of the longer old content remains behind them.
    EXPECT_EQ(ReadFile(path), ExFileBytes(expected));
}

TEST(ExFiles, TotalFieldsNotAMultipleOfTheRowFailTheLoad) {
    qb::test::TempDir dir;
    std::string path = dir.File("memopad.dat");
    ExFile f = CanonicalMemo(path);
    // 55 fields are three full rows and 13 fields more. The three rows are really in the file, but
    // the load must not settle for them.
    f.totalOverride = 14 * 3 + 13;
    ASSERT_TRUE(WriteFile(path, ExFileBytes(f)));
    PmMemoExUtil util(path.c_str());
    EXPECT_FALSE(util.IsLoaded());
    EXPECT_EQ(util.GetDataMgr()->GetCount(), 0u);
}

TEST(ExFiles, AStoredFileNameOtherThanThePathLoadsAndTheSaveWritesThePath) {
    qb::test::TempDir dir;
    std::string path = dir.File("todo.dat");
    // The stored path has another form and length than the real one, so the parts behind it start
    // at other offsets.
    ExFile f = CanonicalTodo("C:\\Palm\\SmithJ\\todo\\todo.dat");
    ASSERT_TRUE(WriteFile(path, ExFileBytes(f)));
    PmTodoExUtil util(path.c_str());
    ASSERT_TRUE(util.IsLoaded());
    // The store goes by the path it was given and ignores the one in the file.
    EXPECT_STREQ(util.GetFileName(), path.c_str());
    ASSERT_TRUE(util.Save());
    EXPECT_EQ(ReadFile(path), ExFileBytes(CanonicalTodo(path)));
}

TEST(ExFiles, AListOfOnlyUnfiledWritesTheNextIDAndNoEntries) {
    qb::test::TempDir dir;
    std::string path = dir.File("memopad.dat");
    ExFile f = CanonicalMemo(path);
    f.categories.clear();
    // The rows named categories that are no longer in the file; ID 0 puts them all into "Unfiled".
    for (auto& row : f.rows) row[5] = Int(0);
    std::string bytes = ExFileBytes(f);
    ASSERT_TRUE(WriteFile(path, bytes));
    PmMemoExUtil util(path.c_str());
    ASSERT_TRUE(util.IsLoaded());
    // "Unfiled" is in the list without being stored in the file, so an empty list on disk gives
    // one category in memory.
    EXPECT_EQ(util.GetCategoryMgr()->GetCount(), 1);
    ASSERT_TRUE(util.Save());
    EXPECT_EQ(ReadFile(path), bytes);
    // Next ID 200 (C8) and a category count of 0, both four bytes and little-endian. The explicit
    // length keeps the zeros in the search text.
    EXPECT_NE(bytes.find(std::string("\xC8\0\0\0\0\0\0\0", 8)), std::string::npos);
}

// A store that has read no file writes the defaults: 52 fixed bytes, the
// path, reserved block 2, next ID 128 and no categories, the default schema
// and no rows.
TEST(ExFiles, AFreshStoreWritesTheDefaults) {
    struct Case {
        std::function<std::unique_ptr<PmExDBUtil>()> make;
        uint32_t tag;
        ExSchema schema;
        size_t reserved2;
    };
    const Case cases[] = {
        {[] { return std::make_unique<PmAddrExUtil>(); }, kAddrTag, AddrSchema(), 11},
        {[] { return std::make_unique<PmDateExUtil>(); }, kDateTag, DateSchema(), 43},
        {[] { return std::make_unique<PmMemoExUtil>(); }, kMemoTag, MemoSchema(), 43},
        {[] { return std::make_unique<PmTodoExUtil>(); }, kTodoTag, TodoSchema(), 43},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        qb::test::TempDir dir;
        std::string path = dir.File("store.dat");
        // SaveAs needs an existing file. The file has content that is no store, which must not
        // matter, because the target is not read as one.
        ASSERT_TRUE(WriteFile(path, "old content that is longer than nothing"));
        auto util = c.make();
        // Not loaded, but also not failed: only a failed load blocks saving, so a new store may
        // write its defaults.
        EXPECT_FALSE(util->IsLoaded());
        ASSERT_TRUE(util->SaveAs(path.c_str()));
        // The picture keeps its own defaults for what is not set here, among them the next ID 128.
        ExFile f;
        f.tag = c.tag;
        f.fileName = path;
        f.reserved2 = std::string(c.reserved2, '\0');
        f.labels.assign(9, {"", 0});
        f.reserved3 = std::string(42, '\0');
        f.schema = c.schema;
        EXPECT_EQ(ReadFile(path), ExFileBytes(f));
        auto again = c.make();
        // What a fresh store writes must also be acceptable to the reader, even with no categories
        // and no rows.
        EXPECT_TRUE(again->Load(path.c_str()));
    }
}

TEST(ExFiles, AFileWithFewerFieldsPerRowLoadsWhatItHas) {
    qb::test::TempDir dir;
    std::string path = dir.File("address.dat");
    ExFile f = CanonicalAddr(path);
    // The number of fields, the type list and each row have to shrink together; if they disagreed,
    // the schema check would refuse the file.
    f.schema.fieldsPerRow = 20;
    f.schema.types.resize(20);
    for (auto& row : f.rows) row.resize(20);
    std::string bytes = ExFileBytes(f);
    ASSERT_TRUE(WriteFile(path, bytes));
    PmAddrExUtil util(path.c_str());
    ASSERT_TRUE(util.IsLoaded());
    EXPECT_EQ(util.GetFieldsPerRow(), 20u);
    const tagPmAddrExRec* a = util.GetDataMgr()->GetAt(0);
    EXPECT_STREQ(a->szPhone[0], "555-1234");  // field 19
    EXPECT_STREQ(a->szPhone[1], "");           // field 20 is not in the file
    EXPECT_STREQ(a->szCustom[8], "");
    // Members whose fields are not in the file hold empty or zero values, not leftover memory.
    EXPECT_EQ(a->dBirthday, 0.0);
    ASSERT_TRUE(util.Save());
    // The save keeps to the 20 fields of the file and does not extend the rows to 73.
    EXPECT_EQ(ReadFile(path), bytes);
}

TEST(ExFiles, LabelsOfUpTo256CharactersLoad) {
    qb::test::TempDir dir;
    std::string path = dir.File("address.dat");
    ExFile f = CanonicalAddr(path);
    // 256 is the longest label that loads; one character more makes the load fail.
    f.labels[4].first = std::string(256, 'L');
    std::string bytes = ExFileBytes(f);
    ASSERT_TRUE(WriteFile(path, bytes));
    PmAddrExUtil util(path.c_str());
    ASSERT_TRUE(util.IsLoaded());
    EXPECT_EQ(std::string(util.GetCustomLabel(4)), std::string(256, 'L'));
    ASSERT_TRUE(util.Save());
    EXPECT_EQ(ReadFile(path), bytes);
}

// Texts longer than their member are kept whole through a save that does not
// change them; a changed member is written as it stands.
TEST(ExFiles, LongTextsSurviveAnUnrelatedSave) {
    qb::test::TempDir dir;
    std::string path = dir.File("address.dat");
    ExFile f = CanonicalAddr(path);
    std::string note = Repeated("A long contact note. ", 3000);
    ASSERT_EQ(note.size(), 3000u);
    // Field 18 is the note, and field 44 in the next change is the city of the first address.
    f.rows[0][18] = Str(note);
    std::string longCity = Repeated("Llanfairpwllgwyngyll", 60);
    f.rows[1][44] = Str(longCity);
    std::string bytes = ExFileBytes(f);
    ASSERT_TRUE(WriteFile(path, bytes));
    PmAddrExUtil util(path.c_str());
    ASSERT_TRUE(util.IsLoaded());
    tagPmAddrExRec* a = util.GetDataMgr()->GetAt(0);
    // The member holds 2047 characters and the closing zero, so the record shows only the start of
    // the 3000 stored ones.
    EXPECT_EQ(std::string(a->szNote), note.substr(0, 2047));
    EXPECT_EQ(std::string(util.GetDataMgr()->GetAt(1)->Address[0].szCity), longCity.substr(0, 31));
    // The change is in another row than the two long texts, so those must be written from what was
    // read and not from their shortened members.
    std::strcpy(util.GetDataMgr()->GetAt(2)->szCompany, "Unrelated change");
    ASSERT_TRUE(util.Save());
    ExFile changed = f;
    changed.rows[2][16] = Str("Unrelated change");
    // Only field 16 of the third row differs from the loaded file; both long texts are complete.
    EXPECT_EQ(ReadFile(path), ExFileBytes(changed));
    // A changed note is written from the member.
    std::strcpy(a->szNote, "Short now");
    ASSERT_TRUE(util.Save());
    PmAddrExUtil again(path.c_str());
    ASSERT_TRUE(again.IsLoaded());
    EXPECT_STREQ(again.GetDataMgr()->GetAt(0)->szNote, "Short now");
    // Once the member has changed, the stored long text no longer counts and must not come back.
    EXPECT_EQ(ReadFile(path).find(note), std::string::npos);
    // The city was not touched, so it is still whole after the second save. Each text is decided
    // on its own.
    EXPECT_NE(ReadFile(path).find(longCity), std::string::npos);
}

TEST(ExFiles, MemosAreReadUpToTheirMember) {
    qb::test::TempDir dir;
    std::string path = dir.File("memopad.dat");
    ExFile f = CanonicalMemo(path);
    std::string tenThousand = Repeated("0123456789", 10000);
    // The member holds 65534 characters: this text just fits, and the next one is a single
    // character too long.
    std::string longest = Repeated("x", 65534);
    std::string tooLong = Repeated("y", 65535);
    f.rows[0][13] = Str(tenThousand);
    f.rows[1][13] = Str(longest);
    f.rows[2][13] = Str(tooLong);
    std::string bytes = ExFileBytes(f);
    ASSERT_TRUE(WriteFile(path, bytes));
    PmMemoExUtil util(path.c_str());
    ASSERT_TRUE(util.IsLoaded());
    EXPECT_EQ(std::string(util.GetDataMgr()->GetAt(0)->szText), tenThousand);
    EXPECT_EQ(std::string(util.GetDataMgr()->GetAt(1)->szText), longest);
    EXPECT_EQ(std::string(util.GetDataMgr()->GetAt(2)->szText), tooLong.substr(0, 65534));
    // The private flag is field 6. Changing it forces a real difference in the first row while all
    // three texts stay as they were.
    util.GetDataMgr()->GetAt(0)->nPrivate = 1;  // an unrelated change
    ASSERT_TRUE(util.Save());
    ExFile changed = f;
    changed.rows[0][6] = Int(1);
    EXPECT_EQ(ReadFile(path), ExFileBytes(changed));
}

TEST(ExFiles, AnEmptyMemoLoadsAsAnEmptyText) {
    qb::test::TempDir dir;
    std::string path = dir.File("memopad.dat");
    ASSERT_TRUE(WriteFile(path, ExFileBytes(CanonicalMemo(path))));
    PmMemoExUtil util(path.c_str());
    ASSERT_TRUE(util.IsLoaded());
    EXPECT_STREQ(util.GetDataMgr()->GetAt(1)->szText, "");
}

TEST(ExFiles, AnEmptyMemoPathIsRefusedWithoutTouchingTheStore) {
    qb::test::TempDir dir;
    std::string path = dir.File("memopad.dat");
    ASSERT_TRUE(WriteFile(path, ExFileBytes(CanonicalMemo(path))));
    PmMemoExUtil util(path.c_str());
    ASSERT_TRUE(util.IsLoaded());
    LogCapture log;
    EXPECT_FALSE(util.Load(""));
    // A null path is refused in the same way as an empty one.
    EXPECT_FALSE(util.Load(nullptr));
    EXPECT_TRUE(log.Contains("Invalid Palm Desktop Notes database file name.")) << log.Text();
    EXPECT_FALSE(log.Contains("Loading Palm Desktop Memos"));
    // This is not a failed load: the path is refused before the load begins, so the old rows and
    // the old file name stay usable.
    EXPECT_EQ(util.GetDataMgr()->GetCount(), 3u);
    EXPECT_STREQ(util.GetFileName(), path.c_str());
}

TEST(ExFiles, ExceptionDatesSurviveASave) {
    qb::test::TempDir dir;
    std::string path = dir.File("datebook.dat");
    ExFile f = CanonicalDate(path);
    Repeat many{{}, 0xFFFF, "CDayName", 1, 1, 1, 0x749DCEFF, 0, {1}};
    // 70 dates, one day of 86400 seconds apart, to go up against the limit of the record's array.
    for (uint32_t i = 0; i < 70; ++i) many.exceptions.push_back(1080000000 + i * 86400);
    f.rows[1][22] = RepeatBytes(many);
    std::string bytes = ExFileBytes(f);
    ASSERT_TRUE(WriteFile(path, bytes));
    PmDateExUtil util(path.c_str());
    ASSERT_TRUE(util.IsLoaded());
    // The count in the record stops at the size of its array, but the save below writes all 70
    // dates back because the rule was not changed.
    EXPECT_EQ(util.GetDataMgr()->GetAt(1)->RepeatEx.wExceptionCount, PM_MAX_REPEAT_EXCEPTIONS);
    ASSERT_TRUE(util.Save());
    EXPECT_EQ(ReadFile(path), bytes);
    // Changing a rule keeps the exceptions the record holds.
    util.GetDataMgr()->GetAt(3)->Repeat.nInterval = 5;
    ASSERT_TRUE(util.Save());
    PmDateExUtil again(path.c_str());
    ASSERT_TRUE(again.IsLoaded());
    EXPECT_EQ(again.GetDataMgr()->GetAt(3)->Repeat.nInterval, 5);
    EXPECT_EQ(again.GetDataMgr()->GetAt(3)->RepeatEx.wExceptionCount, 2);
}

TEST(ExFiles, AddedRecordsOwnTheirBlobsAndNewCategoriesReachTheFile) {
    qb::test::TempDir dir;
    std::string path = dir.File("address.dat");
    ASSERT_TRUE(WriteFile(path, ExFileBytes(CanonicalAddr(path))));
    PmAddrExUtil util(path.c_str());
    ASSERT_TRUE(util.IsLoaded());
    PmAddrExDataMgr* list = util.GetDataMgr();
    // The cast gives the null pointer the record type, which selects this form of Add.
    EXPECT_FALSE(list->Add(static_cast<const tagPmAddrExRec*>(nullptr)));
    // A copy of a row with blobs: its own data blocks.
    tagPmAddrExRec copy = *list->GetAt(1);
    ASSERT_TRUE(list->Add(&copy));
    tagPmAddrExRec* added = list->GetAt(3);
    EXPECT_NE(added->Blob[0].pData, list->GetAt(1)->Blob[0].pData);
    // The pointers differ but the content is the same, over the full 300 bytes.
    EXPECT_EQ(std::memcmp(added->Blob[3].pData, list->GetAt(1)->Blob[3].pData, 300), 0);
    added->nRecordID = 0;
    added->nSerial = 3 + 4096;
    // Follows the fixture's numbering: the new row has index 3 and 73 fields come with each row
    // before it, so its first field is 219.
    added->nFieldIndex = 3 * 73;
    std::strcpy(added->szLastName, "Newman");
    // A value that no category has, so the check below can only pass if the call writes the ID.
    int32_t id = -5;
    ASSERT_TRUE(util.GetCategoryID("Travel", &id, true));
    // The fixture's IDs end at 7, and the new category gets 8. The file's next ID of 130 is not
    // used for it.
    EXPECT_EQ(id, 8);
    added->nCategory = id;
    ASSERT_TRUE(util.Save());
    PmAddrExUtil again(path.c_str());
    ASSERT_TRUE(again.IsLoaded());
    ASSERT_EQ(again.GetDataMgr()->GetCount(), 4u);
    const tagPmAddrExRec* r = again.GetDataMgr()->GetAt(3);
    EXPECT_STREQ(r->szLastName, "Newman");
    EXPECT_STREQ(r->szCategoryName, "Travel");
    EXPECT_EQ(r->Blob[1].dwSize, 16u);
    // Low byte of the row count, now 4 rows.
    EXPECT_EQ(again.GetReserved1()[12], 4);
}

TEST(ExFiles, SmallHelpersOfTheConversions) {
    // The same number the contacts fixture adds to its birthday of 12000.
    EXPECT_EQ(PmAddrExUtil::GetPalmDayOffset(), 129080608u);
    char field[8] = "keep";
    EXPECT_FALSE(PmAddrExUtil::CopyIfNotEmpty(field, sizeof field, ""));
    EXPECT_FALSE(PmAddrExUtil::CopyIfNotEmpty(field, sizeof field, nullptr));
    EXPECT_STREQ(field, "keep");
    EXPECT_TRUE(PmAddrExUtil::CopyIfNotEmpty(field, sizeof field, "a longer text"));
    // The size includes the closing zero: 8 bytes leave room for seven characters.
    EXPECT_STREQ(field, "a longe");
    char bounded[6];
    // Filled with z so that bytes the copy does not write would show.
    std::memset(bounded, 'z', sizeof bounded);
    PmDateExUtil::CopyBounded("ab", bounded, 5);
    // The limit of 5 counts characters without the closing zero, so the buffer needs 6 bytes. A
    // short text is padded with zeros up to the end.
    EXPECT_EQ(std::string(bounded, 6), std::string("ab\0\0\0\0", 6));
    PmDateExUtil::CopyBounded("abcdefgh", bounded, 5);
    EXPECT_STREQ(bounded, "abcde");
    PmDateExUtil::CopyBounded("", bounded, 5);
    // An empty source leaves the old text in place; it does not clear the target.
    EXPECT_STREQ(bounded, "abcde");
}

TEST(ExFiles, SaveAsNeedsAnExistingFile) {
    qb::test::TempDir dir;
    PmMemoExUtil util;
    LogCapture log;
    EXPECT_FALSE(util.SaveAs(dir.File("missing.dat").c_str()));
    // SaveAs must not create the file it failed to open.
    EXPECT_FALSE(qb::fs::FileExists(dir.File("missing.dat")));
    EXPECT_TRUE(log.Contains("Failed to open file: " + dir.File("missing.dat")));
    EXPECT_TRUE(log.Contains("Failed to save Palm Desktop Memos database."));
    EXPECT_FALSE(util.SaveAs(""));
    // The refused SaveAs calls gave the store no file name, so Save has no target either.
    EXPECT_FALSE(util.Save());  // no file was ever opened
}

// A save that fails part-way leaves the file as it was.
class FailingMemoExUtil : public PmMemoExUtil {
protected:
    bool SaveRecord(const void* record) override {
        // Lets one record through and fails on the second, when the header and a complete row have
        // already been written. The counter is not reset, so only one save of an object fails this
        // way.
        if (++m_count == 2) return false;
        return PmMemoExUtil::SaveRecord(record);
    }

private:
    int m_count = 0;
};

// A store kept elsewhere and linked into the user's folder: the save
// replaces the file the link leads to and the link stays.
TEST(ExFiles, AStoreBehindALinkIsSavedIntoItsTarget) {
    qb::test::TempDir dir;
    ASSERT_TRUE(qb::fs::CreateDirectories(dir.File("user/memopad")));
    ASSERT_TRUE(qb::fs::CreateDirectories(dir.File("kept")));
    const std::string target = dir.File("kept/memopad.dat");
    const std::string link = dir.File("user/memopad/memopad.dat");
    // The file lies at the target but stores the link's path, as a save through the link would
    // leave it.
    ASSERT_TRUE(WriteFile(target, ExFileBytes(CanonicalMemo(link))));
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    PmMemoExUtil util(link.c_str());
    ASSERT_TRUE(util.IsLoaded());
    // A change that must be found in the target afterwards; without it, a save that wrote nothing
    // would pass.
    util.GetDataMgr()->GetAt(0)->szText[0] = 'X';
    ASSERT_TRUE(util.Save());
    // Renaming a new file onto the link would replace the link with a plain file and leave the
    // target old.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    PmMemoExUtil again(target.c_str());
    ASSERT_TRUE(again.IsLoaded());
    EXPECT_EQ(again.GetDataMgr()->GetAt(0)->szText[0], 'X');
}

TEST(ExFiles, FailedSaveLeavesTheFileIntact) {
    qb::test::TempDir dir;
    std::string path = dir.File("memopad.dat");
    std::string bytes = ExFileBytes(CanonicalMemo(path));
    ASSERT_TRUE(WriteFile(path, bytes));
    FailingMemoExUtil util;
    ASSERT_TRUE(util.Load(path.c_str()));
    // Makes the data in memory differ from both files, so a partial write into either would be
    // seen.
    util.GetDataMgr()->GetAt(0)->szText[0] = 'X';
    LogCapture log;
    std::string other = dir.File("other.dat");
    ASSERT_TRUE(WriteFile(other, "other"));
    EXPECT_FALSE(util.SaveAs(other.c_str()));
    EXPECT_TRUE(log.Contains("Failed to save Memos records.")) << log.Text();
    EXPECT_TRUE(log.Contains("Failed to save Palm Desktop Memos database."));
    EXPECT_EQ(ReadFile(other), "other");
    EXPECT_EQ(ReadFile(path), bytes);
    // The data still belongs to the file it was loaded from.
    EXPECT_STREQ(util.GetFileName(), path.c_str());
    // The two files from above, so the aborted save has removed what it had begun.
    EXPECT_EQ(Files(dir), 2u);
}

// 61,439 rows are the most the two bytes of the row count can hold. The rows
// themselves are not written here: records never touched take no memory.
class RowCountOnlyTodoExUtil : public PmTodoExUtil {
protected:
    // Writes only a field total of 0 in place of the rows. The header with the row count is still
    // made the normal way, and that is what the test reads.
    bool SaveRecords() override { return WriteDWord(0); }
};

TEST(ExFiles, MoreRowsThanTheCountCanHoldAreNotSaved) {
    qb::test::TempDir dir;
    std::string path = dir.File("todo.dat");
    ASSERT_TRUE(WriteFile(path, ExFileBytes(CanonicalTodo(path))));
    RowCountOnlyTodoExUtil util;
    ASSERT_TRUE(util.Load(path.c_str()));
    PmTodoExDataMgr* list = util.GetDataMgr();
    while (list->GetCount() < PmExDBUtil::kMaxRows) ASSERT_NE(list->AddNew(), nullptr);
    ASSERT_TRUE(util.Save());
    std::string saved = ReadFile(path);
    // The stored value is the count plus 4096: 61439 + 4096 = 65535, which fills both bytes with
    // 255. One row more would need a third byte.
    EXPECT_EQ(static_cast<uint8_t>(saved[40]), 255);
    EXPECT_EQ(static_cast<uint8_t>(saved[41]), 255);
    ASSERT_NE(list->AddNew(), nullptr);
    LogCapture log;
    EXPECT_FALSE(util.Save());
    EXPECT_TRUE(log.Contains("Too many Palm Desktop Tasks records to save: 61440 (at most 61439).")) << log.Text();
    EXPECT_TRUE(log.Contains("Failed to save database version."));
    EXPECT_TRUE(log.Contains("Failed to save Palm Desktop Tasks database."));
    // The count is refused before the file is replaced, so the previous save stays.
    EXPECT_EQ(ReadFile(path), saved);
    // No record holds blob data: the rows go without being looked at.
    list->PmDataMgr::Clear();
}

class ExFilesByUser : public ::testing::Test {
protected:
    void SetUp() override {
        SetPalmPathOverrideFile("");
        // An empty test registry, so a test finds only the settings it makes itself.
        qb::registry::SetTestStore({});
    }
    void TearDown() override {
        // The libraries are released while the test registry is still in place.
        FreePalmDesktopLibs(PALM_LIB_ALL);
        SetPalmPathOverrideFile(nullptr);
        qb::registry::ClearTestStore();
    }
    qb::test::TempDir m_dir;
};

TEST_F(ExFilesByUser, LoadByUserFindsTheUsersStore) {
    PmMemoExUtil none;
    {
        // The inner block ends this capture before the test starts its second one.
        LogCapture log;
        EXPECT_FALSE(none.LoadByUser(1234));
        EXPECT_TRUE(log.Contains("Start loading Palm Desktop Memos by user ID: 1234")) << log.Text();
        EXPECT_TRUE(log.Contains("Failed to get user database path by user ID."));
    }
    std::string desktop = m_dir.File("Palm");
    std::string file = desktop + "/SmithJ/todo/todo.dat";
    qb::fs::CreateDirectories(desktop + "/SmithJ/todo");
    ASSERT_TRUE(WriteFile(file, ExFileBytes(CanonicalTodo(file))));
    // The desktop path must be in the registry before the libraries are loaded and the user is
    // looked up.
    qb::registry::SetTestStore(
        {{"HKEY_CURRENT_USER\\Software\\U.S. Robotics\\Pilot Desktop\\Core", {{"DesktopPath", desktop}}}});
    ASSERT_TRUE(LoadPalmDesktopLibs(PALM_LIB_USERDATA));
    LogCapture log;
    PmTodoExUtil todo;
    // The user ID is worked out from the folder name, so the test needs no list of users.
    ASSERT_TRUE(todo.LoadByUser(static_cast<int32_t>(qb::palm::FolderUserID("SmithJ"))));
    EXPECT_EQ(todo.GetDataMgr()->GetCount(), 3u);
    // The path is put together from the desktop folder, the user's folder and the store's own
    // subfolder and file name.
    EXPECT_TRUE(log.Contains("Get user file successfully, try loading file:" + file)) << log.Text();
    EXPECT_TRUE(log.Contains("Palm Desktop Tasks information is loaded successfully."));
    ASSERT_TRUE(todo.Save());
    EXPECT_EQ(ReadFile(file), ExFileBytes(CanonicalTodo(file)));
}

// The version detection and the store agree on what a 4.1.x file is, so a
// folder the store can read is never taken for an older one.
TEST_F(ExFilesByUser, VersionDetectionUsesTheStoresOwnMark) {
    // The version is what the detection should report for a file with these leading bytes and this
    // magic text.
    struct Case {
        const char* name;
        std::string prefix;
        std::string magic;
        int32_t version;
    };
    const Case cases[] = {
        {"the usual bytes", std::string("\xBE\xBA\xFE\xCA\x0F", 5), "PalmSG Database00RV", 40102},
        {"other bytes 0 to 4", "ABCDE", "PalmSG Database00RV", 40102},
        {"zeros 0 to 4", std::string(5, '\0'), "PalmSG Database00RV", 40102},
        {"one character of the text wrong", std::string("\xBE\xBA\xFE\xCA\x0F", 5), "PalmSG Database00RW", 40000},
    };
    std::string desktop = m_dir.File("Palm");
    std::string file = desktop + "/SmithJ/todo/todo.dat";
    qb::fs::CreateDirectories(desktop + "/SmithJ/todo");
    qb::registry::SetTestStore(
        {{"HKEY_CURRENT_USER\\Software\\U.S. Robotics\\Pilot Desktop\\Core", {{"DesktopPath", desktop}}}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same file, so the detection has to look at the file again and
        // cannot rely on an earlier answer.
        ExFile f = CanonicalTodo(file);
        f.prefix = c.prefix;
        f.magic = c.magic;
        ASSERT_TRUE(WriteFile(file, ExFileBytes(f)));
        EXPECT_EQ(GetPalmDesktopVersion(), c.version);
        PmTodoExUtil todo(file.c_str());
        // The store must load exactly where the detection reports 40102. In the last case one
        // changed letter, W for V, makes both say no.
        EXPECT_EQ(todo.IsLoaded(), c.version == 40102);
    }
}

}  // namespace
