// The program's run from start to shut-down, in-process, on a temporary data
// folder, with fake sides: the .NET Framework question, the wizard while the
// ACT! login is incomplete, one message for a missing login instead of one
// per data type, and the settings written at exit.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <cstdlib>
#include <string>
#include <vector>

#include "QuellbrightOLACT/src/AppSettings.h"
#include "QuellbrightOLACT/src/Olact.h"
#include "common/forms/ACTSide.h"
#include "common/forms/DialogParts.h"
#include "common/forms/TfmMain.h"
#include "common/forms/TfmWizard.h"
#include "common/misc/Base64.h"
#include "platform/win/files.h"
#include "platform/win/shell.h"
#include "tests/olact/OlactFakes.h"
#include "tests/support/Controls.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/ProgramEnv.h"
#include "tests/support/QtApp.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiHooks.h"

namespace {

// Each test gets a fresh fixture with its own temporary settings, recorded messages and fake
// sides. RunOlact is called in-process with the fakes' spec and a callback that takes the place of
// the main window's loop. A test acts on the window inside that callback, and looks at the
// settings file and the recorded loads once RunOlact has returned.
class OlactStart : public ::testing::Test, public qb::test::ProgramEnv {
protected:
    OlactStart() : ProgramEnv("Quellbright_OL_ACT") {}
    // A complete login kept in the file (the password in the older form).
    static std::string Login() {
        // Pad, user name and password are all given, and both the name and the password are marked
        // as saved. The wizard test below leaves out one of these at a time.
        return "PadName=/data/Quellbright.pad\r\nSaveUser=1\r\nUserName=Alex\r\nSavePassword=1\r\nACTPassword=" +
               Base64EncodeText("pw") + "\r\n";
    }
    // Counts the load entries that begin with the side's prefix. rfind with position 0 can match
    // only at the very start, so "ACT" counts "ACTAddr Loading ACT! Contacts..." once and does not
    // count an Outlook entry that mentions ACT! further on.
    int LoadsOf(const std::string& side) {
        int n = 0;
        for (const std::string& l : fakes.loads) n += l.rfind(side, 0) == 0 ? 1 : 0;
        return n;
    }

    // The loads list grows with every run on the same object, so a test that checks exact counts
    // over several runs needs a new OlactFakes for each.
    qb::test::OlactFakes fakes;
};

TEST_F(OlactStart, FirstStartShowsTheWizardAndAMissingLoginIsSaidOnce) {
    // The window can be examined only while RunOlact is inside its callback, so these checks are
    // kept in a lambda. The ASSERT in it leaves the lambda alone, and the test goes on after the
    // run.
    auto window = [&](TfmMain& main) {
        EXPECT_EQ(main.Caption(), "Quellbright for Outlook and ACT!");
        auto* pages = qb::test::Control<qb::ui::PageControl>(&main, "spMain");
        ASSERT_EQ(pages->PageCount(), 6);
        // With nothing switched off in the settings no page is hidden. The last test shows the
        // opposite for the calendar.
        for (int i = 0; i < 6; ++i) EXPECT_TRUE(pages->TabVisible(pages->Page(i))) << i;
        // Outlook left, ACT! right; "Outlook to ACT!" on.
        for (const char* name : {"lvOLAddr", "lvACTAddr", "lvOLTask", "lvACTTask", "lvOLNote", "lvACTNote",
                                 "btnFieldMap", "cbGlobalMode", "btnSyncAll"})
            EXPECT_NE(main.findChild<QWidget*>(name), nullptr) << name;
        for (const char* radio : {"rbtnAddrO2A", "rbtnDateO2A", "rbtnTaskO2A", "rbtnNoteO2A"})
            EXPECT_TRUE(qb::test::Control<qb::ui::RadioButton>(&main, radio)->Checked()) << radio;
        EXPECT_EQ(qb::test::Control<qb::ui::RadioButton>(&main, "rbtnAddrA2O")->text().toStdString(), "ACT! to Outlook");
        EXPECT_EQ(qb::test::Control<qb::ui::RadioButton>(&main, "rbtnAddrSync")->text().toStdString(), "Synchronize All");
        // Pending events are processed after each page change so that the page is laid out before
        // its picture is taken.
        for (int i = 0; i < 6; ++i) {
            pages->SetActivePageIndex(i);
            QCoreApplication::processEvents();
            qb::ui::GrabWidget(&main, "fmMain_olact_" + pages->Page(i)->objectName().toStdString());
        }
        pages->SetActivePageIndex(0);
    };
    // The helper gets the run and the load counter as callables, so it can start the program and
    // read the count at the moments it chooses.
    ExpectTheWizardFirstAndEveryDefaultWritten(
        [&] {
            // Stays false when the program ends before its main window, which is how the helper
            // learns whether the start went through.
            bool looped = false;
            RunOlact(fakes.Spec(), [&](TfmMain& main) {
                looped = true;
                window(main);
            });
            return looped;
        },
        [&] { return fakes.loads.size(); }, "tests/olact/data/torvane-defaults.ini");
    // Outlook is loaded; ACT! is not asked for anything without a login, and
    // that is said once.
    EXPECT_EQ(LoadsOf("OL"), 4);
    EXPECT_EQ(LoadsOf("ACT"), 0);
    // Asserted, not expected, because the next line reads the first message. Four data types
    // without a login must still give a single message.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, qb::forms::kACTLoginMissingText);
}

TEST_F(OlactStart, WithoutTheDotNetKeyCancelEndsTheProgramWithoutWritingItsSettings) {
    ExpectTheDotNetQuestionDecides([&] {
        bool looped = false;
        RunOlact(fakes.Spec(), [&](TfmMain&) { looped = true; });
        return looped;
    });
}

TEST_F(OlactStart, TheWizardShowsWhileTheLoginIsIncompleteWhateverShowWizardSays) {
    struct Case {
        std::string settings;
        bool wizard;
    };
    // The first two cases share a complete login, so ShowWizard alone decides. The other three
    // have ShowWizard=0 and lack one thing each: a saved password, the pad, or a saved user name.
    const Case cases[] = {
        {"ShowWizard=0\r\n" + Login(), false},
        {"ShowWizard=1\r\n" + Login(), true},
        // The password is not kept: every start asks for it.
        {"ShowWizard=0\r\nPadName=/a.pad\r\nUserName=Alex\r\nSavePassword=0\r\n", true},
        {"ShowWizard=0\r\nSavePassword=1\r\nACTPassword=" + Base64EncodeText("pw") + "\r\nUserName=Alex\r\n", true},
        {"ShowWizard=0\r\nPadName=/a.pad\r\nSaveUser=0\r\nUserName=Alex\r\nSavePassword=1\r\nACTPassword=" +
             Base64EncodeText("pw") + "\r\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        // The file is written anew for each case because a run writes its settings at exit, which
        // would carry over into the next.
        WriteSettings(c.settings);
        // Counts the wizards shown during the whole run, so an incomplete login must bring it up
        // exactly once. The empty callback is enough, since the wizard comes before the main
        // window's loop.
        EXPECT_EQ(qb::test::FormsShown("fmWizard", [&] { RunOlact(fakes.Spec(), [](TfmMain&) {}); }), c.wizard ? 1 : 0);
    }
}

TEST_F(OlactStart, TheWizardTakesTheLoginSubFoldersAndTheDataTypesBeforeTheLoad) {
    // With and without the .NET Framework: the wizard says which (without
    // it, after the question whether to go on) and works the same.
    struct Case {
        bool dotNet;
        std::string state;
        COLORREF colour;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {true, "OK", qb::forms::kFoundColour, {}},
        {false, "Not Found!", RGB(255, 0, 0), {qb::test::kDotNetQuestion}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Registry(c.dotNet);
        WriteSettings("SubFolder=1\r\n");
        // The messages belong to the fixture and outlast a case. Without this the second case
        // would also compare what the first one recorded.
        messages.messages.clear();
        qb::test::OlactFakes run;
        // Must exist before RunOlact starts, because the wizard is modal and the run waits in it
        // until this handler clicks OK.
        qb::test::ModalAnswer answer([&](qb::ui::Form& form) {
            if (form.objectName() != "fmWizard") return;
            auto& wiz = static_cast<TfmWizard&>(form);
            // The wizard form is shared between programs, and the parts a program does not use
            // stay null. Here the login group takes the place of the user combo box.
            EXPECT_EQ(wiz.cbUser, nullptr);
            ASSERT_NE(wiz.gbACTLogin, nullptr);
            ASSERT_NE(wiz.gbACTLogin->edtUser, nullptr);
            EXPECT_EQ(wiz.gbACTLogin->edtUser->objectName(), "edtUserName");
            EXPECT_EQ(wiz.gbACTLogin->edtPassword->echoMode(), QLineEdit::Password);
            EXPECT_EQ(wiz.gbACTLogin->cbSaveUser->text(), "Save User Name");
            EXPECT_EQ(wiz.gbACTLogin->cbSavePassword->text(), "Save Password");
            EXPECT_EQ(wiz.gbACTLogin->lblPad->Caption(), "What is ACT! PAD?");
            EXPECT_EQ(wiz.pnlDotNet->lblDotNet->Caption(), c.state);
            EXPECT_EQ(qb::forms::LabelColour(wiz.pnlDotNet->lblDotNet), c.colour);
            EXPECT_EQ(wiz.cbSyncNote->text(), "Sync Notes");
            // The sub-folder switch shows its setting and keeps the change.
            EXPECT_TRUE(wiz.cbSubFolder->Checked());
            wiz.cbSubFolder->SetChecked(false);
            wiz.gbACTLogin->edtPadName->SetText("/data/Quellbright.pad");
            wiz.gbACTLogin->edtUser->SetText("Alex Morgan");
            wiz.gbACTLogin->edtPassword->SetText("secret");
            // Has the password kept in the file, which the last two checks of this test rely on.
            wiz.gbACTLogin->cbSavePassword->SetChecked(true);
            // Switching the calendar off here must already count for this run: its page is hidden,
            // its button disabled, and three types on two sides make six loads instead of eight.
            wiz.cbSyncDate->SetChecked(false);
            wiz.cbShow->SetChecked(false);
            qb::ui::GrabWidget(&wiz, c.dotNet ? "fmWizard_olact" : "fmWizard_olact_nodotnet");
            QTest::mouseClick(wiz.btnOK, Qt::LeftButton);
        });
        RunOlact(run.Spec(), [&](TfmMain& main) {
            auto* pages = qb::test::Control<qb::ui::PageControl>(&main, "spMain");
            EXPECT_FALSE(pages->TabVisible(pages->Page(2)));
            EXPECT_FALSE(qb::test::Control<QWidget>(&main, "btnDateSync")->isEnabled());
        });
        // Contacts, tasks and notes of both sides; no calendar loader; the
        // ACT! loads show their agent's status file.
        EXPECT_EQ(run.loads.size(), 6u);
        EXPECT_EQ(run.date[0], nullptr);
        // The count check above does not stop the test, so this guards the two indexed reads that
        // follow.
        ASSERT_GE(run.loads.size(), 2u);
        EXPECT_EQ(run.loads[0].rfind("OLAddr ", 0), 0u);
        EXPECT_EQ(run.loads[1], "ACTAddr Loading ACT! Contacts...|" + run.DataFile("ACTAddrStatus.dat"));
        std::vector<std::string> told;
        // Comparing the whole list checks order and number too. In the first case it must be
        // empty, so the login typed into the wizard has to prevent the missing-login message.
        for (const qb::ui::MessageRequest& m : messages.messages) told.push_back(m.text);
        EXPECT_EQ(told, c.told);
        const std::string ini = ReadSettings();
        EXPECT_NE(ini.find("PadName=/data/Quellbright.pad\r\n"), std::string::npos);
        EXPECT_NE(ini.find("UserName=Alex Morgan\r\n"), std::string::npos);
        EXPECT_NE(ini.find("SavePassword=1\r\n"), std::string::npos);
        EXPECT_NE(ini.find("ShowWizard=0\r\n"), std::string::npos);
        EXPECT_NE(ini.find("SyncDate=0\r\n"), std::string::npos);
        EXPECT_NE(ini.find("SubFolder=0\r\n"), std::string::npos);
        // The password must not stand in the file as typed, and the next check rules out an empty
        // entry for it.
        EXPECT_EQ(ini.find("secret"), std::string::npos);
        EXPECT_EQ(ini.find("ACTPassword=\r\n"), std::string::npos);
    }
}

}  // namespace
