// KeyIndex: the positions of a manager's records in list order, chained by
// the hash of their key fields, in one open-addressing table.
//
// Each chain holds the positions of one hash in ascending order; Next walks
// it. Records whose key can match nothing (NaN dates) are in no chain.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace qb::model {

class KeyIndex {
public:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    void Clear();
    void Reserve(size_t n);
    size_t Count() const { return m_recs.size(); }
    void* At(size_t pos) const { return m_recs[pos]; }
    uint64_t HashAt(size_t pos) const { return m_hashes[pos]; }
    bool MatchableAt(size_t pos) const { return m_next[pos] != kUnchained; }

    // Position of a listed record, -1 when it is not in the list.
    long Find(const void* rec) const;
    // First position with this hash, kNone when none; then Next(pos).
    uint32_t First(uint64_t hash) const {
        if (m_table.empty()) return kNone;
        for (size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            const Slot& s = m_table[i];
            if (s.count == 0) return kNone;
            if (s.hash == hash) return s.head;
        }
    }
    uint32_t Next(uint32_t pos) const { return m_next[pos]; }
    // Brings the table slot of a hash into the cache ahead of a lookup.
    void PrefetchSlot(uint64_t hash) const {
        if (!m_table.empty()) __builtin_prefetch(&m_table[hash & m_mask]);
    }

    // Appends the record at the next position.
    void Append(void* rec, uint64_t hash, bool matchable);
    // New key of the record at pos.
    void Rekey(size_t pos, uint64_t hash, bool matchable);

private:
    static constexpr uint32_t kUnchained = 0xFFFFFFFEu;  // in no chain
    struct Slot {
        uint64_t hash;
        uint32_t head;
        uint32_t tail;
        uint32_t count;  // 0: empty slot
    };

    size_t SlotOf(uint64_t hash) const;  // the slot of hash, or the empty slot where it belongs
    void Link(uint32_t pos, uint64_t hash);
    void Unlink(uint32_t pos, uint64_t hash);
    void Grow();

    std::vector<void*> m_recs;
    std::vector<uint64_t> m_hashes;
    std::vector<uint32_t> m_next;
    std::unordered_map<const void*, uint32_t> m_positions;
    std::vector<Slot> m_table;
    size_t m_mask = 0;
    size_t m_used = 0;  // occupied slots
};

}  // namespace qb::model
