// The Outlook notes utility against the stand-in Outlook.
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/outlook/OlNote.h"
#include "platform/win/strutil.h"
#include "tests/outlook/OutlookTestSupport.h"

namespace {

using namespace qb::standin;
using qb::test::LastPut;
using qb::test::CopyAt;
using qb::test::Zeroed;

// Entry ids of the two seeded notes. They differ only in the last digit, so the 30 characters that
// szID keeps are the same for both, and the tests read the store with the full id.
constexpr const char* kShopping = "00000000DDDD000000000000000000000000000001";
constexpr const char* kDoor = "00000000DDDD000000000000000000000000000002";

using OutlookNotes = qb::test::OutlookTest;

TEST_F(OutlookNotes, LoadsNotesAndNeverWritesTheSubject) {
    SeedFile();
    OlNoteUtil u;
    ASSERT_TRUE(u.LoadAll());
    auto shopping = CopyAt(u, 0);
    EXPECT_STREQ(shopping->szSubject, "Shopping list");
    EXPECT_STREQ(shopping->szNote, "Shopping list\r\nMilk\r\nBread");
    EXPECT_STREQ(shopping->szCategory, "Home");
    EXPECT_STREQ(shopping->szID, std::string(kShopping).substr(0, 30).c_str());
    EXPECT_EQ(shopping->nSource, 3);
    EXPECT_EQ(u.GetDataMgr()->GetRecAt(1)->nColor, 3);
    EXPECT_EQ(static_cast<const tagOlNoteRec*>(u.GetDataMgr()->GetRecAt(0)->pBlob)->bSaved, 1);

    // A subject that differs from the first line keeps Outlook's; empty
    // categories do not clear the item's.
    qb::CopyText(shopping->szSubject, "Groceries");
    qb::CopyText(shopping->szNote, "Shopping list\r\nMilk\r\nBread\r\nEggs");
    shopping->szCategory[0] = '\0';
    // Emptying the journal here makes LastPut and Writes below speak only of the UpdateRecord
    // call, not of the load.
    olapp::ClearJournal();
    ASSERT_TRUE(u.UpdateRecord(shopping.get(), 0));
    EXPECT_EQ(LastPut("NoteItem", "Subject"), nullptr);
    EXPECT_EQ(LastPut("NoteItem", "Categories"), nullptr);
    // The exact list also fixes the order: Save comes after the puts, and the colour goes out
    // although the test did not change it.
    EXPECT_EQ(olapp::Writes("NoteItem"),
              (std::vector<std::string>{"Body=Shopping list\r\nMilk\r\nBread\r\nEggs", "Color=1", "Save"}));
    OlItem stored = Item(kShopping);
    EXPECT_EQ(stored.Text("Subject"), "Shopping list");
    EXPECT_EQ(stored.Text("Categories"), "Home");
    EXPECT_EQ(stored.Text("Body"), "Shopping list\r\nMilk\r\nBread\r\nEggs");
    // The manager follows a written update.
    EXPECT_STREQ(u.GetDataMgr()->GetRecAt(0)->szNote, "Shopping list\r\nMilk\r\nBread\r\nEggs");
}

TEST_F(OutlookNotes, LongTextsAndLongEntryIds) {
    // 25000 characters are more than szNote takes: the load keeps 20479 of them and the
    // terminating zero.
    std::string body(25000, 'n');
    std::string id(140, '7');
    Seed("[Note]\nEntryID = " + id + "\nBody = " + body + "\n");
    OlNoteUtil u;
    ASSERT_TRUE(u.LoadAll());
    auto rec = CopyAt(u, 0);
    EXPECT_EQ(strlen(rec->szNote), 20479u);
    EXPECT_EQ(std::string(rec->szID), id.substr(0, 30));
    // Unchanged on the other side: Outlook keeps its whole text.
    rec->nColor = 4;
    ASSERT_TRUE(u.UpdateRecord(rec.get(), 0));
    EXPECT_EQ(Item(id).Text("Body").size(), 20479u);  // what the private record holds of it
    EXPECT_EQ(Item(id).Int("Color"), 4);

    auto fresh = Zeroed<tagCommNoteRec>();
    // Exactly the longest text that szNote holds, so an added note must reach the store without
    // losing a character.
    std::string text(20479, 'x');
    qb::CopyText(fresh->szNote, text);
    ASSERT_TRUE(u.AddRecord(fresh.get()));
    EXPECT_EQ(Item(static_cast<const tagOlNoteRec*>(fresh->pBlob)->szEntryID).Text("Body").size(), 20479u);
    // AddRecord hangs a block with the new entry id on pBlob. The caller owns it and releases it
    // with free.
    std::free(fresh->pBlob);
}

TEST_F(OutlookNotes, UpdatesFindTheirItemAndFailuresLeaveTheManager) {
    SeedFile();
    OlNoteUtil u;
    ASSERT_TRUE(u.LoadAll());
    // Reversed after the load, record 1 of the manager is no longer the second item in the folder.
    // An update that went by position would overwrite the shopping list, which is why that body is
    // checked too.
    olapp::SetItemOrder(olapp::ItemOrder::Reversed);
    auto door = CopyAt(u, 1);
    qb::CopyText(door->szNote, "Door code 0815");
    ASSERT_TRUE(u.SyncRecord(door.get()));
    EXPECT_EQ(Item(kDoor).Text("Body"), "Door code 0815");
    EXPECT_EQ(Item(kShopping).Text("Body"), "Shopping list\r\nMilk\r\nBread");

    // The failure stays in force until ClearFailures, so it hits both the update of the door note
    // and the first attempt to sync the new one.
    olapp::FailMember("Save", E_FAIL);
    qb::CopyText(door->szNote, "Door code 1234");
    EXPECT_FALSE(u.SyncRecord(door.get()));
    // The text of the last successful sync must still stand here: the manager may change only
    // after Save has succeeded.
    EXPECT_STREQ(u.GetDataMgr()->GetRecAt(1)->szNote, "Door code 0815");
    auto fresh = Zeroed<tagCommNoteRec>();
    qb::CopyText(fresh->szSubject, "Wifi");
    qb::CopyText(fresh->szNote, "Wifi\r\nhunter2");
    // A zeroed record has no Outlook block and belongs to no item yet, so SyncRecord has to add it
    // rather than update.
    EXPECT_FALSE(u.SyncRecord(fresh.get()));
    olapp::ClearFailures();
    olapp::FailMember("Add", E_FAIL);
    EXPECT_FALSE(u.AddRecord(fresh.get()));
    EXPECT_TRUE(Logged("Failed to call the \"Add\" method to add notes item. hr=0x80004005"));
    olapp::ClearFailures();
    olapp::FailMember("GetItemFromID", E_FAIL);
    EXPECT_FALSE(u.UpdateRecord(door.get(), 1));
    EXPECT_TRUE(Logged("Failed to get the notes item by its entry id. hr=0x80004005"));
    olapp::ClearFailures();
    // Walking the manager shows that neither the failed sync nor the failed add left a record
    // behind.
    int count = 0;
    for (auto* r = u.GetDataMgr()->GetFirstRec(); r; r = u.GetDataMgr()->GetNextRec()) ++count;
    EXPECT_EQ(count, 2);
    ASSERT_TRUE(u.SyncRecord(fresh.get()));
    // Two seeded notes and the one just synced make three; the failed attempts stored nothing.
    EXPECT_EQ(Items(OlFolder::Notes).size(), 3u);
}

}  // namespace
