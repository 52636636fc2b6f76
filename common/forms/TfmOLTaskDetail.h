// The read-only view of one Outlook task: the Outlook private record a common
// record carries, shown as its application holds it. Without the Outlook
// private record or the Outlook tasks utility it opens with every control
// empty.
#pragma once

#include "common/forms/TaskDetailForm.h"
#include "common/forms/RecordView.h"
#include "common/forms/core/pim/OutlookDetail.h"

class OlTaskUtil;

class TfmOLTaskDetail
    : public qb::forms::RecordView<qb::forms::TaskDetailForm, tagCommTaskRec, const tagOlTaskRec, qb::core::TaskDetailData,
                                   &qb::core::OutlookPrivateOf, &qb::core::FillOLTaskDetail> {
public:
    explicit TfmOLTaskDetail(QWidget* owner);
    // Keeps the Outlook tasks utility (not owned; null with the MAPI agents).
    void SetUtil(OlTaskUtil* util) { KeepConnector(util); }
};
