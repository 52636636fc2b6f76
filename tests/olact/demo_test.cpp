// End to end on the demo data: the real main window of the Outlook / ACT!
// program with its real connectors (the Outlook object model over the
// stand-in automation server, or the stand-in MAPI agents; the stand-in ACT!
// agents over the demo's ACT! database), as a user meets it with the demo's
// settings, in both Outlook modes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QuellbrightOLACT/src/AppSettings.h"
#include "QuellbrightOLACT/src/Olact.h"
#include "common/agent/CxAgentDataReader.h"
#include "common/forms/TfmACTAddrDetail.h"
#include "common/forms/TfmACTDateDetail.h"
#include "common/forms/TfmACTNoteDetail.h"
#include "common/forms/TfmACTTaskDetail.h"
#include "common/forms/TfmDump.h"
#include "common/forms/TfmMain.h"
#include "common/forms/TfmOption.h"
#include "common/forms/TfmOLAddrDetail.h"
#include "common/forms/TfmOLDateDetail.h"
#include "common/forms/TfmOLNoteDetail.h"
#include "common/forms/TfmOLTaskDetail.h"
#include "common/forms/TfmSyncDate.h"
#include "common/forms/TfmSyncDateData.h"
#include "common/forms/core/AppGlobals.h"
#include "common/misc/Base64.h"
#include "common/model/SyncHistoryMgr.h"
#include "demo/DemoBuilder.h"
#include "demo/DemoRecords.h"
#include "platform/com/activation.h"
#include "platform/win/files.h"
#include "platform/win/oletime.h"
#include "platform/win/profile.h"
#include "platform/win/shell.h"
#include "standins/act/ActStore.h"
#include "standins/outlookapp/OutlookApp.h"
#include "tests/demo/DemoSides.h"
#include "tests/support/BuiltDemo.h"
#include "tests/support/CalendarWizardRun.h"
#include "tests/support/DemoFirstStart.h"
#include "tests/support/DemoWindow.h"
#include "tests/support/Controls.h"
#include "tests/support/ProgramEnv.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/QtApp.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiHooks.h"

namespace {

using qb::core::DataType;
using qb::core::kCalendar;
using qb::core::kContacts;
using qb::core::kNotes;
using qb::core::kTasks;
using qb::demo::DemoCounts;
using qb::demo::DemoLayout;
using qb::demo::DemoRecords;

SYSTEMTIME Today() { return qb::test::BuiltDemo::Today(); }

// The demo's counts as this program shows them: Outlook is its left side
// (the ACT! opportunity is one more ACT! task).
DemoCounts Olact(qb::demo::DemoType t) { return qb::demo::PairCounts(qb::demo::kOutlook, qb::demo::kACT, t); }
// Every record of both sides the same.
DemoCounts AllSame(qb::demo::DemoType t) { return DemoCounts{Olact(t).All(), 0, 0, 0}; }

qb::test::DemoWindow::Program Olact() {
    // The stand-in Outlook automation server is there while the window lives.
    return {MakeOlactProfile, MakeOlactSpec, ConnectOlactDialogs,
            [] {
                CoInitialize(nullptr);
                qb::standin::olapp::Register();
            },
            [] {
                qb::standin::olapp::Unregister();
                CoUninitialize();
            }};
}

// The demo, built once for the whole suite and kept aside; each test's
// writes are undone after it. The parameter is OLMode.
class OlactDemo : public ::testing::TestWithParam<int>, public qb::test::DemoWindow {
protected:
    OlactDemo() : DemoWindow(Olact(), QB_AGENT_DIR) {}
    static void SetUpTestSuite() { qb::test::SuiteDemo::Build(QB_AGENT_DIR); }
    static void TearDownTestSuite() { qb::test::SuiteDemo::Drop(); }

    void SetUp() override {
        ASSERT_TRUE(qb::test::SuiteDemo::Ok());
        m_layout = std::make_unique<DemoLayout>(qb::test::SuiteDemo::Demo().Folder());
        SetEnv("QB_REGISTRY_FILE", m_layout->registryFile);
        SetEnv("QB_OUTLOOK_STORE", m_layout->outlookStore);
        SetEnv("QB_DOCUMENTS", m_layout->documents);
        SetEnv("QB_COMMON_APPDATA", m_layout->commonAppData);
        // The key that opens the passwords of the demo's settings.
        SetEnv("QB_USER_KEY_FILE", qb::test::SuiteDemo::Demo().KeyFile());
        m_records = std::make_unique<DemoRecords>(qb::demo::MakeDemoRecords(Today()));
    }
    void TearDown() override {
        Close();
        if (!m_layout) return;
        for (const std::string& folder : {qb::fs::FolderOf(m_layout->outlookStore), m_layout->documents,
                                          m_layout->commonAppData})
            qb::test::SuiteDemo::Demo().Restore(folder);
    }

    // The demo's settings with ShowWizard off (unless showWizard), the
    // Outlook mode of the test and more keys.
    void AddSettings(const std::string& more, bool showWizard = false) {
        const std::string path = qb::fs::Join(m_layout->commonAppData, "torvane/Quellbright_OL_ACT/torvane.ini");
        std::string text;
        ASSERT_TRUE(qb::fs::ReadWholeFile(path, &text));
        text += std::string(showWizard ? "" : "ShowWizard=0\r\n") + "OLMode=" + std::to_string(GetParam()) + "\r\n" + more;
        ASSERT_TRUE(qb::fs::WriteFileAtomic(path, text));
    }
    void ExpectAllCounts(const DemoCounts want[4], const char* when) {
        const char* names[4] = {"contacts", "calendar", "tasks", "notes"};
        for (int t = 0; t < 4; ++t)
            qb::test::ExpectCounts(Counts(static_cast<DataType>(t)), want[t], (std::string(when) + " " + names[t]).c_str());
    }
    // Both stores' files as they are on disk.
    std::map<std::string, std::string> Stores() {
        std::map<std::string, std::string> files;
        qb::fs::ReadWholeFile(m_layout->outlookStore, &files["outlook"]);
        qb::fs::ReadWholeFile(m_layout->actDatabase, &files["act"]);
        return files;
    }
    // A button click with every conflict answered by the given radio.
    std::vector<std::string> Click(const char* button, const char* winner = "rbtnO2A") {
        return DemoWindow::Click(button, winner, "olact");
    }
    // The calendar's range buttons count from the demo's day.
    void PinToday() {
        SYSTEMTIME day = Today();
        day.wHour = day.wMinute = day.wSecond = day.wMilliseconds = 0;
        double today = 0;
        SystemTimeToVariantTime(&day, &today);
        main->calendarToday = [today] { return static_cast<int32_t>(today); };
    }
    std::vector<std::string> NotesPass() {
        main->ShowPage(main->PageOf(kNotes));
        return Click("btnNoteStart");
    }

    qb::test::TempDir m_dir;
    std::unique_ptr<DemoLayout> m_layout;
    std::unique_ptr<DemoRecords> m_records;
};

// The first start on the demo's own settings: the wizard shows the demo's
// ACT! login, and after OK every side loads and compares as the README says.
TEST_P(OlactDemo, TheFirstStartShowsTheDemoLoginAndLoadsAfterOK) {
    AddSettings("", true);
    qb::test::OutlookServer outlook;
    qb::test::ExpectFirstStartShowsTheDemo([](const auto& loop) { RunOlact(MakeOlactSpec(), loop); }, *m_layout,
                                           "QBOLACT");
}

TEST_P(OlactDemo, TheDashboardCountsTheDemo) {
    AddSettings("");
    Start();
    EXPECT_TRUE(startUp.empty()) << startUp[0].text;
    const DemoCounts want[4] = {Olact(qb::demo::kDemoContacts), Olact(qb::demo::kDemoCalendar), Olact(qb::demo::kDemoTasks),
                                Olact(qb::demo::kDemoNotes)};
    ExpectAllCounts(want, "at start");
    EXPECT_EQ(C<qb::ui::ListView>("lvOLAddr")->RowCount(), Olact(qb::demo::kDemoContacts).OnSide(0));
    EXPECT_EQ(C<qb::ui::ListView>("lvACTAddr")->RowCount(), Olact(qb::demo::kDemoContacts).OnSide(1));
    qb::ui::GrabWidget(main.get(), "fmMain_olact_demo_" + std::to_string(GetParam()));
}

TEST_P(OlactDemo, TwoWayWithOutlookWinningLeavesEverythingTheSameAndASecondRunChangesNothing) {
    AddSettings("AddrSyncMode=3\r\nDateSyncMode=3\r\nTaskSyncMode=3\r\nNoteSyncMode=3\r\nConfAction=1\r\n");
    Start();
    ASSERT_TRUE(startUp.empty()) << startUp[0].text;
    const std::vector<std::string> all = Click("btnSyncAll");
    auto written = [](const DemoCounts& c) { return std::to_string(c.conflict + c.newFirst + c.newSecond); };
    // The tasks pass tells its own result before the summary.
    ASSERT_EQ(all.size(), 2u) << ::testing::PrintToString(all);
    EXPECT_EQ(all[0], "Information: Task information synchronized successfully. " + written(Olact(qb::demo::kDemoTasks)) +
                          " records updated.");
    EXPECT_EQ(all[1], "Information: Synchronization completed successfully. \r\n\t" + written(Olact(qb::demo::kDemoContacts)) +
                          " contact records are synchronized.\r\n\t" + written(Olact(qb::demo::kDemoCalendar)) +
                          " calendar event records are synchronized.\r\n\t" + written(Olact(qb::demo::kDemoTasks)) +
                          " task records are synchronized.");
    const std::vector<std::string> notes = NotesPass();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], "Information: Note information synchronized successfully. " + written(Olact(qb::demo::kDemoNotes)) +
                            " records updated.");
    const DemoCounts same[4] = {AllSame(qb::demo::kDemoContacts), AllSame(qb::demo::kDemoCalendar), AllSame(qb::demo::kDemoTasks),
                                AllSame(qb::demo::kDemoNotes)};
    ExpectAllCounts(same, "after the passes");

    // What a fresh start reads from both stores is the same, and another
    // run writes nothing.
    Stop();
    Start();
    ASSERT_TRUE(startUp.empty()) << startUp[0].text;
    ExpectAllCounts(same, "read again");
    const auto before = Stores();
    const std::vector<std::string> second = Click("btnSyncAll");
    ASSERT_EQ(second.size(), 2u) << ::testing::PrintToString(second);
    EXPECT_EQ(second[0], "Information: Task information synchronized successfully. 0 records updated.");
    EXPECT_EQ(second[1], "Information: Synchronization completed successfully. \r\n\t0 contact records are "
                         "synchronized.\r\n\t0 calendar event records are synchronized.\r\n\t0 task records are "
                         "synchronized.");
    const std::vector<std::string> notesAgain = NotesPass();
    ASSERT_EQ(notesAgain.size(), 1u);
    EXPECT_EQ(notesAgain[0], "Information: Note information synchronized successfully. 0 records updated.");
    EXPECT_EQ(Stores(), before);
    ExpectAllCounts(same, "after the second run");
}

TEST_P(OlactDemo, CancelShowsNoSuccessAndLeavesNothingQueued) {
    AddSettings("AddrSyncMode=3\r\nConfAction=0\r\n");
    Start();
    const auto before = Stores();
    main->ShowPage(main->PageOf(kContacts));
    EXPECT_EQ(qb::test::CancelEveryDialog([&] { QTest::mouseClick(C<qb::ui::Button>("btnAddrStart"), Qt::LeftButton); }),
              1);
    for (const std::string& told : Told()) EXPECT_EQ(told.find("successfully"), std::string::npos) << told;
    EXPECT_EQ(Stores(), before);
    qb::test::ExpectCounts(Counts(kContacts), Olact(qb::demo::kDemoContacts), "contacts");
    // Nothing went to the agents later either: not with another pass that
    // writes nothing new, not at the end.
    Stop();
    EXPECT_EQ(Stores(), before);
}

TEST_P(OlactDemo, ASubmitErrorIsShownOnceAndNotCounted) {
    AddSettings("");
    Start();
    const auto before = Stores();
    // The agent refuses the first record: nothing of the submit is saved.
    std::vector<std::string> told;
    {
        qb::test::ScopedEnv fail("QB_ACT_AGENT_FAIL_AT", "1");
        main->ShowPage(main->PageOf(kContacts));
        told = Click("btnAddrStart");
    }
    const auto after = Stores();
    ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
    EXPECT_EQ(told[0], "Error: Error occurred when updating ACT! Contacts: No change was saved to the ACT! contacts.");
    EXPECT_EQ(after.at("act"), before.at("act"));
    SyncHistoryMgr* history = qb::core::AppHistory();
    ASSERT_NE(history->GetLastRec(), nullptr);
    EXPECT_EQ(history->GetLastRec()->nRecords, 0);
}

TEST_P(OlactDemo, TheMappedOutlookFieldFillsTheACTUserField) {
    AddSettings("ACTCustomID3=15\r\n");
    Start();
    main->ShowPage(main->PageOf(kContacts));
    const std::vector<std::string> told = Click("btnAddrStart");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind("Information: Contact information synchronized successfully.", 0), 0u) << told[0];
    Stop();
    qb::standin::ActStore store;
    ASSERT_TRUE(store.OpenExisting(m_layout->actDatabase));
    int filled = 0;
    for (const qb::standin::ActContact& c : store.Contacts()) {
        // "User Defined 3" holds the Outlook business phone of the contacts
        // that came from Outlook.
        if (c.Text(50).empty()) continue;
        EXPECT_EQ(c.Text(50), c.Text(31));
        ++filled;
    }
    if (GetParam() == 1) {
        EXPECT_GT(filled, 0);
    }
}

TEST_P(OlactDemo, TheCalendarWizardSynchronizesThisWeek) {
    AddSettings("DateSyncMode=3\r\nConfAction=1\r\n");
    Start();
    PinToday();
    const DemoCounts before = Counts(kCalendar);
    const auto stores = Stores();
    qb::test::CalendarWizardRun run;
    run.picture = [&](qb::ui::Form& w, const char* stage) {
        qb::ui::GrabWidget(&w, std::string("fmSyncDate_olact_") + stage + "_" + std::to_string(GetParam()));
    };
    {
        qb::test::ModalAnswer answer([&](qb::ui::Form& f) { run(f); });
        main->ShowPage(main->PageOf(kCalendar));
        C<qb::ui::Button>("btnSyncWeek")->click();
    }
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.openedAtStep, 1);  // straight to the events of the week
    const std::vector<std::string>& rows = run.actions;
    const int conflicts = run.conflicts;
    ASSERT_FALSE(rows.empty());
    for (const std::string& action : rows)
        EXPECT_TRUE(action == "Outlook to ACT!" || action == "ACT! to Outlook" || action == "Have Conflicts") << action;
    EXPECT_EQ(conflicts, 0);  // Outlook wins by the stored rule
    EXPECT_TRUE(Told().empty());
    SyncHistoryMgr* history = qb::core::AppHistory();
    ASSERT_NE(history->GetLastRec(), nullptr);
    EXPECT_STREQ(history->GetLastRec()->szDescription,
                 "Perform two-way Calendar synchronization between Outlook and ACT!.");
    EXPECT_GT(history->GetLastRec()->nRecords, 0);
    EXPECT_NE(Stores(), stores);
    // Fewer differences are left, and a fresh start reads the same.
    const DemoCounts after = Counts(kCalendar);
    EXPECT_LT(after.conflict + after.newFirst + after.newSecond, before.conflict + before.newFirst + before.newSecond);
    Stop();
    Start();
    qb::test::ExpectCounts(Counts(kCalendar), after, "calendar read again");
}

// Whether a detail view was given both its record's own item and its
// connector (a view without either opens empty).
template <class... Views>
bool DetailFilled(qb::ui::Form& form) {
    bool filled = false;
    ((filled = filled || (dynamic_cast<Views*>(&form) && dynamic_cast<Views*>(&form)->UpdateData(true))), ...);
    return filled;
}

TEST_P(OlactDemo, EveryCommandOpensItsDialogAndEveryListItsDetails) {
    AddSettings("AddrSyncMode=3\r\nConfAction=0\r\n");
    Start();
    ASSERT_TRUE(startUp.empty()) << startUp[0].text;
    qb::shell::SetOpenHook([](const std::string&) { return true; });
    std::vector<std::string> shown;
    std::string actName;
    qb::test::ModalAnswer answer([&](qb::ui::Form& form) {
        const std::string name = form.objectName().toStdString();
        const bool filled = DetailFilled<TfmACTAddrDetail, TfmACTTaskDetail, TfmACTNoteDetail, TfmOLAddrDetail,
                                         TfmOLTaskDetail, TfmOLNoteDetail>(form);
        shown.push_back(name + (filled ? " filled" : ""));
        if (auto* act = dynamic_cast<TfmACTAddrDetail*>(&form)) actName = act->edtFullName->Text();
        qb::ui::GrabWidget(&form, name + "_olact_" + std::to_string(GetParam()));
        form.SetModalResult(qb::ui::mrCancel);
    });
    main->miToolOption->onClick();
    main->miToolDebug->onClick();
    main->miHelpAbout->onClick();
    main->miToolFieldMapping->onClick();
    ShowDumpDialog(main.get());
    main->ShowPage(main->PageOf(kCalendar));
    QTest::mouseClick(C<qb::ui::Button>("btnSyncMore"), Qt::LeftButton);
    // A conflict of the two-way contacts pass asks (and Cancel ends it).
    main->ShowPage(main->PageOf(kContacts));
    QTest::mouseClick(C<qb::ui::Button>("btnAddrStart"), Qt::LeftButton);
    // Only the contact lists have pop-up menus; their last item and a
    // double click on any list open the record's details.
    EXPECT_EQ(C<qb::ui::Menu>("pmOLAddr")->actions().size(), 5);
    EXPECT_EQ(C<qb::ui::Menu>("pmACTAddr")->actions().size(), 5);
    for (const char* none : {"pmOLTask", "pmACTTask", "pmOLNote", "pmACTNote"})
        EXPECT_EQ(main->findChild<qb::ui::Menu*>(none), nullptr) << none;
    for (const char* list : {"lvOLAddr", "lvACTAddr"}) {
        C<qb::ui::ListView>(list)->SetSelectedRow(0);
        C<qb::ui::MenuItem>(std::string("pmi") + (list + 2) + "Detail")->onClick();
    }
    for (DataType t : {kTasks, kNotes}) {
        main->ShowPage(main->PageOf(t));
        for (const char* side : {"OL", "ACT"}) {
            qb::ui::ListView* list = C<qb::ui::ListView>(std::string("lv") + side + (t == kTasks ? "Task" : "Note"));
            list->SetSelectedRow(0);
            list->onDblClick();
        }
    }
    qb::shell::SetOpenHook({});
    // The Outlook views have the object-model utility to read from only in
    // that mode.
    const std::string ol = GetParam() == 1 ? " filled" : "";
    const std::vector<std::string> want = {
        "fmOption", "fmDebug", "fmAbout", "fmAddrFieldMap", "fmDump", "fmSyncDate", "fmConfAlert",
        "fmOLAddrDetail" + ol, "fmACTAddrDetail filled", "fmOLTaskDetail" + ol, "fmACTTaskDetail filled",
        "fmOLNoteDetail" + ol, "fmACTNoteDetail filled",
    };
    EXPECT_EQ(shown, want);
    EXPECT_FALSE(actName.empty());
}

TEST_P(OlactDemo, TheCalendarWizardsEventsOpenTheirSidesDetails) {
    AddSettings("DateSyncMode=3\r\n");
    Start();
    ASSERT_TRUE(startUp.empty()) << startUp[0].text;
    PinToday();
    const auto before = Stores();
    std::vector<std::string> shown;
    qb::test::ModalAnswer answer([&](qb::ui::Form& form) {
        auto* wizard = dynamic_cast<qb::forms::TfmSyncDate*>(&form);
        if (!wizard) {
            const bool filled = DetailFilled<TfmACTDateDetail, TfmOLDateDetail>(form);
            shown.push_back(form.objectName().toStdString() + (filled ? " filled" : ""));
            qb::ui::GrabWidget(&form, form.objectName().toStdString() + "_olact_" + std::to_string(GetParam()));
            form.SetModalResult(qb::ui::mrCancel);
            return;
        }
        // The first listed event of each side, ACT! first.
        qb::ui::ListView* list = wizard->fmSyncDateData->lvDate;
        for (int32_t source : {int32_t{kSourceACT}, int32_t{kSourceOutlook}}) {
            for (int i = 0; i < list->RowCount(); ++i) {
                if (static_cast<const tagCommDateRec*>(list->RowData(i))->nSource != source) continue;
                list->SetSelectedRow(i);
                list->onDblClick();
                break;
            }
        }
        wizard->btnCancel->click();
    });
    main->ShowPage(main->PageOf(kCalendar));
    C<qb::ui::Button>("btnSyncWeek")->click();
    // The Outlook view has the object-model utility to read from only in
    // that mode.
    const std::vector<std::string> want = {"fmACTDateDetail filled",
                                           GetParam() == 1 ? "fmOLDateDetail filled" : "fmOLDateDetail"};
    EXPECT_EQ(shown, want);
    EXPECT_EQ(Stores(), before);
}

TEST_P(OlactDemo, AWrongPasswordWritesNothingIntoACTUntilTheRightOneIsGiven) {
    // The demo's login with another password (in the older stored form).
    const std::string path = qb::fs::Join(m_layout->commonAppData, "torvane/Quellbright_OL_ACT/torvane.ini");
    std::string text;
    ASSERT_TRUE(qb::fs::ReadWholeFile(path, &text));
    ASSERT_TRUE(qb::profile::ReadText(text, "Quellbright_OL_ACT", "ACTPassword", nullptr));
    text = qb::profile::EditText(text, "Quellbright_OL_ACT", "ACTPassword", Base64EncodeText("not-the-password").c_str());
    ASSERT_TRUE(qb::fs::WriteFileAtomic(path, text));
    AddSettings("");
    Start();
    // Each ACT! load says what the agent said.
    ASSERT_EQ(startUp.size(), 4u);
    for (const qb::ui::MessageRequest& m : startUp)
        EXPECT_EQ(m.caption + ": " + m.text, "Error: Error occurred: Invalid ACT! user name or password.");
    const auto before = Stores();

    // Every checked Outlook contact stays out of the database the program
    // could not read.
    main->ShowPage(main->PageOf(kContacts));
    const std::vector<std::string> told = Click("btnAddrStart");
    ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
    EXPECT_EQ(told[0], "Error: ACT! Contacts could not be loaded, so nothing is written into it. Load it again "
                       "(restart the program or enter the ACT! login again in Tools > Options) and synchronize once "
                       "it has loaded.");
    EXPECT_EQ(Stores(), before);

    // The right password loads every ACT! side again.
    qb::test::ModalAnswer answer([&](qb::ui::Form& form) {
        auto& o = dynamic_cast<TfmOption&>(form);
        o.gbACTLogin->edtPassword->SetText(qb::demo::kDemoACTPassword);
        QTest::mouseClick(o.btnOK, Qt::LeftButton);
    });
    main->miToolOption->onClick();
    EXPECT_TRUE(Told().empty());
    const DemoCounts want[4] = {Olact(qb::demo::kDemoContacts), Olact(qb::demo::kDemoCalendar), Olact(qb::demo::kDemoTasks),
                                Olact(qb::demo::kDemoNotes)};
    ExpectAllCounts(want, "with the right password");
}

INSTANTIATE_TEST_SUITE_P(OLMode, OlactDemo, ::testing::Values(1, 2));

}  // namespace
