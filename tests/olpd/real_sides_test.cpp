// The main window with its real connectors: the Palm Desktop facades over a
// 4.1.x user folder (or Palm Desktop 6 databases), and Outlook through the
// object model (the stand-in automation server) or through the MAPI agent
// programs, both over the stand-in Outlook store of the fixture pair.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QuellbrightOLPD/src/AppSettings.h"
#include "QuellbrightOLPD/src/Olpd.h"
#include "common/forms/TfmMain.h"
#include "common/forms/sides/AgentSide.h"
#include "common/forms/sides/PimSides.h"
#include "common/forms/TfmSyncDate.h"
#include "common/forms/TfmSyncDateData.h"
#include "common/forms/TfmSyncDateProc.h"
#include "common/forms/core/AppGlobals.h"
#include "common/agent/CxAgentDataReader.h"
#include "common/mapi/CxMAPIAddr.h"
#include "common/palm/PalmAddrInfo.h"
#include "common/palm/PalmComm.h"
#include "common/palm/PalmDataModule.h"
#include "platform/com/activation.h"
#include "standins/outlookapp/OutlookApp.h"
#include "tests/olpd/FixturePair.h"
#include "tests/support/AgentChecks.h"
#include "tests/support/Controls.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/QtApp.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiHooks.h"

namespace {

using olpdtest::FixturePair;

// The message of a pass that would write into a side whose load failed.
std::string NotLoaded(const std::string& what) {
    return what +
           " could not be loaded, so nothing is written into it. Load it again (restart the program or pick the user "
           "again) and synchronize once it has loaded.";
}

class RealSides : public ::testing::Test {
protected:
    void SetUp() override {
        qb::test::EnsureQtApp();
        pair = std::make_unique<FixturePair>(dir.Path());
        ASSERT_FALSE(HasFatalFailure());
        env = pair->Environment();
        SetPalmPathOverrideFile("");  // Palm Desktop's folder from the registry store only
        PmAddrInfo::ResetAddrGeneration();
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        qb::standin::olapp::Register();
        qb::standin::olapp::ResetTestState();
        CxAgentDataReader::SetAgentFolder(QB_AGENT_DIR);
        qb::core::InitAppGlobals(MakeOlpdProfile());
    }
    void TearDown() override {
        main.reset();
        qb::core::FreeAppGlobals();
        CxAgentDataReader::SetAgentFolder(nullptr);
        qb::standin::olapp::Unregister();
        qb::standin::olapp::ResetTestState();
        CoUninitialize();
        SetPalmPathOverrideFile(nullptr);
        PmAddrInfo::ResetAddrGeneration();
        env.clear();
    }

    // Starts the window on the pair with these settings; the messages of the
    // start-up are kept in startUp.
    void Start(const std::string& settings) {
        pair->WriteSettings(settings);
        Launch();
    }

    // Starts the window again on what the stores hold now, with the
    // settings the last one saved.
    void Restart() {
        main.reset();
        qb::core::FreeAppGlobals();
        qb::core::InitAppGlobals(MakeOlpdProfile());
        messages.messages.clear();
        Launch();
    }
    void Launch() {
        main = std::make_unique<TfmMain>(nullptr, MakeOlpdSpec());
        ConnectDialogs(*main);
        main->Create();
        main->LoadAllData();
        startUp = std::move(messages.messages);
        messages.messages.clear();
    }

    static std::vector<int> Counts(const TfmMain& m, int type) {
        const int* c = m.Core().Counts(static_cast<qb::core::DataType>(type));
        return {c[0], c[1], c[2], c[3]};
    }
    static std::vector<int> Pie(const TfmMain& m, int type) {
        const char* charts[4] = {"AddrChart", "DateChart", "TaskChart", "NoteChart"};
        auto* chart = qb::test::Control<qb::ui::PieChart>(&m, charts[type]);
        std::vector<int> values;
        for (int s = 0; chart && s < chart->SliceCount(); ++s) values.push_back(static_cast<int>(chart->Slice(s).value));
        return values;
    }
    template <class W>
    W* C(const std::string& name) {
        return qb::test::Control<W>(main.get(), name);
    }
    qb::ui::ListView* L(const std::string& name) { return C<qb::ui::ListView>(name); }
    bool Loaded(qb::core::DataType t, qb::core::Side s) const { return main->Core().Loaded(t, s); }
    // Each row's caption with its status: '=' same, '~' conflict, '+' new.
    template <class Rec>
    static std::vector<std::string> Rows(qb::ui::ListView* list) {
        std::vector<std::string> rows;
        for (int i = 0; i < list->RowCount(); ++i) {
            auto* r = static_cast<Rec*>(list->RowData(i));
            const char* mark = !r ? "?" : r->nStatus == 2 ? "~" : r->nStatus == 1 ? "+" : "=";
            rows.push_back(list->Cell(i, 0) + mark);
        }
        return rows;
    }
    static std::vector<std::string> CheckedRows(qb::ui::ListView* list) {
        std::vector<std::string> rows;
        for (int i = 0; i < list->RowCount(); ++i)
            if (list->Checked(i)) rows.push_back(list->Cell(i, 0));
        return rows;
    }
    // A cell of the row with that caption.
    static std::string Cell(qb::ui::ListView* list, const std::string& caption, int column) {
        for (int i = 0; i < list->RowCount(); ++i)
            if (list->Cell(i, 0) == caption) return list->Cell(i, column);
        return "<no row " + caption + ">";
    }
    // What the window shows: each pie, each list's rows (every cell and the
    // row's status) and the events the day books draw from, one line each.
    std::vector<std::string> Shown() const {
        std::vector<std::string> lines;
        const char* lists[4][2] = {{"lvPDAddr", "lvOLAddr"}, {}, {"lvPDTask", "lvOLTask"}, {"lvPDNote", "lvOLNote"}};
        for (int t = 0; t < 4; ++t) {
            std::string pie = "pie";
            for (int v : Pie(*main, t)) pie += " " + std::to_string(v);
            lines.push_back(pie);
            for (const char* name : lists[t]) {
                if (!name) continue;
                auto* list = qb::test::Control<qb::ui::ListView>(main.get(), name);
                for (int i = 0; i < list->RowCount(); ++i) {
                    std::string row = std::string(name) + " " + std::to_string(main->Core().StatusOf(
                                                                   static_cast<qb::core::DataType>(t), list->RowData(i)));
                    for (int c = 0; c < list->ColumnCount(); ++c) row += " | " + list->Cell(i, c);
                    lines.push_back(row);
                }
            }
        }
        for (qb::core::Side s : {qb::core::kFirst, qb::core::kSecond}) {
            CommDateMgr* mgr = main->Core().CalendarManager(s);
            for (tagCommDateRec* r = mgr ? mgr->GetFirstRec() : nullptr; r; r = mgr->GetNextRec()) {
                char when[64];
                std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d", r->stStart.wYear, r->stStart.wMonth,
                              r->stStart.wDay, r->stStart.wHour, r->stStart.wMinute);
                lines.push_back("event " + std::to_string(s) + " " + std::to_string(r->nStatus) + " " + when + " " +
                                r->szDescription + " | " + r->szLocation + " | " + r->szCategory);
            }
        }
        return lines;
    }
    // Adds the items of a seed text to the Outlook store.
    void SeedOutlook(const std::string& text) const {
        qb::standin::OutlookStore store;
        ASSERT_TRUE(store.Open(pair->OutlookStore())) << store.LastError();
        std::string error;
        ASSERT_TRUE(qb::standin::SeedFromText(store, text, &error)) << error;
        store.Close();
    }
    static std::vector<std::string> WizardRows(qb::ui::ListView* list) {
        std::vector<std::string> rows;
        for (int i = 0; i < list->RowCount(); ++i) rows.push_back(list->Cell(i, 0) + " | " + list->Cell(i, 4));
        return rows;
    }
    // One property of every item of a default folder of the Outlook store.
    std::vector<std::string> StoreTexts(qb::standin::OlFolder folder, const std::string& property) const {
        qb::standin::OutlookStore store;
        std::vector<std::string> texts;
        if (!store.Open(pair->OutlookStore())) return {"<" + store.LastError() + ">"};
        for (const auto& item : store.Items(store.DefaultFolder(folder))) texts.push_back(item.Text(property));
        return texts;
    }
    static std::string ReadFile(const std::string& path) {
        std::string bytes;
        qb::fs::ReadWholeFile(path, &bytes);
        return bytes;
    }
    // The end of a Sync All in which the writes of every data type into one
    // side failed: the last message sums up which types failed, and none
    // claims a success.
    static void ExpectEveryTypeFailedAndNoSuccess(const std::vector<qb::ui::MessageRequest>& said) {
        ASSERT_FALSE(said.empty());
        const std::string& summary = said.back().text;
        EXPECT_EQ(summary.rfind("Synchronization completed with errors in contacts, calendar, tasks and notes. ", 0),
                  0u)
            << summary;
        for (const auto& m : said) EXPECT_EQ(m.text.find("successfully"), std::string::npos) << m.text;
    }
    // Opens a folder and everything below it to the ordinary user a check
    // may run as (files the program reads and writes, folders it writes into).
    static void OpenTreeToOrdinaryUser(const std::string& root) {
        namespace sfs = std::filesystem;
        qb::test::OpenToOrdinaryUser(root);
        for (const auto& e : sfs::recursive_directory_iterator(root))
            ::chmod(e.path().c_str(), e.is_directory() ? 0777 : 0666);
    }
    static bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms) QTest::qWait(10);
        return done();
    }

    qb::test::TempDir dir;
    std::unique_ptr<FixturePair> pair;
    std::vector<std::unique_ptr<qb::test::ScopedEnv>> env;
    qb::test::MessageRecorder messages;
    std::vector<qb::ui::MessageRequest> startUp;
    std::unique_ptr<TfmMain> main;
};

// Both ways to Outlook give the same picture of the pair.
class RealSidesByMode : public RealSides, public ::testing::WithParamInterface<int> {
protected:
    std::string Mode() const { return "OLMode=" + std::to_string(GetParam()) + "\r\n"; }
};

INSTANTIATE_TEST_SUITE_P(OLMode, RealSidesByMode, ::testing::Values(1, 2), [](const auto& info) {
    return info.param == 1 ? std::string("ObjectModel") : std::string("MapiAgents");
});

TEST_P(RealSidesByMode, LoadingThePairCountsSameConflictAndNewOnEachSide) {
    Start(Mode());
    EXPECT_TRUE(startUp.empty()) << startUp.front().text;
    // same, conflict, new in Palm Desktop, new in Outlook
    EXPECT_EQ(Counts(*main, 0), (std::vector<int>{2, 1, 1, 2}));
    EXPECT_EQ(Counts(*main, 1), (std::vector<int>{1, 1, 2, 1}));
    EXPECT_EQ(Counts(*main, 2), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(Counts(*main, 3), (std::vector<int>{1, 1, 1, 1}));
    for (int t = 0; t < 4; ++t) EXPECT_EQ(Pie(*main, t), Counts(*main, t)) << "pie " << t;
    // The lists, with each row's status.
    EXPECT_EQ(Rows<tagCommAddrRec>(L("lvPDAddr")),
              (std::vector<std::string>{"Ann=", "Bob~", "Carl+", "Eve="}));
    EXPECT_EQ(Rows<tagCommAddrRec>(L("lvOLAddr")),
              (std::vector<std::string>{"Ann=", "Bob~", "Dora+", "Eve=", "Finn+"}));
    EXPECT_EQ(Rows<tagCommTaskRec>(L("lvPDTask")),
              (std::vector<std::string>{"File taxes=", "Water plants~", "Palm task+"}));
    EXPECT_EQ(Rows<tagCommTaskRec>(L("lvOLTask")),
              (std::vector<std::string>{"File taxes=", "Water plants~", "Outlook task+"}));
    EXPECT_EQ(Rows<tagCommNoteRec>(L("lvPDNote")),
              (std::vector<std::string>{"Shopping\r\nMilk\r\nBread=", "Door code\r\n4711~", "Palm memo+"}));
    EXPECT_EQ(Rows<tagCommNoteRec>(L("lvOLNote")),
              (std::vector<std::string>{"Shopping\r\nMilk\r\nBread=", "Door code\r\n1234~", "Outlook note+"}));
    EXPECT_EQ(main->Core().CalendarManager(qb::core::kFirst)->GetRecCount(), 4);
    EXPECT_EQ(main->Core().CalendarManager(qb::core::kSecond)->GetRecCount(), 3);
    // The default mode ticks the Palm Desktop list's new and conflicting rows.
    EXPECT_EQ(CheckedRows(L("lvPDAddr")), (std::vector<std::string>{"Bob", "Carl"}));
    EXPECT_TRUE(CheckedRows(L("lvOLAddr")).empty());
}

TEST_F(RealSides, BothWaysToOutlookReadAFaxNumberAlikeSoTheContactMatches) {
    using namespace qb::core;
    SideSettings settings;
    std::unique_ptr<AddrConnector> model = MakeOutlookContacts(settings);
    std::unique_ptr<AddrConnector> agents = MakeAgentSide<CxMAPIAddrUtil, tagCommAddrRec, CommAddrMgr>(settings);
    ASSERT_TRUE(model->Load());
    ASSERT_TRUE(agents->Load()) << agents->LastError();
    auto eve = [](AddrConnector& side) -> const tagCommAddrRec* {
        for (tagCommAddrRec* r = side.Manager()->GetFirstRec(); r; r = side.Manager()->GetNextRec())
            if (std::string(r->szFirstName) == "Eve") return r;
        return nullptr;
    };
    const tagCommAddrRec* viaModel = eve(*model);
    const tagCommAddrRec* viaAgents = eve(*agents);
    ASSERT_TRUE(viaModel && viaAgents);
    EXPECT_STREQ(viaModel->szWorkFax, "555-0299");
    EXPECT_STREQ(viaAgents->szWorkFax, "555-0299");
    // Compared on every field a manager compares by default (the fax
    // numbers among them), the two readings are the same record.
    CommAddrMgr other;
    other.AddRec(viaModel);
    tagCommAddrRec* match = nullptr;
    int index = -1;
    EXPECT_EQ(other.MatchRec(viaAgents, &match, &index), 1);
}

TEST_F(RealSides, SwitchedOffTypesHaveNoPageAndAnEmptyPie) {
    Start("OLMode=1\r\nSyncDate=0\r\nSyncNote=0\r\n");
    EXPECT_TRUE(startUp.empty()) << startUp.front().text;
    EXPECT_FALSE(C<qb::ui::PageControl>("spMain")->TabVisible(C<qb::ui::TabSheet>("tDate")));
    EXPECT_FALSE(C<qb::ui::PageControl>("spMain")->TabVisible(C<qb::ui::TabSheet>("tNote")));
    EXPECT_TRUE(C<qb::ui::PageControl>("spMain")->TabVisible(C<qb::ui::TabSheet>("tAddr")));
    EXPECT_TRUE(C<qb::ui::PageControl>("spMain")->TabVisible(C<qb::ui::TabSheet>("tTask")));
    EXPECT_FALSE(C<qb::ui::Button>("btnDateSync")->isEnabled());
    EXPECT_FALSE(C<qb::ui::Button>("btnNoteMode")->isEnabled());
    EXPECT_EQ(Pie(*main, 1), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Pie(*main, 3), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(main->Core().CalendarManager(qb::core::kFirst), nullptr);
    EXPECT_EQ(main->Core().Connector(qb::core::kNotes, qb::core::kSecond), nullptr);
    EXPECT_EQ(Pie(*main, 0), (std::vector<int>{2, 1, 1, 2}));
    EXPECT_EQ(Pie(*main, 2), (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(RealSides, AgentErrorIsShownOnceAndThatSideIsNotWritten) {
    qb::test::ScopedEnv error("QB_MAPI_AGENT_ERRORS", "The profile is locked.");
    Start("OLMode=2\r\nSyncDate=0\r\nSyncTask=0\r\nSyncNote=0\r\n");
    ASSERT_EQ(startUp.size(), 1u);
    EXPECT_EQ(startUp[0].text, "Error occurred: The profile is locked.");
    EXPECT_EQ(startUp[0].caption, "Error");
    // The rows show what the connector holds after the failed load; the side
    // counts as not loaded.
    EXPECT_EQ(L("lvOLAddr")->RowCount(), 5);
    EXPECT_EQ(L("lvPDAddr")->RowCount(), 4);
    EXPECT_FALSE(Loaded(qb::core::kContacts, qb::core::kSecond));
    EXPECT_TRUE(Loaded(qb::core::kContacts, qb::core::kFirst));
    // The Palm Desktop list's new and conflicting contacts are ticked, but
    // Outlook could not be read: the pass leaves it alone and says why.
    ASSERT_EQ(CheckedRows(L("lvPDAddr")), (std::vector<std::string>{"Bob", "Carl"}));
    C<qb::ui::PageControl>("spMain")->SetActivePageIndex(1);
    QTest::mouseClick(C<qb::ui::Button>("btnAddrStart"), Qt::LeftButton);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, NotLoaded("Outlook Contacts"));
    EXPECT_EQ(messages.messages[0].caption, "Error");
    EXPECT_EQ(StoreTexts(qb::standin::OlFolder::Contacts, "JobTitle"),
              (std::vector<std::string>{"", "Builder", "", "", ""}));
    EXPECT_EQ(L("lvHistory")->RowCount(), 0);
}

TEST_F(RealSides, FailedObjectModelLoadsAreReportedForEveryTypeAndBlockTheirPasses) {
    // Outlook answers, but no folder's items can be read while loading.
    qb::standin::olapp::FailMember("Items", E_FAIL);
    Start("OLMode=1\r\nAddrSyncMode=3\r\nDateSyncMode=3\r\nTaskSyncMode=3\r\nNoteSyncMode=3\r\nConfAction=1\r\n");
    qb::standin::olapp::ClearFailures();
    std::vector<std::string> texts;
    for (const auto& m : startUp) texts.push_back(m.text);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Failed to load Outlook/Exchange Contacts data.", "Failed to load Outlook/Exchange Calendar data.",
                         "Failed to load Outlook/Exchange Task data.", "Failed to load Outlook/Exchange Notes data."}));
    // Every Palm Desktop record now looks new. A two-way pass would add
    // each of them to Outlook again; none runs.
    EXPECT_EQ(Counts(*main, 0), (std::vector<int>{0, 0, 4, 0}));
    const std::string palmBefore = ReadFile(pair->AddrFile());
    C<qb::ui::Button>("btnSyncAll")->click();
    std::vector<std::string> shown;
    for (const auto& m : messages.messages) shown.push_back(m.text);
    // The refusal is said once, by the first pass; none of the passes ran:
    // Sync All says so, naming them.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], NotLoaded("Outlook Contacts"));
    EXPECT_EQ(shown[1],
              "Synchronization completed with errors in contacts, calendar, tasks and notes. "
              "\r\n\t0 contact records are synchronized."
              "\r\n\t0 calendar event records are synchronized.\r\n\t0 task records are synchronized."
              "\r\n\t0 note records are synchronized.");
    EXPECT_EQ(StoreTexts(qb::standin::OlFolder::Contacts, "FirstName"),
              (std::vector<std::string>{"Ann", "Bob", "Dora", "Eve", "Finn"}));
    EXPECT_EQ(StoreTexts(qb::standin::OlFolder::Notes, "Subject"),
              (std::vector<std::string>{"Shopping", "Door code", "Outlook note"}));
    EXPECT_EQ(ReadFile(pair->AddrFile()), palmBefore);
}

TEST_F(RealSides, PalmSideIsWrittenOnlyOnceItHasLoaded) {
    // The stored contacts user is not there any more: said at once.
    Start("OLMode=1\r\nAddrSyncMode=2\r\nPDAddrUserID=12345\r\n");
    const std::string failure =
        "Palm Desktop contacts could not be loaded: the Palm Desktop user's folder cannot be found.";
    ASSERT_EQ(startUp.size(), 1u);
    EXPECT_EQ(startUp[0].text, failure);
    EXPECT_EQ(L("lvPDAddr")->RowCount(), 0);
    EXPECT_FALSE(Loaded(qb::core::kContacts, qb::core::kFirst));
    C<qb::ui::PageControl>("spMain")->SetActivePageIndex(1);
    EXPECT_FALSE(CheckedRows(L("lvOLAddr")).empty());
    const std::string palmBefore = ReadFile(pair->AddrFile());
    QTest::mouseClick(C<qb::ui::Button>("btnAddrStart"), Qt::LeftButton);
    ASSERT_EQ(messages.messages.size(), 1u);
    // The refusal names what failed.
    EXPECT_EQ(messages.messages[0].text,
              "Palm Desktop Contacts could not be loaded, so nothing is written into it.\r\n\r\n" + failure +
                  "\r\n\r\nOnce that is put right, load it again (pick the user or the file again) and synchronize.");
    EXPECT_EQ(ReadFile(pair->AddrFile()), palmBefore);
    messages.messages.clear();
    // The user picks the Palm user: it loads, and the pass runs.
    qb::ui::ComboBox* users = C<qb::ui::ComboBox>("cbAddrUser");
    ASSERT_EQ(users->Count(), 1);
    users->SetItemIndex(0);
    users->onChange();
    EXPECT_EQ(L("lvPDAddr")->RowCount(), 4);
    EXPECT_TRUE(Loaded(qb::core::kContacts, qb::core::kFirst));
    EXPECT_EQ(CheckedRows(L("lvOLAddr")), (std::vector<std::string>{"Bob", "Dora", "Finn"}));
    QTest::mouseClick(C<qb::ui::Button>("btnAddrStart"), Qt::LeftButton);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Contact information synchronized successfully. 3 records updated.");
    EXPECT_NE(ReadFile(pair->AddrFile()), palmBefore);
}

// A Palm Desktop store that cannot be read is said at once, with its path
// and the reason; its list stays empty and no pass writes into it.
TEST_F(RealSides, AnUnreadablePalmStoreIsSaidWhenItIsLoaded) {
    ASSERT_TRUE(qb::fs::WriteFileAtomic(pair->MemoFile(), "not a Palm Desktop file"));
    Start("OLMode=1\r\nNoteSyncMode=2\r\n");
    ASSERT_EQ(startUp.size(), 1u);
    EXPECT_EQ(startUp[0].text, "Palm Desktop memos could not be loaded from \"" + pair->MemoFile() +
                                   "\": it is damaged, or it is not a Palm Desktop file of this kind.");
    EXPECT_EQ(startUp[0].caption, "Error");
    EXPECT_EQ(L("lvPDNote")->RowCount(), 0);
    C<qb::ui::Button>("btnSyncAll")->click();
    bool named = false;
    for (const auto& m : messages.messages)
        named = named || m.text.find("Palm Desktop Memos could not be loaded, so nothing is written into it.\r\n\r\n"
                                     "Palm Desktop memos could not be loaded from \"" + pair->MemoFile()) == 0;
    EXPECT_TRUE(named);
    EXPECT_EQ(ReadFile(pair->MemoFile()), "not a Palm Desktop file");
}

// Another program saved the Palm Desktop store after the program loaded it:
// the save is refused with the store's path and the reason, what the other
// program wrote stays, and no success message follows.
TEST_F(RealSides, APalmStoreChangedByAnotherProgramIsNotWrittenOver) {
    Start("OLMode=1\r\nAddrSyncMode=2\r\n");
    ASSERT_TRUE(startUp.empty()) << startUp.front().text;
    // The same bytes, saved anew by someone else.
    const std::string theirs = ReadFile(pair->AddrFile());
    ASSERT_TRUE(qb::fs::WriteFileAtomic(pair->AddrFile(), theirs));
    C<qb::ui::PageControl>("spMain")->SetActivePageIndex(1);
    QTest::mouseClick(C<qb::ui::Button>("btnAddrStart"), Qt::LeftButton);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              "Failed to save Palm Desktop contacts information.\r\n\r\nPalm Desktop contacts could not be saved to \"" +
                  pair->AddrFile() +
                  "\": the file was changed by another program after it was loaded; load it again first.");
    EXPECT_EQ(ReadFile(pair->AddrFile()), theirs);
}

// Sync All where no Palm Desktop store can be saved: each failed save is
// said with the store's path and the reason, the summary names every data
// type that failed, and no success message is shown.
TEST_F(RealSides, SyncAllSaysWhichSavesFailedAndClaimsNoSuccess) {
    Start("OLMode=1\r\nGlobalSyncMode=3\r\nAddrSyncMode=3\r\nDateSyncMode=3\r\nTaskSyncMode=3\r\nNoteSyncMode=3\r\n"
          "ConfAction=1\r\n");
    ASSERT_TRUE(startUp.empty()) << startUp.front().text;
    // Another program saves every store after the load (the same bytes).
    const std::string files[4] = {pair->AddrFile(), pair->DateFile(), pair->TodoFile(), pair->MemoFile()};
    std::string before[4];
    for (int i = 0; i < 4; ++i) {
        before[i] = ReadFile(files[i]);
        ASSERT_TRUE(qb::fs::WriteFileAtomic(files[i], before[i]));
    }
    C<qb::ui::Button>("btnSyncAll")->click();
    ASSERT_EQ(messages.messages.size(), 5u);
    const char* what[4] = {"contacts", "calendar", "to-do list", "memos"};
    for (int i = 0; i < 4; ++i) {
        const std::string& text = messages.messages[i].text;
        EXPECT_NE(text.find("Palm Desktop " + std::string(what[i]) + " could not be saved to \"" + files[i] +
                            "\": the file was changed by another program after it was loaded; load it again first."),
                  std::string::npos)
            << text;
        EXPECT_EQ(messages.messages[i].caption, "Error");
        EXPECT_EQ(ReadFile(files[i]), before[i]);
    }
    ExpectEveryTypeFailedAndNoSuccess(messages.messages);
}

// The same on a Palm Desktop 6 folder the user may not write: each data
// type's first write fails, which fails its pass with the database's path
// and the reason, and nothing is written into the databases.
TEST_F(RealSides, SyncAllOnAReadOnlyPalmDesktop6FolderSaysWhichWritesFailedAndClaimsNoSuccess) {
    pair->UsePalmDesktop6();
    ASSERT_FALSE(HasFatalFailure());
    pair->WriteSettings("OLMode=1\r\nGlobalSyncMode=3\r\nAddrSyncMode=3\r\nDateSyncMode=3\r\nTaskSyncMode=3\r\n"
                        "NoteSyncMode=3\r\nConfAction=1\r\n");
    const qb::palm6::Database dbs[4] = {qb::palm6::Database::kAddress, qb::palm6::Database::kDateBook,
                                        qb::palm6::Database::kTodolist, qb::palm6::Database::kMemoPad};
    std::string files[4], before[4];
    for (int i = 0; i < 4; ++i) {
        files[i] = pair->Palm6File(dbs[i]);
        before[i] = ReadFile(files[i]);
    }
    // The pair is open to the ordinary user, but for the databases and their
    // folders.
    OpenTreeToOrdinaryUser(dir.Path());
    auto setModes = [&](mode_t file, mode_t folder) {
        for (const std::string& f : files) {
            ::chmod(f.c_str(), file);
            ::chmod(qb::fs::FolderOf(f).c_str(), folder);
        }
    };
    setModes(0444, 0555);
    TdmMain dataModule;  // the databases' connections, as the program has them
    // What the window said, start-up first, kept as lines of "caption|text".
    const std::string report = dir.File("report.txt");
    const bool ran = qb::test::AsOrdinaryUser([&] {
        Launch();
        std::string said;
        for (const auto& m : startUp) said += "start-up: " + m.caption + "|" + m.text + "\x1e";
        C<qb::ui::Button>("btnSyncAll")->click();
        for (const auto& m : messages.messages) said += m.caption + "|" + m.text + "\x1e";
        main.reset();
        return qb::fs::WriteFileAtomic(report, said) && ::chmod(report.c_str(), 0644) == 0;
    });
    setModes(0644, 0755);
    ASSERT_TRUE(ran);
    std::vector<qb::ui::MessageRequest> said;
    std::string text = ReadFile(report);
    for (size_t pos = 0, end; (end = text.find('\x1e', pos)) != std::string::npos; pos = end + 1) {
        const std::string line = text.substr(pos, end - pos);
        const size_t bar = line.find('|');
        ASSERT_NE(bar, std::string::npos) << line;
        ASSERT_EQ(line.rfind("start-up: ", 0), std::string::npos) << line;
        qb::ui::MessageRequest m;
        m.caption = line.substr(0, bar);
        m.text = line.substr(bar + 1);
        said.push_back(m);
    }
    ASSERT_EQ(said.size(), 5u) << text;
    const char* what[4] = {"contacts", "calendar", "to-do list", "memos"};
    for (int i = 0; i < 4; ++i) {
        const std::string& t = said[i].text;
        EXPECT_NE(t.find("Palm Desktop " + std::string(what[i]) + " could not be written to \"" + files[i] + "\": "),
                  std::string::npos)
            << t;
        EXPECT_NE(t.find("readonly"), std::string::npos) << t;
        EXPECT_EQ(said[i].caption, "Error");
        EXPECT_EQ(ReadFile(files[i]), before[i]) << files[i];
    }
    ExpectEveryTypeFailedAndNoSuccess(said);

    // Nothing is lost: Outlook keeps its own items (and has Palm Desktop's
    // from the writes that worked), and once the folder may be written the
    // next Sync All brings Outlook's items into Palm Desktop.
    using qb::standin::OlFolder;
    const std::vector<std::string> contacts = {"Ann", "Bob", "Dora", "Eve", "Finn", "Carl"};
    const std::vector<std::string> events = {"Dentist", "Meeting", "Outlook this week", "Palm this week"};
    const std::vector<std::string> tasks = {"File taxes", "Water plants", "Outlook task", "Palm task"};
    const std::vector<std::string> notes = {"Shopping", "Door code", "Outlook note", "Palm memo"};
    EXPECT_EQ(StoreTexts(OlFolder::Contacts, "FirstName"), contacts);
    EXPECT_EQ(StoreTexts(OlFolder::Calendar, "Subject"), events);
    EXPECT_EQ(StoreTexts(OlFolder::Tasks, "Subject"), tasks);
    EXPECT_EQ(StoreTexts(OlFolder::Notes, "Subject"), notes);
    Restart();
    ASSERT_TRUE(startUp.empty()) << startUp.front().text;
    C<qb::ui::Button>("btnSyncAll")->click();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text.rfind("Synchronization completed successfully.", 0), 0u)
        << messages.messages[0].text;
    const char* columns[4] = {"[First Name]", "[Summary]", "[Description]", "[Note]"};
    const std::vector<std::string>* expected[4] = {&contacts, &events, &tasks, &notes};
    for (int i = 0; i < 4; ++i) {
        qb::test::RawDb db(files[i]);
        std::vector<std::string> held = db.Column("SELECT " + std::string(columns[i]) + " FROM Main");
        std::vector<std::string> want = *expected[i];
        for (std::string& value : held) value = value.substr(0, value.find('\r'));  // a memo by its first line
        std::sort(held.begin(), held.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(held, want) << files[i];
    }
    EXPECT_EQ(StoreTexts(OlFolder::Contacts, "FirstName"), contacts);
}

TEST_P(RealSidesByMode, TwoWayContactSyncWithPalmWinningLeavesBothSidesTheSame) {
    Start(Mode() + "AddrSyncMode=3\r\nConfAction=1\r\n");
    const std::string palmBefore = ReadFile(pair->AddrFile());
    C<qb::ui::PageControl>("spMain")->SetActivePageIndex(1);
    QTest::mouseClick(C<qb::ui::Button>("btnAddrStart"), Qt::LeftButton);
    ASSERT_EQ(messages.messages.size(), 1u);
    // Bob's title and Carl to Outlook, Dora and Finn to Palm Desktop.
    EXPECT_EQ(messages.messages[0].text, "Contact information synchronized successfully. 4 records updated.");
    EXPECT_EQ(Counts(*main, 0), (std::vector<int>{6, 0, 0, 0}));
    EXPECT_EQ(Pie(*main, 0), (std::vector<int>{6, 0, 0, 0}));
    EXPECT_EQ(Cell(L("lvOLAddr"), "Bob", 7), "Mason");
    EXPECT_NE(ReadFile(pair->AddrFile()), palmBefore);
    EXPECT_EQ(StoreTexts(qb::standin::OlFolder::Contacts, "FirstName"),
              (std::vector<std::string>{"Ann", "Bob", "Dora", "Eve", "Finn", "Carl"}));
    EXPECT_EQ(StoreTexts(qb::standin::OlFolder::Contacts, "JobTitle"),
              (std::vector<std::string>{"", "Mason", "", "", "", ""}));
    ASSERT_EQ(L("lvHistory")->RowCount(), 1);
    EXPECT_EQ(L("lvHistory")->Cell(0, 2), "Perform two way contact synchronization between Palm Desktop and Outlook.");
    EXPECT_EQ(L("lvHistory")->Cell(0, 3), "4");
    // What both stores hold now compares the same when read afresh.
    Restart();
    EXPECT_TRUE(startUp.empty()) << startUp.front().text;
    EXPECT_EQ(Counts(*main, 0), (std::vector<int>{6, 0, 0, 0}));
    EXPECT_EQ(Cell(L("lvPDAddr"), "Dora", 2), "dora@example.com");
}

TEST_P(RealSidesByMode, SyncAllRunsTheSilentCalendarPassWithTheOtherTypes) {
    Start(Mode() + "GlobalSyncMode=3\r\nAddrSyncMode=3\r\nDateSyncMode=3\r\nTaskSyncMode=3\r\nNoteSyncMode=3\r\n"
                   "ConfAction=1\r\n");
    const std::string dateBefore = ReadFile(pair->DateFile());
    C<qb::ui::Button>("btnSyncAll")->click();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              "Synchronization completed successfully. \r\n\t4 contact records are synchronized."
              "\r\n\t4 calendar event records are synchronized.\r\n\t3 task records are synchronized."
              "\r\n\t3 note records are synchronized.");
    // Every pair is the same now, in memory and when both stores are read
    // afresh.
    auto expectAllSame = [this](const char* when) {
        EXPECT_EQ(Counts(*main, 0), (std::vector<int>{6, 0, 0, 0})) << when;
        EXPECT_EQ(Counts(*main, 1), (std::vector<int>{5, 0, 0, 0})) << when;
        EXPECT_EQ(Counts(*main, 2), (std::vector<int>{4, 0, 0, 0})) << when;
        EXPECT_EQ(Counts(*main, 3), (std::vector<int>{4, 0, 0, 0})) << when;
    };
    expectAllSame("after the passes");
    EXPECT_NE(ReadFile(pair->DateFile()), dateBefore);
    EXPECT_EQ(StoreTexts(qb::standin::OlFolder::Calendar, "Location"),
              (std::vector<std::string>{"Main Street 5", "Room 1", "", "", ""}));
    EXPECT_EQ(StoreTexts(qb::standin::OlFolder::Calendar, "Subject"),
              (std::vector<std::string>{"Dentist", "Meeting", "Outlook this week", "Palm this week", "Palm in April"}));
    EXPECT_EQ(L("lvHistory")->Cell(2, 2),
              "Perform two way calendar synchronization between Palm Desktop and Outlook.");
    EXPECT_EQ(L("lvHistory")->Cell(2, 3), "4");
    Restart();
    EXPECT_TRUE(startUp.empty()) << startUp.front().text;
    expectAllSame("after a restart");
}

TEST_P(RealSidesByMode, CalendarWizardSynchronizesThisWeek) {
    // A category that no Palm Desktop 4.1.x category can hold: the event
    // goes over without it.
    SeedOutlook("[Appointment]\nSubject = Planning\nCategories = Quarterly planning meetings\n"
                "Start = 2008-03-13 12:00\nEnd = 2008-03-13 13:00\n");
    Start(Mode() + "DateSyncMode=3\r\nConfAction=1\r\n");
    main->calendarToday = [] { return olpdtest::kToday; };
    const std::string dateBefore = ReadFile(pair->DateFile());
    std::vector<std::string> rows;
    int conflicts = 0;
    bool finished = false;
    {
        qb::test::ModalAnswer answer([&](qb::ui::Form& f) {
            auto* w = dynamic_cast<qb::forms::TfmSyncDate*>(&f);
            if (!w) {
                ++conflicts;
                f.SetModalResult(qb::ui::mrOk);
                return;
            }
            EXPECT_EQ(w->Step(), 1);  // straight to the events of the week
            rows = WizardRows(w->fmSyncDateData->lvDate);
            w->btnNext->click();
            ASSERT_TRUE(WaitFor([&] { return w->TransferDone(); }));
            w->btnNext->click();  // Finish
            finished = true;
        });
        C<qb::ui::PageControl>("spMain")->SetActivePageIndex(2);
        C<qb::ui::Button>("btnSyncWeek")->click();
    }
    ASSERT_TRUE(finished);
    EXPECT_EQ(rows, (std::vector<std::string>{"Meeting | Have Conflicts", "Palm this week | Palm Desktop to Outlook",
                                              "Meeting | Have Conflicts",
                                              "Outlook this week | Outlook to Palm Desktop",
                                              "Planning | Outlook to Palm Desktop"}));
    EXPECT_EQ(conflicts, 0);  // Palm Desktop wins by the stored rule
    EXPECT_EQ(AppSettings.SyncRangeKind, 2);
    EXPECT_EQ(AppSettings.SyncRangeFrom, olpdtest::kSunday);
    EXPECT_EQ(AppSettings.SyncRangeTo, olpdtest::kSaturday);
    // Compared again: only the April event is left.
    EXPECT_EQ(Counts(*main, 1), (std::vector<int>{5, 0, 1, 0}));
    EXPECT_NE(ReadFile(pair->DateFile()), dateBefore);
    EXPECT_EQ(StoreTexts(qb::standin::OlFolder::Calendar, "Subject"),
              (std::vector<std::string>{"Dentist", "Meeting", "Outlook this week", "Planning", "Palm this week"}));
    EXPECT_EQ(StoreTexts(qb::standin::OlFolder::Calendar, "Location"),
              (std::vector<std::string>{"Main Street 5", "Room 1", "", "", ""}));
    ASSERT_EQ(L("lvHistory")->RowCount(), 1);
    // What the window holds after the wizard is what the stores hold: the
    // same as after a fresh start.
    const std::vector<std::string> afterWizard = Shown();
    Restart();
    EXPECT_EQ(Counts(*main, 1), (std::vector<int>{5, 0, 1, 0}));
    EXPECT_EQ(afterWizard, Shown());
}

// Two-way, with every conflict to be asked about: the conflicting pair is
// listed from both sides, asked about once, written once and counted once;
// nothing in the log says a write failed.
TEST_P(RealSidesByMode, CalendarWizardAsksAboutAPairListedFromBothSidesOnce) {
    Start(Mode() + "DateSyncMode=3\r\nConfAction=0\r\n");
    main->calendarToday = [] { return olpdtest::kToday; };
    std::vector<std::string> rows;
    std::string log;
    int conflicts = 0;
    bool finished = false;
    {
        qb::test::ModalAnswer answer([&](qb::ui::Form& f) {
            auto* w = dynamic_cast<qb::forms::TfmSyncDate*>(&f);
            if (!w) {
                ++conflicts;  // the dialog starts on "Palm Desktop wins"
                f.SetModalResult(qb::ui::mrOk);
                return;
            }
            rows = WizardRows(w->fmSyncDateData->lvDate);
            w->btnNext->click();
            ASSERT_TRUE(WaitFor([&] { return w->TransferDone(); }));
            log = w->fmSyncDateProc->memLog->Text();
            w->btnNext->click();  // Finish
            finished = true;
        });
        C<qb::ui::PageControl>("spMain")->SetActivePageIndex(2);
        C<qb::ui::Button>("btnSyncWeek")->click();
    }
    ASSERT_TRUE(finished);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "Meeting | Have Conflicts"), 2);
    EXPECT_EQ(conflicts, 1);
    EXPECT_EQ(log.find("Synchronization failed."), std::string::npos) << log;
    EXPECT_NE(log.find("3 record(s) were synchronized"), std::string::npos) << log;
    ASSERT_EQ(L("lvHistory")->RowCount(), 1);
    EXPECT_EQ(L("lvHistory")->Cell(0, 3), "3");
    EXPECT_EQ(StoreTexts(qb::standin::OlFolder::Calendar, "Location"),
              (std::vector<std::string>{"Main Street 5", "Room 1", "", ""}));
    // Only the April event is left, also after a fresh start.
    EXPECT_EQ(Counts(*main, 1), (std::vector<int>{4, 0, 1, 0}));
    Restart();
    EXPECT_EQ(Counts(*main, 1), (std::vector<int>{4, 0, 1, 0}));
}

// A side's memory keeps what a pass wrote into it as it was given, while its
// store may keep less: a Palm Desktop 4.1.x phone slot holds 31 characters
// of an e-mail address. After Sync All the window shows what the stores
// hold, the same as a fresh start on the same folder.
TEST_P(RealSidesByMode, AfterSyncAllTheWindowShowsWhatAFreshStartShows) {
    SeedOutlook("[Contact]\nFirstName = Gail\nLastName = Long\nEmail1Address = gail.longname@subdomain.example.com\n");
    Start(Mode() + "AddrSyncMode=3\r\nDateSyncMode=3\r\nTaskSyncMode=3\r\nNoteSyncMode=3\r\nConfAction=1\r\n");
    EXPECT_TRUE(startUp.empty()) << startUp.front().text;
    C<qb::ui::Button>("btnSyncAll")->click();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].caption, "Information") << messages.messages[0].text;
    EXPECT_EQ(Cell(L("lvPDAddr"), "Gail", 2), "gail.longname@subdomain.example");
    EXPECT_EQ(Cell(L("lvOLAddr"), "Gail", 2), "gail.longname@subdomain.example.com");
    const std::vector<std::string> afterSync = Shown();
    Restart();
    EXPECT_TRUE(startUp.empty()) << startUp.front().text;
    EXPECT_EQ(afterSync, Shown());
}

TEST_F(RealSides, CalendarWizardDoesNotOpenOnACalendarThatFailedToLoad) {
    // The agent cannot read the calendar; nothing has been synchronized yet.
    qb::test::ScopedEnv error("QB_MAPI_AGENT_ERRORS", "The calendar is busy.");
    Start("OLMode=2\r\nDateSyncMode=1\r\nSyncAddr=0\r\nSyncTask=0\r\nSyncNote=0\r\n");
    ASSERT_EQ(startUp.size(), 1u);
    EXPECT_EQ(startUp[0].text, "Error occurred: The calendar is busy.");
    int wizards = 0;
    qb::test::ModalAnswer answer([&](qb::ui::Form&) { ++wizards; });
    C<qb::ui::PageControl>("spMain")->SetActivePageIndex(2);
    C<qb::ui::Button>("btnSyncWeek")->click();
    EXPECT_EQ(wizards, 0);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, NotLoaded("Outlook Calendar"));
    EXPECT_EQ(StoreTexts(qb::standin::OlFolder::Calendar, "Subject"),
              (std::vector<std::string>{"Dentist", "Meeting", "Outlook this week"}));
}

// An agent killed in the middle of its submit, or one that committed but did
// not end in time: the pass says so, shows no success and does not count
// what did not reach Outlook; the next pass sends each record once.
TEST_F(RealSides, AFailedAgentSubmitIsReportedAndTheNextPassSendsEachRecordOnce) {
    struct Case {
        const char* name;
        const char* hook;
        const char* value;
        uint32_t timeout;
        const char* error;
        std::vector<std::string> storeAfterFailure;
        const char* bobsTitle;
        bool landed;  // the records reached Outlook before the end
    } cases[] = {
        {"killed", "QB_MAPI_AGENT_KILL_AT", "2", CxMAPIDataReader::kTimeout,
         "The agent program Torvane.MapiAddrAgent.exe was ended by signal 9 (Killed) before it finished.",
         {"Ann", "Bob", "Dora", "Eve", "Finn"},
         "Builder", false},
        // The time-out leaves a machine time to start the agent and commit (a
        // loaded one is given longer, below); it then waits far longer than
        // any of that.
        {"late", "QB_MAPI_AGENT_AFTER_COMMIT_MS", "600000", 5000,
         "The agent program Torvane.MapiAddrAgent.exe did not finish in 5 seconds.",
         {"Ann", "Bob", "Dora", "Eve", "Finn", "Carl"},
         "Mason", true},  // it had committed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A loaded machine can reach the late agent's time-out before it
        // commits: then nothing landed, and the case runs again on fresh
        // stores with twice the time-out, until it lands.
        uint32_t timeout = c.timeout;
        std::unique_ptr<qb::test::TempDir> caseDir;
        for (;;) {
            env.clear();
            pair.reset();
            caseDir = std::make_unique<qb::test::TempDir>();
            pair = std::make_unique<FixturePair>(caseDir->Path());
            env = pair->Environment();
            Start("OLMode=2\r\nAddrSyncMode=3\r\nConfAction=1\r\nSyncDate=0\r\nSyncTask=0\r\nSyncNote=0\r\n");
            ASSERT_TRUE(startUp.empty()) << startUp.front().text;
            C<qb::ui::PageControl>("spMain")->SetActivePageIndex(1);
            {
                qb::test::ScopedEnv hook(c.hook, c.value);
                CxMAPIAddrUtil::GetRunner().SetTimeout(timeout);
                CxMAPIAddrUtil::GetRunner().SetStopWait(200);
                QTest::mouseClick(C<qb::ui::Button>("btnAddrStart"), Qt::LeftButton);
                CxMAPIAddrUtil::GetRunner().SetTimeout(CxMAPIDataReader::kTimeout);
                CxMAPIAddrUtil::GetRunner().SetStopWait(CxMAPIDataReader::kStopWait);
            }
            const bool nothingLanded =
                StoreTexts(qb::standin::OlFolder::Contacts, "FirstName").size() < c.storeAfterFailure.size();
            if (!c.landed || !nothingLanded || timeout * 2 > qb::test::kLongestLateTimeoutMs) break;
            timeout *= 2;
            main.reset();
            qb::core::FreeAppGlobals();
            qb::core::InitAppGlobals(MakeOlpdProfile());
            messages.messages.clear();
        }
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "Error occurred when updating Outlook Contacts: " +
                                                 qb::test::WithTimeout(c.error, c.timeout, timeout));
        messages.messages.clear();
        EXPECT_EQ(StoreTexts(qb::standin::OlFolder::Contacts, "FirstName"), c.storeAfterFailure);
        EXPECT_EQ(StoreTexts(qb::standin::OlFolder::Contacts, "JobTitle")[1], c.bobsTitle);
        // Only what reached Palm Desktop (Dora and Finn) counts.
        ASSERT_EQ(L("lvHistory")->RowCount(), 1);
        EXPECT_EQ(L("lvHistory")->Cell(0, 3), "2");

        QTest::mouseClick(C<qb::ui::Button>("btnAddrStart"), Qt::LeftButton);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text.rfind("Contact information synchronized successfully.", 0), 0u)
            << messages.messages[0].text;
        messages.messages.clear();
        EXPECT_EQ(StoreTexts(qb::standin::OlFolder::Contacts, "FirstName"),
                  (std::vector<std::string>{"Ann", "Bob", "Dora", "Eve", "Finn", "Carl"}));
        EXPECT_EQ(StoreTexts(qb::standin::OlFolder::Contacts, "JobTitle")[1], "Mason");
        EXPECT_EQ(Counts(*main, 0), (std::vector<int>{6, 0, 0, 0}));
        main.reset();
        qb::core::FreeAppGlobals();
        qb::core::InitAppGlobals(MakeOlpdProfile());
    }
}

TEST_F(RealSides, FailedObjectModelWritesAreNeitherListedNorCounted) {
    Start("OLMode=1\r\nAddrSyncMode=3\r\nConfAction=1\r\n");
    // Outlook refuses to save any item.
    qb::standin::olapp::FailMember("Save", E_FAIL);
    C<qb::ui::PageControl>("spMain")->SetActivePageIndex(1);
    QTest::mouseClick(C<qb::ui::Button>("btnAddrStart"), Qt::LeftButton);
    qb::standin::olapp::ClearFailures();
    // The refused saves are said with Outlook's words, and no success is
    // claimed; only Dora and Finn reached Palm Desktop.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              "Error occurred when updating Outlook Contacts: Outlook refused to save an item (hr=0x80004005).");
    EXPECT_EQ(Rows<tagCommAddrRec>(L("lvOLAddr")),
              (std::vector<std::string>{"Ann=", "Bob~", "Dora=", "Eve=", "Finn="}));
    EXPECT_EQ(Counts(*main, 0), (std::vector<int>{4, 1, 1, 0}));
    EXPECT_EQ(Cell(L("lvOLAddr"), "Bob", 7), "Builder");
    EXPECT_EQ(StoreTexts(qb::standin::OlFolder::Contacts, "FirstName"),
              (std::vector<std::string>{"Ann", "Bob", "Dora", "Eve", "Finn"}));
    EXPECT_EQ(L("lvHistory")->Cell(0, 3), "2");
}

}  // namespace
