// Text comparison rules of the record managers, and the normal forms that let
// a manager find equal records without walking its whole list.
//
// Every rule has a normal form: two fields are equal under the rule exactly
// when their normal forms are equal. The normal forms of a record's fields,
// one after another in list order (each text form led by its length, numbers
// as self-delimiting varints, doubles in 8 bytes), are equal for two records
// exactly when the records are equal in every field of the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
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

// A 64-bit hash of a byte string.
uint64_t HashBytes(std::string_view bytes);

// The normal forms of a list of fields of one record.
class NormalForm {
public:
    void Clear() {
        m_bytes.clear();
        m_bMatchable = true;
    }
    void LineBreakBlind(std::string_view s, bool caseSensitive);
    void NoCase(std::string_view s);
    void NoCasePrefix(std::string_view s, size_t n) { NoCase(s.substr(0, n < s.size() ? n : s.size())); }
    void Int(int64_t v);
    // Exact equality: 0.0 and -0.0 are equal; a NaN equals nothing, so a list
    // holding one is equal for no two records.
    void Double(double v);

    std::string_view Bytes() const { return m_bytes; }
    bool Matchable() const { return m_bMatchable; }
    uint64_t Hash() const { return HashBytes(m_bytes); }

private:
    void PutVarint(uint64_t v);  // 7 bits a byte, self-delimiting

    std::string m_bytes;
    bool m_bMatchable = true;
};

}  // namespace qb::model
