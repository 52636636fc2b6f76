/*
 * Builds the memo view by passing its own form name, texts and picture to the shared record view.
 */
#include "common/forms/TfmPDNoteDetail.h"

TfmPDNoteDetail::TfmPDNoteDetail(QWidget* owner)
    : RecordView(owner, "fmPDNoteDetail", "Palm Desktop Memo Record Details", qb::forms::PimPicture::PalmDesktop,
                 "View detail information of the Palm Desktop Memo record.") {}
