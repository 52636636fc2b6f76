#include "common/forms/OLAddrDetailForm.h"

namespace qb::forms {

using namespace qb::ui;

namespace {
constexpr int kWidth = 600;
constexpr int kPagesHeight = 320;
}  // namespace

OLAddrDetailForm::OLAddrDetailForm(QWidget* owner)
    : DetailForm(owner, "fmOLAddrDetail", "Outlook Contact Record Details", PimPicture::Outlook,
                 "View detail information of the Outlook Contact record.", kWidth) {
    QWidget* c = Client();
    int y = kDetailTopHeight + 10;
    edtDisplayName = LabelledEdit(c, "lblDisplayName", "Name:", "edtDisplayName", 12, y, 74, 200);
    edtCompany = LabelledEdit(c, "lblCompany", "Company:", "edtCompany", 300, y, 74, 200);
    edtTitle = LabelledEdit(c, "lblJobTitle", "Job Title:", "edtTitle", 12, y + 30, 74, 200);
    y += 64;

    pInfo = MakePages(c, "pInfo", y, kPagesHeight);
    tPhone = pInfo->AddPage("tPhone", "Phones and Emails");
    tAddress = pInfo->AddPage("tAddress", "Addresses");
    tNotes = pInfo->AddPage("tNotes", "Notes");
    tMisc = pInfo->AddPage("tMisc", "Misc Fields");
    tCustom = pInfo->AddPage("tCustom", "User-Defined Fields");

    const int inner = m_pageWidth;
    lvPhone = PageList(tPhone, "lvPhone", {{"Description", 180}, {"Content", 320}});

    pAddr = new PageControl(tAddress, "pAddr");
    pAddr->setGeometry(8, 8, m_pageWidth, m_pageHeight);
    tWorkAddr = pAddr->AddPage("tWorkAddr", "Work");
    tHomeAddr = pAddr->AddPage("tHomeAddr", "Home");
    tMailAddr = pAddr->AddPage("tMailAddr", "Mail");
    tOtherAddr = pAddr->AddPage("tOtherAddr", "Other");
    work = MakeAddressControls(tWorkAddr, "memWorkAddress", "Work", "Postal", "Postal:", inner - 20);
    home = MakeAddressControls(tHomeAddr, "memHomeAddress", "Home", "Postal", "Postal:", inner - 20);
    mail = MakeAddressControls(tMailAddr, "memMailAddress", "Mail", "Postal", "Postal:", inner - 20);
    other = MakeAddressControls(tOtherAddr, "memOtherAddress", "Other", "Postal", "Postal:", inner - 20);

    memNotes = PageMemo(tNotes, "memNotes");
    lvMisc = PageList(tMisc, "lvMisc", {{"Label", 180}, {"Content", 320}});
    lvCustom = PageList(tCustom, "lvCustom", {{"Seq.", 50}, {"Custom Label", 180}, {"Custom Content", 280}});
    FinishLayout();
}

void OLAddrDetailForm::Apply(const qb::core::OLAddrDetailData& d) {
    edtDisplayName->SetText(d.displayName.c_str());
    edtCompany->SetText(d.company.c_str());
    edtTitle->SetText(d.title.c_str());
    FillRows(lvPhone, d.phones);
    work.Fill(d.work);
    home.Fill(d.home);
    mail.Fill(d.mail);
    other.Fill(d.other);
    pAddr->SetActivePage(tWorkAddr);
    memNotes->SetText(d.notes.c_str());
    FillRows(lvMisc, d.misc);
    FillRows(lvCustom, d.custom);
    pInfo->SetActivePageIndex(0);
}

}  // namespace qb::forms
