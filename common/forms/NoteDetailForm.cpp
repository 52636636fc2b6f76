#include "common/forms/NoteDetailForm.h"

namespace qb::forms {

using namespace qb::ui;

namespace {
constexpr int kWidth = 520;
constexpr int kPagesHeight = 290;
}  // namespace

NoteDetailForm::NoteDetailForm(QWidget* owner, const char* name, const char* caption, PimPicture picture,
                               const char* text)
    : Form(owner, name, caption, Border::Dialog) {
    SetPosition(Position::ScreenCenter);
    DetailTop top = MakeDetailTop(this, kWidth, picture, text);
    pTop = top.pTop;
    imgPicture = top.imgPicture;
    lblTitle = top.lblTitle;
    btnClose = top.btnClose;
    btnClose->onClick = [this] { btnCloseClick(); };

    pMain = new PageControl(Client(), "pMain");
    pMain->setGeometry(8, kDetailTopHeight + 8, kWidth - 16, kPagesHeight);
    tNote = pMain->AddPage("tNote", "Notes");
    tMisc = pMain->AddPage("tMisc", "Misc Fields");
    memNotes = ShowMemo(tNote, "memNotes", 8, 8, kWidth - 40, kPagesHeight - 48);
    lvMisc = ReportList(tMisc, "lvMisc", {{"Field Name", 180}, {"Field Content", 300}});
    lvMisc->setGeometry(8, 8, kWidth - 40, kPagesHeight - 48);

    SetClientSize(kWidth, kDetailTopHeight + 8 + kPagesHeight + 8);
}

void NoteDetailForm::Apply(const qb::core::NoteDetailData& d) {
    memNotes->SetText(d.notes.c_str());
    FillRows(lvMisc, d.misc);
    pMain->SetActivePageIndex(0);
}

void NoteDetailForm::btnCloseClick() { close(); }

}  // namespace qb::forms
