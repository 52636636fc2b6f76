// The read-only view of one Palm Desktop contact: the Palm item a common
// record carries, shown as its application holds it. Without the Palm item or
// the Palm Desktop contacts facade it opens with every control empty.
#pragma once

#include "common/forms/PDAddrDetailForm.h"
#include "common/forms/RecordView.h"
#include "common/forms/core/pim/PalmDetail.h"

class PmAddrInfo;

class TfmPDAddrDetail
    : public qb::forms::RecordView<qb::forms::PDAddrDetailForm, tagCommAddrRec, tagPmAddrItem, qb::core::PDAddrDetailData,
                                   &qb::core::PalmItemOf, &qb::core::FillPDAddrDetail> {
public:
    explicit TfmPDAddrDetail(QWidget* owner);
    // Keeps the Palm Desktop contacts facade (not owned).
    void SetInfo(PmAddrInfo* info) { KeepConnector(info); }
};
