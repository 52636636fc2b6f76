// The form both note detail views (Palm Desktop memos and Outlook notes) are
// made of: the top panel and the pages "Notes" and "Misc Fields", empty as
// designed, and Apply, which fills them.
#pragma once

#include "common/forms/DetailForm.h"
#include "common/forms/core/pim/DetailData.h"
#include "platform/ui/PageControl.h"

namespace qb::forms {

class NoteDetailForm : public DetailForm {
public:
    // width: of the view; pagesHeight: of its page control.
    NoteDetailForm(QWidget* owner, const char* name, const char* caption, PimPicture picture, const char* text,
                   int width = 520, int pagesHeight = 290);

    // Fills the memo and the list and makes the first page active.
    void Apply(const qb::core::NoteDetailData& d);
    qb::ui::PageControl* pMain;
    qb::ui::TabSheet* tNote;
    qb::ui::TabSheet* tMisc;
    qb::ui::Memo* memNotes;
    qb::ui::ListView* lvMisc;
};

}  // namespace qb::forms
