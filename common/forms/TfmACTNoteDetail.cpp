/*
 * Gives the shared note form its ACT! name, caption, picture and text.
 */
#include "common/forms/TfmACTNoteDetail.h"

TfmACTNoteDetail::TfmACTNoteDetail(QWidget* owner)
    : RecordView(owner, "fmACTNoteDetail", "ACT! Note Record Details", qb::forms::PimPicture::ACT,
                 "View detail information of the ACT! Note record.") {}
