// Every program's main window on fakes, as its user sees it: its menus, its
// pages, lists and mode radios, the page it opens on, and a data type
// switched off.
#include <QCoreApplication>
#include <string>
#include <vector>

#include "common/forms/DashboardView.h"
#include "common/forms/TfmMain.h"
#include "tests/support/Controls.h"
#include "tests/support/MainMenus.h"
#include "tests/support/ProgramSuites.h"

namespace {

using qb::core::DataType;

// The key of a data type's switch.
const char* const kSyncKey[qb::core::kDataTypes] = {"SyncAddr", "SyncDate", "SyncTask", "SyncNote"};

// The rows name pages by object name, which does not depend on the caption shown.
std::string PageName(const TfmMain& main) { return main.spMain->ActivePage()->objectName().toStdString(); }

// The View menu's entries that are ticked.
std::vector<std::string> TickedViews(const TfmMain& main) {
    // The order is dashboard, history, then the data types. Entries that are null are skipped.
    std::vector<std::string> out;
    std::vector<qb::ui::MenuItem*> items = {main.miViewBoard, main.miViewHistory};
    for (qb::ui::MenuItem* item : main.miViewType) items.push_back(item);
    for (qb::ui::MenuItem* item : items)
        if (item && item->isChecked()) out.push_back(item->objectName().toStdString());
    return out;
}
// The View menu's entry of a page.
std::string ViewOf(const TfmMain& main, const std::string& page) {
    // The dashboard page can be null, so it is tested before its name is read. A page that matches
    // nothing gives "?", which equals no entry's name and so fails the comparison in the caller.
    if (main.tDashBoard && main.tDashBoard->objectName().toStdString() == page) return main.miViewBoard->objectName().toStdString();
    if (page == "tHistory") return main.miViewHistory->objectName().toStdString();
    for (int t = 0; t < qb::core::kDataTypes; ++t)
        if (main.tType[t]->objectName().toStdString() == page) return main.miViewType[t]->objectName().toStdString();
    return "?";
}

}  // namespace

TEST_P(ProgramWindow, TheMainMenusAreThisProgramsOwn) {
    WriteStarted();
    // The check on the result matters: if the program ended before its window, the body would not
    // run and its expectations would pass unseen.
    EXPECT_TRUE(RunProgram([&](TfmMain& main) { EXPECT_EQ(qb::test::MainMenuCaptions(&main), Row().window.menus); }));
}

TEST_P(ProgramWindow, TheWindowHasThisProgramsPagesListsAndModes) {
    const qb::test::WindowRow& w = Row().window;
    WriteStarted();
    EXPECT_TRUE(RunProgram([&](TfmMain& main) {
        EXPECT_EQ(main.Caption(), w.caption);
        qb::ui::PageControl* pages = main.spMain;
        // Hidden pages are listed as well, each with its visibility, so a page that is missing,
        // extra, out of order or wrongly shown makes the lists differ.
        std::vector<std::pair<std::string, bool>> shown;
        for (int i = 0; i < pages->PageCount(); ++i)
            shown.emplace_back(pages->Page(i)->objectName().toStdString(), pages->TabVisible(pages->Page(i)));
        EXPECT_EQ(shown, w.pages);
        EXPECT_EQ(PageName(main), w.startPage);
        for (const std::string& name : w.controls) EXPECT_TRUE(qb::test::HasControl(&main, name)) << name;
        for (const std::string& name : w.absent) EXPECT_FALSE(qb::test::HasControl(&main, name)) << name;
        for (const qb::test::RadioRow& r : w.radios) {
            SCOPED_TRACE(main.Spec().type[r.type].caption);
            // Starting left of and above the window lets the first radio stand anywhere in it.
            QPoint last(-1, -1);
            for (const auto& [name, caption] : r.radios) {
                auto* radio = qb::test::Control<qb::ui::RadioButton>(&main, name);
                // Without the radio there is nothing to compare; `last` stays as it was and the
                // next one is measured against the radio before.
                if (!radio) continue;
                EXPECT_EQ(radio->text().toStdString(), caption) << name;
                // Each stands right of or below the one before.
                const QPoint at = radio->mapTo(&main, QPoint(0, 0));
                // After a radio at (10, 50), one at (10, 70) or (90, 50) passes, but one at the
                // same spot fails, so radios laid on top of each other are found.
                EXPECT_TRUE(at.x() > last.x() || at.y() > last.y()) << name;
                last = at;
                // Every radio is compared, not just the ticked one, so a second tick in the group
                // fails as well.
                EXPECT_EQ(radio->Checked(), name == r.ticked) << name;
            }
        }
        // An empty caption in the row means that the label is not checked.
        if (!w.dateModeCaption.empty()) {
            EXPECT_EQ(qb::test::Control<qb::ui::Label>(&main, "lblDateMode")->Caption(), w.dateModeCaption);
        }
        // Here an empty list is a statement of its own: the program must not have the combo box at
        // all.
        if (w.globalModes.empty()) {
            EXPECT_FALSE(qb::test::HasControl(&main, "cbGlobalMode"));
        } else if (auto* global = qb::test::Control<qb::ui::ComboBox>(&main, "cbGlobalMode")) {
            std::vector<std::string> items;
            for (int i = 0; i < global->Count(); ++i) items.push_back(global->ItemText(i));
            EXPECT_EQ(items, w.globalModes);
        }
    }));
}

// Switches off one data type per round, with settings written anew each time, so that the other
// types stay as they were and their loads can be seen.
TEST_P(ProgramWindow, ASwitchedOffTypeHasNoPageNoLoadAndItsViewEntryDoesNothing) {
    const qb::core::PairSpec spec = Row().spec();
    bool switched = false;
    for (int i = 0; i < qb::core::kDataTypes; ++i) {
        const auto t = static_cast<DataType>(i);
        // A data type without a switch is always on.
        if (!spec.Shown(t) || !spec.type[t].enabled) continue;
        switched = true;
        SCOPED_TRACE(spec.type[t].caption);
        WriteStarted(std::string(kSyncKey[t]) + "=0\r\n");
        // The fakes live on from round to round; loads left from the round before would spoil both
        // counts below.
        fakes.loads.clear();
        EXPECT_TRUE(RunProgram([&](TfmMain& main) {
            EXPECT_FALSE(main.spMain->TabVisible(main.tType[t]));
            EXPECT_FALSE(main.miViewType[t]->isEnabled());
            const int before = main.spMain->ActivePageIndex();
            // The handler is called directly, which gets past the disabled state that would stop a
            // real click. So the handler itself must leave the page alone.
            main.miViewType[t]->onClick();
            EXPECT_EQ(main.spMain->ActivePageIndex(), before);
        }));
        EXPECT_EQ(fakes.Loads(qb::core::kFirst, t) + fakes.Loads(qb::core::kSecond, t), 0);
        // Some other type must have loaded, or the zero above would also hold for a program that
        // loads nothing.
        EXPECT_FALSE(fakes.loads.empty());
    }
    if (!switched) GTEST_SKIP() << "the program's data types cannot be switched off";
}

// Each case is checked twice: in the window for the page it opens on, and in the settings after
// the run for what was stored at exit.
TEST_P(ProgramWindow, TheWindowOpensOnTheStoredPage) {
    const qb::test::WindowRow& w = Row().window;
    for (const qb::test::StartPageCase& c : w.startPages) {
        SCOPED_TRACE(c.settings);
        WriteStarted(c.settings);
        EXPECT_TRUE(RunProgram([&](TfmMain& main) {
            EXPECT_EQ(PageName(main), c.page);
            // The expected list has one name, so a tick left on a second entry fails too.
            EXPECT_EQ(TickedViews(main), std::vector<std::string>{ViewOf(main, c.page)});
        }));
        const std::string ini = ReadSettings();
        // A negative index means that no page line may be stored. Otherwise the line is sought
        // with its line end, so that an expected 1 is not found in "PageIndex=12".
        if (c.storedAtExit < 0) EXPECT_EQ(ini.find("PageIndex="), std::string::npos);
        else EXPECT_NE(ini.find("PageIndex=" + std::to_string(c.storedAtExit) + "\r\n"), std::string::npos);
    }
    // A change of page is kept as the program counts its pages.
    WriteStarted();
    // The page is changed through the menu entry, and the settings are read only after the run has
    // ended.
    EXPECT_TRUE(RunProgram([&](TfmMain& main) {
        main.miViewHistory->onClick();
        EXPECT_EQ(PageName(main), "tHistory");
    }));
    const std::string ini = ReadSettings();
    // The row gives the history page's number, as it can differ between programs; negative again
    // means that nothing is stored.
    if (w.historyIndex < 0) EXPECT_EQ(ini.find("PageIndex="), std::string::npos);
    else EXPECT_NE(ini.find("PageIndex=" + std::to_string(w.historyIndex) + "\r\n"), std::string::npos);
}

// ---- texts ----------------------------------------------------------------

TEST_P(ProgramTexts, EveryPassSaysWhatItDid) {
    const qb::core::PairSpec spec = GetParam().spec();
    // A row without passes fails here, since the loop would otherwise run zero times and the test
    // would pass without checking anything.
    ASSERT_FALSE(GetParam().texts.passes.empty());
    for (const qb::test::PassTextRow& c : GetParam().texts.passes) {
        SCOPED_TRACE(spec.type[c.type].caption);
        const qb::core::PassTexts& p = spec.type[c.type].pass;
        // A null text in the row leaves that text unchecked; doneWhenSilent is the exception and
        // is compared for every pass.
        if (c.startLog) {
            EXPECT_EQ(p.startLog, c.startLog);
        }
        // The arrays count modes from 0 and the failure message from 1, so history[2] is reported
        // as mode 3.
        for (int m = 0; m < 3; ++m)
            if (c.history[m]) {
                EXPECT_EQ(p.history[m], c.history[m]) << "mode " << m + 1;
            }
        for (int m = 0; m < 2; ++m)
            if (c.nothingSelected[m]) {
                EXPECT_EQ(p.nothingSelected[m], c.nothingSelected[m]) << "mode " << m + 1;
            }
        if (c.nothingFound) {
            EXPECT_EQ(p.nothingFound, c.nothingFound);
        }
        if (c.done) {
            EXPECT_EQ(p.done, c.done);
        }
        EXPECT_EQ(p.doneWhenSilent, c.doneWhenSilent);
        if (c.endLog) {
            EXPECT_EQ(p.endLog, c.endLog);
        }
    }
}

TEST_P(ProgramTexts, EverySideSaysWhatItLoadsAndWrites) {
    const qb::core::PairSpec spec = GetParam().spec();
    if (GetParam().texts.sides.empty()) GTEST_SKIP() << "no side texts in the row";
    for (const qb::test::SideTextRow& c : GetParam().texts.sides) {
        SCOPED_TRACE(spec.side[c.side].name + " " + spec.type[c.type].caption);
        const qb::core::SideTypeSpec& t = spec.side[c.side].type[c.type];
        // Pairs each expected text with the address of the actual one, so one loop serves them
        // all. A new text needs only a line here; a null expectation is skipped.
        const std::pair<const char*, const std::string*> texts[] = {
            {c.what, &t.what},
            {c.initLog, &t.initLog},
            {c.loadMessage, &t.loadMessage},
            {c.loadFailText, &t.loadFailText},
            {c.loadOkLog, &t.loadOkLog},
            {c.submitWait, &t.submitWait},
            {c.submitError, &t.pass.submitErrorFormat},
            {c.submitOkLog, &t.pass.submitOkLog},
            {c.saveFailMessage, &t.pass.saveFailMessage},
            {c.notLoaded, &t.pass.notLoaded},
        };
        for (const auto& [want, actual] : texts)
            if (want) {
                EXPECT_EQ(*actual, want);
            }
    }
}

TEST_P(ProgramTexts, SyncAllRunsThesePassesAndCountsEach) {
    const qb::core::PairSpec spec = GetParam().spec();
    std::vector<std::pair<DataType, std::string>> actual;
    // The order counts: the lists are compared whole, so a pass that is missing, extra or moved
    // fails just as a wrong line does.
    for (DataType t : spec.syncAll) actual.emplace_back(t, spec.type[t].syncAllLine);
    EXPECT_EQ(actual, GetParam().texts.syncAll);
}
