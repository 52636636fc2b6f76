// The read-only view of one Lotus Notes task: the Notes record a Notes-side
// common record carries. Without the Notes record or the Notes tasks
// connector it opens with every control empty.
#pragma once

#include "common/forms/RecordView.h"
#include "common/forms/TaskDetailForm.h"
#include "common/forms/core/pim/LNDetail.h"

class TfmLNTaskDetail
    : public qb::forms::RecordView<qb::forms::TaskDetailForm, tagCommTaskRec, const tagCxLNTaskRec,
                                   qb::core::TaskDetailData, &qb::core::LNRecordOf, &qb::core::FillLNTaskDetail> {
public:
    explicit TfmLNTaskDetail(QWidget* owner);
    // Keeps the Notes tasks connector (not owned).
    void SetUtil(CxLNTaskUtil* util) { KeepConnector(util); }
};
