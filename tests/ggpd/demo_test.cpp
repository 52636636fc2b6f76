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
#include "tests/support/BuiltDemo.h"
#include "tests/support/DemoFirstStart.h"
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

SYSTEMTIME Today() { return qb::test::BuiltDemo::Today(); }

// What the window counts of the demo: Palm Desktop first, then Google.
DemoCounts Pair(qb::demo::DemoType type) { return qb::demo::PairCounts(qb::demo::kPalmDesktop, qb::demo::kGoogle, type); }

qb::test::DemoWindow::Program Ggpd() {
    // The Palm Desktop data module lives as long as the window.
    auto dataModule = std::make_shared<std::unique_ptr<TdmMain>>();
    return {MakeGgpdProfile, MakeGgpdSpec, ConnectGgpdDialogs,
            [dataModule] { *dataModule = std::make_unique<TdmMain>(); }, [dataModule] { dataModule->reset(); }};
}

// The demo, built once for the whole suite and kept aside; each test's
// writes are undone after it.
class GgpdDemo : public ::testing::Test, public qb::test::DemoWindow {
protected:
    GgpdDemo() : DemoWindow(Ggpd(), QB_AGENT_DIR) {}
    static void SetUpTestSuite() { qb::test::SuiteDemo::Build(QB_AGENT_DIR); }
    static void TearDownTestSuite() { qb::test::SuiteDemo::Drop(); }

    void SetUp() override {
        ASSERT_TRUE(qb::test::SuiteDemo::Ok());
        m_layout = std::make_unique<DemoLayout>(qb::test::SuiteDemo::Demo().Folder());
        SetEnv("QB_REGISTRY_FILE", m_layout->registryFile);
        SetEnv("QB_GOOGLE_STORE", m_layout->googleStore);
        SetEnv("QB_COMMON_APPDATA", m_dir.Path());
        // The Palm Desktop folder comes from the registry store alone.
        SetPalmPathOverrideFile("");
        PmAddrInfo::ResetAddrGeneration();
        m_records = std::make_unique<DemoRecords>(qb::demo::MakeDemoRecords(Today()));
    }
    void TearDown() override {
        Close();
        SetPalmPathOverrideFile(nullptr);
        PmAddrInfo::ResetAddrGeneration();
        if (!m_layout) return;
        for (const std::string& folder : {m_layout->palmDesktop, qb::fs::FolderOf(m_layout->googleStore)})
            qb::test::SuiteDemo::Demo().Restore(folder);
    }

    // The settings as the wizard leaves them for the demo login (the
    // password in its older stored form: read, then written back
    // protected).
    void WriteSettings(const std::string& password, const std::string& more) {
        const std::string folder = m_dir.File("torvane/Quellbright_GG_PD");
        qb::fs::CreateDirectories(folder);
        qb::fs::WriteFileAtomic(folder + "/torvane.ini",
                                "[Quellbright_GG_PD]\r\nShowWizard=0\r\nSaveEmail=1\r\nGGEmail=" +
                                    std::string(kDemoGoogleAccount) + "\r\nSavePassword=1\r\nGGPassword=" +
                                    Base64EncodeText(password) + "\r\n" + more);
    }
    // Both stores' files as they are on disk.
    std::map<std::string, std::string> Stores() {
        std::map<std::string, std::string> files;
        qb::fs::ReadWholeFile(qb::fs::Join(m_layout->palmUserFolder, "address/Address.mdb"), &files["address"]);
        qb::fs::ReadWholeFile(qb::fs::Join(m_layout->palmUserFolder, "datebook/DateBook.mdb"), &files["datebook"]);
        qb::fs::ReadWholeFile(m_layout->googleStore, &files["google"]);
        return files;
    }
    // "Sync All" with every conflict answered by the given radio.
    std::vector<std::string> SyncAll(const char* winner) { return Click("btnSyncAll", winner); }

    qb::test::TempDir m_dir;
    std::unique_ptr<DemoLayout> m_layout;
    std::unique_ptr<DemoRecords> m_records;
};

TEST_F(GgpdDemo, TwoWaySyncAllWritesBothStoresAndASecondRunWritesNothing) {
    WriteSettings(kDemoGooglePassword, "AddrSyncMode=3\r\nDateSyncMode=3\r\n");
    Start();
    EXPECT_TRUE(startUp.empty()) << startUp[0].text;
    const DemoCounts want = Pair(qb::demo::kDemoContacts);
    const DemoCounts events = Pair(qb::demo::kDemoCalendar);
    qb::test::ExpectCounts(Counts(kContacts), want, "contacts");
    qb::test::ExpectCounts(Counts(kCalendar), events, "events");
    EXPECT_EQ(C<qb::ui::ListView>("lvPDAddr")->RowCount(), want.OnSide(0));
    EXPECT_EQ(C<qb::ui::ListView>("lvGGAddr")->RowCount(), want.OnSide(1));
    qb::ui::GrabWidget(main.get(), "fmMain_ggpd_demo");

    // Every conflict of both passes is answered "Palm Desktop overwrites
    // Google".
    const std::vector<std::string> first = SyncAll("rbtnP2G");
    ASSERT_EQ(first.size(), 1u);
    const int written = want.conflict + want.newFirst + want.newSecond;
    const int eventsWritten = events.conflict + events.newFirst + events.newSecond;
    EXPECT_EQ(first[0], "Information: Synchronization completed successfully. \r\n\t" + std::to_string(written) +
                            " contact records are synchronized.\r\n\t" + std::to_string(eventsWritten) +
                            " calendar event records are synchronized.");
    const int all = want.same + want.conflict + want.newFirst + want.newSecond;
    const int allEvents = events.same + events.conflict + events.newFirst + events.newSecond;
    qb::test::ExpectCounts(Counts(kContacts), DemoCounts{all, 0, 0, 0}, "contacts after");
    qb::test::ExpectCounts(Counts(kCalendar), DemoCounts{allEvents, 0, 0, 0}, "events after");
    EXPECT_EQ(C<qb::ui::ListView>("lvGGAddr")->RowCount(), all);

    // What a fresh start reads from both stores is the same: the repeating
    // and all-day events come back as they were written.
    Stop();
    Start();
    qb::test::ExpectCounts(Counts(kContacts), DemoCounts{all, 0, 0, 0}, "contacts read again");
    qb::test::ExpectCounts(Counts(kCalendar), DemoCounts{allEvents, 0, 0, 0}, "events read again");
    const auto before = Stores();
    const std::vector<std::string> second = SyncAll("rbtnP2G");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0], "Information: Synchronization completed successfully. \r\n\t0 contact records are "
                         "synchronized.\r\n\t0 calendar event records are synchronized.");
    EXPECT_EQ(Stores(), before);
    EXPECT_EQ(C<qb::ui::ListView>("lvGGAddr")->RowCount(), all);
    EXPECT_EQ(C<qb::ui::ListView>("lvPDAddr")->RowCount(), all);
    EXPECT_EQ(main->Core().CalendarManager(qb::core::kFirst)->GetRecCount(), static_cast<uint32_t>(allEvents));
    EXPECT_EQ(main->Core().CalendarManager(qb::core::kSecond)->GetRecCount(), static_cast<uint32_t>(allEvents));
}

// The chooser lists the account's calendars; choosing another loads its
// events and compares them, and what the pass adds goes into it.
TEST_F(GgpdDemo, AnotherCalendarIsLoadedComparedAndWrittenInto) {
    WriteSettings(kDemoGooglePassword, "DateSyncMode=2\r\n");
    Start();
    EXPECT_TRUE(startUp.empty()) << startUp[0].text;
    auto* chooser = C<qb::ui::ComboBox>("cbGCal");
    ASSERT_EQ(chooser->Count(), 2);
    EXPECT_EQ(chooser->ItemText(0), kDemoGoogleAccount);
    EXPECT_EQ(chooser->ItemText(1), "Team");
    EXPECT_EQ(chooser->ItemIndex(), 0);
    qb::test::ExpectCounts(Counts(kCalendar), Pair(qb::demo::kDemoCalendar), "own calendar");
    main->ShowPage(main->PageOf(kCalendar));
    qb::ui::GrabWidget(main.get(), "fmMain_ggpd_demo_calendar");

    chooser->SetItemIndex(1);
    chooser->onChange();
    EXPECT_TRUE(messages.messages.empty()) << messages.messages[0].text;
    EXPECT_EQ(chooser->ItemIndex(), 1);
    const int palmEvents = Pair(qb::demo::kDemoCalendar).OnSide(0);
    const int team = static_cast<int>(m_records->teamEvents.size());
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
    ASSERT_TRUE(store.Open(m_layout->googleStore));
    const int64_t account = store.AccountId(kDemoGoogleAccount);
    EXPECT_EQ(store.Events(store.CalendarRow(account, qb::demo::kDemoTeamCalendar)).size(),
              static_cast<size_t>(team + palmEvents));
    EXPECT_EQ(store.Events(store.CalendarRow(account, "")).size(),
              static_cast<size_t>(Pair(qb::demo::kDemoCalendar).OnSide(1)));

    // Back to the account's own calendar: its events as they were.
    chooser->SetItemIndex(0);
    chooser->onChange();
    EXPECT_EQ(chooser->ItemIndex(), 0);
    qb::test::ExpectCounts(Counts(kCalendar), Pair(qb::demo::kDemoCalendar), "own calendar again");
}

// The calendar wizard over every date: its rows open each side's event
// view, and the transfer it runs leaves both calendars the same.
TEST_F(GgpdDemo, TheCalendarWizardOpensTheEventViewsAndLeavesBothCalendarsTheSame) {
    WriteSettings(kDemoGooglePassword, "DateSyncMode=3\r\nConfAction=2\r\n");
    Start();
    const DemoCounts events = Pair(qb::demo::kDemoCalendar);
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

// The first start on the demo's own settings: the wizard shows the demo's
// Google login, and after OK both sides load and compare as the README says.
TEST_F(GgpdDemo, TheFirstStartShowsTheDemoLoginAndLoadsAfterOK) {
    SetEnv("QB_COMMON_APPDATA", m_layout->commonAppData);
    SetEnv("QB_USER_KEY_FILE", qb::test::SuiteDemo::Demo().KeyFile());
    qb::test::ExpectFirstStartShowsTheDemo([](const auto& loop) { RunGgpd(MakeGgpdSpec(), loop); }, *m_layout,
                                           "QBGGPD");
    Close();
    qb::test::SuiteDemo::Demo().Restore(m_layout->commonAppData);
}

// The Google lists open the Google detail views.
TEST_F(GgpdDemo, TheGoogleListsOpenTheGoogleViews) {
    WriteSettings(kDemoGooglePassword, "");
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

TEST_F(GgpdDemo, AWrongPasswordIsToldOnceAndNothingIsWrittenIntoGoogle) {
    WriteSettings("not the password", "AddrSyncMode=3\r\nDateSyncMode=3\r\nConfAction=2\r\n");
    Start();
    // Each loader tells its own failure, with the agent's text and never the
    // password.
    ASSERT_EQ(startUp.size(), 2u);
    for (const qb::ui::MessageRequest& m : startUp) {
        EXPECT_EQ(m.caption, "Error");
        EXPECT_EQ(m.text.rfind("Error occurred: ", 0), 0u) << m.text;
        EXPECT_EQ(m.text.find("not the password"), std::string::npos);
    }
    EXPECT_EQ(C<qb::ui::ListView>("lvGGAddr")->RowCount(), 0);
    EXPECT_EQ(C<qb::ui::ComboBox>("cbGCal")->Count(), 0);
    const auto before = Stores();
    const std::vector<std::string> told = SyncAll("rbtnP2G");
    ASSERT_EQ(told.size(), 3u);
    EXPECT_NE(told[0].find("Google Contacts could not be loaded, so nothing is written into it."), std::string::npos)
        << told[0];
    EXPECT_NE(told[1].find("Google Calendar could not be loaded, so nothing is written into it."), std::string::npos)
        << told[1];
    EXPECT_EQ(told[2].rfind("Warning: Synchronization completed with errors in contacts and calendar. ", 0), 0u)
        << told[2];
    EXPECT_EQ(Stores(), before);
}

TEST_F(GgpdDemo, CancelOnTheFirstConflictWritesNothingAndShowsNoSuccess) {
    WriteSettings(kDemoGooglePassword, "SyncDate=0\r\nAddrSyncMode=3\r\nConfAction=0\r\n");
    Start();
    const auto before = Stores();
    int asked = 0;
    qb::test::ModalAnswer answer([&](qb::ui::Form& form) {
        ++asked;
        QTest::mouseClick(qb::test::Control<qb::ui::Button>(&form, "btnCancel"), Qt::LeftButton);
    });
    main->ShowPage(main->PageOf(kContacts));
    QTest::mouseClick(C<qb::ui::Button>("btnAddrStart"), Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(messages.messages.empty()) << messages.messages[0].text;
    EXPECT_EQ(Stores(), before);
    // The window shows both stores as they are.
    qb::test::ExpectCounts(Counts(kContacts), Pair(qb::demo::kDemoContacts), "contacts");
    EXPECT_EQ(AppSettings.ConfAction, 3);
}

}  // namespace
