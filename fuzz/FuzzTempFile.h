// The readers of exchange files read from a path: fuzz targets hand them the
// input through one temporary file of the process.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace qb::fuzz {

// A folder of this process, removed at exit.
inline const std::string& TempFolder() {
    static const std::string folder = [] {
        char tmpl[] = "/tmp/qbfuzz.XXXXXX";
        const char* made = mkdtemp(tmpl);
        std::string path = made ? made : "/tmp";
        static std::string cleanup = path;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(cleanup, ec);
        });
        return path + "/";
    }();
    return folder;
}

// Writes the bytes to name in that folder; false when it cannot.
inline bool WriteInput(const std::string& name, const uint8_t* data, size_t size) {
    FILE* f = std::fopen((TempFolder() + name).c_str(), "wb");
    if (!f) return false;
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

}  // namespace qb::fuzz
