// The read-only view of one Palm Desktop contact: the Palm item a common
// record carries, shown by its storage generation as Palm Desktop holds it.
#pragma once

#include "common/forms/DetailParts.h"
#include "common/forms/core/pim/PalmDetail.h"
#include "common/model/CommRecords.h"
#include "platform/ui/PageControl.h"

class PmAddrInfo;

class TfmPDAddrDetail : public qb::ui::Form {
public:
    static constexpr int kPhones = 6;
    static constexpr int kCustom = 9;

    // The record, the Palm item and the facade start empty.
    explicit TfmPDAddrDetail(QWidget* owner);

    // Keeps the Palm Desktop contacts facade (not owned).
    void SetInfo(PmAddrInfo* info);
    // Keeps the record and its Palm item (both borrowed; empty for a null
    // record or a blob that is no Palm contact), then UpdateData(false).
    void SetRecord(tagCommAddrRec* rec);
    // false: without the Palm item or facade, false with every control left
    // as designed; else the controls filled by the item's generation, the
    // first page active, true. true: whether both are there.
    bool UpdateData(bool toData);
    // Puts a contact view's contents into the controls.
    void Apply(const qb::core::PDAddrDetailData& d);
    void btnCloseClick();

    qb::ui::Panel* pTop;
    qb::ui::Image* imgPicture;
    qb::ui::Label* lblTitle;
    qb::ui::Button* btnClose;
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
    qb::ui::Memo* memWorkStreet;
    qb::ui::Edit* edtWorkCity;
    qb::ui::Edit* edtWorkState;
    qb::ui::Edit* edtWorkZip;
    qb::ui::Edit* edtWorkCountry;
    qb::ui::Memo* memHomeStreet;
    qb::ui::Edit* edtHomeCity;
    qb::ui::Edit* edtHomeState;
    qb::ui::Edit* edtHomeZip;
    qb::ui::Edit* edtHomeCountry;
    qb::ui::Edit* edtAnniversary;
    qb::ui::Edit* edtBirthday;
    qb::ui::Memo* memOtherStreet;
    qb::ui::Edit* edtOtherCity;
    qb::ui::Edit* edtOtherState;
    qb::ui::Edit* edtOtherZip;
    qb::ui::Edit* edtOtherCountry;
    // Online Presense, Custom Fields, Notes
    qb::ui::Edit* edtIM1;
    qb::ui::Edit* edtIM2;
    qb::ui::Edit* edtURL;
    qb::ui::Label* lblCustom[kCustom];  // lblCustom1 ... lblCustom9
    qb::ui::Edit* edtCustom[kCustom];   // edtCustom1 ... edtCustom9
    qb::ui::Memo* memNotes;

    tagCommAddrRec* Record() const { return m_pRec; }

private:
    tagCommAddrRec* m_pRec = nullptr;
    tagPmAddrItem* m_pItem = nullptr;
    PmAddrInfo* m_pInfo = nullptr;
};
