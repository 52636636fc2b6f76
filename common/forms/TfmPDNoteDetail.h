// The read-only view of one Palm Desktop memo: the Palm item a common record
// carries, shown as Palm Desktop holds it.
#pragma once

#include "common/forms/NoteDetailForm.h"
#include "common/model/CommRecords.h"
#include "common/forms/core/pim/PalmDetail.h"

class PmMemoInfo;

class TfmPDNoteDetail : public qb::forms::NoteDetailForm {
public:
    // The record, the Palm item and the Palm Desktop memo facade start empty.
    explicit TfmPDNoteDetail(QWidget* owner);

    // Keeps the Palm Desktop memo facade (not owned; null with nothing to read through).
    void SetInfo(PmMemoInfo* info);
    // Keeps the record and its Palm item (both borrowed; empty for a null
    // record or a blob that is no such record), then UpdateData(false).
    void SetRecord(tagCommNoteRec* rec);
    // false: without the Palm item or facade, false with every control left as
    // designed; else the controls filled, the first page active, true.
    // true: whether both are there (the view changes no data).
    bool UpdateData(bool toData);

    tagCommNoteRec* Record() const { return m_pRec; }

private:
    tagCommNoteRec* m_pRec = nullptr;
    const tagPmMemoItem* m_pItem = nullptr;
    PmMemoInfo* m_pInfo = nullptr;
};
