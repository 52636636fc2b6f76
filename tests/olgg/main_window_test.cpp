// What only the Outlook / Google program does, on fake sides: how a failed
// Outlook load is said in each Outlook mode, the field mapping with a label
// button on each page, and its one-page wizard.
#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "QuellbrightOLGG/src/AppSettings.h"
#include "QuellbrightOLGG/src/Olgg.h"
#include "common/forms/TfmAddrFieldMap.h"
#include "common/forms/TfmCustomLabel.h"
#include "common/forms/TfmMain.h"
#include "common/forms/TfmWizard.h"
#include "common/google/CxGContact.h"
#include "platform/win/files.h"
#include "tests/olgg/OlggRow.h"
#include "tests/support/Controls.h"
#include "tests/support/ProgramSuites.h"
#include "tests/support/UiHooks.h"

namespace {

using namespace qb::core;

class OlggMain : public ::testing::Test, public qb::test::ProgramRun {
protected:
    OlggMain() : ProgramRun(OlggRow()) {}
};

// The index of the item with this text; -1 when there is none.
int ItemNamed(qb::ui::ComboBox* combo, const std::string& text) {
    for (int i = 0; i < combo->Count(); ++i)
        if (combo->ItemText(i) == text) return i;
    return -1;
}

// Whether the debug log has a line of exactly this text.
bool HasLogLine(const std::string& log, const std::string& text) {
    for (size_t at = log.find("] - " + text); at != std::string::npos; at = log.find("] - " + text, at + 1)) {
        const size_t end = at + 4 + text.size();
        if (end == log.size() || log[end] == '\r' || log[end] == '\n') return true;
    }
    return false;
}

// A failed Outlook load says what failed in the words of the way Outlook is
// reached; an agent's own error is given as it stands.
TEST_F(OlggMain, AFailedOutlookLoadIsSaidInTheWordsOfItsMode) {
    struct Case {
        int olMode;
        DataType type;
        const char* agentError;
        const char* told;
        const char* logged;
    } cases[] = {
        {1, kContacts, "", "Failed to load Outlook Contacts data.", "Failed to load Outlook Contacts data."},
        {1, kCalendar, "", "Failed to load Outlook Calendar information.", "Failed to load Outlook Calendar information."},
        {2, kContacts, "", "Failed to load Outlook/Exchange Contacts data.",
         "Load Outlook/Exchange Contacts error:Failed to load Outlook/Exchange Contacts data."},
        {2, kCalendar, "", "Failed to load Outlook/Exchange Calendar data.",
         "Load Outlook/Exchange Calendar error:Failed to load Outlook/Exchange Calendar data."},
        {2, kContacts, "The MAPI profile cannot be opened.", "Error occurred: The MAPI profile cannot be opened.",
         "Load Outlook/Exchange Contacts error:Error occurred: The MAPI profile cannot be opened."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.olMode) + " " + c.told);
        for (bool& fails : fakes.loadFails[kFirst]) fails = false;
        for (std::string& error : fakes.lastError[kFirst]) error.clear();
        fakes.loadFails[kFirst][c.type] = true;
        fakes.lastError[kFirst][c.type] = c.agentError;
        const std::string log = Expand(std::string(qb::test::kDataFolder) + "appdebug.log");
        qb::fs::RemoveFile(log);
        WriteStarted("OLMode=" + std::to_string(c.olMode) + "\r\n");
        EXPECT_TRUE(RunProgram());
        EXPECT_EQ(Told(), std::vector<std::string>{c.told});
        std::string logged;
        qb::fs::ReadWholeFile(log, &logged);
        EXPECT_TRUE(HasLogLine(logged, c.logged)) << logged;
    }
}

// Outlook fields go into the Google custom fields and Google fields into the
// Outlook ones, each choice into its own slot; each page's label button
// edits its own side's labels, and the Google labels reach the Google
// contact conversion.
TEST_F(OlggMain, EachMappingReachesItsOwnSlotAndEachPageEditsItsOwnLabels) {
    WriteStarted();
    EXPECT_TRUE(RunProgram([&](TfmMain& main) {
        std::vector<std::string> labelTitles;
        std::vector<int32_t> googleIds;
        qb::test::ModalAnswer answer([&](qb::ui::Form& form) {
            if (form.objectName() == "fmCustomLabel") {
                auto& l = static_cast<TfmCustomLabel&>(form);
                labelTitles.push_back(l.lblTitle->Caption());
                l.edtCustomLabel[4]->setText(l.Side() == 1 ? "Outlook five" : "Google five");
                QTest::mouseClick(l.btnOK, Qt::LeftButton);
                return;
            }
            auto& map = static_cast<TfmAddrFieldMap&>(form);
            // Google custom field 5 from the Outlook field "Job Title".
            qb::ui::ComboBox* fifth = map.Combo(0, 4);
            const int jobTitle = ItemNamed(fifth, "Job Title");
            ASSERT_GT(jobTitle, 0);
            fifth->SetItemIndex(jobTitle);
            // Outlook user-defined field n from the n-th Google field.
            for (int n = 0; n < 9; ++n) {
                map.Combo(1, n)->SetItemIndex(n + 1);
                googleIds.push_back(map.Combo(1, n)->ItemObject(n + 1));
            }
            QTest::mouseClick(map.LabelButton(0), Qt::LeftButton);
            QTest::mouseClick(map.LabelButton(1), Qt::LeftButton);
            QTest::mouseClick(map.btnOK, Qt::LeftButton);
        });
        main.miToolFieldMapping->onClick();
        EXPECT_EQ(labelTitles,
                  (std::vector<std::string>{"Set Google Custom Field Labels", "Set Outlook Custom Field Labels"}));
        EXPECT_EQ(AppSettings.GGCustomID[4], 46);
        EXPECT_STREQ(AppSettings.GGCustomLabel[4], "Google five");
        EXPECT_STREQ(AppSettings.OLCustomLabel[4], "Outlook five");
        EXPECT_STREQ(CxGAddrUtil::GetMappedCustomLabel(4), "Google five");
        ASSERT_EQ(googleIds.size(), 9u);
        for (int slot = 0; slot < 9; ++slot) {
            EXPECT_EQ(AppSettings.OLCustomID[slot], googleIds[slot]) << slot;
            EXPECT_EQ(CxGAddrUtil::GetMappedCustomID(slot), googleIds[slot]) << slot;
        }
    }));
}

// Through the MAPI agents there is no Outlook field list: the Google page
// offers nothing and OK keeps what was stored.
TEST_F(OlggMain, WithoutTheObjectModelTheGooglePageKeepsItsStoredChoices) {
    WriteStarted("OLMode=2\r\nGGCustomID3=15\r\n");
    EXPECT_TRUE(RunProgram([&](TfmMain& main) {
        int offered = -1;
        qb::test::ModalAnswer answer([&](qb::ui::Form& form) {
            auto& map = static_cast<TfmAddrFieldMap&>(form);
            offered = map.Combo(0, 2)->Count();
            EXPECT_EQ(map.Combo(1, 0)->Count(), 92);
            QTest::mouseClick(map.btnOK, Qt::LeftButton);
        });
        QTest::mouseClick(qb::test::Control<qb::ui::Button>(&main, "btnFieldMap"), Qt::LeftButton);
        EXPECT_EQ(offered, 0);
        EXPECT_EQ(AppSettings.GGCustomID[2], 15);
    }));
}

// Of the wizard's two pictures only the text opens the home page; Cancel
// keeps every setting, OK with an empty login and no data type is taken as
// it is.
TEST_F(OlggMain, TheWizardsTextPictureOpensTheHomePageAndOkTakesWhatIsThere) {
    WriteStarted("SyncAddr=1\r\nSyncDate=1\r\n");
    EXPECT_TRUE(RunProgram([&](TfmMain& main) {
        qb::test::ModalAnswer cancel([&](qb::ui::Form& form) {
            auto& wiz = static_cast<TfmWizard&>(form);
            qb::ui::GrabWidget(&wiz, "fmWizard_QBOLGG_filled");
            opened.clear();
            QTest::mouseClick(wiz.imgLogo, Qt::LeftButton);
            EXPECT_TRUE(opened.empty());
            QTest::mouseClick(wiz.imgText, Qt::LeftButton);
            EXPECT_EQ(opened.size(), 1u);
            qb::test::Control<qb::ui::CheckBox>(&wiz, "cbSyncAddr")->SetChecked(false);
            QTest::mouseClick(wiz.btnCancel, Qt::LeftButton);
        });
        ShowOlggWizard(&main);
        EXPECT_EQ(AppSettings.SyncAddr, 1);

        qb::test::ModalAnswer ok([&](qb::ui::Form& form) {
            auto& wiz = static_cast<TfmWizard&>(form);
            qb::test::Control<qb::ui::Edit>(&wiz, "edtEmail")->SetText("");
            qb::test::Control<qb::ui::CheckBox>(&wiz, "cbSyncAddr")->SetChecked(false);
            qb::test::Control<qb::ui::CheckBox>(&wiz, "cbSyncDate")->SetChecked(false);
            QTest::mouseClick(wiz.btnOK, Qt::LeftButton);
        });
        ShowOlggWizard(&main);
        EXPECT_STREQ(AppSettings.GGEmail, "");
        EXPECT_EQ(AppSettings.SyncAddr, 0);
        EXPECT_EQ(AppSettings.SyncDate, 0);
        EXPECT_TRUE(OlggLoginMissing());
    }));
}

}  // namespace
