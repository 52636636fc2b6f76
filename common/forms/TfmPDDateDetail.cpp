#include "common/forms/TfmPDDateDetail.h"

#include "common/forms/core/pim/PalmDetail.h"

TfmPDDateDetail::TfmPDDateDetail(QWidget* owner)
    : DateDetailForm(owner, "fmPDDateDetail", "Palm Desktop Calendar Record Details", qb::forms::PimPicture::PalmDesktop,
             "View detail information of the Palm Desktop Calendar record.") {}

void TfmPDDateDetail::SetInfo(PmDateInfo* info) { m_pInfo = info; }

void TfmPDDateDetail::SetRecord(tagCommDateRec* rec) {
    m_pRec = rec;
    m_pItem = qb::core::PalmItemOf(rec);
    UpdateData(false);
}

bool TfmPDDateDetail::UpdateData(bool toData) {
    if (!m_pItem || !m_pInfo) return false;
    if (toData) return true;
    qb::core::DateDetailData d;
    if (!qb::core::FillPDDateDetail(m_pItem, &d)) return false;
    Apply(d);
    return true;
}
