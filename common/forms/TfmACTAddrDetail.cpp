/*
 * Passes the owner on to the form through RecordView's inherited constructor.
 */
#include "common/forms/TfmACTAddrDetail.h"

TfmACTAddrDetail::TfmACTAddrDetail(QWidget* owner) : RecordView(owner) {}
