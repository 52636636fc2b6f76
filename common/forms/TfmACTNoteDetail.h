// The read-only view of one ACT! note: the ACT! record an ACT!-side common
// record carries, with its users and private flag. Without the ACT! record or
// the ACT! notes connector it opens with every control empty.
#pragma once

#include "common/forms/NoteDetailForm.h"
#include "common/forms/RecordView.h"
#include "common/forms/core/pim/ACTDetail.h"

class CxACTNoteUtil;

class TfmACTNoteDetail
    : public qb::forms::RecordView<qb::forms::NoteDetailForm, tagCommNoteRec, const tagCxACTNoteRec,
                                   qb::core::NoteDetailData, &qb::core::ACTRecordOf, &qb::core::FillACTNoteDetail> {
public:
    explicit TfmACTNoteDetail(QWidget* owner);
    // Keeps the ACT! notes connector (not owned).
    void SetUtil(CxACTNoteUtil* util) { KeepConnector(util); }
};
