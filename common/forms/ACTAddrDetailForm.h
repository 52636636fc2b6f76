// The pages and controls of the ACT! contact view, all display-only and empty
// as designed, and Apply, which shows one ACT! contact.
#pragma once

#include "common/forms/DetailForm.h"
#include "common/forms/core/pim/ACTDetail.h"
#include "platform/ui/PageControl.h"

namespace qb::forms {

class ACTAddrDetailForm : public DetailForm {
public:
    explicit ACTAddrDetailForm(QWidget* owner);

    // Puts a contact view's contents into the controls and makes the first
    // page active. The "Notes" page is hidden: an ACT! contact has no note.
    void Apply(const qb::core::ACTAddrDetailData& d);

    qb::ui::Edit* edtFullName;
    qb::ui::Edit* edtCompany;
    qb::ui::Edit* edtTitle;
    qb::ui::PageControl* pInfo;
    qb::ui::TabSheet* tPhone;
    qb::ui::TabSheet* tAddress;
    qb::ui::TabSheet* tNotes;
    qb::ui::TabSheet* tCustom;
    qb::ui::TabSheet* tMisc;
    qb::ui::TabSheet* tSecondary;
    qb::ui::ListView* lvPhone;
    qb::ui::PageControl* pAddr;
    qb::ui::TabSheet* tWorkAddr;
    qb::ui::TabSheet* tHomeAddr;
    qb::ui::TabSheet* tSecondaryAddr;
    AddressControls work, home, secondary;
    qb::ui::Memo* memNotes;
    qb::ui::ListView* lvCustom;
    qb::ui::ListView* lvMisc;
    qb::ui::ListView* lvSecondary;
};

}  // namespace qb::forms
