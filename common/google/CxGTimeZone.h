// The time zones of the Google calendars: the table of zone names with their
// VTIMEZONE texts, which the recurrence texts of events carry, and the rules
// behind them.
//
// Table: 308 rows of IANA zone names, grouped by UTC offset from -11:00 to
// +14:00, then the end row "EOF" without a text. There is no row for UTC or
// the Etc zones. Each row holds the zone's VTIMEZONE text (CRLF-separated
// lines, no CRLF at the end) and the zone's rule in the form of the TZ
// environment variable ("EST5EDT,M3.2.0,M11.1.0"), from which the text was
// made. The rows are made by the developer tool qb_tzgen (tools/tzgen) from
// the system's IANA time-zone database and checked in (CxGTimeZones.cpp), so
// nothing here reads time-zone files.
//
// A VTIMEZONE text: "BEGIN:VTIMEZONE", "TZID:" and "X-LIC-LOCATION:" with the
// zone name, one sub-block for a zone without daylight saving time:
//   BEGIN:STANDARD / TZOFFSETFROM / TZOFFSETTO (both the offset, signed hhmm)
//   / TZNAME / DTSTART:19700101T000000 / END:STANDARD
// or two for a zone with daylight saving time, in the order of their first
// switch in 1970, each with the offsets before and after the switch, the
// abbreviation after it, the switch's local date and time in 1970 and the
// yearly rule: "RRULE:FREQ=YEARLY;BYMONTH=m;BYDAY=nDD" (n = -1: the last);
// a switch the rules put at an hour outside 0-23 of its day moves to the
// day before or after it: "BYMONTH=m;BYMONTHDAY=<its seven days>;BYDAY=DD",
// or "BYYEARDAY=<its seven days counted from the year's end>;BYDAY=DD" when
// its days reach into the next month. The sub-block that switches to the
// larger offset is the DAYLIGHT one. Last "END:VTIMEZONE".
#pragma once

#include <cstdint>
#include <string>

#include "platform/win/wintypes.h"

struct tagCxGTzRow {
    const char* pszName;  // the zone name; "EOF" in the end row
    const char* pszText;  // the VTIMEZONE text; null in the end row
    const char* pszRule;  // the zone's TZ rule; null in the end row
};

// The table, its end row included.
const tagCxGTzRow* GetTzTable();
// Rows of the table without the end row (308).
int32_t GetTzCount();

// The VTIMEZONE text of a zone name, compared without regard to case, first
// match in table order; null for a null or empty name or one not in the
// table (such as "UTC").
const char* TzLookup(const char* name);

namespace qb::google {

// One switch of a TZ rule: the day "Mm.w.d" (month 1-12, week 1-5 with 5 the
// last, weekday 0 Sunday - 6 Saturday) and the local time of the switch in
// seconds after that day's midnight (may be negative or a day and more).
struct TzSwitch {
    int32_t month = 0;
    int32_t week = 0;
    int32_t weekday = 0;
    int32_t time = 7200;
};

// A zone's rule: offsets in seconds east of UTC, abbreviations, and, for a
// zone with daylight saving time, the two switches (each at the local time
// that was in force until then).
struct TzRule {
    std::string stdName;
    int32_t stdOffset = 0;
    bool hasDst = false;
    std::string dstName;
    int32_t dstOffset = 0;
    TzSwitch toDst;
    TzSwitch toStd;
};

// Reads a rule in the form of the TZ environment variable with "Mm.w.d"
// switches; false for anything else.
bool ParseTzRule(const char* text, TzRule* rule);

// The VTIMEZONE text of a zone with that rule, in the layout above; empty
// when the rule's switches have no such form (a day that moves across
// February or the year's end).
std::string MakeVTimezone(const char* zoneName, const TzRule& rule);

// Whether a zone name is made of letters, digits and "_ + - /" only (and is
// neither empty nor longer than 255 characters): only such a name is written
// into a recurrence text.
bool IsPlainZoneName(const char* name);

// A clock time of a zone as UTC and back: a zone of the table by its rule,
// "UTC" and its aliases as UTC, any other name as the process's local zone
// (where the records' times come from). In the hour a switch skips, a time
// is taken as of before the switch; in the hour it repeats, as of the
// daylight saving time. False for a time outside 1601-9999.
bool ZoneLocalToUtc(const char* zone, const SYSTEMTIME& local, SYSTEMTIME* utc);
bool ZoneUtcToLocal(const char* zone, const SYSTEMTIME& utc, SYSTEMTIME* local);

}  // namespace qb::google
