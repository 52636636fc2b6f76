// The generic read-only view of one task: the common record itself,
// whichever PIM it came from. Without a record it opens with every control
// empty.
#pragma once

#include "common/forms/RecordView.h"
#include "common/forms/TaskDetailForm.h"
#include "common/forms/core/pim/CommonDetail.h"

class TfmTodoDetail
    : public qb::forms::RecordView<qb::forms::TaskDetailForm, tagCommTaskRec, const tagCommTaskRec,
                                   qb::core::TaskDetailData, &qb::core::CommonRecordOf, &qb::core::FillTodoDetail,
                                   false> {
public:
    explicit TfmTodoDetail(QWidget* owner);
};
