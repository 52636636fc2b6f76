// What the four Palm Desktop facades (contacts, calendar, memos, to-dos)
// share: storage generation numbers, the choice of a generation from the
// Palm Desktop version, file extensions, the status bits of listed records,
// the bounded text copies of the conversions, Palm time values as SYSTEMTIME,
// the packed dates of birthdays and anniversaries and the conversion of
// repeat rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/model/CommRecords.h"
#include "common/palm/PalmTime.h"

// Storage generations of Palm Desktop.
constexpr int32_t PM_GEN_NONE = 0;    // none or unknown
constexpr int32_t PM_GEN_OLD = 1;     // the .dat files up to Palm Desktop 4.1
constexpr int32_t PM_GEN_41X = 2;     // the 4.1.x .dat files
constexpr int32_t PM_GEN_6X = 3;      // the Palm Desktop 6 databases
constexpr int32_t PM_GEN_FAILED = 255;  // a failed load

// Status bits of a Palm record.
constexpr uint32_t PM_STATUS_ADDED = 0x01;
constexpr uint32_t PM_STATUS_CHANGED = 0x02;
constexpr uint32_t PM_STATUS_DELETED = 0x04;
constexpr uint32_t PM_STATUS_ARCHIVED = 0x80;

// The placement of a record added by this system: after every other one.
constexpr int32_t PM_PLACEMENT_LAST = 0x7FFFFFFF;

// The generation of a Palm Desktop version number, compared unsigned (so -1,
// an unreadable version, counts as the newest): 60000 and above 3, 40102 and
// above 2, then 1 from 30500 up (from 0 up when withNone is false), else 0.
int32_t PmGenerationOfVersion(int32_t version, bool withNone);

// True when the file name part of path ends with the extension (".mdb",
// ".dat"): the text from its last dot, compared without regard to case.
bool PmHasExtension(const char* path, const char* extension);

// A record with neither the deleted nor the archived bit in the low byte of
// its status word is listed by the facades.
inline bool PmIsListedStatus(uint32_t status) { return (status & (PM_STATUS_DELETED | PM_STATUS_ARCHIVED)) == 0; }

// A text of the other side into a Palm field of the given capacity: nothing
// for an empty text; otherwise the text, cut to the capacity. A Palm text is
// kept as it is when the common text is that Palm text cut to what the
// common side holds of it (limit characters): converting a record there and
// back never shortens a text of the Palm side. Returns true when it copied.
bool PmPutText(char* dst, size_t capacity, const char* src, size_t limit);

// A Palm text into a common field: at most limit characters, cut to the
// capacity; the source is read no further than its own capacity.
void PmGetText(char* dst, size_t capacity, const char* src, size_t srcCapacity, size_t limit);

// The Palm category name from a common category text: the text up to its
// first ',', cut to limit characters (and to the capacity). Nothing for an
// empty text; returns true when it copied.
bool PmPutCategory(char* dst, size_t capacity, const char* src, size_t limit);

// Palm time values as local SYSTEMTIME (the weekday set). False without a
// local breakdown (negative values); st is then zeroed.
bool PmTimeToSystemTime(pmtime_t t, SYSTEMTIME* st);
// False when the local date and time has no 32-bit time value (t is then -1).
bool PmTimeFromSystemTime(const SYSTEMTIME* st, pmtime_t* t);

// Birthdays and anniversaries of the 4.1.x and Palm Desktop 6 contacts are
// stored as the OLE date plus the Palm day offset (0x07B20101 less the OLE
// day of 1 January 1970: 129080608), in both directions and for every value:
// "no date" (0 on the common side) is stored as the offset itself. A stored
// value that gives no OLE date of the years 100 to 9999 reads as no date, and
// is left as it is while the common side has none either.
int32_t PmPalmDayOffset();
// Palm Desktop 6 keeps the value as an unsigned 32-bit number of whole days
// (the common date's time of day is dropped).
double PmStoredDayToOle(uint32_t stored);
uint32_t PmPutStoredDay(uint32_t stored, double date);
// The 4.1.x files keep it in a double.
double PmStoredDoubleToOle(double stored);
double PmPutStoredDouble(double stored, double date);

// The value of a Palm repeat end meaning "no end" (0x749DCEFF).
constexpr int32_t PM_REPEAT_END_NONE = 1956499199;

// Repeat ends after January 2038: the stores keep them as unsigned 32-bit
// time values. The local date of a stored end, false for "no end" (then
// st holds the date PM_REPEAT_END_NONE stands for, or zeros): a negative
// value reads as unsigned, and -1 (the runtime's "no time") has no date.
bool PmRepeatEndDate(int32_t end, SYSTEMTIME* st);
// The stored form of an end on a local date: the 32-bit time value,
// unsigned after January 2038. An end before 1970 becomes the first day a
// store can hold; an end after 2106 (which none can hold) becomes "no end".
// -1 is never given.
int32_t PmRepeatEndValue(const SYSTEMTIME& st);

// The repeat fields of one Palm record, whatever its generation. The old
// and 4.1.x rules name the weekday of a monthly-by-weekday rule by its day
// index (0 Sunday to 6 Saturday); the Palm Desktop 6 rules hold it in the
// weekday bits (weekdayInDays set). The week of the month counts from 0,
// 4 being the last such weekday of the month.
struct PmRepeatFields {
    int32_t* type;      // 0 none, 1 daily, 2 weekly, 3 monthly by weekday, 4 monthly by date,
                        // 5 yearly by date, 6 yearly by day
    int32_t* interval;
    int32_t* end;       // time value of the last day, PM_REPEAT_END_NONE
    int32_t* dayIndex;
    uint8_t* days;      // bit 0 Sunday to bit 6 Saturday
    int32_t* week;
    int32_t* month;     // 0 January
    int32_t* day;       // day of the month
    bool weekdayInDays;
};

// Palm rule into a common rule (cleared first).
void PmRepeatToComm(const PmRepeatFields& palm, tagCommRepeatInfo* rule);
// Common rule into the Palm fields.
void PmRepeatFromComm(const tagCommRepeatInfo* rule, const PmRepeatFields& palm);

// Replaces the first "%s" or "%d" of a message pattern with a value (the
// facades keep their log texts in tables).
// The name of a data type's stores for the user ("Palm Desktop contacts").
const char* PmStoreName(int dataType);
// The texts a facade gives its callers when a store fails: what failed, the
// store's path and the reason ("Palm Desktop contacts could not be saved to
// "/palm/SmithJ/address/address.dat": the file cannot be written
// (Permission denied).").
std::string PmLoadFailure(int dataType, const std::string& path, const std::string& reason);
std::string PmSaveFailure(int dataType, const std::string& path, const std::string& reason);
std::string PmWriteFailure(int dataType, const std::string& path, const std::string& reason);

std::string PmMessage(const char* pattern, const char* value);
std::string PmMessage(const char* pattern, int32_t value);
