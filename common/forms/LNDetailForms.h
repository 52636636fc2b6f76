// The forms of the Lotus Notes detail views: the contact view's pages and
// controls, and the size all four Notes views share (a client area of
// 634 x 474). All display-only and empty as designed.
#pragma once

#include "common/forms/DetailForm.h"
#include "common/forms/core/pim/LNDetail.h"
#include "platform/ui/PageControl.h"

namespace qb::forms {

constexpr int kLNDetailWidth = 634;
constexpr int kLNDetailHeight = 474;
// The page control of a Notes view that has nothing above it.
constexpr int kLNDetailPagesHeight = kLNDetailHeight - (kDetailTopHeight + 8) - 8;

class LNAddrDetailForm : public DetailForm {
public:
    explicit LNAddrDetailForm(QWidget* owner);

    // Puts a contact view's contents into the controls and shows the first
    // page.
    void Apply(const qb::core::LNAddrDetailData& d);

    qb::ui::Edit* edtDisplayName;
    qb::ui::Edit* edtCompany;
    qb::ui::Edit* edtTitle;
    qb::ui::PageControl* pMain;
    qb::ui::TabSheet* tPhone;
    qb::ui::TabSheet* tAddr;
    qb::ui::TabSheet* tCustom;
    qb::ui::TabSheet* tNote;
    qb::ui::TabSheet* tMisc;
    qb::ui::ListView* lvPhone;
    qb::ui::PageControl* pAddr;
    qb::ui::TabSheet* tWorkAddr;
    qb::ui::TabSheet* tHomeAddr;
    qb::ui::TabSheet* tOther;
    AddressControls work, home, other;
    qb::ui::ListView* lvCustom;  // "Seq.", "Custom Content"
    qb::ui::Memo* memNotes;
    qb::ui::ListView* lvMisc;
};

}  // namespace qb::forms
