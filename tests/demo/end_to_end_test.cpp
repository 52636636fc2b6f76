// End to end: the real main window of the Outlook / Palm Desktop program,
// with its real connectors, on a fresh copy of the demo data in a temporary
// folder. The user picks two-way synchronisation on the dashboard, clicks
// "Sync All" and settles every conflict in favour of Palm Desktop; both
// stores then hold the same records, the history has the run, and a second
// "Sync All" finds nothing left to do.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include "platform/win/env.h"

#include <QTest>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "QuellbrightOLPD/src/AppSettings.h"
#include "QuellbrightOLPD/src/Olpd.h"
#include "common/forms/TfmMain.h"
#include "tests/support/Controls.h"
#include "common/agent/CxAgentDataReader.h"
#include "common/forms/core/AppGlobals.h"
#include "common/model/SyncHistoryMgr.h"
#include "demo/DemoBuilder.h"
#include "demo/DemoRecords.h"
#include "platform/win/env.h"
#include "platform/win/files.h"
#include "platform/win/oletime.h"
#include "standins/outlook/OutlookStore.h"
#include "tests/demo/DemoSides.h"
#include "tests/support/BuiltDemo.h"
#include "tests/support/DemoFirstStart.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/QtApp.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiHooks.h"

namespace {

using qb::demo::DemoCounts;
using qb::demo::DemoLayout;

const char* const kEnvNames[] = {"QB_REGISTRY_FILE", "QB_OUTLOOK_STORE", "QB_COMMON_APPDATA", "QB_DOCUMENTS",
                                 "QB_USER_KEY_FILE"};

// The files that hold the demo's records.
std::map<std::string, std::string> StoreFiles(const DemoLayout& l) {
    std::map<std::string, std::string> files;
    for (const char* name : {"address/Address.mdb", "datebook/DateBook.mdb", "todo/Todolist.mdb", "MemoPad/MemoPad.mdb"})
        qb::fs::ReadWholeFile(qb::fs::Join(l.palmUserFolder, name), &files[name]);
    qb::fs::ReadWholeFile(l.outlookStore, &files["Outlook.db"]);
    return files;
}

// The four counts of the "Sync All" summary.
std::vector<int> SummaryCounts(const std::string& text) {
    static const std::regex line(R"(\t(\d+) (contact|calendar event|task|note) records are synchronized\.)");
    std::vector<int> counts;
    for (std::sregex_iterator it(text.begin(), text.end(), line), end; it != end; ++it)
        counts.push_back(std::stoi((*it)[1].str()));
    return counts;
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        qb::test::EnsureQtApp();
        m_layout = std::make_unique<DemoLayout>(m_dir.File("demo"));
        // The demo's saved passwords are sealed with a key of the test's.
        setenv("QB_USER_KEY_FILE", m_dir.File("keys/user.key").c_str(), 1);
        std::string error;
        // The Google records of the demo go through the stand-in agents.
        CxAgentDataReader::SetAgentFolder(QB_AGENT_DIR);
        ASSERT_TRUE(qb::demo::BuildDemo(m_layout->root, &error)) << error;
        CxAgentDataReader::SetAgentFolder(nullptr);
        const std::string values[] = {m_layout->registryFile, m_layout->outlookStore, m_layout->commonAppData,
                                      m_layout->documents};
        for (int i = 0; i < 4; ++i) setenv(kEnvNames[i], values[i].c_str(), 1);
        m_settingsFolder = qb::fs::Join(m_layout->commonAppData, "torvane/Quellbright_OL_PD");
        // The Palm Desktop folder comes from the registry store alone.
        SetPalmPathOverrideFile("");
        PmAddrInfo::ResetAddrGeneration();
    }
    void TearDown() override {
        Stop();
        SetPalmPathOverrideFile(nullptr);
        PmAddrInfo::ResetAddrGeneration();
        for (const char* name : kEnvNames) unsetenv(name);
    }

    // Starts the program as its main() does.
    void Start() {
        qb::core::InitAppGlobals(MakeOlpdProfile());
        m_server = std::make_unique<qb::test::OutlookServer>();
        m_dataModule = std::make_unique<TdmMain>();
        main = std::make_unique<TfmMain>(nullptr, MakeOlpdSpec());
        ConnectDialogs(*main);
        main->Create();
        main->Show();
        main->LoadAllData();
    }
    void Stop() {
        if (!m_server) return;
        main.reset();  // writes the settings
        m_dataModule.reset();
        m_server.reset();
        qb::core::FreeAppGlobals();
    }

    template <class W>
    W* C(const std::string& name) {
        return qb::test::Control<W>(main.get(), name);
    }
    const int* Counts(int type) { return main->Core().Counts(static_cast<qb::core::DataType>(type)); }

    // Picks a mode in the dashboard's global combo, as the user does.
    void ChooseGlobalMode(const char* caption) {
        qb::ui::ComboBox* global = C<qb::ui::ComboBox>("cbGlobalMode");
        int index = -1;
        for (int i = 0; i < global->Count(); ++i)
            if (global->ItemText(i) == caption) index = i;
        ASSERT_GE(index, 0) << caption;
        global->SetItemIndex(index);
        global->onChange();
    }

    // Clicks "Sync All"; every conflict dialog is answered "Palm Desktop
    // overwrites Microsoft Outlook". Returns the summary message.
    std::string SyncAll() {
        qb::test::MessageRecorder messages;
        qb::test::ModalAnswer answer([this](qb::ui::Form& form) {
            conflictDialogs.push_back(form.objectName().toStdString());
            auto* palmWins = form.findChild<qb::ui::RadioButton*>("rbtnP2O");
            if (!palmWins) {
                form.SetModalResult(qb::ui::mrCancel);
                return;
            }
            QTest::mouseClick(palmWins, Qt::LeftButton);
            form.SetModalResult(qb::ui::mrOk);
        });
        QTest::mouseClick(C<qb::ui::Button>("btnSyncAll"), Qt::LeftButton);
        EXPECT_EQ(messages.messages.size(), 1u);
        if (messages.messages.empty()) return std::string();
        EXPECT_EQ(messages.messages.back().caption, "Information");
        return messages.messages.back().text;
    }

    int HistoryCount() {
        SyncHistoryMgr history;
        if (!history.LoadFromFile(qb::fs::Join(m_settingsFolder, "synchis.dat").c_str())) return 0;
        return history.GetCount();
    }

    qb::test::TempDir m_dir;
    std::unique_ptr<DemoLayout> m_layout;
    std::string m_settingsFolder;
    std::unique_ptr<qb::test::OutlookServer> m_server;
    std::unique_ptr<TdmMain> m_dataModule;
    std::unique_ptr<TfmMain> main;
    std::vector<std::string> conflictDialogs;
};

TEST_F(EndToEnd, SyncAllTwoWayBringsBothSidesTogetherAndASecondRunChangesNothing) {
    // Palm Desktop's records are counted first.
    DemoCounts pair[4];
    for (int type = 0; type < 4; ++type)
        pair[type] = qb::demo::PairCounts(qb::demo::kPalmDesktop, qb::demo::kOutlook, static_cast<qb::demo::DemoType>(type));
    Start();
    ASSERT_FALSE(HasFatalFailure());

    // The window shows the demo as it was built.
    const DemoCounts* want[4] = {&pair[0], &pair[1], &pair[2], &pair[3]};
    const char* what[4] = {"contacts", "events", "tasks", "notes"};
    for (int type = 0; type < 4; ++type) {
        const int* c = Counts(type);
        DemoCounts got{c[0], c[1], c[2], c[3]};
        qb::test::ExpectCounts(got, *want[type], what[type]);
    }
    EXPECT_EQ(C<qb::ui::ListView>("lvPDAddr")->RowCount(), pair[0].OnSide(0));
    EXPECT_EQ(C<qb::ui::ListView>("lvOLAddr")->RowCount(), pair[0].OnSide(1));
    qb::ui::GrabWidget(main.get(), "fmMain_demo");
    if (!qb::env::Get("QB_GRAB_DIR").empty()) {
        // Every page on the demo data, for whoever looks at the pictures.
        for (int i = 1; i < C<qb::ui::PageControl>("spMain")->PageCount(); ++i) {
            C<qb::ui::PageControl>("spMain")->SetActivePageIndex(i);
            QCoreApplication::processEvents();
            qb::ui::GrabWidget(main.get(), "fmMain_demo_" + C<qb::ui::PageControl>("spMain")->Page(i)->objectName().toStdString());
        }
        C<qb::ui::PageControl>("spMain")->SetActivePageIndex(0);
    }
    const auto before = StoreFiles(*m_layout);
    const int historyBefore = HistoryCount();

    ChooseGlobalMode("Two-way Synchronization");
    ASSERT_FALSE(HasFatalFailure());
    std::string summary = SyncAll();
    std::vector<int> counts = SummaryCounts(summary);
    ASSERT_EQ(counts.size(), 4u) << summary;
    // Every new record crossed over and every conflict was settled.
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(what[type]);
        EXPECT_EQ(counts[type], want[type]->newFirst + want[type]->newSecond + want[type]->conflict) << summary;
    }
    EXPECT_EQ(static_cast<int>(conflictDialogs.size()),
              want[0]->conflict + want[1]->conflict + want[2]->conflict + want[3]->conflict);
    for (const std::string& name : conflictDialogs) EXPECT_EQ(name, "fmConfAlert");

    // Both stores changed, and a run per data type is in the history.
    const auto after = StoreFiles(*m_layout);
    for (const auto& [name, bytes] : before) EXPECT_TRUE(bytes != after.at(name)) << name << " did not change";
    EXPECT_EQ(HistoryCount(), historyBefore + 4);
    EXPECT_EQ(C<qb::ui::ListView>("lvHistory")->RowCount(), historyBefore + 4);
    // The window compared again: every record is the same on both sides.
    for (int type = 0; type < 4; ++type) {
        const int* c = Counts(type);
        SCOPED_TRACE(what[type]);
        EXPECT_EQ(c[0], want[type]->All());
        EXPECT_EQ(c[1] + c[2] + c[3], 0);
    }

    qb::ui::GrabWidget(main.get(), "fmMain_demo_synced");

    // A second "Sync All" finds nothing to do and leaves the stores alone.
    conflictDialogs.clear();
    summary = SyncAll();
    EXPECT_EQ(SummaryCounts(summary), (std::vector<int>{0, 0, 0, 0})) << summary;
    EXPECT_TRUE(conflictDialogs.empty());
    for (const auto& [name, bytes] : StoreFiles(*m_layout)) EXPECT_TRUE(bytes == after.at(name)) << name << " changed";
    Stop();

    // Read back by fresh connectors: the same records on both sides, and
    // the conflicts settled as the user said.
    {
        qb::test::PalmSide palm;
        ASSERT_TRUE(palm.loaded);
        qb::test::OutlookSide outlook;
        ASSERT_TRUE(outlook.loaded);
        qb::test::ExpectCounts(qb::test::Classify(*palm.addr.GetCommMgr(), *outlook.addr.GetDataMgr()),
                               {pair[0].All(), 0, 0, 0}, "contacts");
        qb::test::ExpectCounts(qb::test::Classify(*palm.date.GetCommMgr(), *outlook.date.GetDataMgr()),
                               {pair[1].All(), 0, 0, 0}, "events");
        qb::test::ExpectCounts(qb::test::Classify(*palm.todo.GetCommMgr(), *outlook.task.GetDataMgr()),
                               {pair[2].All(), 0, 0, 0}, "tasks");
        qb::test::ExpectCounts(qb::test::Classify(*palm.memo.GetCommMgr(), *outlook.note.GetDataMgr()),
                               {pair[3].All(), 0, 0, 0}, "notes");
    }
    // In the stand-in Outlook store: a contact that was only in Palm Desktop,
    // and Palm Desktop's side of a conflict.
    {
        qb::standin::OutlookStore store;
        ASSERT_TRUE(store.Open(m_layout->outlookStore));
        std::map<std::string, std::string> workPhone, company;
        for (const auto& item : store.Items(store.DefaultFolder(qb::standin::OlFolder::Contacts))) {
            std::string name = item.Text("FirstName") + " " + item.Text("LastName");
            workPhone[name] = item.Text("BusinessTelephoneNumber");
            company[name] = item.Text("CompanyName");
        }
        EXPECT_EQ(company["Jack Turner"], "Blue Yonder Airlines");
        EXPECT_EQ(workPhone["Peter Novak"], "+1 425 555 0142");
        EXPECT_EQ(company["Lucas Moreau"], "Moreau Design");
    }

    // The next start shows both sides the same, in the mode the user chose.
    Start();
    EXPECT_TRUE(C<qb::ui::RadioButton>("rbtnDateSync")->Checked());
    for (int type = 0; type < 4; ++type) {
        const int* c = Counts(type);
        EXPECT_EQ(c[1] + c[2] + c[3], 0) << what[type];
    }
}

// The first start on the demo, as "./run.sh --reset QBOLPD" makes it: the
// wizard, then after OK both sides load and compare as the README says.
class OlpdFirstStart : public ::testing::Test {
protected:
    static void SetUpTestSuite() { qb::test::SuiteDemo::Build(QB_AGENT_DIR); }
    static void TearDownTestSuite() { qb::test::SuiteDemo::Drop(); }
    void SetUp() override {
        qb::test::EnsureQtApp();
        ASSERT_TRUE(qb::test::SuiteDemo::Ok());
        m_layout = std::make_unique<DemoLayout>(qb::test::SuiteDemo::Demo().Folder());
        const std::pair<const char*, std::string> env[] = {
            {"QB_REGISTRY_FILE", m_layout->registryFile}, {"QB_OUTLOOK_STORE", m_layout->outlookStore},
            {"QB_COMMON_APPDATA", m_layout->commonAppData}, {"QB_DOCUMENTS", m_layout->documents},
            {"QB_USER_KEY_FILE", qb::test::SuiteDemo::Demo().KeyFile()}};
        for (const auto& [name, value] : env) m_env.push_back(std::make_unique<qb::test::ScopedEnv>(name, value));
        CxAgentDataReader::SetAgentFolder(QB_AGENT_DIR);
        SetPalmPathOverrideFile("");
        PmAddrInfo::ResetAddrGeneration();
    }
    void TearDown() override {
        CxAgentDataReader::SetAgentFolder(nullptr);
        SetPalmPathOverrideFile(nullptr);
        PmAddrInfo::ResetAddrGeneration();
        m_env.clear();
    }
    std::unique_ptr<DemoLayout> m_layout;
    std::vector<std::unique_ptr<qb::test::ScopedEnv>> m_env;
};

TEST_F(OlpdFirstStart, TheWizardComesFirstAndTheDashboardCountsTheDemo) {
    qb::test::OutlookServer outlook;
    qb::test::ExpectFirstStartShowsTheDemo([](const auto& loop) { RunOlpd(MakeOlpdSpec(), loop); }, *m_layout,
                                           "QBOLPD");
}

}  // namespace
