// CommDateMgr: the calendar records of one side, with key matching,
// comparison, updates, field texts and the expansion of repeat rules.
#pragma once

#include <cstdint>

#include "common/model/CommRecList.h"
#include "common/model/CommRecords.h"

struct CommDateTraits {
    using Rec = tagCommDateRec;
    static constexpr int kRoom = 14;  // rows of the calendar field table
    static bool CompareField(const Rec& a, const Rec& b, int32_t id, bool caseSensitive);
    static void FormField(qb::model::NormalForm& f, const Rec& r, int32_t id, bool caseSensitive);
};

class CommDateMgr {
public:
    static constexpr int kFieldCount = CommDateTraits::kRoom;

    CommDateMgr();
    ~CommDateMgr() = default;
    CommDateMgr(const CommDateMgr&) = delete;
    CommDateMgr& operator=(const CommDateMgr&) = delete;

    void ClearAll() { m_list.ClearAll(); }
    tagCommDateRec* AddRec(const tagCommDateRec* rec) { return m_list.AddRec(rec); }
    // Lists a record of the C heap without copying it; the manager owns it
    // (and its owned blob) once listed. Null, the record still the caller's,
    // when it cannot be listed.
    tagCommDateRec* AdoptRec(tagCommDateRec* rec) { return m_list.AdoptRec(rec); }
    // Description, location, note, category and szReserved only when not
    // empty; alarm, all-day, importance, private, the whole repeat rule, start
    // and end always.
    bool UpdateRec(const tagCommDateRec* rec, int index);
    bool DelRec(tagCommDateRec* rec) { return m_list.DelRec(rec); }
    int MatchRec(const tagCommDateRec* rec, tagCommDateRec** match, int* index) {
        return m_list.MatchRec(rec, match, index);
    }
    bool CompareAll(CommDateMgr* other) { return other ? m_list.CompareAll(&other->m_list) : false; }

    tagCommDateRec* GetFirstRec() { return m_list.GetFirstRec(); }
    tagCommDateRec* GetNextRec() { return m_list.GetNextRec(); }
    bool SetCurrentRec(const tagCommDateRec* rec) { return m_list.SetCurrentRec(rec); }
    int IndexOf(const tagCommDateRec* rec) const { return m_list.IndexOf(rec); }
    // The record at index (the walk's cursor moves to it); null outside the list.
    tagCommDateRec* GetRecAt(int index) { return m_list.RecAt(index); }
    int GetRecCount() const { return m_list.GetRecCount(); }

    void SetKeyFields(const int32_t* ids, int count) { m_list.SetKeyFields(ids, count); }
    void SetCompareFields(const int32_t* ids, int count) { m_list.SetCompareFields(ids, count); }
    const int32_t* GetKeyFields(int* count) const { return m_list.KeyFields(count); }
    const int32_t* GetCompareFields(int* count) const { return m_list.CompareFieldList(count); }
    // What this side's store holds of a field (CommRecList.h): 0 none of it.
    void SetFieldLimit(int32_t id, int32_t chars) { m_list.SetFieldLimit(id, chars); }
    void ClearFieldLimits() { m_list.ClearFieldLimits(); }
    int32_t FieldLimit(int32_t id) const { return m_list.FieldLimit(id); }

    static bool GetFieldInfo(int id, tagCommFieldInfo* out);
    static bool GetFieldText(const tagCommDateRec* rec, const tagCommFieldInfo* field, char* buffer, int size);
    static bool CompareFields(const tagCommDateRec* a, const tagCommDateRec* b, const int32_t* ids, int count) {
        return qb::model::CommRecList<CommDateTraits>::CompareFields(a, b, ids, count, false);
    }

    // The span of an all-day event as calendars that keep whole days hold
    // it: from the midnight that starts its first day to the midnight after
    // its last day (the day its end is matched by, never before the first).
    // False, with nothing set, for an event that is not all day.
    static bool GetAllDaySpan(const tagCommDateRec* rec, SYSTEMTIME* start, SYSTEMTIME* end);

    // Repeat expansion; all three work on calendar dates (year, month, day)
    // and give false for a null argument.
    //
    // Replaces date by the event's next occurrence after it: the event's
    // start when that lies after date, else one step of the repeat rule.
    // False when there is none (date is then undefined).
    static bool GetNextOccurrence(const tagCommDateRec* rec, SYSTEMTIME* date);
    // True when the event starts or ends on day, or an occurrence falls on it.
    static bool OccursOnDate(const tagCommDateRec* rec, const SYSTEMTIME* day);
    // True when the event's start or an occurrence lies within from..to
    // (both inclusive).
    static bool OccursInRange(const tagCommDateRec* rec, const SYSTEMTIME* from, const SYSTEMTIME* to);

private:
    qb::model::CommRecList<CommDateTraits> m_list;
};
