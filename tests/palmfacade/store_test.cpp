// Adding, updating, syncing and saving through the facades: the right store
// record changes when deleted or archived rows are hidden, added records
// reach the file or database, and the common records carry their Palm items.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "common/palm/PalmAddrInfo.h"
#include "common/palm/PalmDateInfo.h"
#include "common/palm/PalmMemoInfo.h"
#include "common/palm/PalmTodoInfo.h"
#include "tests/palmfacade/FacadeFixture.h"

namespace {

using facadetest::FacadeTest;
using qb::palm6::Database;
using qb::test::RawDb;

using facadetest::Zeroed;

// Runs the Palm Desktop facades against real stores: a test builds an old-format file or a Palm 6
// database, loads it through a facade, changes records and reads the result back from the store.
// Three views of the data have to agree: the items listed by index, the common records whose blobs
// point at those items, and the store's own records. Deleted and archived rows stay in the store
// but are not listed, so an item index is not a store index. UpdateRecord, AddRecord and
// SyncRecord change the views in memory, and SubmitChanges carries the changes to the file or
// database. Counting the common records moves the manager's own position, so GetFirstRec is needed
// before the next walk.
int CountRecs(CommAddrMgr* mgr) {
    int n = 0;
    for (tagCommAddrRec* r = mgr->GetFirstRec(); r; r = mgr->GetNextRec()) ++n;
    return n;
}

// Both sources hold the same four contacts in the same order: a deleted one, an archived one, Ann
// and Bob. Ann is therefore item 0 but store record 2 in either format.
class Stores : public FacadeTest {
protected:
    // An old contacts file whose first row is deleted and whose second is
    // archived.
    std::string OldContactsWithHiddenRows() {
        std::string dir = UserFolder("Smith") + "address";
        qb::fs::CreateDirectories(dir);
        std::string path = dir + "/address.dat";
        palmtest::OldFile f;
        f.tag = palmtest::kAddrTag;
        f.fileName = path;
        f.categories = {{1, 5, 0, "Business", "Business"}};
        f.schema = palmtest::AddrSchema();
        palmtest::AddrRow gone;
        gone.id = 201;
        // Status 0x04 marks the row as deleted and 0x80, below, as archived. The database rows use
        // the same values, written as 4 and 128.
        gone.status = 0x04;
        gone.first = "Gone";
        gone.company = "Old Co";
        palmtest::AddrRow archived;
        archived.id = 202;
        archived.status = 0x80;
        archived.first = "Archived";
        palmtest::AddrRow ann;
        ann.id = 203;
        ann.first = "Ann";
        ann.last = "Lee";
        ann.company = "Acme";
        ann.phones[0] = "111";
        palmtest::AddrRow bob;
        bob.id = 204;
        bob.first = "Bob";
        bob.last = "Brown";
        // The order here sets the store indexes: gone 0, archived 1, Ann 2, Bob 3. The tests
        // depend on the hidden rows coming first, because otherwise item and store indexes would
        // agree and a mix-up would not show.
        f.rows = {palmtest::AddrFields(gone), palmtest::AddrFields(archived), palmtest::AddrFields(ann),
                  palmtest::AddrFields(bob)};
        palmtest::WriteFile(path, palmtest::OldFileBytes(f));
        return path;
    }

    // Returns void because the gtest ASSERT macros need it. A failed insert ends only this helper,
    // and the calling test goes on.
    void ContactsDatabaseWithHiddenRows() {
        MakeDatabases("Jones");
        RawDb db(DatabasePath("Jones", Database::kAddress));
        // Main refers to a category by its number, kept as text: Ann's '1' below is Business.
        ASSERT_TRUE(db.Exec("INSERT INTO Category VALUES (0, 'Unfiled', 0, 0), (1, 'Business', 0, 0)"));
        // Record IDs run from 1 to 4, so the next contact added gets 5.
        ASSERT_TRUE(db.Exec(
            "INSERT INTO Main ([Record ID], [Status], [Placement], [Private], [Category], [First Name], "
            "[Last Name], [Company], [Work Phone], [Phone Label1], [Phone Label2], [Phone Label3], [Phone Label4], "
            "[Phone Label5], [Phone Label6], [Phone Label7]) VALUES "
            "(1, 4, 0, 0, '0', 'Gone', '', 'Old Co', '', 0, 1, 2, 3, 4, 5, 7), "
            "(2, 128, 1, 0, '0', 'Archived', '', '', '', 0, 1, 2, 3, 4, 5, 7), "
            "(3, 0, 2, 0, '1', 'Ann', 'Lee', 'Acme', '111', 0, 1, 2, 3, 4, 5, 7), "
            "(4, 0, 3, 0, '0', 'Bob', 'Brown', '', '', 0, 1, 2, 3, 4, 5, 7)"));
    }
};

// Item 0 must be written to store record 2. Using the item index directly on the store would
// overwrite the deleted contact at record 0.
TEST_F(Stores, OldUpdateAfterHiddenRowsChangesTheRightRecord) {
    SetVersion(40000);
    std::string path = OldContactsWithHiddenRows();
    PmAddrInfo addr;
    ASSERT_TRUE(addr.LoadFromFile(path.c_str()));
    ASSERT_EQ(addr.GetItemCount(), 2);
    // The store keeps all four rows while two are listed, so the hidden ones can be written back
    // on saving.
    ASSERT_EQ(addr.GetOldUtil()->GetDataMgr()->GetCount(), 4u);
    tagCommAddrRec* ann = addr.GetCommMgr()->GetFirstRec();
    ASSERT_NE(ann, nullptr);
    EXPECT_STREQ(ann->szFirstName, "Ann");
    EXPECT_EQ(ann->nSourceType, 1);
    // The size is checked before the cast below, which is only valid if the blob holds a whole
    // tagPmAddrItem.
    ASSERT_EQ(ann->dwBlobSize, sizeof(tagPmAddrItem));
    auto* blob = static_cast<tagPmAddrItem*>(ann->pBlob);
    EXPECT_EQ(blob->nGeneration, 1);
    // ID 203 belongs to the third row written, which shows that both hidden rows were passed over.
    EXPECT_EQ(blob->Rec.Old.nRecordID, 203);
    // The blob is the item itself (no copy of it is kept).
    EXPECT_EQ(blob, addr.GetItemAt(0));
    EXPECT_EQ(blob->pCommRec, ann);

    auto rec = Zeroed<tagCommAddrRec>();
    std::memcpy(rec.get(), ann, sizeof *rec);
    // The byte copy above also took the pointer to the facade's own item. Clearing pointer and
    // size makes this a record with no blob, so the update has to work from its fields alone.
    rec->pBlob = nullptr;
    rec->dwBlobSize = 0;
    qb::CopyText(rec->szCompany, "NewCo");
    ASSERT_TRUE(addr.UpdateRecord(rec.get(), 0));
    // Store record 2 is Ann: item 0 plus the two hidden rows before her.
    tagPmAddrRec* store = addr.GetOldUtil()->GetDataMgr()->GetAt(2);
    EXPECT_STREQ(store->szCompany, "NewCo");
    // Bit 0x02 marks a changed record; the database test finds the same mark as Status 2.
    EXPECT_EQ(store->dwStatus & 0x02, 0x02u);
    EXPECT_STREQ(addr.GetOldUtil()->GetDataMgr()->GetAt(0)->szCompany, "Old Co");
    EXPECT_STREQ(addr.GetCommMgr()->GetFirstRec()->szCompany, "NewCo");
    // The common record's blob follows the item.
    EXPECT_STREQ(static_cast<tagPmAddrItem*>(addr.GetCommMgr()->GetFirstRec()->pBlob)->Rec.Old.szCompany, "NewCo");
    // Valid item indexes are 0 and 1 here. Index 2 is refused although the store has a record
    // there, and so are a negative index and a null record.
    EXPECT_FALSE(addr.UpdateRecord(rec.get(), 2));
    EXPECT_FALSE(addr.UpdateRecord(rec.get(), -1));
    EXPECT_FALSE(addr.UpdateRecord(nullptr, 0));

    ASSERT_TRUE(addr.SubmitChanges());
    // Reads the saved file through the store class and not a facade, since a facade would not list
    // the hidden rows that must survive the save.
    PmAddrUtil reread(path.c_str());
    ASSERT_TRUE(reread.IsLoaded());
    ASSERT_EQ(reread.GetDataMgr()->GetCount(), 4u);
    EXPECT_STREQ(reread.GetDataMgr()->GetAt(0)->szFirstName, "Gone");
    EXPECT_STREQ(reread.GetDataMgr()->GetAt(0)->szCompany, "Old Co");
    EXPECT_STREQ(reread.GetDataMgr()->GetAt(2)->szCompany, "NewCo");
    EXPECT_STREQ(reread.GetDataMgr()->GetAt(3)->szFirstName, "Bob");
}

// SyncRecord returns true when it changed something and false when the record is null or already
// present with the same content.
TEST_F(Stores, OldAddAndSync) {
    SetVersion(40000);
    std::string path = OldContactsWithHiddenRows();
    PmAddrInfo addr;
    ASSERT_TRUE(addr.LoadFromFile(path.c_str()));

    // The same record again: nothing to do.
    auto same = Zeroed<tagCommAddrRec>();
    std::memcpy(same.get(), addr.GetCommMgr()->GetFirstRec(), sizeof *same);
    same->pBlob = nullptr;
    same->dwBlobSize = 0;
    EXPECT_FALSE(addr.SyncRecord(same.get()));
    EXPECT_FALSE(addr.SyncRecord(nullptr));

    // A conflict: same keys, another work phone.
    qb::CopyText(same->szWorkPhone, "999");
    // The name still matches Ann, so her item is updated in place and the count stays at 2.
    EXPECT_TRUE(addr.SyncRecord(same.get()));
    EXPECT_STREQ(addr.GetItemAt(0)->Rec.Old.szPhone[0], "999");
    EXPECT_EQ(addr.GetItemCount(), 2);

    // A new contact from the other side, with a blob of its own.
    auto fresh = Zeroed<tagCommAddrRec>();
    qb::CopyText(fresh->szFirstName, "Cid");
    qb::CopyText(fresh->szLastName, "Cole");
    qb::CopyText(fresh->szMobilePhone, "0170");
    qb::CopyText(fresh->szCategory, "Travel");
    // The source type and blob of another program are set on purpose: the copy listed below must
    // show source type 1 and the Palm item instead.
    fresh->nSourceType = 3;
    char otherBlob[16] = "outlook item";
    fresh->pBlob = otherBlob;
    fresh->dwBlobSize = sizeof otherBlob;
    ASSERT_TRUE(addr.SyncRecord(fresh.get()));
    ASSERT_EQ(addr.GetItemCount(), 3);
    EXPECT_EQ(CountRecs(addr.GetCommMgr()), 3);
    tagPmAddrItem* item = addr.GetItemAt(2);
    EXPECT_EQ(item->nGeneration, 1);
    // Bit 0x01 marks an added record, as Status 1 does in the database.
    EXPECT_EQ(item->Rec.Old.dwStatus & 0x01, 0x01u);
    // The largest signed 32-bit value; the database test sees it as Placement 2147483647.
    EXPECT_EQ(item->Rec.Old.nPosition, 0x7FFFFFFF);
    // The mobile number is the only phone given, so it takes the first slot, and label 7 tells
    // what kind of number it is. A slot's position alone does not.
    EXPECT_STREQ(item->Rec.Old.szPhone[0], "0170");
    EXPECT_EQ(item->Rec.Old.nPhoneLabel[0], 7);
    PmOldDBUtil* util = addr.GetOldUtil();
    // The four original records plus the new one make five. The new contact is item 2 but store
    // record 4, and pStoreRec ties the two together.
    ASSERT_EQ(util->GetRecords()->GetCount(), 5u);
    EXPECT_EQ(item->pStoreRec, util->GetRecords()->GetAt(4));
    // The Palm side's record carries the Palm item, not the other side's.
    tagCommAddrRec* listed = item->pCommRec;
    ASSERT_NE(listed, nullptr);
    EXPECT_STREQ(listed->szFirstName, "Cid");
    EXPECT_EQ(listed->nSourceType, 1);
    ASSERT_EQ(listed->dwBlobSize, sizeof(tagPmAddrItem));
    EXPECT_NE(listed->pBlob, static_cast<void*>(otherBlob));
    EXPECT_STREQ(static_cast<tagPmAddrItem*>(listed->pBlob)->Rec.Old.szFirstName, "Cid");

    ASSERT_TRUE(addr.SubmitChanges());
    // A fresh facade sees only what reached the file. Three items means the hidden rows are still
    // hidden, and Travel, which was not among the file's categories, came back with its contact.
    PmAddrInfo again;
    ASSERT_TRUE(again.LoadFromFile(path.c_str()));
    ASSERT_EQ(again.GetItemCount(), 3);
    EXPECT_STREQ(again.GetItemAt(2)->Rec.Old.szFirstName, "Cid");
    EXPECT_STREQ(again.GetItemAt(2)->Rec.Old.szCategory, "Travel");
    EXPECT_STREQ(again.GetItemAt(0)->Rec.Old.szPhone[0], "999");
}

// The same index check as for the old file, with the added question of when the writes become
// visible in the database.
TEST_F(Stores, Palm6UpdateAfterHiddenRowsChangesTheRightRow) {
    ContactsDatabaseWithHiddenRows();
    std::string path = DatabasePath("Jones", Database::kAddress);
    PmAddrInfo addr;
    ASSERT_TRUE(addr.LoadFromFile(path.c_str()));
    ASSERT_EQ(addr.GetItemCount(), 2);
    auto rec = Zeroed<tagCommAddrRec>();
    std::memcpy(rec.get(), addr.GetCommMgr()->GetFirstRec(), sizeof *rec);
    rec->pBlob = nullptr;
    rec->dwBlobSize = 0;
    qb::CopyText(rec->szCompany, "NewCo");
    ASSERT_TRUE(addr.UpdateRecord(rec.get(), 0));
    // A connection separate from the facade's, so it shows what has really reached the database
    // and not what the facade holds in memory.
    RawDb db(path);
    EXPECT_EQ(addr.GetItemAt(0)->Rec.Ex2.nRecordID, 3);
    // The writes reach the database with the submit, together.
    EXPECT_EQ(db.One("SELECT Company FROM Main WHERE [Record ID] = 3"), "Acme");

    // A new contact gets its row and Record ID at once, in the item and in
    // the blob of its common record.
    auto fresh = Zeroed<tagCommAddrRec>();
    qb::CopyText(fresh->szFirstName, "Cid");
    qb::CopyText(fresh->szLastName, "Cole");
    qb::CopyText(fresh->szCategory, "Business,Friends");
    // Days counted from 30 December 1899: 1 January 1990 is 32874, and 21 March comes 79 days
    // later.
    fresh->dtBirthday = 32953.0;  // 21 March 1990
    ASSERT_TRUE(addr.AddRecord(fresh.get()));
    tagPmAddrItem* item = addr.GetItemAt(2);
    EXPECT_EQ(item->Rec.Ex2.nRecordID, 5);
    EXPECT_EQ(static_cast<tagPmAddrItem*>(item->pCommRec->pBlob)->Rec.Ex2.nRecordID, 5);
    // Still four rows: the ID is already given out, but the insert waits for the submit like the
    // update before it.
    EXPECT_EQ(db.Count("Main"), 4);
    EXPECT_TRUE(addr.SubmitChanges());
    EXPECT_EQ(db.One("SELECT Company FROM Main WHERE [Record ID] = 3"), "NewCo");
    EXPECT_EQ(db.One("SELECT Company FROM Main WHERE [Record ID] = 1"), "Old Co");
    EXPECT_EQ(db.One("SELECT Status FROM Main WHERE [Record ID] = 3"), "2");
    EXPECT_EQ(db.One("SELECT [First Name] FROM Main WHERE [Record ID] = 5"), "Cid");
    // Of the two category names only Business is in the Category table, and the row ends up with
    // its number, 1.
    EXPECT_EQ(db.One("SELECT Category FROM Main WHERE [Record ID] = 5"), "1");
    EXPECT_EQ(db.One("SELECT Birthday FROM Main WHERE [Record ID] = 5"), "129113561");  // 32953 + 129080608
    EXPECT_EQ(db.One("SELECT Status FROM Main WHERE [Record ID] = 5"), "1");
    EXPECT_EQ(db.One("SELECT Placement FROM Main WHERE [Record ID] = 5"), "2147483647");
    EXPECT_EQ(db.Count("Main"), 5);

    // A database that refuses the write: nothing is listed or kept.
    ASSERT_TRUE(db.Exec("DROP TABLE Main"));
    auto another = Zeroed<tagCommAddrRec>();
    qb::CopyText(another->szFirstName, "Dee");
    EXPECT_FALSE(addr.AddRecord(another.get()));
    EXPECT_EQ(addr.GetItemCount(), 3);
    EXPECT_EQ(CountRecs(addr.GetCommMgr()), 3);
    // Four original records plus Cid make five. The refused contact must be taken out of the store
    // list as well as the item list and the common records.
    EXPECT_EQ(addr.GetEx2Util()->GetDataMgr()->GetCount(), 5u);
    EXPECT_FALSE(addr.UpdateRecord(rec.get(), 0));
    EXPECT_FALSE(addr.SubmitChanges());
}

TEST_F(Stores, CheckingAnotherDatabaseKeepsTheLoadedOne) {
    ContactsDatabaseWithHiddenRows();
    std::string path = DatabasePath("Jones", Database::kAddress);
    std::string other = m_dir.File("Other.mdb");
    CopyFile(path, other);
    PmAddrInfo addr;
    ASSERT_TRUE(addr.LoadFromFile(path.c_str()));
    // Checked between the load and the update, because opening the other database must not
    // redirect the writes that follow.
    EXPECT_EQ(PmAddrInfo::CheckFileType(other.c_str()), 3);
    auto rec = Zeroed<tagCommAddrRec>();
    std::memcpy(rec.get(), addr.GetCommMgr()->GetFirstRec(), sizeof *rec);
    rec->pBlob = nullptr;
    rec->dwBlobSize = 0;
    qb::CopyText(rec->szCompany, "NewCo");
    ASSERT_TRUE(addr.UpdateRecord(rec.get(), 0));
    ASSERT_TRUE(addr.SubmitChanges());
    EXPECT_EQ(RawDb(path).One("SELECT Company FROM Main WHERE [Record ID] = 3"), "NewCo");
    // The copy still has the old company, so the submit went to the loaded database only.
    EXPECT_EQ(RawDb(other).One("SELECT Company FROM Main WHERE [Record ID] = 3"), "Acme");
}

TEST_F(Stores, Palm6CalendarMemoAndTodoWrites) {
    MakeDatabases("Jones");
    {
        // The inner block closes this connection before the facades open the same database.
        RawDb db(DatabasePath("Jones", Database::kTodolist));
        ASSERT_TRUE(db.Exec("INSERT INTO Category VALUES (0, 'Unfiled', 0, 0)"));
        ASSERT_TRUE(db.Exec("INSERT INTO Main ([Record ID], [Status], [Placement], [Private], [Category], [Note], "
                            "[Description], [Due Date], [Completed], [Priority], [Repeat Info]) VALUES "
                            "(7, 4, 0, 0, '0', '', 'Deleted', '0', 0, 1, ''), "
                            "(8, 0, 1, 0, '0', '', 'Water plants', '1078700000', 0, 2, 'D1 #0')"));
    }
    {
        RawDb db(DatabasePath("Jones", Database::kMemoPad));
        ASSERT_TRUE(db.Exec("INSERT INTO Category VALUES (0, 'Unfiled', 0, 0)"));
        ASSERT_TRUE(db.Exec("INSERT INTO Main ([Record ID], [Status], [Placement], [Private], [Category], [Note]) "
                            "VALUES (12, 0, 0, 0, '0', 'First\r\nsecond')"));
    }
    ASSERT_TRUE(LoadPalmDesktopLibs(PALM_LIB_ALL));

    PmDateInfo date;
    ASSERT_TRUE(date.LoadByUser(UserID("Jones")));
    auto event = Zeroed<tagCommDateRec>();
    qb::CopyText(event->szDescription, "Standup");
    // SYSTEMTIME lists year, month, weekday, day, so this is 3 March 2025 at 9:00 with the weekday
    // left at 0.
    event->stStart = SYSTEMTIME{2025, 3, 0, 3, 9, 0, 0, 0};
    event->stEnd = SYSTEMTIME{2025, 3, 0, 3, 9, 15, 0, 0};
    event->Repeat.nType = 2;
    event->Repeat.nInterval = 1;
    // 0x22 is 0x02 + 0x20, bits 1 and 5. Counting from Sunday as bit 0 these are Monday and
    // Friday, written as MO FR; the interval 1 gives the 1 in W1.
    event->Repeat.nWeekDays = 0x22;
    event->Repeat.bHasEnd = 1;
    event->Repeat.stEndDate = SYSTEMTIME{2025, 6, 0, 30, 0, 0, 0, 0};
    ASSERT_TRUE(date.SyncRecord(event.get()));
    ASSERT_TRUE(date.SubmitChanges());
    RawDb dates(DatabasePath("Jones", Database::kDateBook));
    EXPECT_EQ(dates.One("SELECT [Repeated Event] FROM Main WHERE Summary = 'Standup'"), "W1 MO FR 20250630T00000Z");
    EXPECT_EQ(date.GetCommMgr()->GetFirstRec()->nSource, 1);
    // Synced again: the same event.
    EXPECT_FALSE(date.SyncRecord(event.get()));

    PmTodoInfo todo;
    ASSERT_TRUE(todo.LoadByUser(UserID("Jones")));
    // Task 7 has the deleted status 4, so only task 8 is listed.
    ASSERT_EQ(todo.GetItemCount(), 1);
    tagCommTaskRec* task = todo.GetCommMgr()->GetFirstRec();
    // Tasks carry source 16, while calendar and memo records carry 1.
    EXPECT_EQ(task->nSource, 16);
    EXPECT_EQ(task->nID, 8);
    EXPECT_EQ(task->nStatus, 0);
    EXPECT_EQ(task->Recurrence.nType, 1);
    auto newTask = Zeroed<tagCommTaskRec>();
    qb::CopyText(newTask->szSubject, "Call");
    // The common and the stored scales differ: priority 2 is saved as 5, and sensitivity 2 as
    // Private 1.
    newTask->nPriority = 2;
    newTask->nSensitivity = 2;
    ASSERT_TRUE(todo.AddRecord(newTask.get()));
    EXPECT_TRUE(todo.SubmitChanges());
    RawDb todos(DatabasePath("Jones", Database::kTodolist));
    EXPECT_EQ(todos.One("SELECT Priority FROM Main WHERE Description = 'Call'"), "5");
    EXPECT_EQ(todos.One("SELECT Private FROM Main WHERE Description = 'Call'"), "1");
    tagCommTaskRec* added = todo.GetItemAt(1)->pCommRec;
    EXPECT_EQ(added->nSource, 16);
    // The highest Record ID was 8, held by the listed task, so the new one gets 9.
    EXPECT_EQ(added->nID, 9);

    PmMemoInfo memo;
    ASSERT_TRUE(memo.LoadByUser(UserID("Jones")));
    tagCommNoteRec* note = memo.GetCommMgr()->GetFirstRec();
    // The subject is the first line of the note text, up to the line break.
    EXPECT_STREQ(note->szSubject, "First");
    EXPECT_EQ(note->nID, 12);
    auto changed = Zeroed<tagCommNoteRec>();
    std::memcpy(changed.get(), note, sizeof *changed);
    changed->pBlob = nullptr;
    changed->dwBlobSize = 0;
    // Only the second line changes. Subject and ID stay the same, so the sync updates row 12 and
    // does not add a memo.
    qb::CopyText(changed->szNote, "First\r\nchanged");
    EXPECT_TRUE(memo.SyncRecord(changed.get()));
    EXPECT_TRUE(memo.SubmitChanges());
    EXPECT_EQ(RawDb(DatabasePath("Jones", Database::kMemoPad)).One("SELECT Note FROM Main WHERE [Record ID] = 12"),
              "First\r\nchanged");
}

TEST_F(Stores, ReloadStartsAfresh) {
    SetVersion(40000);
    PmMemoInfo memo;
    std::string path = OldMemoFile();
    ASSERT_TRUE(memo.LoadFromFile(path.c_str()));
    // The second load must replace the first one's records; if it appended, the count below would
    // be 4.
    ASSERT_TRUE(memo.LoadFromFile(path.c_str()));
    EXPECT_EQ(memo.GetItemCount(), 2);
    tagCommNoteRec* first = memo.GetCommMgr()->GetFirstRec();
    EXPECT_STREQ(first->szSubject, "Shopping");
    EXPECT_EQ(first->nID, 11);
    EXPECT_EQ(first->nSource, 1);
    memo.ClearAll();
    EXPECT_FALSE(memo.IsLoaded());
    EXPECT_EQ(memo.GetItemCount(), 0);
    // ClearAll empties the store records too, but the store object remains and can still be asked.
    // With nothing loaded, SubmitChanges reports failure.
    EXPECT_EQ(memo.GetOldUtil()->GetRecords()->GetCount(), 0u);
    EXPECT_FALSE(memo.SubmitChanges());
}

}  // namespace
