#include "common/forms/TfmOLDateDetail.h"

#include "common/forms/core/pim/OutlookDetail.h"

TfmOLDateDetail::TfmOLDateDetail(QWidget* owner)
    : DateDetailForm(owner, "fmOLDateDetail", "Outlook Calendar Record Details", qb::forms::PimPicture::Outlook,
             "View detail information of the Outlook Calendar record.") {}

void TfmOLDateDetail::SetUtil(OlDateUtil* util) { m_pUtil = util; }

void TfmOLDateDetail::SetRecord(tagCommDateRec* rec) {
    m_pRec = rec;
    m_pItem = qb::core::OutlookPrivateOf(rec);
    UpdateData(false);
}

bool TfmOLDateDetail::UpdateData(bool toData) {
    if (!m_pItem || !m_pUtil) return false;
    if (toData) return true;
    qb::core::DateDetailData d;
    qb::core::FillOLDateDetail(*m_pItem, &d);
    Apply(d);
    return true;
}
