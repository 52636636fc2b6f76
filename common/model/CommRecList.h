// The part every record manager shares: the owned list of records, the key and
// compare id lists, and the index behind MatchRec and CompareAll.
//
// MatchRec answers exactly as a walk of the list in order would:
//   - the very record of this list matches itself (1, its position), unless an
//     earlier record is key- and compare-equal to it (1, that record);
//   - otherwise the first key- and compare-equal record (1, its position);
//   - otherwise the last key-equal record (3, its position);
//   - otherwise none (2, null, the number of records); -1 for a null record.
// Instead of walking, it keeps for every record the normal forms of its key
// fields and of its compare fields (CommMatch.h): records are key-equal
// exactly when their key forms are equal, and compare-equal exactly when
// their compare forms are. A lookup by the hash of the key form gives the
// key-equal records in list order, and comparing forms gives the answer
// without reading the records again.
//
// The index follows AddRec, UpdateRec, DelRec, ClearAll and changes of the
// lists and of the case switch. The key and compare fields of listed records
// therefore change through UpdateRec only; writing other members in place
// (status, partner, blob, source) is fine.
//
// Traits: Rec, kRoom (rows of the field table), CompareField(a, b, id, cs) and
// FormField(form, rec, id, cs) with the same rule per id; optionally
// FormField(form, rec, id, cs, limit) for text fields compared over their
// first limit characters.
//
// Field limits: what a side's store can hold of a field, set by the side
// that loads the manager: none of it (0), or its first n characters. A value
// that cannot survive the way through a store compares as what comes back:
// matching and CompareAll use the smaller of both sides' limits (CompareAll
// hands each manager the other's), so a field neither side can differ in is
// left out and a text one side cuts is compared over what it keeps.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "common/misc/CxList.h"
#include "common/model/CommMatch.h"
#include "common/model/KeyIndex.h"

namespace qb::model {

template <class Traits>
class CommRecList {
public:
    using Rec = typename Traits::Rec;
    static constexpr int kRoom = Traits::kRoom;

    CommRecList(const int32_t* defKeys, int defKeyCount, const int32_t* defCompare, int defCompareCount)
        : m_pList(new CxList),
          m_pDefKeys(defKeys),
          m_nDefKeys(defKeyCount),
          m_pDefCompare(defCompare),
          m_nDefCompare(defCompareCount) {
        std::fill(m_ownLimit, m_ownLimit + kLimitIds, kWhole);
        std::fill(m_otherLimit, m_otherLimit + kLimitIds, kWhole);
        SetKeyFields(nullptr, 0);
        SetCompareFields(nullptr, 0);
    }
    ~CommRecList() {
        ClearAll();
        delete m_pList;
    }
    CommRecList(const CommRecList&) = delete;
    CommRecList& operator=(const CommRecList&) = delete;

    void ClearAll() {
        for (void* p = m_pList->GetFirst(); p; p = m_pList->GetNext()) {
            Rec* r = static_cast<Rec*>(p);
            if (r->pBlob && r->dwBlobSize) std::free(r->pBlob);
            std::free(r);
        }
        m_pList->RemoveAll(false);
        m_index.Clear();
        m_bIndexValid = true;
    }

    Rec* AddRec(const Rec* rec) {
        if (!rec) return nullptr;
        Rec* copy = static_cast<Rec*>(std::malloc(sizeof(Rec)));
        if (!copy) return nullptr;
        std::memcpy(static_cast<void*>(copy), rec, sizeof(Rec));
        if (rec->pBlob && rec->dwBlobSize) {
            copy->pBlob = std::malloc(rec->dwBlobSize);
            if (copy->pBlob) std::memcpy(copy->pBlob, rec->pBlob, rec->dwBlobSize);
        }
        if (!AdoptRec(copy)) {
            if (copy->pBlob && copy->dwBlobSize) std::free(copy->pBlob);
            std::free(copy);
            return nullptr;
        }
        return copy;
    }

    // Lists a record made on the C heap as it is, without copying it: the
    // list owns it from then on, and its blob when dwBlobSize is set. Null,
    // with the record still the caller's, when it cannot be listed.
    Rec* AdoptRec(Rec* rec) {
        if (!rec || !m_pList->Add(rec)) return nullptr;
        if (m_bIndexValid) {
            FormsOf(*rec, &m_key, &m_compare);
            m_index.Append(rec, m_key, m_compare);
        }
        return rec;
    }

    // The record at index (the list cursor moves to it); null when none.
    Rec* RecAt(int index) {
        if (index < 0 || static_cast<uint32_t>(index) >= m_pList->GetCount()) return nullptr;
        return static_cast<Rec*>(m_pList->GetAt(static_cast<uint32_t>(index)));
    }

    // After the record at index was changed by UpdateRec.
    void Updated(int index) {
        if (!m_bIndexValid || index < 0 || static_cast<size_t>(index) >= m_index.Count()) return;
        FormsOf(*static_cast<const Rec*>(m_index.At(static_cast<size_t>(index))), &m_key, &m_compare);
        m_index.Update(static_cast<size_t>(index), m_key, m_compare);
    }

    // Unlinks and frees a record of this list (and its owned blob).
    bool DelRec(Rec* rec) {
        if (!rec || !m_pList->Remove(rec, false)) return false;
        if (rec->pBlob && rec->dwBlobSize) std::free(rec->pBlob);
        std::free(rec);
        Invalidate();  // later positions moved; rebuilt on the next match
        return true;
    }

    Rec* GetFirstRec() { return static_cast<Rec*>(m_pList->GetFirst()); }
    Rec* GetNextRec() { return static_cast<Rec*>(m_pList->GetNext()); }
    int GetRecCount() const { return static_cast<int>(m_pList->GetCount()); }
    // Puts the list cursor on a record, so that a walk with GetNextRec goes on
    // after it; false when the record is not listed.
    bool SetCurrentRec(const Rec* rec) { return m_pList->SetCurrent(const_cast<Rec*>(rec)); }
    // The position of a listed record, -1 for others.
    int IndexOf(const Rec* rec) const {
        tagListNode* node = m_pList->FindNode(const_cast<Rec*>(rec));
        return node ? static_cast<int>(node->nIndex) : -1;
    }

    static constexpr int32_t kWhole = INT32_MAX;
    static constexpr int kLimitIds = 128;  // field ids 0 to 127

    // This side's limit of a field (kWhole: the whole field).
    void SetFieldLimit(int32_t id, int32_t chars) {
        if (id < 0 || id >= kLimitIds || chars < 0) return;
        if (m_ownLimit[id] == chars) return;
        m_ownLimit[id] = chars;
        Invalidate();
    }
    void ClearFieldLimits() {
        for (int32_t id = 0; id < kLimitIds; ++id) SetFieldLimit(id, kWhole);
    }
    // The limit comparisons use: the smaller of this side's and the last
    // compared side's.
    int32_t FieldLimit(int32_t id) const {
        if (id < 0 || id >= kLimitIds) return kWhole;
        return std::min(m_ownLimit[id], m_otherLimit[id]);
    }

    void SetKeyFields(const int32_t* ids, int count) {
        Take(ids, count, m_pDefKeys, m_nDefKeys, m_nKeyFields, &m_nKeyCount);
        Invalidate();
    }
    void SetCompareFields(const int32_t* ids, int count) {
        Take(ids, count, m_pDefCompare, m_nDefCompare, m_nCompareFields, &m_nCompareCount);
        Invalidate();
    }
    const int32_t* KeyFields(int* count) const {
        if (count) *count = m_nKeyCount;
        return m_nKeyFields;
    }
    const int32_t* CompareFieldList(int* count) const {
        if (count) *count = m_nCompareCount;
        return m_nCompareFields;
    }

    bool CaseSensitive() const { return m_bCaseSensitive; }
    void SetCaseSensitive(bool on) {
        if (m_bCaseSensitive == on) return;
        m_bCaseSensitive = on;
        Invalidate();
    }

    // True when a and b are equal in the field of every listed id; false for
    // a null record or list or a count of 0. Ids without a rule count as equal.
    static bool CompareFields(const Rec* a, const Rec* b, const int32_t* ids, int count, bool caseSensitive) {
        if (!a || !b || !ids || count <= 0) return false;
        for (int k = 0; k < count; ++k)
            if (!Traits::CompareField(*a, *b, ids[k], caseSensitive)) return false;
        return true;
    }

    int MatchRec(const Rec* rec, Rec** match, int* index) {
        if (!rec) return -1;
        EnsureIndex();
        FormsOf(*rec, &m_key, &m_compare);
        return MatchForms(m_key.Bytes(), m_key.Matchable(), m_key.Hash(), m_compare.Bytes(), m_compare.Matchable(),
                          m_index.Find(rec), rec, match, index);
    }

    // Status and partner of every record of this list against other.
    bool CompareAll(CommRecList* other) {
        if (!other) return false;
        if (other != this) {
            TakeOtherLimits(other->m_ownLimit);
            other->TakeOtherLimits(m_ownLimit);
        }
        other->EnsureIndex();
        EnsureIndex();
        const size_t n = m_index.Count();
        const bool self = other == this;
        // With the same lists and switch on both sides, this side's forms are
        // the ones other's matching needs; otherwise they are made afresh.
        const bool sameForms = self || (m_bCaseSensitive == other->m_bCaseSensitive &&
                                        SameIds(m_nKeyFields, m_nKeyCount, other->m_nKeyFields, other->m_nKeyCount) &&
                                        SameIds(m_nCompareFields, m_nCompareCount, other->m_nCompareFields,
                                                other->m_nCompareCount));
        // The records' own memory is touched only to store the results; the
        // lookups of the records a few places ahead are started early.
        constexpr size_t kAhead = 16;
        for (size_t pos = 0; pos < n; ++pos) {
            Rec* r = static_cast<Rec*>(m_index.At(pos));
            Rec* m = nullptr;
            int i = 0;
            long own = self ? static_cast<long>(pos) : -1;  // a record of another manager is never in other's list
            int s;
            if (pos + kAhead < n) {
                const Rec* ahead = static_cast<const Rec*>(m_index.At(pos + kAhead));
                __builtin_prefetch(&ahead->nStatus, 1);
                __builtin_prefetch(&ahead->pPartner, 1);
            }
            if (sameForms) {
                if (pos + kAhead < n) other->m_index.PrefetchSlot(m_index.HashAt(pos + kAhead));
                if (pos + kAhead / 2 < n && m_index.KeyMatchable(pos + kAhead / 2)) {
                    uint32_t first = other->m_index.First(m_index.HashAt(pos + kAhead / 2));
                    if (first != KeyIndex::kNone) other->m_index.PrefetchEntry(first);
                }
                s = other->MatchForms(m_index.KeyForm(pos), m_index.KeyMatchable(pos), m_index.HashAt(pos),
                                      m_index.CompareForm(pos), m_index.CompareMatchable(pos), own, r, &m, &i);
            } else {
                other->FormsOf(*r, &other->m_key, &other->m_compare);
                s = other->MatchForms(other->m_key.Bytes(), other->m_key.Matchable(), other->m_key.Hash(),
                                      other->m_compare.Bytes(), other->m_compare.Matchable(), own, r, &m, &i);
            }
            r->nStatus = s == 2 ? 1 : (s == 3 ? 2 : 0);
            r->pPartner = m;
        }
        return true;
    }

private:
    // The match decision for a record with these forms; own is its position
    // when it is a record of this list, else -1.
    int MatchForms(std::string_view key, bool keyMatchable, uint64_t hash, std::string_view compare,
                   bool compareMatchable, long own, const Rec* rec, Rec** match, int* index) const {
        if (match) *match = nullptr;
        long candidate = -1;
        if (keyMatchable) {
            for (uint32_t pos = m_index.First(hash); pos != KeyIndex::kNone; pos = m_index.Next(pos)) {
                if (own >= 0 && static_cast<long>(pos) >= own) break;
                if (m_index.KeyForm(pos) != key) continue;
                if (compareMatchable && m_index.CompareMatchable(pos) && m_index.CompareForm(pos) == compare) {
                    if (match) *match = static_cast<Rec*>(m_index.At(pos));
                    if (index) *index = static_cast<int>(pos);
                    return 1;
                }
                candidate = pos;
            }
        }
        if (own >= 0) {
            if (match) *match = const_cast<Rec*>(rec);
            if (index) *index = static_cast<int>(own);
            return 1;
        }
        if (candidate >= 0) {
            if (match) *match = static_cast<Rec*>(m_index.At(static_cast<size_t>(candidate)));
            if (index) *index = static_cast<int>(candidate);
            return 3;
        }
        if (index) *index = static_cast<int>(m_index.Count());
        return 2;
    }

    void FormsOf(const Rec& r, NormalForm* key, NormalForm* compare) const {
        key->Clear();
        compare->Clear();
        for (int k = 0; k < m_nKeyCount; ++k) FormOne(*key, r, m_nKeyFields[k]);
        for (int k = 0; k < m_nCompareCount; ++k) FormOne(*compare, r, m_nCompareFields[k]);
    }

    void FormOne(NormalForm& form, const Rec& r, int32_t id) const {
        const int32_t limit = FieldLimit(id);
        if (limit == 0) return;  // neither side can differ in it
        if constexpr (requires { Traits::FormField(form, r, id, m_bCaseSensitive, size_t{0}); }) {
            if (limit != kWhole) return Traits::FormField(form, r, id, m_bCaseSensitive, static_cast<size_t>(limit));
        }
        Traits::FormField(form, r, id, m_bCaseSensitive);
    }

    void TakeOtherLimits(const int32_t (&limits)[kLimitIds]) {
        if (std::equal(limits, limits + kLimitIds, m_otherLimit)) return;
        std::copy(limits, limits + kLimitIds, m_otherLimit);
        Invalidate();
    }


    // The forms no longer fit the records; an empty list simply starts afresh,
    // so that records loaded after the lists are set are indexed as added.
    void Invalidate() {
        if (m_pList->GetCount() == 0) {
            m_index.Clear();
            m_bIndexValid = true;
        } else {
            m_bIndexValid = false;
        }
    }

    void EnsureIndex() {
        if (m_bIndexValid) return;
        m_index.Clear();
        m_index.Reserve(m_pList->GetCount());
        for (void* p = m_pList->GetFirst(); p; p = m_pList->GetNext()) {
            FormsOf(*static_cast<const Rec*>(p), &m_key, &m_compare);
            m_index.Append(p, m_key, m_compare);
        }
        m_bIndexValid = true;
    }

    static bool SameIds(const int32_t* a, int na, const int32_t* b, int nb) {
        return na == nb && std::equal(a, a + na, b);
    }

    static void Take(const int32_t* ids, int count, const int32_t* def, int defCount, int32_t* out, int* outCount) {
        if (!ids || count <= 0) {
            ids = def;
            count = defCount;
        }
        if (count > kRoom) count = kRoom;
        std::copy(ids, ids + count, out);
        *outCount = count;
    }

    CxList* m_pList;
    const int32_t* m_pDefKeys;
    int m_nDefKeys;
    const int32_t* m_pDefCompare;
    int m_nDefCompare;
    int32_t m_nKeyFields[kRoom] = {};
    int m_nKeyCount = 0;
    int32_t m_nCompareFields[kRoom] = {};
    int m_nCompareCount = 0;
    bool m_bCaseSensitive = false;
    int32_t m_ownLimit[kLimitIds];
    int32_t m_otherLimit[kLimitIds];
    KeyIndex m_index;
    bool m_bIndexValid = true;
    NormalForm m_key, m_compare;  // scratch forms, kept to reuse their memory
};

}  // namespace qb::model
