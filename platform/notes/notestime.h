// Date-time values of the stand-in Notes runtime: building and splitting
// TIMEDATE values, and the international settings that govern their texts.
#pragma once

#include <string>

#include "platform/notes/notesapi.h"

namespace qb::notes {

struct TimeFields {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
    bool hasDate = false;
    bool hasTime = false;
};

// A value from fields; false (out untouched) for a date outside 0001-01-01 ..
// 9999-12-31 or a time outside 00:00:00 .. 23:59:59. A value needs a date or
// a time.
bool MakeTimeDate(const TimeFields& fields, TIMEDATE* out);
// The fields of a valid value; false for one that holds nothing or is out of
// range.
bool SplitTimeDate(const TIMEDATE& value, TimeFields* out);
// Day numbers of MakeTimeDate (0001-01-01 is 1).
int32_t DayNumber(int year, int month, int day);
bool IsValidDate(int year, int month, int day);

// Month/day/year, 24-hour clock, leading zeros, four-digit years, "/" and
// ":" as separators, "AM" / "PM".
LnIntlSettings DefaultIntl();
// The settings from the [Notes] section of a notes.ini (keys DateOrder MDY |
// DMY | YMD, DateSeparator, TimeSeparator, ClockHours 12 | 24, YearDigits
// 2 | 4, LeadingZeros 0 | 1, AMString, PMString); missing keys keep the
// defaults.
LnIntlSettings IntlFromIni(const std::string& iniPath);

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS": the fixture and dump
// form of a value, independent of the settings.
std::string TimeDateToIso(const TIMEDATE& value);
bool IsoToTimeDate(const std::string& text, TIMEDATE* out);

}  // namespace qb::notes
