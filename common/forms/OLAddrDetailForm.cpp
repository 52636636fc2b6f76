/*
 * Builds the display of one Outlook contact and fills it from a prepared record. The constructor
 * puts the name edits above a page control, whose address page holds a second page control with a
 * sheet per address. Apply then copies the record into the controls made there and reads nothing
 * from Outlook itself.
 */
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
    // The returned y becomes the top of the page control, so the edits must be made first.
    const int y = ContactEdits({"lblDisplayName", "Name:", "edtDisplayName"}, {"lblJobTitle", "Job Title:", "edtTitle"},
                               200, &edtDisplayName, &edtCompany, &edtTitle);
    pInfo = MakePages(c, "pInfo", y, kPagesHeight);
    tPhone = pInfo->AddPage("tPhone", "Phones and Emails");
    tAddress = pInfo->AddPage("tAddress", "Addresses");
    tNotes = pInfo->AddPage("tNotes", "Notes");
    tMisc = pInfo->AddPage("tMisc", "Misc Fields");
    tCustom = pInfo->AddPage("tCustom", "User-Defined Fields");

    lvPhone = PageList(tPhone, "lvPhone", {{"Description", 180}, {"Content", 320}});

    pAddr = AddressPages(tAddress);
    // The sheet comes back through the last argument, and the returned controls are kept because
    // Apply fills them by address.
    work = AddressPage(pAddr, "tWorkAddr", "Work", "memWorkAddress", &tWorkAddr);
    home = AddressPage(pAddr, "tHomeAddr", "Home", "memHomeAddress", &tHomeAddr);
    mail = AddressPage(pAddr, "tMailAddr", "Mail", "memMailAddress", &tMailAddr);
    other = AddressPage(pAddr, "tOtherAddr", "Other", "memOtherAddress", &tOtherAddr);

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
    // Both page controls go back to their first page, so a record does not open on the page last
    // looked at.
    pAddr->SetActivePage(tWorkAddr);
    memNotes->SetText(d.notes.c_str());
    FillRows(lvMisc, d.misc);
    FillRows(lvCustom, d.custom);
    pInfo->SetActivePageIndex(0);
}

}  // namespace qb::forms
