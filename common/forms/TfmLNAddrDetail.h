// The read-only view of one Lotus Notes contact: the Notes record a
// Notes-side common record carries. Without the Notes record or the Notes
// contacts connector it opens with every control empty.
#pragma once

#include "common/forms/LNDetailForms.h"
#include "common/forms/RecordView.h"
#include "common/forms/core/pim/LNDetail.h"

class TfmLNAddrDetail
    : public qb::forms::RecordView<qb::forms::LNAddrDetailForm, tagCommAddrRec, const tagCxLNAddrRec,
                                   qb::core::LNAddrDetailData, &qb::core::LNRecordOf, &qb::core::FillLNAddrDetail> {
public:
    explicit TfmLNAddrDetail(QWidget* owner) : RecordView(owner) {}
    // Keeps the Notes contacts connector (not owned).
    void SetUtil(CxLNAddrUtil* util) { KeepConnector(util); }
};
