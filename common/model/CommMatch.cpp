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

void KeyHash::Word(uint64_t v) {
    for (int k = 0; k < 8; ++k) Byte(static_cast<unsigned char>(v >> (8 * k)));
}

void KeyHash::LineBreakBlind(std::string_view s, bool caseSensitive) {
    uint64_t kept = 0;
    for (char ch : s) {
        if (IsLineBreak(ch)) continue;
        unsigned char c = static_cast<unsigned char>(ch);
        Byte(caseSensitive ? c : UpperByte(c));
        ++kept;
    }
    // The length ends the field; the trailing-break flag is part of the form.
    Word(kept);
    Byte(!s.empty() && IsLineBreak(s.back()) ? 1 : 0);
}

void KeyHash::NoCase(std::string_view s) {
    for (char ch : s) Byte(UpperByte(static_cast<unsigned char>(ch)));
    Word(s.size());
}

void KeyHash::Int(int64_t v) { Word(static_cast<uint64_t>(v)); }

void KeyHash::Double(double v) {
    if (v != v) {
        m_bMatchable = false;
        return;
    }
    if (v == 0.0) v = 0.0;  // -0.0 equals 0.0
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Word(bits);
}

uint64_t KeyHash::Value() const {
    // Final mix so that nearby values spread over the buckets.
    uint64_t z = m_nHash + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

}  // namespace qb::model
