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
