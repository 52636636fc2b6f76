// Every program's options dialog on the running window: after OK, exactly
// the sides whose source changed are loaded again (also with a data type
// switched off), and the conflict radios store their actions.
#include <QTest>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/forms/TfmMain.h"
#include "tests/support/Controls.h"
#include "tests/support/ProgramSuites.h"

namespace {

using qb::core::DataType;
using qb::core::Side;
using Reloads = std::vector<std::pair<DataType, Side>>;

}  // namespace

namespace {

// Runs a case: the program starts with its settings and more, the options
// dialog is changed as the case says and closed with OK; the sides loaded
// again, in order.
Reloads RunCase(qb::test::ProgramRun& run, const qb::test::OptionCase& c, const std::string& more, bool inspect) {
    // The two strings are joined without a separator, so a case's settings must end with a line
    // break before more can follow.
    run.WriteStarted(c.settings + more);
    qb::test::ProgramFakes& fakes = run.fakes;
    const qb::test::ProgramRow& row = run.Row();
    Reloads reloaded;
    EXPECT_TRUE(run.RunProgram([&](TfmMain& main) {
        // The counts are taken once the program is running, so the loads of the start itself are
        // not mistaken for reloads.
        int before[qb::core::kDataTypes][2];
        for (int t = 0; t < qb::core::kDataTypes; ++t)
            for (int s = 0; s < 2; ++s) before[t][s] = fakes.Loads(static_cast<Side>(s), static_cast<DataType>(t));
        int shown = 0;
        qb::test::ModalAnswer answer([&](qb::ui::Form& form) {
            ++shown;
            ASSERT_EQ(form.objectName(), "fmOption");
            // Runs before the edit, so it sees the dialog as the settings filled it in.
            if (inspect && row.options.inspect) row.options.inspect(form);
            if (c.edit) c.edit(form);
            qb::ui::GrabWidget(&form, "fmOption_" + row.name);
            QTest::mouseClick(qb::test::Control<qb::ui::Button>(&form, "btnOK"), Qt::LeftButton);
        });
        main.miToolOption->onClick();
        // Exactly one dialog: none means the command did nothing, and two would mean that OK led
        // to another one.
        EXPECT_EQ(shown, 1);
        // A side counts as loaded again when its number of loads has grown, and is listed once
        // however often it was loaded.
        for (int t = 0; t < qb::core::kDataTypes; ++t)
            for (int s = 0; s < 2; ++s)
                if (fakes.Loads(static_cast<Side>(s), static_cast<DataType>(t)) > before[t][s])
                    reloaded.emplace_back(static_cast<DataType>(t), static_cast<Side>(s));
    }));
    std::sort(reloaded.begin(), reloaded.end());
    return reloaded;
}

// Puts a row's list into the order RunCase returns, by data type and then by side, so rows may
// list their reloads in any order.
Reloads Sorted(Reloads r) {
    std::sort(r.begin(), r.end());
    return r;
}

}  // namespace

TEST_P(ProgramOptions, OkLoadsAgainTheSidesWhoseSourceChanged) {
    // An empty list would let the loop pass without checking anything.
    ASSERT_FALSE(Row().options.cases.empty());
    bool first = true;
    for (const qb::test::OptionCase& c : Row().options.cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RunCase(*this, c, "", first),
                  Sorted(c.reloaded));
        first = false;
    }
}

TEST_P(ProgramOptions, WithContactsSwitchedOffTheSameChangesLoadOnlyTheOthers) {
    if (!Row().spec().type[qb::core::kContacts].enabled) GTEST_SKIP() << "the contacts cannot be switched off";
    for (const qb::test::OptionCase& c : Row().options.cases) {
        SCOPED_TRACE(c.what);
        // The same expectation without the contacts: a case that reloads contacts and calendar
        // must now reload the calendar alone.
        Reloads want;
        for (const auto& r : c.reloaded)
            if (r.first != qb::core::kContacts) want.push_back(r);
        EXPECT_EQ(RunCase(*this, c, "SyncAddr=0\r\n", false),
                  Sorted(want));
        // Unlike the reloads above, this total includes the start, so contacts that are switched
        // off may not be loaded even then.
        EXPECT_EQ(fakes.Loads(qb::core::kFirst, qb::core::kContacts) + fakes.Loads(qb::core::kSecond, qb::core::kContacts),
                  0);
        // The counts add up over the cases; without clearing them, one failing case would make the
        // later ones fail too.
        fakes.loads.clear();
    }
}

TEST_P(ProgramOptions, TheConflictRadiosStoreTheirActions) {
    ASSERT_FALSE(Row().options.conflict.empty());
    for (const qb::test::ConflictRadio& c : Row().options.conflict) {
        SCOPED_TRACE(c.radio);
        // Each radio begins from freshly written settings, so the choice of the one before cannot
        // carry over.
        WriteStarted();
        EXPECT_TRUE(RunProgram([&](TfmMain& main) {
            qb::test::ModalAnswer answer([&](qb::ui::Form& form) {
                auto* radio = qb::test::Control<qb::ui::RadioButton>(&form, c.radio);
                if (!radio) return;
                // A row may leave the caption empty, and then only the stored action is checked.
                if (!c.caption.empty()) EXPECT_EQ(radio->text().toStdString(), c.caption);
                radio->SetChecked(true);
                QTest::mouseClick(qb::test::Control<qb::ui::Button>(&form, "btnOK"), Qt::LeftButton);
            });
            main.miToolOption->onClick();
        }));
        const std::string ini = ReadSettings();
        // The line end is part of the search, so that an action of 1 is not found in a line that
        // stores 12.
        EXPECT_NE(ini.find("ConfAction=" + std::to_string(c.action) + "\r\n"), std::string::npos);
        EXPECT_NE(ini.find("ActionAlways=" + std::to_string(c.always) + "\r\n"), std::string::npos);
    }
}
