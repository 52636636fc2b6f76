#include "common/forms/TfmOLTaskDetail.h"

#include "common/forms/core/pim/OutlookDetail.h"

TfmOLTaskDetail::TfmOLTaskDetail(QWidget* owner)
    : TaskDetailForm(owner, "fmOLTaskDetail", "Outlook Task Record Details", qb::forms::PimPicture::Outlook,
             "View detail information of the Outlook Task record.") {}

void TfmOLTaskDetail::SetUtil(OlTaskUtil* util) { m_pUtil = util; }

void TfmOLTaskDetail::SetRecord(tagCommTaskRec* rec) {
    m_pRec = rec;
    m_pItem = qb::core::OutlookPrivateOf(rec);
    UpdateData(false);
}

bool TfmOLTaskDetail::UpdateData(bool toData) {
    if (!m_pItem || !m_pUtil) return false;
    if (toData) return true;
    qb::core::TaskDetailData d;
    qb::core::FillOLTaskDetail(*m_pItem, &d);
    Apply(d);
    return true;
}
