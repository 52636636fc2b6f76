/*
 * Gives the shared task detail form its Outlook name, title, picture and description.
 */
#include "common/forms/TfmOLTaskDetail.h"

TfmOLTaskDetail::TfmOLTaskDetail(QWidget* owner)
    : RecordView(owner, "fmOLTaskDetail", "Outlook Task Record Details", qb::forms::PimPicture::Outlook,
                 "View detail information of the Outlook Task record.") {}
