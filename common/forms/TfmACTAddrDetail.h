// The read-only view of one ACT! contact: the ACT! record an ACT!-side common
// record carries, with the fields the common record cannot hold. Without the
// ACT! record or the ACT! contacts connector it opens with every control
// empty.
#pragma once

#include "common/forms/ACTAddrDetailForm.h"
#include "common/forms/RecordView.h"
#include "common/forms/core/pim/ACTDetail.h"

class CxACTAddrUtil;

class TfmACTAddrDetail
    : public qb::forms::RecordView<qb::forms::ACTAddrDetailForm, tagCommAddrRec, const tagCxACTAddrRec,
                                   qb::core::ACTAddrDetailData, &qb::core::ACTRecordOf, &qb::core::FillACTAddrDetail> {
public:
    explicit TfmACTAddrDetail(QWidget* owner);
    // Keeps the ACT! contacts connector (not owned).
    void SetUtil(CxACTAddrUtil* util) { KeepConnector(util); }
};
