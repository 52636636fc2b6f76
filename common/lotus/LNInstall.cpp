/*
 * Finds the installed Lotus Notes: its program folder and data folder from the registry, and its
 * version from the program file. Both folder getters read through ReadValue, and the version
 * getter builds on the program folder. Results go into the caller's buffer, and the return value
 * tells whether they can be used.
 */
#include "common/lotus/LNInstall.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/misc/WinUtil.h"
#include "platform/win/files.h"
#include "platform/win/registry.h"
#include "platform/win/strutil.h"

namespace {

// Reads a text value into the buffer; false (buffer emptied) when the key,
// the value or the room is missing.
bool ReadValue(HKEY root, const char* subKey, const char* value, char* out, int size) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    DWORD cb = static_cast<DWORD>(size);
    DWORD type = 0;
    LONG rc = RegQueryValueExA(key, value, nullptr, &type, reinterpret_cast<BYTE*>(out), &cb);
    RegCloseKey(key);
    // The registry can hold a text without its ending zero, so the last byte is checked; testing
    // cb for 0 first keeps cb - 1 inside the buffer.
    if (rc != ERROR_SUCCESS || type != REG_SZ || cb == 0 || out[cb - 1] != '\0') {
        out[0] = '\0';
        return false;
    }
    return true;
}

}  // namespace

bool GetNotesPath(char* folder, int size) {
    if (!folder || size < 1) return false;
    folder[0] = '\0';
    return ReadValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lotus\\Notes", "Path", folder, size);
}

bool GetNotesDataDir(char* folder, int size) {
    if (!folder || size < 1) return false;
    folder[0] = '\0';
    // The result can be ignored: a failure leaves the buffer empty, which the length test catches.
    ReadValue(HKEY_CURRENT_USER, "SOFTWARE\\Lotus\\Notes\\Installer", "DATADIR", folder, size);
    size_t n = strnlen(folder, static_cast<size_t>(size));
    if (n == 0) return false;
    if (folder[n - 1] == '/' || folder[n - 1] == '\\') return true;
    // Room for the separator and the ending zero: with size 10, a length of 8 fits and 9 does not.
    if (n + 2 > static_cast<size_t>(size)) {
        folder[0] = '\0';
        return false;
    }
    folder[n] = '/';
    folder[n + 1] = '\0';
    return true;
}

bool GetNotesVersion(char* text, int size) {
    if (!text || size < 1) return false;
    char folder[260];
    if (!GetNotesPath(folder, sizeof folder)) return false;
    std::string file = qb::fs::ResolveNoCase(std::string(folder) + "/Notes.exe");
    int v[4];
    if (!GetFileVersion(file.c_str(), &v[0], &v[1], &v[2], &v[3])) {
        text[0] = '\0';
        return false;
    }
    char version[64];
    int n = std::snprintf(version, sizeof version, "%d.%d.%d.%d", v[0], v[1], v[2], v[3]);
    if (n < 0 || n >= size) {
        text[0] = '\0';
        return false;
    }
    qb::CopyText(text, static_cast<size_t>(size), version);
    return true;
}
