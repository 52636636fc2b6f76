/*
 * Converts text by decoding one code point at a time and encoding it for the target, so the public
 * functions are short loops over shared helpers. Bad UTF input becomes U+FFFD, which neither code
 * page holds and which therefore ends as '?' in ANSI. The active page is one atomic shared by the
 * whole process. Conversions to or from ANSI read it once at the start, so a switch midway cannot
 * mix two pages in one result.
 */
#include "platform/win/codepage.h"

#include <atomic>
#include <cstdlib>

#include "platform/win/env.h"

namespace qb::cp {
namespace {

// Windows-1252 bytes 0x80-0x9F; 0 marks the five undefined bytes, which map to
// the C1 control of the same value (as Windows' own conversion does).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int InitialCodePage() {
    std::string v = env::Get("QB_CODEPAGE");
    if (v.empty()) return 1252;
    // Text that is not a number gives 0 and so falls back to 1252.
    int n = std::atoi(v.c_str());
    return n == 28591 ? 28591 : 1252;
}

// The environment is read on first use only; later changes to QB_CODEPAGE have no effect.
std::atomic<int>& Active() {
    static std::atomic<int> page{InitialCodePage()};
    return page;
}

// In 1252, byte 0x80 gives U+20AC and the undefined 0x81 gives U+0081. Bytes outside 0x80-0x9F
// keep their value in both pages.
char16_t ByteToUnicode(unsigned char b, int page) {
    if (page == 1252 && b >= 0x80 && b <= 0x9F) {
        char16_t u = kCp1252High[b - 0x80];
        return u ? u : static_cast<char16_t>(b);
    }
    return static_cast<char16_t>(b);
}

// The inverse of ByteToUnicode: every byte survives a round trip on the same page.
char UnicodeToByte(char32_t u, int page) {
    if (u < 0x80) return static_cast<char>(u);
    if (page == 1252) {
        if (u >= 0xA0 && u <= 0xFF) return static_cast<char>(u);
        for (int i = 0; i < 32; ++i) {
            // Undefined entries must match their own control code here too, or bytes such as 0x81
            // would come back as '?'.
            char16_t m = kCp1252High[i] ? kCp1252High[i] : static_cast<char16_t>(0x80 + i);
            if (m == u) return static_cast<char>(0x80 + i);
        }
        return '?';
    }
    return u <= 0xFF ? static_cast<char>(u) : '?';
}

// Uses the shortest form for the value: U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (u >> 18));
        out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

// Decodes one code point from UTF-8 at s[i], advancing i. Invalid input gives U+FFFD.
char32_t NextUtf8(std::string_view s, size_t& i) {
    // The caller must ensure i < s.size(). At least one byte is always consumed, which keeps the
    // callers' loops moving.
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra;
    char32_t u;
    if ((c & 0xE0) == 0xC0) { extra = 1; u = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { extra = 2; u = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { extra = 3; u = c & 0x07; }
    else return 0xFFFD;
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size()) return 0xFFFD;
        unsigned char d = static_cast<unsigned char>(s[i]);
        // The offending byte is not consumed, so it starts the next character: C3 41 gives U+FFFD
        // and then 'A'.
        if ((d & 0xC0) != 0x80) return 0xFFFD;
        u = (u << 6) | (d & 0x3F);
        ++i;
    }
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, values past the Unicode range and encoded surrogates. C0 80 decodes
    // to 0, below the 0x80 minimum for two bytes, and so becomes U+FFFD.
    if (u < kMin[extra] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return 0xFFFD;
    return u;
}

// Decodes one code point from UTF-16 at s[i], advancing i.
char32_t NextUtf16(std::u16string_view s, size_t& i) {
    char16_t c = s[i++];
    if (c >= 0xD800 && c <= 0xDBFF && i < s.size() && s[i] >= 0xDC00 && s[i] <= 0xDFFF) {
        // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        char32_t u = 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (s[i] - 0xDC00);
        ++i;
        return u;
    }
    // An unpaired surrogate uses up one unit only, so the unit after it is still decoded.
    if (c >= 0xD800 && c <= 0xDFFF) return 0xFFFD;
    return c;
}

// Expects a valid code point, as NextUtf8 returns; a surrogate value would be written out
// unchanged.
void AppendUtf16(std::u16string& out, char32_t u) {
    if (u < 0x10000) {
        out += static_cast<char16_t>(u);
    } else {
        u -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (u >> 10));
        out += static_cast<char16_t>(0xDC00 + (u & 0x3FF));
    }
}

}  // namespace

int ActiveCodePage() { return Active().load(); }

// Normalising here means the stored page is only ever 1252 or 28591.
void SetActiveCodePage(int codePage) { Active().store(codePage == 28591 ? 28591 : 1252); }

std::u16string AnsiToUtf16(std::string_view ansi) {
    int page = ActiveCodePage();
    std::u16string out;
    out.reserve(ansi.size());
    for (char c : ansi) out += ByteToUnicode(static_cast<unsigned char>(c), page);
    return out;
}

std::string Utf16ToAnsi(std::u16string_view text) {
    int page = ActiveCodePage();
    std::string out;
    out.reserve(text.size());
    // NextUtf16 advances i, and a surrogate pair yields a single '?'.
    for (size_t i = 0; i < text.size();) out += UnicodeToByte(NextUtf16(text, i), page);
    return out;
}

std::string AnsiToUtf8(std::string_view ansi) {
    int page = ActiveCodePage();
    std::string out;
    // Only a starting size: a non-ASCII byte grows to two or three bytes.
    out.reserve(ansi.size());
    for (char c : ansi) AppendUtf8(out, ByteToUnicode(static_cast<unsigned char>(c), page));
    return out;
}

std::string Utf8ToAnsi(std::string_view utf8) {
    int page = ActiveCodePage();
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) out += UnicodeToByte(NextUtf8(utf8, i), page);
    return out;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) AppendUtf16(out, NextUtf8(utf8, i));
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) AppendUtf8(out, NextUtf16(text, i));
    return out;
}

}  // namespace qb::cp
