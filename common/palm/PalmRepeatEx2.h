// The repeat-rule texts of Palm Desktop 6: the calendar's "Repeated Event"
// and the to-do's "Repeat Info" columns hold a short rule in the vCalendar
// 1.0 recurrence grammar, with these deviations kept as Palm Desktop writes
// them: the end date has five zeros after "T"; a yearly rule carries only the
// month; a monthly-by-position rule carries one week number with "+"; only
// the count "#0" (no end) is read.
//
//   D2 #0                        every second day, no end
//   W1 MO WE 20080630T00000Z     weekly on Monday and Wednesday until 30 June 2008
//   MP1 2+ TU #0                 monthly on the second Tuesday
//   MD1 15 #0                    monthly on the 15th
//   YM1 6 #0                     yearly in June (the day from the start)
#pragma once

#include <cstdint>
#include <string>

// The end value that means "no end" (0x749DCEFF).
constexpr int32_t PM_REPEAT_NO_END = 1956499199;

// The number at the text position: its characters up to the first blank,
// '+' or the end (at most 9), read as atol does.
int32_t ParseRepeatNumber(const char* text);
// Weekday bits (bit 0 Sunday .. bit 6 Saturday) for each of "SU ", "MO ",
// "TU ", "WE ", "TH ", "FR ", "SA " found in the text (with its blank).
uint8_t ParseRepeatDays(const char* text);

// The end of a rule from its last token: "#0" gives PM_REPEAT_NO_END, else
// the date before the first "T" (year, month, day) at 00:00 local time. No
// blank leaves end unchanged. The calendar reads the date's digits by
// position, the to-do with the pattern "%04d%02d%02d".
void PmParseRepeatEnd(const char* rule, int32_t* end, bool byPattern);

// " SU", " MO", ... for the set bits, Sunday first.
void PmAppendRepeatDays(std::string* text, uint8_t days);
// " #0" for no end, else " YYYYMMDDT00000Z" of the end's local date.
void PmAppendRepeatEnd(std::string* text, int32_t end);
