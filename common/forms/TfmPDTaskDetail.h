// The read-only view of one Palm Desktop to-do: the Palm item a common record
// carries, shown as Palm Desktop holds it.
#pragma once

#include "common/forms/TaskDetailForm.h"
#include "common/model/CommRecords.h"
#include "common/forms/core/pim/PalmDetail.h"

class PmTodoInfo;

class TfmPDTaskDetail : public qb::forms::TaskDetailForm {
public:
    // The record, the Palm item and the Palm Desktop to-do facade start empty.
    explicit TfmPDTaskDetail(QWidget* owner);

    // Keeps the Palm Desktop to-do facade (not owned; null with nothing to read through).
    void SetInfo(PmTodoInfo* info);
    // Keeps the record and its Palm item (both borrowed; empty for a null
    // record or a blob that is no such record), then UpdateData(false).
    void SetRecord(tagCommTaskRec* rec);
    // false: without the Palm item or facade, false with every control left as
    // designed; else the controls filled, the first page active, true.
    // true: whether both are there (the view changes no data).
    bool UpdateData(bool toData);

    tagCommTaskRec* Record() const { return m_pRec; }

private:
    tagCommTaskRec* m_pRec = nullptr;
    const tagPmTodoItem* m_pItem = nullptr;
    PmTodoInfo* m_pInfo = nullptr;
};
