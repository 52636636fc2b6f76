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

// A folder of this process in $TMPDIR (default /tmp), removed at exit.
// Without one the target cannot run: it stops rather than work in (and clean
// up) a shared folder.
inline const std::string& TempFolder() {
    static const std::string folder = [] {
        const char* base = std::getenv("TMPDIR");
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/qbfuzz.XXXXXX";
        const char* made = mkdtemp(tmpl.data());
        if (!made) {
            std::perror(("mkdtemp " + tmpl).c_str());
            std::abort();
        }
        static const std::string cleanup = made;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(cleanup, ec);
        });
        return cleanup + "/";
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
