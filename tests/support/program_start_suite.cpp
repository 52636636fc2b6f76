// Every program's start-up on fakes, in a data folder of its own: the wizard
// comes before the first load and a first start writes every default, the
// .NET Framework question ends the program on Cancel without writing
// anything, when the wizard shows, what the wizard takes before the load,
// and a damaged history.
#include <QCoreApplication>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "common/forms/DialogParts.h"
#include "common/forms/TfmMain.h"
#include "common/forms/TfmWizard.h"
#include "platform/win/files.h"
#include "tests/support/Controls.h"
#include "tests/support/ProgramSuites.h"
#include "tests/support/WizardSteps.h"

namespace {

using qb::core::DataType;
using qb::core::kCalendar;
using qb::core::Side;

// Each text begins with its expected beginning, one for one.
void ExpectBeginnings(const std::vector<std::string>& texts, const std::vector<std::string>& beginnings) {
    EXPECT_EQ(texts.size(), beginnings.size()) << ::testing::PrintToString(texts);
    for (size_t i = 0; i < texts.size() && i < beginnings.size(); ++i)
        EXPECT_EQ(texts[i].rfind(beginnings[i], 0), 0u) << texts[i];
}

void PictureEveryPage(TfmMain& main, const std::string& program) {
    auto* pages = qb::test::Control<qb::ui::PageControl>(&main, "spMain");
    const int active = pages->ActivePageIndex();
    for (int i = 0; i < pages->PageCount(); ++i) {
        if (!pages->TabVisible(pages->Page(i))) continue;
        pages->SetActivePageIndex(i);
        QCoreApplication::processEvents();
        qb::ui::GrabWidget(&main, "fmMain_" + program + "_" + pages->Page(i)->objectName().toStdString());
    }
    pages->SetActivePageIndex(active);
}

}  // namespace

TEST_P(ProgramStart, AFirstStartShowsTheWizardBeforeAnyLoadAndWritesEveryDefault) {
    const qb::test::StartRow& s = Row().start;
    // The golden file with the lines the wizard fills in.
    const auto withWizardDefaults = [&](std::string text) {
        for (const std::string& line : s.wizardDefaults) {
            const std::string key = "\r\n" + line.substr(0, line.find('=') + 1);
            const size_t at = text.find(key);
            EXPECT_NE(at, std::string::npos) << line;
            if (at == std::string::npos) continue;
            const size_t end = text.find("\r\n", at + key.size());
            text.replace(at + 2, end - at - 2, Expand(line));
        }
        return text;
    };
    ExpectTheWizardFirstAndEveryDefaultWritten(
        [&] { return RunProgram([&](TfmMain& main) { PictureEveryPage(main, Row().name); }); },
        [&] { return fakes.loads.size(); }, Row().settings.golden, withWizardDefaults);
    std::vector<std::string> loads;
    for (const std::string& l : s.firstLoads) loads.push_back(Expand(l));
    EXPECT_EQ(fakes.loads, loads);
    ExpectBeginnings(Told(), s.firstTold);
}

TEST_P(ProgramStart, WithoutTheDotNetKeyCancelEndsTheProgramWithoutWritingItsSettings) {
    const qb::test::StartRow& s = Row().start;
    if (!s.dotNet) GTEST_SKIP() << "the program does not ask for the .NET Framework";
    // The main window is made first and says what it says on this machine;
    // then the question comes.
    ExpectTheDotNetQuestionDecides(
        [&] {
            const bool ran = RunProgram();
            std::vector<std::string> said;
            for (size_t i = 0; i < s.machineSays.size() && i < messages.messages.size(); ++i)
                said.push_back(messages.messages[i].text);
            ExpectBeginnings(said, s.machineSays);
            return ran;
        },
        std::vector<int>(s.machineSays.size(), qb::ui::IDOK));
}

TEST_P(ProgramStart, TheWizardShowsWhenTheSettingsSaySo) {
    ASSERT_FALSE(Row().start.wizard.empty());
    for (const qb::test::WizardCase& c : Row().start.wizard) {
        SCOPED_TRACE(c.settings);
        WriteSettings(Expand(c.settings));
        EXPECT_EQ(qb::test::FormsShown("fmWizard", [&] { RunProgram(); }), c.shown ? 1 : 0);
    }
}

TEST_P(ProgramStart, TheWizardTakesTheLoginAndTheDataTypesBeforeTheLoad) {
    const qb::test::StartRow& s = Row().start;
    // A program without data-type switches loads every data type it has.
    const bool switches = Row().spec().type[kCalendar].enabled != nullptr;
    // With and without the .NET Framework, where the program asks for it:
    // the wizard says which (without it, after the question whether to go
    // on) and works the same.
    std::vector<bool> dotNet = {true};
    if (s.dotNet) dotNet.push_back(false);
    for (const bool found : dotNet) {
        SCOPED_TRACE(found ? "with the .NET Framework" : "without the .NET Framework");
        Registry(found);
        WriteSettings(s.wizardBefore);
        messages.messages.clear();
        fakes.loads.clear();
        bool filled = false;
        qb::test::ModalAnswer answer([&](qb::ui::Form& form) {
            if (form.objectName() != "fmWizard") return;
            // Page by page where the wizard has several.
            filled = qb::test::FinishWizard(form, [&](TfmWizard& wiz, int step) {
                if (step > 0) {
                    if (s.fillWizardPage) s.fillWizardPage(wiz, step);
                    qb::ui::GrabWidget(&wiz, "fmWizard_" + Row().name + "_" + std::to_string(step + 1) +
                                                 (found ? "" : "_nodotnet"));
                    return;
                }
                if (s.dotNet) {
                    auto* state = qb::test::Control<qb::ui::Label>(&wiz, "lblDotNet");
                    EXPECT_EQ(state->Caption(), found ? "OK" : "Not Found!");
                    EXPECT_EQ(qb::forms::LabelColour(state), found ? qb::forms::kFoundColour : RGB(255, 0, 0));
                }
                if (s.fillWizard) s.fillWizard(wiz);
                if (switches) qb::test::Control<qb::ui::CheckBox>(&wiz, "cbSyncDate")->SetChecked(false);
                qb::test::Control<qb::ui::CheckBox>(&wiz, "cbShow")->SetChecked(false);
                qb::ui::GrabWidget(&wiz, "fmWizard_" + Row().name + (found ? "" : "_nodotnet"));
            });
        });
        std::vector<DataType> loaded;
        RunProgram([&](TfmMain& main) {
            EXPECT_NE(main.spMain->TabVisible(main.tType[kCalendar]), switches);
            if (main.Spec().dashboard) EXPECT_FALSE(qb::test::Control<QWidget>(&main, "btnDateSync")->isEnabled());
            for (int t = 0; t < qb::core::kDataTypes; ++t)
                if (main.Spec().Enabled(static_cast<DataType>(t))) loaded.push_back(static_cast<DataType>(t));
        });
        EXPECT_TRUE(filled);
        // Both sides of every other data type were loaded, the calendar not
        // at all (where it can be switched off).
        EXPECT_EQ(std::count(loaded.begin(), loaded.end(), kCalendar), switches ? 0 : 1);
        EXPECT_FALSE(loaded.empty());
        for (DataType t : loaded)
            for (Side side : {qb::core::kFirst, qb::core::kSecond}) EXPECT_EQ(fakes.Loads(side, t), 1) << t;
        if (switches) {
            EXPECT_EQ(fakes.Loads(qb::core::kFirst, kCalendar) + fakes.Loads(qb::core::kSecond, kCalendar), 0);
        }
        if (!s.wizardLoads.empty()) {
            std::vector<std::string> loads;
            for (const std::string& l : s.wizardLoads) loads.push_back(Expand(l));
            EXPECT_EQ(fakes.loads, loads);
        }
        std::vector<std::string> told = s.machineSays;
        if (!found) told.push_back(qb::test::kDotNetQuestion);
        ExpectBeginnings(Told(), told);
        const std::string ini = ReadSettings();
        EXPECT_NE(ini.find("ShowWizard=0\r\n"), std::string::npos);
        if (switches) {
            EXPECT_NE(ini.find("SyncDate=0\r\n"), std::string::npos);
        }
        for (const std::string& line : s.wizardStored) EXPECT_NE(ini.find(line + "\r\n"), std::string::npos) << line;
        if (!s.typedSecret.empty()) EXPECT_EQ(ini.find(s.typedSecret), std::string::npos);
        if (!s.secretKey.empty()) {
            EXPECT_NE(ini.find(s.secretKey + "="), std::string::npos);
            EXPECT_EQ(ini.find(s.secretKey + "=\r\n"), std::string::npos);
        }
    }
}

TEST_P(ProgramStart, ADamagedHistoryIsKeptAsideAndTheUserToldOnce) {
    WriteStarted();
    const std::string history = Expand(std::string(qb::test::kDataFolder) + "synchis.dat");
    ASSERT_TRUE(qb::fs::WriteFileAtomic(history, std::string("\x05\0\0\0\x03\0\0\0abc", 11)));
    auto historyMessages = [&] {
        std::vector<std::string> found;
        for (const std::string& m : Told())
            if (m.find("synchronization history") != std::string::npos) found.push_back(m);
        return found;
    };
    EXPECT_TRUE(RunProgram());
    const std::vector<std::string> told = historyMessages();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(history), std::string::npos) << told[0];
    EXPECT_FALSE(qb::fs::FileExists(history));
    // The next start has a new history and nothing to say about it.
    EXPECT_TRUE(RunProgram());
    EXPECT_TRUE(historyMessages().empty());
}
