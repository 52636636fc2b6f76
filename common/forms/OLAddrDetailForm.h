// The pages and controls of the Outlook contact view, all display-only and
// empty as designed, and Apply, which shows one Outlook contact property by
// property.
#pragma once

#include "common/forms/DetailForm.h"
#include "common/forms/core/pim/DetailData.h"
#include "platform/ui/PageControl.h"

namespace qb::forms {

class OLAddrDetailForm : public DetailForm {
public:
    explicit OLAddrDetailForm(QWidget* owner);

    // Puts a contact view's contents into the controls.
    void Apply(const qb::core::OLAddrDetailData& d);

    qb::ui::Edit* edtDisplayName;
    qb::ui::Edit* edtCompany;
    qb::ui::Edit* edtTitle;
    qb::ui::PageControl* pInfo;
    qb::ui::TabSheet* tPhone;
    qb::ui::TabSheet* tAddress;
    qb::ui::TabSheet* tNotes;
    qb::ui::TabSheet* tMisc;
    qb::ui::TabSheet* tCustom;
    qb::ui::ListView* lvPhone;
    qb::ui::PageControl* pAddr;
    qb::ui::TabSheet* tWorkAddr;
    qb::ui::TabSheet* tHomeAddr;
    qb::ui::TabSheet* tMailAddr;
    qb::ui::TabSheet* tOtherAddr;
    AddressControls work, home, mail, other;
    qb::ui::Memo* memNotes;
    qb::ui::ListView* lvMisc;
    qb::ui::ListView* lvCustom;
};

}  // namespace qb::forms
