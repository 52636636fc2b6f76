/*
 * Builds the Google contact view and fills it from one record. The constructor lays out three
 * edits above a page control with lists, a memo and a nested page control for the three addresses.
 * Apply then overwrites those controls with the strings and rows of the record, so it can run
 * again on the same form for another contact.
 */
#include "common/forms/GGAddrDetailForm.h"

namespace qb::forms {

using namespace qb::ui;

GGAddrDetailForm::GGAddrDetailForm(QWidget* owner)
    : DetailForm(owner, "fmGGAddrDetail", "Google Contact Record Details", PimPicture::Google,
                 "View detail information of the Google Contact record.", kGoogleDetailWidth) {
    QWidget* c = Client();
    int y = kDetailTopHeight + 10;
    edtDisplayName = LabelledEdit(c, "lblDisplayName", "Name:", "edtDisplayName", 12, y, 74, 220);
    edtCompany = LabelledEdit(c, "lblCompany", "Company:", "edtCompany", 320, y, 74, 220);
    edtTitle = LabelledEdit(c, "lblJobTitle", "Job Title:", "edtTitle", 12, y + 30, 74, 220);
    y += 64;

    // The height is what remains down to 8 above kGoogleDetailHeight: y + (474 - 8 - y) = 466, so
    // the pages end at 466 wherever y starts.
    pMain = MakePages(c, "pMain", y, kGoogleDetailHeight - 8 - y);
    tPhone = pMain->AddPage("tPhone", "Phones and Emails");
    tAddr = pMain->AddPage("tAddr", "Addresses");
    tCustom = pMain->AddPage("tCustom", "Custom Fields");
    tNote = pMain->AddPage("tNote", "Notes");
    tMisc = pMain->AddPage("tMisc", "Misc Fields");

    lvPhone = PageList(tPhone, "lvPhone", {{"Description", 200}, {"Content", 280}});

    pAddr = new PageControl(tAddr, "pAddr");
    pAddr->setGeometry(8, 8, m_pageWidth, m_pageHeight);
    tWorkAddr = pAddr->AddPage("tWorkAddr", "Work");
    tHomeAddr = pAddr->AddPage("tHomeAddr", "Home");
    tOther = pAddr->AddPage("tOther", "Other");
    // The address controls get 20 less than the width of pAddr, because they sit inside a page of
    // it.
    const int inner = m_pageWidth - 20;
    work = MakeAddressControls(tWorkAddr, "memWorkStreet", "Work", "Postal", "Postal:", inner);
    home = MakeAddressControls(tHomeAddr, "memHomeStreet", "Home", "Postal", "Postal:", inner);
    other = MakeAddressControls(tOther, "memOtherStreet", "Other", "Postal", "Postal:", inner);

    lvCustom = PageList(tCustom, "lvCustom", {{"Seq.", 50}, {"Custom Label", 120}, {"Custom Content", 400}});
    memNotes = PageMemo(tNote, "memNotes");
    lvMisc = PageList(tMisc, "lvMisc", {{"Label", 150}, {"Content", 360}});
    FinishLayout();
}

void GGAddrDetailForm::Apply(const qb::core::GGAddrDetailData& d) {
    edtDisplayName->SetText(d.displayName.c_str());
    edtCompany->SetText(d.company.c_str());
    edtTitle->SetText(d.title.c_str());
    FillRows(lvPhone, d.phones);
    work.Fill(d.work);
    home.Fill(d.home);
    other.Fill(d.other);
    // Both page controls go back to their first page, so a page chosen for an earlier contact does
    // not stay open.
    pAddr->SetActivePage(tWorkAddr);
    FillRows(lvCustom, d.custom);
    memNotes->SetText(d.notes.c_str());
    FillRows(lvMisc, d.misc);
    pMain->SetActivePageIndex(0);
}

}  // namespace qb::forms
