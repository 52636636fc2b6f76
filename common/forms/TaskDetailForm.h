// The form both task detail views (Palm Desktop and Outlook) are made of: the
// top panel and the pages "General", "Notes" and "Misc Fields", all
// display-only and empty as designed, and Apply, which fills them.
#pragma once

#include "common/forms/DetailForm.h"
#include "common/forms/core/pim/DetailData.h"
#include "platform/ui/PageControl.h"

namespace qb::forms {

class TaskDetailForm : public DetailForm {
public:
    // width: of the view; pagesHeight: of its page control.
    TaskDetailForm(QWidget* owner, const char* name, const char* caption, PimPicture picture, const char* text,
                   int width = 520, int pagesHeight = 290);

    // Fills every control from d and makes the first page active.
    void Apply(const qb::core::TaskDetailData& d);
    qb::ui::PageControl* pMain;
    qb::ui::TabSheet* tGeneral;
    qb::ui::TabSheet* tNote;
    qb::ui::TabSheet* tMisc;
    qb::ui::Edit* edtDesc;
    qb::ui::Edit* edtPriority;
    qb::ui::Edit* edtDueDate;
    qb::ui::CheckBox* cbCompleted;
    qb::ui::CheckBox* cbPrivate;
    qb::ui::Edit* edtCategory;
    qb::ui::Memo* memNotes;
    qb::ui::ListView* lvMisc;
};

}  // namespace qb::forms
