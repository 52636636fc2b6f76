#include "common/forms/TfmOLNoteDetail.h"

#include "common/forms/core/pim/OutlookDetail.h"

TfmOLNoteDetail::TfmOLNoteDetail(QWidget* owner)
    : NoteDetailForm(owner, "fmOLNoteDetail", "Outlook Note Record Details", qb::forms::PimPicture::Outlook,
             "View detail information of the Outlook Note record.") {}

void TfmOLNoteDetail::SetUtil(OlNoteUtil* util) { m_pUtil = util; }

void TfmOLNoteDetail::SetRecord(tagCommNoteRec* rec) {
    m_pRec = rec;
    m_pItem = qb::core::OutlookPrivateOf(rec);
    UpdateData(false);
}

bool TfmOLNoteDetail::UpdateData(bool toData) {
    if (!m_pItem || !m_pUtil) return false;
    if (toData) return true;
    qb::core::NoteDetailData d;
    qb::core::FillOLNoteDetail(*m_pItem, &d);
    Apply(d);
    return true;
}
