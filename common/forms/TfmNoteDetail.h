// The generic read-only view of one note: the common record itself,
// whichever PIM it came from; its category and text (not its subject).
// Without a record it opens with every control empty.
#pragma once

#include "common/forms/NoteDetailForm.h"
#include "common/forms/RecordView.h"
#include "common/forms/core/pim/CommonDetail.h"

class TfmNoteDetail
    : public qb::forms::RecordView<qb::forms::NoteDetailForm, tagCommNoteRec, const tagCommNoteRec,
                                   qb::core::NoteDetailData, &qb::core::CommonRecordOf, &qb::core::FillNoteDetail,
                                   false> {
public:
    explicit TfmNoteDetail(QWidget* owner);
};
