// The Lotus Notes calendar, task and notebook views: the shared forms at the
// size of the Notes views.
#include "common/forms/LNDetailForms.h"
#include "common/forms/TfmLNDateDetail.h"
#include "common/forms/TfmLNNoteDetail.h"
#include "common/forms/TfmLNTaskDetail.h"

using qb::forms::kLNDetailPagesHeight;
using qb::forms::kLNDetailWidth;
using qb::forms::PimPicture;

TfmLNDateDetail::TfmLNDateDetail(QWidget* owner)
    : RecordView(owner, "fmLNDateDetail", "Lotus Notes Calendar Record Details", PimPicture::LotusNotes,
                 "View detail information of the Lotus Notes Calendar record.") {}

TfmLNTaskDetail::TfmLNTaskDetail(QWidget* owner)
    : RecordView(owner, "fmLNTaskDetail", "Lotus Notes Task Record Details", PimPicture::LotusNotes,
                 "View detail information of the Lotus Notes Task record.", kLNDetailWidth, kLNDetailPagesHeight) {}

TfmLNNoteDetail::TfmLNNoteDetail(QWidget* owner)
    : RecordView(owner, "fmLNNoteDetail", "Lotus Notes Notebook Record Details", PimPicture::LotusNotes,
                 "View detail information of the Lotus Notes Notebook record.", kLNDetailWidth,
                 kLNDetailPagesHeight) {}
