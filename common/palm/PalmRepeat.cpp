/*
 * Converts one repeat field between its bytes in the file and a rule with its side data. Reading
 * goes through the exception dates, the class marker with an optional definition, the common body
 * and the tail of the type; writing follows the same order. ReadTail and WriteBody switch on the
 * same type numbers, so a change to one needs the same change in the other. The side data carries
 * an unfamiliar class definition from the reader to the writer.
 */
#include "common/palm/PalmRepeat.h"

#include <cstring>
#include <string>

#include "common/palm/PalmDBUtil.h"

namespace {

constexpr uint16_t kNewClass = 0xFFFF;

// The index is the repeat type, so slot 0 is a filler that keeps types 1 to 6 aligned with their
// names.
const char* const kClassNames[7] = {nullptr,       "CDayName",    "CWeekly",   "CDayOfMonth",
                                    "CDateOfMonth", "CDateOfYear", "CDayOfYear"};

bool ReadU32(PmDBUtil& db, int32_t* v) {
    uint32_t u = 0;
    if (!db.ReadDWord(&u)) return false;
    *v = static_cast<int32_t>(u);
    return true;
}

// The type must already be in r. Members that its tail lacks keep the zeros PmReadRepeat put
// there, and type 6 has no tail at all.
bool ReadTail(PmDBUtil& db, tagPmRepeatInfo* r) {
    switch (r->nRepeatType) {
        case 1: return ReadU32(db, &r->nDayIndex);
        case 2: return ReadU32(db, &r->nDayIndex) && db.ReadByte(&r->byDays);
        case 3: return ReadU32(db, &r->nDayIndex) && ReadU32(db, &r->nWeekIndex);
        case 4: return ReadU32(db, &r->nDateInMonth);
        case 5: return ReadU32(db, &r->nDateInMonth) && ReadU32(db, &r->nMonthIndex);
        default: return true;
    }
}

bool WriteBody(PmDBUtil& db, const tagPmRepeatInfo* r) {
    auto w = [&db](int32_t v) { return db.WriteDWord(static_cast<uint32_t>(v)); };
    if (!w(r->nRepeatType) || !w(r->nInterval) || !w(r->tEndDate) || !w(r->nFirstDayOfWeek)) return false;
    switch (r->nRepeatType) {
        case 1: return w(r->nDayIndex);
        case 2: return w(r->nDayIndex) && db.WriteByte(r->byDays);
        case 3: return w(r->nDayIndex) && w(r->nWeekIndex);
        case 4: return w(r->nDateInMonth);
        case 5: return w(r->nDateInMonth) && w(r->nMonthIndex);
        default: return true;
    }
}

}  // namespace

const char* PmRepeatClassName(int32_t type) { return type >= 1 && type <= 6 ? kClassNames[type] : nullptr; }

// A false result can leave info and extra partly filled and the position inside the object, so the
// caller has to seek back before reading the field in another way.
bool PmReadRepeat(PmDBUtil& db, tagPmRepeatInfo* info, tagPmRepeatExtra* extra, bool* heldWhole) {
    if (!info || !extra) return false;
    std::memset(info, 0, sizeof *info);
    std::memset(extra, 0, sizeof *extra);
    if (heldWhole) *heldWhole = true;

    uint32_t tag = 0;
    if (!db.ReadDWord(&tag) || tag != PM_FIELD_REPEAT) return false;
    uint16_t count = 0;
    if (!db.ReadWord(&count) || static_cast<uint64_t>(count) * 4 > db.Remaining()) return false;
    // Dates beyond the limit are still read, or the marker would be taken from the middle of the
    // list. Of 70 dates, 64 are stored and 6 dropped, and heldWhole turns false.
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t date = 0;
        if (!db.ReadDWord(&date)) return false;
        if (i < PM_MAX_REPEAT_EXCEPTIONS) extra->tExceptions[i] = static_cast<pmtime_t>(date);
    }
    extra->wExceptionCount = static_cast<uint16_t>(count < PM_MAX_REPEAT_EXCEPTIONS ? count : PM_MAX_REPEAT_EXCEPTIONS);
    if (count > PM_MAX_REPEAT_EXCEPTIONS && heldWhole) *heldWhole = false;

    uint32_t defStart = db.Tell();
    uint16_t marker = 0;
    if (!db.ReadWord(&marker)) return false;
    if (marker == 0) return true;
    std::string_view name;
    if (marker == kNewClass) {
        uint16_t schema = 0;
        uint16_t length = 0;
        if (!db.ReadWord(&schema) || schema != 1 || !db.ReadWord(&length)) return false;
        uint32_t nameStart = db.Tell();
        if (length > 0 && !db.Skip(length)) return false;
        name = db.Bytes(nameStart, nameStart + length);
    }
    uint32_t defEnd = db.Tell();
    if (!ReadU32(db, &info->nRepeatType) || !ReadU32(db, &info->nInterval) || !ReadU32(db, &info->tEndDate) ||
        !ReadU32(db, &info->nFirstDayOfWeek))
        return false;
    if (!ReadTail(db, info)) return false;

    // An object written by this system: a known type, and when a class is
    // named, the type's own class.
    const char* own = PmRepeatClassName(info->nRepeatType);
    bool understood = own && (marker != kNewClass || name == own);
    if (!understood) {
        std::string_view def = db.Bytes(defStart, defEnd);
        // The bytes run from the marker to the end of the name. A name of 10 characters gives 2 +
        // 2 + 2 + 10 = 16 bytes, so the limit of 64 leaves room for names of up to 58.
        if (def.size() <= PM_MAX_REPEAT_CLASSDEF) {
            std::memcpy(extra->byClassDef, def.data(), def.size());
            extra->wClassDefSize = static_cast<uint16_t>(def.size());
            extra->nClassDefType = info->nRepeatType;
        } else if (heldWhole) {
            *heldWhole = false;
        }
    }
    return true;
}

bool PmWriteRepeat(PmDBUtil& db, const tagPmRepeatInfo* info, const tagPmRepeatExtra* extra) {
    if (!info) return false;
    uint16_t count = extra ? extra->wExceptionCount : 0;
    if (count > PM_MAX_REPEAT_EXCEPTIONS) count = PM_MAX_REPEAT_EXCEPTIONS;
    if (!db.WriteDWord(PM_FIELD_REPEAT) || !db.WriteWord(count)) return false;
    for (uint16_t i = 0; i < count; ++i)
        if (!db.WriteDWord(static_cast<uint32_t>(extra->tExceptions[i]))) return false;

    // A kept definition belongs to the type it was read with. Once the type is changed, for
    // example from 9 to 2, the standard definition of the new type is written instead.
    if (extra && extra->wClassDefSize > 0 && extra->wClassDefSize <= PM_MAX_REPEAT_CLASSDEF &&
        extra->nClassDefType == info->nRepeatType) {
        return db.Write(extra->byClassDef, extra->wClassDefSize) && WriteBody(db, info);
    }
    const char* name = PmRepeatClassName(info->nRepeatType);
    if (!name) return db.WriteWord(0);
    uint16_t length = static_cast<uint16_t>(std::strlen(name));
    return db.WriteWord(kNewClass) && db.WriteWord(1) && db.WriteWord(length) && db.Write(name, length) &&
           WriteBody(db, info);
}
