/*
 * Gives the shared note detail form its Outlook name, title, picture and description.
 */
#include "common/forms/TfmOLNoteDetail.h"

TfmOLNoteDetail::TfmOLNoteDetail(QWidget* owner)
    : RecordView(owner, "fmOLNoteDetail", "Outlook Note Record Details", qb::forms::PimPicture::Outlook,
                 "View detail information of the Outlook Note record.") {}
