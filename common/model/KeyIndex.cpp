/*
 * Stores each record's key and compare forms in one byte arena and finds positions by key hash
 * through a linear-probing table. A slot stands for one distinct hash and holds the head and tail
 * of a chain that runs through the entries' next members. Append and Update first store the forms,
 * then link the position or move it between chains. Positions are stable, because records leave
 * the index only through Clear.
 */
#include "common/model/KeyIndex.h"

namespace qb::model {

void KeyIndex::Clear() {
    m_entries.clear();
    m_arena.clear();
    m_nGarbage = 0;
    m_positions.clear();
    m_table.clear();
    m_mask = 0;
    m_used = 0;
}

void KeyIndex::Reserve(size_t n) {
    m_entries.reserve(n);
    m_positions.reserve(n);
}

long KeyIndex::Find(const void* rec) const {
    auto it = m_positions.find(rec);
    return it == m_positions.end() ? -1 : static_cast<long>(it->second);
}

// Needs a table with at least one empty slot, or an absent hash would loop forever; Link keeps at
// least half of the slots empty.
size_t KeyIndex::SlotOf(uint64_t hash) const {
    for (size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
        const Slot& s = m_table[i];
        if (s.count == 0 || s.hash == hash) return i;
    }
}

// Starting at 64 and doubling keeps the size a power of two, which the mask needs. Slots move
// whole, so the chains in m_entries stay untouched.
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
    // With 64 slots the 32nd hash still fits (32 * 2 = 64), while the next call grows the table to
    // 128. This comes before the slot is looked up because Grow replaces m_table.
    if ((m_used + 1) * 2 > m_table.size()) Grow();
    Slot& s = m_table[SlotOf(hash)];
    uint32_t* next = &m_entries[pos].next;
    if (s.count == 0) {
        s = Slot{hash, pos, pos, 1};
        *next = kNone;
        ++m_used;
        return;
    }
    ++s.count;
    if (pos > s.tail) {  // the usual case: a record appended at the end
        m_entries[s.tail].next = pos;
        *next = kNone;
        s.tail = pos;
        return;
    }
    if (pos < s.head) {
        *next = s.head;
        s.head = pos;
        return;
    }
    // Insertion in the middle: for chain 2, 5, 9 and position 7 the walk stops at 5. The tail
    // stays, as pos lies below it.
    uint32_t at = s.head;
    while (m_entries[at].next != kNone && m_entries[at].next < pos) at = m_entries[at].next;
    *next = m_entries[at].next;
    m_entries[at].next = pos;
}

void KeyIndex::Unlink(uint32_t pos, uint64_t hash) {
    size_t i = SlotOf(hash);
    Slot& s = m_table[i];
    if (s.count == 0) return;
    if (s.head == pos) {
        s.head = m_entries[pos].next;
    } else {
        uint32_t at = s.head;
        while (at != kNone && m_entries[at].next != pos) at = m_entries[at].next;
        if (at == kNone) return;
        m_entries[at].next = m_entries[pos].next;
        if (s.tail == pos) s.tail = at;
    }
    // Marks the entry as being in no chain, which KeyMatchable reads.
    m_entries[pos].next = kUnchained;
    if (--s.count > 0) return;
    // Empty slot: shift the following entries of the probe run back.
    --m_used;
    s.count = 0;
    // A gap inside a probe run would end later lookups too early.
    size_t hole = i;
    for (size_t j = (i + 1) & m_mask; m_table[j].count != 0; j = (j + 1) & m_mask) {
        size_t home = m_table[j].hash & m_mask;
        // An entry may move unless its home lies cyclically after the hole and up to j. With hole
        // 5 and j 7, home 5 moves and home 6 stays; with hole 63 and j 1 in 64 slots, home 63
        // moves and home 0 stays.
        bool movable = hole <= j ? (home <= hole || home > j) : (home <= hole && home > j);
        if (movable) {
            m_table[hole] = m_table[j];
            m_table[j].count = 0;
            hole = j;
        }
    }
}

// Appends even when an entry already has forms; Update counts the old bytes as garbage beforehand.
// Offsets are kept instead of pointers because the arena may be reallocated.
void KeyIndex::Store(Entry* e, const NormalForm& key, const NormalForm& compare) {
    e->keyOffset = m_arena.size();
    e->keyLength = static_cast<uint32_t>(key.Bytes().size());
    m_arena.append(key.Bytes());
    e->compareOffset = m_arena.size();
    e->compareLength = static_cast<uint32_t>(compare.Bytes().size());
    m_arena.append(compare.Bytes());
    e->compareMatchable = compare.Matchable() ? 1 : 0;
    e->hash = key.Hash();
}

// Copies the live forms in position order, which updates had disturbed. Views from KeyForm and
// CompareForm do not survive it.
void KeyIndex::CompactArena() {
    std::string arena;
    arena.reserve(m_arena.size() - m_nGarbage);
    for (Entry& e : m_entries) {
        size_t key = arena.size();
        arena.append(m_arena, e.keyOffset, e.keyLength);
        size_t compare = arena.size();
        arena.append(m_arena, e.compareOffset, e.compareLength);
        e.keyOffset = key;
        e.compareOffset = compare;
    }
    m_arena.swap(arena);
    m_nGarbage = 0;
}

void KeyIndex::Append(void* rec, const NormalForm& key, const NormalForm& compare) {
    uint32_t pos = static_cast<uint32_t>(m_entries.size());
    m_entries.push_back(Entry{rec, 0, 0, 0, 0, 0, kUnchained, 0});
    Store(&m_entries.back(), key, compare);
    m_positions[rec] = pos;
    if (key.Matchable()) Link(pos, m_entries.back().hash);
}

void KeyIndex::Update(size_t pos, const NormalForm& key, const NormalForm& compare) {
    Entry& e = m_entries[pos];
    const uint32_t p = static_cast<uint32_t>(pos);
    const bool wasChained = KeyMatchable(pos);
    // Kept because Store overwrites the hash, and Unlink needs the old one to find the chain.
    const uint64_t oldHash = e.hash;
    m_nGarbage += e.keyLength + e.compareLength;
    Store(&e, key, compare);
    // With an unchanged hash the position already stands in the right chain at the right place.
    if (!wasChained || !key.Matchable() || e.hash != oldHash) {
        if (wasChained) Unlink(p, oldHash);
        if (key.Matchable()) Link(p, e.hash);
    }
    // Compacts once garbage exceeds both 1 MiB and half the arena, so small updates do not each
    // pay for a full copy.
    if (m_nGarbage > (1u << 20) && m_nGarbage * 2 > m_arena.size()) CompactArena();
}

}  // namespace qb::model
