// The main window of the Outlook / ACT! program on fake sides: what only its
// options dialog and field mapping do (the opportunity switches, the
// mapping going to both contact connectors).
#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "QuellbrightOLACT/src/AppSettings.h"
#include "QuellbrightOLACT/src/Olact.h"
#include "common/ACT/CxACTAddr.h"
#include "common/forms/TfmAddrFieldMap.h"
#include "common/forms/TfmMain.h"
#include "common/forms/TfmOption.h"
#include "tests/olact/OlactRow.h"
#include "tests/support/Controls.h"
#include "tests/support/ProgramSuites.h"
#include "tests/support/UiHooks.h"

namespace {

class OlactMain : public ::testing::Test, public qb::test::ProgramRun {
protected:
    OlactMain() : ProgramRun(OlactRow()) {
        fakes.addrSeed[0] = {qb::test::MakeContact("Ann", "Lee", "ann@example.com", "Boss")};
        fakes.addrSeed[1] = {qb::test::MakeContact("Ann", "Lee", "ann@example.com", "Chief")};
    }
};

TEST_F(OlactMain, UncheckingOpportunitiesDisablesTheNotesBoxAndKeepsItsValue) {
    WriteStarted();
    EXPECT_TRUE(RunProgram([&](TfmMain& main) {
        qb::test::ModalAnswer answer([&](qb::ui::Form& form) {
            auto& o = static_cast<TfmOption&>(form);
            o.gbACTLogin->cbOpp->click();
            EXPECT_FALSE(o.gbACTLogin->cbOppNotes->isEnabled());
            QTest::mouseClick(o.btnOK, Qt::LeftButton);
        });
        main.miToolOption->onClick();
        EXPECT_EQ(AppSettings.Opp, 0);
        EXPECT_EQ(AppSettings.OppNotes, 1);
    }));
}

TEST_F(OlactMain, TheMappingShowsTheStoredFieldsAndReachesBothContactConnectors) {
    WriteStarted("ACTCustomID1=200\r\nACTCustomID3=15\r\nOLCustomID2=200\r\n");
    EXPECT_TRUE(RunProgram([&](TfmMain& main) {
        ASSERT_NE(main.miToolFieldMapping, nullptr);
        EXPECT_EQ(main.miToolFieldMapping->text().toStdString(), "Custom Field Mapping ...");
        qb::test::ModalAnswer answer([&](qb::ui::Form& form) {
            if (form.objectName() != "fmAddrFieldMap") return;
            auto& map = static_cast<TfmAddrFieldMap&>(form);
            EXPECT_EQ(map.Combo(0, 0)->Text(), "[Not Set]");
            EXPECT_EQ(map.Combo(1, 1)->Text(), "[Not Set]");
            EXPECT_EQ(map.Combo(0, 2)->Text(), "Business Phone");
            map.Combo(1, 3)->SetItemIndex(2);
            QTest::mouseClick(map.btnOK, Qt::LeftButton);
        });
        main.miToolFieldMapping->onClick();
        EXPECT_EQ(AppSettings.ACTCustomID[0], 0);
        EXPECT_EQ(AppSettings.OLCustomID[1], 0);
        EXPECT_EQ(AppSettings.ACTCustomID[2], 15);
        EXPECT_NE(AppSettings.OLCustomID[3], 0);
        // The ACT! contact field table is process-wide.
        EXPECT_EQ(CxACTAddrUtil::GetMappedCustomID(3), AppSettings.OLCustomID[3]);
    }));
}

// The ACT! page lists the Outlook fields only through the object model (in
// MAPI mode their stored choices are kept); a side without its contacts
// connector offers none.
TEST(OlactFieldMap, TheOutlookFieldsAreOfferedOnlyThroughTheObjectModel) {
    const TfmAddrFieldMapConfig mapi = OlactFieldMapConfig(true, false);
    EXPECT_FALSE(static_cast<bool>(mapi.pages[0].fields));
    EXPECT_TRUE(static_cast<bool>(mapi.pages[1].fields));
    const TfmAddrFieldMapConfig none = OlactFieldMapConfig(false, false);
    EXPECT_FALSE(static_cast<bool>(none.pages[0].fields));
    EXPECT_FALSE(static_cast<bool>(none.pages[1].fields));
}

}  // namespace
