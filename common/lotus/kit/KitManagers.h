// The record managers of the Notes access library, on the record-list
// template of the model (common/model/CommRecList.h).
//
// The contact manager works on the older contact record (KitRecords.h) with
// its own numbering: key fields first name, last name, e-mail (1, 3, 37);
// compare fields home, work and mobile phone, e-mail, the faxes, company,
// title, the work, home and other addresses and the note. Compared texts are
// equal when they match without regard to letter case and to line breaks;
// the birthday and the anniversary must be equal exactly; fields without a
// rule (the gender) count as equal. The calendar, note and task managers are
// the sync programs' own: the library's records and default lists are theirs.
#pragma once

#include <cstdint>

#include "common/lotus/kit/KitRecords.h"
#include "common/model/CommDateMgr.h"
#include "common/model/CommNoteMgr.h"
#include "common/model/CommRecList.h"
#include "common/model/CommTaskMgr.h"

namespace qb::noteskit {

struct CommAddrTraits {
    using Rec = tagCommAddrRec;
    static constexpr int kRoom = 90;
    static bool CompareField(const Rec& a, const Rec& b, int32_t id, bool caseSensitive);
    static void FormField(qb::model::NormalForm& f, const Rec& r, int32_t id, bool caseSensitive);
};

class CommAddrMgr {
public:
    CommAddrMgr();
    ~CommAddrMgr() = default;
    CommAddrMgr(const CommAddrMgr&) = delete;
    CommAddrMgr& operator=(const CommAddrMgr&) = delete;

    // Frees every record, and its attached record when that is owned (size
    // above 0); empties the list.
    void ClearAll() { m_list.ClearAll(); }
    // Appends a copy of the whole record (an owned attached record is copied
    // too; a borrowed one, size 0, is shared). Null for a null record.
    tagCommAddrRec* AddRec(const tagCommAddrRec* rec) { return m_list.AddRec(rec); }
    // Lists a record of the C heap without copying it; the manager owns it
    // (and its owned blob) once listed. Null, the record still the caller's,
    // when it cannot be listed.
    tagCommAddrRec* AdoptRec(tagCommAddrRec* rec) { return m_list.AdoptRec(rec); }
    // Copies every text field but the ID from rec into the record at index,
    // each only when it is not empty; the gender, the birthday, the
    // anniversary and the private value always. The ID, the times, the
    // source type and the status stay. False for a null record or an index
    // outside the list.
    bool UpdateRec(const tagCommAddrRec* rec, int index);
    // 1 same, 3 conflict (the last key-equal record), 2 new, -1 for null.
    int MatchRec(const tagCommAddrRec* rec, tagCommAddrRec** match, int* index) {
        return m_list.MatchRec(rec, match, index);
    }
    // Unlinks and frees a record of this manager (and its owned attached
    // record); false for a null record or one not listed.
    bool DelRec(tagCommAddrRec* rec) { return m_list.DelRec(rec); }

    tagCommAddrRec* GetFirstRec() { return m_list.GetFirstRec(); }
    tagCommAddrRec* GetNextRec() { return m_list.GetNextRec(); }
    tagCommAddrRec* GetRecAt(int index) { return m_list.RecAt(index); }
    int GetRecCount() const { return m_list.GetRecCount(); }

    const int32_t* GetKeyFields(int* count) const { return m_list.KeyFields(count); }
    const int32_t* GetCompareFields(int* count) const { return m_list.CompareFieldList(count); }

private:
    qb::model::CommRecList<CommAddrTraits> m_list;
};

using CommDateMgr = ::CommDateMgr;
using CommNoteMgr = ::CommNoteMgr;
using CommTaskMgr = ::CommTaskMgr;

}  // namespace qb::noteskit
