// ".version" files stand in for the version resources of program files
// (palm.exe, OUTLOOK.EXE) and come with whatever installation is found. Any
// text either gives no version or four parts from 0 to 65535 that are its
// first four numbers (never wrapped around), and the Windows-shaped look-up
// agrees.
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/misc/WinUtil.h"
#include "fuzz/FuzzTempFile.h"
#include "platform/win/shell.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!qb::fuzz::WriteInput("palm.exe.version", data, size)) return 0;
    const std::string exe = qb::fuzz::TempFolder() + "palm.exe";
    int v[4] = {-1, -1, -1, -1};
    const bool ok = qb::shell::ReadFileVersion(exe, &v[0], &v[1], &v[2], &v[3]);
    int w[4] = {-1, -1, -1, -1};
    if (GetFileVersion(exe.c_str(), &w[0], &w[1], &w[2], &w[3]) != ok) __builtin_trap();
    if (!ok) return 0;
    for (int i = 0; i < 4; ++i)
        if (v[i] < 0 || v[i] > 0xFFFF || v[i] != w[i]) __builtin_trap();
    // The text begins with the four numbers as decimal digits (leading blanks
    // and zeros aside).
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t at = text.find_first_not_of(" \t");
    for (int i = 0; i < 4; ++i) {
        if (at == std::string::npos) __builtin_trap();
        if (i > 0 && text[at++] != '.') __builtin_trap();
        size_t digits = at;
        while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
        if (digits == at || std::stol(text.substr(at, digits - at)) != v[i]) __builtin_trap();
        at = digits;
    }
    return 0;
}
