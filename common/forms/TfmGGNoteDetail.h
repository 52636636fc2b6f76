// The view of one Google note: the top panel and the Close button only; it
// shows none of the record's data. UpdateData says whether the Google record
// and the connector are both there.
#pragma once

#include "common/forms/GGDetailForm.h"
#include "common/forms/RecordView.h"
#include "common/forms/core/pim/GoogleDetail.h"

class CxGNoteUtil;

class TfmGGNoteDetail
    : public qb::forms::RecordView<qb::forms::GGHeaderDetailForm, tagCommNoteRec, const tagCxGNoteRec,
                                   qb::forms::NoDetailData, &qb::core::GooglePrivateOf,
                                   &qb::forms::FillNothing<const tagCxGNoteRec>> {
public:
    explicit TfmGGNoteDetail(QWidget* owner)
        : RecordView(owner, "fmGGNoteDetail", "Google Note Record Details",
                     "View detail information of the Google Note record.") {}
    // Keeps the Google notes connector (not owned).
    void SetUtil(CxGNoteUtil* util) { KeepConnector(util); }
};
