/*
 * Drives the main window over fake connectors and checks what a user would see: rows, ticks,
 * charts, messages, history and saved settings. SetUp seeds the fakes with a few contacts and
 * tasks, Start builds and loads the window, and the tests then operate its controls or call
 * SyncType and read the results back from the controls, Core() and AppSettings. Whatever shapes
 * the start, such as stored settings, failure switches or hooks, has to be in place before Start.
 * The expected numbers follow from the seeds, so a changed seed alters counts in several tests.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "QuellbrightOLPD/src/AppSettings.h"
#include "QuellbrightOLPD/src/Olpd.h"
#include "common/forms/DashboardView.h"
#include "common/forms/TfmMain.h"
#include "common/forms/TfmOption.h"
#include "common/forms/core/AppGlobals.h"
#include "common/misc/CxIniUtil.h"
#include "common/model/SyncHistoryMgr.h"
#include "platform/win/files.h"
#include "platform/win/shell.h"
#include "platform/win/strutil.h"
#include "tests/olpd/OlpdRow.h"
#include "tests/support/ProgramSuites.h"
#include "tests/support/Controls.h"
#include "tests/support/QtApp.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiHooks.h"

namespace {

using namespace qb::ui;
using qb::core::kCalendar;
using qb::core::kContacts;
using qb::core::kFirst;
using qb::core::kNotes;
using qb::core::kSecond;
using qb::core::kTasks;

// The title is what the seeds vary to make a conflict: both Anns agree in name and e-mail and
// differ only in Boss against Clerk.
tagCommAddrRec Contact(const char* first, const char* last, const char* email, const char* title = "") {
    return qb::test::MakeContact(first, last, email, title);
}

// The record starts zeroed, so two tasks made with the same subject are equal in every field and
// compare as the same.
tagCommTaskRec Task(const char* subject) {
    tagCommTaskRec r{};
    qb::CopyText(r.szSubject, subject);
    return r;
}

// The folder, the message recorder and the fakes used below come from ProgramRun; this class adds
// the seeds, the window and short ways to reach its controls.
class MainWindow : public ::testing::Test, public qb::test::ProgramRun {
protected:
    MainWindow() : ProgramRun(OlpdRow()) {}
    void SetUp() override {
        qb::core::InitAppGlobals(MakeOlpdProfile());
        // The two contact lists are built to give each comparison result once: Ann conflicts, Bob
        // is the same, and each side has one contact the other lacks.
        fakes.addrSeed[0] = {Contact("Ann", "Lee", "ann@x", "Boss"), Contact("Bob", "Ray", "bob@x"),
                             Contact("Palm", "Only", "po@x")};
        fakes.addrSeed[1] = {Contact("Ann", "Lee", "ann@x", "Clerk"), Contact("Bob", "Ray", "bob@x"),
                             Contact("Outlook", "Only", "oo@x")};
        // "Write report" is on both sides and "Call Bob" only in Outlook, so a pass from Palm
        // Desktop to Outlook has no task to transfer.
        fakes.taskSeed[0] = {Task("Write report")};
        fakes.taskSeed[1] = {Task("Write report"), Task("Call Bob")};
    }
    void TearDown() override {
        // The window goes before the globals because its exit still writes the settings. In a test
        // that has already destroyed it, this reset does nothing.
        main.reset();
        qb::core::FreeAppGlobals();
    }
    // Starts the window; the messages of the start-up are kept in startUp.
    void Start() {
        // Kept out of SetUp so that a test can first change the seeds, the settings file or the
        // failure switches.
        main = std::make_unique<TfmMain>(nullptr, fakes.Spec(MakeOlpdSpec()));
        main->Create();
        main->LoadAllData();
        startUp = std::move(messages.messages);
        // A moved-from vector has no guaranteed content, so it is cleared explicitly; tests can
        // then count their own messages from zero.
        messages.messages.clear();
    }
    // A control of the window by its name.
    template <class W>
    W* C(const std::string& name) {
        return qb::test::Control<W>(main.get(), name);
    }
    ListView* L(const std::string& name) { return C<ListView>(name); }
    // Counts the ticked rows by adding each row's tick as 0 or 1.
    static int Checked(qb::ui::ListView* list) {
        int n = 0;
        for (int i = 0; i < list->RowCount(); ++i) n += list->Checked(i);
        return n;
    }

    std::vector<qb::ui::MessageRequest> startUp;
    // Null until a test calls Start, so the window must not be used before that.
    std::unique_ptr<TfmMain> main;
};

TEST_F(MainWindow, StartUpLoadsListsComparesAndCounts) {
    Start();
    // No Palm Desktop here: one message, and the window still comes up.
    ASSERT_EQ(startUp.size(), 1u);
    // It names where the Palm Desktop folder was looked for.
    EXPECT_EQ(startUp[0].text.rfind("Can not find any Palm users in your desktop environment.\r\n\r\n"
                                    "No Palm Desktop folder is set: [Path] PDPath of \"",
                                    0),
              0u)
        << startUp[0].text;
    // No Palm users were found, so there is nobody to choose from; the contacts below still load,
    // since they come from the fake.
    EXPECT_EQ(C<ComboBox>("cbAddrUser")->Count(), 0);
    EXPECT_EQ(L("lvPDAddr")->RowCount(), 3);
    EXPECT_EQ(L("lvOLAddr")->RowCount(), 3);
    EXPECT_EQ(L("lvPDAddr")->Cell(0, 0), "Ann");
    EXPECT_EQ(L("lvPDAddr")->Cell(0, 2), "ann@x");
    // The four counts are, in order: same, conflicting, new on the first side, new on the second
    // side.
    const int* counts = main->Core().Counts(kContacts);
    EXPECT_EQ(counts[0], 1);  // Bob
    EXPECT_EQ(counts[1], 1);  // Ann's title differs
    EXPECT_EQ(counts[2], 1);  // new in Palm Desktop
    EXPECT_EQ(counts[3], 1);  // new in Outlook
    EXPECT_EQ(C<PieChart>("AddrChart")->SliceCount(), 4);
    // Slice 1 carries the same figure as counts[1], the conflicts.
    EXPECT_EQ(C<PieChart>("AddrChart")->Slice(1).value, 1);
    // Mode 1 is stored by default: the Palm radio is ticked and the Palm
    // list's new and conflicting rows are ticked.
    EXPECT_TRUE(C<RadioButton>("rbtnAddrP2O")->Checked());
    // Ann and "Palm Only"; Bob is the same on both sides and stays unticked.
    EXPECT_EQ(Checked(L("lvPDAddr")), 2);
    EXPECT_EQ(Checked(L("lvOLAddr")), 0);
    // GetModeItem gives a mode number, not a list index: the entry at index 2 is mode 3, as the
    // global combo test shows.
    EXPECT_EQ(qb::forms::GetModeItem(C<ComboBox>("cbGlobalMode")), 1);
}

TEST_F(MainWindow, RadioClickRetiksListsAndTheDashboardFollows) {
    Start();
    QTest::mouseClick(C<RadioButton>("rbtnAddrO2P"), Qt::LeftButton);
    // Mode 2 is Outlook to Palm Desktop, so the ticks move from the Palm list to the Outlook list.
    EXPECT_EQ(AppSettings.AddrSyncMode, 2);
    EXPECT_EQ(Checked(L("lvPDAddr")), 0);
    EXPECT_EQ(Checked(L("lvOLAddr")), 2);
    EXPECT_EQ(qb::forms::GetModeItem(C<ComboBox>("cbAddrMode")), 2);
    // Contacts are now in mode 2 while the other types kept mode 1. No single mode describes that,
    // so the global combo falls to its fourth entry.
    EXPECT_EQ(qb::forms::GetModeItem(C<ComboBox>("cbGlobalMode")), 4);  // Customized
}

TEST_F(MainWindow, GlobalComboSetsEveryType) {
    Start();
    qb::ui::ComboBox* global = C<ComboBox>("cbGlobalMode");
    global->SetItemIndex(2);  // "Two-way Synchronization"
    // The handler is called directly after the index is set, standing in for a user's choice.
    global->onChange();
    EXPECT_EQ(AppSettings.AddrSyncMode, 3);
    EXPECT_EQ(AppSettings.DateSyncMode, 3);
    EXPECT_EQ(AppSettings.TaskSyncMode, 3);
    EXPECT_EQ(AppSettings.NoteSyncMode, 3);
    EXPECT_TRUE(C<RadioButton>("rbtnDateSync")->Checked());
    EXPECT_TRUE(C<RadioButton>("rbtnTaskSync")->Checked());
    // In two-way mode the Outlook list has ticks too: Ann's conflict and "Outlook Only".
    EXPECT_EQ(Checked(L("lvOLAddr")), 2);
    // "Customized" changes nothing else.
    global->SetItemIndex(3);
    global->onChange();
    EXPECT_EQ(AppSettings.TaskSyncMode, 3);
}

TEST_F(MainWindow, StoredModeOutOfRangeShowsAndSavesTheFirstMode) {
    // Written before Start, because the stored mode is taken up while the window starts. The modes
    // a type can have are 1 to 3, so 7 fits none.
    WriteSettings("TaskSyncMode=7\r\n");
    Start();
    EXPECT_TRUE(C<RadioButton>("rbtnTaskP2O")->Checked());
    main.reset();  // exit writes the settings
    CxIniUtil ini(nullptr, dir.File("torvane/Quellbright_OL_PD/").c_str(), "torvane.ini");
    // The fallback of 0 differs from the expected 1, so a missing key would fail here instead of
    // passing unnoticed.
    EXPECT_EQ(ini.GetInt("Quellbright_OL_PD", "TaskSyncMode", 0), 1);
}

TEST_F(MainWindow, StartOnTheContactsPageTransfersTheCheckedRows) {
    Start();
    C<PageControl>("spMain")->SetActivePageIndex(1);
    QTest::mouseClick(C<Button>("btnAddrStart"), Qt::LeftButton);
    // Ann (conflict) and the new Palm contact went to Outlook.
    EXPECT_EQ(main->Core().Synced(kContacts), 2);
    ASSERT_FALSE(messages.messages.empty());
    // The start uses the default mode 1 and the rows ticked at load, so the number is the two
    // ticked Palm rows.
    EXPECT_EQ(messages.messages.back().text, "Contact information synchronized successfully. 2 records updated.");
    EXPECT_EQ(L("lvHistory")->RowCount(), 1);
    EXPECT_EQ(L("lvHistory")->Cell(0, 2), "Transfer contact information from Palm Desktop to Outlook.");
    // Three rows plus "Palm Only". Ann's conflict updates the row that is already there and adds
    // none.
    EXPECT_EQ(L("lvOLAddr")->RowCount(), 4);
    EXPECT_EQ(main->Core().Counts(kContacts)[1], 0);  // compared again: no conflict left
}

TEST_F(MainWindow, SyncAllRunsEveryTypeSilentlyAndReportsOnce) {
    Start();
    C<Button>("btnSyncAll")->click();
    // One message for the whole run: the types do not report one by one as they do from their own
    // pages.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              "Synchronization completed successfully. \r\n\t2 contact records are synchronized."
              "\r\n\t0 calendar event records are synchronized.\r\n\t0 task records are synchronized."
              "\r\n\t0 note records are synchronized.");
    EXPECT_EQ(messages.messages[0].caption, "Information");
}

TEST_F(MainWindow, ResizeRulesPlaceEveryPageAndRefuseSizesUnder800By600) {
    Start();
    main->Show();
    struct Case {
        int width, height;
        bool accepted;
    };
    // 1001 by 701 brings in odd sizes, where the halved widths and heights are rounded down. The
    // refused cases include 799 and 599, each one pixel under a limit.
    const Case cases[] = {{1000, 700, true}, {800, 600, true}, {1001, 701, true}, {1280, 1024, true},
                          {799, 600, false}, {800, 599, false}, {640, 480, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // A refused size must leave the window exactly as it was, so the size before the call is
        // kept; the layout checks are then skipped.
        const QSize before = main->size();
        EXPECT_EQ(main->SetSize(c.width, c.height), c.accepted);
        // Lets the pending resize events run, so that the positions read below belong to the new
        // size.
        QCoreApplication::processEvents();
        if (!c.accepted) {
            EXPECT_EQ(main->size(), before);
            continue;
        }
        EXPECT_EQ(main->size(), QSize(c.width, c.height));
        EXPECT_EQ(C<Button>("btnExit")->x(), C<Panel>("pTop")->width() - 110);
        EXPECT_EQ(C<Button>("btnHelp")->x(), C<Button>("btnExit")->x() - 105);
        const QRect bar = C<StatusBar>("sbMain")->geometry();
        EXPECT_EQ(C<ProgressBar>("pbSync")->geometry(), QRect(bar.left() + 2, bar.top() + 1, bar.width() - 4, bar.height() - 2));

        // The page is made current before it is measured, so pw and ph are those of a page laid
        // out at this window size.
        C<PageControl>("spMain")->SetActivePageIndex(0);
        QCoreApplication::processEvents();
        const int pw = C<TabSheet>("tDashBoard")->width(), ph = C<TabSheet>("tDashBoard")->height();
        // For a page 980 wide, w is 460: the left board spans 20 to 480 and the right one starts
        // at 500, leaving 20 at both edges and between them. For a height of 630, h is 280: the
        // rows start at 15 and 310 and the lower one ends at 590, above the button at 600.
        const int w = (pw - 60) / 2, h = (ph - 70) / 2;
        EXPECT_EQ(C<Panel>("pAddrBoard")->geometry(), QRect(20, 15, w, h));
        EXPECT_EQ(C<Panel>("pDateBoard")->geometry(), QRect(pw - w - 20, 15, w, h));
        EXPECT_EQ(C<Panel>("pTaskBoard")->geometry(), QRect(20, h + 30, w, h));
        EXPECT_EQ(C<Panel>("pNoteBoard")->geometry(), QRect(pw - w - 20, h + 30, w, h));
        EXPECT_EQ(C<PieChart>("AddrChart")->size(), QSize(w - 40, h - 60));
        EXPECT_EQ(C<ComboBox>("cbGlobalMode")->y(), ph - 28);
        EXPECT_EQ(C<Button>("btnSyncAll")->y(), ph - 30);

        C<PageControl>("spMain")->SetActivePageIndex(1);
        QCoreApplication::processEvents();
        const int aw = C<TabSheet>("tAddr")->width(), ah = C<TabSheet>("tAddr")->height();
        EXPECT_EQ(C<Panel>("pAddrBottom")->y(), ah - 71);
        // An odd width cannot be split evenly, so the two lists may differ by one pixel.
        EXPECT_NEAR(L("lvPDAddr")->width(), L("lvOLAddr")->width(), 1);
        // QRect::right() is the last pixel inside the rectangle, so aw - 16 means a margin of 15
        // pixels.
        EXPECT_EQ(L("lvOLAddr")->geometry().right(), aw - 16);

        C<PageControl>("spMain")->SetActivePageIndex(5);
        QCoreApplication::processEvents();
        const int hw = C<TabSheet>("tHistory")->width(), hh = C<TabSheet>("tHistory")->height();
        EXPECT_EQ(L("lvHistory")->size(), QSize(hw - 30, hh - 85));
        EXPECT_EQ(C<Button>("btnHistoryAll")->y(), hh - 45);
        EXPECT_EQ(C<Button>("btnHistoryDel")->y(), hh - 45);
    }
}

TEST_F(MainWindow, RowColoursFollowTheStatusUnlessSwitchedOff) {
    Start();
    qb::ui::ListView* list = L("lvPDAddr");
    // The values hold blue in the high byte and red in the low one, so 0xFF0000 is blue and not
    // red.
    EXPECT_EQ(list->onRowColour(0), 0xFF0000u);  // Ann: conflict, blue
    EXPECT_EQ(list->onRowColour(2), 0x8000u);    // new, green
    EXPECT_EQ(list->onRowColour(1), 0u);         // same, black
    AppSettings.ShowColor = 0;
    // The row is still in conflict; the callback reads ShowColor on each call, so the switch works
    // without reloading the list.
    EXPECT_EQ(list->onRowColour(0), 0u);
}

TEST_F(MainWindow, DeleteHistoryWithoutTicksChangesNothing) {
    Start();
    C<PageControl>("spMain")->SetActivePageIndex(1);
    C<Button>("btnAddrStart")->click();
    ASSERT_EQ(L("lvHistory")->RowCount(), 1);
    std::string file = dir.File("torvane/Quellbright_OL_PD/synchis.dat");
    std::string before;
    qb::fs::ReadWholeFile(file, &before);
    // No row is ticked yet, so the button must leave the history row in place.
    C<Button>("btnHistoryDel")->click();
    EXPECT_EQ(L("lvHistory")->RowCount(), 1);
    L("lvHistory")->SetChecked(0, true);
    C<Button>("btnHistoryDel")->click();
    EXPECT_EQ(L("lvHistory")->RowCount(), 0);
    std::string after;
    qb::fs::ReadWholeFile(file, &after);
    // Deleting the last row keeps the file: an empty history is stored as four zero bytes.
    EXPECT_EQ(after, std::string(4, '\0'));
}

TEST_F(MainWindow, ListButtonsTickOnlyTheirOwnList) {
    Start();
    C<PageControl>("spMain")->SetActivePageIndex(1);
    // Mode 1 ticked two Palm rows at the start; clearing them gives the steps a known beginning of
    // 0 and 0.
    QTest::mouseClick(C<Button>("btnAddrPDClear"), Qt::LeftButton);
    // Rows: Ann (conflict), Bob (same), the side's own new contact.
    struct Step {
        qb::ui::Button* button;
        int palm, outlook;
    };
    // The steps build on each other, so their order matters: after btnAddrOLDiff the Outlook list
    // has 2 ticks, and btnAddrPDDiff must leave those while it adds 2 on the Palm side, giving 2
    // and 2.
    const Step steps[] = {
        {C<Button>("btnAddrPDAll"), 3, 0},   {C<Button>("btnAddrPDClear"), 0, 0},
        {C<Button>("btnAddrOLDiff"), 0, 2},  {C<Button>("btnAddrPDDiff"), 2, 2},
        {C<Button>("btnAddrOLAll"), 2, 3},   {C<Button>("btnAddrOLClear"), 2, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button->objectName().toStdString());
        QTest::mouseClick(s.button, Qt::LeftButton);
        EXPECT_EQ(Checked(L("lvPDAddr")), s.palm);
        EXPECT_EQ(Checked(L("lvOLAddr")), s.outlook);
    }
    // Select Diff ticks exactly the new and conflicting rows.
    C<Button>("btnAddrPDDiff")->click();
    EXPECT_TRUE(L("lvPDAddr")->Checked(0));
    EXPECT_FALSE(L("lvPDAddr")->Checked(1));
    EXPECT_TRUE(L("lvPDAddr")->Checked(2));
}

TEST_F(MainWindow, DeleteHistoryRemovesTheTickedRowsAndKeepsTheOthers) {
    Start();
    C<PageControl>("spMain")->SetActivePageIndex(1);
    C<Button>("btnAddrStart")->click();  // Palm Desktop to Outlook
    QTest::mouseClick(C<RadioButton>("rbtnAddrO2P"), Qt::LeftButton);
    // Ticks the whole Outlook list, so the second pass does not depend on which rows the first one
    // left different.
    C<Button>("btnAddrOLAll")->click();
    C<Button>("btnAddrStart")->click();  // Outlook to Palm Desktop
    ASSERT_EQ(L("lvHistory")->RowCount(), 2);
    // The text of the row that will stay is remembered, so the check after deleting can tell that
    // the right one was removed.
    const std::string second = L("lvHistory")->Cell(1, 2);
    C<Button>("btnHistoryAll")->click();
    L("lvHistory")->SetChecked(1, false);
    C<Button>("btnHistoryDel")->click();
    ASSERT_EQ(L("lvHistory")->RowCount(), 1);
    EXPECT_EQ(L("lvHistory")->Cell(0, 2), second);
    // A fresh manager reads the file back, which shows that the deletion reached the disk and not
    // just the list.
    SyncHistoryMgr reread;
    ASSERT_TRUE(reread.LoadFromFile(dir.File("torvane/Quellbright_OL_PD/synchis.dat").c_str()));
    EXPECT_EQ(reread.GetCount(), 1);
    C<Button>("btnHistoryClear")->click();
    EXPECT_EQ(Checked(L("lvHistory")), 0);
}

TEST_F(MainWindow, HelpAndWebCommandsOpenTheirTargets) {
    std::vector<std::string> opened;
    // The hook takes the place of really opening a target: it records the target and answers true
    // for success.
    qb::shell::SetOpenHook([&](const std::string& target) {
        opened.push_back(target);
        return true;
    });
    Start();
    const std::string help = qb::core::HelpFilePath();
    EXPECT_NE(help.find("Quellbright_OL_PD.chm"), std::string::npos);
    // Without the help file: said, nothing opened.
    if (!qb::fs::FileExists(help)) {
        // This part runs only where no help file exists beforehand; the message must name the full
        // path that was tried.
        C<Button>("btnHelp")->click();
        EXPECT_TRUE(opened.empty());
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "The help file \"" + help + "\" could not be opened.");
        messages.messages.clear();
    }
    // With it, every help command opens it.
    const bool made = !qb::fs::FileExists(help) && qb::fs::WriteFileAtomic(help, "help");
    C<Button>("btnHelp")->click();
    C<MenuItem>("miHelpContent")->onClick();
    C<MenuItem>("miHelpOnline")->onClick();
    C<MenuItem>("miHelpWeb")->onClick();
    C<LinkLabel>("lblHome")->onClick();
    QTest::mouseClick(C<Image>("imgLogo"), Qt::LeftButton);
    // The P key pressed in the window opens the help file too, which is why help is also the last
    // expected target.
    QTest::keyClick(main.get(), Qt::Key_P);
    // Removes the help file only if this test wrote it; one that was already there is left alone.
    if (made) std::remove(help.c_str());
    // The hook holds a reference to the local list, so it must be taken out before the test ends.
    qb::shell::SetOpenHook({});
    EXPECT_TRUE(messages.messages.empty());
    const std::vector<std::string> expected = {help, help, QB_ONLINE_HELP_URL, QB_HOME_PAGE_URL,
                                               QB_HOME_PAGE_URL, QB_HOME_PAGE_URL, help};
    EXPECT_EQ(opened, expected);
}

TEST_F(MainWindow, AFailingLoaderReportsAndTheOthersStillLoad) {
    // With no Tasks connector on either side, setting up that one type fails during the start.
    fakes.noConnector[kFirst][kTasks] = fakes.noConnector[kSecond][kTasks] = true;
    std::vector<std::string> shown;
    // Installed before Start, because the failure opens a modal window that has to be answered
    // while loading is still going on.
    qb::test::ModalAnswer answer([&](qb::ui::Form& form) {
        shown.push_back(form.objectName().toStdString());
        form.SetModalResult(qb::ui::mrOk);
    });
    Start();
    // The first message is the usual one about missing Palm users; the second belongs to the
    // failed Tasks.
    ASSERT_EQ(startUp.size(), 2u);
    EXPECT_EQ(startUp[1].text, "Failed to initialize Tasks data.");
    EXPECT_EQ(startUp[1].caption, "Error");
    EXPECT_EQ(shown, std::vector<std::string>{"fmDump"});
    EXPECT_EQ(L("lvPDAddr")->RowCount(), 3);  // contacts loaded all the same
    EXPECT_EQ(L("lvPDNote")->RowCount(), 0);
    // No notes are seeded, so zero rows alone would prove nothing; an existing connector shows
    // that notes were set up despite the failure.
    ASSERT_NE(fakes.note[0], nullptr);
}

TEST_F(MainWindow, NoPassWritesIntoASideWhoseLoadFailedUntilItLoads) {
    // The object model answers the contacts load with a failure: it is
    // reported like every other type's, and nothing is added to Outlook.
    fakes.loadFails[kSecond][kContacts] = true;
    Start();
    ASSERT_EQ(startUp.size(), 2u);
    EXPECT_EQ(startUp[1].text, "Failed to load Outlook/Exchange Contacts data.");
    const std::string refused =
        "Outlook Contacts could not be loaded, so nothing is written into it. Load it again (restart the program "
        "or pick the user again) and synchronize once it has loaded.";
    // Modes 1 and 3 are the two that write into Outlook; mode 2 only writes into the Palm side and
    // is tried further down.
    for (int mode : {1, 3}) {
        SCOPED_TRACE(mode);
        AppSettings.AddrSyncMode = mode;
        main->SyncType(kContacts, mode, false);
        ASSERT_FALSE(messages.messages.empty());
        EXPECT_EQ(messages.messages.back().text, refused);
        messages.messages.clear();
        // Sync All says it as well.
        main->SyncType(kContacts, mode, true);
        // The silent flag holds back the usual reports but not this refusal, so a skipped type is
        // not mistaken for a finished one.
        EXPECT_EQ(messages.messages.size(), 1u);
        messages.messages.clear();
    }
    EXPECT_EQ(std::count(fakes.addr[1]->journal.begin(), fakes.addr[1]->journal.end(), "load"), 1);
    // The journal's single entry is the load counted above, so none of the four refused passes
    // touched the connector.
    EXPECT_EQ(fakes.addr[1]->journal.size(), 1u);  // loaded once, never written
    EXPECT_EQ(L("lvHistory")->RowCount(), 0);
    // Writing into the Palm side, which did load, still works.
    main->SyncType(kContacts, 2, true);
    EXPECT_TRUE(messages.messages.empty());
    // Once Outlook loads, passes into it run again.
    fakes.addr[1]->loadResult = true;
    // The side is loaded and compared again before the pass, so that the pass works from what
    // Outlook now holds and not from the failed load.
    main->Core().LoadSide(kContacts, kSecond, true);
    main->Core().Compare(kContacts);
    main->SyncType(kContacts, 3, true);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_GT(main->Core().Synced(kContacts), 0);
}

// With OLMode 2 the Outlook side is served by the MAPI agents: the wait
// window follows each agent's status file while it loads.
TEST_F(MainWindow, WithTheMapiAgentsTheWaitWindowShowsTheAgentsStatusFile) {
    main.reset();
    // RunProgram does its own start, so the globals made by SetUp are given back first. The window
    // was not created in this test, and its reset has no effect.
    qb::core::FreeAppGlobals();
    WriteStarted("OLMode=2\r\nSyncDate=0\r\nSyncNote=0\r\n");
    EXPECT_TRUE(RunProgram());
    const std::string folder = Expand(qb::test::kDataFolder);
    // Each entry is the connector, the wait text and, after the bar, the status file, which is
    // given just for the Outlook loads. Calendar and notes are missing because SyncDate and
    // SyncNote are 0.
    EXPECT_EQ(fakes.loads, (std::vector<std::string>{
                               "PDAddr Loading Palm Desktop Contacts...|",
                               "OLAddr Loading Microsoft Outlook Contacts...|" + folder + "MAPIAddrStatus.dat",
                               "PDTask Loading Palm Desktop Tasks...|",
                               "OLTask Loading Microsoft Outlook Tasks...|" + folder + "MAPITaskStatus.dat"}));
    // Makes the globals again so that TearDown has a set to free.
    qb::core::InitAppGlobals(MakeOlpdProfile());
}

}  // namespace
