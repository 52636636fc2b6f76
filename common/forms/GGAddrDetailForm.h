// The pages and controls of the Google contact view, all display-only and
// empty as designed, and Apply, which shows one Google contact.
#pragma once

#include "common/forms/GGDetailForm.h"
#include "common/forms/core/pim/DetailData.h"
#include "platform/ui/PageControl.h"

namespace qb::forms {

class GGAddrDetailForm : public DetailForm {
public:
    explicit GGAddrDetailForm(QWidget* owner);

    // Puts a contact view's contents into the controls and shows the first
    // page.
    void Apply(const qb::core::GGAddrDetailData& d);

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
    // "Seq.", the label ("[None]" when it is empty) and "Custom Content".
    qb::ui::ListView* lvCustom;
    qb::ui::Memo* memNotes;
    qb::ui::ListView* lvMisc;
};

}  // namespace qb::forms
