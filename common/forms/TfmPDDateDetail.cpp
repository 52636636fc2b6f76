/*
 * Builds the calendar view by handing its form name, caption, picture and description to the
 * shared record view.
 */
#include "common/forms/TfmPDDateDetail.h"

TfmPDDateDetail::TfmPDDateDetail(QWidget* owner)
    : RecordView(owner, "fmPDDateDetail", "Palm Desktop Calendar Record Details", qb::forms::PimPicture::PalmDesktop,
                 "View detail information of the Palm Desktop Calendar record.") {}
