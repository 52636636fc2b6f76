#include "common/forms/TfmPDNoteDetail.h"

#include "common/forms/core/pim/PalmDetail.h"

TfmPDNoteDetail::TfmPDNoteDetail(QWidget* owner)
    : NoteDetailForm(owner, "fmPDNoteDetail", "Palm Desktop Memo Record Details", qb::forms::PimPicture::PalmDesktop,
             "View detail information of the Palm Desktop Memo record.") {}

void TfmPDNoteDetail::SetInfo(PmMemoInfo* info) { m_pInfo = info; }

void TfmPDNoteDetail::SetRecord(tagCommNoteRec* rec) {
    m_pRec = rec;
    m_pItem = qb::core::PalmItemOf(rec);
    UpdateData(false);
}

bool TfmPDNoteDetail::UpdateData(bool toData) {
    if (!m_pItem || !m_pInfo) return false;
    if (toData) return true;
    qb::core::NoteDetailData d;
    if (!qb::core::FillPDNoteDetail(m_pItem, &d)) return false;
    Apply(d);
    return true;
}
