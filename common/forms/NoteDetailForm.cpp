#include "common/forms/NoteDetailForm.h"

namespace qb::forms {

using namespace qb::ui;

NoteDetailForm::NoteDetailForm(QWidget* owner, const char* name, const char* caption, PimPicture picture,
                               const char* text, int width, int pagesHeight)
    : DetailForm(owner, name, caption, picture, text, width) {
    pMain = MakePages(Client(), "pMain", kDetailTopHeight + 8, pagesHeight);
    tNote = pMain->AddPage("tNote", "Notes");
    tMisc = pMain->AddPage("tMisc", "Misc Fields");
    memNotes = PageMemo(tNote, "memNotes");
    lvMisc = MiscList(tMisc);
    FinishLayout();
}

void NoteDetailForm::Apply(const qb::core::NoteDetailData& d) {
    memNotes->SetText(d.notes.c_str());
    FillRows(lvMisc, d.misc);
    pMain->SetActivePageIndex(0);
}

}  // namespace qb::forms
