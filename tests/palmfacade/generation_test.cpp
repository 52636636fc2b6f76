// Which storage generation each facade uses, how files are recognised and
// loaded, and the contacts field tables of each generation.
#include <gtest/gtest.h>

#include <string>

#include "common/palm/PalmAddrInfo.h"
#include "common/palm/PalmDateInfo.h"
#include "common/palm/PalmMemoInfo.h"
#include "common/palm/PalmTodoInfo.h"
#include "tests/palmfacade/FacadeFixture.h"

namespace {

using facadetest::FacadeTest;
using qb::palm6::Database;

// Checks how a storage generation is chosen, in two separate ways. A facade takes one from the
// installed version when it is built, and contacts also keep theirs in a process-wide value that
// the static field tables use. Loading or checking a file goes by its extension and contents
// instead, and the result is the facade's own loaded generation. That is 1 for old files, 2 for
// 4.1.x and 3 for databases, while 0 and 255 stand for nothing loaded or not recognised.
class Generations : public FacadeTest {};

// Runs through versions on both sides of each switch: 30499 and 30500, 40101 and 40102, 59999 and
// 60000. Contacts and memos have no generation below 30500, while the calendar and to-dos use the
// old files there.
TEST_F(Generations, ChosenFromTheVersion) {
    struct Case {
        int32_t version;
        int32_t contacts;  // also memos
        int32_t calendar;  // also to-dos
        int fieldCount;
    };
    // A version of -1 gets the newest generation, 3, and not the unknown one that a low version
    // such as 100 gets.
    const Case cases[] = {
        {-1, 3, 3, 54},     {100, 0, 1, 0},       {30000, 0, 1, 0},   {30499, 0, 1, 0},  {30500, 1, 1, 23},
        {40000, 1, 1, 23},  {40101, 1, 1, 23},  {40102, 2, 2, 45},  {59999, 2, 2, 45}, {60000, 3, 3, 54},
        {60108, 3, 3, 54},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        SetVersion(c.version);
        // Each round needs the process-wide value back at 0, because the round before left its own
        // generation in it.
        ASSERT_EQ(PmAddrInfo::GetAddrGeneration(), 0);
        {
            PmAddrInfo addr;
            // Building the facade is enough to set the process-wide value; no load is needed.
            EXPECT_EQ(PmAddrInfo::GetAddrGeneration(), c.contacts);
            EXPECT_EQ(addr.Generation_(), c.contacts);
            EXPECT_EQ(PmAddrInfo::GetFieldCount(), c.fieldCount);
            EXPECT_FALSE(addr.IsLoaded());
        }
        // The process-wide value outlives the facade.
        EXPECT_EQ(PmAddrInfo::GetAddrGeneration(), c.contacts);
        PmMemoInfo memo;
        PmDateInfo date;
        PmTodoInfo todo;
        EXPECT_EQ(memo.Generation_(), c.contacts);
        EXPECT_EQ(date.Generation_(), c.calendar);
        EXPECT_EQ(todo.Generation_(), c.calendar);
        // Nothing is loaded before a load, to-dos included.
        EXPECT_FALSE(memo.IsLoaded());
        EXPECT_FALSE(date.IsLoaded());
        EXPECT_FALSE(todo.IsLoaded());
        // Before any load the loaded generation is 0. A load that is refused for an unknown
        // version or file leaves 255 instead.
        EXPECT_EQ(todo.GetLoadedGeneration(), 0);
        EXPECT_TRUE(m_log.Has("Palm Desktop Version: " + std::to_string(c.version)));
    }
}

// The field tables are static and may be asked before any contacts facade exists. The first
// question then works out the generation from the version and keeps it: 40102 gives generation 2
// with 45 fields.
TEST_F(Generations, FieldTablesFindTheGenerationWithoutAFacade) {
    SetVersion(40102);
    ASSERT_EQ(PmAddrInfo::GetAddrGeneration(), 0);
    EXPECT_EQ(PmAddrInfo::GetFieldCount(), 45);
    EXPECT_EQ(PmAddrInfo::GetAddrGeneration(), 2);
    // Later version changes do not move it: the value is process-wide.
    SetVersion(60000);
    PmAddrInfo::ResetAddrGeneration();
    // After the reset the count is worked out anew from version 60000, so it is 54.
    EXPECT_EQ(PmAddrInfo::GetFieldCount(), 54);
}

// Version 30499 is the last one below the first known contacts generation. Contacts and memos must
// refuse to load and save, while the calendar still works with the old files.
TEST_F(Generations, UnknownVersionMakesContactsAndMemosUnavailable) {
    SetVersion(30499);
    LoadPalmDesktopLibs(PALM_LIB_ALL);
    PmAddrInfo addr;
    EXPECT_FALSE(addr.LoadByUser(UserID("Smith")));
    EXPECT_EQ(addr.GetLoadedGeneration(), 255);
    EXPECT_TRUE(m_log.Has("Load Palm Desktop Contacts by user: " + std::to_string(UserID("Smith"))));
    // The contacts message ends without a full stop and the memo message below has one. The line
    // end is part of both texts, so neither check can be met by the other facade's message.
    EXPECT_TRUE(m_log.Has("] - Unknown Palm Desktop version\r\n"));
    EXPECT_FALSE(addr.SubmitChanges());
    PmMemoInfo memo;
    EXPECT_FALSE(memo.LoadByUser(UserID("Smith")));
    EXPECT_EQ(memo.GetLoadedGeneration(), 255);
    EXPECT_TRUE(m_log.Has("] - Unknown Palm Desktop version.\r\n"));
    // The calendar uses the old files for the same version.
    OldDateFile();
    PmDateInfo date;
    EXPECT_TRUE(date.LoadByUser(UserID("Smith")));
    EXPECT_EQ(date.GetLoadedGeneration(), 1);
}

// Samples rows of the three field tables and asks for each by position and by id. Positions count
// from 0 and ids from 1, so row 27 of the 4.1.x table has id 28.
TEST_F(Generations, TablesOfEachGeneration) {
    struct Case {
        int32_t version;
        int count;
        int seq;
        int32_t id;
        const char* name;
        int32_t type;
        int32_t size;
    };
    // Rows 27 and 30 of the 4.1.x table share the name "IM AIM", so a name does not identify a
    // field; the id does. A birthday is type 6 with 8 bytes in that generation, and type 5 with 4
    // bytes in the newest one.
    const Case cases[] = {
        {40000, 23, 0, 1, "First Name", 1, 32},     {40000, 23, 12, 13, "Street", 1, 256},
        {40000, 23, 21, 22, "Category", 1, 16},     {40000, 23, 22, 23, "Note", 1, 2048},
        {40102, 45, 27, 28, "IM AIM", 1, 32},       {40102, 45, 30, 31, "IM AIM", 1, 32},
        {40102, 45, 33, 34, "Birthday", 6, 8},      {40102, 45, 44, 45, "Note", 1, 2048},
        {60000, 54, 3, 4, "English Name", 1, 128},  {60000, 54, 19, 20, "Mobile Phone", 1, 32},
        {60000, 54, 38, 39, "IM AOL", 1, 32},       {60000, 54, 41, 42, "Anniversary", 5, 4},
        {60000, 54, 42, 43, "Birthday", 5, 4},      {60000, 54, 52, 53, "Category", 1, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + " row " + std::to_string(c.seq));
        SetVersion(c.version);
        // The rows below are only meaningful if the table of the right generation is in use, so a
        // wrong count ends the test here.
        ASSERT_EQ(PmAddrInfo::GetFieldCount(), c.count);
        tagCommFieldInfo info{};
        ASSERT_TRUE(PmAddrInfo::GetFieldInfoBySeq(c.seq, &info));
        EXPECT_EQ(info.nID, c.id);
        EXPECT_STREQ(info.szName, c.name);
        EXPECT_EQ(info.nType, c.type);
        EXPECT_EQ(info.nSize, c.size);
        EXPECT_EQ(PmAddrInfo::GetFieldIDBySeq(c.seq), c.id);
        EXPECT_STREQ(PmAddrInfo::GetFieldNameBySeq(c.seq), c.name);
        tagCommFieldInfo byID{};
        ASSERT_TRUE(PmAddrInfo::GetFieldInfo(c.id, &byID));
        EXPECT_STREQ(byID.szName, c.name);
        // Ids are 1-based and dense; past the end there is nothing.
        EXPECT_FALSE(PmAddrInfo::GetFieldInfoBySeq(c.count, &info));
        EXPECT_EQ(PmAddrInfo::GetFieldIDBySeq(c.count), 0);
        // A position outside the table gives the text "N/A" and not a null pointer, so callers can
        // show it as it is.
        EXPECT_STREQ(PmAddrInfo::GetFieldNameBySeq(-1), "N/A");
        // For the table of 23 fields the last good id is 23, so 24 and 0 are the nearest ids that
        // must fail.
        EXPECT_FALSE(PmAddrInfo::GetFieldInfo(c.count + 1, &info));
        EXPECT_FALSE(PmAddrInfo::GetFieldInfo(0, &info));
    }
    // Phone labels by number; unknown ones read "Work Phone".
    const char* names[] = {"Work Phone", "Home Phone", "Fax",   "Other Phone", "E-mail",
                           "Main Phone", "Pager",      "Mobile Phone", "Work Phone", "Work Phone"};
    const int32_t labels[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, -1};
    // The two arrays are read in step, so a new label needs an entry in both and a higher bound
    // here.
    for (int i = 0; i < 10; ++i) EXPECT_STREQ(PmAddrInfo::GetPhoneLabelName(labels[i]), names[i]);
}

// The file checks of the four facades.
TEST_F(Generations, CheckFileTypeByExtensionAndContents) {
    MakeDatabases("Smith");
    std::string dat = OldAddrFile();
    // The upper-case extension must be recognised like the lower-case one.
    std::string upper = m_dir.File("ADDRESS.MDB");
    CopyFile(DatabasePath("Smith", Database::kAddress), upper);
    std::string text = m_dir.File("address.txt");
    palmtest::WriteFile(text, "not a store");
    // This file has the right extension but not the contents, while the text file above already
    // fails by its extension. Both give 255.
    std::string garbage = m_dir.File("garbage.dat");
    palmtest::WriteFile(garbage, "not a store either");

    EXPECT_EQ(PmAddrInfo::CheckFileType(DatabasePath("Smith", Database::kAddress).c_str()), 3);
    EXPECT_EQ(PmAddrInfo::CheckFileType(upper.c_str()), 3);
    EXPECT_EQ(PmAddrInfo::CheckFileType(dat.c_str()), 1);
    EXPECT_TRUE(m_log.Has("Check Palm Desktop Contacts file type: (" + dat + ") - Palm Desktop 4.1 or earlier"));
    EXPECT_EQ(PmAddrInfo::CheckFileType(text.c_str()), 255);
    EXPECT_TRUE(m_log.Has("Failed to check Palm Desktop Contacts file type: (" + text + ")"));
    EXPECT_EQ(PmAddrInfo::CheckFileType(garbage.c_str()), 255);
    // Without a path, contacts and the calendar answer 0. Memos and to-dos answer 255 for an empty
    // path, as the checks further down show.
    EXPECT_EQ(PmAddrInfo::CheckFileType(""), 0);
    EXPECT_EQ(PmAddrInfo::CheckFileType(nullptr), 0);

    EXPECT_EQ(PmDateInfo::CheckFileType(DatabasePath("Smith", Database::kDateBook).c_str()), 3);
    EXPECT_EQ(PmDateInfo::CheckFileType(OldDateFile().c_str()), 1);
    EXPECT_EQ(PmDateInfo::CheckFileType(""), 0);
    EXPECT_TRUE(m_log.Has("Check Palm Desktop Calendar file type: (" +
                          DatabasePath("Smith", Database::kDateBook) + ") - Palm Desktop 6.x"));

    EXPECT_EQ(PmMemoInfo::CheckFileType(DatabasePath("Smith", Database::kMemoPad).c_str()), 3);
    EXPECT_EQ(PmMemoInfo::CheckFileType(OldMemoFile().c_str()), 1);
    EXPECT_EQ(PmMemoInfo::CheckFileType(""), 255);
    // The wording differs between the facades: the memo text has no colon before the brackets, and
    // the to-do text says "Task". The checks match these texts exactly.
    EXPECT_TRUE(m_log.Has("Failed to check Palm Desktop Memos data file type ()"));

    EXPECT_EQ(PmTodoInfo::CheckFileType(DatabasePath("Smith", Database::kTodolist).c_str()), 3);
    EXPECT_EQ(PmTodoInfo::CheckFileType(OldTodoFile().c_str()), 1);
    EXPECT_EQ(PmTodoInfo::CheckFileType(""), 255);
    EXPECT_TRUE(m_log.Has("Check Palm Desktop Task file type: (" + DatabasePath("Smith", Database::kTodolist) +
                          ") - Palm Desktop 6.x"));
    // A contacts file is no calendar file.
    EXPECT_EQ(PmDateInfo::CheckFileType(dat.c_str()), 255);
}

// Loads several files one after the other through the same contacts facade, so each step also
// shows what a load does to the contents of the one before.
TEST_F(Generations, LoadFromFileByExtension) {
    MakeDatabases("Smith");
    std::string upper = m_dir.File("Contacts.MDB");
    CopyFile(DatabasePath("Smith", Database::kAddress), upper);
    std::string dat = OldAddrFile();
    std::string text = m_dir.File("contacts.txt");
    palmtest::WriteFile(text, "x");

    PmAddrInfo addr;
    EXPECT_TRUE(addr.LoadFromFile(upper.c_str()));
    EXPECT_EQ(addr.GetLoadedGeneration(), 3);
    EXPECT_TRUE(m_log.Has(".mdb file, try Palm Desktop 6.x database loader."));
    EXPECT_TRUE(m_log.Has("Load Palm Desktop Contacts by file: " + upper));

    // A .dat file goes to the 4.1.x loader first and to the earlier one when that fails. The old
    // file therefore logs both messages and ends as generation 1.
    EXPECT_TRUE(addr.LoadFromFile(dat.c_str()));
    EXPECT_EQ(addr.GetLoadedGeneration(), 1);
    EXPECT_EQ(addr.GetItemCount(), 2);  // the third contact is deleted
    EXPECT_TRUE(m_log.Has(".dat file, try Palm Desktop 4.1.4 database loader."));
    EXPECT_TRUE(
        m_log.Has("Unable to load this file with Palm Desktop 4.1.4 file loader, try earlier loader version."));
    // Loading a file leaves the process-wide generation alone.
    EXPECT_EQ(PmAddrInfo::GetAddrGeneration(), 3);

    // A file of another kind drops the contacts loaded before. The facade is then empty, and
    // saving, adding and updating are refused until a load succeeds.
    EXPECT_FALSE(addr.LoadFromFile(text.c_str()));
    EXPECT_EQ(addr.GetLoadedGeneration(), 255);
    EXPECT_EQ(addr.GetItemCount(), 0);
    EXPECT_EQ(addr.GetCommMgr()->GetFirstRec(), nullptr);
    EXPECT_TRUE(m_log.Has("Failed to load Palm Desktop Contacts data file: " + text));
    EXPECT_FALSE(addr.SubmitChanges());
    tagCommAddrRec rec{};
    qb::CopyText(rec.szFirstName, "Ann");
    EXPECT_FALSE(addr.AddRecord(&rec));
    EXPECT_FALSE(addr.UpdateRecord(&rec, 0));

    // An empty path: contacts refuse at once and keep what they loaded.
    ASSERT_TRUE(addr.LoadFromFile(dat.c_str()));
    EXPECT_FALSE(addr.LoadFromFile(""));
    EXPECT_EQ(addr.GetLoadedGeneration(), 1);
    EXPECT_EQ(addr.GetItemCount(), 2);
    // The other facades clear and fail.
    PmDateInfo date;
    ASSERT_TRUE(date.LoadFromFile(OldDateFile().c_str()));
    // The calendar had loaded its file, so the count of 0 below shows that the failed load cleared
    // it.
    EXPECT_FALSE(date.LoadFromFile(""));
    EXPECT_EQ(date.GetLoadedGeneration(), 255);
    EXPECT_EQ(date.GetItemCount(), 0);
    PmMemoInfo memo;
    EXPECT_FALSE(memo.LoadFromFile(""));
    EXPECT_TRUE(m_log.Has("Failed to load Palm Desktop Memos data file ()"));
    PmTodoInfo todo;
    EXPECT_FALSE(todo.LoadFromFile(text.c_str()));
    EXPECT_EQ(todo.GetLoadedGeneration(), 255);
    EXPECT_TRUE(m_log.Has("Failed to load Palm Desktop Tasks file (" + text + ")"));
}

// Jones has only databases and Smith only old files. A load by user looks for the stores of the
// generation given by the version, and does not fall back to another kind the user may have.
TEST_F(Generations, LoadByUserReadsTheStoresOfTheUsersGeneration) {
    MakeDatabases("Jones");
    OldAddrFile("Smith");
    OldDateFile("Smith");
    OldMemoFile("Smith");
    OldTodoFile("Smith");
    ASSERT_TRUE(LoadPalmDesktopLibs(PALM_LIB_ALL));

    SetVersion(60000);
    PmAddrInfo addr6;
    EXPECT_TRUE(addr6.LoadByUser(UserID("Jones")));
    EXPECT_EQ(addr6.GetLoadedGeneration(), 3);
    EXPECT_FALSE(addr6.LoadByUser(UserID("Smith")));
    // The failed load leaves 0 and not 255: the generation is known, but the user has no database
    // for it. It also shows that the contacts loaded for Jones are gone.
    EXPECT_EQ(addr6.GetLoadedGeneration(), 0);
    EXPECT_TRUE(m_log.Has("Could not open Palm Desktop Contacts database by User: " + std::to_string(UserID("Smith"))));
    PmDateInfo date6;
    EXPECT_TRUE(date6.LoadByUser(UserID("Jones")));
    PmMemoInfo memo6;
    EXPECT_TRUE(memo6.LoadByUser(UserID("Jones")));
    PmTodoInfo todo6;
    EXPECT_TRUE(todo6.LoadByUser(UserID("Jones")));
    EXPECT_FALSE(todo6.LoadByUser(UserID("Smith")));
    EXPECT_TRUE(m_log.Has("Failed to load Palm Desktop Tasks database by User: " + std::to_string(UserID("Smith"))));

    // New facades are built after the version changes, because a facade picks its generation when
    // it is built.
    SetVersion(40000);
    PmAddrInfo addr;
    ASSERT_TRUE(addr.LoadByUser(UserID("Smith")));
    EXPECT_EQ(addr.GetLoadedGeneration(), 1);
    EXPECT_EQ(addr.GetItemCount(), 2);
    PmDateInfo date;
    ASSERT_TRUE(date.LoadByUser(UserID("Smith")));
    // Nine rows: the one without a time is not listed.
    EXPECT_EQ(date.GetItemCount(), 8);
    // The row without a time is missing from the common records too, so both lists have the same
    // length.
    EXPECT_EQ(date.GetCommMgr()->GetRecCount(), 8);
    PmMemoInfo memo;
    ASSERT_TRUE(memo.LoadByUser(UserID("Smith")));
    EXPECT_EQ(memo.GetItemCount(), 2);  // one deleted, one archived
    PmTodoInfo todo;
    ASSERT_TRUE(todo.LoadByUser(UserID("Smith")));
    EXPECT_EQ(todo.GetItemCount(), 2);
    // Saving without any change succeeds.
    EXPECT_TRUE(todo.SubmitChanges());
    EXPECT_FALSE(date.LoadByUser(UserID("Nobody")));
    EXPECT_TRUE(m_log.Has("Failed to open Palm Desktop Calendar database by User: " + std::to_string(UserID("Nobody"))));
    // The failed load for the unknown user also dropped Smith's calendar, so there is nothing to
    // save, and the refusal is logged as an unknown version.
    EXPECT_FALSE(date.SubmitChanges());
    EXPECT_TRUE(m_log.Has("] - Unknown Palm Desktop version.\r\n"));
}

}  // namespace
