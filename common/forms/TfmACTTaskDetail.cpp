#include "common/forms/TfmACTTaskDetail.h"

TfmACTTaskDetail::TfmACTTaskDetail(QWidget* owner)
    : RecordView(owner, "fmACTTaskDetail", "ACT! Todo Record Details", qb::forms::PimPicture::ACT,
                 "View detail information of the ACT! Todo record.") {
    edtCategory->hide();
    // Found by name, as the form keeps no pointer to this label.
    if (QWidget* label = tGeneral->findChild<QWidget*>("lblCategory")) label->hide();
}
