// The Google / ACT! program's own start-up wizard: one OK asks at most one
// question, about the database, else the user, else the e-mail; Cancel keeps
// the wizard open with the focus in that edit, and the ACT! login asked
// before the e-mail stays stored.
#include <gtest/gtest.h>

#include <QTest>
#include <cstring>
#include <string>
#include <vector>

#include "QuellbrightGGACT/src/AppSettings.h"
#include "QuellbrightGGACT/src/Ggact.h"
#include "common/forms/TfmWizard.h"
#include "tests/support/Controls.h"
#include "tests/support/QtApp.h"
#include "tests/support/UiHooks.h"

namespace {

// Drives the real wizard through a table of cases: each one resets the global AppSettings to known
// old values, queues the answer to the expected question, types its logins into the modal form and
// presses OK. The hooks must exist before RunWizard is called, because that call returns only
// after the form has closed. What was asked, how the wizard ended and what reached AppSettings are
// compared afterwards.
TEST(GgactWizard, AsksAboutTheDatabaseTheUserThenTheEmailAndKeepsWhatItStored) {
    qb::test::EnsureQtApp();
    struct Case {
        const char* what;
        std::string pad, user, email;
        // 0 queues no answer, for the case in which no question is expected.
        int answer;
        std::string asked;  // the question's beginning; empty: none
        const char* focus;  // after a Cancel
        std::string storedPad, storedEmail;
    };
    const std::string padQ = "Invalid ACT! database name.";
    const std::string userQ = "Invalid ACT! user name.";
    const std::string mailQ = "Invalid Google account Email address.";
    const Case cases[] = {
        {"all given", "/a.pad", "Alex", "me@example.com", 0, "", nullptr, "/a.pad", "me@example.com"},
        {"no database and no e-mail, OK", "", "Alex", "", qb::ui::IDOK, padQ, nullptr, "", ""},
        {"no database, Cancel", "", "Alex", "", qb::ui::IDCANCEL, padQ, "edtPadName", "/old.pad", "old@example.com"},
        {"no user, Cancel", "/a.pad", "", "", qb::ui::IDCANCEL, userQ, "edtACTUserName", "/old.pad",
         "old@example.com"},
        {"no e-mail, Cancel", "/b.pad", "Alex", "", qb::ui::IDCANCEL, mailQ, "edtGGEmail", "/b.pad",
         "old@example.com"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // AppSettings is global, so without the reset a case would see what the one before it
        // stored. Zeroing also leaves GGPassword empty, which the Cancel cases check at the end.
        std::memset(&AppSettings, 0, sizeof AppSettings);
        std::strcpy(AppSettings.ACTPadName, "/old.pad");
        std::strcpy(AppSettings.GGEmail, "old@example.com");
        AppSettings.ShowWizard = 1;
        qb::test::MessageRecorder messages;
        if (c.answer) messages.answers = {c.answer};
        // A Google password of 255 characters is taken whole.
        const std::string password(255, 'g');
        qb::test::ModalAnswer answer([&](qb::ui::Form& form) {
            qb::test::SetEditText(&form, "edtPadName", c.pad);
            qb::test::SetEditText(&form, "edtACTUserName", c.user);
            qb::test::SetEditText(&form, "edtGGEmail", c.email);
            qb::test::SetEditText(&form, "edtGGPassword", password);
            qb::test::Control<qb::ui::CheckBox>(&form, "cbShow")->SetChecked(false);
            QTest::mouseClick(qb::test::Control<qb::ui::Button>(&form, "btnOK"), Qt::LeftButton);
            // A focus name marks the cases answered with Cancel: the wizard is still open then,
            // and the click on btnCancel ends the modal call.
            if (c.focus) {
                EXPECT_EQ(form.ModalResult(), qb::ui::mrNone);
                EXPECT_EQ(form.focusWidget(), qb::test::Control<QWidget>(&form, c.focus));
                QTest::mouseClick(qb::test::Control<qb::ui::Button>(&form, "btnCancel"), Qt::LeftButton);
            }
        });
        const int result = RunWizard(MakeGgactWizard(nullptr));
        EXPECT_EQ(result, c.focus ? qb::ui::mrCancel : qb::ui::mrOk);
        // Stops the test on a wrong count, so that messages[0] exists when it is read below.
        ASSERT_EQ(messages.messages.size(), c.asked.empty() ? 0u : 1u);
        if (!c.asked.empty()) {
            EXPECT_EQ(messages.messages[0].text.rfind(c.asked, 0), 0u) << messages.messages[0].text;
            EXPECT_EQ(messages.messages[0].caption, "Confirm");
        }
        EXPECT_EQ(std::string(AppSettings.ACTPadName), c.storedPad);
        EXPECT_EQ(std::string(AppSettings.GGEmail), c.storedEmail);
        EXPECT_EQ(std::string(AppSettings.GGPassword), c.focus ? "" : password);
        EXPECT_EQ(AppSettings.ShowWizard, c.focus ? 1 : 0);
    }
}

}  // namespace
