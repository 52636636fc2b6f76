// ".version" files stand in for the version resources of program files
// (palm.exe, OUTLOOK.EXE) and come with whatever installation is found. Any
// text either gives no version or four parts from 0 to 65535 that are its
// first four numbers, and the Windows-shaped look-up agrees.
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
    // The parts are the text's own numbers.
    const std::string text(reinterpret_cast<const char*>(data), size);
    char expected[64];
    std::snprintf(expected, sizeof expected, "%d.%d.%d.%d", v[0], v[1], v[2], v[3]);
    int again[4] = {};
    if (std::sscanf(text.c_str(), "%d.%d.%d.%d", &again[0], &again[1], &again[2], &again[3]) != 4) __builtin_trap();
    for (int i = 0; i < 4; ++i)
        if (again[i] != v[i]) __builtin_trap();
    return 0;
}
