// The registry store is an INI-style file users and installers edit; a value
// written "dword:<hex>" reads as REG_DWORD. Any file: every value of every
// key reads with a size that matches its data (four bytes for a DWORD, the
// text and its NUL for REG_SZ), a too small buffer is told the size, and
// nothing is read or written out of bounds.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/FuzzTempFile.h"
#include "platform/win/profile.h"
#include "platform/win/registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!qb::fuzz::WriteInput("registry.ini", data, size)) return 0;
    const std::string file = qb::fuzz::TempFolder() + "registry.ini";
    setenv("QB_REGISTRY_FILE", file.c_str(), 1);
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& section : qb::profile::SectionsText(text)) {
        size_t cut = section.find('\\');
        if (cut == std::string::npos) continue;
        const std::string rootName = section.substr(0, cut);
        HKEY root = rootName == "HKEY_LOCAL_MACHINE"  ? HKEY_LOCAL_MACHINE
                    : rootName == "HKEY_CURRENT_USER" ? HKEY_CURRENT_USER
                    : rootName == "HKEY_CLASSES_ROOT" ? HKEY_CLASSES_ROOT
                                                      : HKEY_USERS;
        HKEY key = nullptr;
        if (RegOpenKeyExA(root, section.substr(cut + 1).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) continue;
        for (const std::string& name : qb::profile::KeysText(text, section)) {
            DWORD type = 0, needed = 0;
            if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &needed) != ERROR_SUCCESS) continue;
            if (type == REG_DWORD && needed != 4) __builtin_trap();
            std::vector<BYTE> buffer(needed + 1, 0xAB);
            DWORD got = needed;
            if (RegQueryValueExA(key, name.c_str(), nullptr, &type, buffer.data(), &got) != ERROR_SUCCESS ||
                got != needed || buffer[needed] != 0xAB)
                __builtin_trap();
            if (type == REG_SZ && (needed == 0 || buffer[needed - 1] != 0)) __builtin_trap();
            if (needed > 0) {
                DWORD small = needed - 1;
                if (RegQueryValueExA(key, name.c_str(), nullptr, &type, buffer.data(), &small) != ERROR_MORE_DATA ||
                    small != needed)
                    __builtin_trap();
            }
        }
        RegCloseKey(key);
    }
    unsetenv("QB_REGISTRY_FILE");
    return 0;
}
