// The Lotus Notes calendar, task and notebook views: the shared forms at the
// size of the wide views.
#include "common/forms/TfmLNDateDetail.h"
#include "common/forms/TfmLNNoteDetail.h"
#include "common/forms/TfmLNTaskDetail.h"

using qb::forms::DateDetailLayout;
using qb::forms::kDetailTopHeight;
using qb::forms::kWideDetailHeight;
using qb::forms::kWideDetailWidth;
using qb::forms::PimPicture;

namespace {
// The height left for the pages of the task and notebook views: the wide form's height less the
// top panel, a gap of 8 under it and a margin of 8 at the bottom.
constexpr int kPagesHeight = kWideDetailHeight - (kDetailTopHeight + 8) - 8;
}  // namespace

// The calendar form takes its measures as one layout object, so it uses the ready-made wide layout
// instead of kPagesHeight.
TfmLNDateDetail::TfmLNDateDetail(QWidget* owner)
    : RecordView(owner, "fmLNDateDetail", "Lotus Notes Calendar Record Details", PimPicture::LotusNotes,
                 "View detail information of the Lotus Notes Calendar record.", DateDetailLayout::Wide()) {}

// Width and page height are passed singly here, and equally for the notebook, so both views open
// at the same size.
TfmLNTaskDetail::TfmLNTaskDetail(QWidget* owner)
    : RecordView(owner, "fmLNTaskDetail", "Lotus Notes Task Record Details", PimPicture::LotusNotes,
                 "View detail information of the Lotus Notes Task record.", kWideDetailWidth, kPagesHeight) {}

TfmLNNoteDetail::TfmLNNoteDetail(QWidget* owner)
    : RecordView(owner, "fmLNNoteDetail", "Lotus Notes Notebook Record Details", PimPicture::LotusNotes,
                 "View detail information of the Lotus Notes Notebook record.", kWideDetailWidth, kPagesHeight) {}
