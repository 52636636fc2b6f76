/*
 * Builds the frame of a detail dialog and gives derived views helpers that place their controls in
 * it. The constructor lays out the top panel. MakePages then records the bottom of the page
 * control and the inner size of a page, and the page helpers take their sizes from those fields,
 * so it has to run before them. FinishLayout comes after MakePages too, because the client height
 * is worked out from the recorded bottom.
 */
#include "common/forms/DetailForm.h"

namespace qb::forms {

using namespace qb::ui;

DetailForm::DetailForm(QWidget* owner, const char* name, const char* caption, PimPicture picture, const char* text,
                       int width)
    : Form(owner, name, caption, Border::Dialog), m_width(width) {
    SetPosition(Position::ScreenCenter);
    pTop = new Panel(Client(), "pTop");
    pTop->SetColour(RGB(255, 255, 255));
    pTop->setGeometry(0, 0, width, kDetailTopHeight);
    imgPicture = new Image(pTop, "imgPicture");
    imgPicture->setGeometry(10, 6, 44, 44);
    imgPicture->SetPicture(DetailPicture(picture, 44));
    lblTitle = new Label(pTop, "lblTitle", text);
    lblTitle->SetBold(true);
    lblTitle->move(64, 20);
    btnClose = new Button(pTop, "btnClose", "&Close");
    btnClose->setGeometry(width - 96, 15, 84, 26);
    btnClose->onClick = [this] { btnCloseClick(); };
    SetCancelButton(btnClose);
    SetDefaultButton(btnClose);
}

PageControl* DetailForm::MakePages(QWidget* parent, const char* name, int top, int height) {
    auto* pages = new PageControl(parent, name);
    pages->setGeometry(8, top, m_width - 16, height);
    m_pagesBottom = top + height;
    // A child at x 8 with this width leaves 16 pixels on the right for margin and frame: a view
    // 634 wide has a control of 618 and children of 594.
    m_pageWidth = m_width - 40;
    m_pageHeight = height - 48;
    return pages;
}

Memo* DetailForm::PageMemo(TabSheet* page, const char* name) const {
    return ShowMemo(page, name, 8, 8, m_pageWidth, m_pageHeight);
}

ListView* DetailForm::PageList(TabSheet* page, const char* name, const std::vector<Column>& columns) const {
    ListView* list = ReportList(page, name, columns);
    list->setGeometry(8, 8, m_pageWidth, m_pageHeight);
    return list;
}

ListView* DetailForm::MiscList(TabSheet* page) const {
    return PageList(page, "lvMisc", {{"Field Name", 180}, {"Field Content", 300}});
}

void DetailForm::FinishLayout() { SetClientSize(m_width, m_pagesBottom + 8); }

void DetailForm::btnCloseClick() { close(); }

int DetailForm::ContactEdits(const NameBox& name, const NameBox& title, int editWidth, Edit** nameEdit,
                             Edit** companyEdit, Edit** titleEdit) {
    constexpr int kLabelWidth = 74;
    QWidget* c = Client();
    const int y = kDetailTopHeight + 10;
    *nameEdit = LabelledEdit(c, name.label, name.caption, name.edit, 12, y, kLabelWidth, editWidth);
    *companyEdit =
        LabelledEdit(c, "lblCompany", "Company:", "edtCompany", 12 + kLabelWidth + editWidth + 14, y, kLabelWidth,
                     editWidth);
    *titleEdit = LabelledEdit(c, title.label, title.caption, title.edit, 12, y + 30, kLabelWidth, editWidth);
    // The title row starts 30 below y and is 22 high, so 64 leaves a gap of 12: y is 66, the title
    // edit ends at 118 and the pages start at 130.
    return y + 64;
}

PageControl* DetailForm::AddressPages(TabSheet* page) {
    auto* pages = new PageControl(page, "pAddr");
    pages->setGeometry(8, 8, m_pageWidth, m_pageHeight);
    return pages;
}

AddressControls DetailForm::AddressPage(PageControl* pages, const char* pageName, const char* word,
                                        const char* streetName, TabSheet** sheet) const {
    *sheet = pages->AddPage(pageName, word);
    // The page lies inside a second page control, so 20 pixels come off for its frame. The word
    // serves both as the tab's text and as part of the control names.
    return MakeAddressControls(*sheet, streetName, word, "Postal", "Postal:", m_pageWidth - 20);
}

}  // namespace qb::forms
