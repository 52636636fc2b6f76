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
#include "platform/win/shell.h"
#include "standins/act/ActStore.h"
#include "standins/outlookapp/OutlookApp.h"
#include "tests/demo/DemoSides.h"
#include "tests/olact/OlactRow.h"
#include "tests/support/BuiltDemo.h"
#include "tests/support/ProgramSuites.h"
#include "tests/support/CalendarWizardRun.h"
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

// The demo, built once for the whole suite and put back after each test,
// with the program's real window over it. The parameter is OLMode.
class OlactDemo : public ::testing::TestWithParam<int>, public qb::test::RowDemo {
protected:
    OlactDemo() : RowDemo(OlactRow(GetParam())) {}
    static void SetUpTestSuite() { BuildDemo(); }
    static void TearDownTestSuite() { DropDemo(); }
    void SetUp() override { ASSERT_TRUE(Prepare()); }

    // Both stores' files as they are on disk.
    std::map<std::string, std::string> StoreFiles() {
        std::map<std::string, std::string> files;
        qb::fs::ReadWholeFile(layout->outlookStore, &files["outlook"]);
        qb::fs::ReadWholeFile(layout->actDatabase, &files["act"]);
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
};

TEST_P(OlactDemo, ASubmitErrorIsShownOnceAndNotCounted) {
    AddSettings("");
    Start();
    const auto before = StoreFiles();
    // The agent refuses the first record: nothing of the submit is saved.
    std::vector<std::string> told;
    {
        qb::test::ScopedEnv fail("QB_ACT_AGENT_FAIL_AT", "1");
        main->ShowPage(main->PageOf(kContacts));
        told = Click("btnAddrStart");
    }
    const auto after = StoreFiles();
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
    ASSERT_TRUE(store.OpenExisting(layout->actDatabase));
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
    const auto stores = StoreFiles();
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
    EXPECT_NE(StoreFiles(), stores);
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
    const auto before = StoreFiles();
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
    EXPECT_EQ(StoreFiles(), before);
}

// An empty ACT! password is a complete login: it goes to the agent, which
// decides. A user without a password loads; the demo's user, who has one, is
// refused in the agent's words; nothing calls the login incomplete.
TEST_P(OlactDemo, AnEmptyPasswordGoesToTheAgentWhichDecides) {
    {
        qb::standin::ActStore store;
        ASSERT_TRUE(store.OpenExisting(layout->actDatabase));
        ASSERT_TRUE(store.AddUser("Guest", "")) << store.LastError();
    }
    const struct {
        const char* user;
        bool loads;
    } cases[] = {{"Guest", true}, {qb::demo::kDemoACTUser, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        AddSettings(std::string("SaveUser=1\r\nUserName=") + c.user + "\r\nSavePassword=1\r\nACTPassword=\r\n");
        Start();
        for (const qb::core::DataType t : {kContacts, kCalendar, kTasks, kNotes})
            EXPECT_EQ(main->Core().Loaded(t, qb::core::kSecond), c.loads) << t;
        std::vector<std::string> said;
        for (const qb::ui::MessageRequest& m : startUp) said.push_back(m.text);
        EXPECT_EQ(said.empty(), c.loads) << ::testing::PrintToString(said);
        for (const std::string& m : said) EXPECT_EQ(m, "Error occurred: Invalid ACT! user name or password.");
        Stop();
    }
}

INSTANTIATE_TEST_SUITE_P(OLMode, OlactDemo, ::testing::Values(1, 2));

}  // namespace
