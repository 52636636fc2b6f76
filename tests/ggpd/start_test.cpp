// The program's run from start to shut-down, in-process, on a temporary data
// folder, with fake sides: the .NET Framework question, the wizard while the
// Google login is incomplete, the pages, and the settings written at exit.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <cstdlib>
#include <string>

#include "QuellbrightGGPD/src/AppSettings.h"
#include "QuellbrightGGPD/src/Ggpd.h"
#include "common/forms/TfmMain.h"
#include "common/forms/TfmWizard.h"
#include "common/forms/core/Settings.h"
#include "common/misc/Base64.h"
#include "platform/win/files.h"
#include "platform/win/shell.h"
#include "tests/ggpd/GgpdFakes.h"
#include "tests/support/Controls.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/ProgramEnv.h"
#include "tests/support/QtApp.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiHooks.h"

namespace {

// Each test runs the program through RunGgpd with fake Palm Desktop and Google sides and inspects
// the main window in a callback. Settings are written to a file before a run and read again after
// it, which is how choices made in the wizard or by a tab change are checked. The fakes record
// each load in order, so tests can tell what was loaded and whether the wizard came first. Modal
// forms have to be answered by a hook set up before the run. The fixture, with its load record, is
// new for each test.
class GgpdStart : public ::testing::Test, public qb::test::ProgramEnv {
protected:
    GgpdStart() : ProgramEnv("Quellbright_GG_PD") {}
    // A complete login kept in the file.
    static std::string Login() {
        // Both switches must be on or loading would drop the value beside them. The password is in
        // plain Base64, which the loader still reads, so this text does not depend on a user key.
        return "SaveEmail=1\r\nGGEmail=alex@example.com\r\nSavePassword=1\r\nGGPassword=" + Base64EncodeText("pw") +
               "\r\n";
    }

    // Seals a password under a second key and then points the environment back at the first one.
    // Without that last step the program would run with the sealing key and could open the
    // password.
    std::string OthersSecret() {
        setenv("QB_USER_KEY_FILE", dir.File("other/user.key").c_str(), 1);
        std::string sealed = qb::core::EncodeSecret("pw");
        setenv("QB_USER_KEY_FILE", dir.File("keys/user.key").c_str(), 1);
        return sealed;
    }

    qb::test::GgpdFakes fakes;
};

TEST_F(GgpdStart, FirstStartShowsTheWizardBeforeTheLoadAndClosingWritesEveryDefault) {
    // Runs inside the program, while the main window exists. A failed ASSERT leaves only this
    // lambda, and the run goes on to its end.
    auto window = [&](TfmMain& main) {
        EXPECT_EQ(main.Caption(), "Quellbright for Google and Palm Desktop");
        auto* pages = qb::test::Control<qb::ui::PageControl>(&main, "spMain");
        ASSERT_EQ(pages->PageCount(), 6);
        // Positions 3 and 4 are hidden, in line with tasks and notes being off by default. The
        // same goes for the two view menu items below.
        const bool visible[6] = {true, true, true, false, false, true};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(pages->TabVisible(pages->Page(i)), visible[i]) << i;
        EXPECT_FALSE(main.miViewType[2]->isVisible());
        EXPECT_FALSE(main.miViewType[3]->isVisible());
        // Palm Desktop left, Google right; "Palm Desktop to Google" on.
        EXPECT_NE(main.findChild<QWidget*>("lvPDAddr"), nullptr);
        EXPECT_NE(main.findChild<QWidget*>("lvGGAddr"), nullptr);
        EXPECT_TRUE(qb::test::Control<qb::ui::RadioButton>(&main, "rbtnAddrP2G")->Checked());
        EXPECT_TRUE(qb::test::Control<qb::ui::RadioButton>(&main, "rbtnDateP2G")->Checked());
        EXPECT_NE(main.findChild<QWidget*>("cbGCal"), nullptr);
        for (int i : {0, 1, 2, 5}) {
            pages->SetActivePageIndex(i);
            // Lets Qt handle the pending layout and paint events of the new page before its
            // picture is taken.
            QCoreApplication::processEvents();
            qb::ui::GrabWidget(&main, "fmMain_ggpd_" + pages->Page(i)->objectName().toStdString());
        }
        // The settings written at exit are compared with the defaults, so the run should not end
        // on the last page visited.
        pages->SetActivePageIndex(0);
    };
    // The load count is passed as a function, so the helper can read it at the moment it needs it,
    // not just before the run.
    ExpectTheWizardFirstAndEveryDefaultWritten(
        [&] {
            // Turns true only when RunGgpd reaches its callback, which tells a completed start
            // from one that ended early.
            bool looped = false;
            RunGgpd(fakes.Spec(), [&](TfmMain& main) {
                looped = true;
                window(main);
            });
            return looped;
        },
        [&] { return fakes.loads.size(); }, "tests/ggpd/data/torvane-defaults.ini");
    // Contacts, then the calendar; Palm Desktop first, Google with its
    // agent's status file.
    ASSERT_EQ(fakes.loads.size(), 4u);
    // An entry is the progress text, a bar and the status file. Palm Desktop has no status file,
    // so nothing follows its bar.
    EXPECT_EQ(fakes.loads[0], "Loading Palm Desktop Contacts...|");
    EXPECT_EQ(fakes.loads[1], "Loading Google Contacts...|" + fakes.DataFile("GAddrStatus.dat"));
    EXPECT_EQ(fakes.loads[2], "Loading Palm Desktop Calendar...|");
    EXPECT_EQ(fakes.loads[3], "Loading Google Calendar...|" + fakes.DataFile("GDateStatus.dat"));
    // No Palm Desktop on this machine: that is all the start-up says.
    ASSERT_EQ(messages.messages.size(), 1u);
    // rfind with position 0 tests only how the text begins; the rest of the message is left open.
    EXPECT_EQ(messages.messages[0].text.rfind("Can not find any Palm users in your desktop environment.", 0), 0u)
        << messages.messages[0].text;
}

TEST_F(GgpdStart, WithoutTheDotNetKeyCancelEndsTheProgramWithoutWritingItsSettings) {
    // The main window is made first, and says that there is no Palm Desktop
    // user here; then the question comes.
    ExpectTheDotNetQuestionDecides(
        [&] {
            bool looped = false;
            RunGgpd(fakes.Spec(), [&](TfmMain&) { looped = true; });
            // at() throws if no message was shown, so an empty list fails the test and is not read
            // out of bounds.
            EXPECT_EQ(messages.messages.at(0).text.rfind("Can not find any Palm users in your desktop environment.", 0),
                      0u)
                << messages.messages[0].text;
            return looped;
        },
        {qb::ui::IDOK});
}

TEST_F(GgpdStart, TheWizardShowsWhileTheLoginIsIncompleteWhateverShowWizardSays) {
    struct Case {
        std::string settings;
        bool wizard;
    };
    // The first two cases hold a complete login, and there ShowWizard decides. In the others it is
    // 0 and the wizard must come anyway. OthersSecret runs while this array is built, so the usual
    // key is back in place before the first start.
    const Case cases[] = {
        {"ShowWizard=0\r\n" + Login(), false},
        {"ShowWizard=1\r\n" + Login(), true},
        // The password is not kept: every start asks for it.
        {"ShowWizard=0\r\nSaveEmail=1\r\nGGEmail=alex@example.com\r\nSavePassword=0\r\n", true},
        {"ShowWizard=0\r\nSavePassword=1\r\nGGPassword=" + Base64EncodeText("pw") + "\r\nGGEmail=\r\n", true},
        // A stored password that does not open (sealed with another user's
        // key).
        {"ShowWizard=0\r\nGGEmail=alex@example.com\r\nSavePassword=1\r\nGGPassword=" + OthersSecret() + "\r\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        WriteSettings(c.settings);
        // The count must match exactly, so a wizard shown twice in one start fails as well.
        EXPECT_EQ(qb::test::FormsShown("fmWizard", [&] { RunGgpd(fakes.Spec(), [](TfmMain&) {}); }), c.wizard ? 1 : 0);
    }
}

TEST_F(GgpdStart, TheWizardTakesTheLoginAndTheDataTypesBeforeTheLoad) {
    // Has to exist before RunGgpd, because the wizard is modal and holds up the start until it is
    // answered. Other forms are passed over by name.
    qb::test::ModalAnswer answer([&](qb::ui::Form& form) {
        if (form.objectName() != "fmWizard") return;
        auto& wiz = static_cast<TfmWizard&>(form);
        // The wizard is shared code, and a control this program does not use is a null pointer.
        // The task and note boxes below are further examples.
        EXPECT_EQ(wiz.lblOLVer, nullptr);
        auto* email = qb::test::Control<qb::ui::Edit>(&wiz, "edtEmail");
        auto* password = qb::test::Control<qb::ui::Edit>(&wiz, "edtPassword");
        ASSERT_TRUE(email && password);
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        EXPECT_EQ(qb::test::Control<qb::ui::CheckBox>(&wiz, "cbSaveEmail")->text(), "Remember E-mail address");
        EXPECT_EQ(qb::test::Control<qb::ui::CheckBox>(&wiz, "cbSavePassword")->text(), "Remember Password");
        EXPECT_EQ(qb::test::Control<qb::ui::Label>(&wiz, "lblDotNet")->Caption(), "OK");
        EXPECT_EQ(wiz.cbSyncTask, nullptr);
        EXPECT_EQ(wiz.cbSyncNote, nullptr);
        email->SetText("alex@example.com");
        password->SetText("secret");
        // Needed for the password to reach the file, since this switch is off by default.
        qb::test::Control<qb::ui::CheckBox>(&wiz, "cbSavePassword")->SetChecked(true);
        wiz.cbSyncDate->SetChecked(false);
        wiz.cbShow->SetChecked(false);
        // Comes last, as the click accepts what the fields and boxes hold at that moment.
        QTest::mouseClick(wiz.btnOK, Qt::LeftButton);
    });
    RunGgpd(fakes.Spec(), [&](TfmMain& main) {
        auto* pages = qb::test::Control<qb::ui::PageControl>(&main, "spMain");
        // The choice made in the wizard is already in force when the main window is handed over.
        EXPECT_FALSE(pages->TabVisible(pages->Page(2)));
        EXPECT_FALSE(qb::test::Control<QWidget>(&main, "btnDateSync")->isEnabled());
    });
    // No calendar loader: only the contacts were loaded.
    EXPECT_EQ(fakes.loads.size(), 2u);
    EXPECT_EQ(fakes.date[0], nullptr);
    const std::string ini = ReadSettings();
    EXPECT_NE(ini.find("GGEmail=alex@example.com\r\n"), std::string::npos);
    EXPECT_NE(ini.find("SavePassword=1\r\n"), std::string::npos);
    EXPECT_NE(ini.find("ShowWizard=0\r\n"), std::string::npos);
    EXPECT_NE(ini.find("SyncDate=0\r\n"), std::string::npos);
    // Together with the next check this means that a password was stored, but not as readable
    // text.
    EXPECT_EQ(ini.find("secret"), std::string::npos);
    EXPECT_EQ(ini.find("GGPassword=\r\n"), std::string::npos);
}

// PageIndex counts only the pages this program shows: 0 dashboard, 1 contacts, 2 calendar, 3
// history. The page control has six positions, two of them hidden, so a stored 3 must not be taken
// as position 3.
TEST_F(GgpdStart, TheStoredPageCountsTheProgramsOwnPages) {
    struct Case {
        std::string settings;
        const char* page;
        int storedAtExit;  // only a change of tabs changes it
    };
    // Numbers 4 and 5 name no page, and 3 names none when the history is hidden, so the dashboard
    // opens. The number in the file stays as it was, because falling back is not a change of tabs.
    const Case cases[] = {
        {"PageIndex=1\r\n", "tAddr", 1},
        {"PageIndex=2\r\n", "tDate", 2},
        {"PageIndex=3\r\n", "tHistory", 3},
        {"PageIndex=4\r\n", "tDashboard", 4},
        {"PageIndex=5\r\n", "tDashboard", 5},
        {"PageIndex=3\r\nShowHistory=0\r\n", "tDashboard", 3},
        {"PageIndex=2\r\nShowHistory=0\r\n", "tDate", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        WriteSettings("ShowWizard=0\r\n" + Login() + c.settings);
        RunGgpd(fakes.Spec(), [&](TfmMain& main) {
            auto* pages = qb::test::Control<qb::ui::PageControl>(&main, "spMain");
            EXPECT_EQ(pages->ActivePage()->objectName().toStdString(), c.page);
        });
        // The line end belongs to the search, so that 1 is not found in a longer number.
        EXPECT_NE(ReadSettings().find("PageIndex=" + std::to_string(c.storedAtExit) + "\r\n"), std::string::npos);
    }
    // A tab change is stored as the tab's own index.
    WriteSettings("ShowWizard=0\r\n" + Login());
    // No PageIndex was given for this run, so the 3 found afterwards comes from the click.
    RunGgpd(fakes.Spec(), [&](TfmMain& main) { main.miViewHistory->onClick(); });
    EXPECT_NE(ReadSettings().find("PageIndex=3\r\n"), std::string::npos);
}

}  // namespace
