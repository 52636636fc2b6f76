// The generic read-only view of one contact: the common record itself,
// whichever PIM it came from. Without a record it opens with every control
// empty. ">>" opens the home page when it is a web address.
#pragma once

#include "common/forms/AddrDetailForm.h"
#include "common/forms/RecordView.h"
#include "common/forms/core/pim/CommonDetail.h"

class TfmAddrDetail
    : public qb::forms::RecordView<qb::forms::AddrDetailForm, tagCommAddrRec, const tagCommAddrRec,
                                   qb::core::AddrDetailData, &qb::core::CommonRecordOf, &qb::core::FillAddrDetail,
                                   false> {
public:
    explicit TfmAddrDetail(QWidget* owner);
};
