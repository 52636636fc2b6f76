#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "QuellbrightOLPD/src/AppSettings.h"
#include "QuellbrightOLPD/src/MainForm.h"
#include "QuellbrightOLPD/src/OlpdDialogs.h"
#include "common/forms/TfmOption.h"
#include "QuellbrightOLPD/src/Profile.h"
#include "common/forms/core/AppGlobals.h"
#include "common/misc/CxIniUtil.h"
#include "common/model/SyncHistoryMgr.h"
#include "platform/win/files.h"
#include "platform/win/shell.h"
#include "platform/win/strutil.h"
#include "tests/olpd/FakeFactory.h"
#include "tests/support/QtApp.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiHooks.h"

namespace {

using qb::test::FakeFactory;

tagCommAddrRec Contact(const char* first, const char* last, const char* email, const char* title = "") {
    tagCommAddrRec r{};
    qb::CopyText(r.szFirstName, first);
    qb::CopyText(r.szLastName, last);
    qb::CopyText(r.szEmail[0], email);
    qb::CopyText(r.szTitle, title);
    return r;
}

tagCommTaskRec Task(const char* subject) {
    tagCommTaskRec r{};
    qb::CopyText(r.szSubject, subject);
    return r;
}

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        qb::test::EnsureQtApp();
        setenv("QB_COMMON_APPDATA", dir.Path().c_str(), 1);
        setenv("QB_REGISTRY_FILE", dir.File("no-registry.ini").c_str(), 1);
        qb::core::InitAppGlobals(MakeOlpdProfile());
        factory.addrSeed[0] = {Contact("Ann", "Lee", "ann@x", "Boss"), Contact("Bob", "Ray", "bob@x"),
                               Contact("Palm", "Only", "po@x")};
        factory.addrSeed[1] = {Contact("Ann", "Lee", "ann@x", "Clerk"), Contact("Bob", "Ray", "bob@x"),
                               Contact("Outlook", "Only", "oo@x")};
        factory.taskSeed[0] = {Task("Write report")};
        factory.taskSeed[1] = {Task("Write report"), Task("Call Bob")};
    }
    void TearDown() override {
        main.reset();
        qb::core::FreeAppGlobals();
        unsetenv("QB_COMMON_APPDATA");
        unsetenv("QB_REGISTRY_FILE");
    }
    void WriteSettings(const std::string& lines) {
        std::string folder = dir.File("torvane/Quellbright_OL_PD");
        qb::fs::CreateDirectories(folder);
        qb::fs::WriteFileAtomic(folder + "/torvane.ini", "[Quellbright_OL_PD]\r\n" + lines);
    }
    // Starts the window; the messages of the start-up are kept in startUp.
    void Start() {
        main = std::make_unique<TfmMain>(nullptr, &factory);
        main->Create();
        main->LoadAllData();
        startUp = std::move(messages.messages);
        messages.messages.clear();
    }
    static int Checked(qb::ui::ListView* list) {
        int n = 0;
        for (int i = 0; i < list->RowCount(); ++i) n += list->Checked(i);
        return n;
    }

    qb::test::TempDir dir;
    qb::test::MessageRecorder messages;
    std::vector<qb::ui::MessageRequest> startUp;
    FakeFactory factory;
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
    EXPECT_EQ(main->addrPage->cbUser->Count(), 0);
    EXPECT_EQ(main->lvPDAddr->RowCount(), 3);
    EXPECT_EQ(main->lvOLAddr->RowCount(), 3);
    EXPECT_EQ(main->lvPDAddr->Cell(0, 0), "Ann");
    EXPECT_EQ(main->lvPDAddr->Cell(0, 2), "ann@x");
    const int* counts = main->BoardCount(0);
    EXPECT_EQ(counts[0], 1);  // Bob
    EXPECT_EQ(counts[1], 1);  // Ann's title differs
    EXPECT_EQ(counts[2], 1);  // new in Palm Desktop
    EXPECT_EQ(counts[3], 1);  // new in Outlook
    EXPECT_EQ(main->board->chart[0]->SliceCount(), 4);
    EXPECT_EQ(main->board->chart[0]->Slice(1).value, 1);
    // Mode 1 is stored by default: the Palm radio is ticked and the Palm
    // list's new and conflicting rows are ticked.
    EXPECT_TRUE(main->addrPage->rbtn[0]->Checked());
    EXPECT_EQ(Checked(main->lvPDAddr), 2);
    EXPECT_EQ(Checked(main->lvOLAddr), 0);
    EXPECT_EQ(qb::forms::GetModeItem(main->board->cbGlobalMode), 1);
}

TEST_F(MainWindow, RadioClickRetiksListsAndTheDashboardFollows) {
    Start();
    QTest::mouseClick(main->addrPage->rbtn[1], Qt::LeftButton);
    EXPECT_EQ(AppSettings.AddrSyncMode, 2);
    EXPECT_EQ(Checked(main->lvPDAddr), 0);
    EXPECT_EQ(Checked(main->lvOLAddr), 2);
    EXPECT_EQ(qb::forms::GetModeItem(main->board->cbMode[0]), 2);
    EXPECT_EQ(qb::forms::GetModeItem(main->board->cbGlobalMode), 4);  // Customized
}

TEST_F(MainWindow, GlobalComboSetsEveryType) {
    Start();
    qb::ui::ComboBox* global = main->board->cbGlobalMode;
    global->SetItemIndex(2);  // "Two-way Synchronization"
    global->onChange();
    EXPECT_EQ(AppSettings.AddrSyncMode, 3);
    EXPECT_EQ(AppSettings.DateSyncMode, 3);
    EXPECT_EQ(AppSettings.TaskSyncMode, 3);
    EXPECT_EQ(AppSettings.NoteSyncMode, 3);
    EXPECT_TRUE(main->rbtnDateSync->Checked());
    EXPECT_TRUE(main->taskPage->rbtn[2]->Checked());
    EXPECT_EQ(Checked(main->lvOLAddr), 2);
    // "Customized" changes nothing else.
    global->SetItemIndex(3);
    global->onChange();
    EXPECT_EQ(AppSettings.TaskSyncMode, 3);
}

TEST_F(MainWindow, StoredModeOutOfRangeShowsAndSavesTheFirstMode) {
    WriteSettings("TaskSyncMode=7\r\n");
    Start();
    EXPECT_TRUE(main->taskPage->rbtn[0]->Checked());
    main.reset();  // exit writes the settings
    CxIniUtil ini(nullptr, dir.File("torvane/Quellbright_OL_PD/").c_str(), "torvane.ini");
    EXPECT_EQ(ini.GetInt("Quellbright_OL_PD", "TaskSyncMode", 0), 1);
}

TEST_F(MainWindow, StartOnTheContactsPageTransfersTheCheckedRows) {
    Start();
    main->spMain->SetActivePageIndex(1);
    QTest::mouseClick(main->addrPage->btnStart, Qt::LeftButton);
    // Ann (conflict) and the new Palm contact went to Outlook.
    EXPECT_EQ(main->SyncedCount(0), 2);
    ASSERT_FALSE(messages.messages.empty());
    EXPECT_EQ(messages.messages.back().text, "Contact information synchronized successfully. 2 records updated.");
    EXPECT_EQ(main->lvHistory->RowCount(), 1);
    EXPECT_EQ(main->lvHistory->Cell(0, 2), "Transfer contact information from Palm Desktop to Outlook.");
    EXPECT_EQ(main->lvOLAddr->RowCount(), 4);
    EXPECT_EQ(main->BoardCount(0)[1], 0);  // compared again: no conflict left
}

TEST_F(MainWindow, SyncAllRunsEveryTypeSilentlyAndReportsOnce) {
    Start();
    main->board->btnSyncAll->click();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              "Synchronization completed successfully. \r\n\t2 contact records are synchronized."
              "\r\n\t0 calendar event records are synchronized.\r\n\t0 task records are synchronized."
              "\r\n\t0 note records are synchronized.");
    EXPECT_EQ(messages.messages[0].caption, "Information");
}

TEST_F(MainWindow, PageIndexRulesAndViewMenu) {
    WriteSettings("PageIndex=5\r\nShowHistory=0\r\n");
    Start();
    EXPECT_EQ(main->spMain->ActivePageIndex(), 0);
    EXPECT_TRUE(main->miViewBoard->isChecked());
    main.reset();
    qb::core::FreeAppGlobals();
    qb::core::InitAppGlobals(MakeOlpdProfile());
    WriteSettings("PageIndex=5\r\nShowHistory=1\r\n");
    Start();
    EXPECT_EQ(main->spMain->ActivePageIndex(), 5);
}

TEST_F(MainWindow, SwitchedOffTypeHasNoPageAndViewDoesNothing) {
    WriteSettings("SyncTask=0\r\n");
    Start();
    EXPECT_EQ(factory.task[0], nullptr);
    EXPECT_FALSE(main->spMain->TabVisible(main->tTask));
    EXPECT_FALSE(main->miViewTodo->isEnabled());
    int before = main->spMain->ActivePageIndex();
    main->miViewTodo->onClick();
    EXPECT_EQ(main->spMain->ActivePageIndex(), before);
}

TEST_F(MainWindow, ResizeRulesPlaceEveryPageAndRefuseSizesUnder800By600) {
    Start();
    main->Show();
    struct Case {
        int width, height;
        bool accepted;
    };
    const Case cases[] = {{1000, 700, true}, {800, 600, true}, {1001, 701, true}, {1280, 1024, true},
                          {799, 600, false}, {800, 599, false}, {640, 480, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const QSize before = main->size();
        EXPECT_EQ(main->SetSize(c.width, c.height), c.accepted);
        QCoreApplication::processEvents();
        if (!c.accepted) {
            EXPECT_EQ(main->size(), before);
            continue;
        }
        EXPECT_EQ(main->size(), QSize(c.width, c.height));
        EXPECT_EQ(main->btnExit->x(), main->pTop->width() - 110);
        EXPECT_EQ(main->btnHelp->x(), main->btnExit->x() - 105);
        const QRect bar = main->sbMain->geometry();
        EXPECT_EQ(main->pbSync->geometry(), QRect(bar.left() + 2, bar.top() + 1, bar.width() - 4, bar.height() - 2));

        main->spMain->SetActivePageIndex(0);
        QCoreApplication::processEvents();
        const int pw = main->tDashBoard->width(), ph = main->tDashBoard->height();
        const int w = (pw - 60) / 2, h = (ph - 70) / 2;
        EXPECT_EQ(main->board->pBoard[0]->geometry(), QRect(20, 15, w, h));
        EXPECT_EQ(main->board->pBoard[1]->geometry(), QRect(pw - w - 20, 15, w, h));
        EXPECT_EQ(main->board->pBoard[2]->geometry(), QRect(20, h + 30, w, h));
        EXPECT_EQ(main->board->pBoard[3]->geometry(), QRect(pw - w - 20, h + 30, w, h));
        EXPECT_EQ(main->board->chart[0]->size(), QSize(w - 40, h - 60));
        EXPECT_EQ(main->board->cbGlobalMode->y(), ph - 28);
        EXPECT_EQ(main->board->btnSyncAll->y(), ph - 30);

        main->spMain->SetActivePageIndex(1);
        QCoreApplication::processEvents();
        const int aw = main->tAddr->width(), ah = main->tAddr->height();
        EXPECT_EQ(main->addrPage->pBottom->y(), ah - 71);
        EXPECT_NEAR(main->lvPDAddr->width(), main->lvOLAddr->width(), 1);
        EXPECT_EQ(main->lvOLAddr->geometry().right(), aw - 16);

        main->spMain->SetActivePageIndex(5);
        QCoreApplication::processEvents();
        const int hw = main->tHistory->width(), hh = main->tHistory->height();
        EXPECT_EQ(main->lvHistory->size(), QSize(hw - 30, hh - 85));
        EXPECT_EQ(main->btnHistoryAll->y(), hh - 45);
        EXPECT_EQ(main->btnHistoryDel->y(), hh - 45);
    }
}

TEST_F(MainWindow, RowColoursFollowTheStatusUnlessSwitchedOff) {
    Start();
    qb::ui::ListView* list = main->lvPDAddr;
    EXPECT_EQ(list->onRowColour(0), 0xFF0000u);  // Ann: conflict, blue
    EXPECT_EQ(list->onRowColour(2), 0x8000u);    // new, green
    EXPECT_EQ(list->onRowColour(1), 0u);         // same, black
    AppSettings.ShowColor = 0;
    EXPECT_EQ(list->onRowColour(0), 0u);
}

TEST_F(MainWindow, DeleteHistoryWithoutTicksChangesNothing) {
    Start();
    main->spMain->SetActivePageIndex(1);
    main->addrPage->btnStart->click();
    ASSERT_EQ(main->lvHistory->RowCount(), 1);
    std::string file = dir.File("torvane/Quellbright_OL_PD/synchis.dat");
    std::string before;
    qb::fs::ReadWholeFile(file, &before);
    main->btnHistoryDel->click();
    EXPECT_EQ(main->lvHistory->RowCount(), 1);
    main->lvHistory->SetChecked(0, true);
    main->btnHistoryDel->click();
    EXPECT_EQ(main->lvHistory->RowCount(), 0);
    std::string after;
    qb::fs::ReadWholeFile(file, &after);
    EXPECT_EQ(after, std::string(4, '\0'));
}

TEST_F(MainWindow, ListButtonsTickOnlyTheirOwnList) {
    Start();
    main->spMain->SetActivePageIndex(1);
    QTest::mouseClick(main->addrPage->btnClear[0], Qt::LeftButton);
    // Rows: Ann (conflict), Bob (same), the side's own new contact.
    struct Step {
        qb::ui::Button* button;
        int palm, outlook;
    };
    const Step steps[] = {
        {main->addrPage->btnAll[0], 3, 0},   {main->addrPage->btnClear[0], 0, 0},
        {main->addrPage->btnDiff[1], 0, 2},  {main->addrPage->btnDiff[0], 2, 2},
        {main->addrPage->btnAll[1], 2, 3},   {main->addrPage->btnClear[1], 2, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button->objectName().toStdString());
        QTest::mouseClick(s.button, Qt::LeftButton);
        EXPECT_EQ(Checked(main->lvPDAddr), s.palm);
        EXPECT_EQ(Checked(main->lvOLAddr), s.outlook);
    }
    // Select Diff ticks exactly the new and conflicting rows.
    main->addrPage->btnDiff[0]->click();
    EXPECT_TRUE(main->lvPDAddr->Checked(0));
    EXPECT_FALSE(main->lvPDAddr->Checked(1));
    EXPECT_TRUE(main->lvPDAddr->Checked(2));
}

TEST_F(MainWindow, DeleteHistoryRemovesTheTickedRowsAndKeepsTheOthers) {
    Start();
    main->spMain->SetActivePageIndex(1);
    main->addrPage->btnStart->click();  // Palm Desktop to Outlook
    QTest::mouseClick(main->addrPage->rbtn[1], Qt::LeftButton);
    main->addrPage->btnAll[1]->click();
    main->addrPage->btnStart->click();  // Outlook to Palm Desktop
    ASSERT_EQ(main->lvHistory->RowCount(), 2);
    const std::string second = main->lvHistory->Cell(1, 2);
    main->btnHistoryAll->click();
    main->lvHistory->SetChecked(1, false);
    main->btnHistoryDel->click();
    ASSERT_EQ(main->lvHistory->RowCount(), 1);
    EXPECT_EQ(main->lvHistory->Cell(0, 2), second);
    SyncHistoryMgr reread;
    ASSERT_TRUE(reread.LoadFromFile(dir.File("torvane/Quellbright_OL_PD/synchis.dat").c_str()));
    EXPECT_EQ(reread.GetCount(), 1);
    main->btnHistoryClear->click();
    EXPECT_EQ(Checked(main->lvHistory), 0);
}

TEST_F(MainWindow, HelpAndWebCommandsOpenTheirTargets) {
    std::vector<std::string> opened;
    qb::shell::SetOpenHook([&](const std::string& target) {
        opened.push_back(target);
        return true;
    });
    Start();
    const std::string help = qb::core::HelpFilePath();
    EXPECT_NE(help.find("Quellbright_OL_PD.chm"), std::string::npos);
    // Without the help file: said, nothing opened.
    if (!qb::fs::FileExists(help)) {
        main->btnHelp->click();
        EXPECT_TRUE(opened.empty());
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "The help file \"" + help + "\" could not be opened.");
        messages.messages.clear();
    }
    // With it, every help command opens it.
    const bool made = !qb::fs::FileExists(help) && qb::fs::WriteFileAtomic(help, "help");
    main->btnHelp->click();
    main->miHelpContent->onClick();
    main->miHelpOnline->onClick();
    main->miHelpWeb->onClick();
    main->board->lblHome->onClick();
    QTest::mouseClick(main->imgLogo, Qt::LeftButton);
    QTest::keyClick(main.get(), Qt::Key_P);
    if (made) std::remove(help.c_str());
    qb::shell::SetOpenHook({});
    EXPECT_TRUE(messages.messages.empty());
    const std::vector<std::string> expected = {help, help, QB_ONLINE_HELP_URL, QB_HOME_PAGE_URL,
                                               QB_HOME_PAGE_URL, QB_HOME_PAGE_URL, help};
    EXPECT_EQ(opened, expected);
}

TEST_F(MainWindow, ChangingOnlyTheTaskFileInTheOptionsReloadsOnlyThePalmTasks) {
    Start();
    ConnectDialogs(*main);
    auto loads = [](const std::vector<std::string>& journal) {
        return std::count(journal.begin(), journal.end(), "load");
    };
    qb::test::ModalAnswer answer([&](qb::ui::Form& form) {
        ASSERT_EQ(form.objectName(), "fmOption");
        auto& dlg = static_cast<TfmOption&>(form);
        dlg.cbTodoFile->SetChecked(true);
        dlg.edtTodoFile->SetText(dir.File("todo.dat").c_str());
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    });
    main->miToolOption->onClick();
    EXPECT_EQ(AppSettings.UseTaskFile, 1);
    EXPECT_EQ(std::string(AppSettings.TaskFileName), dir.File("todo.dat"));
    EXPECT_EQ(loads(factory.task[0]->journal), 2);
    EXPECT_EQ(loads(factory.task[1]->journal), 1);
    EXPECT_EQ(loads(factory.addr[0]->journal), 1);
    EXPECT_EQ(loads(factory.note[0]->journal), 1);
    EXPECT_EQ(loads(factory.date[0]->journal), 1);
    // Opening and closing the dialog with OK again changes no file: no load.
    qb::test::ModalAnswer again([&](qb::ui::Form& form) {
        QTest::mouseClick(static_cast<TfmOption&>(form).btnOK, Qt::LeftButton);
    });
    main->miToolOption->onClick();
    EXPECT_EQ(loads(factory.task[0]->journal), 2);
}

TEST_F(MainWindow, WithContactsSwitchedOffTheOptionsStillWork) {
    WriteSettings("SyncAddr=0\r\n");
    Start();
    ConnectDialogs(*main);
    int shown = 0;
    qb::test::ModalAnswer answer([&](qb::ui::Form& form) {
        ++shown;
        auto& dlg = static_cast<TfmOption&>(form);
        if (dlg.cbCustom) dlg.cbCustom->SetChecked(false);  // clearing the custom fields applies the mapping
        if (dlg.cbAddrFile) {
            dlg.cbAddrFile->SetChecked(true);
            dlg.edtAddrFile->SetText(dir.File("address.dat").c_str());
        }
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    });
    main->miToolOption->onClick();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(factory.addr[0], nullptr);
    EXPECT_EQ(main->lvPDAddr->RowCount(), 0);
}

TEST_F(MainWindow, AFailingLoaderReportsAndTheOthersStillLoad) {
    factory.failTasks = true;
    std::vector<std::string> shown;
    qb::test::ModalAnswer answer([&](qb::ui::Form& form) {
        shown.push_back(form.objectName().toStdString());
        form.SetModalResult(qb::ui::mrOk);
    });
    Start();
    ASSERT_EQ(startUp.size(), 2u);
    EXPECT_EQ(startUp[1].text, "Failed to initialize Tasks data.");
    EXPECT_EQ(startUp[1].caption, "Error");
    EXPECT_EQ(shown, std::vector<std::string>{"fmDump"});
    EXPECT_EQ(main->lvPDAddr->RowCount(), 3);  // contacts loaded all the same
    EXPECT_EQ(main->lvPDNote->RowCount(), 0);
    ASSERT_NE(factory.note[0], nullptr);
}

TEST_F(MainWindow, NoPassWritesIntoASideWhoseLoadFailedUntilItLoads) {
    // The object model answers the contacts load with a failure: it is
    // reported like every other type's, and nothing is added to Outlook.
    factory.addrLoadFails[1] = true;
    Start();
    ASSERT_EQ(startUp.size(), 2u);
    EXPECT_EQ(startUp[1].text, "Failed to load Outlook/Exchange Contacts data.");
    const std::string refused =
        "Outlook Contacts could not be loaded, so nothing is written into it. Load it again (restart the program "
        "or pick the user again) and synchronize once it has loaded.";
    for (int mode : {1, 3}) {
        SCOPED_TRACE(mode);
        AppSettings.AddrSyncMode = mode;
        main->SyncAddr(mode, false);
        ASSERT_FALSE(messages.messages.empty());
        EXPECT_EQ(messages.messages.back().text, refused);
        messages.messages.clear();
        // Sync All says it as well.
        main->SyncAddr(mode, true);
        EXPECT_EQ(messages.messages.size(), 1u);
        messages.messages.clear();
    }
    EXPECT_EQ(std::count(factory.addr[1]->journal.begin(), factory.addr[1]->journal.end(), "load"), 1);
    EXPECT_EQ(factory.addr[1]->journal.size(), 1u);  // loaded once, never written
    EXPECT_EQ(main->lvHistory->RowCount(), 0);
    // Writing into the Palm side, which did load, still works.
    main->SyncAddr(2, true);
    EXPECT_TRUE(messages.messages.empty());
    // Once Outlook loads, passes into it run again.
    factory.addr[1]->loadResult = true;
    main->LoadOLAddrList(true);
    main->CompareAddr();
    main->SyncAddr(3, true);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_GT(main->SyncedCount(0), 0);
}

}  // namespace
