// The read-only view of one ACT! calendar activity: the ACT! record an
// ACT!-side common record carries. Without the ACT! record or the ACT!
// calendar connector it opens with every control empty.
#pragma once

#include "common/forms/ACTDateDetailForm.h"
#include "common/forms/RecordView.h"
#include "common/forms/core/pim/ACTDetail.h"

class CxACTDateUtil;

class TfmACTDateDetail
    : public qb::forms::RecordView<qb::forms::ACTDateDetailForm, tagCommDateRec, const tagCxACTDateRec,
                                   qb::core::ACTDateDetailData, &qb::core::ACTRecordOf, &qb::core::FillACTDateDetail> {
public:
    explicit TfmACTDateDetail(QWidget* owner);
    // Keeps the ACT! calendar connector (not owned).
    void SetUtil(CxACTDateUtil* util) { KeepConnector(util); }
};
