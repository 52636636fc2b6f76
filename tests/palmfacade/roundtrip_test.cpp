// Every listed record of the fixture stores goes Palm -> common -> Palm and
// comes back unchanged, for each generation and data type: nothing the
// common side cannot hold is lost, shortened or relabelled on the way.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/palm/PalmAddrInfo.h"
#include "common/palm/PalmDateInfo.h"
#include "common/palm/PalmMemoInfo.h"
#include "common/palm/PalmTodoInfo.h"
#include "tests/palm41/Palm41Fixtures.h"
#include "tests/palmfacade/FacadeFixture.h"

namespace {

using facadetest::FacadeTest;
using qb::palm6::Database;
using qb::test::RawDb;

// The offset of the first differing byte, -1 when equal.
long FirstDifference(const void* a, const void* b, size_t size) {
    const auto* x = static_cast<const unsigned char*>(a);
    const auto* y = static_cast<const unsigned char*>(b);
    for (size_t i = 0; i < size; ++i)
        if (x[i] != y[i]) return static_cast<long>(i);
    return -1;
}

// Converts each item of a loaded facade to a common record and back onto a
// copy of the item; the record must come back byte for byte.
template <class Facade, class CommRec>
int RoundTripAll(Facade& facade) {
    using Item = typename Facade::Item;
    int checked = 0;
    for (int i = 0; i < facade.GetItemCount(); ++i) {
        Item* item = facade.GetItemAt(i);
        auto* copy = static_cast<Item*>(std::malloc(sizeof(Item)));
        std::memcpy(copy, item, sizeof(Item));
        auto* rec = static_cast<CommRec*>(std::calloc(1, sizeof(CommRec)));
        EXPECT_TRUE(facade.ToCommRec(copy, rec));
        EXPECT_TRUE(facade.FromCommRec(rec, copy));
        long diff = FirstDifference(&copy->Rec, &item->Rec, sizeof item->Rec);
        EXPECT_EQ(diff, -1) << "item " << i << " of generation " << item->nGeneration << " differs at byte " << diff;
        std::free(rec);
        std::free(copy);
        ++checked;
    }
    return checked;
}

class RoundTrip : public FacadeTest {
protected:
    void Fill6xDatabases() {
        MakeDatabases("Jones");
        {
            RawDb db(DatabasePath("Jones", Database::kAddress));
            ASSERT_TRUE(db.Exec("INSERT INTO Category VALUES (0, 'Unfiled', 0, 0), (1, 'Business', 0, 0), "
                                "(3, 'Friends', 0, 0)"));
            // Names longer than the common fields, two work numbers, empty
            // slots with their own labels, chats, dates, ten custom texts.
            ASSERT_TRUE(db.Exec(
                "INSERT INTO Main ([Record ID], [Status], [Placement], [Private], [Category], [Note], [Prefix], "
                "[First Name], [Middle Name], [Last Name], [Suffix], [NickName], [Anniversary], [Birthday], "
                "[Profession], [Company], [Job Title], [Assistant Name], [Assistant Phone], [Work Street], "
                "[Work City], [Home Street], [Home Zip], [Other Country], [Work Phone], [Work Fax], [Work Mobile], "
                "[Home Phone], [Home Fax], [Home Mobile], [Other Phone], [Phone Label1], [Phone Label2], "
                "[Phone Label3], [Phone Label4], [Phone Label5], [Phone Label6], [Phone Label7], [Chat1], [Chat2], "
                "[Chat1 LabelID], [Chat2 LabelID], [Website], [Custom 1], [Custom 5], [Custom 9], [Custom 10], "
                "[Custom 14], [Addr Label1], [Addr Label2], [Addr Label3], [English Name], [Last Yomi]) VALUES "
                "(5, 0, 10, 1, '3', 'line 1\r\nline 2', 'Dr.', 'Maximilian-Alexander-Friedrich', 'Q', "
                "'Lee', 'Jr.', 'Max', 130548245, 130417429, 'Physicist', 'A company with a name of fifty-five "
                "characters in all!!', 'Head of department for everything', 'Sam', '555-77', "
                "'1 Main St\r\nSuite 5', 'Springfield', 'Home street 2', '12345', 'USA', '111', '', '333', "
                "'444', '', '666', 'ann@example.com', 0, 1, 0, 9, 3, 4, 7, 'ann.aim', 'ann.msn', 1, 2, "
                "'http://example.com', 'c1', 'c5', 'c9', 'c10', 'c14', 0, 1, 2, 'Ann Lee (E)', 'Ri'), "
                "(6, 0, 11, 0, '0', '', '', 'Bob', '', 'Brown', '', '', 0, 0, '', '', '', '', '', '', '', '', "
                "'', '', '0171', '', '', '', '', '', '', 7, 1, 2, 3, 4, 5, 6, '', '', 0, 0, '', '', '', '', '', '', "
                "0, 0, 0, '', '')"));
        }
        {
            RawDb db(DatabasePath("Jones", Database::kDateBook));
            ASSERT_TRUE(db.Exec("INSERT INTO Category VALUES (0, 'Unfiled', 0, 0), (1, 'Work', 0, 0)"));
            ASSERT_TRUE(db.Exec(
                "INSERT INTO Main ([Record ID], [Status], [Placement], [Private], [Category], [Note], "
                "[Start Time], [End Time], [Untimed], [Time Zone], [Location], [Summary], [Alarm], "
                "[Alarm Advance], [Alarm Unit], [Repeated Event]) VALUES "
                "(1, 0, 0, 0, '1', 'agenda', '1078646700', '1078653900', 0, 'CET', 'Room 1', 'Team', 1, 2, 1, "
                "'W1 MO FR 20250630T00000Z'), "
                "(2, 0, 1, 1, '0', '', '1078700000', '1078703600', 0, '', '', 'Dentist', 0, 0, 0, ''), "
                "(3, 0, 2, 0, '0', '', '1079000000', '1079000000', 1, '', '', 'Rent', 0, 0, 0, 'MD1 31 #0'), "
                "(4, 0, 3, 0, '0', '', '1079100000', '1079103600', 0, '', '', 'Walk', 1, 1, 2, 'D2 #0'), "
                "(5, 0, 4, 0, '0', '', '1079200000', '1079203600', 0, '', '', 'Club', 0, 0, 0, "
                "'MP1 5+ TU 20091231T00000Z'), "
                "(6, 0, 5, 0, '0', '', '1079300000', '1079300000', 1, '', '', 'Birthday', 0, 0, 0, 'YM1 3 #0')"));
        }
        {
            RawDb db(DatabasePath("Jones", Database::kMemoPad));
            ASSERT_TRUE(db.Exec("INSERT INTO Category VALUES (0, 'Unfiled', 0, 0), (2, 'Ideas', 0, 0)"));
            std::string longText = palmtest::Repeated("Long memo text. ", 30000);
            ASSERT_TRUE(db.Exec("INSERT INTO Main ([Record ID], [Status], [Placement], [Private], [Category], "
                                "[Note]) VALUES (1, 0, 0, 0, '2', 'Shopping\r\nMilk\r\nBread'), "
                                "(2, 0, 1, 1, '0', '" + longText + "')"));
        }
        {
            RawDb db(DatabasePath("Jones", Database::kTodolist));
            ASSERT_TRUE(db.Exec("INSERT INTO Category VALUES (0, 'Unfiled', 0, 0), (4, 'Garden', 0, 0)"));
            ASSERT_TRUE(db.Exec(
                "INSERT INTO Main ([Record ID], [Status], [Placement], [Private], [Category], [Note], "
                "[Description], [Due Date], [Completed], [Priority], [Repeat On Complete Date], [Complete Date], "
                "[Alarm Set], [Alarm Time], [Alarm Advance], [Repeat Start Date], [Repeat Info]) VALUES "
                "(1, 0, 0, 0, '4', 'note', 'Water plants', '1078700000', 0, 2, 0, '0', 1, '0', 0, '0', 'D1 #0'), "
                "(2, 0, 1, 1, '0', '', 'Pay rent', '1078800000', 1, 4, 0, '0', 0, '0', 0, '0', "
                "'MP1 1+ FR 20300101T00000Z'), "
                "(3, 0, 2, 0, '0', '', 'Call', '0', 0, 5, 0, '0', 0, '0', 0, '0', 'W2 SU SA #0'), "
                "(4, 0, 3, 0, '0', '', 'Plan', '0', 0, 3, 0, '0', 0, '0', 0, '0', 'MD1 31 #0')"));
        }
    }
};

TEST_F(RoundTrip, OldGeneration) {
    SetVersion(40000);
    PmAddrInfo addr;
    ASSERT_TRUE(addr.LoadFromFile(OldAddrFile().c_str()));
    EXPECT_EQ((RoundTripAll<PmAddrInfo, tagCommAddrRec>(addr)), 2);
    PmDateInfo date;
    ASSERT_TRUE(date.LoadFromFile(OldDateFile().c_str()));
    EXPECT_EQ((RoundTripAll<PmDateInfo, tagCommDateRec>(date)), 8);
    PmMemoInfo memo;
    ASSERT_TRUE(memo.LoadFromFile(OldMemoFile().c_str()));
    EXPECT_EQ((RoundTripAll<PmMemoInfo, tagCommNoteRec>(memo)), 2);
    PmTodoInfo todo;
    ASSERT_TRUE(todo.LoadFromFile(OldTodoFile().c_str()));
    EXPECT_EQ((RoundTripAll<PmTodoInfo, tagCommTaskRec>(todo)), 2);
}

TEST_F(RoundTrip, Generation41) {
    SetVersion(40102);
    auto write = [&](const char* folder, const char* file, palm41::ExFile (*make)(const std::string&)) {
        std::string dir = UserFolder("Smith") + folder;
        qb::fs::CreateDirectories(dir);
        std::string path = dir + "/" + file;
        palmtest::WriteFile(path, palm41::ExFileBytes(make(path)));
        return path;
    };
    PmAddrInfo addr;
    ASSERT_TRUE(addr.LoadFromFile(write("address", "address.dat", palm41::CanonicalAddr).c_str()));
    ASSERT_EQ(addr.GetLoadedGeneration(), 2);
    EXPECT_EQ((RoundTripAll<PmAddrInfo, tagCommAddrRec>(addr)), 2);
    PmDateInfo date;
    ASSERT_TRUE(date.LoadFromFile(write("datebook", "datebook.dat", palm41::CanonicalDate).c_str()));
    EXPECT_EQ((RoundTripAll<PmDateInfo, tagCommDateRec>(date)), 9);
    PmMemoInfo memo;
    ASSERT_TRUE(memo.LoadFromFile(write("memopad", "memopad.dat", palm41::CanonicalMemo).c_str()));
    EXPECT_EQ((RoundTripAll<PmMemoInfo, tagCommNoteRec>(memo)), 3);
    PmTodoInfo todo;
    ASSERT_TRUE(todo.LoadFromFile(write("todo", "todo.dat", palm41::CanonicalTodo).c_str()));
    EXPECT_EQ((RoundTripAll<PmTodoInfo, tagCommTaskRec>(todo)), 3);
}

TEST_F(RoundTrip, PalmDesktop6) {
    Fill6xDatabases();
    PmAddrInfo addr;
    ASSERT_TRUE(addr.LoadFromFile(DatabasePath("Jones", Database::kAddress).c_str()));
    EXPECT_EQ((RoundTripAll<PmAddrInfo, tagCommAddrRec>(addr)), 2);
    PmDateInfo date;
    ASSERT_TRUE(date.LoadFromFile(DatabasePath("Jones", Database::kDateBook).c_str()));
    EXPECT_EQ((RoundTripAll<PmDateInfo, tagCommDateRec>(date)), 6);
    PmMemoInfo memo;
    ASSERT_TRUE(memo.LoadFromFile(DatabasePath("Jones", Database::kMemoPad).c_str()));
    EXPECT_EQ((RoundTripAll<PmMemoInfo, tagCommNoteRec>(memo)), 2);
    PmTodoInfo todo;
    ASSERT_TRUE(todo.LoadFromFile(DatabasePath("Jones", Database::kTodolist).c_str()));
    EXPECT_EQ((RoundTripAll<PmTodoInfo, tagCommTaskRec>(todo)), 4);
}

}  // namespace
