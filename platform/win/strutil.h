// Bounded text copies into fixed-size fields. Every copy into a record's text
// array goes through these: the result is always NUL-terminated and cut to
// capacity - 1 bytes (one byte per character in the ANSI code page).
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace qb {

// Copies src (null counts as empty) into dst of the given capacity; returns
// the number of bytes stored without the NUL. A capacity of 0 stores nothing.
inline size_t CopyText(char* dst, size_t capacity, const char* src) {
    if (!dst || capacity == 0) return 0;
    size_t n = 0;
    if (src) {
        while (n + 1 < capacity && src[n] != '\0') ++n;
        std::memcpy(dst, src, n);
    }
    dst[n] = '\0';
    return n;
}

inline size_t CopyText(char* dst, size_t capacity, std::string_view src) {
    if (!dst || capacity == 0) return 0;
    size_t n = src.size() < capacity - 1 ? src.size() : capacity - 1;
    if (n) std::memcpy(dst, src.data(), n);  // an empty view may have no data
    dst[n] = '\0';
    return n;
}

template <size_t N>
inline size_t CopyText(char (&dst)[N], const char* src) {
    return CopyText(dst, N, src);
}

template <size_t N>
inline size_t CopyText(char (&dst)[N], std::string_view src) {
    return CopyText(dst, N, src);
}

template <size_t N>
inline size_t CopyText(char (&dst)[N], const std::string& src) {
    return CopyText(dst, N, std::string_view(src));
}

// Length of a fixed field's text, never reading past the field.
template <size_t N>
inline size_t FieldLength(const char (&field)[N]) {
    return strnlen(field, N);
}

// Appends src to the text already in dst, bounded by the capacity.
inline size_t AppendText(char* dst, size_t capacity, const char* src) {
    if (!dst || capacity == 0) return 0;
    size_t used = strnlen(dst, capacity);
    if (used >= capacity) {
        dst[capacity - 1] = '\0';
        return capacity - 1;
    }
    return used + CopyText(dst + used, capacity - used, src);
}

// ASCII-only case-insensitive comparison (the system's text is ANSI).
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);

// Trims blanks and tabs at both ends.
std::string_view TrimBlanks(std::string_view s);

}  // namespace qb
