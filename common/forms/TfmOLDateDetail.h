// The read-only view of one Outlook calendar item: the Outlook private record a common record
// carries, shown as Outlook holds it.
#pragma once

#include "common/forms/DateDetailForm.h"
#include "common/model/CommRecords.h"
#include "common/outlook/conv/OlRecords.h"

class OlDateUtil;

class TfmOLDateDetail : public qb::forms::DateDetailForm {
public:
    // The record, the Outlook private record and the Outlook calendar utility start empty.
    explicit TfmOLDateDetail(QWidget* owner);

    // Keeps the Outlook calendar utility (not owned; null with nothing to read through).
    void SetUtil(OlDateUtil* util);
    // Keeps the record and its Outlook private record (both borrowed; empty for a null
    // record or a blob that is no such record), then UpdateData(false).
    void SetRecord(tagCommDateRec* rec);
    // false: without the Outlook private record or utility, false with every control left as
    // designed; else the controls filled, the first page active, true.
    // true: whether both are there (the view changes no data).
    bool UpdateData(bool toData);

    tagCommDateRec* Record() const { return m_pRec; }

private:
    tagCommDateRec* m_pRec = nullptr;
    const tagOlDateRec* m_pItem = nullptr;
    OlDateUtil* m_pUtil = nullptr;
};
