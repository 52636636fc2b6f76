// The read-only view of one Palm Desktop to-do: the Palm item a common record
// carries, shown as its application holds it. Without the Palm item or the
// Palm Desktop to-do facade it opens with every control empty.
#pragma once

#include "common/forms/TaskDetailForm.h"
#include "common/forms/RecordView.h"
#include "common/forms/core/pim/PalmDetail.h"

class PmTodoInfo;

class TfmPDTaskDetail
    : public qb::forms::RecordView<qb::forms::TaskDetailForm, tagCommTaskRec, const tagPmTodoItem, qb::core::TaskDetailData,
                                   &qb::core::PalmItemOf, &qb::core::FillPDTaskDetail> {
public:
    explicit TfmPDTaskDetail(QWidget* owner);
    // Keeps the Palm Desktop to-do facade (not owned).
    void SetInfo(PmTodoInfo* info) { KeepConnector(info); }
};
