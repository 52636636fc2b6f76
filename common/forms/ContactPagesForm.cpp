/*
 * Shows one contact in a tabbed form. The constructor builds the controls once, from the top down,
 * and keeps pointers to them in members; Apply then writes a contact's data through those
 * pointers. A derived form only supplies its captions, picture and custom columns, and inherits
 * Apply unchanged.
 */
#include "common/forms/ContactPagesForm.h"

namespace qb::forms {

using namespace qb::ui;

ContactPagesForm::ContactPagesForm(QWidget* owner, const char* name, const char* caption, PimPicture picture,
                                   const char* text, const std::vector<Column>& customColumns)
    : DetailForm(owner, name, caption, picture, text, kWideDetailWidth) {
    QWidget* c = Client();
    const int y = ContactEdits({"lblDisplayName", "Name:", "edtDisplayName"}, {"lblJobTitle", "Job Title:", "edtTitle"},
                               220, &edtDisplayName, &edtCompany, &edtTitle);

    // y is where the name boxes end, so the pages start at y and their bottom stays at
    // kWideDetailHeight - 8 whatever y is.
    pMain = MakePages(c, "pMain", y, kWideDetailHeight - 8 - y);
    tPhone = pMain->AddPage("tPhone", "Phones and Emails");
    tAddr = pMain->AddPage("tAddr", "Addresses");
    tCustom = pMain->AddPage("tCustom", "Custom Fields");
    tNote = pMain->AddPage("tNote", "Notes");
    tMisc = pMain->AddPage("tMisc", "Misc Fields");

    lvPhone = PageList(tPhone, "lvPhone", {{"Description", 200}, {"Content", 280}});

    pAddr = AddressPages(tAddr);
    // Each call also stores the new tab through its last argument; Apply needs tWorkAddr to choose
    // the active address page.
    work = AddressPage(pAddr, "tWorkAddr", "Work", "memWorkStreet", &tWorkAddr);
    home = AddressPage(pAddr, "tHomeAddr", "Home", "memHomeStreet", &tHomeAddr);
    other = AddressPage(pAddr, "tOther", "Other", "memOtherStreet", &tOther);

    lvCustom = PageList(tCustom, "lvCustom", customColumns);
    memNotes = PageMemo(tNote, "memNotes");
    lvMisc = PageList(tMisc, "lvMisc", {{"Label", 150}, {"Content", 360}});
    FinishLayout();
}

void ContactPagesForm::Apply(const qb::core::ContactPagesData& d) {
    edtDisplayName->SetText(d.displayName.c_str());
    edtCompany->SetText(d.company.c_str());
    edtTitle->SetText(d.title.c_str());
    FillRows(lvPhone, d.phones);
    work.Fill(d.work);
    home.Fill(d.home);
    other.Fill(d.other);
    // The address pages are a page control of their own, so resetting pMain below would not bring
    // Work back to the front.
    pAddr->SetActivePage(tWorkAddr);
    FillRows(lvCustom, d.custom);
    memNotes->SetText(d.notes.c_str());
    FillRows(lvMisc, d.misc);
    pMain->SetActivePageIndex(0);
}

GGAddrDetailForm::GGAddrDetailForm(QWidget* owner)
    : ContactPagesForm(owner, "fmGGAddrDetail", "Google Contact Record Details", PimPicture::Google,
                       "View detail information of the Google Contact record.",
                       {{"Seq.", 50}, {"Custom Label", 120}, {"Custom Content", 400}}) {}

}  // namespace qb::forms
