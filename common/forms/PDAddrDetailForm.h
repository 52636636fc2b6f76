// The pages and controls of the Palm Desktop contact view, all display-only
// and empty as designed, and Apply, which shows one Palm Desktop contact by
// its storage generation.
#pragma once

#include "common/forms/DetailForm.h"
#include "common/forms/core/pim/DetailData.h"
#include "platform/ui/PageControl.h"

namespace qb::forms {

class PDAddrDetailForm : public DetailForm {
public:
    static constexpr int kPhones = 6;
    static constexpr int kCustom = 9;

    explicit PDAddrDetailForm(QWidget* owner);

    // Puts a contact view's contents into the controls.
    void Apply(const qb::core::PDAddrDetailData& d);

    qb::ui::PageControl* pInfo;
    qb::ui::TabSheet* tGeneral;
    qb::ui::TabSheet* tAddr;
    qb::ui::TabSheet* tOnline;
    qb::ui::TabSheet* tCustom;
    qb::ui::TabSheet* tNote;
    // General Information
    qb::ui::Edit* edtFirstName;
    qb::ui::Edit* edtLastName;
    qb::ui::Edit* edtEnglishName;
    qb::ui::Edit* edtCompany;
    qb::ui::Edit* edtJobTitle;
    qb::ui::Edit* edtProfession;
    qb::ui::Label* lblAssistantName;
    qb::ui::Edit* edtAssistantName;
    qb::ui::Label* lblAssistantPhone;
    qb::ui::Edit* edtAssistantPhone;
    qb::ui::GroupBox* gbContact;
    qb::ui::Label* lblPrimaryContact;
    qb::ui::RadioButton* rbtnPhone[kPhones];  // rbtnPhone1 ... rbtnPhone6
    qb::ui::Edit* edtPhone[kPhones];          // edtPhone1 ... edtPhone6
    // Addresses
    qb::ui::PageControl* pAddr;
    qb::ui::TabSheet* tWorkAddr;
    qb::ui::TabSheet* tHomeAddr;
    qb::ui::TabSheet* tOtherAddr;
    // memWorkStreet, edtWorkCity, edtWorkState, edtWorkZip, edtWorkCountry;
    // likewise Home and Other.
    AddressControls work, home, other;
    qb::ui::Edit* edtAnniversary;
    qb::ui::Edit* edtBirthday;
    // Online Presense, Custom Fields, Notes
    qb::ui::Edit* edtIM1;
    qb::ui::Edit* edtIM2;
    qb::ui::Edit* edtURL;
    qb::ui::Label* lblCustom[kCustom];  // lblCustom1 ... lblCustom9
    qb::ui::Edit* edtCustom[kCustom];   // edtCustom1 ... edtCustom9
    qb::ui::Memo* memNotes;
};

}  // namespace qb::forms
