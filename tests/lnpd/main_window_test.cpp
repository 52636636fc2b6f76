// What the Lotus Notes / Palm Desktop program's window alone does, on
// fakes: a mode radio is read only by Start (leaving the window keeps the
// mode of the last Start), and the Notes task list's pop-up names its
// detail item its own way.
#include <QMenu>
#include <QTest>
#include <string>

#include "common/forms/TfmMain.h"
#include "tests/lnpd/LnpdRow.h"
#include "tests/support/Controls.h"
#include "tests/support/ProgramSuites.h"

namespace {

class LnpdWindow : public ::testing::Test, public qb::test::ProgramRun {
public:
    LnpdWindow() : ProgramRun(LnpdRow()) {}
};

TEST_F(LnpdWindow, AModeRadioCountsOnlyOnceStartIsPressed) {
    struct Case {
        const char* what;
        bool start;
        const char* stored;
    };
    const Case cases[] = {
        {"the radio alone", false, "TaskSyncMode=1\r\n"},
        {"the radio, then Start", true, "TaskSyncMode=3\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteStarted();
        EXPECT_TRUE(RunProgram([&](TfmMain& main) {
            main.ShowPage(main.PageOf(qb::core::kTasks));
            QTest::mouseClick(qb::test::Control<qb::ui::RadioButton>(&main, "rbtnTaskSync"), Qt::LeftButton);
            if (c.start) QTest::mouseClick(qb::test::Control<qb::ui::Button>(&main, "btnTaskStart"), Qt::LeftButton);
        }));
        EXPECT_NE(ReadSettings().find(c.stored), std::string::npos) << ReadSettings();
        Told();
    }
}

TEST_F(LnpdWindow, TheNotesTaskListNamesItsDetailItemItsOwnWay) {
    WriteStarted();
    EXPECT_TRUE(RunProgram([&](TfmMain& main) {
        const std::pair<const char*, const char*> menus[] = {{"pmPDAddr", "Detail &Information"},
                                                             {"pmLNAddr", "Detail &Information"},
                                                             {"pmPDTask", "Detail &Information"},
                                                             {"pmLNTask", "Detail &Informaiton"}};
        for (const auto& [name, caption] : menus) {
            auto* menu = qb::test::Control<QMenu>(&main, name);
            ASSERT_NE(menu, nullptr) << name;
            ASSERT_FALSE(menu->actions().isEmpty()) << name;
            EXPECT_EQ(menu->actions().back()->text().toStdString(), caption) << name;
        }
    }));
}

}  // namespace
