// The read-only view of one Outlook contact: the Outlook private record a
// common record carries, shown as its application holds it. Without the
// Outlook private record or the Outlook contacts utility it opens with every
// control empty.
#pragma once

#include "common/forms/OLAddrDetailForm.h"
#include "common/forms/RecordView.h"
#include "common/forms/core/pim/OutlookDetail.h"

class OlAddrUtil;

class TfmOLAddrDetail
    : public qb::forms::RecordView<qb::forms::OLAddrDetailForm, tagCommAddrRec, const tagOlAddrRec, qb::core::OLAddrDetailData,
                                   &qb::core::OutlookPrivateOf, &qb::core::FillOLAddrDetail> {
public:
    explicit TfmOLAddrDetail(QWidget* owner);
    // Keeps the Outlook contacts utility (not owned; null with the MAPI agents).
    void SetUtil(OlAddrUtil* util) { KeepConnector(util); }
};
