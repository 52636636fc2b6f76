/*
 * Drives the synchronization passes between two fake sides, palm first and outlook second, with a
 * scripted user interface and a counting host. The contact tests insert records, call Compare to
 * mark both managers and fill the list rows, then go through RunListPass; the calendar tests use
 * RunSilentCalendarPass, which takes no rows. The checks look at the journal of writes each side
 * keeps, the submits, the messages, the history and the returned count. Compare has to follow the
 * inserts, since a pass acts on the marks it leaves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/forms/core/SyncEngine.h"
#include "platform/win/strutil.h"
#include "tests/support/FakeSides.h"
#include "tests/support/TempDir.h"

namespace {

using namespace qb::core;

using FakeUi = qb::test::ScriptedUi;
using CountingHost = qb::test::CountingSyncHost;
template <class Rec, class Mgr>
using FakeSide = qb::test::FakeConnector<Rec, Mgr>;
using qb::test::FakeRows;

// Tests make a conflict by giving both sides the same name and e-mail with different titles, such
// as Boss and Clerk.
tagCommAddrRec Contact(const char* first, const char* last, const char* email, const char* title = "") {
    return qb::test::MakeContact(first, last, email, title);
}

// history runs in the order of the modes: first to second, second to first, two way.
// nothingSelected is picked by the side that is read, so a pass from second to first shows entry
// 1.
PassTexts AddrTexts() {
    PassTexts t;
    t.startLog = "Start contacts synchronization, mode=%d, silent=%s";
    t.history[0] = "Transfer contact information from Palm Desktop to Outlook.";
    t.history[1] = "Transfer contact information from Outlook to Palm Desktop.";
    t.history[2] = "Perform two way contact synchronization between Palm Desktop and Outlook.";
    t.nothingSelected[0] = "No Palm Desktop contact record is selected.";
    t.nothingSelected[1] = "No Outlook contact record is selected.";
    t.nothingFound = "No contact information records found. Synchronization abort.";
    t.done = "Contact information synchronized successfully. %d records updated.";
    t.endLog = "Contacts synchronization completed. Result = %s";
    return t;
}

// Wires the fakes into one PassContext. ctx and sides hold plain pointers to members of the
// fixture, so a test can change confAction or the scripted answers right up to the call and read
// the results from the same objects afterwards.
struct AddrFixture : public ::testing::Test {
    AddrFixture() : palm(true), outlook(true) {
        sides.adapter[kFirst] = &palm;
        sides.adapter[kSecond] = &outlook;
        // The outlook side reports a failed submit through a format that takes the reason, the
        // palm side through fixed save texts. saveFailMessage is left unset, so a failed palm save
        // without a reason is just logged unless a test sets it.
        sides.texts[kSecond].submitErrorFormat = "Error occurred when updating Outlook Contacts: %s";
        sides.texts[kSecond].submitOkLog = "Update Outlook Contacts information successfully.";
        sides.texts[kFirst].saveOkLog = "Save Palm Desktop contacts infomration successfully.";
        sides.texts[kFirst].saveFailLog = "Failed to save Palm Desktop contacts information.";
        ctx.ui = &ui;
        ctx.host = &host;
        ctx.history = &history;
        ctx.confAction = &confAction;
        historyFile = dir.File("synchis.dat");
        // ctx keeps a pointer into this string, which is why historyFile is a member and must not
        // change afterwards.
        ctx.historyFile = historyFile.c_str();
        const int32_t keys[] = {1, 3, 41};
        const int32_t compare[] = {69, 71, 29};
        // Both managers get the same key and compare fields; with different ones the two
        // comparisons in Compare could disagree on whether a pair matches.
        for (CommAddrMgr* m : {&palm.mgr, &outlook.mgr}) {
            m->SetKeyFields(keys, 3);
            m->SetCompareFields(compare, 3);
        }
    }
    // Lists every record of both managers, marked against each other.
    void Compare(bool checkAll) {
        // Each manager is compared with the other, since a two-way pass walks both; the rows are
        // taken after that.
        palm.mgr.CompareAll(&outlook.mgr);
        outlook.mgr.CompareAll(&palm.mgr);
        rows.Fill(palm.mgr, outlook.mgr, checkAll);
    }
    int Run(int mode, bool silent = false) { return RunListPass(mode, silent, rows, sides, texts, ctx).updated; }

    qb::test::TempDir dir;
    std::string historyFile;
    FakeSide<tagCommAddrRec, CommAddrMgr> palm, outlook;
    PassSides<tagCommAddrRec, CommAddrMgr> sides;
    FakeRows<tagCommAddrRec> rows;
    FakeUi ui;
    CountingHost host;
    SyncHistoryMgr history;
    int confAction = kConflictNothing;
    PassTexts texts = AddrTexts();
    PassContext ctx;
};

TEST_F(AddrFixture, OneWayWritesTheCheckedRowsAndClearsTheirChecks) {
    palm.Insert(Contact("Ann", "Lee", "ann@x"));
    palm.Insert(Contact("Bob", "Ray", "bob@x"));
    palm.Insert(Contact("Cid", "Moe", "cid@x"));
    outlook.Insert(Contact("Bob", "Ray", "bob@x"));  // already the same
    Compare(true);
    EXPECT_EQ(Run(kModeFirstToSecond), 2);
    int count = 0;
    for (tagCommAddrRec* r = outlook.mgr.GetFirstRec(); r; r = outlook.mgr.GetNextRec()) ++count;
    EXPECT_EQ(count, 3);
    // Bob's row was checked but already the same, so nothing was written for it; its check is
    // cleared all the same. Ann and Cid make up the count of 2.
    for (auto& r : rows.rows[kFirst]) EXPECT_FALSE(r.checked);
    // 100/3 per written record: 33, 33, 66, then the final 100.
    ASSERT_GE(ui.progress.size(), 2u);
    EXPECT_EQ(ui.progress[ui.progress.size() - 2], 66);
    EXPECT_EQ(ui.progress.back(), 100);
    EXPECT_EQ(ui.messages, std::vector<std::string>{
                               "Information: Contact information synchronized successfully. 2 records updated."});
    ASSERT_NE(history.GetLastRec(), nullptr);
    EXPECT_EQ(history.GetLastRec()->nRecords, 2);
    EXPECT_STREQ(history.GetLastRec()->szDescription, "Transfer contact information from Palm Desktop to Outlook.");
    EXPECT_EQ(outlook.submits, 1);
    EXPECT_EQ(palm.submits, 0);
    EXPECT_EQ(host.refreshes, 1);
    // Only the side written into is read again.
    EXPECT_FALSE(host.refreshed[kFirst]);
    EXPECT_TRUE(host.refreshed[kSecond]);
}

TEST_F(AddrFixture, NothingCheckedShowsItsMessageUnlessSilentAndLeavesNoHistory) {
    palm.Insert(Contact("Ann", "Lee", "ann@x"));
    Compare(false);
    EXPECT_EQ(Run(kModeFirstToSecond, true), 0);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(Run(kModeSecondToFirst), 0);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Error: No Outlook contact record is selected."});
    EXPECT_EQ(history.GetCount(), 0);
}

TEST_F(AddrFixture, ASilentPassShowsItsSuccessOnlyWhereItsTextsSaySo) {
    struct Case {
        const char* what;
        int mode;
        bool silent;
        bool doneWhenSilent;
        std::vector<std::string> told;
    };
    const std::string done = "Information: Contact information synchronized successfully. 1 records updated.";
    const Case cases[] = {
        {"one way, silent", kModeFirstToSecond, true, false, {}},
        {"one way, silent, shown anyway", kModeFirstToSecond, true, true, {done}},
        {"one way, not silent", kModeFirstToSecond, false, true, {done}},
        {"two way, silent", kModeTwoWay, true, false, {}},
        {"two way, silent, shown anyway", kModeTwoWay, true, true, {done}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass leaves Ann on both sides, so without clearing them the next case would find
        // nothing to write and return 0.
        palm.mgr.ClearAll();
        outlook.mgr.ClearAll();
        palm.Insert(Contact("Ann", "Lee", "ann@x"));
        Compare(true);
        ui.messages.clear();
        texts.doneWhenSilent = c.doneWhenSilent;
        EXPECT_EQ(Run(c.mode, c.silent), 1);
        EXPECT_EQ(ui.messages, c.told);
    }
}

TEST_F(AddrFixture, RunThatWritesNothingStillRecordsItsHistoryButDoesNotRefresh) {
    palm.Insert(Contact("Ann", "Lee", "ann@x"));
    outlook.Insert(Contact("Ann", "Lee", "ann@x"));
    Compare(true);
    EXPECT_EQ(Run(kModeFirstToSecond), 0);
    // A checked row that needs no write still makes a pass that ran, so it leaves a record with a
    // count of 0. An empty selection leaves none.
    EXPECT_EQ(history.GetCount(), 1);
    EXPECT_EQ(history.GetLastRec()->nRecords, 0);
    EXPECT_EQ(host.refreshes, 0);
    EXPECT_EQ(outlook.submits, 0);
    // Reading the file into a second manager shows that the record was saved to disk and not just
    // kept in memory.
    SyncHistoryMgr reloaded;
    ASSERT_TRUE(reloaded.LoadFromFile(historyFile.c_str()));
    EXPECT_EQ(reloaded.GetCount(), 1);
}

TEST_F(AddrFixture, TwoWayWithFirstWinsAsksNothingAndSkipsThePartner) {
    confAction = kConflictFirstWins;
    palm.Insert(Contact("Ann", "Lee", "ann@x", "Boss"));
    palm.Insert(Contact("New", "Palm", "np@x"));
    outlook.Insert(Contact("Ann", "Lee", "ann@x", "Clerk"));
    outlook.Insert(Contact("New", "Outlook", "no@x"));
    Compare(false);  // two-way ignores the check boxes
    // Three writes: Ann's title goes to the outlook side, New Palm is added there, and New Outlook
    // is added to the palm side. The second walk meets Ann again but passes over her, as her pair
    // is settled.
    EXPECT_EQ(Run(kModeTwoWay), 3);
    EXPECT_TRUE(ui.asked.empty());
    EXPECT_STREQ(outlook.mgr.GetFirstRec()->szTitle, "Boss");
    EXPECT_EQ(outlook.journal, (std::vector<std::string>{"update 0", "add"}));
    EXPECT_EQ(palm.journal, (std::vector<std::string>{"add"}));  // the partner was not touched again
    EXPECT_EQ(palm.submits, 1);
    EXPECT_EQ(outlook.submits, 1);
}

TEST_F(AddrFixture, TwoWayAsksOnceForEveryConflictUnderDoNothing) {
    confAction = kConflictNothing;
    palm.Insert(Contact("Ann", "Lee", "ann@x", "Boss"));
    palm.Insert(Contact("Bob", "Ray", "bob@x", "A"));
    outlook.Insert(Contact("Ann", "Lee", "ann@x", "Clerk"));
    outlook.Insert(Contact("Bob", "Ray", "bob@x", "B"));
    Compare(false);
    Run(kModeTwoWay);
    // Answered "do nothing": the partners stay in conflict, and the other
    // side's walk passes the answered pairs over.
    EXPECT_EQ(ui.asked, (std::vector<std::string>{"Ann/Ann", "Bob/Bob"}));
    EXPECT_EQ(confAction, kConflictNothing);
}

TEST_F(AddrFixture, ApplyToAllFutureStoresTheActionAndStopsAsking) {
    confAction = kConflictAsk;
    palm.Insert(Contact("Ann", "Lee", "ann@x", "Boss"));
    palm.Insert(Contact("Bob", "Ray", "bob@x", "A"));
    // The outlook side holds the two contacts in the opposite order, so writing at its positions
    // would give update 1 and then update 0 in the palm journal.
    outlook.Insert(Contact("Bob", "Ray", "bob@x", "B"));
    outlook.Insert(Contact("Ann", "Lee", "ann@x", "Clerk"));
    Compare(false);
    // A first value of true lets the pass go on, where false cancels it. One answer is queued for
    // two conflicts: the second is settled by the stored action.
    ui.answers.push_back({true, kConflictSecondWins, false, true});
    EXPECT_EQ(Run(kModeTwoWay), 2);
    EXPECT_EQ(ui.asked.size(), 1u);
    EXPECT_EQ(confAction, kConflictSecondWins);
    // The Outlook records overwrote the Palm ones at the Palm positions.
    EXPECT_EQ(palm.journal, (std::vector<std::string>{"update 0", "update 1"}));
    EXPECT_STREQ(palm.mgr.GetFirstRec()->szTitle, "Clerk");
}

TEST_F(AddrFixture, CancelEndsThePassWithoutSaveOrSubmit) {
    confAction = kConflictAsk;
    palm.Insert(Contact("New", "Palm", "np@x"));
    palm.Insert(Contact("Ann", "Lee", "ann@x", "Boss"));
    outlook.Insert(Contact("Ann", "Lee", "ann@x", "Clerk"));
    outlook.Insert(Contact("New", "Outlook", "no@x"));
    Compare(false);
    ui.answers.push_back({false});
    // The palm walk adds New Palm to the other side, then is cancelled at Ann's conflict. That one
    // write stays in the count and the history although no side is submitted.
    EXPECT_EQ(Run(kModeTwoWay), 1);
    EXPECT_EQ(confAction, kConflictNothing);
    EXPECT_EQ(palm.submits, 0);
    EXPECT_EQ(outlook.submits, 0);
    EXPECT_EQ(palm.journal.size(), 0u);  // the Outlook pass never ran
    ASSERT_EQ(history.GetCount(), 1);
    EXPECT_EQ(history.GetLastRec()->nRecords, 1);
}

TEST_F(AddrFixture, UpdatesUseManagerPositionsWhenListsHideRecords) {
    confAction = kConflictSecondWins;
    palm.Insert(Contact("Hidden", "One", ""));
    palm.Insert(Contact("Ann", "Lee", "ann@x", "Boss"));
    outlook.Insert(Contact("Ann", "Lee", "ann@x", "Clerk"));
    Compare(false);
    // Ann is now row 0 of the list but still record 1 of the manager. Writing by row number would
    // overwrite the hidden contact, whose title is therefore checked to be empty at the end.
    rows.rows[kFirst].erase(rows.rows[kFirst].begin());  // an e-mail filter hides the first record
    EXPECT_EQ(Run(kModeTwoWay), 1);
    EXPECT_EQ(palm.journal, (std::vector<std::string>{"update 1"}));
    EXPECT_STREQ(palm.mgr.GetFirstRec()->szTitle, "");
}

TEST_F(AddrFixture, SubmitErrorIsShownEvenWhenSilent) {
    palm.Insert(Contact("Ann", "Lee", "ann@x"));
    Compare(true);
    outlook.submitResult = {false, "Outlook is busy"};
    // The pass did find a record to write, but the count covers what a side has submitted, so the
    // failed submit brings it back to 0.
    EXPECT_EQ(Run(kModeFirstToSecond, true), 0);  // nothing reached Outlook
    EXPECT_EQ(ui.messages,
              std::vector<std::string>{"Error: Error occurred when updating Outlook Contacts: Outlook is busy"});
    ASSERT_EQ(history.GetCount(), 1);
    EXPECT_EQ(history.GetLastRec()->nRecords, 0);
}

// A reported submit failure is the last word of the run: no success message
// follows it, in either mode that writes to the reporting side.
TEST_F(AddrFixture, SubmitErrorIsNotFollowedBySuccess) {
    for (int mode : {kModeFirstToSecond, kModeTwoWay}) {
        SCOPED_TRACE(mode);
        palm.mgr.ClearAll();
        outlook.mgr.ClearAll();
        ui.messages.clear();
        palm.Insert(Contact("Ann", "Lee", "ann@x"));
        Compare(true);
        outlook.submitResult = {false, "Outlook is busy"};
        EXPECT_EQ(Run(mode), 0);
        EXPECT_EQ(ui.messages,
                  std::vector<std::string>{"Error: Error occurred when updating Outlook Contacts: Outlook is busy"});
        EXPECT_EQ(history.GetLastRec()->nRecords, 0);
    }
}

TEST_F(AddrFixture, TwoWayCountsOnlyTheSideWhoseSaveWorked) {
    confAction = kConflictFirstWins;
    palm.Insert(Contact("New", "Palm", "np@x"));
    outlook.Insert(Contact("New", "Outlook", "no@x"));
    Compare(false);
    palm.submitResult = {false, ""};  // the Palm Desktop file could not be saved
    // One add goes each way. The one into the outlook side counts; the one into the palm side is
    // left out after its failed save, so two writes give 1.
    EXPECT_EQ(Run(kModeTwoWay), 1);
    // Without a message text the failure is only logged, and no success is
    // reported; the count leaves out what never reached the Palm Desktop
    // file, and the side that did not save is read again.
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(history.GetCount(), 1);
    EXPECT_EQ(history.GetLastRec()->nRecords, 1);
    EXPECT_EQ(host.refreshes, 0);
    EXPECT_EQ(host.reloads, 1);
}

TEST_F(AddrFixture, AFailedSaveIsShownAndNoSuccessIsReported) {
    sides.texts[kFirst].saveFailMessage = "Failed to save Palm Desktop contacts information.";
    outlook.Insert(Contact("New", "Outlook", "no@x"));
    outlook.Insert(Contact("Two", "Outlook", "two@x"));
    palm.submitResult = {false, ""};
    for (int mode : {kModeSecondToFirst, kModeTwoWay}) {
        SCOPED_TRACE(mode);
        confAction = kConflictFirstWins;
        // Only the palm side is emptied: the two outlook contacts are the source in both modes and
        // have to be new to it again.
        palm.mgr.ClearAll();
        Compare(true);
        ui.messages.clear();
        EXPECT_EQ(Run(mode), 0);
        EXPECT_EQ(ui.messages, std::vector<std::string>{"Error: Failed to save Palm Desktop contacts information."});
        EXPECT_EQ(history.GetLastRec()->nRecords, 0);
    }
}

// A side whose every write failed (a database the user may not write) is
// still submitted: its failure is said in the side's own words, nothing
// counts and no success is claimed.
TEST_F(AddrFixture, WritesThatAllFailedAreSaidAndNoSuccessIsReported) {
    sides.texts[kFirst].saveFailMessage = "Failed to save Palm Desktop contacts information.";
    outlook.Insert(Contact("New", "Outlook", "no@x"));
    outlook.Insert(Contact("Two", "Outlook", "two@x"));
    palm.refuseWrites = true;
    const std::string reason =
        "Palm Desktop contacts could not be written to \"/palm/Address.mdb\": attempt to write a readonly database";
    palm.submitResult = {false, reason};
    for (int mode : {kModeSecondToFirst, kModeTwoWay}) {
        SCOPED_TRACE(mode);
        confAction = kConflictFirstWins;
        Compare(true);
        ui.messages.clear();
        const int submits = palm.submits;
        EXPECT_EQ(Run(mode), 0);
        EXPECT_EQ(palm.submits, submits + 1);
        // The side's own text comes first, then a blank line and the reason from the submit
        // result; with the empty reason of the test before, the text stands alone.
        EXPECT_EQ(ui.messages,
                  std::vector<std::string>{"Error: Failed to save Palm Desktop contacts information.\r\n\r\n" + reason});
        EXPECT_EQ(history.GetLastRec()->nRecords, 0);
    }
}

// stStart and stEnd take year, month, weekday, day and then the time: 9:00 to 10:00 on the given
// day of March 2008, with the weekday left at 0. Equal text and day give equal events, as the rest
// is zero.
tagCommDateRec Event(const char* text, int day) {
    tagCommDateRec r{};
    qb::CopyText(r.szDescription, text);
    r.stStart = {2008, 3, 0, static_cast<WORD>(day), 9, 0, 0, 0};
    r.stEnd = {2008, 3, 0, static_cast<WORD>(day), 10, 0, 0, 0};
    return r;
}

// Wired like the contact fixture but without rows, which the silent calendar pass does not take.
// The key and compare fields stay as the managers start with them, and of the history texts only
// the two-way one is set.
struct DateFixture : public ::testing::Test {
    DateFixture() : palm(true), outlook(true) {
        sides.adapter[kFirst] = &palm;
        sides.adapter[kSecond] = &outlook;
        ctx.ui = &ui;
        ctx.host = &host;
        ctx.history = &history;
        ctx.confAction = &confAction;
        historyFile = dir.File("synchis.dat");
        ctx.historyFile = historyFile.c_str();
        texts.startLog = "Start calendar synchronization, mode=%d, silent=%s";
        texts.history[2] = "Perform two way calendar synchronization between Palm Desktop and Outlook.";
        texts.endLog = "Calendar synchronization completed. Result = %s";
    }
    void Compare() {
        outlook.mgr.CompareAll(&palm.mgr);
        palm.mgr.CompareAll(&outlook.mgr);
    }
    qb::test::TempDir dir;
    std::string historyFile;
    FakeSide<tagCommDateRec, CommDateMgr> palm, outlook;
    PassSides<tagCommDateRec, CommDateMgr> sides;
    FakeUi ui;
    CountingHost host;
    SyncHistoryMgr history;
    int confAction = kConflictNothing;
    PassTexts texts;
    PassContext ctx;
};

TEST_F(DateFixture, SilentOneWayTransfersOnlyNewAndConflictingEvents) {
    for (int d = 1; d <= 5; ++d) outlook.Insert(Event(("E" + std::to_string(d)).c_str(), d));
    palm.Insert(Event("E1", 1));
    palm.Insert(Event("E2", 2));
    palm.Insert(Event("E3", 3));
    Compare();
    // The outlook side holds E1 to E5 and the palm side E1 to E3, so just E4 and E5 are written.
    EXPECT_EQ(RunSilentCalendarPass(kModeSecondToFirst, sides, texts, ctx).updated, 2);
    EXPECT_EQ(palm.journal, (std::vector<std::string>{"sync", "sync"}));
    EXPECT_EQ(palm.submits, 1);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DateFixture, SilentTwoWayAddsANewEventOnceAndKeepsWalkingAfterAConflict) {
    confAction = kConflictSecondWins;
    palm.Insert(Event("Only Palm", 1));
    tagCommDateRec a = Event("Meeting", 2);
    // The two meetings agree in text and time and differ in the room, which makes them a
    // conflicting pair rather than two new events.
    qb::CopyText(a.szLocation, "Room 1");
    palm.Insert(a);
    palm.Insert(Event("Later Palm", 9));
    tagCommDateRec b = Event("Meeting", 2);
    qb::CopyText(b.szLocation, "Room 2");
    outlook.Insert(b);
    Compare();
    EXPECT_EQ(RunSilentCalendarPass(kModeTwoWay, sides, texts, ctx).updated, 3);
    // Palm walk: add, conflict (Outlook wins: the Palm side syncs the partner), add.
    EXPECT_EQ(outlook.journal, (std::vector<std::string>{"add", "add"}));
    EXPECT_EQ(palm.journal, (std::vector<std::string>{"sync"}));
    // The outlook side goes from 1 event to 3 through the two adds. The second walk must not take
    // those two for new ones, or they would be copied back as duplicates.
    EXPECT_EQ(outlook.mgr.GetRecCount(), 3);
    EXPECT_EQ(palm.mgr.GetRecCount(), 3);  // nothing came back from the events just added
    EXPECT_EQ(history.GetLastRec()->nRecords, 3);
}

// The silent calendar pass of Sync All submits a side whose every write
// failed, so the pass fails instead of passing as done.
TEST_F(DateFixture, SilentPassesSubmitASideWhoseWritesAllFailed) {
    palm.refuseWrites = true;
    palm.submitResult = {false, "attempt to write a readonly database"};
    confAction = kConflictSecondWins;
    for (int mode : {kModeSecondToFirst, kModeTwoWay}) {
        SCOPED_TRACE(mode);
        palm.mgr.ClearAll();
        outlook.mgr.ClearAll();
        outlook.Insert(Event("Only Outlook", 4));
        Compare();
        const int submits = palm.submits;
        PassResult r = RunSilentCalendarPass(mode, sides, texts, ctx);
        // The one write is refused, yet the submit must still take place, because its result is
        // what carries the failure into r.ok.
        EXPECT_EQ(palm.submits, submits + 1);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.updated, 0);
    }
}

}  // namespace
