// The read-only view of one Lotus Notes notebook entry: the Notes record a
// Notes-side common record carries. Without the Notes record or the Notes
// notebook connector it opens with every control empty.
#pragma once

#include "common/forms/NoteDetailForm.h"
#include "common/forms/RecordView.h"
#include "common/forms/core/pim/LNDetail.h"

class TfmLNNoteDetail
    : public qb::forms::RecordView<qb::forms::NoteDetailForm, tagCommNoteRec, const tagCxLNNoteRec,
                                   qb::core::NoteDetailData, &qb::core::LNRecordOf, &qb::core::FillLNNoteDetail> {
public:
    explicit TfmLNNoteDetail(QWidget* owner);
    // Keeps the Notes notebook connector (not owned).
    void SetUtil(CxLNNoteUtil* util) { KeepConnector(util); }
};
