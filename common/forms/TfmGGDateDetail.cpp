#include "common/forms/TfmGGDateDetail.h"

TfmGGDateDetail::TfmGGDateDetail(QWidget* owner)
    : RecordView(owner, "fmGGDateDetail", "Google Calendar Record Details", qb::forms::PimPicture::Google,
                 "View detail information of the Google Calendar record.", qb::forms::DateDetailLayout::Wide()) {}
