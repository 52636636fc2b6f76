// The read-only view of one Outlook calendar item: the Outlook private record
// a common record carries, shown as its application holds it. Without the
// Outlook private record or the Outlook calendar utility it opens with every
// control empty.
#pragma once

#include "common/forms/DateDetailForm.h"
#include "common/forms/RecordView.h"
#include "common/forms/core/pim/OutlookDetail.h"

class OlDateUtil;

class TfmOLDateDetail
    : public qb::forms::RecordView<qb::forms::DateDetailForm, tagCommDateRec, const tagOlDateRec, qb::core::DateDetailData,
                                   &qb::core::OutlookPrivateOf, &qb::core::FillOLDateDetail> {
public:
    explicit TfmOLDateDetail(QWidget* owner);
    // Keeps the Outlook calendar utility (not owned; null with the MAPI agents).
    void SetUtil(OlDateUtil* util) { KeepConnector(util); }
};
