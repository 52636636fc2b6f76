// The program's field-mapping dialog and detail views: its configuration
// bound to AppSettings, and the detail opener by side and data type.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "QuellbrightOLPD/src/AppSettings.h"
#include "QuellbrightOLPD/src/Olpd.h"
#include "common/forms/core/PairSpec.h"
#include "common/forms/TfmCustomLabel.h"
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
    ASSERT_EQ(c.pages.size(), 2u);
    EXPECT_EQ(c.pages[0].name, "tPD");
    EXPECT_EQ(c.pages[0].ids, AppSettings.PDCustomID);
    EXPECT_TRUE(static_cast<bool>(c.pages[0].fields));
    EXPECT_EQ(c.pages[1].name, "tGG");
    EXPECT_EQ(c.pages[1].ids, AppSettings.OLCustomID);
    EXPECT_EQ(c.pages[1].labelButton, "btnOLLabel");
    EXPECT_EQ(c.firstPage, 1);
    ASSERT_EQ(c.labels.sides.size(), 1u);
    EXPECT_EQ(c.labels.sides[0].labels, AppSettings.OLCustomLabel);
    EXPECT_FALSE(c.labels.emptyKeepsLabel);
    const std::pair<std::string, std::string> texts[] = {
        {c.heading, "Set Palm Desktop and Outlook Contacts Custom Field Mapping"},
        {c.line1, "If the custom field mapping information is not set, the Palm Desktop Contacts custom fields will "
                  "be sync with Outlook Contacts"},
        {c.pages[0].intro, "In this sheet, you may choose which Outlook Contacts fields should be mapped to Palm "
                           "Desktop Contacts custom fields."},
        {c.pages[0].heading, "Outlook Fields ==> Palm Desktop Custom Fields"},
        {c.pages[1].caption, "Outlook Contacts Field Mapping"},
        {c.pages[1].intro, "In this sheet, you may choose which Palm Desktop Contacts fields should be mapped to "
                           "Outlook Contacts custom fields."},
        {c.pages[1].heading, "Palm Desktop Fields ==> Outlook User-Defined Fields"},
        {c.pages[1].comboName, "cbOLCustom"},
        {c.pages[1].labelButtonCaption, "Edit Outlook Contacts Custom Labels"},
        {c.labels.sides[0].title, "Set Outlook Custom Field Labels"},
        {c.labels.sides[0].line1, "When convert Palm Desktop fields to Outlook Contact user-defined fields, you may "
                                  "specify the label information"},
    };
    for (const auto& [actual, expected] : texts) EXPECT_EQ(actual, expected);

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

TEST_F(OlpdDetail, TheDialogsShowTheProgramsTextsAndTheLabelsGoToTheSettings) {
    auto label = [](Form& f, const char* name) { return f.findChild<Label*>(name)->Caption(); };
    std::vector<std::string> shown;
    qb::test::ModalAnswer answer([&](Form& form) {
        shown.push_back(form.objectName().toStdString());
        if (form.objectName() == "fmAddrFieldMap") {
            auto& m = static_cast<TfmAddrFieldMap&>(form);
            EXPECT_EQ(m.Caption(), "Contacts Custom Field Mapping");
            EXPECT_EQ(m.lblHeading->Caption(), "Set Palm Desktop and Outlook Contacts Custom Field Mapping");
            EXPECT_EQ(m.lblLine1->Caption(),
                      "If the custom field mapping information is not set, the Palm Desktop Contacts custom fields "
                      "will be sync with Outlook Contacts");
            EXPECT_EQ(m.lblLine2->Caption(),
                      "custom fields. Otherwise, the custom fields will be sync with the options you specified here.");
            EXPECT_EQ(m.Sheet(0)->Caption(), "Palm Desktop Contacts Field Mapping");
            EXPECT_EQ(label(m, "tPDIntro"),
                      "In this sheet, you may choose which Outlook Contacts fields should be mapped to Palm Desktop "
                      "Contacts custom fields.");
            EXPECT_EQ(label(m, "tPDHeading"), "Outlook Fields ==> Palm Desktop Custom Fields");
            EXPECT_EQ(m.Sheet(1)->Caption(), "Outlook Contacts Field Mapping");
            EXPECT_EQ(label(m, "tGGIntro"),
                      "In this sheet, you may choose which Palm Desktop Contacts fields should be mapped to Outlook "
                      "Contacts custom fields.");
            EXPECT_EQ(label(m, "tGGHeading"), "Palm Desktop Fields ==> Outlook User-Defined Fields");
            EXPECT_EQ(m.LabelButton(1)->Caption(), "Edit Outlook Contacts Custom Labels");
            EXPECT_EQ(m.LabelButton(0), nullptr);
            m.btnLabelClick(1);
            m.SetModalResult(mrCancel);
            return;
        }
        auto& l = static_cast<TfmCustomLabel&>(form);
        EXPECT_EQ(l.lblTitle->Caption(), "Set Outlook Custom Field Labels");
        EXPECT_EQ(l.lblLine1->Caption(),
                  "When convert Palm Desktop fields to Outlook Contact user-defined fields, you may specify the label "
                  "information");
        EXPECT_EQ(l.edtCustomLabel[3]->Text(), "Custom 4");
        l.edtCustomLabel[3]->clear();
        l.edtCustomLabel[0]->setText(QString(40, QChar('x')));
        l.btnOKClick();
    });
    EXPECT_EQ(RunFieldMappingDialog(nullptr, true, true), mrCancel);
    EXPECT_EQ(shown, (std::vector<std::string>{"fmAddrFieldMap", "fmCustomLabel"}));
    EXPECT_STREQ(AppSettings.OLCustomLabel[3], "");
    EXPECT_EQ(std::string(AppSettings.OLCustomLabel[0]), std::string(31, 'x'));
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
    using namespace qb::core;
    const PairSpec spec = MakeOlpdSpec();
    std::vector<std::string> shown;
    qb::test::ModalAnswer answer([&](Form& form) { shown.push_back(form.objectName().toStdString()); });
    tagCommAddrRec addr{};
    tagCommDateRec date{};
    tagCommTaskRec task{};
    tagCommNoteRec note{};
    void* records[4] = {&addr, &date, &task, &note};
    for (Side side : {kFirst, kSecond}) {
        for (int type = 0; type < kDataTypes; ++type)
            spec.side[side].showDetail(nullptr, static_cast<DataType>(type), records[type], nullptr);
    }
    // Nothing for a row without a record or an unknown type.
    spec.side[kFirst].showDetail(nullptr, kContacts, nullptr, nullptr);
    ShowOlpdDetail(nullptr, kSecond, static_cast<DataType>(5), &addr, nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"fmPDAddrDetail", "fmPDDateDetail", "fmPDTaskDetail", "fmPDNoteDetail",
                                               "fmOLAddrDetail", "fmOLDateDetail", "fmOLTaskDetail",
                                               "fmOLNoteDetail"}));
}

}  // namespace
