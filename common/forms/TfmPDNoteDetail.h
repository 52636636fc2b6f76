// The read-only view of one Palm Desktop memo: the Palm item a common record
// carries, shown as its application holds it. Without the Palm item or the
// Palm Desktop memo facade it opens with every control empty.
#pragma once

#include "common/forms/NoteDetailForm.h"
#include "common/forms/RecordView.h"
#include "common/forms/core/pim/PalmDetail.h"

class PmMemoInfo;

class TfmPDNoteDetail
    : public qb::forms::RecordView<qb::forms::NoteDetailForm, tagCommNoteRec, const tagPmMemoItem, qb::core::NoteDetailData,
                                   &qb::core::PalmItemOf, &qb::core::FillPDNoteDetail> {
public:
    explicit TfmPDNoteDetail(QWidget* owner);
    // Keeps the Palm Desktop memo facade (not owned).
    void SetInfo(PmMemoInfo* info) { KeepConnector(info); }
};
