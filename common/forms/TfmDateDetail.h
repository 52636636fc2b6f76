// The generic read-only view of one calendar event: the common record
// itself, whichever PIM it came from, with its recurrence and range. Without
// a record it opens with every control empty.
#pragma once

#include "common/forms/DateDetailForm.h"
#include "common/forms/RecordView.h"
#include "common/forms/core/pim/CommonDetail.h"

class TfmDateDetail
    : public qb::forms::RecordView<qb::forms::DateDetailForm, tagCommDateRec, const tagCommDateRec,
                                   qb::core::DateDetailData, &qb::core::CommonRecordOf, &qb::core::FillDateDetail,
                                   false> {
public:
    explicit TfmDateDetail(QWidget* owner);
};
