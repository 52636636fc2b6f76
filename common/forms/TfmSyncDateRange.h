// The wizard's range page: all calendar data, or a special range of days
// from a preset ("Custom", "Today", "This Week", "This Month", "This Year")
// or picked by hand.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace qb::forms {

class TfmSyncDate;

class TfmSyncDateRange : public qb::ui::Form {
public:
    explicit TfmSyncDateRange(TfmSyncDate* wizard);

    // false: the stored range into the controls ("Special Date Range" when
    // a kind or a day is stored) and the hint. true: "All Calendar Data"
    // clears kind and days; else the two picked days, whole and in order.
    // Always true.
    bool UpdateData(bool toData);
    // The five presets; selects the stored kind and applies it.
    void FillRangeCombo();

    qb::ui::RadioButton* rbtnAll;
    qb::ui::RadioButton* rbtnSpec;
    qb::ui::ComboBox* cbRange;
    qb::ui::DatePicker* dtpFrom;
    qb::ui::Label* lblTo;
    qb::ui::DatePicker* dtpTo;

private:
    void rbtnAllClick();
    void rbtnSpecClick();
    void cbRangeChange();

    TfmSyncDate* m_wizard;
};

}  // namespace qb::forms
