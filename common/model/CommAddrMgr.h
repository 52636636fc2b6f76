// CommAddrMgr: the contact records of one side, with key matching,
// comparison against the other side, updates in place and field texts.
#pragma once

#include <cstdint>

#include "common/model/CommRecList.h"
#include "common/model/CommRecords.h"

struct CommAddrTraits {
    using Rec = tagCommAddrRec;
    static constexpr int kRoom = 90;  // rows of the contact field table
    static bool CompareField(const Rec& a, const Rec& b, int32_t id, bool caseSensitive);
    static void FormField(qb::model::NormalForm& f, const Rec& r, int32_t id, bool caseSensitive);
    // Text fields over their first limit characters.
    static void FormField(qb::model::NormalForm& f, const Rec& r, int32_t id, bool caseSensitive, size_t limit);
};

class CommAddrMgr {
public:
    static constexpr int kFieldCount = CommAddrTraits::kRoom;

    CommAddrMgr();
    ~CommAddrMgr() = default;
    CommAddrMgr(const CommAddrMgr&) = delete;
    CommAddrMgr& operator=(const CommAddrMgr&) = delete;

    // Frees every record and its owned blob; empties the list.
    void ClearAll() { m_list.ClearAll(); }
    // Appends a deep copy (an owned blob is copied too); the manager owns the
    // copy. Null for a null record or when memory runs out.
    tagCommAddrRec* AddRec(const tagCommAddrRec* rec) { return m_list.AddRec(rec); }
    // Lists a record of the C heap without copying it; the manager owns it
    // (and its owned blob) once listed. Null, the record still the caller's,
    // when it cannot be listed.
    tagCommAddrRec* AdoptRec(tagCommAddrRec* rec) { return m_list.AdoptRec(rec); }
    // Copies the given record's fields into the record at index: texts only
    // when not empty (all of them with the copy-empty switch), gender,
    // birthday, anniversary and private always. False for a null record or
    // an index outside the list.
    bool UpdateRec(const tagCommAddrRec* rec, int index);
    // Unlinks and frees a record of this manager; false when it is not listed.
    bool DelRec(tagCommAddrRec* rec) { return m_list.DelRec(rec); }
    // 1 same (match = that record), 3 conflict (match = the last key-equal
    // record), 2 new (match null, index = the record count), -1 for null.
    int MatchRec(const tagCommAddrRec* rec, tagCommAddrRec** match, int* index) {
        return m_list.MatchRec(rec, match, index);
    }
    // nStatus (0 same, 1 new, 2 conflict) and pPartner of every record of this
    // manager against other. False for a null manager.
    bool CompareAll(CommAddrMgr* other) { return other ? m_list.CompareAll(&other->m_list) : false; }

    tagCommAddrRec* GetFirstRec() { return m_list.GetFirstRec(); }
    tagCommAddrRec* GetNextRec() { return m_list.GetNextRec(); }
    bool SetCurrentRec(const tagCommAddrRec* rec) { return m_list.SetCurrentRec(rec); }
    int IndexOf(const tagCommAddrRec* rec) const { return m_list.IndexOf(rec); }
    // The record at index (the walk's cursor moves to it); null outside the list.
    tagCommAddrRec* GetRecAt(int index) { return m_list.RecAt(index); }

    // A copy of the first count ids; null or a count of 0 restores the
    // default list. Counts above the field table's rows are cut.
    void SetKeyFields(const int32_t* ids, int count) { m_list.SetKeyFields(ids, count); }
    void SetCompareFields(const int32_t* ids, int count) { m_list.SetCompareFields(ids, count); }
    const int32_t* GetKeyFields(int* count) const { return m_list.KeyFields(count); }
    const int32_t* GetCompareFields(int* count) const { return m_list.CompareFieldList(count); }

    // Both off after construction.
    void SetCopyEmpty(bool on) { m_bCopyEmpty = on; }
    void SetCaseSensitive(bool on) { m_list.SetCaseSensitive(on); }
    // What this side's store holds of a field (CommRecList.h): 0 none of it,
    // n its first n characters. Cleared: the whole of every field.
    void SetFieldLimit(int32_t id, int32_t chars) { m_list.SetFieldLimit(id, chars); }
    void ClearFieldLimits() { m_list.ClearFieldLimits(); }
    int32_t FieldLimit(int32_t id) const { return m_list.FieldLimit(id); }

    // The field-table row of an id; false for a null output or an unknown id.
    static bool GetFieldInfo(int id, tagCommFieldInfo* out);
    // The text form of one field into buffer (size bytes). False for a null
    // argument, a buffer smaller than the row's size (buffer untouched), or a
    // field without a text form.
    static bool GetFieldText(const tagCommAddrRec* rec, const tagCommFieldInfo* field, char* buffer, int size);
    // True when a and b agree in every listed field (see CommRecList).
    static bool CompareFields(const tagCommAddrRec* a, const tagCommAddrRec* b, const int32_t* ids, int count,
                              bool caseSensitive = false) {
        return qb::model::CommRecList<CommAddrTraits>::CompareFields(a, b, ids, count, caseSensitive);
    }
    // The text field behind a field id, null for ids that are not texts.
    static const char* FieldTextOf(const tagCommAddrRec* rec, int id, int* capacity = nullptr);
    // The name of a source type (1-15), null for other values.
    static const char* SourceTypeName(int32_t type);

private:
    qb::model::CommRecList<CommAddrTraits> m_list;
    bool m_bCopyEmpty = false;
};
