/*
 * Converts bytes to Base64 text and back, and tests for one registry key. The arithmetic sits in
 * the two group functions; the string functions walk the input three bytes or four characters at a
 * time and call them, and the std::string forms size a buffer and call the string functions. Both
 * string functions settle the capacity question before the first write, the decoder by decoding
 * the whole text twice. Calls share only the constant alphabet.
 */
#include "common/misc/Base64.h"

#include <cstring>
#include <vector>

#include "platform/win/registry.h"

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Index of c in the alphabet, or -1 (also for "=" and the terminator).
int IndexOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Decodes the group that starts at in (the text may end inside it) into out;
// returns the byte count.
int DecodeGroup(const char* in, unsigned char out[3]) {
    // Copying stops at the terminator and leaves zeros, which are outside the alphabet, so a
    // cut-off group such as "TQ" gives one byte and nothing past the text is read.
    char g[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4 && in[i] != '\0'; ++i) g[i] = in[i];
    int count = 0;
    Base64Decode(out, g, &count);
    return count;
}

}  // namespace

void Base64Encode(char out[4], const unsigned char* in, int count) {
    const unsigned b1 = count > 0 ? in[0] : 0;
    const unsigned b2 = count > 1 ? in[1] : 0;
    const unsigned b3 = count > 2 ? in[2] : 0;
    // Three bytes are cut into four 6-bit indexes. The single byte 0x4D gives 19 and 16, then two
    // pads: "TQ==".
    out[0] = kAlphabet[b1 >> 2];
    out[1] = kAlphabet[((b1 & 0x03) << 4) | (b2 >> 4)];
    out[2] = count > 1 ? kAlphabet[((b2 & 0x0F) << 2) | (b3 >> 6)] : '=';
    out[3] = count > 2 ? kAlphabet[b3 & 0x3F] : '=';
}

bool Base64EncodeString(const unsigned char* in, char* out, size_t outCapacity, int n) {
    if (in == nullptr || out == nullptr || n <= 0) return false;
    // Groups are rounded up: n = 4 needs two groups, so 9 characters with the terminator.
    const size_t needed = 4 * ((static_cast<size_t>(n) + 2) / 3) + 1;
    if (outCapacity < needed) return false;
    char* p = out;
    for (int i = 0; i < n; i += 3) {
        Base64Encode(p, in + i, n - i < 3 ? n - i : 3);
        p += 4;
    }
    *p = '\0';
    return true;
}

void Base64Decode(unsigned char out[3], const char in[4], int* count) {
    int n = 0;
    const int i1 = IndexOf(in[0]);
    const int i2 = IndexOf(in[1]);
    // One character carries 6 bits, so even the first byte needs two valid characters.
    if (i1 >= 0 && i2 >= 0) {
        // "TWFu" has the indexes 19, 22, 5 and 46: 19 * 4 + 1 = 77, then 6 * 16 + 1 = 97, then 1 *
        // 64 + 46 = 110, the bytes of "Man".
        out[n++] = static_cast<unsigned char>((i1 * 4 + i2 / 16) & 0xFF);
        const int i3 = IndexOf(in[2]);
        if (i3 >= 0) {
            out[n++] = static_cast<unsigned char>(((i2 % 16) * 16 + i3 / 4) & 0xFF);
            const int i4 = IndexOf(in[3]);
            if (i4 >= 0) out[n++] = static_cast<unsigned char>(((i3 % 4) * 64 + i4) & 0xFF);
        }
    }
    if (count != nullptr) *count = n;
}

bool Base64DecodeString(const char* in, unsigned char* out, size_t outCapacity, int* count) {
    if (count != nullptr) *count = 0;
    if (in == nullptr || out == nullptr) return false;
    // First pass: how many bytes come out, so nothing is written unless all fit.
    const size_t len = std::strlen(in);
    size_t total = 0;
    unsigned char group[3];
    for (size_t pos = 0; pos < len; pos += 4) total += static_cast<size_t>(DecodeGroup(in + pos, group));
    if (total == 0) return false;
    if (total > outCapacity) return false;
    size_t at = 0;
    for (size_t pos = 0; pos < len; pos += 4) {
        const int n = DecodeGroup(in + pos, group);
        std::memcpy(out + at, group, static_cast<size_t>(n));
        at += static_cast<size_t>(n);
    }
    if (count != nullptr) *count = static_cast<int>(total);
    return true;
}

std::string Base64EncodeText(const std::string& bytes) {
    if (bytes.empty()) return std::string();
    std::vector<char> out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    Base64EncodeString(reinterpret_cast<const unsigned char*>(bytes.data()), out.data(), out.size(),
                       static_cast<int>(bytes.size()));
    return std::string(out.data());
}

bool Base64DecodeText(const std::string& text, std::string* bytes) {
    // Each group gives at most three bytes, and the extra three cover an incomplete last group: 5
    // characters reserve 6 bytes.
    std::vector<unsigned char> out(text.size() / 4 * 3 + 3);
    int n = 0;
    if (!Base64DecodeString(text.c_str(), out.data(), out.size(), &n)) {
        if (bytes != nullptr) bytes->clear();
        return false;
    }
    if (bytes != nullptr) bytes->assign(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(n));
    return true;
}

bool IsDotNet20Installed() {
    HKEY key = nullptr;
    // Only the key's existence counts, so the handle is closed unread.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\.NETFramework\\policy\\v2.0", 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}
