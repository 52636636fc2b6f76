// The read-only view of one Outlook note: the Outlook private record a common record
// carries, shown as Outlook holds it.
#pragma once

#include "common/forms/NoteDetailForm.h"
#include "common/model/CommRecords.h"
#include "common/outlook/conv/OlRecords.h"

class OlNoteUtil;

class TfmOLNoteDetail : public qb::forms::NoteDetailForm {
public:
    // The record, the Outlook private record and the Outlook notes utility start empty.
    explicit TfmOLNoteDetail(QWidget* owner);

    // Keeps the Outlook notes utility (not owned; null with nothing to read through).
    void SetUtil(OlNoteUtil* util);
    // Keeps the record and its Outlook private record (both borrowed; empty for a null
    // record or a blob that is no such record), then UpdateData(false).
    void SetRecord(tagCommNoteRec* rec);
    // false: without the Outlook private record or utility, false with every control left as
    // designed; else the controls filled, the first page active, true.
    // true: whether both are there (the view changes no data).
    bool UpdateData(bool toData);

    tagCommNoteRec* Record() const { return m_pRec; }

private:
    tagCommNoteRec* m_pRec = nullptr;
    const tagOlNoteRec* m_pItem = nullptr;
    OlNoteUtil* m_pUtil = nullptr;
};
