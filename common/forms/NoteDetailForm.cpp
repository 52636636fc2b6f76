#include "common/forms/NoteDetailForm.h"

namespace qb::forms {

using namespace qb::ui;

namespace {
constexpr int kWidth = 520;
constexpr int kPagesHeight = 290;
}  // namespace

NoteDetailForm::NoteDetailForm(QWidget* owner, const char* name, const char* caption, PimPicture picture,
                               const char* text)
    : DetailForm(owner, name, caption, picture, text, kWidth) {
    pMain = MakePages(Client(), "pMain", kDetailTopHeight + 8, kPagesHeight);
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
