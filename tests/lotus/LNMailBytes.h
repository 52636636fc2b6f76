// The record files of the Notes calendar, tasks and notebook built from
// their documented layouts, for the tests and the fuzz seeds. A shape names
// each field of a record in file order: I an int32, D a double, T a text
// (int32 length and the bytes), F a flag (an int32 of 0 or 1).
#pragma once

#include <string>
#include <vector>

#include "tests/support/ExchangeBytes.h"

namespace qb::test {

// "LNDate.dat": action, kind, ID, subject, location, body, repeats,
// resources, start and end time zone, start time, end time, start date, end
// date, start and end date-time, repeat unit, interval, adjust, from end,
// repeat start date, repeat how, repeat until, repeat for unit, repeat for,
// repeat weekends, repeat custom, calendar flags, appointment type, private.
inline constexpr const char* kLNDateShape = "IITTTTTTTTDDDDDDTTTTDTDTITDTTF";
// "LNTask.dat": action, kind, ID, subject, body, repeats, categories,
// importance, private, task type, due, start and end date, due state, alarm,
// alarm unit, memo options, description, alarm offset, alarm string.
inline constexpr const char* kLNTaskShape = "IITTTTTIFTDDDIITTTIT";
// "LNNote.dat": action, kind, ID, subject, body, categories, border colour,
// diary date, create time, edit time.
inline constexpr const char* kLNNoteShape = "IITTTTIDDD";

// One record of a shape with values drawn from seed: distinct per field,
// short enough for every field.
inline std::string ShapeRecordBytes(const char* shape, int seed) {
    Bytes b;
    for (int pos = 0; shape[pos]; ++pos) {
        switch (shape[pos]) {
        case 'I': b.I32(seed * 100 + pos); break;
        case 'D': b.F64(40000.0 + seed * 100 + pos + 0.25); break;
        case 'T': b.Text("t" + std::to_string(pos) + "-" + std::to_string(seed % 10)); break;
        default: b.I32((seed + pos) & 1); break;
        }
    }
    return b.str();
}

inline std::string ShapeFileBytes(const char* shape, const std::vector<int>& seeds) {
    std::string out = Bytes().I32(static_cast<int32_t>(seeds.size())).str();
    for (int seed : seeds) out += ShapeRecordBytes(shape, seed);
    return out;
}

}  // namespace qb::test
