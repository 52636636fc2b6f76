// OLE dates (days since 1899-12-30, the fraction being the time of day) and
// SYSTEMTIME, converted the way the Windows variant-time functions do.
#pragma once

#include <cstdint>

#include "platform/win/wintypes.h"

// The valid range: 0100-01-01 00:00:00 to 9999-12-31 23:59:59.
constexpr double kMinOleDate = -657434.0;
constexpr double kMaxOleDate = 2958466.0;

// Fails (0) for a date outside the range. The time is rounded to the nearest
// second; a negative date counts its whole days back from 1899-12-30 and its
// fraction forward from midnight (-1.25 is 1899-12-29 06:00).
INT VariantTimeToSystemTime(double vtime, SYSTEMTIME* st);
// Fails (0) for a date or time outside its range (year 100 to 9999, month
// 1-12, day 1 to the month's length, hour < 24, minute and second < 60).
// Milliseconds and the weekday are ignored.
INT SystemTimeToVariantTime(const SYSTEMTIME* st, double* vtime);

// The current local time, with milliseconds.
void GetLocalTime(SYSTEMTIME* st);

namespace qb::time {

// Days since 1970-01-01 of a proleptic Gregorian date (negative before).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d);
// The date of a day number from DaysFromCivil.
void CivilFromDays(int64_t z, int* y, unsigned* m, unsigned* d);
// 0 Sunday .. 6 Saturday for a day number from DaysFromCivil.
int WeekdayFromDays(int64_t z);
// Day number (as DaysFromCivil) of OLE day 0, 1899-12-30.
constexpr int64_t kOleEpochDays = -25569;

}  // namespace qb::time
