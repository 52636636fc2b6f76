// The MAPI record layouts as documented, and hand-built records from them:
// the tests' own description of the data files, independent of the layouts
// under test.
#pragma once

#include <string>
#include <vector>

#include "tests/mapi/MapiTestSupport.h"

namespace qb::test::fixtures {

// The record layouts as documented: one entry per position, 'i' int32, 'd'
// double, or the capacity of a text slot. Written from the documentation,
// not from the layouts under test.
struct Span {
    int from, to;
    char enc;
    int cap;
};
inline std::vector<Span> kContact = {
    {1, 2, 'i', 0},    {3, 6, 't', 64},   {7, 7, 't', 32},    {8, 8, 't', 128},  {9, 10, 't', 64},
    {11, 11, 'i', 0},  {12, 23, 't', 64}, {24, 25, 't', 256}, {26, 26, 't', 64}, {27, 28, 't', 256},
    {29, 32, 't', 32}, {33, 33, 't', 256}, {34, 37, 't', 32}, {38, 38, 't', 256}, {39, 55, 't', 32},
    {56, 58, 't', 128}, {59, 61, 't', 32}, {62, 64, 't', 64}, {65, 67, 't', 256}, {68, 68, 't', 8192},
    {69, 69, 't', 256}, {70, 73, 'd', 0},
};
inline std::vector<Span> kCalendar = {
    {1, 2, 'i', 0},  {3, 3, 't', 64},    {4, 5, 'i', 0},     {6, 7, 'd', 0},    {8, 9, 't', 256},
    {10, 10, 't', 20480}, {11, 11, 't', 256}, {12, 25, 'i', 0}, {26, 28, 'd', 0},
};
inline std::vector<Span> kTask = {
    {1, 2, 'i', 0},   {3, 3, 't', 64},      {4, 5, 'i', 0},     {6, 9, 'd', 0}, {10, 11, 'i', 0},
    {12, 12, 't', 256}, {13, 13, 't', 8192}, {14, 14, 't', 256}, {15, 22, 'i', 0}, {23, 25, 'd', 0},
};
inline std::vector<Span> kNote = {
    {1, 2, 'i', 0}, {3, 3, 't', 64}, {4, 4, 't', 256}, {5, 5, 't', 40960}, {6, 6, 't', 256}, {7, 8, 'd', 0},
};

struct Pos {
    int pos;
    char enc;
    int cap;
};
inline std::vector<Pos> Expand(const std::vector<Span>& spans) {
    std::vector<Pos> out;
    for (const Span& s : spans) {
        for (int p = s.from; p <= s.to; ++p) out.push_back({p, s.enc, s.cap});
    }
    return out;
}

// A record of distinct values: int pos*7, double pos+0.5, text "f<pos>".
// A text of textLength characters replaces the short one when given.
inline Bytes Fixture(const std::vector<Pos>& layout, int longPos = 0, size_t longLength = 0) {
    Bytes b;
    for (const Pos& p : layout) {
        switch (p.enc) {
        case 'i':
            b.I32(p.pos * 7);
            break;
        case 'd':
            b.F64(p.pos + 0.5);
            break;
        default:
            b.Text(p.pos == longPos ? std::string(longLength, static_cast<char>('A' + p.pos % 26))
                                    : "f" + std::to_string(p.pos));
        }
    }
    return b;
}

}  // namespace qb::test::fixtures
