// The form the note detail views (Palm Desktop memos, Outlook, Google,
// ACT! and Lotus Notes notes, and the generic note view) are made of: the
// top panel, a "Category:" box where the view has one, and the pages "Notes"
// and "Misc Fields", empty as designed; and Apply, which fills them.
#pragma once

#include "common/forms/DetailForm.h"
#include "common/forms/core/pim/DetailData.h"
#include "platform/ui/PageControl.h"

namespace qb::forms {

class NoteDetailForm : public DetailForm {
public:
    // width: of the view; pagesHeight: of its page control; withCategory:
    // the "Category:" box above the pages.
    NoteDetailForm(QWidget* owner, const char* name, const char* caption, PimPicture picture, const char* text,
                   int width = 520, int pagesHeight = 290, bool withCategory = false);

    // Fills the box, the memo and the list, shows or hides "Misc Fields" and
    // makes the first page active.
    void Apply(const qb::core::NoteDetailData& d);
    qb::ui::Edit* edtCategory;  // null without the "Category:" box
    qb::ui::PageControl* pMain;
    qb::ui::TabSheet* tNote;
    qb::ui::TabSheet* tMisc;
    qb::ui::Memo* memNotes;
    qb::ui::ListView* lvMisc;
};

}  // namespace qb::forms
