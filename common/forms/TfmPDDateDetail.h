// The read-only view of one Palm Desktop calendar event: the Palm item a common record
// carries, shown as Palm Desktop holds it.
#pragma once

#include "common/forms/DateDetailForm.h"
#include "common/model/CommRecords.h"
#include "common/forms/core/pim/PalmDetail.h"

class PmDateInfo;

class TfmPDDateDetail : public qb::forms::DateDetailForm {
public:
    // The record, the Palm item and the Palm Desktop calendar facade start empty.
    explicit TfmPDDateDetail(QWidget* owner);

    // Keeps the Palm Desktop calendar facade (not owned; null with nothing to read through).
    void SetInfo(PmDateInfo* info);
    // Keeps the record and its Palm item (both borrowed; empty for a null
    // record or a blob that is no such record), then UpdateData(false).
    void SetRecord(tagCommDateRec* rec);
    // false: without the Palm item or facade, false with every control left as
    // designed; else the controls filled, the first page active, true.
    // true: whether both are there (the view changes no data).
    bool UpdateData(bool toData);

    tagCommDateRec* Record() const { return m_pRec; }

private:
    tagCommDateRec* m_pRec = nullptr;
    const tagPmDateItem* m_pItem = nullptr;
    PmDateInfo* m_pInfo = nullptr;
};
