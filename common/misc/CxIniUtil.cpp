/*
 * Reads and writes settings in one ini file, with each value stored as text. The constructor or
 * SetIniFile chooses the file. Reads of numbers and flags come down to GetString and StrToLong,
 * and writes end in WriteString. A call without a section name uses the one held in the object.
 */
#include "common/misc/CxIniUtil.h"

#include <cstdio>
#include <cstdint>
#include <string>

#include "common/misc/WinUtil.h"
#include "platform/win/profile.h"
#include "platform/win/strutil.h"

CxIniUtil::CxIniUtil(void*, const char* folder, const char* fileName) : m_szSection{}, m_szIniFile{} {
    char base[MAX_PATH] = "";
    if (folder && *folder) qb::CopyText(base, folder);
    else GetModuleFolder(nullptr, base);
    // Folder and name are joined without a separator, so the folder must end with one, as the
    // GetAppDataDir path does.
    std::string path = std::string(base) + (fileName ? fileName : "");
    qb::CopyText(m_szIniFile, std::string_view(path));
}

void CxIniUtil::SetIniFile(const char* path) {
    if (!path || !*path) return;
    qb::CopyText(m_szIniFile, path);
}

const char* CxIniUtil::Section(const char* section) const {
    return (section && *section) ? section : m_szSection;
}

int CxIniUtil::GetString(const char* section, const char* key, char* buffer, int size, const char* defaultValue) {
    // On these refusals the buffer is not written, so the caller's earlier content remains.
    if (!key || !*key || !buffer || size <= 0) return 0;
    return static_cast<int>(GetPrivateProfileStringA(Section(section), key, defaultValue, buffer,
                                                     static_cast<DWORD>(size), m_szIniFile));
}

int32_t CxIniUtil::StrToLong(const char* text) {
    if (!text) return 0;
    while (*text == ' ' || *text == '\t') ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    // Accumulate the magnitude with a ceiling, so no step can overflow.
    const int64_t limit = negative ? static_cast<int64_t>(INT32_MAX) + 1 : INT32_MAX;
    int64_t value = 0;
    // Reading stops at the first other character: "12abc" gives 12 and "abc" gives 0.
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        // Holding value at the limit keeps the next multiplication well inside 64 bits.
        // "99999999999" ends as 2147483647, and with a minus sign as -2147483648.
        if (value > limit) value = limit;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

bool CxIniUtil::ReadInt(const char* section, const char* key, int32_t* out, int32_t defaultValue) {
    if (!out) return false;
    char text[32] = "";
    // The empty default makes a missing key look like an empty value, and both then take
    // defaultValue. Text without digits does not; it gives 0.
    GetString(section, key, text, sizeof text, "");
    *out = text[0] ? StrToLong(text) : defaultValue;
    return true;
}

int32_t CxIniUtil::GetInt(const char* section, const char* key, int32_t defaultValue) {
    int32_t value = defaultValue;
    ReadInt(section, key, &value, defaultValue);
    return value;
}

bool CxIniUtil::GetBool(const char* section, const char* key, bool defaultValue) {
    // Any nonzero number is true, while a word such as "yes" converts to 0 and reads as false.
    return GetInt(section, key, defaultValue ? 1 : 0) != 0;
}

bool CxIniUtil::WriteString(const char* section, const char* key, const char* value) {
    if (!key || !*key) return false;
    // Null is turned into an empty text because the profile function would take it as an order to
    // delete the key.
    return WritePrivateProfileStringA(Section(section), key, value ? value : "", m_szIniFile) != 0;
}

bool CxIniUtil::WriteInt(const char* section, const char* key, int32_t value) {
    // The longest value, -2147483648, needs 12 characters with the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return WriteString(section, key, text);
}

bool CxIniUtil::WriteBool(const char* section, const char* key, bool value) {
    return WriteString(section, key, value ? "1" : "0");
}
