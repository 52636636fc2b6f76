// The read-only view of one Google calendar event: the Google record a common
// record carries, as the Google calendar connector loaded it, with the range's
// start beside its end. Without the Google record or the connector it opens
// with every control empty.
#pragma once

#include "common/forms/DateDetailForm.h"
#include "common/forms/RecordView.h"
#include "common/forms/core/pim/GoogleDetail.h"

class CxGDateUtil;

class TfmGGDateDetail
    : public qb::forms::RecordView<qb::forms::DateDetailForm, tagCommDateRec, const tagCxGDateRec,
                                   qb::core::DateDetailData, &qb::core::GooglePrivateOf,
                                   &qb::core::FillGGDateDetail> {
public:
    explicit TfmGGDateDetail(QWidget* owner);
    // Keeps the Google calendar connector (not owned).
    void SetUtil(CxGDateUtil* util) { KeepConnector(util); }
};
