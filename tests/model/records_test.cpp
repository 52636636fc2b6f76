/*
 * Checks the field tables and record writers of the contact, calendar, note and task managers. The
 * table tests ask each manager's static GetFieldInfo for ids and compare names, types and sizes
 * with fixed rows, and tie a contact text row's size to the field behind it. The record tests pass
 * unterminated texts through UpdateRec and GetFieldText, and compare repeat rules with
 * IsSameRepeat. Ids, counts and sizes are pinned as literals, so a changed table row must be
 * changed here too.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "common/model/CommAddrMgr.h"
#include "common/model/CommDateMgr.h"
#include "common/model/CommNoteMgr.h"
#include "common/model/CommTaskMgr.h"

namespace {

template <class Mgr>
int CountRows(int maxId = 200) {
    int rows = 0;
    tagCommFieldInfo info{};
    // The probe starts below zero and runs well past the last row, so a table that answers for an
    // id outside its range raises the count.
    for (int id = -5; id <= maxId; ++id) rows += Mgr::GetFieldInfo(id, &info) ? 1 : 0;
    return rows;
}

TEST(FieldTables, ContactRows) {
    EXPECT_EQ(CountRows<CommAddrMgr>(), 90);
    tagCommFieldInfo info{};
    // Ids 0 and 99 lie just outside the table and the other eight are gaps in it: 98 ids from 1 to
    // 98 less 8 gaps gives the 90 rows counted above.
    for (int id : {0, 14, 15, 21, 22, 46, 58, 68, 79, 99}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(CommAddrMgr::GetFieldInfo(id, &info));
    }
    EXPECT_FALSE(CommAddrMgr::GetFieldInfo(1, nullptr));
    struct Row {
        int id;
        const char* name;
        int type;
        int size;
    };
    const Row rows[] = {
        {1, "First Name", 1, 32},        {8, "Gender", 4, 4},           {9, "(Work) Street", 1, 256},
        {12, "(Work) Postal", 1, 16},    {20, "(Home) Country", 1, 32}, {26, "(Other) Postal", 1, 16},
        {40, "Pager", 1, 24},            {43, "Email 3", 1, 64},        {44, "Personal Home Page", 1, 256},
        {48, "Note", 1, 8192},           {57, "Custom 9", 1, 64},       {67, "Custom Label 9", 1, 64},
        {76, "Assistant Phone", 1, 24},  {78, "Children's Names", 1, 32}, {83, "Anniversary", 6, 8},
        {84, "Birthday", 6, 8},          {92, "Category", 1, 256},      {94, "Last Modification Time", 6, 8},
        {95, "Source Type", 5, 4},       {96, "Status", 5, 4},          {97, "ID", 1, 64},
        {98, "Private", 5, 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        ASSERT_TRUE(CommAddrMgr::GetFieldInfo(r.id, &info));
        EXPECT_STREQ(info.szName, r.name);
        EXPECT_EQ(info.nType, r.type);
        EXPECT_EQ(info.nSize, r.size);
    }
    // Every text row's size is the capacity of the field behind it.
    tagCommAddrRec rec{};
    for (int id = 1; id <= 98; ++id) {
        if (!CommAddrMgr::GetFieldInfo(id, &info) || info.nType != kFieldText) continue;
        SCOPED_TRACE(id);
        int capacity = 0;
        ASSERT_NE(CommAddrMgr::FieldTextOf(&rec, id, &capacity), nullptr);
        // The two numbers come from different places, the table and the record's own field, so
        // widening one without the other fails here.
        EXPECT_EQ(capacity, info.nSize);
    }
}

TEST(FieldTables, CalendarNoteAndTaskRows) {
    EXPECT_EQ(CountRows<CommDateMgr>(), 14);
    EXPECT_EQ(CountRows<CommNoteMgr>(), 11);
    EXPECT_EQ(CountRows<CommTaskMgr>(), 8);
    tagCommFieldInfo info{};
    ASSERT_TRUE(CommDateMgr::GetFieldInfo(7, &info));
    EXPECT_STREQ(info.szName, "Note");
    EXPECT_EQ(info.nType, 4096);
    EXPECT_EQ(info.nSize, 0);
    ASSERT_TRUE(CommDateMgr::GetFieldInfo(13, &info));
    EXPECT_STREQ(info.szName, "All Day Event");
    EXPECT_FALSE(CommDateMgr::GetFieldInfo(0, &info));
    // Note ids start at 0, where the calendar table has no row; an id has no meaning across
    // managers.
    ASSERT_TRUE(CommNoteMgr::GetFieldInfo(10, &info));
    EXPECT_STREQ(info.szName, "ID(String)");
    EXPECT_EQ(info.nType, 32);
    ASSERT_TRUE(CommNoteMgr::GetFieldInfo(0, &info));
    EXPECT_STREQ(info.szName, "Color");
    ASSERT_TRUE(CommTaskMgr::GetFieldInfo(4, &info));
    EXPECT_STREQ(info.szName, "DueDate");
    EXPECT_FALSE(CommTaskMgr::GetFieldInfo(8, &info));
    EXPECT_FALSE(CommTaskMgr::GetFieldInfo(0, nullptr));
}

TEST(CommRecords, WritersCutTextsToCapacity) {
    // A given record whose name fills the whole field without a terminator
    // reaches the listed record as 31 characters.
    auto given = std::make_unique<tagCommAddrRec>();
    std::memset(given.get(), 0, sizeof *given);
    std::memset(given->szFirstName, 'n', sizeof given->szFirstName);
    std::memset(given->szNote, 'x', sizeof given->szNote);
    auto blank = std::make_unique<tagCommAddrRec>();
    std::memset(blank.get(), 0, sizeof *blank);
    CommAddrMgr mgr;
    // UpdateRec below writes to index 0, so a record has to be in the list first.
    mgr.AddRec(blank.get());
    ASSERT_TRUE(mgr.UpdateRec(given.get(), 0));
    tagCommAddrRec* r = mgr.GetFirstRec();
    EXPECT_EQ(std::string(r->szFirstName), std::string(31, 'n'));
    EXPECT_EQ(std::strlen(r->szNote), sizeof r->szNote - 1);
    // Field texts never read past an unterminated field.
    tagCommFieldInfo info{};
    ASSERT_TRUE(CommAddrMgr::GetFieldInfo(1, &info));
    char buf[64];
    // The buffer is larger than the field, so the field's 32 bytes set the limit; with the 32-byte
    // buffer below, one byte goes to the terminator and 31 characters remain.
    ASSERT_TRUE(CommAddrMgr::GetFieldText(given.get(), &info, buf, sizeof buf));
    EXPECT_EQ(std::string(buf), std::string(32, 'n'));
    ASSERT_TRUE(CommAddrMgr::GetFieldText(given.get(), &info, buf, 32));
    EXPECT_EQ(std::string(buf), std::string(31, 'n'));
}

TEST(CommRecords, RepeatRulesThatDifferOnlyInTheirDatesAreEqual) {
    tagCommRepeatInfo a{}, b{};
    a.nType = b.nType = kRepeatMonthlyByDate;
    a.nInterval = b.nInterval = 1;
    a.nDayOfMonth = b.nDayOfMonth = 31;
    a.bHasEnd = 1;
    a.stEndDate.wYear = 2010;
    b.stRangeStart.wYear = 2008;
    EXPECT_TRUE(IsSameRepeat(a, b));
    for (int field = 0; field < 6; ++field) {
        SCOPED_TRACE(field);
        // Each pass starts from a fresh copy of b, so exactly one member differs from a when the
        // comparison runs.
        tagCommRepeatInfo c = b;
        // The pointers reach into the copy c. A new member that counts for equality needs an entry
        // here and a higher loop bound.
        int32_t* members[] = {&c.nType, &c.nInterval, &c.nWeekDays, &c.nDayOfMonth, &c.nMonth, &c.nWeekOfMonth};
        ++*members[field];
        EXPECT_FALSE(IsSameRepeat(a, c));
    }
}

}  // namespace
