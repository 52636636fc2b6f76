// CxIniUtil: keys of one INI file, read and written through the private-profile
// engine. Integers and booleans are stored as decimal text.
#pragma once

#include <cstdint>

class CxIniUtil {
public:
    // The file is folder + fileName; with a null or empty folder, the
    // program's own folder + fileName. The first argument is not used.
    CxIniUtil(void* unused, const char* folder, const char* fileName);
    virtual ~CxIniUtil() = default;

    // Replaces the path; a null or empty path is ignored.
    void SetIniFile(const char* path);
    const char* GetIniFile() const { return m_szIniFile; }

    // The value's text (or the default), at most size - 1 characters; returns
    // the number stored. 0 without a lookup for a null or empty key, a null
    // buffer or size 0. A null or empty section means the default section.
    int GetString(const char* section, const char* key, char* buffer, int size, const char* defaultValue);
    // Reads at most 31 characters; a non-empty text gives its decimal value
    // (StrToLong), an empty or missing one the default. False only for a null out.
    bool ReadInt(const char* section, const char* key, int32_t* out, int32_t defaultValue);
    int32_t GetInt(const char* section, const char* key, int32_t defaultValue);
    int32_t ReadIntValue(const char* section, const char* key, int32_t defaultValue) {
        return GetInt(section, key, defaultValue);
    }
    bool GetBool(const char* section, const char* key, bool defaultValue);

    // A null value writes the empty text; false for a null or empty key.
    bool WriteString(const char* section, const char* key, const char* value);
    bool WriteInt(const char* section, const char* key, int32_t value);
    bool WriteIntValue(const char* section, const char* key, int32_t value) { return WriteInt(section, key, value); }
    bool WriteBool(const char* section, const char* key, bool value);

    // Leading blanks and a sign allowed, conversion stops at the first
    // non-digit, 0 when there is no digit; values beyond the int32 range are
    // clamped to it.
    static int32_t StrToLong(const char* text);

private:
    const char* Section(const char* section) const;

    char m_szSection[32];
    char m_szIniFile[260];
};
