// The program's run from start to shut-down, in-process, on a temporary data
// folder, with fake sides.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdlib>
#include <string>

#include "QuellbrightOLPD/src/AppSettings.h"
#include "QuellbrightOLPD/src/Olpd.h"
#include "common/forms/TfmMain.h"
#include "platform/win/files.h"
#include "tests/olpd/FakeFactory.h"
#include "tests/support/Controls.h"
#include "tests/support/QtApp.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiHooks.h"

namespace {

// Redirects the program's data folder and registry through environment variables, so that RunOlpd
// reads and writes only under the temporary folder's paths set here. FakeFactory records each
// load, and MessageRecorder holds the messages that the history test searches.
class OlpdStart : public ::testing::Test {
protected:
    void SetUp() override {
        qb::test::EnsureQtApp();
        setenv("QB_COMMON_APPDATA", dir.Path().c_str(), 1);
        setenv("QB_REGISTRY_FILE", dir.File("no-registry.ini").c_str(), 1);
    }
    // Environment variables belong to the whole process, so they are removed before a later test
    // can pick up this test's folder.
    void TearDown() override {
        unsetenv("QB_COMMON_APPDATA");
        unsetenv("QB_REGISTRY_FILE");
    }
    // Has to match the path the program builds below QB_COMMON_APPDATA, or prepared settings would
    // go unread.
    std::string IniPath() { return dir.File("torvane/Quellbright_OL_PD/torvane.ini"); }
    // Call before RunOlpd. The folder is created here because the program has not run yet; each
    // setting in the argument ends with its own CRLF.
    void WriteSettings(const std::string& lines) {
        qb::fs::CreateDirectories(dir.File("torvane/Quellbright_OL_PD"));
        qb::fs::WriteFileAtomic(IniPath(), "[Quellbright_OL_PD]\r\n" + lines);
    }
    static std::string ReadFile(const std::string& path) {
        std::string text;
        qb::fs::ReadWholeFile(path, &text);
        return text;
    }

    qb::test::TempDir dir;
    qb::test::MessageRecorder messages;
    qb::test::FakeFactory factory;
};

TEST_F(OlpdStart, WizardComesBeforeTheFirstLoadAndClosingWritesEveryDefault) {
    std::vector<std::string> modals;
    // Starts at -1 so that a wizard that never appears cannot pass for one shown after 0 loads.
    int loadsWhenWizardShown = -1;
    qb::test::ModalAnswer answer([&](qb::ui::Form& form) {
        modals.push_back(form.objectName().toStdString());
        // The count is taken while the wizard is open, because by the end of the run the list
        // holds all 8 loads.
        if (form.objectName() == "fmWizard") loadsWhenWizardShown = static_cast<int>(factory.loads.size());
    });
    // The checks inside the callback would pass unnoticed if it were never called; this flag
    // exposes that.
    bool looped = false;
    RunOlpd(factory.Spec(), [&](TfmMain& main) {
        looped = true;
        auto* pages = qb::test::Control<qb::ui::PageControl>(&main, "spMain");
        // A failed ASSERT leaves only the lambda, so the checks after RunOlpd still run.
        ASSERT_EQ(pages->PageCount(), 6);
        for (int i = 0; i < 6; ++i) EXPECT_TRUE(pages->TabVisible(pages->Page(i))) << i;
        EXPECT_EQ(pages->ActivePageIndex(), 0);
        EXPECT_EQ(main.Caption(), "Quellbright for Outlook and Palm Desktop");
        // Pictures of every page for whoever looks at QB_GRAB_DIR.
        for (int i = 0; i < 6; ++i) {
            pages->SetActivePageIndex(i);
            QCoreApplication::processEvents();
            qb::ui::GrabWidget(&main, "fmMain_" + pages->Page(i)->objectName().toStdString());
        }
    });
    EXPECT_TRUE(looped);
    ASSERT_EQ(modals.size(), 1u);
    EXPECT_EQ(modals[0], "fmWizard");
    EXPECT_EQ(loadsWhenWizardShown, 0);
    // Both sides of all four data types were loaded under the wait window,
    // which named what was loading.
    ASSERT_EQ(factory.loads.size(), 8u);
    // Each entry is the wait window's text, a bar, then the status file path, which is empty in
    // this run. Palm Desktop loads before Outlook for contacts, and index 7 is the Outlook side of
    // the fourth type.
    EXPECT_EQ(factory.loads[0], "Loading Palm Desktop Contacts...|");
    EXPECT_EQ(factory.loads[1], "Loading Microsoft Outlook Contacts...|");
    EXPECT_EQ(factory.loads[7], "Loading Microsoft Outlook Notes...|");
    EXPECT_EQ(CxCommWaitWindow::Current(), nullptr);

    const std::string golden =
        ReadFile(std::string(std::getenv("QB_TEST_SOURCE_DIR")) + "/tests/olpd/data/torvane-defaults.ini");
    // Without this, an unreadable golden file could compare equal to an ini that was never
    // written.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(ReadFile(IniPath()), golden);
}

TEST_F(OlpdStart, NoWizardWhenSwitchedOffAndTheAgentsStatusFileFollowsTheWaitWindow) {
    // OLMode=2 is what separates this run from the default of 1 and gives the Outlook loads a
    // status file. SyncDate=0 and SyncNote=0 leave two types, hence 2 x 2 = 4 loads below.
    WriteSettings("ShowWizard=0\r\nOLMode=2\r\nSyncDate=0\r\nSyncNote=0\r\n");
    int modals = 0;
    // Counts every modal form, so the check for 0 rules out other dialogs as well as the wizard.
    qb::test::ModalAnswer answer([&](qb::ui::Form&) { ++modals; });
    RunOlpd(factory.Spec(), [&](TfmMain& main) {
        auto* pages = qb::test::Control<qb::ui::PageControl>(&main, "spMain");
        EXPECT_FALSE(pages->TabVisible(pages->Page(2)));  // calendar off
        EXPECT_FALSE(pages->TabVisible(pages->Page(4)));  // notes off
    });
    EXPECT_EQ(modals, 0);
    // Contacts and tasks only; the Outlook side loads with the agent's
    // status file, whose lines the wait window shows.
    ASSERT_EQ(factory.loads.size(), 4u);
    const std::string folder = dir.File("torvane/Quellbright_OL_PD/");
    EXPECT_EQ(factory.loads[0], "Loading Palm Desktop Contacts...|");
    EXPECT_EQ(factory.loads[1], "Loading Microsoft Outlook Contacts...|" + folder + "MAPIAddrStatus.dat");
    EXPECT_EQ(factory.loads[3], "Loading Microsoft Outlook Tasks...|" + folder + "MAPITaskStatus.dat");
    // The file is read after the run, so this shows that the user's 0 was not replaced by the
    // default of 1.
    EXPECT_NE(ReadFile(IniPath()).find("ShowWizard=0\r\n"), std::string::npos);
}

TEST_F(OlpdStart, ADamagedHistoryIsKeptAsideAndTheUserToldOnce) {
    WriteSettings("ShowWizard=0\r\n");
    const std::string history = dir.File("torvane/Quellbright_OL_PD/synchis.dat");
    // The length is given explicitly because the bytes contain NULs: 4 + 4 + 3 = 11. Built from
    // the literal alone, the string would end after its first byte.
    const std::string damaged("\x05\0\0\0\x03\0\0\0abc", 11);
    ASSERT_TRUE(qb::fs::WriteFileAtomic(history, damaged));
    // Filters by wording so that unrelated messages do not upset the count. It reads the recorder
    // at each call, so it serves both runs.
    auto historyMessages = [&] {
        std::vector<std::string> found;
        for (const auto& m : messages.messages)
            if (m.text.find("synchronization history") != std::string::npos) found.push_back(m.text);
        return found;
    };
    RunOlpd(factory.Spec(), [](TfmMain&) {});
    std::vector<std::string> told = historyMessages();
    // Stops the test here on a wrong count, since told[0] is read next.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(history), std::string::npos) << told[0];
    // The damaged file must be gone from its usual path, or the second run would meet it again.
    EXPECT_FALSE(qb::fs::FileExists(history));
    // The next start has a new history and nothing to say about it.
    messages.messages.clear();
    // Uses the same folder as the first run; the recorder was emptied just before, so anything
    // found now comes from this start.
    RunOlpd(factory.Spec(), [](TfmMain&) {});
    EXPECT_TRUE(historyMessages().empty());
}

}  // namespace
