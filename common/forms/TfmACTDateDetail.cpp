/*
 * Passes the owner on; loading and filling happen in RecordView.
 */
#include "common/forms/TfmACTDateDetail.h"

TfmACTDateDetail::TfmACTDateDetail(QWidget* owner) : RecordView(owner) {}
