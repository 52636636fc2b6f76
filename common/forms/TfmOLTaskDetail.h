// The read-only view of one Outlook task: the Outlook private record a common record
// carries, shown as Outlook holds it.
#pragma once

#include "common/forms/TaskDetailForm.h"
#include "common/model/CommRecords.h"
#include "common/outlook/conv/OlRecords.h"

class OlTaskUtil;

class TfmOLTaskDetail : public qb::forms::TaskDetailForm {
public:
    // The record, the Outlook private record and the Outlook tasks utility start empty.
    explicit TfmOLTaskDetail(QWidget* owner);

    // Keeps the Outlook tasks utility (not owned; null with nothing to read through).
    void SetUtil(OlTaskUtil* util);
    // Keeps the record and its Outlook private record (both borrowed; empty for a null
    // record or a blob that is no such record), then UpdateData(false).
    void SetRecord(tagCommTaskRec* rec);
    // false: without the Outlook private record or utility, false with every control left as
    // designed; else the controls filled, the first page active, true.
    // true: whether both are there (the view changes no data).
    bool UpdateData(bool toData);

    tagCommTaskRec* Record() const { return m_pRec; }

private:
    tagCommTaskRec* m_pRec = nullptr;
    const tagOlTaskRec* m_pItem = nullptr;
    OlTaskUtil* m_pUtil = nullptr;
};
