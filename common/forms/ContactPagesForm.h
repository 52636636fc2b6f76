// The contact view of Google and Lotus Notes: the name boxes above the pages
// "Phones and Emails", "Addresses" (Work, Home, Other), "Custom Fields",
// "Notes" and "Misc Fields", all display-only and empty as designed, at the
// wide size; and Apply, which shows one contact. The custom list's columns
// are the PIM's.
#pragma once

#include <vector>

#include "common/forms/DetailForm.h"
#include "common/forms/core/pim/DetailData.h"
#include "platform/ui/PageControl.h"

namespace qb::forms {

class ContactPagesForm : public DetailForm {
public:
    ContactPagesForm(QWidget* owner, const char* name, const char* caption, PimPicture picture, const char* text,
                     const std::vector<Column>& customColumns);

    // Puts a contact view's contents into the controls and shows the first
    // page.
    void Apply(const qb::core::ContactPagesData& d);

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
    qb::ui::ListView* lvCustom;
    qb::ui::Memo* memNotes;
    qb::ui::ListView* lvMisc;
};

// The Google contact view; its custom list shows "Seq.", the label
// ("[None]" when it is empty) and "Custom Content".
class GGAddrDetailForm : public ContactPagesForm {
public:
    explicit GGAddrDetailForm(QWidget* owner);
};

}  // namespace qb::forms
