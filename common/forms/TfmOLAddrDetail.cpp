/*
 * Only passes the owner on; the RecordView base does the rest.
 */
#include "common/forms/TfmOLAddrDetail.h"

TfmOLAddrDetail::TfmOLAddrDetail(QWidget* owner) : RecordView(owner) {}
