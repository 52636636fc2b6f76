#include "common/model/KeyIndex.h"

namespace qb::model {

void KeyIndex::Clear() {
    m_recs.clear();
    m_hashes.clear();
    m_next.clear();
    m_positions.clear();
    m_table.clear();
    m_mask = 0;
    m_used = 0;
}

void KeyIndex::Reserve(size_t n) {
    m_recs.reserve(n);
    m_hashes.reserve(n);
    m_next.reserve(n);
    m_positions.reserve(n);
}

long KeyIndex::Find(const void* rec) const {
    auto it = m_positions.find(rec);
    return it == m_positions.end() ? -1 : static_cast<long>(it->second);
}

size_t KeyIndex::SlotOf(uint64_t hash) const {
    for (size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
        const Slot& s = m_table[i];
        if (s.count == 0 || s.hash == hash) return i;
    }
}

void KeyIndex::Grow() {
    std::vector<Slot> old;
    old.swap(m_table);
    size_t cap = old.empty() ? 64 : old.size() * 2;
    m_table.assign(cap, Slot{0, kNone, kNone, 0});
    m_mask = cap - 1;
    for (const Slot& s : old)
        if (s.count) m_table[SlotOf(s.hash)] = s;
}

void KeyIndex::Link(uint32_t pos, uint64_t hash) {
    if ((m_used + 1) * 2 > m_table.size()) Grow();
    Slot& s = m_table[SlotOf(hash)];
    if (s.count == 0) {
        s = Slot{hash, pos, pos, 1};
        m_next[pos] = kNone;
        ++m_used;
        return;
    }
    ++s.count;
    if (pos > s.tail) {  // the usual case: a record appended at the end
        m_next[s.tail] = pos;
        m_next[pos] = kNone;
        s.tail = pos;
        return;
    }
    if (pos < s.head) {
        m_next[pos] = s.head;
        s.head = pos;
        return;
    }
    uint32_t at = s.head;
    while (m_next[at] != kNone && m_next[at] < pos) at = m_next[at];
    m_next[pos] = m_next[at];
    m_next[at] = pos;
}

void KeyIndex::Unlink(uint32_t pos, uint64_t hash) {
    size_t i = SlotOf(hash);
    Slot& s = m_table[i];
    if (s.count == 0) return;
    if (s.head == pos) {
        s.head = m_next[pos];
    } else {
        uint32_t at = s.head;
        while (at != kNone && m_next[at] != pos) at = m_next[at];
        if (at == kNone) return;
        m_next[at] = m_next[pos];
        if (s.tail == pos) s.tail = at;
    }
    m_next[pos] = kUnchained;
    if (--s.count > 0) return;
    // Empty slot: shift the following entries of the probe run back.
    --m_used;
    s.count = 0;
    size_t hole = i;
    for (size_t j = (i + 1) & m_mask; m_table[j].count != 0; j = (j + 1) & m_mask) {
        size_t home = m_table[j].hash & m_mask;
        bool movable = hole <= j ? (home <= hole || home > j) : (home <= hole && home > j);
        if (movable) {
            m_table[hole] = m_table[j];
            m_table[j].count = 0;
            hole = j;
        }
    }
}

void KeyIndex::Append(void* rec, uint64_t hash, bool matchable) {
    uint32_t pos = static_cast<uint32_t>(m_recs.size());
    m_recs.push_back(rec);
    m_hashes.push_back(hash);
    m_next.push_back(kUnchained);
    m_positions[rec] = pos;
    if (matchable) Link(pos, hash);
}

void KeyIndex::Rekey(size_t pos, uint64_t hash, bool matchable) {
    uint32_t p = static_cast<uint32_t>(pos);
    bool was = MatchableAt(pos);
    if (was == matchable && m_hashes[pos] == hash) return;
    if (was) Unlink(p, m_hashes[pos]);
    m_hashes[pos] = hash;
    if (matchable) Link(p, hash);
}

}  // namespace qb::model
