/*
 * Converts contacts between the MAPI agent's record and the common contact record. One table of
 * position and id pairs drives both directions, so a text that goes out through a row comes back
 * through the same one. The dates are copied by hand after the texts, and the two time stamps and
 * the source type are set only on the way to the common record.
 */
#include "common/mapi/CxMAPIAddr.h"

#include <cstring>

#include "platform/win/strutil.h"

namespace {

// Contact record position -> common contact field id. Texts are copied byte
// for byte, cut to the receiving slot; empty texts too. The fax numbers
// (52, 53) are Work Fax and Home Fax, as through the object model.
struct AddrMap {
    int32_t pos;
    int32_t id;
};
// The ids do not follow the positions by a fixed step (32 gives 13, but 33 gives 16), so every
// pair is spelled out. Positions without a row, such as 11, are left alone both ways.
constexpr AddrMap kAddrMap[] = {
    {4, 1},   {5, 2},   {6, 3},   {7, 4},   {8, 7},   {9, 6},   {10, 88}, {12, 69}, {13, 71}, {14, 70},
    {15, 75}, {16, 76}, {17, 89}, {18, 91}, {19, 74}, {22, 90}, {23, 80}, {24, 81}, {25, 85}, {28, 9},
    {29, 10}, {30, 11}, {31, 12}, {32, 13}, {33, 16}, {34, 17}, {35, 18}, {36, 19}, {37, 20}, {38, 23},
    {39, 24}, {40, 25}, {41, 26}, {42, 27}, {43, 29}, {44, 36}, {45, 28}, {46, 37}, {47, 30}, {48, 34},
    {49, 35}, {50, 32}, {51, 31}, {52, 38}, {53, 39}, {56, 41}, {57, 42}, {58, 43}, {65, 45}, {66, 44}, {67, 47}, {68, 48},
    {69, 92},
};

// The result is dereferenced unchecked, so each position in the table must exist in the address
// layout.
const qb::mapi::FieldDef& Def(int32_t pos) { return *qb::mapi::FieldAt(qb::mapi::AddrLayout(), pos); }

}  // namespace

void CxMAPIAddrTraits::FromCommRec(const tagCommAddrRec& comm, tagCxMAPIAddrRec& rec) {
    for (const AddrMap& m : kAddrMap) {
        const qb::mapi::FieldDef& f = Def(m.pos);
        char* slot = reinterpret_cast<char*>(&rec) + f.offset;
        int commCapacity = 0;
        const char* text = CommAddrMgr::FieldTextOf(&comm, m.id, &commCapacity);
        // Reading is bounded by the source field and writing by the target slot, as the two
        // capacities may differ.
        qb::CopyText(slot, f.capacity, std::string_view(text, strnlen(text, static_cast<size_t>(commCapacity))));
    }
    rec.dtBirthday = comm.dtBirthday;
    rec.dtAnniversary = comm.dtAnniversary;
}

void CxMAPIAddrTraits::ToCommRec(const tagCxMAPIAddrRec& rec, tagCommAddrRec& comm) {
    for (const AddrMap& m : kAddrMap) {
        const qb::mapi::FieldDef& f = Def(m.pos);
        const char* slot = reinterpret_cast<const char*>(&rec) + f.offset;
        int commCapacity = 0;
        const char* field = CommAddrMgr::FieldTextOf(&comm, m.id, &commCapacity);
        // FieldTextOf returns a pointer to const text inside comm. Its distance from the start of
        // the record is applied to the writable record to get a writable target.
        char* target = reinterpret_cast<char*>(&comm) + (field - reinterpret_cast<const char*>(&comm));
        qb::CopyText(target, static_cast<size_t>(commCapacity), std::string_view(slot, strnlen(slot, f.capacity)));
    }
    comm.dtBirthday = rec.dtBirthday;
    comm.dtAnniversary = rec.dtAnniversary;
    comm.dtCreationTime = rec.dtCreationTime;
    comm.dtLastModificationTime = rec.dtLastModificationTime;
    comm.nSourceType = kSourceOutlook;
}
