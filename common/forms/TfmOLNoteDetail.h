// The read-only view of one Outlook note: the Outlook private record a common
// record carries, shown as its application holds it. Without the Outlook
// private record or the Outlook notes utility it opens with every control
// empty.
#pragma once

#include "common/forms/NoteDetailForm.h"
#include "common/forms/RecordView.h"
#include "common/forms/core/pim/OutlookDetail.h"

class OlNoteUtil;

class TfmOLNoteDetail
    : public qb::forms::RecordView<qb::forms::NoteDetailForm, tagCommNoteRec, const tagOlNoteRec, qb::core::NoteDetailData,
                                   &qb::core::OutlookPrivateOf, &qb::core::FillOLNoteDetail> {
public:
    explicit TfmOLNoteDetail(QWidget* owner);
    // Keeps the Outlook notes utility (not owned; null with the MAPI agents).
    void SetUtil(OlNoteUtil* util) { KeepConnector(util); }
};
