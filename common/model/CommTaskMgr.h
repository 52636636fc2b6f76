// CommTaskMgr: the task records of one side, with key matching, comparison,
// updates and field texts.
#pragma once

#include <cstdint>

#include "common/model/CommRecList.h"
#include "common/model/CommRecords.h"

struct CommTaskTraits {
    using Rec = tagCommTaskRec;
    static constexpr int kRoom = 8;  // rows of the task field table
    static bool CompareField(const Rec& a, const Rec& b, int32_t id, bool caseSensitive);
    static void FormField(qb::model::NormalForm& f, const Rec& r, int32_t id, bool caseSensitive);
};

class CommTaskMgr {
public:
    static constexpr int kFieldCount = CommTaskTraits::kRoom;

    CommTaskMgr();
    virtual ~CommTaskMgr() = default;
    CommTaskMgr(const CommTaskMgr&) = delete;
    CommTaskMgr& operator=(const CommTaskMgr&) = delete;

    void ClearAll() { m_list.ClearAll(); }
    tagCommTaskRec* AddRec(const tagCommTaskRec* rec) { return m_list.AddRec(rec); }
    // Lists a record of the C heap without copying it; the manager owns it
    // (and its owned blob) once listed. Null, the record still the caller's,
    // when it cannot be listed.
    tagCommTaskRec* AdoptRec(tagCommTaskRec* rec) { return m_list.AdoptRec(rec); }
    // Subject and note only when not empty; due date, alarm, private,
    // completed and priority always. Category and the Outlook task block stay.
    bool UpdateRec(const tagCommTaskRec* rec, int index);
    bool DelRec(tagCommTaskRec* rec) { return m_list.DelRec(rec); }
    int MatchRec(const tagCommTaskRec* rec, tagCommTaskRec** match, int* index) {
        return m_list.MatchRec(rec, match, index);
    }
    bool CompareAll(CommTaskMgr* other) { return other ? m_list.CompareAll(&other->m_list) : false; }

    tagCommTaskRec* GetFirstRec() { return m_list.GetFirstRec(); }
    tagCommTaskRec* GetNextRec() { return m_list.GetNextRec(); }
    bool SetCurrentRec(const tagCommTaskRec* rec) { return m_list.SetCurrentRec(rec); }
    int IndexOf(const tagCommTaskRec* rec) const { return m_list.IndexOf(rec); }
    // The record at index (the walk's cursor moves to it); null outside the list.
    tagCommTaskRec* GetRecAt(int index) { return m_list.RecAt(index); }

    void SetKeyFields(const int32_t* ids, int count) { m_list.SetKeyFields(ids, count); }
    void SetCompareFields(const int32_t* ids, int count) { m_list.SetCompareFields(ids, count); }
    const int32_t* GetKeyFields(int* count) const { return m_list.KeyFields(count); }
    const int32_t* GetCompareFields(int* count) const { return m_list.CompareFieldList(count); }
    // What this side's store holds of a field (CommRecList.h): 0 none of it.
    void SetFieldLimit(int32_t id, int32_t chars) { m_list.SetFieldLimit(id, chars); }
    void ClearFieldLimits() { m_list.ClearFieldLimits(); }
    int32_t FieldLimit(int32_t id) const { return m_list.FieldLimit(id); }

    static bool GetFieldInfo(int id, tagCommFieldInfo* out);
    // The due date (id 4) is the date text of the local time, or "N/A" when
    // the task has none (any year before 2000).
    static bool GetFieldText(const tagCommTaskRec* rec, const tagCommFieldInfo* field, char* buffer, int size);
    static bool CompareFields(const tagCommTaskRec* a, const tagCommTaskRec* b, const int32_t* ids, int count) {
        return qb::model::CommRecList<CommTaskTraits>::CompareFields(a, b, ids, count, false);
    }

private:
    qb::model::CommRecList<CommTaskTraits> m_list;
};
