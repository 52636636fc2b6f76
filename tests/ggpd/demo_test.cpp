// End to end on the demo data: the real main window of the Google / Palm
// Desktop program with its real connectors (the Palm Desktop facades and
// the stand-in Google agents over the demo's Google account), as a user
// meets it after entering the demo login.
#include <gtest/gtest.h>

#include <QCoreApplication>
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
#include "common/forms/core/AppGlobals.h"
#include "common/misc/Base64.h"
#include "common/model/SyncHistoryMgr.h"
#include "common/palm/PalmAddrInfo.h"
#include "common/palm/PalmComm.h"
#include "common/palm/PalmDataModule.h"
#include "demo/DemoBuilder.h"
#include "demo/DemoRecords.h"
#include "platform/win/files.h"
#include "platform/win/oletime.h"
#include "tests/demo/DemoSides.h"
#include "tests/support/Controls.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/QtApp.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiHooks.h"

namespace {

using qb::core::DataType;
using qb::core::kContacts;
using qb::demo::DemoCounts;
using qb::demo::DemoLayout;
using qb::demo::DemoRecords;
using qb::demo::kDemoGoogleAccount;
using qb::demo::kDemoGooglePassword;

SYSTEMTIME Today() {
    SYSTEMTIME st{};
    GetLocalTime(&st);
    return st;
}

// The demo, built once for the whole suite and kept aside; each test's
// writes are undone after it.
class GgpdDemo : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_built = std::make_unique<qb::test::TempDir>();
        CxAgentDataReader::SetAgentFolder(QB_AGENT_DIR);
        std::string error;
        s_ok = qb::demo::BuildDemo(s_built->File("demo"), Today(), &error);
        if (!s_ok) ADD_FAILURE() << error;
        CxAgentDataReader::SetAgentFolder(nullptr);
        // The registry store names absolute paths: the demo stays where it
        // is, a copy keeps it as it was built.
        if (s_ok) std::filesystem::copy(s_built->File("demo"), s_built->File("kept"), kRecursive);
    }
    static void TearDownTestSuite() { s_built.reset(); }

    void SetUp() override {
        ASSERT_TRUE(s_ok);
        qb::test::EnsureQtApp();
        m_layout = std::make_unique<DemoLayout>(s_built->File("demo"));
        m_env.push_back(std::make_unique<qb::test::ScopedEnv>("QB_REGISTRY_FILE", m_layout->registryFile));
        m_env.push_back(std::make_unique<qb::test::ScopedEnv>("QB_GOOGLE_STORE", m_layout->googleStore));
        m_env.push_back(std::make_unique<qb::test::ScopedEnv>("QB_COMMON_APPDATA", m_dir.Path()));
        CxAgentDataReader::SetAgentFolder(QB_AGENT_DIR);
        // The Palm Desktop folder comes from the registry store alone.
        SetPalmPathOverrideFile("");
        PmAddrInfo::ResetAddrGeneration();
        m_records = std::make_unique<DemoRecords>(qb::demo::MakeDemoRecords(Today()));
    }
    void TearDown() override {
        Stop();
        CxAgentDataReader::SetAgentFolder(nullptr);
        SetPalmPathOverrideFile(nullptr);
        PmAddrInfo::ResetAddrGeneration();
        m_env.clear();
        if (!m_layout) return;
        for (const std::string& folder : {m_layout->palmDesktop, qb::fs::FolderOf(m_layout->googleStore)}) {
            std::filesystem::remove_all(folder);
            std::filesystem::copy(Kept(folder), folder, kRecursive);
        }
    }
    // The same path in the copy kept aside.
    static std::string Kept(const std::string& path) {
        return s_built->File("kept") + path.substr(s_built->File("demo").size());
    }
    static constexpr auto kRecursive = std::filesystem::copy_options::recursive;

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
    void Start() {
        qb::core::InitAppGlobals(MakeGgpdProfile());
        m_dataModule = std::make_unique<TdmMain>();
        main = std::make_unique<TfmMain>(nullptr, MakeGgpdSpec());
        ConnectGgpdDialogs(*main);
        main->Create();
        main->Show();
        main->LoadAllData();
        startUp = std::move(messages.messages);
        messages.messages.clear();
    }
    void Stop() {
        if (!main) return;
        main.reset();  // writes the settings
        m_dataModule.reset();
        qb::core::FreeAppGlobals();
    }
    template <class W>
    W* C(const std::string& name) {
        return qb::test::Control<W>(main.get(), name);
    }
    DemoCounts Counts(DataType t) {
        const int* c = main->Core().Counts(t);
        return DemoCounts{c[0], c[1], c[2], c[3]};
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
    std::vector<std::string> SyncAll(const char* winner) {
        qb::test::ModalAnswer answer([&](qb::ui::Form& form) {
            QTest::mouseClick(qb::test::Control<qb::ui::RadioButton>(&form, winner), Qt::LeftButton);
            QTest::mouseClick(qb::test::Control<qb::ui::Button>(&form, "btnOK"), Qt::LeftButton);
        });
        messages.messages.clear();
        QTest::mouseClick(C<qb::ui::Button>("btnSyncAll"), Qt::LeftButton);
        std::vector<std::string> out;
        for (const qb::ui::MessageRequest& m : messages.messages) out.push_back(m.caption + ": " + m.text);
        return out;
    }

    static inline std::unique_ptr<qb::test::TempDir> s_built;
    static inline bool s_ok = false;
    qb::test::TempDir m_dir;
    std::unique_ptr<DemoLayout> m_layout;
    std::unique_ptr<DemoRecords> m_records;
    std::vector<std::unique_ptr<qb::test::ScopedEnv>> m_env;
    qb::test::MessageRecorder messages;
    std::vector<qb::ui::MessageRequest> startUp;
    std::unique_ptr<TdmMain> m_dataModule;
    std::unique_ptr<TfmMain> main;
};

TEST_F(GgpdDemo, TwoWaySyncAllWritesBothStoresAndASecondRunWritesNothing) {
    WriteSettings(kDemoGooglePassword, "SyncDate=0\r\nAddrSyncMode=3\r\n");
    Start();
    EXPECT_TRUE(startUp.empty()) << startUp[0].text;
    const DemoCounts want = m_records->contacts.counts;
    qb::test::ExpectCounts(Counts(kContacts), want, "contacts");
    EXPECT_EQ(C<qb::ui::ListView>("lvPDAddr")->RowCount(), want.PerSide(qb::demo::kPalmSide));
    EXPECT_EQ(C<qb::ui::ListView>("lvGGAddr")->RowCount(), want.PerSide(qb::demo::kOutlookSide));
    qb::ui::GrabWidget(main.get(), "fmMain_ggpd_demo");

    const std::vector<std::string> first = SyncAll("rbtnP2G");
    ASSERT_EQ(first.size(), 1u);
    const int written = want.conflict + want.newPalm + want.newOutlook;
    EXPECT_EQ(first[0], "Information: Synchronization completed successfully. \r\n\t" + std::to_string(written) +
                            " contact records are synchronized.\r\n\t0 calendar event records are synchronized.");
    const int all = want.same + want.conflict + want.newPalm + want.newOutlook;
    qb::test::ExpectCounts(Counts(kContacts), DemoCounts{all, 0, 0, 0}, "contacts after");
    EXPECT_EQ(C<qb::ui::ListView>("lvGGAddr")->RowCount(), all);

    // What a fresh start reads from both stores is the same.
    Stop();
    Start();
    qb::test::ExpectCounts(Counts(kContacts), DemoCounts{all, 0, 0, 0}, "contacts read again");
    const auto before = Stores();
    const std::vector<std::string> second = SyncAll("rbtnP2G");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second[0].find("\t0 contact records are synchronized."), std::string::npos) << second[0];
    EXPECT_EQ(Stores(), before);
    EXPECT_EQ(C<qb::ui::ListView>("lvGGAddr")->RowCount(), all);
    EXPECT_EQ(C<qb::ui::ListView>("lvPDAddr")->RowCount(), all);
}

TEST_F(GgpdDemo, AWrongPasswordIsToldOnceAndNothingIsWrittenIntoGoogle) {
    WriteSettings("not the password", "SyncDate=0\r\nAddrSyncMode=3\r\nConfAction=2\r\n");
    Start();
    ASSERT_EQ(startUp.size(), 1u);
    EXPECT_EQ(startUp[0].caption, "Error");
    EXPECT_EQ(startUp[0].text.rfind("Error occurred: ", 0), 0u) << startUp[0].text;
    EXPECT_EQ(startUp[0].text.find("not the password"), std::string::npos);
    EXPECT_EQ(C<qb::ui::ListView>("lvGGAddr")->RowCount(), 0);
    const auto before = Stores();
    const std::vector<std::string> told = SyncAll("rbtnP2G");
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[0].find("Google Contacts could not be loaded, so nothing is written into it."), std::string::npos)
        << told[0];
    EXPECT_EQ(told[1].rfind("Warning: Synchronization completed with errors in contacts. ", 0), 0u) << told[1];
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
    qb::test::ExpectCounts(Counts(kContacts), m_records->contacts.counts, "contacts");
    EXPECT_EQ(AppSettings.ConfAction, 3);
}

}  // namespace
