#include "common/forms/TfmOLAddrDetail.h"

#include "common/forms/core/pim/OutlookDetail.h"

using namespace qb::ui;
using qb::forms::LabelledEdit;

namespace {
constexpr int kWidth = 600;
constexpr int kPagesHeight = 320;
}  // namespace

TfmOLAddrDetail::TfmOLAddrDetail(QWidget* owner)
    : Form(owner, "fmOLAddrDetail", "Outlook Contact Record Details", Border::Dialog) {
    SetPosition(Position::ScreenCenter);
    qb::forms::DetailTop top = qb::forms::MakeDetailTop(this, kWidth, qb::forms::PimPicture::Outlook,
                                                        "View detail information of the Outlook Contact record.");
    pTop = top.pTop;
    imgPicture = top.imgPicture;
    lblTitle = top.lblTitle;
    btnClose = top.btnClose;
    btnClose->onClick = [this] { btnCloseClick(); };

    QWidget* c = Client();
    int y = qb::forms::kDetailTopHeight + 10;
    edtDisplayName = LabelledEdit(c, "lblDisplayName", "Name:", "edtDisplayName", 12, y, 74, 200);
    edtCompany = LabelledEdit(c, "lblCompany", "Company:", "edtCompany", 300, y, 74, 200);
    edtTitle = LabelledEdit(c, "lblJobTitle", "Job Title:", "edtTitle", 12, y + 30, 74, 200);
    y += 64;

    pInfo = new PageControl(c, "pInfo");
    pInfo->setGeometry(8, y, kWidth - 16, kPagesHeight);
    tPhone = pInfo->AddPage("tPhone", "Phones and Emails");
    tAddress = pInfo->AddPage("tAddress", "Addresses");
    tNotes = pInfo->AddPage("tNotes", "Notes");
    tMisc = pInfo->AddPage("tMisc", "Misc Fields");
    tCustom = pInfo->AddPage("tCustom", "User-Defined Fields");

    const int inner = kWidth - 40, innerHeight = kPagesHeight - 48;
    lvPhone = qb::forms::ReportList(tPhone, "lvPhone", {{"Description", 180}, {"Content", 320}});
    lvPhone->setGeometry(8, 8, inner, innerHeight);

    pAddr = new PageControl(tAddress, "pAddr");
    pAddr->setGeometry(8, 8, inner, innerHeight);
    tWorkAddr = pAddr->AddPage("tWorkAddr", "Work");
    tHomeAddr = pAddr->AddPage("tHomeAddr", "Home");
    tMailAddr = pAddr->AddPage("tMailAddr", "Mail");
    tOtherAddr = pAddr->AddPage("tOtherAddr", "Other");
    work = qb::forms::MakeAddressControls(tWorkAddr, "memWorkAddress", "Work", "Postal", "Postal:", inner - 20);
    home = qb::forms::MakeAddressControls(tHomeAddr, "memHomeAddress", "Home", "Postal", "Postal:", inner - 20);
    mail = qb::forms::MakeAddressControls(tMailAddr, "memMailAddress", "Mail", "Postal", "Postal:", inner - 20);
    other = qb::forms::MakeAddressControls(tOtherAddr, "memOtherAddress", "Other", "Postal", "Postal:", inner - 20);

    memNotes = qb::forms::ShowMemo(tNotes, "memNotes", 8, 8, inner, innerHeight);
    lvMisc = qb::forms::ReportList(tMisc, "lvMisc", {{"Label", 180}, {"Content", 320}});
    lvMisc->setGeometry(8, 8, inner, innerHeight);
    lvCustom = qb::forms::ReportList(tCustom, "lvCustom", {{"Seq.", 50}, {"Custom Label", 180}, {"Custom Content", 280}});
    lvCustom->setGeometry(8, 8, inner, innerHeight);

    SetClientSize(kWidth, y + kPagesHeight + 8);
}

void TfmOLAddrDetail::SetUtil(OlAddrUtil* util) { m_pUtil = util; }

void TfmOLAddrDetail::SetRecord(tagCommAddrRec* rec) {
    m_pRec = rec;
    m_pItem = qb::core::OutlookPrivateOf(rec);
    UpdateData(false);
}

bool TfmOLAddrDetail::UpdateData(bool toData) {
    if (!m_pItem || !m_pUtil) return false;
    if (toData) return true;
    qb::core::OLAddrDetailData d;
    qb::core::FillOLAddrDetail(*m_pItem, &d);
    Apply(d);
    return true;
}

void TfmOLAddrDetail::Apply(const qb::core::OLAddrDetailData& d) {
    edtDisplayName->SetText(d.displayName.c_str());
    edtCompany->SetText(d.company.c_str());
    edtTitle->SetText(d.title.c_str());
    qb::forms::FillRows(lvPhone, d.phones);
    work.Fill(d.work);
    home.Fill(d.home);
    mail.Fill(d.mail);
    other.Fill(d.other);
    pAddr->SetActivePage(tWorkAddr);
    memNotes->SetText(d.notes.c_str());
    qb::forms::FillRows(lvMisc, d.misc);
    qb::forms::FillRows(lvCustom, d.custom);
    pInfo->SetActivePageIndex(0);
}

void TfmOLAddrDetail::btnCloseClick() { close(); }
