// The wizard's event page: the new and conflicting events of the mode's
// source side(s) within the range, every row ticked, and the action for
// conflicts.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListView.h"

namespace qb::forms {

class TfmSyncDate;

class TfmSyncDateData : public qb::ui::Form {
public:
    explicit TfmSyncDateData(TfmSyncDate* wizard);

    // false: fills the list and the action combo, sets the hint; true.
    // true: stores the chosen conflict action, then CollectSelected.
    bool UpdateData(bool toData);
    void FillEventList();
    void FillActionCombo();
    // The ticked events into the transfer lists; false (with a message when
    // nothing is ticked) keeps the wizard on this page.
    bool CollectSelected();

    qb::ui::ListView* lvDate;
    qb::ui::Button* btnSelAll;
    qb::ui::Button* btnClear;
    qb::ui::Label* lblAction;
    qb::ui::ComboBox* cbAction;

private:
    void btnSelAllClick();
    void btnClearClick();
    COLORREF lvDateCustomDrawItem(int row) const;
    void lvDateDblClick();

    TfmSyncDate* m_wizard;
};

}  // namespace qb::forms
