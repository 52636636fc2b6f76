/*
 * Builds the contact view from its owner alone, passing no name, caption or picture.
 */
#include "common/forms/TfmPDAddrDetail.h"

TfmPDAddrDetail::TfmPDAddrDetail(QWidget* owner) : RecordView(owner) {}
