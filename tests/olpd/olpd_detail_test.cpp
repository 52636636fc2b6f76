// What only this program's field-mapping dialog does (with the MAPI agents the
// Outlook fields are not offered), and its detail opener by side and data
// type.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "QuellbrightOLPD/src/AppSettings.h"
#include "QuellbrightOLPD/src/Olpd.h"
#include "common/forms/core/PairSpec.h"
#include "common/palm/PalmAddrInfo.h"
#include "platform/ui/Form.h"
#include "tests/support/QtApp.h"
#include "tests/support/UiHooks.h"

using namespace qb::ui;

namespace {

// Both tests work on the global AppSettings, so the fixture keeps a copy and puts it back, leaving
// other tests in the same process unaffected.
class OlpdDetail : public ::testing::Test {
protected:
    void SetUp() override {
        qb::test::EnsureQtApp();
        PmAddrInfo::ResetAddrGeneration();
        m_saved = AppSettings;
        // Starts from zeroed settings, so no value left by an earlier test can reach the dialog;
        // then the nine labels are filled in.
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

TEST_F(OlpdDetail, WithTheMapiAgentsTheOutlookFieldsStayEmptyAndTheirSettingsAreKept) {
    // Index 2 belongs to cbPDCustom3, since the control names count from 1.
    AppSettings.PDCustomID[2] = 9999;
    qb::test::ModalAnswer answer([&](Form& form) {
        auto& m = static_cast<TfmAddrFieldMap&>(form);
        // The empty list has nothing to select, so OK must leave the stored 9999 alone and not
        // overwrite it with "no choice".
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
    // Indexed by data type, so the order must match DataType: each view casts the untyped pointer
    // to its own record type.
    void* records[4] = {&addr, &date, &task, &note};
    for (Side side : {kFirst, kSecond}) {
        for (int type = 0; type < kDataTypes; ++type)
            spec.side[side].showDetail(nullptr, static_cast<DataType>(type), records[type], nullptr);
    }
    // Nothing for a row without a record or an unknown type.
    spec.side[kFirst].showDetail(nullptr, kContacts, nullptr, nullptr);
    // A valid record goes with the unknown type, so only the type can be the reason that nothing
    // opens.
    ShowOlpdDetail(nullptr, kSecond, static_cast<DataType>(5), &addr, nullptr);
    // Exactly eight names, four per side in type order: the two extra calls added none.
    EXPECT_EQ(shown, (std::vector<std::string>{"fmPDAddrDetail", "fmPDDateDetail", "fmPDTaskDetail", "fmPDNoteDetail",
                                               "fmOLAddrDetail", "fmOLDateDetail", "fmOLTaskDetail",
                                               "fmOLNoteDetail"}));
}

}  // namespace
