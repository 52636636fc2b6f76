// The first start of a program on the demo data with the demo's own
// settings, as a newcomer meets it after "./run.sh --reset PROGRAM": the
// start-up wizard shows every login and database the demo gave the program
// (a password in a password edit), OK takes them, and the window loads every
// side without a message and counts what the README's table says.
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <set>
#include <string>

#include "demo/DemoBuilder.h"
#include "demo/DemoRecords.h"
#include "demo/DemoSettings.h"
#include "tests/support/Controls.h"
#include "tests/support/DemoWindow.h"
#include "tests/support/UiHooks.h"

namespace qb::test {

// The demo's data folders and the key of its passwords must be the
// window's (QB_COMMON_APPDATA, QB_USER_KEY_FILE, and the stores the
// program reads). program: "QBGGPD".
inline void ExpectFirstStartShowsTheDemo(DemoWindow& window, const qb::demo::DemoLayout& layout,
                                         const std::string& program) {
    const qb::demo::DemoProgram* p = nullptr;
    for (const qb::demo::DemoProgram& row : qb::demo::DemoPrograms())
        if (program == row.program) p = &row;
    ASSERT_NE(p, nullptr) << program;
    int wizards = 0;
    std::set<std::string> texts, passwords;
    {
        ModalAnswer answer([&](qb::ui::Form& form) {
            if (form.objectName() != "fmWizard") {
                ADD_FAILURE() << "the first start showed " << form.objectName().toStdString();
                form.SetModalResult(qb::ui::mrCancel);
                return;
            }
            ++wizards;
            for (qb::ui::Edit* edit : form.findChildren<qb::ui::Edit*>())
                (edit->echoMode() == QLineEdit::Password ? passwords : texts).insert(edit->Text());
            qb::ui::GrabWidget(&form, "fmWizard_demo_" + program);
            QTest::mouseClick(Control<qb::ui::Button>(&form, "btnOK"), Qt::LeftButton);
        });
        window.Start();
    }
    EXPECT_EQ(wizards, 1);
    for (const qb::demo::DemoSetting& s : qb::demo::DemoSettingsOf(layout, p->section)) {
        if (s.value == "1") continue;  // a switch
        EXPECT_TRUE((s.secret ? passwords : texts).count(s.value)) << s.key << " = " << s.value;
    }
    for (const qb::ui::MessageRequest& m : window.startUp) ADD_FAILURE() << m.caption << ": " << m.text;
    for (int t = 0; t < qb::demo::kDemoTypes; ++t) {
        const qb::demo::DemoCounts want = qb::demo::PairCounts(p->first, p->second, static_cast<qb::demo::DemoType>(t));
        const qb::demo::DemoCounts got = window.Counts(static_cast<qb::core::DataType>(t));
        EXPECT_EQ(got, want) << "data type " << t;
    }
    qb::ui::GrabWidget(window.main.get(), "fmMain_demo_" + program);
}

}  // namespace qb::test
