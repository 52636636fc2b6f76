// The frame every read-only detail view shares: a dialog centred on the
// screen with a fixed border, the white top panel pTop with the PIM's
// picture, the bold explanatory line and btnClose "&Close".
#pragma once

#include <vector>

#include "common/forms/DetailParts.h"
#include "platform/ui/PageControl.h"

namespace qb::forms {

class DetailForm : public qb::ui::Form {
public:
    DetailForm(QWidget* owner, const char* name, const char* caption, PimPicture picture, const char* text,
               int width);

    // Closes the view (modal result Cancel).
    void btnCloseClick();

    qb::ui::Panel* pTop;
    qb::ui::Image* imgPicture;
    qb::ui::Label* lblTitle;
    qb::ui::Button* btnClose;

protected:
    // The view's page control across its width, from top on, height high.
    qb::ui::PageControl* MakePages(QWidget* parent, const char* name, int top, int height);
    // A display memo and a report list that fill a page of that control.
    qb::ui::Memo* PageMemo(qb::ui::TabSheet* page, const char* name) const;
    qb::ui::ListView* PageList(qb::ui::TabSheet* page, const char* name, const std::vector<Column>& columns) const;
    // The name, company and title edits of a contact view under the top
    // panel: the company beside the name, the title under it, each edit
    // editWidth wide after its label. Returns where the pages start.
    struct NameBox {
        const char* label;
        const char* caption;
        const char* edit;
    };
    int ContactEdits(const NameBox& name, const NameBox& title, int editWidth, qb::ui::Edit** nameEdit,
                     qb::ui::Edit** companyEdit, qb::ui::Edit** titleEdit);
    // A contact view's address pages inside the page "Addresses", and one
    // page of it with its address controls (the street memo streetName, the
    // edits named after word).
    qb::ui::PageControl* AddressPages(qb::ui::TabSheet* page);
    AddressControls AddressPage(qb::ui::PageControl* pages, const char* pageName, const char* word,
                                const char* streetName, qb::ui::TabSheet** sheet) const;
    // The "Misc Fields" list of the calendar, task and note views.
    qb::ui::ListView* MiscList(qb::ui::TabSheet* page) const;
    // Sizes the client area: the view's width, down to the page control's
    // bottom and a margin.
    void FinishLayout();

    int m_width;
    int m_pagesBottom = kDetailTopHeight;
    int m_pageWidth = 0;   // the inside of a page
    int m_pageHeight = 0;
};

}  // namespace qb::forms
