#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "common/forms/core/SyncEngine.h"
#include "platform/win/strutil.h"
#include "tests/support/TempDir.h"

namespace {

using namespace qb::core;

// A connector over a manager that writes the way the real ones do: a sync
// looks the record up by its key fields and adds or overwrites.
template <class Rec, class Mgr>
class FakeSide : public SideAdapter<Rec, Mgr> {
public:
    explicit FakeSide(bool defers) : m_defers(defers) {}
    Mgr* Manager() override { return &mgr; }
    bool SyncRecord(Rec* rec) override {
        journal.push_back("sync");
        Rec* match = nullptr;
        int k = -1;
        int r = mgr.MatchRec(rec, &match, &k);
        if (r == 1) return false;
        if (r == 3) return mgr.UpdateRec(rec, k);
        return Add(rec);
    }
    bool AddRecord(Rec* rec) override {
        journal.push_back("add");
        return Add(rec);
    }
    bool UpdateRecord(Rec* rec, int index) override {
        journal.push_back("update " + std::to_string(index));
        return mgr.UpdateRec(rec, index);
    }
    bool DefersWrites() const override { return m_defers; }
    SubmitResult SubmitChanges() override {
        ++submits;
        return submitResult;
    }
    Rec* Insert(const Rec& r) { return mgr.AddRec(&r); }

    Mgr mgr;
    std::vector<std::string> journal;
    int submits = 0;
    SubmitResult submitResult;

private:
    bool Add(Rec* rec) {
        Rec copy = *rec;
        copy.pPartner = nullptr;
        copy.nStatus = 0;
        return mgr.AddRec(&copy) != nullptr;
    }
    bool m_defers;
};

template <class Rec>
class FakeRows : public SyncRows<Rec> {
public:
    int Count(Side s) override { return static_cast<int>(rows[s].size()); }
    Rec* Record(Side s, int i) override { return rows[s][i].rec; }
    bool Checked(Side s, int i) override { return rows[s][i].checked; }
    void SetChecked(Side s, int i, bool c) override { rows[s][i].checked = c; }
    struct Row {
        Rec* rec;
        bool checked;
    };
    std::vector<Row> rows[2];
};

class FakeUi : public SyncUi {
public:
    void Message(const std::string& text, const std::string& caption, MsgIcon) override {
        messages.push_back(caption + ": " + text);
    }
    void ShowProgress(bool) override {}
    void SetProgress(int p) override { progress.push_back(p); }
    void SetBusy(bool) override {}
    ConflictAnswer AskConflict(const tagCommAddrRec* a, const tagCommAddrRec* b) override {
        asked.push_back(std::string(a ? a->szFirstName : "?") + "/" + (b ? b->szFirstName : "?"));
        return Next();
    }
    ConflictAnswer AskConflict(const tagCommDateRec* a, const tagCommDateRec* b) override {
        asked.push_back(std::string(a ? a->szDescription : "?") + "/" + (b ? b->szDescription : "?"));
        return Next();
    }
    ConflictAnswer AskConflict(const tagCommTaskRec*, const tagCommTaskRec*) override { return Next(); }
    ConflictAnswer AskConflict(const tagCommNoteRec*, const tagCommNoteRec*) override { return Next(); }

    ConflictAnswer Next() {
        if (answers.empty()) return ConflictAnswer{true, kConflictNothing, false, false};
        ConflictAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::vector<std::string> messages, asked;
    std::vector<int> progress;
    std::deque<ConflictAnswer> answers;
};

class CountingHost : public SyncHost {
public:
    void RefreshAfterSync() override { ++refreshes; }
    int refreshes = 0;
};

tagCommAddrRec Contact(const char* first, const char* last, const char* email, const char* title = "") {
    tagCommAddrRec r{};
    qb::CopyText(r.szFirstName, first);
    qb::CopyText(r.szLastName, last);
    qb::CopyText(r.szEmail[0], email);
    qb::CopyText(r.szTitle, title);
    return r;
}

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

struct AddrFixture : public ::testing::Test {
    AddrFixture() : palm(true), outlook(true) {
        sides.adapter[kFirst] = &palm;
        sides.adapter[kSecond] = &outlook;
        sides.texts[kSecond].submitErrorFormat = "Error occurred when updating Outlook Contacts: %s";
        sides.texts[kSecond].submitOkLog = "Update Outlook Contacts information successfully.";
        sides.texts[kFirst].saveOkLog = "Save Palm Desktop contacts infomration successfully.";
        sides.texts[kFirst].saveFailLog = "Failed to save Palm Desktop contacts information.";
        ctx.ui = &ui;
        ctx.host = &host;
        ctx.history = &history;
        ctx.confAction = &confAction;
        historyFile = dir.File("synchis.dat");
        ctx.historyFile = historyFile.c_str();
        const int32_t keys[] = {1, 3, 41};
        const int32_t compare[] = {69, 71, 29};
        for (CommAddrMgr* m : {&palm.mgr, &outlook.mgr}) {
            m->SetKeyFields(keys, 3);
            m->SetCompareFields(compare, 3);
        }
    }
    // Lists every record of both managers, marked against each other.
    void Compare(bool checkAll) {
        palm.mgr.CompareAll(&outlook.mgr);
        outlook.mgr.CompareAll(&palm.mgr);
        for (Side s : {kFirst, kSecond}) {
            rows.rows[s].clear();
            CommAddrMgr& m = s == kFirst ? palm.mgr : outlook.mgr;
            for (tagCommAddrRec* r = m.GetFirstRec(); r; r = m.GetNextRec()) rows.rows[s].push_back({r, checkAll});
        }
    }
    int Run(int mode, bool silent = false) { return RunListPass(mode, silent, rows, sides, texts, ctx); }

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

TEST_F(AddrFixture, RunThatWritesNothingStillRecordsItsHistoryButDoesNotRefresh) {
    palm.Insert(Contact("Ann", "Lee", "ann@x"));
    outlook.Insert(Contact("Ann", "Lee", "ann@x"));
    Compare(true);
    EXPECT_EQ(Run(kModeFirstToSecond), 0);
    EXPECT_EQ(history.GetCount(), 1);
    EXPECT_EQ(history.GetLastRec()->nRecords, 0);
    EXPECT_EQ(host.refreshes, 0);
    EXPECT_EQ(outlook.submits, 0);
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
    EXPECT_EQ(Run(kModeTwoWay), 3);
    EXPECT_TRUE(ui.asked.empty());
    EXPECT_STREQ(outlook.mgr.GetFirstRec()->szTitle, "Boss");
    EXPECT_EQ(outlook.journal, (std::vector<std::string>{"update 0", "add"}));
    EXPECT_EQ(palm.journal, (std::vector<std::string>{"add"}));  // the partner was not touched again
    EXPECT_EQ(palm.submits, 1);
    EXPECT_EQ(outlook.submits, 1);
}

TEST_F(AddrFixture, TwoWayAsksForEveryConflictUnderDoNothing) {
    confAction = kConflictNothing;
    palm.Insert(Contact("Ann", "Lee", "ann@x", "Boss"));
    palm.Insert(Contact("Bob", "Ray", "bob@x", "A"));
    outlook.Insert(Contact("Ann", "Lee", "ann@x", "Clerk"));
    outlook.Insert(Contact("Bob", "Ray", "bob@x", "B"));
    Compare(false);
    Run(kModeTwoWay);
    // Answered "do nothing": the partners stay in conflict and are asked again
    // from the other side.
    EXPECT_EQ(ui.asked, (std::vector<std::string>{"Ann/Ann", "Bob/Bob", "Ann/Ann", "Bob/Bob"}));
    EXPECT_EQ(confAction, kConflictNothing);
}

TEST_F(AddrFixture, ApplyToAllFutureStoresTheActionAndStopsAsking) {
    confAction = kConflictAsk;
    palm.Insert(Contact("Ann", "Lee", "ann@x", "Boss"));
    palm.Insert(Contact("Bob", "Ray", "bob@x", "A"));
    outlook.Insert(Contact("Bob", "Ray", "bob@x", "B"));
    outlook.Insert(Contact("Ann", "Lee", "ann@x", "Clerk"));
    Compare(false);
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
    rows.rows[kFirst].erase(rows.rows[kFirst].begin());  // an e-mail filter hides the first record
    EXPECT_EQ(Run(kModeTwoWay), 1);
    EXPECT_EQ(palm.journal, (std::vector<std::string>{"update 1"}));
    EXPECT_STREQ(palm.mgr.GetFirstRec()->szTitle, "");
}

TEST_F(AddrFixture, SubmitErrorIsShownEvenWhenSilent) {
    palm.Insert(Contact("Ann", "Lee", "ann@x"));
    Compare(true);
    outlook.submitResult = {false, "Outlook is busy"};
    EXPECT_EQ(Run(kModeFirstToSecond, true), 0);  // nothing reached Outlook
    EXPECT_EQ(ui.messages,
              std::vector<std::string>{"Error: Error occurred when updating Outlook Contacts: Outlook is busy"});
    ASSERT_EQ(history.GetCount(), 1);
    EXPECT_EQ(history.GetLastRec()->nRecords, 0);
}

TEST_F(AddrFixture, TwoWayCountsOnlyTheSideWhoseSaveWorked) {
    confAction = kConflictFirstWins;
    palm.Insert(Contact("New", "Palm", "np@x"));
    outlook.Insert(Contact("New", "Outlook", "no@x"));
    Compare(false);
    palm.submitResult = {false, ""};  // the Palm Desktop file could not be saved
    EXPECT_EQ(Run(kModeTwoWay), 1);
    // Without a message text the failure is only logged; the count leaves
    // out what never reached the Palm Desktop file.
    EXPECT_TRUE(ui.messages.size() == 1 && ui.messages[0].find("1 records updated") != std::string::npos);
}

TEST_F(AddrFixture, AFailedSaveIsShownAndNoSuccessIsReported) {
    sides.texts[kFirst].saveFailMessage = "Failed to save Palm Desktop contacts information.";
    outlook.Insert(Contact("New", "Outlook", "no@x"));
    outlook.Insert(Contact("Two", "Outlook", "two@x"));
    palm.submitResult = {false, ""};
    for (int mode : {kModeSecondToFirst, kModeTwoWay}) {
        SCOPED_TRACE(mode);
        confAction = kConflictFirstWins;
        palm.mgr.ClearAll();
        Compare(true);
        ui.messages.clear();
        EXPECT_EQ(Run(mode), 0);
        EXPECT_EQ(ui.messages, std::vector<std::string>{"Error: Failed to save Palm Desktop contacts information."});
        EXPECT_EQ(history.GetLastRec()->nRecords, 0);
    }
}

tagCommDateRec Event(const char* text, int day) {
    tagCommDateRec r{};
    qb::CopyText(r.szDescription, text);
    r.stStart = {2008, 3, 0, static_cast<WORD>(day), 9, 0, 0, 0};
    r.stEnd = {2008, 3, 0, static_cast<WORD>(day), 10, 0, 0, 0};
    return r;
}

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
    EXPECT_EQ(RunSilentCalendarPass(kModeSecondToFirst, sides, texts, ctx), 2);
    EXPECT_EQ(palm.journal, (std::vector<std::string>{"sync", "sync"}));
    EXPECT_EQ(palm.submits, 1);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DateFixture, SilentTwoWayAddsANewEventOnceAndKeepsWalkingAfterAConflict) {
    confAction = kConflictSecondWins;
    palm.Insert(Event("Only Palm", 1));
    tagCommDateRec a = Event("Meeting", 2);
    qb::CopyText(a.szLocation, "Room 1");
    palm.Insert(a);
    palm.Insert(Event("Later Palm", 9));
    tagCommDateRec b = Event("Meeting", 2);
    qb::CopyText(b.szLocation, "Room 2");
    outlook.Insert(b);
    Compare();
    EXPECT_EQ(RunSilentCalendarPass(kModeTwoWay, sides, texts, ctx), 3);
    // Palm walk: add, conflict (Outlook wins: the Palm side syncs the partner), add.
    EXPECT_EQ(outlook.journal, (std::vector<std::string>{"add", "add"}));
    EXPECT_EQ(palm.journal, (std::vector<std::string>{"sync"}));
    EXPECT_EQ(outlook.mgr.GetRecCount(), 3);
    EXPECT_EQ(palm.mgr.GetRecCount(), 3);  // nothing came back from the events just added
    EXPECT_EQ(history.GetLastRec()->nRecords, 3);
}

}  // namespace
