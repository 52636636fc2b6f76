// The read-only view of one Outlook contact: the Outlook private record a
// common record carries, shown property by property.
#pragma once

#include "common/forms/DetailParts.h"
#include "common/model/CommRecords.h"
#include "common/outlook/conv/OlRecords.h"
#include "platform/ui/PageControl.h"

class OlAddrUtil;

class TfmOLAddrDetail : public qb::ui::Form {
public:
    // The record, the private record and the utility start empty.
    explicit TfmOLAddrDetail(QWidget* owner);

    // Keeps the Outlook contacts utility (not owned; null with the MAPI agents).
    void SetUtil(OlAddrUtil* util);
    // Keeps the record and its private record (both borrowed; empty for a
    // null record or a blob that is no Outlook contact), then
    // UpdateData(false).
    void SetRecord(tagCommAddrRec* rec);
    // false: without the private record or the utility, false with every
    // control left as designed; else the controls filled, the first page
    // active, true. true: whether both are there.
    bool UpdateData(bool toData);
    // Puts a contact view's contents into the controls.
    void Apply(const qb::core::OLAddrDetailData& d);
    void btnCloseClick();

    qb::ui::Panel* pTop;
    qb::ui::Image* imgPicture;
    qb::ui::Label* lblTitle;
    qb::ui::Button* btnClose;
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
    qb::forms::AddressControls work, home, mail, other;
    qb::ui::Memo* memNotes;
    qb::ui::ListView* lvMisc;
    qb::ui::ListView* lvCustom;

    tagCommAddrRec* Record() const { return m_pRec; }

private:
    tagCommAddrRec* m_pRec = nullptr;
    const tagOlAddrRec* m_pItem = nullptr;
    OlAddrUtil* m_pUtil = nullptr;
};
