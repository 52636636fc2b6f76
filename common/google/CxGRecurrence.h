// The recurrence text of a Google event: the repeat rule of the event's
// recurrence fields as iCalendar lines, built before an added or changed
// event goes to the agent and read back from every event the agent delivers.
//
// The text (CRLF between lines, none at the end):
//   DTSTART;TZID=<zone>:yyyymmddThhmmss     the start's clock values
//   DTEND;TZID=<zone>:yyyymmddThhmmss       the end's
//   RRULE:<the rule>
//   the zone's VTIMEZONE text (CxGTimeZone.h), when the table has the zone
// A zone name that is empty or not plain (IsPlainZoneName) is written
// nowhere: the two times are then written without TZID, as floating times.
//
// The rule, each part only when its field is not 0 (type: the common repeat
// types; n: the week of the month, 1-4, or -1 for the last (5); DD: the
// weekday codes SU MO TU WE TH FR SA of the weekday mask, Sunday first):
//   1 daily            FREQ=DAILY;INTERVAL=i
//   2 weekly           FREQ=WEEKLY;INTERVAL=i;BYDAY=DD,DD
//   3 monthly by day   FREQ=MONTHLY;INTERVAL=i;BYDAY=nDD
//   4 monthly by date  FREQ=MONTHLY;INTERVAL=i;BYMONTHDAY=d
//   5 yearly by day    FREQ=YEARLY;INTERVAL=i;BYMONTH=m;BYDAY=nDD
//   6 yearly by date   FREQ=YEARLY;INTERVAL=i;BYMONTH=m;BYMONTHDAY=d
// then ";UNTIL=yyyymmddThhmmssZ" when the rule has an end: the end's clock
// time of the zone as UTC (with floating times: the clock time, no Z).
//
// Reading takes the first DTSTART, DTEND and RRULE lines outside the
// VTIMEZONE block (lines folded by the standard are joined first). A
// date-time "yyyymmddThhmmss" (a Z or a TZID changes nothing: the clock
// values are taken) becomes the start or end; a bare date is not read. The
// rule's parts are read up to the line's end, by FREQ (without regard to
// case); a part the rule does not hold leaves its field as it was:
//   DAILY    type 1, INTERVAL
//   WEEKLY   type 2, INTERVAL, weekdays from BYDAY (none without it)
//   MONTHLY  INTERVAL; BYMONTHDAY: type 4 with that day; else BYDAY: type 3
//            with its weekdays and the week from the days' number (or from
//            BYWEEKNO, as older texts have it); neither: not read
//   YEARLY   INTERVAL, the month from BYMONTH; BYDAY: type 5 with its
//            weekdays and week; else type 6 with BYMONTHDAY
// UNTIL gives the end (has-end 1), its UTC converted to the clock time of
// the TZID zone; a rule without it keeps the end fields. A number is the run
// of digits after "=" (none: 0; ten or more digits leave the field as it
// was). A weekday code counts only in upper case. Any other FREQ changes
// nothing of the rule.
#pragma once

#include <string>

#include "common/google/records/CxGRecords.h"

namespace qb::google {

// The rule (the RRULE line without "RRULE:") of the event's fields; zone is
// the zone UNTIL is converted from (empty: floating). Empty for type 0 and
// for a type outside 1-6.
std::string RecurrenceRule(const tagCxGDateRec& rec, const char* zone);

// Builds the event's text; vtimezone (may be null) is appended. False, with
// the text left as it was, for type 0, a start or end that has no text form,
// or a text longer than the field holds.
bool BuildRecurrenceText(tagCxGDateRec& rec, const char* zone, const char* vtimezone);

// Reads start, end and recurrence fields from the event's text. An empty
// text or one without RRULE sets type 0; true. False, leaving the rule's
// fields as they were, for an RRULE without FREQ and a monthly rule without
// its day.
bool ReadRecurrenceText(tagCxGDateRec& rec);

}  // namespace qb::google
