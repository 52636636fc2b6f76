// The program's field-mapping dialog and detail views: its configuration
// bound to AppSettings, and the detail opener by side and data type.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "QuellbrightOLPD/src/AppSettings.h"
#include "QuellbrightOLPD/src/OlpdDetail.h"
#include "QuellbrightOLPD/src/OlpdSides.h"
#include "common/palm/PalmAddrInfo.h"
#include "platform/ui/Form.h"
#include "tests/support/QtApp.h"
#include "tests/support/UiHooks.h"

using namespace qb::ui;

namespace {

class OlpdDetail : public ::testing::Test {
protected:
    void SetUp() override {
        qb::test::EnsureQtApp();
        PmAddrInfo::ResetAddrGeneration();
        m_saved = AppSettings;
        std::memset(&AppSettings, 0, sizeof AppSettings);
        for (int i = 0; i < 9; ++i) std::snprintf(AppSettings.OLCustomLabel[i], 32, "Custom %d", i + 1);
    }
    void TearDown() override {
        AppSettings = m_saved;
        PmAddrInfo::ResetAddrGeneration();
    }

private:
    tagAppSettings m_saved;
};

TEST_F(OlpdDetail, FieldMapConfigurationBindsTheSettingsWithTheProgramsTexts) {
    TfmAddrFieldMapConfig c = OlpdFieldMapConfig(true, true);
    EXPECT_EQ(c.heading, "Set Palm Desktop and Outlook Contacts Custom Field Mapping");
    EXPECT_EQ(c.line1,
              "If the custom field mapping information is not set, the Palm Desktop Contacts custom fields will be "
              "sync with Outlook Contacts");
    ASSERT_EQ(c.pages.size(), 2u);
    EXPECT_STREQ(c.pages[0].name, "tPD");
    EXPECT_STREQ(c.pages[0].heading, "Outlook Fields ==> Palm Desktop Custom Fields");
    EXPECT_EQ(c.pages[0].ids, AppSettings.PDCustomID);
    EXPECT_TRUE(static_cast<bool>(c.pages[0].fields));
    EXPECT_STREQ(c.pages[1].name, "tGG");
    EXPECT_STREQ(c.pages[1].caption, "Outlook Contacts Field Mapping");
    EXPECT_EQ(c.pages[1].ids, AppSettings.OLCustomID);
    EXPECT_STREQ(c.pages[1].labelButton, "btnOLLabel");
    EXPECT_EQ(c.firstPage, 1);
    ASSERT_EQ(c.labels.sides.size(), 1u);
    EXPECT_EQ(c.labels.sides[0].labels, AppSettings.OLCustomLabel);
    EXPECT_FALSE(c.labels.emptyKeepsLabel);

    // A side without its contacts connector offers no fields.
    TfmAddrFieldMapConfig none = OlpdFieldMapConfig(false, false);
    EXPECT_FALSE(static_cast<bool>(none.pages[0].fields));
    EXPECT_FALSE(static_cast<bool>(none.pages[1].fields));
}

TEST_F(OlpdDetail, AnUnknownStoredIdOpensAsNotSetAndOkStoresZero) {
    AppSettings.PDCustomID[2] = 9999;
    AppSettings.OLCustomID[0] = 1;  // "First Name" in every Palm Desktop generation
    std::string shown;
    qb::test::ModalAnswer answer([&](Form& form) {
        auto& m = static_cast<TfmAddrFieldMap&>(form);
        shown = m.pMap->ActivePage()->Caption();
        EXPECT_EQ(m.findChild<ComboBox*>("cbPDCustom3")->Text(), "[Not Set]");
        EXPECT_EQ(m.findChild<ComboBox*>("cbOLCustom1")->Text(), "First Name");
        m.btnOKClick();
    });
    EXPECT_EQ(RunFieldMappingDialog(nullptr, true, true), mrOk);
    EXPECT_EQ(shown, "Outlook Contacts Field Mapping");
    EXPECT_EQ(AppSettings.PDCustomID[2], 0);
    EXPECT_EQ(AppSettings.OLCustomID[0], 1);
}

TEST_F(OlpdDetail, WithTheMapiAgentsTheOutlookFieldsStayEmptyAndTheirSettingsAreKept) {
    AppSettings.PDCustomID[2] = 9999;
    qb::test::ModalAnswer answer([&](Form& form) {
        auto& m = static_cast<TfmAddrFieldMap&>(form);
        EXPECT_EQ(m.findChild<ComboBox*>("cbPDCustom3")->Count(), 0);
        m.btnOKClick();
    });
    EXPECT_EQ(RunFieldMappingDialog(nullptr, true, false), mrOk);
    EXPECT_EQ(AppSettings.PDCustomID[2], 9999);
}

TEST_F(OlpdDetail, TheDetailOpenerShowsTheViewOfTheSideAndType) {
    OlpdSideFactory factory;
    ConnectDetailViews(factory);
    std::vector<std::string> shown;
    qb::test::ModalAnswer answer([&](Form& form) { shown.push_back(form.objectName().toStdString()); });
    tagCommAddrRec addr{};
    tagCommDateRec date{};
    tagCommTaskRec task{};
    tagCommNoteRec note{};
    void* records[4] = {&addr, &date, &task, &note};
    for (int side = 0; side < 2; ++side) {
        for (int type = 1; type <= 4; ++type) factory.ShowDetail(nullptr, side, type, records[type - 1], nullptr);
    }
    // Nothing for a row without a record, an unknown side or type.
    factory.ShowDetail(nullptr, 0, 1, nullptr, nullptr);
    factory.ShowDetail(nullptr, 2, 1, &addr, nullptr);
    factory.ShowDetail(nullptr, 1, 5, &addr, nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"fmPDAddrDetail", "fmPDDateDetail", "fmPDTaskDetail", "fmPDNoteDetail",
                                               "fmOLAddrDetail", "fmOLDateDetail", "fmOLTaskDetail",
                                               "fmOLNoteDetail"}));
}

}  // namespace
