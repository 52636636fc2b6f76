// CommNoteMgr: the note records of one side, with key matching, comparison,
// updates and field texts.
#pragma once

#include <cstdint>

#include "common/model/CommRecList.h"
#include "common/model/CommRecords.h"

struct CommNoteTraits {
    using Rec = tagCommNoteRec;
    static constexpr int kRoom = 11;  // rows of the note field table
    static bool CompareField(const Rec& a, const Rec& b, int32_t id, bool caseSensitive);
    static void FormField(qb::model::NormalForm& f, const Rec& r, int32_t id, bool caseSensitive);
};

class CommNoteMgr {
public:
    static constexpr int kFieldCount = CommNoteTraits::kRoom;

    CommNoteMgr();
    virtual ~CommNoteMgr() = default;
    CommNoteMgr(const CommNoteMgr&) = delete;
    CommNoteMgr& operator=(const CommNoteMgr&) = delete;

    void ClearAll() { m_list.ClearAll(); }
    tagCommNoteRec* AddRec(const tagCommNoteRec* rec) { return m_list.AddRec(rec); }
    // Lists a record of the C heap without copying it; the manager owns it
    // (and its owned blob) once listed. Null, the record still the caller's,
    // when it cannot be listed.
    tagCommNoteRec* AdoptRec(tagCommNoteRec* rec) { return m_list.AdoptRec(rec); }
    // Colour and private always; subject and body when not empty (also when
    // empty with the copy-empty switch); the list record's status becomes 0.
    bool UpdateRec(const tagCommNoteRec* rec, int index);
    bool DelRec(tagCommNoteRec* rec) { return m_list.DelRec(rec); }
    int MatchRec(const tagCommNoteRec* rec, tagCommNoteRec** match, int* index) {
        return m_list.MatchRec(rec, match, index);
    }
    bool CompareAll(CommNoteMgr* other) { return other ? m_list.CompareAll(&other->m_list) : false; }

    tagCommNoteRec* GetFirstRec() { return m_list.GetFirstRec(); }
    tagCommNoteRec* GetNextRec() { return m_list.GetNextRec(); }
    bool SetCurrentRec(const tagCommNoteRec* rec) { return m_list.SetCurrentRec(rec); }
    int IndexOf(const tagCommNoteRec* rec) const { return m_list.IndexOf(rec); }
    // The record at index (the walk's cursor moves to it); null outside the list.
    tagCommNoteRec* GetRecAt(int index) { return m_list.RecAt(index); }

    void SetKeyFields(const int32_t* ids, int count) { m_list.SetKeyFields(ids, count); }
    void SetCompareFields(const int32_t* ids, int count) { m_list.SetCompareFields(ids, count); }
    const int32_t* GetKeyFields(int* count) const { return m_list.KeyFields(count); }
    const int32_t* GetCompareFields(int* count) const { return m_list.CompareFieldList(count); }
    // What this side's store holds of a field (CommRecList.h): 0 none of it.
    void SetFieldLimit(int32_t id, int32_t chars) { m_list.SetFieldLimit(id, chars); }
    void ClearFieldLimits() { m_list.ClearFieldLimits(); }
    int32_t FieldLimit(int32_t id) const { return m_list.FieldLimit(id); }

    // Off after construction.
    void SetCopyEmpty(bool on) { m_bCopyEmpty = on; }

    static bool GetFieldInfo(int id, tagCommFieldInfo* out);
    static bool GetFieldText(const tagCommNoteRec* rec, const tagCommFieldInfo* field, char* buffer, int size);
    static bool CompareFields(const tagCommNoteRec* a, const tagCommNoteRec* b, const int32_t* ids, int count) {
        return qb::model::CommRecList<CommNoteTraits>::CompareFields(a, b, ids, count, false);
    }

private:
    qb::model::CommRecList<CommNoteTraits> m_list;
    bool m_bCopyEmpty = false;
};
