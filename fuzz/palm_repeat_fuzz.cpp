// The repeat object of calendar events. Whatever is read is written back in
// a form that reads again (to the same rule when the object was held whole)
// and writes again to the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/palm/PalmDBUtil.h"
#include "common/palm/PalmRepeat.h"
#include "fuzz/FuzzTempFile.h"

namespace {

bool ReadObject(const std::string& path, tagPmRepeatInfo* info, tagPmRepeatExtra* extra, bool* whole) {
    PmDBUtil db;
    if (!db.Open(path.c_str(), PM_OPEN_READ)) std::abort();
    return PmReadRepeat(db, info, extra, whole);
}

std::string WriteObject(const std::string& path, const tagPmRepeatInfo* info, const tagPmRepeatExtra* extra) {
    PmDBUtil db;
    if (!db.Open(path.c_str(), PM_OPEN_CREATE) || !PmWriteRepeat(db, info, extra) || !db.Flush()) __builtin_trap();
    db.Close();
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
        std::fclose(f);
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in = qb::fuzz::TempFolder() + "repeat.in";
    const std::string out = qb::fuzz::TempFolder() + "repeat.out";
    if (!qb::fuzz::WriteInput("repeat.in", data, size)) return 0;
    tagPmRepeatInfo info{};
    tagPmRepeatExtra extra{};
    bool whole = true;
    if (!ReadObject(in, &info, &extra, &whole)) return 0;
    std::string first = WriteObject(out, &info, &extra);
    tagPmRepeatInfo info2{};
    tagPmRepeatExtra extra2{};
    bool whole2 = true;
    if (!ReadObject(out, &info2, &extra2, &whole2) || !whole2) __builtin_trap();
    // An object held whole reads back to the same rule.
    if (whole && (std::memcmp(&info, &info2, sizeof info) != 0 || std::memcmp(&extra, &extra2, sizeof extra) != 0))
        __builtin_trap();
    // What this system writes, it writes again unchanged.
    if (WriteObject(out, &info2, &extra2) != first) __builtin_trap();
    return 0;
}
