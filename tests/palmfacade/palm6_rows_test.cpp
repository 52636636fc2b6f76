// Palm Desktop 6: the reader's list and the facade's items hold one record
// per listed row between them. A load, changes, additions, a reload and the
// rows the facade does not list must come out as the database holds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/palm/PalmAddrInfo.h"
#include "platform/win/strutil.h"
#include "tests/palmfacade/FacadeFixture.h"

namespace {

using facadetest::FacadeTest;
using facadetest::Zeroed;

class Palm6Rows : public FacadeTest {
protected:
    void SetUp() override {
        FacadeTest::SetUp();
        SetVersion(60000);
        MakeDatabases("Jones");
        m_path = DatabasePath("Jones", qb::palm6::Database::kAddress);
        qb::test::RawDb db(m_path);
        ASSERT_TRUE(db.Exec("INSERT INTO Category VALUES (0, 'Unfiled', 0, 0)"));
        // Row 5 is deleted: the store keeps it, the facade does not list it.
        ASSERT_TRUE(db.Exec("INSERT INTO Main ([Record ID], [Status], [Placement], [Private], [Category], "
                            "[First Name], [Last Name], [Company]) VALUES "
                            "(3, 0, 0, 0, '0', 'Ann', 'Lee', 'Acme'), (4, 0, 1, 0, '0', 'Bob', 'Brown', ''), "
                            "(5, 4, 2, 0, '0', 'Del', 'Gone', 'Old'), (6, 0, 3, 0, '0', 'Eve', 'Stone', 'Quarry')"));
        ASSERT_TRUE(LoadPalmDesktopLibs(PALM_LIB_ALL));
    }
    static std::unique_ptr<tagCommAddrRec, decltype(&std::free)> Contact(const char* first, const char* last,
                                                                         const char* company) {
        auto rec = Zeroed<tagCommAddrRec>();
        qb::CopyText(rec->szFirstName, first);
        qb::CopyText(rec->szLastName, last);
        qb::CopyText(rec->szCompany, company);
        return rec;
    }
    // The listed records as "first last company", in list order.
    static std::vector<std::string> Listed(PmAddrInfo& addr) {
        std::vector<std::string> out;
        for (tagCommAddrRec* r = addr.GetCommMgr()->GetFirstRec(); r; r = addr.GetCommMgr()->GetNextRec())
            out.push_back(std::string(r->szFirstName) + " " + r->szLastName + " " + r->szCompany);
        return out;
    }
    std::vector<std::string> Rows() {
        qb::test::RawDb db(m_path);
        return db.Column("SELECT [Record ID] || ' ' || Status || ' ' || [First Name] || ' ' || Company "
                         "FROM Main ORDER BY [Record ID]");
    }
    std::string m_path;
};

// Each listed item's store record is a record of the reader's list, the rows
// not listed stay in the list too, and every record of the list knows its row.
TEST_F(Palm6Rows, EveryRowIsInTheReadersListOnceWithItsRowAndItsItemReachesIt) {
    PmAddrInfo addr;
    ASSERT_TRUE(addr.LoadByUser(UserID("Jones")));
    ASSERT_TRUE(addr.AddRecord(Contact("Fay", "Field", "Farm").get()));
    auto* list = addr.GetEx2Util()->GetDataMgr();
    ASSERT_EQ(list->GetCount(), 5u);
    ASSERT_EQ(addr.GetItemCount(), 4);
    std::vector<int32_t> ids;
    for (auto* r = list->GetFirst(); r; r = list->GetNext()) {
        int32_t id = 0;
        EXPECT_TRUE(list->GetRowID(r, &id));
        EXPECT_EQ(id, r->nRecordID);
        ids.push_back(id);
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{3, 4, 5, 6, 7}));
    for (int i = 0; i < addr.GetItemCount(); ++i) {
        auto* item = addr.GetItemAt(i);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(list->Contains(static_cast<tagPmAddrEx2Rec*>(item->pStoreRec))) << i;
        EXPECT_EQ(std::memcmp(item->pStoreRec, &item->Rec.Ex2, sizeof item->Rec.Ex2), 0) << i;
        // The row is held once: by its item, not by the list.
        EXPECT_EQ(item->pStoreRec, &item->Rec.Ex2) << i;
        EXPECT_TRUE(list->IsShared(&item->Rec.Ex2)) << i;
    }
    // The deleted row is not listed and stays the reader's.
    tagPmAddrEx2Rec* deleted = list->GetAt(2);
    ASSERT_NE(deleted, nullptr);
    EXPECT_EQ(deleted->nRecordID, 5);
    EXPECT_FALSE(list->IsShared(deleted));
}

// The reader's list with a heap of its holder's: every record it makes goes
// back to that heap exactly once, except the ones handed to a holder (and
// the ones whose place was shared), which it never frees.
struct CountingHeap {
    static inline std::vector<tagPmAddrEx2Rec*> live;
    static tagPmAddrEx2Rec* Make() {
        auto* r = static_cast<tagPmAddrEx2Rec*>(std::calloc(1, sizeof(tagPmAddrEx2Rec)));
        live.push_back(r);
        return r;
    }
    static void Drop(tagPmAddrEx2Rec* r) {
        auto it = std::find(live.begin(), live.end(), r);
        ASSERT_NE(it, live.end()) << "freed twice or not made here";
        live.erase(it);
        std::free(r);
    }
};

TEST(Palm6ReaderList, RecordsOfAHoldersHeapGoBackToItOnceAndHandedOnesStayTheHolders) {
    CountingHeap::live.clear();
    {
        PmAddrEx2DataMgr list;
        ASSERT_TRUE(list.SetRecordHeap(&CountingHeap::Make, &CountingHeap::Drop));
        auto values = Zeroed<tagPmAddrEx2Rec>();
        values->nRecordID = 9;
        ASSERT_TRUE(list.Add(values.get()));  // a copy of the heap's
        ASSERT_EQ(CountingHeap::live.size(), 1u);
        EXPECT_EQ(list.GetFirst()->nRecordID, 9);
        // A list with records keeps its heap.
        EXPECT_FALSE(list.SetRecordHeap(&CountingHeap::Make, &CountingHeap::Drop));

        tagPmAddrEx2Rec* handed = list.NewRecord();
        ASSERT_TRUE(list.Adopt(handed));
        tagPmAddrEx2Rec* shared = list.NewRecord();
        ASSERT_TRUE(list.Adopt(shared));
        tagPmAddrEx2Rec* dropped = list.NewRecord();
        ASSERT_TRUE(list.Adopt(dropped));
        ASSERT_EQ(CountingHeap::live.size(), 4u);

        ASSERT_TRUE(list.Hand(handed));
        EXPECT_FALSE(list.Hand(handed));  // handed already
        EXPECT_TRUE(list.IsShared(handed));
        auto holder = Zeroed<tagPmAddrEx2Rec>();
        ASSERT_TRUE(list.Share(shared, holder.get()));  // shared goes back to the heap
        EXPECT_EQ(CountingHeap::live.size(), 3u);
        EXPECT_FALSE(list.Hand(holder.get()));  // not the list's own

        list.TruncateTo(3);  // dropped goes back
        EXPECT_EQ(CountingHeap::live.size(), 2u);
        list.TruncateTo(1);  // holder's records only forgotten
        EXPECT_EQ(CountingHeap::live.size(), 2u);
        EXPECT_EQ(list.GetCount(), 1u);
    }  // the copy goes back with the list
    ASSERT_EQ(CountingHeap::live.size(), 1u);
    CountingHeap::Drop(CountingHeap::live.front());  // the handed record was the holder's to free
}

// Load, change one record, add one, save, load again (the same object and a
// new one): the changes are in the database once and the rest as it was,
// the deleted row included.
TEST_F(Palm6Rows, ChangesAndAdditionsSurviveASaveAndAReload) {
    {
        PmAddrInfo addr;
        ASSERT_TRUE(addr.LoadByUser(UserID("Jones")));
        ASSERT_EQ(Listed(addr), (std::vector<std::string>{"Ann Lee Acme", "Bob Brown ", "Eve Stone Quarry"}));
        ASSERT_TRUE(addr.UpdateRecord(Contact("Bob", "Brown", "NewCo").get(), 1));
        ASSERT_TRUE(addr.AddRecord(Contact("Fay", "Field", "Farm").get()));
        // Written twice in one save: one row, the last values.
        ASSERT_TRUE(addr.UpdateRecord(Contact("Bob", "Brown", "Newer").get(), 1));
        ASSERT_TRUE(addr.UpdateRecord(Contact("Fay", "Field", "Ranch").get(), 3));
        ASSERT_TRUE(addr.SubmitChanges()) << addr.GetLastError();
        EXPECT_EQ(Listed(addr),
                  (std::vector<std::string>{"Ann Lee Acme", "Bob Brown Newer", "Eve Stone Quarry", "Fay Field Ranch"}));

        // A reload of the same object lists what was saved; a change after it
        // goes to the same row, a new name too.
        ASSERT_TRUE(addr.LoadByUser(UserID("Jones")));
        EXPECT_EQ(Listed(addr),
                  (std::vector<std::string>{"Ann Lee Acme", "Bob Brown Newer", "Eve Stone Quarry", "Fay Field Ranch"}));
        ASSERT_TRUE(addr.UpdateRecord(Contact("Eve", "Stone", "Rock").get(), 2));
        ASSERT_TRUE(addr.UpdateRecord(Contact("Ann", "Lim", "Acme").get(), 0));
        ASSERT_TRUE(addr.SubmitChanges()) << addr.GetLastError();
    }
    EXPECT_EQ(Rows(), (std::vector<std::string>{"3 2 Ann Acme", "4 2 Bob Newer", "5 4 Del Old", "6 2 Eve Rock",
                                                "7 3 Fay Ranch"}));  // added, then changed
    PmAddrInfo again;
    ASSERT_TRUE(again.LoadByUser(UserID("Jones")));
    EXPECT_EQ(Listed(again),
              (std::vector<std::string>{"Ann Lim Acme", "Bob Brown Newer", "Eve Stone Rock", "Fay Field Ranch"}));
    EXPECT_EQ(again.GetEx2Util()->GetDataMgr()->GetCount(), 5u);
}

}  // namespace
