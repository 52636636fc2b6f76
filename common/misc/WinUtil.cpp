/*
 * Independent helpers around the Windows API, mostly plain functions that check their pointers,
 * work in a local buffer or string and copy the result out within the caller's size. A few build
 * on each other: OpenWebAddress passes only what WebAddressToOpen accepts to RunProgram, and
 * GetOutlookVersion finds a path in the registry and reads it with GetFileVersion. The one state
 * kept between calls is the static buffer of GetHexString.
 */
#include "common/misc/WinUtil.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/win/codepage.h"
#include "platform/win/files.h"
#include "platform/win/oletime.h"
#include "platform/win/registry.h"
#include "platform/win/shell.h"
#include "platform/win/strutil.h"

bool GetModuleFolder(HMODULE module, char* out) {
    if (!out) return false;
    // Starting with an empty text means a failed GetModuleFileNameA leaves an empty path for
    // FolderOf, not random bytes.
    char path[MAX_PATH] = "";
    GetModuleFileNameA(module, path, MAX_PATH);
    std::string folder = qb::fs::FolderOf(path);
    qb::CopyText(out, MAX_PATH, std::string_view(folder));
    return true;
}

int WindowsVersionClass(int platformId, int major, int minor) {
    if (platformId == 1 && major == 4) {
        if (minor == 0) return 0;
        if (minor == 10) return 1;
        if (minor == 90) return 2;
        return -1;
    }
    // In the NT family the minor number matters only for major 5: 5.1 gives 5, while 6.0 and 6.3
    // both give 7.
    if (platformId == 2) {
        if (major == 4) return 3;
        if (major == 5) {
            if (minor == 0) return 4;
            if (minor == 1) return 5;
            if (minor == 2) return 6;
            return 8;
        }
        if (major == 6) return 7;
        if (major > 6) return 8;
        return -1;
    }
    return -1;
}

int GetWindowsVersion() {
    // This platform reports itself as an NT 6.x system.
    return WindowsVersionClass(2, 6, 1);
}

bool GetLongDateText(const SYSTEMTIME* st, char* out, unsigned size) {
    static const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};
    static const char* const kDays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    if (!st || !out || size == 0) return false;
    // Month and weekday index the name tables, so they are checked first. The weekday is taken as
    // given and not worked out from the date.
    if (st->wMonth < 1 || st->wMonth > 12 || st->wDayOfWeek > 6) return false;
    char text[96];
    int n = std::snprintf(text, sizeof text, "%s %d, %d %s", kMonths[st->wMonth - 1], st->wDay, st->wYear,
                          kDays[st->wDayOfWeek]);
    // The text is built aside and copied only when it fits whole. "March 5, 2008 Wednesday" has 23
    // characters, so size 24 is enough and 23 fails.
    if (n < 0 || static_cast<unsigned>(n) > size - 1) return false;
    std::memcpy(out, text, static_cast<size_t>(n) + 1);
    return true;
}

static int Cmp(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

int CompareSystemDate(const SYSTEMTIME* a, const SYSTEMTIME* b) {
    // The first argument is tested first, so two nulls compare as -1 and not as equal.
    if (!a) return -1;
    if (!b) return 1;
    if (int c = Cmp(a->wYear, b->wYear)) return c;
    if (int c = Cmp(a->wMonth, b->wMonth)) return c;
    return Cmp(a->wDay, b->wDay);
}

int CompareSystemTimeOfDay(const SYSTEMTIME* a, const SYSTEMTIME* b) {
    if (!a) return -1;
    if (!b) return 1;
    if (int c = Cmp(a->wHour, b->wHour)) return c;
    if (int c = Cmp(a->wMinute, b->wMinute)) return c;
    return Cmp(a->wSecond, b->wSecond);
}

bool CopySystemDate(const SYSTEMTIME* from, SYSTEMTIME* to) {
    if (!from || !to) return false;
    to->wYear = from->wYear;
    to->wMonth = from->wMonth;
    to->wDay = from->wDay;
    to->wDayOfWeek = from->wDayOfWeek;
    return true;
}

bool GetFileVersion(const char* path, int* major, int* minor, int* build, int* revision) {
    int* parts[4] = {major, minor, build, revision};
    // Each output pointer may be null here. Zeroing comes before the path check, so even an empty
    // path leaves zeros behind.
    for (int* p : parts)
        if (p) *p = 0;
    if (!path || !*path) return false;
    return qb::shell::ReadFileVersion(path, major, minor, build, revision);
}

bool FormatVariantTime(double oleDate, char* out) {
    if (!out) return false;
    SYSTEMTIME st{};
    if (!VariantTimeToSystemTime(oleDate, &st)) return false;
    char text[48];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d %02d:%02d:%02d", st.wMonth, st.wDay, st.wYear, st.wHour,
                  st.wMinute, st.wSecond);
    // Two-digit parts and a four-digit year make 10 + 1 + 8 = 19 characters, which with the
    // terminator fills the 20 bytes.
    qb::CopyText(out, 20, text);
    return true;
}

bool RunProgram(const char* file) {
    if (!file || !*file) return false;
    return qb::shell::Open(file);
}

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiAlnum(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c); }

}  // namespace

std::string WebAddressToOpen(const char* address) {
    if (!address) return {};
    std::string_view a(address);
    while (!a.empty() && (a.front() == ' ' || a.front() == '\t')) a.remove_prefix(1);
    while (!a.empty() && (a.back() == ' ' || a.back() == '\t')) a.remove_suffix(1);
    if (a.empty()) return {};
    for (char c : a) {
        // Where char is signed, a byte such as 0xE9 would be negative and count as below 0x20; the
        // cast keeps accented letters acceptable.
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return {};
    }
    // A scheme: a letter, then letters, digits, '+', '-' or '.', then ':'.
    size_t colon = std::string_view::npos;
    if (IsAsciiLetter(a.front())) {
        size_t i = 1;
        while (i < a.size() && (IsAsciiAlnum(a[i]) || a[i] == '+' || a[i] == '-' || a[i] == '.')) ++i;
        // A scan stopped by another character, such as the slash in "host/a:b", finds no scheme,
        // so a colon later in the path does no harm.
        if (i < a.size() && a[i] == ':') colon = i;
    }
    if (colon != std::string_view::npos) {
        std::string_view scheme = a.substr(0, colon);
        std::string_view rest = a.substr(colon + 1);
        if (qb::EqualsNoCase(scheme, "http") || qb::EqualsNoCase(scheme, "https")) {
            if (rest.size() <= 2 || rest.substr(0, 2) != "//") return {};
            return std::string(a);
        }
        // "host:port" is a host with a port, not a scheme.
        size_t digits = 0;
        while (digits < rest.size() && IsAsciiDigit(rest[digits])) ++digits;
        bool port = digits > 0 && (digits == rest.size() || rest[digits] == '/');
        if (!port) return {};
    }
    // No scheme: a host name or address, never a path.
    if (!IsAsciiAlnum(a.front())) return {};
    return "http://" + std::string(a);
}

bool OpenWebAddress(const char* address) {
    std::string url = WebAddressToOpen(address);
    if (url.empty()) return false;
    return RunProgram(url.c_str());
}

bool GetOutlookVersion(char* out, int size) {
    if (!out || size <= 0) return false;
    out[0] = '\0';
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\OUTLOOK.EXE", 0,
                      KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    char folder[MAX_PATH] = "";
    DWORD cb = sizeof folder;
    DWORD type = 0;
    LONG rc = RegQueryValueExA(key, "Path", nullptr, &type, reinterpret_cast<BYTE*>(folder), &cb);
    RegCloseKey(key);
    // A value longer than the buffer makes the query fail, so a cut path is never used.
    if (rc != ERROR_SUCCESS || type != REG_SZ) return false;
    // The registry does not promise a terminator for a REG_SZ value; this covers one that fills
    // the whole buffer, and the zeroed array covers shorter ones.
    folder[MAX_PATH - 1] = '\0';
    std::string file = qb::fs::Join(folder, "OUTLOOK.EXE");
    file = qb::fs::ResolveNoCase(file);
    int v[4];
    if (!GetFileVersion(file.c_str(), &v[0], &v[1], &v[2], &v[3])) return false;
    char text[64];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", v[0], v[1], v[2], v[3]);
    qb::CopyText(out, static_cast<size_t>(size), text);
    return true;
}

const char* GetHexString(const void* data, unsigned length) {
    // 1024 bytes need 2048 digits, 1023 blanks and a terminator, which is exactly 3072. Raising
    // the limit below means enlarging this too.
    static char buffer[3072];
    buffer[0] = '\0';
    if (!data || length == 0) return buffer;
    if (length > 1024) length = 1024;
    const auto* bytes = static_cast<const unsigned char*>(data);
    static const char kHex[] = "0123456789abcdef";
    size_t pos = 0;
    for (unsigned i = 0; i < length; ++i) {
        // The blank goes before each byte but the first, so none trails: 0x0A, 0xFF becomes "0a
        // ff".
        if (i) buffer[pos++] = ' ';
        buffer[pos++] = kHex[bytes[i] >> 4];
        buffer[pos++] = kHex[bytes[i] & 15];
    }
    buffer[pos] = '\0';
    return buffer;
}

void WideToAnsi(const char16_t* in, char* out, int size) {
    if (!out || size <= 0) return;
    out[0] = '\0';
    if (!in || !*in) return;
    std::string ansi = qb::cp::Utf16ToAnsi(std::u16string_view(in));
    qb::CopyText(out, static_cast<size_t>(size), std::string_view(ansi));
}

void AnsiToWide(const char* in, char16_t* out, int size) {
    if (!out || size <= 0) return;
    out[0] = 0;
    if (!in || !*in) return;
    std::u16string wide = qb::cp::AnsiToUtf16(in);
    // One unit is kept for the terminator: with size 4, a text of five units is cut to three and
    // out[3] ends it.
    size_t n = wide.size() < static_cast<size_t>(size) - 1 ? wide.size() : static_cast<size_t>(size) - 1;
    std::memcpy(out, wide.data(), n * sizeof(char16_t));
    out[n] = 0;
}
