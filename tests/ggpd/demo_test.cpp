// End to end on the demo data: the real main window of the Google / Palm
// Desktop program with its real connectors (the Palm Desktop facades and
// the stand-in Google agents over the demo's Google account), as a user
// meets it after entering the demo login.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "QuellbrightGGPD/src/AppSettings.h"
#include "QuellbrightGGPD/src/Ggpd.h"
#include "common/agent/CxAgentDataReader.h"
#include "common/forms/TfmMain.h"
#include "common/forms/TfmSyncDate.h"
#include "common/forms/TfmSyncDateData.h"
#include "common/forms/core/AppGlobals.h"
#include "common/misc/Base64.h"
#include "common/model/SyncHistoryMgr.h"
#include "common/palm/PalmAddrInfo.h"
#include "common/palm/PalmComm.h"
#include "common/palm/PalmDataModule.h"
#include "demo/DemoBuilder.h"
#include "demo/DemoRecords.h"
#include "platform/win/files.h"
#include "standins/google/GoogleStore.h"
#include "platform/win/oletime.h"
#include "tests/demo/DemoSides.h"
#include "tests/ggpd/GgpdRow.h"
#include "tests/support/ProgramSuites.h"
#include "tests/support/DemoWindow.h"
#include "tests/support/Controls.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/QtApp.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiHooks.h"

namespace {

using qb::core::DataType;
using qb::core::kCalendar;
using qb::core::kContacts;
using qb::demo::DemoCounts;
using qb::demo::DemoLayout;
using qb::demo::DemoRecords;
using qb::demo::kDemoGoogleAccount;
using qb::demo::kDemoGooglePassword;

// The demo, built once for the whole suite and put back after each test,
// with the program's real window over it.
class GgpdDemo : public ::testing::Test, public qb::test::RowDemo {
protected:
    GgpdDemo() : RowDemo(GgpdRow()) {}
    static void SetUpTestSuite() { BuildDemo(); }
    static void TearDownTestSuite() { DropDemo(); }
    void SetUp() override { ASSERT_TRUE(Prepare()); }

    // "Sync All" with every conflict answered by the given radio.
    std::vector<std::string> SyncAll(const char* winner) { return Click("btnSyncAll", winner); }
};

// The chooser lists the account's calendars; choosing another loads its
// events and compares them, and what the pass adds goes into it.
TEST_F(GgpdDemo, AnotherCalendarIsLoadedComparedAndWrittenInto) {
    AddSettings("DateSyncMode=2\r\n");
    Start();
    EXPECT_TRUE(startUp.empty()) << startUp[0].text;
    auto* chooser = C<qb::ui::ComboBox>("cbGCal");
    ASSERT_EQ(chooser->Count(), 2);
    EXPECT_EQ(chooser->ItemText(0), kDemoGoogleAccount);
    EXPECT_EQ(chooser->ItemText(1), "Team");
    EXPECT_EQ(chooser->ItemIndex(), 0);
    qb::test::ExpectCounts(Counts(kCalendar), AtStart(kCalendar), "own calendar");
    main->ShowPage(main->PageOf(kCalendar));
    qb::ui::GrabWidget(main.get(), "fmMain_ggpd_demo_calendar");

    chooser->SetItemIndex(1);
    chooser->onChange();
    EXPECT_TRUE(messages.messages.empty()) << messages.messages[0].text;
    EXPECT_EQ(chooser->ItemIndex(), 1);
    const int palmEvents = AtStart(kCalendar).OnSide(0);
    const int team = static_cast<int>(records->teamEvents.size());
    qb::test::ExpectCounts(Counts(kCalendar), DemoCounts{0, 0, palmEvents, team}, "team calendar");
    qb::ui::GrabWidget(main.get(), "fmMain_ggpd_demo_team_calendar");

    // Palm Desktop to Google: every Palm Desktop event goes into the team
    // calendar, none into the account's own.
    const std::vector<std::string> told = SyncAll("rbtnP2G");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("\t" + std::to_string(palmEvents) + " calendar event records are synchronized."),
              std::string::npos)
        << told[0];
    EXPECT_EQ(chooser->ItemIndex(), 1);
    qb::test::ExpectCounts(Counts(kCalendar), DemoCounts{palmEvents, 0, 0, team}, "team calendar after");
    qb::standin::GoogleStore store;
    ASSERT_TRUE(store.Open(layout->googleStore));
    const int64_t account = store.AccountId(kDemoGoogleAccount);
    EXPECT_EQ(store.Events(store.CalendarRow(account, qb::demo::kDemoTeamCalendar)).size(),
              static_cast<size_t>(team + palmEvents));
    EXPECT_EQ(store.Events(store.CalendarRow(account, "")).size(),
              static_cast<size_t>(AtStart(kCalendar).OnSide(1)));

    // Back to the account's own calendar: its events as they were.
    chooser->SetItemIndex(0);
    chooser->onChange();
    EXPECT_EQ(chooser->ItemIndex(), 0);
    qb::test::ExpectCounts(Counts(kCalendar), AtStart(kCalendar), "own calendar again");
}

// The calendar wizard over every date: its rows open each side's event
// view, and the transfer it runs leaves both calendars the same.
TEST_F(GgpdDemo, TheCalendarWizardOpensTheEventViewsAndLeavesBothCalendarsTheSame) {
    AddSettings("DateSyncMode=3\r\nConfAction=2\r\n");
    Start();
    const DemoCounts events = AtStart(kCalendar);
    std::vector<std::string> views;
    int rows = 0;
    bool finished = false;
    {
        qb::test::ModalAnswer answer([&](qb::ui::Form& form) {
            auto* w = dynamic_cast<qb::forms::TfmSyncDate*>(&form);
            if (!w) {
                views.push_back(form.objectName().toStdString());
                if (views.size() <= 2) qb::ui::GrabWidget(&form, form.objectName().toStdString() + "_ggpd_demo");
                form.SetModalResult(qb::ui::mrCancel);
                return;
            }
            QTest::mouseClick(w->btnNext, Qt::LeftButton);  // all dates: on to the events
            qb::ui::ListView* lv = w->fmSyncDateData->lvDate;
            rows = lv->RowCount();
            qb::ui::GrabWidget(w, "fmSyncDate_ggpd_demo_events");
            for (int row = 0; row < rows; ++row) {
                lv->SetSelectedRow(row);
                lv->onDblClick();
            }
            QTest::mouseClick(w->btnNext, Qt::LeftButton);
            QElapsedTimer t;
            t.start();
            while (!w->TransferDone() && t.elapsed() < 20000) QTest::qWait(10);
            ASSERT_TRUE(w->TransferDone());
            qb::ui::GrabWidget(w, "fmSyncDate_ggpd_demo_done");
            QTest::mouseClick(w->btnNext, Qt::LeftButton);  // Finish
            finished = true;
        });
        main->ShowPage(main->PageOf(kCalendar));
        QTest::mouseClick(C<qb::ui::Button>("btnSyncMore"), Qt::LeftButton);
    }
    ASSERT_TRUE(finished);
    // Two-way: the new and conflicting events of both sides are listed.
    EXPECT_EQ(rows, 2 * events.conflict + events.newFirst + events.newSecond);
    std::map<std::string, int> opened;
    for (const std::string& v : views) ++opened[v];
    EXPECT_EQ(opened, (std::map<std::string, int>{{"fmGGDateDetail", events.conflict + events.newSecond},
                                                  {"fmPDDateDetail", events.conflict + events.newFirst}}));
    const int all = events.same + events.conflict + events.newFirst + events.newSecond;
    qb::test::ExpectCounts(Counts(kCalendar), DemoCounts{all, 0, 0, 0}, "events after");
    Stop();
    Start();
    qb::test::ExpectCounts(Counts(kCalendar), DemoCounts{all, 0, 0, 0}, "events read again");
}

// The Google lists open the Google detail views.
TEST_F(GgpdDemo, TheGoogleListsOpenTheGoogleViews) {
    AddSettings("");
    Start();
    std::vector<std::string> opened;
    qb::test::ModalAnswer answer([&](qb::ui::Form& form) {
        opened.push_back(form.Caption());
        qb::ui::GrabWidget(&form, form.objectName().toStdString() + "_ggpd_demo");
    });
    main->ShowPage(main->PageOf(kContacts));
    auto* list = C<qb::ui::ListView>("lvGGAddr");
    ASSERT_GT(list->RowCount(), 0);
    list->SetSelectedRow(0);
    list->onDblClick();
    EXPECT_EQ(opened, (std::vector<std::string>{"Google Contact Record Details"}));
}

}  // namespace
