// The calendar sync wizard driven headless through its buttons: the range
// page, the event page, the transfer page with its conflict dialogs, and what
// the caller learns at the end.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "common/forms/TfmSyncDate.h"
#include "common/forms/TfmSyncDateData.h"
#include "common/forms/TfmSyncDateProc.h"
#include "common/forms/TfmSyncDateRange.h"
#include "common/forms/core/AppGlobals.h"
#include "common/misc/CxList.h"
#include "common/model/SyncHistoryMgr.h"
#include "tests/forms/FormsTestProfiles.h"
#include "tests/support/FakeDateSides.h"
#include "tests/support/QtApp.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiHooks.h"

namespace {

using namespace qb::forms;
using namespace qb::core;
using namespace qb::ui;
using qb::test::MarchEvent;

// Wednesday 12 March 2008 and its week, Sunday 9th to Saturday 15th.
constexpr int32_t kToday = 39519;
// Day numbers are consecutive, so both ends of the week follow from the Wednesday: 39519 - 3 =
// 39516 for Sunday and 39519 + 3 = 39522 for Saturday. Moving the fixed day means moving these two
// and the dates spelled out in the tests.
constexpr int32_t kSunday = 39516;
constexpr int32_t kSaturday = 39522;

// Polls about every 10 ms through QTest::qWait, which keeps the event loop turning so that timers
// and queued work of the wizard can run. The condition is evaluated once more after the loop, so
// one that comes true just at the time limit still counts; it must therefore bear being called
// repeatedly.
bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QTest::qWait(10);
    return done();
}

// The enabled check comes first because Qt ignores a click on a disabled button, and the test
// would then fail later with a less clear reason. A failed ASSERT leaves only this helper, so the
// calling test goes on running.
void ClickButton(QWidget* form, const char* name) {
    auto* b = form->findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->isEnabled()) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

// Clicks 6 pixels from the left edge at half height, where the indicator sits. A check box or
// radio button reacts only over its indicator and label, so a click in the middle of a wide one
// could miss.
void ClickBox(QWidget* form, const char* name) {
    auto* b = form->findChild<QAbstractButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

// Joins column 0, the subject, with column 4, the sync type, and the tick, giving for example
// "Meeting | Have Conflicts [x]". The expected lists in the tests are written in this form.
std::vector<std::string> ListRows(const ListView* lv) {
    std::vector<std::string> rows;
    for (int i = 0; i < lv->RowCount(); ++i)
        rows.push_back(lv->Cell(i, 0) + " | " + lv->Cell(i, 4) + (lv->Checked(i) ? " [x]" : " [ ]"));
    return rows;
}

std::string DayText(const DatePicker* p) { return p->date().toString("MM/dd/yyyy").toStdString(); }

// Holds the variables the wizard is bound to, two fake calendar sides that write into one shared
// journal, and the setup that ties them together. Tests preset the bound fields, drive the wizard,
// then read the same fields and the journal. Each test gets a fresh fixture, so nothing carries
// over between tests.
struct WizardTest : public ::testing::Test {
    WizardTest() : palm("Palm Desktop", true), outlook("Outlook", false) {
        qb::test::EnsureQtApp();
        AppProfile profile;
        profile.section = "Quellbright_OL_PD";
        profile.title = "Quellbright for Outlook and Palm Desktop";
        profile.sideName[0] = "Palm Desktop";
        profile.sideName[1] = "Outlook";
        InitAppGlobals(profile);
        historyFile = dir.File("synchis.dat");

        // One journal for both sides keeps the order of writes across them, which two separate
        // lists could not show.
        palm.journal = outlook.journal = &journal;
        parts.first = &palm;
        parts.second = &outlook;
        setup.context.texts = MakeSyncDateTexts("Palm Desktop", "Outlook", kSourcePalm, kSourceOutlook);
        // The binding takes the addresses of the fixture's fields, so whatever a page stores can
        // be read from them at once. It also works the other way: a test picks the starting range,
        // mode or conflict rule by assigning the field before the wizard is built.
        setup.context.binding = {&from, &to, &kind, &mode, &confAction, {&palmList, &outlookList}};
        setup.context.historyFile = historyFile.c_str();  // the program-wide history, kept in the test folder
        setup.parts = &parts;
        setup.conflict = qb::test::OutlookPalmAlert();
        // Pins the current day, so the ranges for this week, month or year come out the same
        // whenever the tests run.
        setup.today = [] { return kToday; };
        // Records the owner and the event instead of opening a view, so a test can check which
        // record was asked for without another dialog to answer.
        setup.showDetail = [this](QWidget* owner, tagCommDateRec* rec) {
            detailOwner = owner;
            detailRec = rec;
        };
    }
    // Pairs with InitAppGlobals in the constructor. The destructor body runs before the members
    // are destroyed, so the temporary folder with the history file still exists at this point.
    ~WizardTest() override { FreeAppGlobals(); }

    // Palm: a new event this week, a conflict this week, one the same, a new
    // event in April. Outlook: the conflict's partner, the same one, a new
    // event this week.
    void Seed() {
        palm.Insert(MarchEvent("Palm this week", 10, kSourcePalm));
        // The two "Meeting" events fall on the same day and differ only in the room, which makes
        // them a conflict; the two "Same" events differ in nothing but their source.
        palm.Insert(MarchEvent("Meeting", 12, kSourcePalm, "Room 1"));
        palm.Insert(MarchEvent("Same", 13, kSourcePalm));
        tagCommDateRec april = MarchEvent("Palm in April", 1, kSourcePalm);
        // Start and end move to April together; changing only one would leave an event that spans
        // a month or ends before it starts.
        april.stStart.wMonth = april.stEnd.wMonth = 4;
        palm.Insert(april);
        outlook.Insert(MarchEvent("Same", 13, kSourceOutlook));
        outlook.Insert(MarchEvent("Meeting", 12, kSourceOutlook, "Room 2"));
        outlook.Insert(MarchEvent("Outlook this week", 14, kSourceOutlook));
        // Compared in both directions, and only after the last insert, so that each side is
        // matched against the complete other side.
        outlook.mgr.CompareAll(&palm.mgr);
        palm.mgr.CompareAll(&outlook.mgr);
    }

    // Runs the wizard; the step function drives it (and the conflict
    // dialogs, by their names).
    bool Run(const std::function<void(TfmSyncDate&)>& drive,
             const std::function<void(Form&)>& conflict = [](Form& f) { ClickButton(&f, "btnOK"); }) {
        // One callback serves every modal form of the run: the cast picks out the wizard, and
        // anything else has to be the conflict dialog, which is counted before it is answered. The
        // dialogs appear while the wizard's own callback is still waiting for the transfer, so the
        // calls nest.
        qb::test::ModalAnswer answer([&](Form& f) {
            if (auto* w = dynamic_cast<TfmSyncDate*>(&f)) {
                wizard = w;
                drive(*w);
            } else {
                ASSERT_EQ(f.objectName().toStdString(), "fmConfAlert");
                ++conflicts;
                conflict(f);
            }
        });
        // Blocks until the wizard closes. The result tells the caller whether the calendars have
        // to be compared again: false if no transfer ran, true once one has.
        bool compare = RunSyncDateWizard(nullptr, setup);
        wizard = nullptr;
        return compare;
    }

    // Nothing has to be clicked on the transfer page: the transfer starts by itself while the
    // event loop turns, so waiting is enough. Running into the time limit fails the test but
    // returns to the caller.
    static void WaitForTransfer(TfmSyncDate& w) {
        ASSERT_TRUE(WaitFor([&] { return w.TransferDone(); }));
    }

    qb::test::TempDir dir;
    std::string historyFile;
    std::vector<std::string> journal;
    qb::test::FakeDateSide palm, outlook;
    qb::test::FakeDateParts parts;
    CxList palmList, outlookList;
    // A kind of 0 means that no range is stored, and the stored rule leaves conflicts alone, so no
    // conflict dialog appears unless a test changes confAction or the choice on the event page.
    int32_t from = 0, to = 0, kind = 0, mode = kModeTwoWay, confAction = kConflictNothing;
    SyncDateSetup setup;
    TfmSyncDate* wizard = nullptr;
    int conflicts = 0;
    QWidget* detailOwner = nullptr;
    tagCommDateRec* detailRec = nullptr;
};

TEST_F(WizardTest, SynchronizeThisWeekOpensOnTheEventPageAndTransfersTheTickedEvents) {
    Seed();
    kind = kRangeThisWeek;  // "Synchronize This Week"
    std::vector<std::string> rows, log;
    std::string hintBefore, hintAfter, caption;
    bool finishBefore = true, prevOnTransfer = true;
    int progress = 0;
    bool compare = Run([&](TfmSyncDate& w) {
        caption = w.Caption();
        EXPECT_EQ(w.Step(), 1);
        EXPECT_FALSE(w.fmSyncDateRange->isVisible());
        EXPECT_TRUE(w.fmSyncDateData->isVisible());
        EXPECT_TRUE(w.btnPrev->isEnabled());
        EXPECT_EQ(w.btnNext->Caption(), "Next >");
        EXPECT_EQ(w.lblDesc->text().toStdString(), "Please select the Calendar event records you want to synchronize.");
        // Rows, hints and log lines are copied out while the wizard is open, because its widgets
        // can't be relied on once Run has returned.
        rows = ListRows(w.fmSyncDateData->lvDate);
        GrabWidget(&w, "fmSyncDate_events");
        ClickButton(&w, "btnNext");
        EXPECT_EQ(w.Step(), 2);
        EXPECT_TRUE(w.fmSyncDateProc->isVisible());
        EXPECT_EQ(w.btnNext->Caption(), "Finish");
        // Sampled straight after Next and before any waiting, so this is the state of Finish while
        // the transfer is still to come.
        finishBefore = w.btnNext->isEnabled();
        prevOnTransfer = w.btnPrev->isEnabled();
        hintBefore = w.lblDesc->text().toStdString();
        WaitForTransfer(w);
        hintAfter = w.lblDesc->text().toStdString();
        progress = w.fmSyncDateProc->pbProgress->Position();
        GrabWidget(&w, "fmSyncDate_transfer");
        for (int i = 0; i < w.fmSyncDateProc->memLog->LineCount(); ++i)
            log.push_back(w.fmSyncDateProc->memLog->Line(i));
        ClickButton(&w, "btnNext");  // Finish
    });
    EXPECT_TRUE(compare);
    EXPECT_EQ(caption, "Quellbright for Outlook and Palm Desktop");
    // The range page stored this week.
    EXPECT_EQ(from, kSunday);
    EXPECT_EQ(to, kSaturday);
    EXPECT_EQ(kind, kRangeThisWeek);
    // Four rows remain of the seven seeded events: the two "Same" events need no transfer, and the
    // April one lies outside 9 to 15 March. The conflict takes two rows, one for each side's
    // event.
    EXPECT_EQ(rows, (std::vector<std::string>{"Palm this week | Palm Desktop to Outlook [x]",
                                              "Meeting | Have Conflicts [x]", "Meeting | Have Conflicts [x]",
                                              "Outlook this week | Outlook to Palm Desktop [x]"}));
    EXPECT_FALSE(finishBefore);
    EXPECT_FALSE(prevOnTransfer);
    EXPECT_EQ(hintBefore, "Calendar synchronizing in progress...");
    EXPECT_EQ(hintAfter, "Calendar synchronization completed.");
    EXPECT_EQ(progress, 100);
    // Conflicts are left alone ("Do Nothing" stored); the new events cross.
    EXPECT_EQ(journal, (std::vector<std::string>{"Outlook <- Palm this week", "Palm Desktop <- Outlook this week",
                                                 "Palm Desktop submit"}));
    // An ASSERT, because the lines below index into the log; with fewer than two lines, log.size()
    // - 2 would wrap around.
    ASSERT_GE(log.size(), 8u);
    EXPECT_EQ(log[0], "Start synchronizing Calendar records ...");
    EXPECT_EQ(log[1], std::string(80, '='));
    // Counted from the end, since the number of lines in between depends on how many events were
    // written and with what details.
    EXPECT_EQ(log[log.size() - 2], "Synchronizing Calendar records finished:");
    EXPECT_EQ(log.back(), "2 record(s) were synchronized");
    EXPECT_NE(std::find(log.begin(), log.end(), "Synchronizing Calendar record from Palm Desktop to Outlook:"),
              log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "\tLocation: N/A"), log.end());
    // The program-wide history got the run.
    ASSERT_EQ(AppHistory()->GetCount(), 1);
    EXPECT_STREQ(AppHistory()->GetLastRec()->szDescription,
                 "Perform two-way Calendar synchronization between Palm Desktop and Outlook.");
    EXPECT_EQ(AppHistory()->GetLastRec()->nRecords, 2);
    // Loaded into a new manager from the file, which shows that the run was written to disk and
    // not merely kept in memory.
    SyncHistoryMgr saved;
    EXPECT_TRUE(saved.LoadFromFile(historyFile.c_str()));
    EXPECT_EQ(saved.GetCount(), 1);
}

TEST_F(WizardTest, RangePageShowsTheStoredRange) {
    struct Case {
        const char* what;
        int32_t kind, from, to;
        bool special;
        int comboIndex;
        const char *dayFrom, *dayTo;
    } cases[] = {
        {"nothing stored", 0, 0, 0, false, 0, "03/12/2008", "03/12/2008"},
        {"today", kRangeToday, 0, 0, true, 1, "03/12/2008", "03/12/2008"},
        {"this week", kRangeThisWeek, 0, 0, true, 2, "03/09/2008", "03/15/2008"},
        {"this month", kRangeThisMonth, 0, 0, true, 3, "03/01/2008", "03/31/2008"},
        {"this year", kRangeThisYear, 0, 0, true, 4, "01/01/2008", "12/31/2008"},
        {"a custom range keeps its days", kRangeCustom, 39510, 39513, true, 0, "03/03/2008", "03/06/2008"},
        {"an unknown kind leaves the combo empty", 9, 0, 0, true, -1, "03/12/2008", "03/12/2008"},
    };
    // The wizard is built directly here rather than through Run, so it stays on the range page
    // even for a stored kind that makes Run open on the event page. Any kind other than 0 selects
    // the special range, even the unknown 9, which then matches no combo entry and gives index -1.
    for (const Case& c : cases) {
        kind = c.kind;
        from = c.from;
        to = c.to;
        TfmSyncDate w(nullptr, setup);
        w.InitPages();
        w.ShowStep();
        TfmSyncDateRange* r = w.fmSyncDateRange;
        EXPECT_EQ(w.Step(), 0);
        EXPECT_FALSE(w.btnPrev->isEnabled());
        EXPECT_TRUE(w.btnNext->isEnabled());
        EXPECT_EQ(r->rbtnSpec->Checked(), c.special) << c.what;
        EXPECT_EQ(r->rbtnAll->Checked(), !c.special) << c.what;
        EXPECT_EQ(r->cbRange->isEnabled(), c.special) << c.what;
        EXPECT_EQ(r->dtpFrom->isEnabled(), c.special) << c.what;
        ASSERT_EQ(r->cbRange->Count(), 5);
        EXPECT_EQ(r->cbRange->ItemText(3), "This Month");
        EXPECT_EQ(r->cbRange->ItemObject(3), 3);
        EXPECT_EQ(r->cbRange->ItemIndex(), c.comboIndex) << c.what;
        EXPECT_EQ(DayText(r->dtpFrom), c.dayFrom) << c.what;
        EXPECT_EQ(DayText(r->dtpTo), c.dayTo) << c.what;
        // Showing the page must not write back: an unknown kind of 9 is still 9 afterwards.
        EXPECT_EQ(kind, c.kind) << c.what;
        EXPECT_EQ(w.lblDesc->text().toStdString(), "Please choose the range of dates to synchronize your Calendars.");
    }
}

TEST_F(WizardTest, RangePageStoresWhatTheUserPicked) {
    TfmSyncDate w(nullptr, setup);
    w.InitPages();
    w.ShowStep();
    w.Show();
    TfmSyncDateRange* r = w.fmSyncDateRange;
    GrabWidget(&w, "fmSyncDate_range");
    // Special range, "This Month", then a reversed pair by hand.
    ClickBox(r, "rbtnSpec");
    EXPECT_TRUE(r->cbRange->isEnabled());
    // Choosing an entry takes effect at once: the kind is stored and both days are refilled before
    // Next is clicked.
    r->cbRange->setCurrentIndex(3);
    EXPECT_EQ(kind, kRangeThisMonth);
    EXPECT_EQ(DayText(r->dtpTo), "03/31/2008");
    // The days are set in reverse, 20 March to 5 March. Next stores them in order: 39519 - 7 =
    // 39512 and 39519 + 8 = 39527. The kind stays at this month although the days no longer match
    // it.
    r->dtpFrom->setDate(QDate(2008, 3, 20));
    r->dtpTo->setDate(QDate(2008, 3, 5));
    ClickButton(&w, "btnNext");
    EXPECT_EQ(w.Step(), 1);
    EXPECT_EQ(from, 39512);  // 5 March
    EXPECT_EQ(to, 39527);    // 20 March
    EXPECT_EQ(kind, kRangeThisMonth);

    // Back, "All Calendar Data": kind and days cleared.
    ClickButton(&w, "btnPrev");
    EXPECT_EQ(w.Step(), 0);
    EXPECT_TRUE(r->isVisible());
    ClickBox(r, "rbtnAll");
    EXPECT_FALSE(r->dtpTo->isEnabled());
    ClickButton(&w, "btnNext");
    // Zero in both days stands for no limit, not for a day; the event page then lists events of
    // any date.
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 0);
    EXPECT_EQ(kind, 0);
}

// With no range stored, the April event is listed too. A one-way mode shows only the rows of the
// side it reads from, and the conflicting "Meeting" gets a plain direction instead of "Have
// Conflicts", since the mode already decides which side wins.
TEST_F(WizardTest, AllCalendarDataListsEveryNewOrConflictingEventOfTheModesSides) {
    Seed();
    struct Case {
        int mode;
        std::vector<std::string> rows;
    } cases[] = {
        {kModeFirstToSecond,
         {"Palm this week | Palm Desktop to Outlook [x]", "Meeting | Palm Desktop to Outlook [x]",
          "Palm in April | Palm Desktop to Outlook [x]"}},
        {kModeSecondToFirst,
         {"Meeting | Outlook to Palm Desktop [x]", "Outlook this week | Outlook to Palm Desktop [x]"}},
    };
    for (const Case& c : cases) {
        mode = c.mode;
        TfmSyncDate w(nullptr, setup);
        w.InitPages();
        w.ShowStep();
        w.NextStep();
        EXPECT_EQ(ListRows(w.fmSyncDateData->lvDate), c.rows) << c.mode;
    }
}

TEST_F(WizardTest, EventPageColoursActionsSelectionAndDetail) {
    Seed();
    confAction = 7;  // not an action: "Remind Me" is chosen
    TfmSyncDate w(nullptr, setup);
    w.InitPages();
    w.ShowStep();
    w.Show();
    w.NextStep();
    TfmSyncDateData* d = w.fmSyncDateData;
    ListView* lv = d->lvDate;
    // Five rows: the four of the week plus April, since no range is set. The ASSERT guards the row
    // numbers used further down.
    ASSERT_EQ(lv->RowCount(), 5);
    std::vector<std::string> headers;
    for (int c = 0; c < lv->ColumnCount(); ++c) headers.push_back(lv->ColumnCaption(c));
    EXPECT_EQ(headers, (std::vector<std::string>{"Subject", "Date", "Start Time", "End Time", "Sync Type"}));
    EXPECT_EQ(lv->Cell(1, 1), "03/12/2008");
    // Green for new, blue for conflicts.
    EXPECT_EQ(lv->onRowColour(0), RGB(0, 128, 0));
    EXPECT_EQ(lv->onRowColour(1), RGB(0, 0, 255));

    ASSERT_EQ(d->cbAction->Count(), 4);
    std::vector<std::string> actions;
    // The number attached to each entry is the value stored as the conflict action, here equal to
    // its position in the list.
    for (int i = 0; i < 4; ++i) actions.push_back(d->cbAction->ItemText(i) + "=" + std::to_string(d->cbAction->ItemObject(i)));
    EXPECT_EQ(actions, (std::vector<std::string>{"Remind Me=0", "Palm Desktop to Outlook=1",
                                                 "Outlook to Palm Desktop=2", "Do Nothing=3"}));
    EXPECT_EQ(d->cbAction->ItemIndex(), 0);

    // Nothing ticked: the message, and the wizard stays.
    qb::test::MessageRecorder messages;
    ClickButton(d, "btnClear");
    for (int i = 0; i < lv->RowCount(); ++i) EXPECT_FALSE(lv->Checked(i));
    ClickButton(&w, "btnNext");
    EXPECT_EQ(w.Step(), 1);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              "No Palm Desktop or Outlook Calendar event is selected, synchronization can not proceed.");
    EXPECT_EQ(messages.messages[0].caption, "Error");
    EXPECT_EQ(messages.messages[0].Icon(), MB_ICONERROR);
    // The chosen action is stored even so.
    EXPECT_EQ(confAction, 0);
    ClickButton(d, "btnSelAll");
    for (int i = 0; i < lv->RowCount(); ++i) EXPECT_TRUE(lv->Checked(i));

    // A double-click opens the event's detail view.
    QTreeWidgetItem* item = lv->topLevelItem(3);
    // The positions are in viewport coordinates, as visualItemRect gives them, so the events go to
    // the viewport and not to the list itself.
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, lv->visualItemRect(item).center());
    QTest::mouseDClick(lv->viewport(), Qt::LeftButton, {}, lv->visualItemRect(item).center());
    EXPECT_EQ(detailOwner, d);
    ASSERT_NE(detailRec, nullptr);
    // Compares pointers: the detail view gets the row's own record, not a copy of it.
    EXPECT_EQ(detailRec, lv->RowData(3));

    // Back and forward again: every row is ticked again, the combo refilled.
    lv->SetChecked(0, false);
    // This choice is dropped, because Prev doesn't store the page. The refused Next above had
    // already stored 0, so coming back shows entry 0 again and not entry 2.
    d->cbAction->setCurrentIndex(2);
    ClickButton(&w, "btnPrev");
    ClickButton(&w, "btnNext");
    EXPECT_EQ(w.Step(), 1);
    for (int i = 0; i < lv->RowCount(); ++i) EXPECT_TRUE(lv->Checked(i));
    EXPECT_EQ(d->cbAction->ItemIndex(), 0);
}

TEST_F(WizardTest, ConflictDialogOfTheTransferSetsTheRule) {
    Seed();
    kind = kRangeThisWeek;
    bool compare = Run(
        [&](TfmSyncDate& w) {
            TfmSyncDateData* d = w.fmSyncDateData;
            // Only the conflicting pair, "Remind Me".
            d->lvDate->SetChecked(0, false);
            // With rows 0 and 3 unticked, rows 1 and 2 are left, the two halves of the "Meeting"
            // pair.
            d->lvDate->SetChecked(3, false);
            d->cbAction->setCurrentIndex(0);
            ClickButton(&w, "btnNext");
            WaitForTransfer(w);
            ClickButton(&w, "btnNext");
        },
        [&](Form& f) {
            auto* dlg = dynamic_cast<TfmConfAlert*>(&f);
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->pcData->ActivePage(), dlg->tDate);
            EXPECT_EQ(dlg->lvDate->Cell(0, 0), "Palm Desktop");
            EXPECT_EQ(dlg->lvDate->Cell(1, 0), "Microsoft Outlook");
            EXPECT_EQ(static_cast<tagCommDateRec*>(dlg->lvDate->RowData(0))->nSource, kSourcePalm);
            ClickBox(&f, "rbtnO2P");
            ClickBox(&f, "cbAll");
            ClickButton(&f, "btnOK");
        });
    EXPECT_TRUE(compare);
    // Asked for the Palm row; the answer settled the pair, so the Outlook
    // row of the same pair is not written a second time.
    EXPECT_EQ(conflicts, 1);
    EXPECT_EQ(confAction, kConflictSecondWins);
    EXPECT_EQ(journal, (std::vector<std::string>{"Palm Desktop <- Meeting", "Palm Desktop submit"}));
}

// Cancel in the dialog gives up the conflicts, not the run. "Outlook this week" is listed after
// the pair and is still written, the pair's second row opens no further dialog, and the stored
// rule changes from asking to doing nothing.
TEST_F(WizardTest, CancelInTheConflictDialogSkipsTheRemainingConflicts) {
    Seed();
    kind = kRangeThisWeek;
    confAction = kConflictAsk;
    Run(
        [&](TfmSyncDate& w) {
            ClickButton(&w, "btnNext");
            WaitForTransfer(w);
            ClickButton(&w, "btnNext");
        },
        [](Form& f) { ClickButton(&f, "btnCancel"); });
    EXPECT_EQ(conflicts, 1);
    EXPECT_EQ(confAction, kConflictNothing);
    EXPECT_EQ(journal, (std::vector<std::string>{"Outlook <- Palm this week", "Palm Desktop <- Outlook this week",
                                                 "Palm Desktop submit"}));
}

TEST_F(WizardTest, WhatTheCallerLearnsWhenTheWizardIsCancelled) {
    Seed();
    kind = kRangeThisWeek;
    // Cancelled on the event page: nothing ran, nothing to compare.
    EXPECT_FALSE(Run([](TfmSyncDate& w) { ClickButton(&w, "btnCancel"); }));
    // Cancelled on the transfer page before the transfer started: it never
    // starts.
    EXPECT_FALSE(Run([](TfmSyncDate& w) {
        ClickButton(&w, "btnNext");
        ClickButton(&w, "btnCancel");
    }));
    // Gives a delayed start of the transfer time to happen; if Cancel had failed to stop it, the
    // journal would have entries by now. This run has to come before the ones that do transfer, as
    // they fill the same journal.
    QTest::qWait(1300);
    EXPECT_TRUE(journal.empty());
    // Cancelled after the transfer: the sides changed, so compare again.
    EXPECT_TRUE(Run([](TfmSyncDate& w) {
        ClickButton(&w, "btnNext");
        WaitForTransfer(w);
        ClickButton(&w, "btnCancel");
    }));
    EXPECT_FALSE(journal.empty());
    // Closed through the title bar after the transfer: the same.
    journal.clear();
    EXPECT_TRUE(Run([](TfmSyncDate& w) {
        ClickButton(&w, "btnNext");
        WaitForTransfer(w);
        w.close();
    }));
}

TEST_F(WizardTest, FinishIsRefusedUntilTheTransferHasEnded) {
    Seed();
    kind = kRangeThisWeek;
    TfmSyncDate w(nullptr, setup);
    w.InitPages();
    w.ShowStep();
    w.NextStep();
    // True means that the wizard moved to another page. On the transfer page false has two
    // meanings, refused or finished, and only the modal result tells them apart: mrNone before the
    // transfer has ended, mrOk after it.
    EXPECT_TRUE(w.NextStep());
    EXPECT_EQ(w.Step(), 2);
    EXPECT_FALSE(w.NextStep());
    EXPECT_EQ(w.ModalResult(), mrNone);
    EXPECT_FALSE(w.PrevStep());
    // Runs the transfer inside the call, with no timer or event loop, so the counts can be read on
    // the next lines. Each side receives one event; the conflict is left alone.
    w.fmSyncDateProc->RunSync();
    EXPECT_TRUE(w.btnNext->isEnabled());
    EXPECT_EQ(w.fmSyncDateProc->Count(kSecond), 1);
    EXPECT_EQ(w.fmSyncDateProc->Count(kFirst), 1);
    EXPECT_FALSE(w.NextStep());
    EXPECT_EQ(w.ModalResult(), mrOk);
}

TEST_F(WizardTest, FailedSubmitIsLoggedAndNotCounted) {
    Seed();
    kind = kRangeThisWeek;
    // Only the Palm side fails, so the event written to Outlook still counts and the one written
    // to Palm doesn't: 1 instead of the usual 2, in the log as well as in the history.
    palm.submitResult = {false, "the file could not be written"};
    std::vector<std::string> log;
    Run([&](TfmSyncDate& w) {
        ClickButton(&w, "btnNext");
        WaitForTransfer(w);
        for (int i = 0; i < w.fmSyncDateProc->memLog->LineCount(); ++i)
            log.push_back(w.fmSyncDateProc->memLog->Line(i));
        ClickButton(&w, "btnNext");
    });
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "Error occurred when updating Palm Desktop Calendar: the file could not be written"),
              log.end());
    EXPECT_EQ(log.back(), "1 record(s) was synchronized");
    EXPECT_EQ(AppHistory()->GetLastRec()->nRecords, 1);
}

}  // namespace
