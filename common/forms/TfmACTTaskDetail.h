// The read-only view of one ACT! to-do or opportunity: the ACT! record an
// ACT!-side common record carries, its priority as ACT! numbers it. ACT!
// tasks have no category: that box is hidden. Without the ACT! record or the
// ACT! tasks connector it opens with every control empty.
#pragma once

#include "common/forms/RecordView.h"
#include "common/forms/TaskDetailForm.h"
#include "common/forms/core/pim/ACTDetail.h"

class CxACTTaskUtil;

class TfmACTTaskDetail
    : public qb::forms::RecordView<qb::forms::TaskDetailForm, tagCommTaskRec, const tagCxACTTaskRec,
                                   qb::core::TaskDetailData, &qb::core::ACTRecordOf, &qb::core::FillACTTaskDetail> {
public:
    explicit TfmACTTaskDetail(QWidget* owner);
    // Keeps the ACT! tasks connector (not owned).
    void SetUtil(CxACTTaskUtil* util) { KeepConnector(util); }
};
