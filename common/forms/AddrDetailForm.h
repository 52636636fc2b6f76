// The form of the generic contact view: the top panel and the pages
// "General" (the name, telephone and birthday groups, the category and the
// private box), "Address" (Business, Home, Other), "Notes" and "Other
// Information" (custom fields 1 to 9, the chat names and the home page with
// its ">>" button), all display-only and empty as designed; and Apply, which
// shows one contact.
#pragma once

#include "common/forms/DetailForm.h"
#include "common/forms/core/pim/CommonDetail.h"
#include "platform/ui/PageControl.h"

namespace qb::forms {

class AddrDetailForm : public DetailForm {
public:
    static constexpr int kCustom = 9;

    AddrDetailForm(QWidget* owner, const char* name, const char* caption, PimPicture picture, const char* text);

    // Fills every control from d and makes the first page active.
    void Apply(const qb::core::AddrDetailData& d);
    // Opens the "Home Page:" box's text when it is a web address (an http or
    // https address or a "www." name); anything else opens nothing.
    void btnGoClick();

    qb::ui::PageControl* pMain;
    qb::ui::TabSheet* tGeneral;
    qb::ui::TabSheet* tAddress;
    qb::ui::TabSheet* tNotes;
    qb::ui::TabSheet* tOther;
    // General
    qb::ui::GroupBox* gbName;
    qb::ui::Edit* edtFirst;
    qb::ui::Edit* edtLast;
    qb::ui::Edit* edtCompany;
    qb::ui::Edit* edtTitle;
    qb::ui::GroupBox* gbPhone;
    qb::ui::Edit* edtBusiTel;
    qb::ui::Edit* edtHomeTel;
    qb::ui::Edit* edtMobileTel;
    qb::ui::Edit* edtOtherTel;
    qb::ui::Edit* edtEmail;
    qb::ui::Edit* edtFax;
    qb::ui::Edit* edtPager;
    qb::ui::Edit* edtMainTel;
    qb::ui::GroupBox* gbBirthday;
    qb::ui::Edit* edtBirthday;
    qb::ui::Edit* edtCategory;
    qb::ui::CheckBox* cbPrivate;
    // Address: memBusiStreet, edtBusiCity, edtBusiState, edtBusiPostal,
    // edtBusiCountry; likewise Home and Other.
    qb::ui::PageControl* pAddr;
    qb::ui::TabSheet* tBusiAddr;
    qb::ui::TabSheet* tHomeAddr;
    qb::ui::TabSheet* tOtherAddr;
    AddressControls busi, home, other;
    // Notes
    qb::ui::Memo* memNotes;
    // Other Information
    qb::ui::GroupBox* gbCustom;
    qb::ui::Edit* edtCustom[kCustom];  // edtCustom1 ... edtCustom9
    qb::ui::GroupBox* gbChat;
    qb::ui::Edit* edtIM1;
    qb::ui::Edit* edtIM2;
    qb::ui::Edit* edtHomepage;
    qb::ui::Button* btnGo;
};

}  // namespace qb::forms
