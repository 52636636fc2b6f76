/*
 * Lays out a task's details on three pages and fills them from one prepared data record. The
 * constructor must have built the controls before Apply runs, as Apply uses them unchecked.
 */
#include "common/forms/TaskDetailForm.h"

namespace qb::forms {

using namespace qb::ui;

TaskDetailForm::TaskDetailForm(QWidget* owner, const char* name, const char* caption, PimPicture picture,
                               const char* text, int width, int pagesHeight)
    : DetailForm(owner, name, caption, picture, text, width) {
    pMain = MakePages(Client(), "pMain", kDetailTopHeight + 8, pagesHeight);
    tGeneral = pMain->AddPage("tGeneral", "General");
    tNote = pMain->AddPage("tNote", "Notes");
    tMisc = pMain->AddPage("tMisc", "Misc Fields");

    // Edit width left after the margins, the label and the gap: a width of 520 gives 520 - 16 - 24
    // - 90 - 8 = 382.
    const int lw = 90, ew = width - 16 - 24 - lw - 8;
    edtDesc = LabelledEdit(tGeneral, "lblDesc", "Description:", "edtDesc", 12, 12, lw, ew);
    edtPriority = LabelledEdit(tGeneral, "lblPriority", "Priority:", "edtPriority", 12, 42, lw, 110);
    edtDueDate = LabelledEdit(tGeneral, "lblDueDate", "Due Date:", "edtDueDate", 12, 72, lw, 110);
    cbCompleted = ShowCheckBox(tGeneral, "cbCompleted", "Completed", 12 + lw, 102, 120);
    cbPrivate = ShowCheckBox(tGeneral, "cbPrivate", "Private", 12 + lw + 130, 102, 120);
    edtCategory = LabelledEdit(tGeneral, "lblCategory", "Category:", "edtCategory", 12, 132, lw, 220);

    memNotes = PageMemo(tNote, "memNotes");
    lvMisc = MiscList(tMisc);
    FinishLayout();
}

void TaskDetailForm::Apply(const qb::core::TaskDetailData& d) {
    edtDesc->SetText(d.desc.c_str());
    edtPriority->SetText(d.priority.c_str());
    edtDueDate->SetText(d.dueDate.c_str());
    cbCompleted->SetChecked(d.completed);
    cbPrivate->SetChecked(d.isPrivate);
    edtCategory->SetText(d.category.c_str());
    memNotes->SetText(d.notes.c_str());
    // The page is hidden, not removed, so lvMisc still exists and can be filled either way.
    pMain->SetTabVisible(tMisc, d.miscShown);
    FillRows(lvMisc, d.misc);
    // Returns to "General" in case another page was active when a new record is applied.
    pMain->SetActivePageIndex(0);
}

}  // namespace qb::forms
