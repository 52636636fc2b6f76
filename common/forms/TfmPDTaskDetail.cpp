/*
 * Builds the to-do view by passing its own form name, texts and picture to the shared record view.
 */
#include "common/forms/TfmPDTaskDetail.h"

TfmPDTaskDetail::TfmPDTaskDetail(QWidget* owner)
    : RecordView(owner, "fmPDTaskDetail", "Palm Desktop Task Record Details", qb::forms::PimPicture::PalmDesktop,
                 "View detail information of the Palm Desktop Task record.") {}
