// Text comparison rules of the record managers, and the key hashing that lets
// a manager find key-equal records without walking its whole list.
//
// Every rule has a normal form: two fields are equal under the rule exactly
// when their normal forms are equal, and KeyHash feeds that normal form. So
// records that are equal in their key fields always hash alike; records that
// hash alike are still compared field by field before they count as equal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace qb::model {

// The text of a fixed field, never reading past the field.
template <size_t N>
inline std::string_view FieldText(const char (&field)[N]) {
    return std::string_view(field, strnlen(field, N));
}

// Upper case of a single byte as the C library's "C" locale gives it.
inline unsigned char UpperByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
}

inline bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// Walks both texts together, passing over runs of CR and LF on each side;
// characters are compared in upper case unless caseSensitive. A line break
// at the very end of one text only makes the texts differ, so "ab\r\ncd"
// equals "abcd" while "abcd\r\n" differs from "abcd".
// Normal form: the text without CR and LF (upper-cased unless caseSensitive),
// plus whether the text ends with CR or LF.
bool EqualLineBreakBlind(std::string_view a, std::string_view b, bool caseSensitive);

// Whole texts, case ignored for single-byte letters, CR and LF significant.
bool EqualNoCase(std::string_view a, std::string_view b);

// As EqualNoCase over at most the first n characters of each text.
bool EqualNoCasePrefix(std::string_view a, std::string_view b, size_t n);

// Hash of the normal forms of a record's key fields, in key-list order.
class KeyHash {
public:
    void LineBreakBlind(std::string_view s, bool caseSensitive);
    void NoCase(std::string_view s);
    void NoCasePrefix(std::string_view s, size_t n) { NoCase(s.substr(0, n < s.size() ? n : s.size())); }
    void Int(int64_t v);
    // Exact equality: 0.0 and -0.0 are equal; a NaN equals nothing, so a key
    // holding one matches no other record.
    void Double(double v);

    uint64_t Value() const;
    bool Matchable() const { return m_bMatchable; }

private:
    void Byte(unsigned char c) {
        m_nHash ^= c;
        m_nHash *= 0x100000001b3ull;
    }
    void Word(uint64_t v);

    uint64_t m_nHash = 0xcbf29ce484222325ull;
    bool m_bMatchable = true;
};

}  // namespace qb::model
