// The repeat object: the field of type 8 that carries a calendar event's (and
// a 4.1.x to-do's) repeat rule in the .dat files.
//
// Wire form: uint32 8; uint16 number of exception dates and that many uint32
// dates; uint16 class marker: 0 (no repetition, nothing follows), 0xFFFF (a
// class definition follows: uint16 schema 1, uint16 name length, the name) or
// any other value (the body follows directly); then the body: uint32 type,
// interval, end date, first day of week, and a tail by type (1: day index;
// 2: day index and a one-byte day mask; 3: day index and week; 4: date in
// month; 5: date in month and month; others: nothing).
//
// A rule is written with a full class definition ("CDayName" .. "CDayOfYear"
// for types 1 to 6). Exception dates are kept and written back. An object
// this system does not understand (a type outside 1..6 behind a non-zero
// marker, or a class name that is not the type's) keeps its marker and class
// definition as read and is written back with them while its type is unchanged.
#pragma once

#include <cstdint>
#include <string>

#include "common/palm/PalmTime.h"

class PmDBUtil;

// The repeat rule: nine 32-bit slots.
struct tagPmRepeatInfo {
    int32_t nRepeatType;      // 0 none, 1 daily .. 6 yearly by day
    int32_t nInterval;        // every n days, weeks, months or years
    pmtime_t tEndDate;        // end of the repetition
    int32_t nFirstDayOfWeek;  // carried unchanged
    int32_t nDayIndex;        // daily, weekly, monthly by day
    uint8_t byDays;           // weekly day mask (the low byte of its slot)
    uint8_t byReserved[3];
    int32_t nWeekIndex;    // monthly by day: week of the month
    int32_t nMonthIndex;   // yearly by date: month, 0 = January
    int32_t nDateInMonth;  // monthly and yearly by date: day of the month
};
static_assert(sizeof(tagPmRepeatInfo) == 36);

constexpr uint32_t PM_MAX_REPEAT_EXCEPTIONS = 64;
constexpr uint32_t PM_MAX_REPEAT_CLASSDEF = 64;

// What a repeat object carries beside its rule.
struct tagPmRepeatExtra {
    uint16_t wExceptionCount;  // dates held in tExceptions
    uint16_t wClassDefSize;    // 0: written in the standard form
    int32_t nClassDefType;     // the type read with the kept definition
    pmtime_t tExceptions[PM_MAX_REPEAT_EXCEPTIONS];
    uint8_t byClassDef[PM_MAX_REPEAT_CLASSDEF];  // marker and definition as read
};

// The class name of types 1 to 6; null for any other type.
const char* PmRepeatClassName(int32_t type);

// Reads one repeat object at the file's position into a cleared rule and
// extra. *heldWhole (optional) turns false when the object has more
// exception dates or a longer class definition than the extra holds; the
// caller then keeps the object's bytes to write them back. False for another
// type word, a schema other than 1, or a short file.
bool PmReadRepeat(PmDBUtil& db, tagPmRepeatInfo* info, tagPmRepeatExtra* extra, bool* heldWhole);
// Writes a rule (and the exception dates and kept definition of extra, which
// may be null). A type outside 0..6 without a kept definition is written as
// an object without repetition, so the file stays complete and readable.
bool PmWriteRepeat(PmDBUtil& db, const tagPmRepeatInfo* info, const tagPmRepeatExtra* extra);

// The repeat field of a record type with the members Repeat and RepeatEx:
// what the stores' LoadRepeat, SaveRepeat and RepeatState do.
template <typename Rec>
struct PmRepeatMember {
    static bool Load(PmDBUtil& db, void* record, bool* heldWhole) {
        auto* rec = static_cast<Rec*>(record);
        return PmReadRepeat(db, &rec->Repeat, &rec->RepeatEx, heldWhole);
    }
    static bool Save(PmDBUtil& db, const void* record) {
        const auto* rec = static_cast<const Rec*>(record);
        return PmWriteRepeat(db, &rec->Repeat, &rec->RepeatEx);
    }
    // The rule and its extra as bytes, to tell whether they changed.
    static std::string State(const void* record) {
        const auto* rec = static_cast<const Rec*>(record);
        std::string state(reinterpret_cast<const char*>(&rec->Repeat), sizeof rec->Repeat);
        state.append(reinterpret_cast<const char*>(&rec->RepeatEx), sizeof rec->RepeatEx);
        return state;
    }
};
