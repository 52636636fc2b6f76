// The main window of the Outlook / ACT! program on fake sides: the options
// dialog's ACT! login and opportunity switches and what they load again, the
// field-mapping dialog and where the mapping goes.
#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "QuellbrightOLACT/src/AppSettings.h"
#include "QuellbrightOLACT/src/Olact.h"
#include "common/ACT/CxACTAddr.h"
#include "common/forms/TfmAddrFieldMap.h"
#include "common/forms/TfmMain.h"
#include "common/forms/TfmOption.h"
#include "common/misc/Base64.h"
#include "platform/win/files.h"
#include "tests/olact/OlactFakes.h"
#include "tests/support/Controls.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/ProgramEnv.h"
#include "tests/support/MainMenus.h"
#include "tests/support/QtApp.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiHooks.h"

namespace {

class OlactMain : public ::testing::Test, public qb::test::ProgramEnv {
protected:
    OlactMain() : ProgramEnv("Quellbright_OL_ACT") {}
    void SetUp() override {
        WriteSettings("ShowWizard=0\r\nPadName=/data/a.pad\r\nUserName=Alex\r\nSavePassword=1\r\nACTPassword=" +
                      Base64EncodeText("pw") + "\r\n" + extra);
        fakes.addrSeed[0] = {qb::test::MakeContact("Ann", "Lee", "ann@example.com", "Boss")};
        fakes.addrSeed[1] = {qb::test::MakeContact("Ann", "Lee", "ann@example.com", "Chief")};
    }
    // Runs the program; body gets the window once it is loaded.
    void Run(const std::function<void(TfmMain&)>& body) { RunOlact(fakes.Spec(), body); }
    // The ACT! loads since the last call.
    std::vector<std::string> ACTLoadsSince(size_t& mark) {
        std::vector<std::string> out;
        for (size_t i = mark; i < fakes.loads.size(); ++i)
            if (fakes.loads[i].rfind("ACT", 0) == 0) out.push_back(fakes.loads[i].substr(0, fakes.loads[i].find(' ')));
        mark = fakes.loads.size();
        return out;
    }

    std::string extra;
    qb::test::OlactFakes fakes;
};

TEST_F(OlactMain, ALoginChangeLoadsEveryACTSideAgainAndOpportunitiesTheTasks) {
    struct Case {
        const char* what;
        std::function<void(TfmOption&)> edit;
        std::vector<std::string> reloaded;
    };
    const Case cases[] = {
        {"colours only", [](TfmOption& o) { o.cbShowColor->SetChecked(false); }, {}},
        {"password", [](TfmOption& o) { o.gbACTLogin->edtPassword->SetText("other"); },
         {"ACTAddr", "ACTDate", "ACTTask", "ACTNote"}},
        {"database", [](TfmOption& o) { o.gbACTLogin->edtPadName->SetText("/data/b.pad"); },
         {"ACTAddr", "ACTDate", "ACTTask", "ACTNote"}},
        {"opportunities", [](TfmOption& o) { o.gbACTLogin->cbOpp->click(); }, {"ACTTask"}},
        {"opportunity notes", [](TfmOption& o) { o.gbACTLogin->cbOppNotes->SetChecked(false); }, {"ACTTask"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();  // the settings as they were
        fakes.loads.clear();
        Run([&](TfmMain& main) {
            size_t mark = 0;
            EXPECT_EQ(ACTLoadsSince(mark).size(), 4u);
            qb::test::ModalAnswer answer([&](qb::ui::Form& form) {
                ASSERT_EQ(form.objectName(), "fmOption");
                auto& o = static_cast<TfmOption&>(form);
                ASSERT_NE(o.gbACTLogin, nullptr);
                EXPECT_EQ(o.gbACTLogin->edtUser->objectName(), "edtUser");
                EXPECT_EQ(o.gbACTLogin->edtPassword->echoMode(), QLineEdit::Password);
                EXPECT_EQ(o.cbSubFolder->text(), "Sync Outlook Sub-Folders");
                EXPECT_EQ(o.gbACTLogin->cbOpp->text(), "Sync ACT! Opportunities as Tasks");
                EXPECT_TRUE(o.gbACTLogin->cbOppNotes->isEnabled());
                EXPECT_TRUE(o.rbtnAction[3]->Checked());  // "Do Nothing" for ConfAction 3
                c.edit(o);
                qb::ui::GrabWidget(&o, "fmOption_olact");
                QTest::mouseClick(o.btnOK, Qt::LeftButton);
            });
            main.miToolOption->onClick();
            EXPECT_EQ(ACTLoadsSince(mark), c.reloaded);
            EXPECT_EQ(AppSettings.ACTPassword, std::string(c.what == std::string("password") ? "other" : "pw"));
        });
    }
}

TEST_F(OlactMain, UncheckingOpportunitiesDisablesTheNotesBoxAndKeepsItsValue) {
    Run([&](TfmMain& main) {
        qb::test::ModalAnswer answer([&](qb::ui::Form& form) {
            auto& o = static_cast<TfmOption&>(form);
            o.gbACTLogin->cbOpp->click();
            EXPECT_FALSE(o.gbACTLogin->cbOppNotes->isEnabled());
            QTest::mouseClick(o.btnOK, Qt::LeftButton);
        });
        main.miToolOption->onClick();
        EXPECT_EQ(AppSettings.Opp, 0);
        EXPECT_EQ(AppSettings.OppNotes, 1);
    });
}

TEST_F(OlactMain, FieldMappingShowsUnknownIdsAsNotSetAndReachesBothConnectors) {
    extra = "ACTCustomID1=200\r\nACTCustomID3=15\r\nOLCustomID2=200\r\n";
    SetUp();
    Run([&](TfmMain& main) {
        ASSERT_NE(main.miToolFieldMapping, nullptr);
        EXPECT_EQ(main.miToolFieldMapping->text().toStdString(), "Custom Field Mapping ...");
        int labels = 0;
        qb::test::ModalAnswer answer([&](qb::ui::Form& form) {
            if (form.objectName() == "fmCustomLabel") {
                ++labels;
                qb::ui::GrabWidget(&form, "fmCustomLabel_olact");
                return;
            }
            ASSERT_EQ(form.objectName(), "fmAddrFieldMap");
            auto& map = static_cast<TfmAddrFieldMap&>(form);
            ASSERT_NE(map.LabelButton(1), nullptr);
            EXPECT_EQ(map.LabelButton(1)->text().toStdString(), "Edit Outlook Contacts Custom Labels");
            map.LabelButton(1)->click();
            ASSERT_EQ(map.PageCount(), 2);
            EXPECT_EQ(map.Combo(0, 0)->objectName(), "cbACTCustom1");
            EXPECT_EQ(map.Combo(1, 0)->objectName(), "cbOLCustom1");
            EXPECT_EQ(map.Combo(0, 0)->Text(), "[Not Set]");
            EXPECT_EQ(map.Combo(1, 1)->Text(), "[Not Set]");
            EXPECT_EQ(map.Combo(0, 2)->Text(), "Business Phone");
            // The ACT! page offers the 89 ACT! fields and "[Not Set]".
            EXPECT_EQ(map.Combo(1, 0)->Count(), 90);
            qb::ui::GrabWidget(&map, "fmAddrFieldMap_olact");
            map.Combo(1, 3)->SetItemIndex(2);
            QTest::mouseClick(map.btnOK, Qt::LeftButton);
        });
        main.miToolFieldMapping->onClick();
        EXPECT_EQ(labels, 1);
        EXPECT_EQ(AppSettings.ACTCustomID[0], 0);
        EXPECT_EQ(AppSettings.OLCustomID[1], 0);
        EXPECT_EQ(AppSettings.ACTCustomID[2], 15);
        EXPECT_NE(AppSettings.OLCustomID[3], 0);
        EXPECT_EQ(CxACTAddrUtil::GetMappedCustomID(3), AppSettings.OLCustomID[3]);
    });
}

TEST_F(OlactMain, TheMainMenusAreThoseOfThisProgramInTheTable) {
    bool ran = false;
    Run([&](TfmMain& main) {
        ran = true;
        EXPECT_EQ(qb::test::MainMenuCaptions(&main), qb::test::ProgramMainMenus().at("QBOLACT"));
    });
    EXPECT_TRUE(ran);
}

}  // namespace
