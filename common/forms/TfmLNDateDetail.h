// The read-only view of one Lotus Notes calendar entry: the Notes record a
// Notes-side common record carries. The alarm, all-day and category boxes
// stay as designed. Without the Notes record or the Notes calendar connector
// it opens with every control empty.
#pragma once

#include "common/forms/DateDetailForm.h"
#include "common/forms/RecordView.h"
#include "common/forms/core/pim/LNDetail.h"

class TfmLNDateDetail
    : public qb::forms::RecordView<qb::forms::DateDetailForm, tagCommDateRec, const tagCxLNDateRec,
                                   qb::core::DateDetailData, &qb::core::LNRecordOf, &qb::core::FillLNDateDetail> {
public:
    explicit TfmLNDateDetail(QWidget* owner);
    // Keeps the Notes calendar connector (not owned).
    void SetUtil(CxLNDateUtil* util) { KeepConnector(util); }
};
