// The part every record manager shares: the owned list of records, the key and
// compare id lists, and the key index behind MatchRec and CompareAll.
//
// MatchRec answers exactly as a walk of the list in order would:
//   - the very record of this list matches itself (1, its position), unless an
//     earlier record is key- and compare-equal to it (1, that record);
//   - otherwise the first key- and compare-equal record (1, its position);
//   - otherwise the last key-equal record (3, its position);
//   - otherwise none (2, null, the number of records); -1 for a null record.
// Instead of walking, it looks up the records whose key fields have the same
// normal form (KeyHash) and compares only those, in list order.
//
// The index follows AddRec, UpdateRec, DelRec, ClearAll and changes of the key
// list. Key fields of listed records change through UpdateRec; CompareAll also
// re-checks the other manager's index against its records first, so a key
// field written in place is seen there as well.
//
// Traits: Rec, kRoom (rows of the field table), CompareField(a, b, id, cs) and
// HashField(hash, rec, id, cs) with the same rule per id, and FieldAddress(rec,
// id), where a field starts (null for none), so that CompareAll can fetch the
// fields of the records ahead into the cache while it compares.
#pragma once

#include <algorithm>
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
        if (!m_pList->Add(copy)) {
            if (copy->pBlob && copy->dwBlobSize) std::free(copy->pBlob);
            std::free(copy);
            return nullptr;
        }
        if (m_bIndexValid) {
            KeyHash h = HashOf(*copy);
            m_index.Append(copy, h.Value(), h.Matchable());
        }
        return copy;
    }

    // The record at index (the list cursor moves to it); null when none.
    Rec* RecAt(int index) {
        if (index < 0 || static_cast<uint32_t>(index) >= m_pList->GetCount()) return nullptr;
        return static_cast<Rec*>(m_pList->GetAt(static_cast<uint32_t>(index)));
    }

    // After the record at index was changed by UpdateRec.
    void Rekeyed(int index) {
        if (!m_bIndexValid || index < 0 || static_cast<size_t>(index) >= m_index.Count()) return;
        const Rec* r = static_cast<const Rec*>(m_index.At(static_cast<size_t>(index)));
        KeyHash h = HashOf(*r);
        m_index.Rekey(static_cast<size_t>(index), h.Value(), h.Matchable());
    }

    // Unlinks and frees a record of this list (and its owned blob).
    bool DelRec(Rec* rec) {
        if (!rec || !m_pList->Remove(rec, false)) return false;
        if (rec->pBlob && rec->dwBlobSize) std::free(rec->pBlob);
        std::free(rec);
        m_bIndexValid = false;  // later positions moved; rebuilt on the next match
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

    void SetKeyFields(const int32_t* ids, int count) {
        Take(ids, count, m_pDefKeys, m_nDefKeys, m_nKeyFields, &m_nKeyCount);
        m_bIndexValid = false;
    }
    void SetCompareFields(const int32_t* ids, int count) {
        Take(ids, count, m_pDefCompare, m_nDefCompare, m_nCompareFields, &m_nCompareCount);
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
        m_bIndexValid = false;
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
        return MatchHashed(rec, HashOf(*rec), m_index.Find(rec), match, index);
    }

    // Status and partner of every record of this list against other.
    //
    // Records are taken in list order; a few records ahead, their key fields,
    // then the table slot of their hash, then the fields the comparison reads
    // (theirs and the candidates') are fetched into the cache, so that the
    // walk over records scattered in memory does not wait on each of them.
    bool CompareAll(CommRecList* other) {
        if (!other) return false;
        other->RefreshIndex();
        EnsureIndex();
        const size_t n = m_index.Count();
        const bool self = other == this;
        constexpr size_t kLag = 4;  // records between the stages
        KeyHash ring[4 * kLag];
        auto recAt = [&](size_t p) { return static_cast<Rec*>(m_index.At(p)); };
        auto stageFetchKeys = [&](size_t p) {
            other->PrefetchFields(*recAt(p), other->m_nKeyFields, other->m_nKeyCount);
        };
        auto stageHash = [&](size_t p) {
            KeyHash& h = ring[p % (4 * kLag)];
            h = other->HashOf(*recAt(p));
            if (h.Matchable()) other->m_index.PrefetchSlot(h.Value());
        };
        auto stageFetchCandidates = [&](size_t p) {
            const KeyHash& h = ring[p % (4 * kLag)];
            const Rec& r = *recAt(p);
            other->PrefetchFields(r, other->m_nCompareFields, other->m_nCompareCount);
            if (!h.Matchable()) return;
            int fetched = 0;
            for (uint32_t q = other->m_index.First(h.Value()); q != KeyIndex::kNone && fetched < 2;
                 q = other->m_index.Next(q), ++fetched) {
                const Rec& c = *static_cast<const Rec*>(other->m_index.At(q));
                other->PrefetchFields(c, other->m_nKeyFields, other->m_nKeyCount);
                other->PrefetchFields(c, other->m_nCompareFields, other->m_nCompareCount);
            }
        };
        for (size_t p = 0; p < n && p < 3 * kLag; ++p) stageFetchKeys(p);
        for (size_t p = 0; p < n && p < 2 * kLag; ++p) stageHash(p);
        for (size_t p = 0; p < n && p < kLag; ++p) stageFetchCandidates(p);
        for (size_t pos = 0; pos < n; ++pos) {
            if (pos + 3 * kLag < n) stageFetchKeys(pos + 3 * kLag);
            if (pos + 2 * kLag < n) stageHash(pos + 2 * kLag);
            if (pos + kLag < n) stageFetchCandidates(pos + kLag);
            Rec* r = recAt(pos);
            Rec* m = nullptr;
            int i = 0;
            // A record of another manager is never in other's list.
            long own = self ? static_cast<long>(pos) : -1;
            int s = other->MatchHashed(r, ring[pos % (4 * kLag)], own, &m, &i);
            r->nStatus = s == 2 ? 1 : (s == 3 ? 2 : 0);
            r->pPartner = m;
        }
        return true;
    }

    // Brings the index in line with the records' current key fields.
    void RefreshIndex() {
        if (!m_bIndexValid) {
            Rebuild();
            return;
        }
        constexpr size_t kAhead = 8;
        const size_t n = m_index.Count();
        for (size_t pos = 0; pos < n && pos < kAhead; ++pos)
            PrefetchFields(*static_cast<const Rec*>(m_index.At(pos)), m_nKeyFields, m_nKeyCount);
        for (size_t pos = 0; pos < n; ++pos) {
            if (pos + kAhead < n)
                PrefetchFields(*static_cast<const Rec*>(m_index.At(pos + kAhead)), m_nKeyFields, m_nKeyCount);
            KeyHash h = HashOf(*static_cast<const Rec*>(m_index.At(pos)));
            if (h.Value() != m_index.HashAt(pos) || h.Matchable() != m_index.MatchableAt(pos))
                m_index.Rekey(pos, h.Value(), h.Matchable());
        }
    }

private:
    // The match decision for a record whose key hash is h; own is its
    // position when it is a record of this list, else -1.
    int MatchHashed(const Rec* rec, const KeyHash& h, long own, Rec** match, int* index) {
        if (match) *match = nullptr;
        long candidate = -1;
        if (h.Matchable()) {
            for (uint32_t pos = m_index.First(h.Value()); pos != KeyIndex::kNone; pos = m_index.Next(pos)) {
                if (own >= 0 && static_cast<long>(pos) >= own) break;
                const Rec* q = static_cast<const Rec*>(m_index.At(pos));
                if (!CompareFields(rec, q, m_nKeyFields, m_nKeyCount, m_bCaseSensitive)) continue;
                if (CompareFields(rec, q, m_nCompareFields, m_nCompareCount, m_bCaseSensitive)) {
                    if (match) *match = const_cast<Rec*>(q);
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

    static void PrefetchFields(const Rec& r, const int32_t* ids, int count) {
        for (int k = 0; k < count; ++k)
            if (const void* p = Traits::FieldAddress(r, ids[k])) __builtin_prefetch(p);
    }

    KeyHash HashOf(const Rec& r) const {
        KeyHash h;
        for (int k = 0; k < m_nKeyCount; ++k) Traits::HashField(h, r, m_nKeyFields[k], m_bCaseSensitive);
        return h;
    }

    void EnsureIndex() {
        if (!m_bIndexValid) Rebuild();
    }

    void Rebuild() {
        m_index.Clear();
        m_index.Reserve(m_pList->GetCount());
        for (void* p = m_pList->GetFirst(); p; p = m_pList->GetNext()) {
            KeyHash h = HashOf(*static_cast<const Rec*>(p));
            m_index.Append(p, h.Value(), h.Matchable());
        }
        m_bIndexValid = true;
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
    KeyIndex m_index;
    bool m_bIndexValid = true;
};

}  // namespace qb::model
