// The read-only view of one Palm Desktop calendar event: the Palm item a
// common record carries, shown as its application holds it. Without the Palm
// item or the Palm Desktop calendar facade it opens with every control empty.
#pragma once

#include "common/forms/DateDetailForm.h"
#include "common/forms/RecordView.h"
#include "common/forms/core/pim/PalmDetail.h"

class PmDateInfo;

class TfmPDDateDetail
    : public qb::forms::RecordView<qb::forms::DateDetailForm, tagCommDateRec, const tagPmDateItem, qb::core::DateDetailData,
                                   &qb::core::PalmItemOf, &qb::core::FillPDDateDetail> {
public:
    explicit TfmPDDateDetail(QWidget* owner);
    // Keeps the Palm Desktop calendar facade (not owned).
    void SetInfo(PmDateInfo* info) { KeepConnector(info); }
};
