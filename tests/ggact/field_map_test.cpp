// The Google / ACT! program's field mapping: ten ACT! custom fields, of which
// the tenth is stored and shown but never handed to a connector, and a Google
// page that shows its choices without letting them change.
#include <gtest/gtest.h>

#include "QuellbrightGGACT/src/AppSettings.h"
#include "QuellbrightGGACT/src/Ggact.h"
#include "common/ACT/CxACTAddr.h"
#include "common/forms/TfmAddrFieldMap.h"
#include "common/google/CxGContact.h"
#include "tests/support/QtApp.h"

namespace {

class GgactFieldMap : public ::testing::Test {
protected:
    void SetUp() override {
        qb::test::EnsureQtApp();
        for (int slot = 0; slot < 10; ++slot) {
            CxGAddrUtil::SetMappedCustomID(slot, 0);
            CxACTAddrUtil::SetMappedCustomID(slot, 0);
        }
    }
    void TearDown() override { SetUp(); }
};

TEST_F(GgactFieldMap, TheTenthACTFieldIsStoredAndShownButNeverHandedOn) {
    auto* dialog = new TfmAddrFieldMap(nullptr, GgactFieldMapConfig(true));
    // Each ACT! custom field takes another Google field, the tenth included.
    for (int n = 0; n < 10; ++n) AppSettings.ACTCustomID[n] = 0;
    for (int n = 0; n < 9; ++n) AppSettings.GGCustomID[n] = 0;
    dialog->UpdateData(false);
    ASSERT_NE(dialog->Combo(0, 9), nullptr);
    EXPECT_EQ(dialog->Combo(0, 10), nullptr);
    for (int n = 0; n < 10; ++n) dialog->Combo(0, n)->SetItemIndex(n + 1);
    ASSERT_TRUE(dialog->UpdateData(true));
    int32_t chosen[10];
    for (int n = 0; n < 10; ++n) {
        chosen[n] = static_cast<int32_t>(dialog->Combo(0, n)->ItemObject(n + 1));
        EXPECT_EQ(AppSettings.ACTCustomID[n], chosen[n]) << n;
        EXPECT_NE(chosen[n], 0) << n;
    }
    delete dialog;
    // Shown again as stored.
    dialog = new TfmAddrFieldMap(nullptr, GgactFieldMapConfig(true));
    dialog->UpdateData(false);
    EXPECT_EQ(dialog->Combo(0, 9)->ItemObject(dialog->Combo(0, 9)->ItemIndex()), chosen[9]);
    // The Google page shows its stored choices but cannot be used.
    EXPECT_FALSE(dialog->Sheet(1)->isEnabled());
    delete dialog;

    for (int n = 0; n < 9; ++n) AppSettings.GGCustomID[n] = 100 + n;
    MakeGgactSpec().applyFieldMapping(nullptr, nullptr);
    // The Google conversion fills the ACT! custom fields 1-9; the ACT!
    // conversion the Google custom fields.
    for (int slot = 0; slot < 9; ++slot) {
        EXPECT_EQ(CxGAddrUtil::GetMappedCustomID(slot), chosen[slot]) << slot;
        EXPECT_EQ(CxACTAddrUtil::GetMappedCustomID(slot), 100 + slot) << slot;
    }
    EXPECT_EQ(CxGAddrUtil::GetMappedCustomID(9), 0);
    EXPECT_EQ(CxACTAddrUtil::GetMappedCustomID(9), 0);
}

}  // namespace
