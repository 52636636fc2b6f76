/*
 * Builds a note view of a memo page and a misc list page, with an optional category box above
 * them. Apply fills the same controls from one record and copes with a view that has no box.
 */
#include "common/forms/NoteDetailForm.h"

namespace qb::forms {

using namespace qb::ui;

NoteDetailForm::NoteDetailForm(QWidget* owner, const char* name, const char* caption, PimPicture picture,
                               const char* text, int width, int pagesHeight, bool withCategory)
    : DetailForm(owner, name, caption, picture, text, width) {
    int top = kDetailTopHeight + 8;
    // Null tells Apply that this view has no category box.
    edtCategory = nullptr;
    if (withCategory) {
        edtCategory = LabelledEdit(Client(), "lblCategory", "Category:", "edtCategory", 12, top + 2, 74, 220);
        // Moves the pages below the category row.
        top += 34;
    }
    pMain = MakePages(Client(), "pMain", top, pagesHeight);
    tNote = pMain->AddPage("tNote", "Notes");
    tMisc = pMain->AddPage("tMisc", "Misc Fields");
    memNotes = PageMemo(tNote, "memNotes");
    lvMisc = MiscList(tMisc);
    FinishLayout();
}

void NoteDetailForm::Apply(const qb::core::NoteDetailData& d) {
    if (edtCategory) edtCategory->SetText(d.category.c_str());
    memNotes->SetText(d.notes.c_str());
    pMain->SetTabVisible(tMisc, d.miscShown);
    // Filled even when its tab is hidden, so no rows of an earlier note remain.
    FillRows(lvMisc, d.misc);
    pMain->SetActivePageIndex(0);
}

}  // namespace qb::forms
