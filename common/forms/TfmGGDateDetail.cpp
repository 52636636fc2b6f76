/*
 * Lays out the shared calendar detail form at the size of the Google views, with the range start
 * switched on and yearBy off.
 */
#include "common/forms/TfmGGDateDetail.h"

#include "common/forms/GGDetailForm.h"

namespace {

qb::forms::DateDetailLayout GoogleLayout() {
    qb::forms::DateDetailLayout layout;
    layout.width = qb::forms::kGoogleDetailWidth;
    // What is left for the pages under the top panel, with 8 above and 8 below them.
    layout.pagesHeight = qb::forms::kGoogleDetailHeight - (qb::forms::kDetailTopHeight + 8) - 8;
    layout.yearBy = false;
    layout.rangeStart = true;
    return layout;
}

}  // namespace

TfmGGDateDetail::TfmGGDateDetail(QWidget* owner)
    : RecordView(owner, "fmGGDateDetail", "Google Calendar Record Details", qb::forms::PimPicture::Google,
                 "View detail information of the Google Calendar record.", GoogleLayout()) {}
