/*
 * Lays out the generic contact view and fills it from one contact record. The constructor places
 * each group by arithmetic from the page width and a fixed row step, so the boxes follow when
 * either changes. Apply then overwrites the same controls for each contact, and the ">>" button
 * acts on whatever text the home page box holds at that moment.
 */
#include "common/forms/AddrDetailForm.h"

#include <string>

#include "common/misc/WinUtil.h"

namespace qb::forms {

using namespace qb::ui;

namespace {
constexpr int kWidth = 600;
constexpr int kPagesHeight = 370;
constexpr int kRow = 28;  // from one labelled edit of a group to the next
}  // namespace

AddrDetailForm::AddrDetailForm(QWidget* owner, const char* name, const char* caption, PimPicture picture,
                               const char* text)
    : DetailForm(owner, name, caption, picture, text, kWidth) {
    pMain = MakePages(Client(), "pMain", kDetailTopHeight + 8, kPagesHeight);
    tGeneral = pMain->AddPage("tGeneral", "General");
    tAddress = pMain->AddPage("tAddress", "Address");
    tNotes = pMain->AddPage("tNotes", "Notes");
    tOther = pMain->AddPage("tOther", "Other Information");

    // General: the name and birthday groups, the category and the private
    // box on the left, the telephone numbers on the right.
    const int half = (m_pageWidth - 8) / 2;
    gbName = new GroupBox(tGeneral, "gbName", " Name ");
    // 30 for the title and margins plus four rows of 28 gives a height of 142; a fifth row needs
    // the factor raised too.
    gbName->setGeometry(0, 4, half, 30 + 4 * kRow);
    // What is left of the group after 10 on either side and a label of 76. With half = 280 the
    // edit is 184 wide and starts at x = 86, the x the birthday edit and the private box use as
    // well.
    const int nameEdit = half - 20 - 76;
    edtFirst = LabelledEdit(gbName, "lblFirst", "First Name:", "edtFirst", 10, 22, 76, nameEdit);
    edtLast = LabelledEdit(gbName, "lblLast", "Last Name:", "edtLast", 10, 22 + kRow, 76, nameEdit);
    edtCompany = LabelledEdit(gbName, "lblCompany", "Company:", "edtCompany", 10, 22 + 2 * kRow, 76, nameEdit);
    edtTitle = LabelledEdit(gbName, "lblTitle", "Job Title:", "edtTitle", 10, 22 + 3 * kRow, 76, nameEdit);

    gbBirthday = new GroupBox(tGeneral, "gbBirthday", " Birthday ");
    gbBirthday->setGeometry(0, gbName->y() + gbName->height() + 6, half, 56);
    edtBirthday = ShowEdit(gbBirthday, "edtBirthday", 86, 22, 110);
    // Stacked from the boxes above: the name group ends at 146, the birthday group runs from 152
    // to 208, so the category row starts at 218 and the private box at 250.
    const int below = gbBirthday->y() + gbBirthday->height() + 10;
    edtCategory = LabelledEdit(tGeneral, "lblCategory", "Category:", "edtCategory", 10, below, 76, nameEdit);
    cbPrivate = ShowCheckBox(tGeneral, "cbPrivate", "Private", 86, below + 32, 120);

    // Label name, label text and edit name of each row, from top to bottom. The order is tied to
    // the assignments from phones[] below: moving a row here without moving its index there would
    // show a number under the wrong label.
    static const char* const kPhones[8][3] = {
        {"lblBusiTel", "Business:", "edtBusiTel"}, {"lblHomeTel", "Home:", "edtHomeTel"},
        {"lblMobileTel", "Mobile:", "edtMobileTel"}, {"lblOtherTel", "Other:", "edtOtherTel"},
        {"lblEmail", "Email:", "edtEmail"},         {"lblFax", "Fax:", "edtFax"},
        {"lblPager", "Pager:", "edtPager"},         {"lblMainTel", "Main:", "edtMainTel"}};
    gbPhone = new GroupBox(tGeneral, "gbPhone", " Telephone Numbers ");
    gbPhone->setGeometry(half + 8, 4, half, 30 + 8 * kRow);
    Edit* phones[8];
    for (int i = 0; i < 8; ++i)
        phones[i] = LabelledEdit(gbPhone, kPhones[i][0], kPhones[i][1], kPhones[i][2], 10, 22 + i * kRow, 66,
                                 half - 20 - 66);
    edtBusiTel = phones[0];
    edtHomeTel = phones[1];
    edtMobileTel = phones[2];
    edtOtherTel = phones[3];
    edtEmail = phones[4];
    edtFax = phones[5];
    edtPager = phones[6];
    edtMainTel = phones[7];

    // Address.
    pAddr = AddressPages(tAddress);
    tBusiAddr = pAddr->AddPage("tBusiAddr", "Business");
    tHomeAddr = pAddr->AddPage("tHomeAddr", "Home");
    tOtherAddr = pAddr->AddPage("tOtherAddr", "Other");
    // Narrower than the page by 20, for the nested address pages lie inside it.
    const int aw = m_pageWidth - 20;
    busi = MakeAddressControls(tBusiAddr, "memBusiStreet", "Busi", "Postal", "Postal Code:", aw, "Street:");
    home = MakeAddressControls(tHomeAddr, "memHomeStreet", "Home", "Postal", "Postal Code:", aw, "Street:");
    other = MakeAddressControls(tOtherAddr, "memOtherStreet", "Other", "Postal", "Postal Code:", aw, "Street:");

    memNotes = PageMemo(tNotes, "memNotes");

    // Other Information: the custom fields on the left, chat and web on the
    // right.
    gbCustom = new GroupBox(tOther, "gbCustom", " Custom Fields ");
    gbCustom->setGeometry(0, 4, half, 30 + kCustom * kRow);
    for (int i = 0; i < kCustom; ++i) {
        // Names count from 1 while the array counts from 0, so edtCustom[0] is the control
        // "edtCustom1". The strings joined in the call below last only until that statement ends.
        const std::string n = std::to_string(i + 1);
        edtCustom[i] = LabelledEdit(gbCustom, ("lblCustom" + n).c_str(), ("Custom " + n + ":").c_str(),
                                    ("edtCustom" + n).c_str(), 10, 22 + i * kRow, 76, half - 20 - 76);
    }
    // The doubled ampersand shows as a single one; alone it would mark a shortcut key.
    gbChat = new GroupBox(tOther, "gbChat", " Chat && Web ");
    gbChat->setGeometry(half + 8, 4, half, 30 + 3 * kRow);
    const int chatEdit = half - 20 - 76;
    edtIM1 = LabelledEdit(gbChat, "lblIM1", "IM 1:", "edtIM1", 10, 22, 76, chatEdit);
    edtIM2 = LabelledEdit(gbChat, "lblIM2", "IM 2:", "edtIM2", 10, 22 + kRow, 76, chatEdit);
    // Gives up 36 for the button: 30 for its width and 6 for the gap.
    edtHomepage = LabelledEdit(gbChat, "lblHomepage", "Home Page:", "edtHomepage", 10, 22 + 2 * kRow, 76,
                               chatEdit - 36);
    btnGo = new Button(gbChat, "btnGo", ">>");
    // Its right edge lines up with the edits above. With chatEdit = 184 they end at 270, the home
    // page edit ends at 234 and the button spans 240 to 270.
    btnGo->setGeometry(10 + 76 + chatEdit - 30, 22 + 2 * kRow - 1, 30, 24);
    btnGo->onClick = [this] { btnGoClick(); };

    FinishLayout();
}

void AddrDetailForm::Apply(const qb::core::AddrDetailData& d) {
    // Pairs each edit with a pointer into d, so no text is copied to build the table and it must
    // not outlive the call. A new plain text field needs just one more pair here.
    const std::pair<Edit*, const std::string*> texts[] = {
        {edtFirst, &d.first},         {edtLast, &d.last},         {edtCompany, &d.company},
        {edtTitle, &d.title},         {edtBusiTel, &d.busiTel},   {edtHomeTel, &d.homeTel},
        {edtMobileTel, &d.mobileTel}, {edtOtherTel, &d.otherTel}, {edtEmail, &d.email},
        {edtFax, &d.fax},             {edtPager, &d.pager},       {edtMainTel, &d.mainTel},
        {edtBirthday, &d.birthday},   {edtCategory, &d.category}, {edtIM1, &d.im1},
        {edtIM2, &d.im2},             {edtHomepage, &d.homePage}};
    for (const auto& [edit, text] : texts) edit->SetText(text->c_str());
    cbPrivate->SetChecked(d.isPrivate);
    busi.Fill(d.busi);
    home.Fill(d.home);
    other.Fill(d.other);
    // The inner pages are put back to Business as the outer ones are to General, so each contact
    // opens on the same view.
    pAddr->SetActivePage(tBusiAddr);
    memNotes->SetText(d.notes.c_str());
    // Reads kCustom entries, so d.custom must hold at least nine.
    for (int i = 0; i < kCustom; ++i) edtCustom[i]->SetText(d.custom[i].c_str());
    pMain->SetActivePageIndex(0);
}

void AddrDetailForm::btnGoClick() {
    const std::string text = edtHomepage->Text();
    // The text comes from a contact record, so this test has to stay ahead of the call; without
    // it, whatever the record holds would be passed on to be opened.
    if (qb::core::IsHomePageAddress(text.c_str())) OpenWebAddress(text.c_str());
}

}  // namespace qb::forms
