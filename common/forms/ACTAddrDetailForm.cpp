/*
 * Builds the ACT! contact view once, empty, and refills it for each contact shown. The constructor
 * makes the pages first and then the lists, address pages and memo that sit on them, keeping
 * pointers to them in the members. Apply writes through those pointers and creates nothing, so it
 * can be called again for another contact.
 */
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
    // Makes all three edits, the company one included, through the pointers passed; the returned y
    // is where the pages start.
    const int y = ContactEdits({"lblFullName", "Full Name:", "edtFullName"}, {"lblTitle", "Title:", "edtTitle"}, 200,
                               &edtFullName, &edtCompany, &edtTitle);
    pInfo = MakePages(c, "pInfo", y, kPagesHeight);
    tPhone = pInfo->AddPage("tPhone", "Phones and Emails");
    tAddress = pInfo->AddPage("tAddress", "Addresses");
    tNotes = pInfo->AddPage("tNotes", "Notes");
    tCustom = pInfo->AddPage("tCustom", "Custom Fields");
    tMisc = pInfo->AddPage("tMisc", "Misc Fields");
    tSecondary = pInfo->AddPage("tSecondary", "Secondary Contacts");

    lvPhone = PageList(tPhone, "lvPhone", {{"Description", 180}, {"Content", 320}});
    pAddr = AddressPages(tAddress);
    work = AddressPage(pAddr, "tWorkAddr", "Work", "memWorkAddress", &tWorkAddr);
    home = AddressPage(pAddr, "tHomeAddr", "Home", "memHomeAddress", &tHomeAddr);
    secondary = AddressPage(pAddr, "tSecondaryAddr", "Secondary", "memSecondaryAddress", &tSecondaryAddr);
    memNotes = PageMemo(tNotes, "memNotes");
    lvCustom = PageList(tCustom, "lvCustom", {{"Seq.", 60}, {"Custom Content", 420}});
    lvMisc = PageList(tMisc, "lvMisc", {{"Label", 180}, {"Content", 320}});
    lvSecondary = PageList(tSecondary, "lvSecondary", {{"Field", 180}, {"Content", 320}});
    // The page is hidden, not left out, so tNotes and memNotes still point to real controls.
    pInfo->SetTabVisible(tNotes, false);
    // Comes last, once every page and control exists.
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
    // Without this, the address page picked for the previous contact would stay in front.
    pAddr->SetActivePage(tWorkAddr);
    FillRows(lvCustom, d.custom);
    FillRows(lvMisc, d.misc);
    FillRows(lvSecondary, d.secondary);
    pInfo->SetActivePageIndex(0);
}

}  // namespace qb::forms
