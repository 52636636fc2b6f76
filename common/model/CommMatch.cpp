/*
 * Compares texts while ignoring letter case or line breaks, and writes field values as byte
 * strings under the same rules. Text forms lead with their length and numbers are self-delimiting
 * or of fixed size, so the forms of several fields can share one buffer without running together.
 * A comparison and its form must change together, or index lookups would disagree with direct
 * comparisons.
 */
#include "common/model/CommMatch.h"

namespace qb::model {

bool EqualLineBreakBlind(std::string_view a, std::string_view b, bool caseSensitive) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        while (i < a.size() && IsLineBreak(a[i])) ++i;
        while (j < b.size() && IsLineBreak(b[j])) ++j;
        bool endA = i >= a.size(), endB = j >= b.size();
        if (endA && endB) return true;
        if (endA || endB) return false;
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[j]);
        if (!caseSensitive) {
            ca = UpperByte(ca);
            cb = UpperByte(cb);
        }
        if (ca != cb) return false;
        ++i;
        ++j;
    }
    // The loop ends once one text is used up, before breaks left in the other are skipped: "abcd"
    // against "abcd\r\n" stops at 4 of 6 and is unequal.
    return i >= a.size() && j >= b.size();
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (UpperByte(static_cast<unsigned char>(a[i])) != UpperByte(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

bool EqualNoCasePrefix(std::string_view a, std::string_view b, size_t n) {
    return EqualNoCase(a.substr(0, n < a.size() ? n : a.size()), b.substr(0, n < b.size() ? n : b.size()));
}

uint64_t HashBytes(std::string_view bytes) {
    uint64_t h = 0x9e3779b97f4a7c15ull ^ (bytes.size() * 0xff51afd7ed558ccdull);
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, bytes.data() + i, 8);
        h = (h ^ w) * 0xbf58476d1ce4e5b9ull;
        h ^= h >> 29;
    }
    // Up to 7 leftover bytes are padded with zeros; the length mixed into the seed tells "a" from
    // "a" followed by a zero byte.
    uint64_t tail = 0;
    if (i < bytes.size()) std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
    h = (h ^ tail) * 0x94d049bb133111ebull;
    h ^= h >> 31;
    h *= 0xbf58476d1ce4e5b9ull;
    return h ^ (h >> 32);
}

// Low seven bits go first, with the high bit set on every byte but the last: 300 becomes 0xAC
// 0x02.
void NormalForm::PutVarint(uint64_t v) {
    while (v >= 0x80) {
        m_bytes.push_back(static_cast<char>((v & 0x7F) | 0x80));
        v >>= 7;
    }
    m_bytes.push_back(static_cast<char>(v));
}

void NormalForm::LineBreakBlind(std::string_view s, bool caseSensitive) {
    uint64_t kept = 0;
    for (char ch : s) kept += IsLineBreak(ch) ? 0 : 1;
    const bool trailingBreak = !s.empty() && IsLineBreak(s.back());
    // The low bit holds the trailing break, so "abcd" leads with 8 and "abcd\r\n" with 9.
    PutVarint(kept << 1 | (trailingBreak ? 1 : 0));
    for (char ch : s) {
        if (IsLineBreak(ch)) continue;
        unsigned char c = static_cast<unsigned char>(ch);
        m_bytes.push_back(static_cast<char>(caseSensitive ? c : UpperByte(c)));
    }
}

void NormalForm::NoCase(std::string_view s) {
    PutVarint(s.size());
    for (char ch : s) m_bytes.push_back(static_cast<char>(UpperByte(static_cast<unsigned char>(ch))));
}

void NormalForm::Int(int64_t v) {
    // Zigzag, so that small negative numbers stay short too.
    PutVarint((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
}

void NormalForm::Double(double v) {
    // Only a NaN differs from itself. The flag rules out the whole form until Clear, and the 0.0
    // just keeps the bytes well defined.
    if (v != v) {
        m_bMatchable = false;
        v = 0.0;
    }
    if (v == 0.0) v = 0.0;  // -0.0 equals 0.0
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    m_bytes.append(reinterpret_cast<const char*>(&bits), sizeof bits);
}

}  // namespace qb::model
