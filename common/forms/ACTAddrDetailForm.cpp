#include "common/forms/ACTAddrDetailForm.h"

namespace qb::forms {

using namespace qb::ui;

namespace {
constexpr int kWidth = 600;
constexpr int kPagesHeight = 320;
}  // namespace

ACTAddrDetailForm::ACTAddrDetailForm(QWidget* owner)
    : DetailForm(owner, "fmACTAddrDetail", "ACT! Contact Record Details", PimPicture::ACT,
                 "View detail information of the ACT! Contact record.", kWidth) {
    QWidget* c = Client();
    int y = kDetailTopHeight + 10;
    edtFullName = LabelledEdit(c, "lblFullName", "Full Name:", "edtFullName", 12, y, 74, 200);
    edtCompany = LabelledEdit(c, "lblCompany", "Company:", "edtCompany", 300, y, 74, 200);
    edtTitle = LabelledEdit(c, "lblTitle", "Title:", "edtTitle", 12, y + 30, 74, 200);
    y += 64;

    pInfo = MakePages(c, "pInfo", y, kPagesHeight);
    tPhone = pInfo->AddPage("tPhone", "Phones and Emails");
    tAddress = pInfo->AddPage("tAddress", "Addresses");
    tNotes = pInfo->AddPage("tNotes", "Notes");
    tCustom = pInfo->AddPage("tCustom", "Custom Fields");
    tMisc = pInfo->AddPage("tMisc", "Misc Fields");
    tSecondary = pInfo->AddPage("tSecondary", "Secondary Contacts");

    lvPhone = PageList(tPhone, "lvPhone", {{"Description", 180}, {"Content", 320}});
    pAddr = new PageControl(tAddress, "pAddr");
    pAddr->setGeometry(8, 8, m_pageWidth, m_pageHeight);
    tWorkAddr = pAddr->AddPage("tWorkAddr", "Work");
    tHomeAddr = pAddr->AddPage("tHomeAddr", "Home");
    tSecondaryAddr = pAddr->AddPage("tSecondaryAddr", "Secondary");
    work = MakeAddressControls(tWorkAddr, "memWorkAddress", "Work", "Postal", "Postal:", m_pageWidth - 20);
    home = MakeAddressControls(tHomeAddr, "memHomeAddress", "Home", "Postal", "Postal:", m_pageWidth - 20);
    secondary =
        MakeAddressControls(tSecondaryAddr, "memSecondaryAddress", "Secondary", "Postal", "Postal:", m_pageWidth - 20);
    memNotes = PageMemo(tNotes, "memNotes");
    lvCustom = PageList(tCustom, "lvCustom", {{"Seq.", 60}, {"Custom Content", 420}});
    lvMisc = PageList(tMisc, "lvMisc", {{"Label", 180}, {"Content", 320}});
    lvSecondary = PageList(tSecondary, "lvSecondary", {{"Field", 180}, {"Content", 320}});
    pInfo->SetTabVisible(tNotes, false);
    FinishLayout();
}

void ACTAddrDetailForm::Apply(const qb::core::ACTAddrDetailData& d) {
    pInfo->SetActivePageIndex(0);
    edtFullName->SetText(d.fullName.c_str());
    edtCompany->SetText(d.company.c_str());
    edtTitle->SetText(d.title.c_str());
    FillRows(lvPhone, d.phones);
    work.Fill(d.work);
    home.Fill(d.home);
    pAddr->SetActivePage(tWorkAddr);
    FillRows(lvCustom, d.custom);
    FillRows(lvMisc, d.misc);
    FillRows(lvSecondary, d.secondary);
    pInfo->SetActivePageIndex(0);
}

}  // namespace qb::forms
