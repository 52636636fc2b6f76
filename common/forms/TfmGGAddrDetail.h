// The read-only view of one Google contact: the Google record a common record
// carries, as the Google contacts connector loaded it. Without the Google
// record or the connector it opens with every control empty.
#pragma once

#include "common/forms/GGAddrDetailForm.h"
#include "common/forms/RecordView.h"
#include "common/forms/core/pim/GoogleDetail.h"

class CxGAddrUtil;

class TfmGGAddrDetail
    : public qb::forms::RecordView<qb::forms::GGAddrDetailForm, tagCommAddrRec, const tagCxGAddrRec,
                                   qb::core::GGAddrDetailData, &qb::core::GooglePrivateOf,
                                   &qb::core::FillGGAddrDetail> {
public:
    explicit TfmGGAddrDetail(QWidget* owner) : RecordView(owner) {}
    // Keeps the Google contacts connector (not owned).
    void SetUtil(CxGAddrUtil* util) { KeepConnector(util); }
};
