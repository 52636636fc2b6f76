/*
 * Lays out the detail pages once in the constructor and fills them from a ready-made data
 * structure in Apply. The constructor knows nothing of a contact; Apply creates no controls and
 * only sets texts, captions and visibility. The flags and counts in the data decide which tabs and
 * rows show, so the form itself never inspects a stored record. Apply covers the shown and the
 * hidden state of each optional part, so a second call leaves nothing visible from the contact
 * before.
 */
#include "common/forms/PDAddrDetailForm.h"

#include <initializer_list>
#include <string>

#include "platform/ui/QtText.h"

namespace qb::forms {

using namespace qb::ui;

namespace {
// The contact box and the address pages take their widths from this value, but the left column and
// the row positions are fixed numbers, so a narrower form squeezes the box first.
constexpr int kWidth = 600;
constexpr int kPagesHeight = 340;
}  // namespace

PDAddrDetailForm::PDAddrDetailForm(QWidget* owner)
    : DetailForm(owner, "fmPDAddrDetail", "View Palm Desktop Contact Record Details", PimPicture::PalmDesktop,
                 "View detail information of the Palm Desktop Contact record.", kWidth) {
    pInfo = MakePages(Client(), "pInfo", kDetailTopHeight + 8, kPagesHeight);
    tGeneral = pInfo->AddPage("tGeneral", "General Information");
    tAddr = pInfo->AddPage("tAddr", "Addresses");
    tOnline = pInfo->AddPage("tOnline", "Online Presense");
    tCustom = pInfo->AddPage("tCustom", "Custom Fields");
    tNote = pInfo->AddPage("tNote", "Notes");

    // General Information: the names and the company on the left, the phones
    // on the right.
    const int lw = 104, ew = 150;
    edtFirstName = LabelledEdit(tGeneral, "lblFirstName", "First Name:", "edtFirstName", 12, 12, lw, ew);
    edtLastName = LabelledEdit(tGeneral, "lblLastName", "Last Name:", "edtLastName", 12, 42, lw, ew);
    edtEnglishName = LabelledEdit(tGeneral, "lblEnglishName", "English Name:", "edtEnglishName", 12, 72, lw, ew);
    edtCompany = LabelledEdit(tGeneral, "lblCompany", "Company:", "edtCompany", 12, 102, lw, ew);
    edtJobTitle = LabelledEdit(tGeneral, "lblJobTitle", "Job Title:", "edtJobTitle", 12, 132, lw, ew);
    edtProfession = LabelledEdit(tGeneral, "lblProfession", "Profession:", "edtProfession", 12, 162, lw, ew);
    // The label pointer is kept for the two assistant rows because Apply hides the label together
    // with its edit; the rows above stay visible and need no such pointer.
    edtAssistantName = LabelledEdit(tGeneral, "lblAssistantName", "Assistant:", "edtAssistantName", 12, 192, lw, ew,
                                    &lblAssistantName);
    edtAssistantPhone = LabelledEdit(tGeneral, "lblAssistantPhone", "Assistant Phone:", "edtAssistantPhone", 12, 222,
                                     lw, ew, &lblAssistantPhone);
    gbContact = new GroupBox(tGeneral, "gbContact", " Contact Info ");
    // The width works out as 600 - 16 - 8 - 290 - 8 = 278. The phone edits end at 126 + 140 = 266
    // inside it, which leaves 12 at the right.
    gbContact->setGeometry(290, 6, kWidth - 16 - 8 - 290 - 8, 236);
    lblPrimaryContact = new Label(gbContact, "lblPrimaryContact", "");
    lblPrimaryContact->move(12, 22);
    for (int i = 0; i < kPhones; ++i) {
        // Object names count from 1 while the arrays count from 0, so index 0 is rbtnPhone1. The
        // last of the six rows starts at 46 + 5 * 30 = 196, within the box height of 236.
        std::string n = std::to_string(i + 1);
        rbtnPhone[i] = ShowRadio(gbContact, ("rbtnPhone" + n).c_str(), "", 12, 46 + i * 30, 110);
        edtPhone[i] = ShowEdit(gbContact, ("edtPhone" + n).c_str(), 126, 46 + i * 30, 140);
    }

    // Addresses.
    pAddr = new PageControl(tAddr, "pAddr");
    pAddr->setGeometry(8, 8, m_pageWidth, m_pageHeight);
    tWorkAddr = pAddr->AddPage("tWorkAddr", "Work");
    tHomeAddr = pAddr->AddPage("tHomeAddr", "Home");
    tOtherAddr = pAddr->AddPage("tOtherAddr", "Other");
    const int aw = kWidth - 60;
    work = MakeAddressControls(tWorkAddr, "memWorkStreet", "Work", "Zip", "Zip Code:", aw);
    home = MakeAddressControls(tHomeAddr, "memHomeStreet", "Home", "Zip", "Zip Code:", aw);
    // Both dates sit on the Home page, so hiding the Home tab hides them too.
    edtAnniversary = LabelledEdit(tHomeAddr, "lblAnniversary", "Anniversary:", "edtAnniversary", 310, 86, 80, 110);
    edtBirthday = LabelledEdit(tHomeAddr, "lblBirthday", "Birthday:", "edtBirthday", 310, 114, 80, 110);
    other = MakeAddressControls(tOtherAddr, "memOtherStreet", "Other", "Zip", "Zip Code:", aw);

    // Online Presense, Custom Fields, Notes.
    edtIM1 = LabelledEdit(tOnline, "lblIM1", "IM 1:", "edtIM1", 12, 12, 90, 300);
    edtIM2 = LabelledEdit(tOnline, "lblIM2", "IM 2:", "edtIM2", 12, 42, 90, 300);
    edtURL = LabelledEdit(tOnline, "lblURL", "Home Page:", "edtURL", 12, 72, 90, 400);
    for (int i = 0; i < kCustom; ++i) {
        std::string n = std::to_string(i + 1);
        // With nine rows the last one starts at 10 + 8 * 30 = 250; raising kCustom has to keep the
        // rows within kPagesHeight.
        edtCustom[i] = LabelledEdit(tCustom, ("lblCustom" + n).c_str(), ("Custom " + n + ":").c_str(),
                                    ("edtCustom" + n).c_str(), 12, 10 + i * 30, 90, 400, &lblCustom[i]);
    }
    memNotes = PageMemo(tNote, "memNotes");

    FinishLayout();
}

void PDAddrDetailForm::Apply(const qb::core::PDAddrDetailData& d) {
    edtFirstName->SetText(d.firstName.c_str());
    edtLastName->SetText(d.lastName.c_str());
    edtEnglishName->SetText(d.englishName.c_str());
    edtCompany->SetText(d.company.c_str());
    edtJobTitle->SetText(d.jobTitle.c_str());
    edtProfession->SetText(d.profession.c_str());
    // One flag governs both assistant rows, labels included. Their texts are set below whether or
    // not they show.
    for (QWidget* w : std::initializer_list<QWidget*>{lblAssistantName, edtAssistantName, lblAssistantPhone,
                                                      edtAssistantPhone})
        w->setVisible(d.assistantShown);
    edtAssistantName->SetText(d.assistantName.c_str());
    edtAssistantPhone->SetText(d.assistantPhone.c_str());
    lblPrimaryContact->SetCaption(d.primaryContact.c_str());
    for (int i = 0; i < kPhones; ++i) {
        // With a phoneCount of 4, rows 0 to 3 show and rows 4 and 5 are hidden and blanked. A
        // count above kPhones shows six rows, since the loop bound limits it. The data arrays are
        // read for shown rows only.
        bool shown = i < d.phoneCount;
        rbtnPhone[i]->setVisible(shown);
        edtPhone[i]->setVisible(shown);
        rbtnPhone[i]->setText(qb::ui::ToQt(shown ? d.phoneLabel[i].c_str() : ""));
        edtPhone[i]->SetText(shown ? d.phone[i].c_str() : "");
    }

    // Work gets a caption from the data but is never hidden here, unlike Home and Other.
    pAddr->SetPageCaption(tWorkAddr, d.workCaption.c_str());
    pAddr->SetTabVisible(tHomeAddr, d.homeShown);
    pAddr->SetTabVisible(tOtherAddr, d.otherShown);
    work.Fill(d.work);
    home.Fill(d.home);
    other.Fill(d.other);
    edtAnniversary->SetText(d.anniversary.c_str());
    edtBirthday->SetText(d.birthday.c_str());
    // Selecting Work after the tabs are switched on or off puts the user on a page this method
    // never hides, even if Home or Other was open before.
    pAddr->SetActivePage(tWorkAddr);

    // Only the online page can disappear from the outer tabs; a contact without custom fields
    // keeps that page, with all its rows hidden.
    pInfo->SetTabVisible(tOnline, d.onlineShown);
    edtIM1->SetText(d.im1.c_str());
    edtIM2->SetText(d.im2.c_str());
    edtURL->SetText(d.url.c_str());
    for (int i = 0; i < kCustom; ++i) {
        bool shown = i < d.customCount;
        lblCustom[i]->setVisible(shown);
        edtCustom[i]->setVisible(shown);
        edtCustom[i]->SetText(shown ? d.custom[i].c_str() : "");
    }
    memNotes->SetText(d.notes.c_str());
    // Index 0 is General Information, the first page added; reordering the AddPage calls would
    // change which page opens.
    pInfo->SetActivePageIndex(0);
}

}  // namespace qb::forms
