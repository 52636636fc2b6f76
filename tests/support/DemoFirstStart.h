// The first start of a program on the demo data with the demo's own
// settings, as a newcomer meets it after "./run.sh --reset PROGRAM": the
// start-up wizard shows every login and database the demo gave the program
// (a password in a password edit), OK takes them, and the window loads every
// side without a message and counts what the README's table says.
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <functional>
#include <set>
#include <string>

#include "demo/DemoBuilder.h"
#include "demo/DemoRecords.h"
#include "demo/DemoSettings.h"
#include "tests/support/Controls.h"
#include "common/forms/TfmMain.h"
#include "tests/support/UiHooks.h"
#include "tests/support/WizardSteps.h"

namespace qb::test {

// run starts the program as its main() does (RunGgpd with the program's
// pair spec), handing the loaded window to its argument instead of the message
// loop. The demo's data folders, the key of its passwords and the agent
// folder must be the process's (QB_COMMON_APPDATA, QB_USER_KEY_FILE, the
// stores the program reads). program: "QBGGPD".
using FirstStartRun = std::function<void(const std::function<void(TfmMain&)>& loop)>;

// notShown: the demo's keys the wizard has no place for (the options dialog
// edits them).
inline void ExpectFirstStartShowsTheDemo(const FirstStartRun& run, const qb::demo::DemoLayout& layout,
                                         const std::string& program, const std::set<std::string>& notShown = {}) {
    const qb::demo::DemoProgram* p = nullptr;
    for (const qb::demo::DemoProgram& row : qb::demo::DemoPrograms())
        if (program == row.program) p = &row;
    ASSERT_NE(p, nullptr) << program;
    int wizards = 0;
    bool looped = false;
    std::set<std::string> texts, passwords;
    MessageRecorder messages;
    ModalAnswer answer([&](qb::ui::Form& form) {
        if (form.objectName() != "fmWizard") {
            ADD_FAILURE() << "the first start showed " << form.objectName().toStdString();
            form.SetModalResult(qb::ui::mrCancel);
            return;
        }
        ++wizards;
        // Each page shows what it holds once it is entered.
        FinishWizard(form, [&](TfmWizard& wizard, int step) {
            for (qb::ui::Edit* edit : wizard.findChildren<qb::ui::Edit*>())
                (edit->echoMode() == QLineEdit::Password ? passwords : texts).insert(edit->Text());
            qb::ui::GrabWidget(&wizard, "fmWizard_demo_" + program + (step ? "_" + std::to_string(step + 1) : ""));
        });
    });
    run([&](TfmMain& main) {
        looped = true;
        for (const qb::ui::MessageRequest& m : messages.messages) ADD_FAILURE() << m.caption << ": " << m.text;
        for (int t = 0; t < qb::demo::kDemoTypes; ++t) {
            const auto type = static_cast<qb::demo::DemoType>(t);
            if (!main.Spec().Shown(static_cast<qb::core::DataType>(t))) continue;  // not the program's
            const qb::demo::DemoCounts want = qb::demo::PairCounts(p->first, p->second, type);
            const int* c = main.Core().Counts(static_cast<qb::core::DataType>(t));
            EXPECT_EQ((qb::demo::DemoCounts{c[0], c[1], c[2], c[3]}), want) << "data type " << t;
        }
        qb::ui::GrabWidget(&main, "fmMain_demo_" + program);
    });
    EXPECT_TRUE(looped);
    EXPECT_EQ(wizards, 1);
    for (const qb::demo::DemoSetting& s : qb::demo::DemoSettingsOf(layout, p->section)) {
        if (s.value == "1" || notShown.count(s.key)) continue;  // a switch, or not the wizard's
        EXPECT_TRUE((s.secret ? passwords : texts).count(s.value)) << s.key << " = " << s.value;
    }
}

}  // namespace qb::test
