// The facades over the Palm Desktop 4.1.x files: loading, the contact
// fields only this generation has, and adding and updating records whose
// blob data the store and the items each own.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "common/palm/PalmAddrInfo.h"
#include "common/palm/PalmDateInfo.h"
#include "common/palm/PalmMemoInfo.h"
#include "common/palm/PalmTodoInfo.h"
#include "platform/win/oletime.h"
#include "tests/palm41/Palm41Fixtures.h"
#include "tests/palmfacade/FacadeFixture.h"

namespace {

using facadetest::FacadeTest;

using facadetest::Zeroed;

// Tests the facades against Palm Desktop 4.1.x .dat files built by the fixtures. The setup fixes
// the version at 40102, which selects generation 2, and each test writes its files below the user
// Smith's folder before a facade loads them. A load gives two views of a record: the store's row
// list, reached through GetExUtil()->GetDataMgr(), and the listed items, whose records in the
// common form leave out deleted rows. The tests change records through the facade, then check the
// row list, and the contacts and calendar tests also read the saved file back.
class Gen41 : public FacadeTest {
protected:
    void SetUp() override {
        // The base setup has to run first: SetVersion works on the environment it prepares.
        FacadeTest::SetUp();
        SetVersion(40102);
    }
    // Puts a store where a load by user looks for it, below Smith's folder, and returns the path
    // so that the same file can also be loaded by name.
    std::string Write(const std::string& folder, const std::string& file, const palm41::ExFile& f) {
        std::string dir = UserFolder("Smith") + folder;
        qb::fs::CreateDirectories(dir);
        std::string path = dir + "/" + file;
        palm41::ExFile copy = f;
        // The fixtures are built with an empty name, so the real path goes into a copy before the
        // bytes are made. The caller's file description stays unchanged.
        copy.fileName = path;
        palmtest::WriteFile(path, palm41::ExFileBytes(copy));
        return path;
    }
    std::string AddrFile() { return Write("address", "address.dat", palm41::CanonicalAddr("")); }

    // Contacts whose first row is deleted; the second has blob data.
    std::string AddrFileWithHiddenRow() {
        palm41::ExFile f = palm41::CanonicalAddr("");
        palm41::AddrRow gone;
        gone.h.id = 9000;
        // Status 0x04 keeps the row in the store but out of the list. The four stored rows then
        // yield two listed contacts.
        gone.h.status = 0x04;
        gone.first = "Gone";
        gone.company = "Old Co";
        // Inserting at the front shifts the store's rows against the listed items: listed contact
        // 0 is store row 1, and listed contact 1 is store row 2. A test that mixed up the two
        // indexes would hit the wrong row.
        f.rows.insert(f.rows.begin(), palm41::AddrFields(gone));
        return Write("address", "address.dat", f);
    }
};

// Loads the four stores by user, then goes by file name. The file route picks the loader by what
// the file holds, so an old file loads as generation 1 although the version set is 40102.
TEST_F(Gen41, LoadsByUserAndByFile) {
    std::string addr = AddrFile();
    Write("datebook", "datebook.dat", palm41::CanonicalDate(""));
    Write("memopad", "memopad.dat", palm41::CanonicalMemo(""));
    Write("todo", "todo.dat", palm41::CanonicalTodo(""));
    // The libraries are loaded before the first LoadByUser, as in the other tests that load by
    // user.
    ASSERT_TRUE(LoadPalmDesktopLibs(PALM_LIB_ALL));
    PmAddrInfo contacts;
    ASSERT_TRUE(contacts.LoadByUser(UserID("Smith")));
    EXPECT_EQ(contacts.GetLoadedGeneration(), 2);
    EXPECT_EQ(contacts.GetItemCount(), 2);  // the third is deleted
    PmDateInfo date;
    ASSERT_TRUE(date.LoadByUser(UserID("Smith")));
    EXPECT_EQ(date.GetItemCount(), 9);
    PmMemoInfo memo;
    ASSERT_TRUE(memo.LoadByUser(UserID("Smith")));
    EXPECT_EQ(memo.GetItemCount(), 3);
    EXPECT_EQ(memo.GetCommMgr()->GetFirstRec()->nID, 11);
    PmTodoInfo todo;
    ASSERT_TRUE(todo.LoadByUser(UserID("Smith")));
    EXPECT_EQ(todo.GetItemCount(), 3);
    tagCommTaskRec* task = todo.GetCommMgr()->GetFirstRec();
    // The source number in the common record is the generation the to-do came from, here 2.
    EXPECT_EQ(task->nSource, 2);
    EXPECT_EQ(task->nID, 21);
    // A to-do repeating monthly on the 15th.
    EXPECT_EQ(task->Recurrence.nType, 4);
    EXPECT_EQ(task->Recurrence.nDayOfMonth, 15);
    EXPECT_EQ(task->bAlarm, 1);

    // A .dat file from the user's choice: the 4.1.x loader takes it.
    PmAddrInfo byFile;
    ASSERT_TRUE(byFile.LoadFromFile(addr.c_str()));
    EXPECT_EQ(byFile.GetLoadedGeneration(), 2);
    // This check has to stand before the old file is loaded below. An old .dat file makes the
    // loader log this very message when it falls back to the earlier format.
    EXPECT_FALSE(m_log.Has("Unable to load this file with Palm Desktop 4.1.4 file loader"));
    EXPECT_EQ(PmAddrInfo::CheckFileType(addr.c_str()), 2);
    EXPECT_TRUE(m_log.Has("Check Palm Desktop Contacts file type: (" + addr + ") - Palm Desktop 4.1.x"));
    EXPECT_EQ(PmTodoInfo::CheckFileType((UserFolder("Smith") + "todo/todo.dat").c_str()), 2);
    EXPECT_EQ(PmMemoInfo::CheckFileType((UserFolder("Smith") + "memopad/memopad.dat").c_str()), 2);
    EXPECT_EQ(PmDateInfo::CheckFileType((UserFolder("Smith") + "datebook/datebook.dat").c_str()), 2);
    // An old file under a 4.1.x version still loads with the old loader.
    PmAddrInfo old;
    ASSERT_TRUE(old.LoadFromFile(OldAddrFile("Doe").c_str()));
    EXPECT_EQ(old.GetLoadedGeneration(), 1);
}

// Follows contact fields in both directions: from the file into the common record and the field
// texts, then from a common record into a 4.1.x record and back.
TEST_F(Gen41, ContactFields) {
    PmAddrInfo addr;
    ASSERT_TRUE(addr.LoadFromFile(AddrFile().c_str()));
    tagPmAddrItem* item = addr.GetItemAt(0);
    tagCommAddrRec* rec = item->pCommRec;
    EXPECT_STREQ(rec->szFirstName, "John");
    EXPECT_STREQ(rec->szTitle, "CEO");
    EXPECT_STREQ(rec->szWorkPhone, "555-1234");
    EXPECT_STREQ(rec->szWorkFax, "555-9999");
    EXPECT_STREQ(rec->szEmail[0], "john@example.com");
    EXPECT_STREQ(rec->Address[kAddrHome].szStreet, "2 Home Rd");
    EXPECT_STREQ(rec->Address[kAddrHome].szCity, "Shelbyville");
    EXPECT_STREQ(rec->szCustom[8], "nine");
    EXPECT_STREQ(rec->szIM1, "jsmith");
    EXPECT_STREQ(rec->szCategory, "Business");
    // The stored 129092608.0 is the OLE date 12000 plus the Palm day offset.
    EXPECT_EQ(rec->dtBirthday, 12000.0);

    // Field texts: both "IM AIM" rows, the birthday row.
    EXPECT_EQ(PmAddrInfo::GetFieldCount(), 45);
    // Chat fields are found by label, not by slot: the field id is 27 plus the label. Giving slot
    // 1 the label 4 makes field 31 read "second", while slot 0 with label 3 answers for field 30.
    item->Rec.Ex.nIMLabel[1] = 4;
    qb::CopyText(item->Rec.Ex.szIM[1], "second");
    EXPECT_STREQ(PmAddrInfo::GetFieldText(item, 28), "N/A");  // chat label 1: no slot carries it
    EXPECT_STREQ(PmAddrInfo::GetFieldText(item, 30), "jsmith");  // chat label 3
    EXPECT_STREQ(PmAddrInfo::GetFieldText(item, 31), "second");  // chat label 4
    // The birthday is a number, so it has no text to hand out. GetFieldPtr below gives the address
    // of the 8-byte double instead.
    EXPECT_STREQ(PmAddrInfo::GetFieldText(item, 34), "N/A");
    EXPECT_STREQ(PmAddrInfo::GetFieldText(item, 43), "nine");
    EXPECT_STREQ(PmAddrInfo::GetFieldText(item, 45), item->Rec.Ex.szNote);
    int32_t size = 0;
    EXPECT_EQ(PmAddrInfo::GetFieldPtr(item, 34, &size), &item->Rec.Ex.dBirthday);
    EXPECT_EQ(size, 8);

    // Into a new 4.1.x record: address kinds, birthday, chats, private.
    auto fresh = Zeroed<tagPmAddrItem>();
    // The item names its generation before the conversion, and the checks read Rec.Ex, the record
    // form of that generation.
    fresh->nGeneration = 2;
    auto in = Zeroed<tagCommAddrRec>();
    qb::CopyText(in->szFirstName, "Ann");
    qb::CopyText(in->Address[kAddrOther].szCountry, "France");
    qb::CopyText(in->szIM2, "ann.msn");
    qb::CopyText(in->szCustom[8], "custom 9");
    // Both custom texts are filled for the same slot to show which one wins: the mapped text is
    // the one stored.
    qb::CopyText(in->szMappedCustom[8], "mapped 9");
    in->nPrivate = 1;
    SYSTEMTIME st{};
    st.wYear = 2000;
    st.wMonth = 2;
    st.wDay = 29;
    // 29 February 2000 is the OLE date 36585, so the stored value becomes 36585 + 129080608 =
    // 129117193.
    SystemTimeToVariantTime(&st, &in->dtBirthday);
    ASSERT_TRUE(addr.FromCommRec(in.get(), fresh.get()));
    tagPmAddrExRec& r = fresh->Rec.Ex;
    // The address labels equal their slot numbers, also for the two addresses that were left
    // empty.
    EXPECT_EQ(r.Address[0].nAddrLabel, 0);
    EXPECT_EQ(r.Address[1].nAddrLabel, 1);
    EXPECT_EQ(r.Address[2].nAddrLabel, 2);
    EXPECT_STREQ(r.Address[2].szCountry, "France");
    EXPECT_EQ(r.dBirthday, in->dtBirthday + 129080608.0);
    EXPECT_STREQ(r.szIM[1], "ann.msn");
    EXPECT_EQ(r.nIMLabel[1], 0);  // the chat labels are untouched
    EXPECT_STREQ(r.szCustom[8], "mapped 9");
    EXPECT_EQ(r.nPrivate, 1);
    // The way back takes the day offset off again, so the birthday comes out exactly as it went
    // in.
    auto back = Zeroed<tagCommAddrRec>();
    ASSERT_TRUE(addr.ToCommRec(fresh.get(), back.get()));
    EXPECT_EQ(back->dtBirthday, in->dtBirthday);
    EXPECT_STREQ(back->szIM2, "ann.msn");
    // A cleared birthday stores "no date": the offset itself.
    in->dtBirthday = 0;
    // The same item is filled a second time. The reference r still points into it and shows the
    // new value.
    ASSERT_TRUE(addr.FromCommRec(in.get(), fresh.get()));
    EXPECT_EQ(r.dBirthday, 129080608.0);
}

// The swap is set before the load and takes effect during it. The file holds John Smith, and both
// the item's own 4.1.x record and the common record made from it come out swapped.
TEST_F(Gen41, SwapNamesReachesTheStore) {
    palm41::ExFile f = palm41::CanonicalAddr("");
    std::string path = Write("address", "address.dat", f);
    PmAddrInfo addr;
    addr.SetSwapNames(true);
    ASSERT_TRUE(addr.LoadFromFile(path.c_str()));
    EXPECT_STREQ(addr.GetItemAt(0)->Rec.Ex.szFirstName, "Smith");
    EXPECT_STREQ(addr.GetItemAt(0)->pCommRec->szLastName, "John");
}

// Guards the ownership of blob data through an update, an add, a save and a reload. The item and
// the store row must each hold their own copy, since a shared pointer would be released twice or
// left dangling.
TEST_F(Gen41, UpdateAndAddKeepTheirOwnBlobData) {
    std::string path = AddrFileWithHiddenRow();
    PmAddrInfo addr;
    ASSERT_TRUE(addr.LoadFromFile(path.c_str()));
    ASSERT_EQ(addr.GetItemCount(), 2);
    PmAddrExDataMgr* list = addr.GetExUtil()->GetDataMgr();
    // The row list counts deleted rows too: the hidden one in front, the two listed contacts and
    // the deleted one at the end.
    ASSERT_EQ(list->GetCount(), 4u);

    // The second listed contact carries blob data: the item has copies.
    tagPmAddrItem* item = addr.GetItemAt(1);
    tagPmAddrExRec* store = list->GetAt(2);
    ASSERT_EQ(item->pStoreRec, store);
    ASSERT_NE(store->Blob[0].pData, nullptr);
    EXPECT_NE(item->Rec.Ex.Blob[0].pData, store->Blob[0].pData);

    auto rec = Zeroed<tagCommAddrRec>();
    std::memcpy(rec.get(), item->pCommRec, sizeof *rec);
    // The memcpy also copied the blob pointer, which belongs to the item's record. Clearing
    // pointer and size keeps this scratch record from sharing it. The update leaves the stored
    // blob data in place even so, as the comparison further down shows.
    rec->pBlob = nullptr;
    rec->dwBlobSize = 0;
    qb::CopyText(rec->szCompany, "NewCo");
    ASSERT_TRUE(addr.UpdateRecord(rec.get(), 1));
    EXPECT_STREQ(store->szCompany, "NewCo");
    // Bit 0x02 marks the row as changed.
    EXPECT_EQ(store->nStatus & 0x02, 0x02);
    // Listed index 1 must reach store row 2. The hidden row at the front keeps its company, so the
    // update did not land there.
    EXPECT_STREQ(list->GetAt(0)->szCompany, "Old Co");
    EXPECT_NE(item->Rec.Ex.Blob[0].pData, store->Blob[0].pData);
    EXPECT_EQ(std::memcmp(item->Rec.Ex.Blob[0].pData, store->Blob[0].pData, item->Rec.Ex.Blob[0].dwSize), 0);

    auto fresh = Zeroed<tagCommAddrRec>();
    qb::CopyText(fresh->szFirstName, "Cid");
    qb::CopyText(fresh->szMobilePhone, "0170");
    ASSERT_TRUE(addr.AddRecord(fresh.get()));
    tagPmAddrExRec* added = list->GetAt(4);
    // A new row is numbered from its place in the store: for row 4 the serial is 4 + 4096 = 4100
    // and the field index is 4 * 73 = 292, 73 being the fields of one contact row.
    EXPECT_EQ(added->nSerial, 4 + 4096);
    EXPECT_EQ(added->nFieldIndex, 4 * 73);
    EXPECT_EQ(added->nPlacement, 0x7FFFFFFF);
    EXPECT_EQ(added->nStatus & 0x01, 0x01);
    // The row is marked as new by bit 0x01 and has no record id yet, so the id stays 0.
    EXPECT_EQ(added->nRecordID, 0);
    // The new contact is listed item 2 but store row 4, because two deleted rows are not listed.
    EXPECT_EQ(addr.GetItemAt(2)->pCommRec->nSourceType, 1);

    ASSERT_TRUE(addr.SubmitChanges());
    // Reads the file at store level, past the facade, so the deleted rows can be counted as well:
    // four old rows and the new one.
    PmAddrExUtil reread(path.c_str());
    ASSERT_TRUE(reread.IsLoaded());
    ASSERT_EQ(reread.GetDataMgr()->GetCount(), 5u);
    EXPECT_STREQ(reread.GetDataMgr()->GetAt(0)->szCompany, "Old Co");
    EXPECT_STREQ(reread.GetDataMgr()->GetAt(2)->szCompany, "NewCo");
    EXPECT_EQ(reread.GetDataMgr()->GetAt(2)->Blob[0].dwSize, store->Blob[0].dwSize);
    EXPECT_STREQ(reread.GetDataMgr()->GetAt(4)->szFirstName, "Cid");

    // Loading again frees what the items and the store held.
    ASSERT_TRUE(addr.LoadFromFile(path.c_str()));
    // The pointers store, item and added must not be used after this load. The three contacts are
    // the two listed before and the new one.
    EXPECT_EQ(addr.GetItemCount(), 3);
}

// Adds one record each to the calendar, to-do and memo stores. The new row's numbers follow the
// same scheme as for contacts, with 27, 25 and 14 fields to a row. Only the calendar is saved and
// read back.
TEST_F(Gen41, CalendarMemoAndTodoAdds) {
    std::string date = Write("datebook", "datebook.dat", palm41::CanonicalDate(""));
    std::string todoPath = Write("todo", "todo.dat", palm41::CanonicalTodo(""));
    PmDateInfo calendar;
    ASSERT_TRUE(calendar.LoadFromFile(date.c_str()));
    tagCommDateRec* weekly = calendar.GetCommMgr()->GetFirstRec();
    EXPECT_STREQ(weekly->szLocation, "Room 4");
    EXPECT_EQ(weekly->Repeat.nType, 2);
    EXPECT_EQ(weekly->Repeat.nWeekDays, 0x22);
    EXPECT_EQ(weekly->nAlarmAdvanceUnit, 2);
    auto event = Zeroed<tagCommDateRec>();
    qb::CopyText(event->szDescription, "Review");
    // The third value is the weekday, left at 0 here. The event runs on 1 July 2008 from 9:00 to
    // 10:00.
    event->stStart = SYSTEMTIME{2008, 7, 0, 1, 9, 0, 0, 0};
    event->stEnd = SYSTEMTIME{2008, 7, 0, 1, 10, 0, 0, 0};
    event->Repeat.nType = 4;
    event->Repeat.nInterval = 1;
    event->Repeat.nDayOfMonth = 31;
    ASSERT_TRUE(calendar.AddRecord(event.get()));
    // The file holds nine rows, 0 to 8, so the new event is row 9 with serial 4105 and field index
    // 243.
    tagPmDateExRec* added = calendar.GetExUtil()->GetDataMgr()->GetAt(9);
    EXPECT_EQ(added->nSerial, 9 + 4096);
    EXPECT_EQ(added->nFieldIndex, 9 * 27);
    EXPECT_EQ(added->Repeat.nRepeatType, 4);
    EXPECT_EQ(added->Repeat.nDateInMonth, 31);
    ASSERT_TRUE(calendar.SubmitChanges());
    PmDateInfo again;
    ASSERT_TRUE(again.LoadFromFile(date.c_str()));
    EXPECT_EQ(again.GetItemCount(), 10);

    PmTodoInfo todo;
    ASSERT_TRUE(todo.LoadFromFile(todoPath.c_str()));
    auto task = Zeroed<tagCommTaskRec>();
    qb::CopyText(task->szSubject, "Monthly report");
    task->Recurrence.nType = 4;
    task->Recurrence.nInterval = 1;
    task->Recurrence.nDayOfMonth = 31;
    task->nPriority = 1;
    ASSERT_TRUE(todo.AddRecord(task.get()));
    tagPmTodoExRec* addedTask = todo.GetExUtil()->GetDataMgr()->GetAt(3);
    EXPECT_EQ(addedTask->nFieldIndex, 3 * 25);
    EXPECT_EQ(addedTask->nPriority, 1);
    // No to-do row is hidden in this store, so the listed index and the store index are both 3.
    tagCommTaskRec* listed = todo.GetItemAt(3)->pCommRec;
    EXPECT_EQ(listed->nSource, 2);

    PmMemoInfo memo;
    ASSERT_TRUE(memo.LoadFromFile(Write("memopad", "memopad.dat", palm41::CanonicalMemo("")).c_str()));
    auto note = Zeroed<tagCommNoteRec>();
    qb::CopyText(note->szNote, "New memo");
    ASSERT_TRUE(memo.AddRecord(note.get()));
    EXPECT_EQ(memo.GetExUtil()->GetDataMgr()->GetAt(3)->nFieldIndex, 3 * 14);
    EXPECT_STREQ(memo.GetExUtil()->GetDataMgr()->GetAt(3)->szText, "New memo");
}

}  // namespace
