// The view of one Google task: the top panel and the Close button only; it
// shows none of the record's data. UpdateData says whether the Google record
// and the connector are both there.
#pragma once

#include "common/forms/GGDetailForm.h"
#include "common/forms/RecordView.h"
#include "common/forms/core/pim/GoogleDetail.h"

class CxGTaskUtil;

class TfmGGTaskDetail
    : public qb::forms::RecordView<qb::forms::GGHeaderDetailForm, tagCommTaskRec, const tagCxGTaskRec,
                                   qb::forms::NoDetailData, &qb::core::GooglePrivateOf,
                                   &qb::forms::FillNothing<const tagCxGTaskRec>> {
public:
    explicit TfmGGTaskDetail(QWidget* owner)
        : RecordView(owner, "fmGGTaskDetail", "Google Task Record Details",
                     "View detail information of the Google Task record.") {}
    // Keeps the Google tasks connector (not owned).
    void SetUtil(CxGTaskUtil* util) { KeepConnector(util); }
};
