#include "common/forms/TfmPDTaskDetail.h"

#include "common/forms/core/pim/PalmDetail.h"

TfmPDTaskDetail::TfmPDTaskDetail(QWidget* owner)
    : TaskDetailForm(owner, "fmPDTaskDetail", "Palm Desktop Task Record Details", qb::forms::PimPicture::PalmDesktop,
             "View detail information of the Palm Desktop Task record.") {}

void TfmPDTaskDetail::SetInfo(PmTodoInfo* info) { m_pInfo = info; }

void TfmPDTaskDetail::SetRecord(tagCommTaskRec* rec) {
    m_pRec = rec;
    m_pItem = qb::core::PalmItemOf(rec);
    UpdateData(false);
}

bool TfmPDTaskDetail::UpdateData(bool toData) {
    if (!m_pItem || !m_pInfo) return false;
    if (toData) return true;
    qb::core::TaskDetailData d;
    if (!qb::core::FillPDTaskDetail(m_pItem, &d)) return false;
    Apply(d);
    return true;
}
