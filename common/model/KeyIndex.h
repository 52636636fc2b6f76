// KeyIndex: for each record of a manager, in list order, the normal forms of
// its key fields and of its compare fields, and chains of the positions whose
// key forms share a hash, in one open-addressing table.
//
// Each chain holds its positions in ascending order; First and Next walk it.
// A record whose key can equal nothing (a NaN date) is in no chain. The forms
// live in one byte arena in position order, so a walk over the records in
// list order reads the arena front to back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/model/CommMatch.h"

namespace qb::model {

class KeyIndex {
public:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    void Clear();
    void Reserve(size_t n);
    size_t Count() const { return m_entries.size(); }
    void* At(size_t pos) const { return m_entries[pos].rec; }
    uint64_t HashAt(size_t pos) const { return m_entries[pos].hash; }
    bool KeyMatchable(size_t pos) const { return m_entries[pos].next != kUnchained; }
    bool CompareMatchable(size_t pos) const { return m_entries[pos].compareMatchable != 0; }
    std::string_view KeyForm(size_t pos) const {
        const Entry& e = m_entries[pos];
        return std::string_view(m_arena.data() + e.keyOffset, e.keyLength);
    }
    std::string_view CompareForm(size_t pos) const {
        const Entry& e = m_entries[pos];
        return std::string_view(m_arena.data() + e.compareOffset, e.compareLength);
    }

    // Position of a listed record, -1 when it is not in the list.
    long Find(const void* rec) const;
    // First position whose key form has this hash, kNone when none; then Next.
    uint32_t First(uint64_t hash) const {
        if (m_table.empty()) return kNone;
        for (size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            const Slot& s = m_table[i];
            if (s.count == 0) return kNone;
            if (s.hash == hash) return s.head;
        }
    }
    uint32_t Next(uint32_t pos) const { return m_entries[pos].next; }

    // Cache hints for a walk that looks up many hashes in a row.
    void PrefetchSlot(uint64_t hash) const {
        if (!m_table.empty()) __builtin_prefetch(&m_table[hash & m_mask]);
    }
    void PrefetchEntry(uint32_t pos) const {
        const Entry& e = m_entries[pos];
        __builtin_prefetch(&e);
        __builtin_prefetch(m_arena.data() + e.keyOffset);
        __builtin_prefetch(m_arena.data() + e.compareOffset);
    }

    // Appends the record at the next position.
    void Append(void* rec, const NormalForm& key, const NormalForm& compare);
    // New forms of the record at pos.
    void Update(size_t pos, const NormalForm& key, const NormalForm& compare);

private:
    static constexpr uint32_t kUnchained = 0xFFFFFFFEu;  // in no chain
    struct Entry {
        void* rec;
        uint64_t hash;
        size_t keyOffset;
        size_t compareOffset;
        uint32_t keyLength;
        uint32_t compareLength;
        uint32_t next;  // next position of the chain, kNone at its end, kUnchained
        uint8_t compareMatchable;
    };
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
    void Store(Entry* e, const NormalForm& key, const NormalForm& compare);
    void CompactArena();

    std::vector<Entry> m_entries;
    std::string m_arena;
    size_t m_nGarbage = 0;  // arena bytes no entry uses any more
    std::unordered_map<const void*, uint32_t> m_positions;
    std::vector<Slot> m_table;
    size_t m_mask = 0;
    size_t m_used = 0;  // occupied slots
};

}  // namespace qb::model
