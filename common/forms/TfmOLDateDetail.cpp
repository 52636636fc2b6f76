/*
 * Gives the shared calendar detail form its Outlook name, title, picture and description.
 */
#include "common/forms/TfmOLDateDetail.h"

TfmOLDateDetail::TfmOLDateDetail(QWidget* owner)
    : RecordView(owner, "fmOLDateDetail", "Outlook Calendar Record Details", qb::forms::PimPicture::Outlook,
                 "View detail information of the Outlook Calendar record.") {}
