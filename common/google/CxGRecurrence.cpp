/*
 * Turns the recurrence fields of an event into iCalendar lines and back. For writing,
 * BuildRecurrenceText takes the rule from RecurrenceRule, adds the start, the end and the zone
 * text, and stores the result only when it is complete and fits. For reading, ReadRecurrenceText
 * joins folded lines, splits them into properties, keeps the first start, end and rule outside a
 * zone block, and maps the rule's parts to fields. Both directions share the weekday codes and the
 * convention that week 5 means the last week of the month.
 */
#include "common/google/CxGRecurrence.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "common/google/CxGCsv.h"
#include "common/google/CxGTimeZone.h"
#include "common/model/CommRecords.h"
#include "platform/win/oletime.h"
#include "platform/win/strutil.h"

namespace qb::google {
namespace {

// The index is the bit in the weekday mask: Sunday is 1, Monday 2, Tuesday 4, up to Saturday 64.
// DayList and ReadDays both depend on this order.
const char* const kDayCodes[7] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

// ---- writing ------------------------------------------------------------------

bool ClockOf(double ole, SYSTEMTIME* st) { return VariantTimeToSystemTime(ole, st) != 0; }

// The widths are fixed with leading zeros because ReadStamp finds the values by position: 5 March
// 2024, 9:30 becomes "20240305T093000". Milliseconds are dropped.
std::string Stamp(const SYSTEMTIME& st) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
                  st.wSecond);
    return text;
}

// The part brings its own leading semicolon, so parts can be appended to FREQ in a row; a value of
// 0 adds nothing.
std::string Part(const char* key, int32_t value) {
    return value ? std::string(";") + key + "=" + std::to_string(value) : std::string();
}

// ";BYDAY=" with the days of the mask, each with the week's number when
// there is one.
std::string DayList(int32_t mask, int32_t week) {
    // The number is repeated before each day: mask 10 (Monday and Wednesday) with week 2 gives
    // ";BYDAY=2MO,2WE", and mask 2 with week 5 gives ";BYDAY=-1MO".
    std::string prefix = week == 5 ? "-1" : (week > 0 ? std::to_string(week) : "");
    std::string list;
    for (int d = 0; d < 7; ++d) {
        if (mask & (1 << d)) list += (list.empty() ? "" : ",") + prefix + kDayCodes[d];
    }
    return list.empty() ? list : ";BYDAY=" + list;
}

std::string UntilPart(const tagCxGDateRec& rec, const char* zone) {
    SYSTEMTIME end{};
    if (!rec.nHasEnd || rec.dtRecurEnd <= 0 || !ClockOf(rec.dtRecurEnd, &end)) return {};
    if (!zone || !*zone) return ";UNTIL=" + Stamp(end);
    SYSTEMTIME utc{};
    if (!ZoneLocalToUtc(zone, end, &utc)) return {};
    return ";UNTIL=" + Stamp(utc) + "Z";
}

// ---- reading --------------------------------------------------------------------

// The lines of a text with folded lines joined.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        // A line that starts with a blank or tab continues the one before it. Only that one
        // character is removed, so further blanks stay part of the value.
        if (!lines.empty() && !line.empty() && (line[0] == ' ' || line[0] == '\t')) {
            lines.back().append(line.substr(1));
        } else if (!line.empty()) {
            lines.emplace_back(line);
        }
        at = end;
        // CR LF, a lone CR and a lone LF each end one line; taking the pair together keeps it from
        // counting as two ends.
        if (at < text.size() && text[at] == '\r') ++at;
        if (at < text.size() && text[at] == '\n') ++at;
    }
    return lines;
}

// A content line: its name, its parameters' text and its value.
struct Property {
    std::string name, params, value;
};

bool ReadProperty(const std::string& line, Property* p) {
    size_t i = 0;
    while (i < line.size() && (std::isalnum(static_cast<unsigned char>(line[i])) || line[i] == '-')) ++i;
    if (i == 0) return false;
    p->name = line.substr(0, i);
    // A colon inside quotes belongs to a parameter, so DTSTART;TZID="A:B":20240305T093000 is split
    // at the second colon, not the first.
    bool quoted = false;
    size_t colon = std::string::npos;
    for (size_t j = i; j < line.size(); ++j) {
        if (line[j] == '"') quoted = !quoted;
        if (line[j] == ':' && !quoted) {
            colon = j;
            break;
        }
    }
    // The colon test comes first: once a colon was found at or after i, line[i] is inside the
    // line.
    if (colon == std::string::npos || (line[i] != ':' && line[i] != ';')) return false;
    // The parameter text keeps its leading semicolon, which Param needs to find the first
    // parameter.
    p->params = line.substr(i, colon - i);
    p->value = line.substr(colon + 1);
    return true;
}

// The value of a parameter (TZID), without its quotes; empty when absent.
std::string Param(const std::string& params, const char* key) {
    // With the semicolon and equals sign in the search text, only a whole parameter name matches,
    // not the tail of a longer one.
    std::string wanted = std::string(";") + key + "=";
    size_t at = 0;
    while ((at = params.find(';', at)) != std::string::npos) {
        if (qb::EqualsNoCase(std::string_view(params).substr(at, wanted.size()), wanted)) {
            size_t start = at + wanted.size();
            if (start < params.size() && params[start] == '"') {
                size_t end = params.find('"', start + 1);
                // A value whose closing quote is missing runs to the end of the parameters.
                return params.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
            }
            return params.substr(start, params.find(';', start) - start);
        }
        ++at;
    }
    return {};
}

bool Digits(std::string_view s, size_t from, size_t count, int* value) {
    // Checking the length first keeps the loop inside the text. On failure the caller's value is
    // left unset, so it must not be used.
    if (s.size() < from + count) return false;
    int v = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
        v = v * 10 + (s[i] - '0');
    }
    *value = v;
    return true;
}

// "yyyymmddThhmmss" (a Z after it allowed); with dateOnly also "yyyymmdd".
bool ReadStamp(std::string_view s, bool dateOnly, SYSTEMTIME* st, bool* utc) {
    int y, mo, d, h = 0, mi = 0, se = 0;
    if (!Digits(s, 0, 4, &y) || !Digits(s, 4, 2, &mo) || !Digits(s, 6, 2, &d)) return false;
    size_t rest = 8;
    if (s.size() > 8 && s[8] == 'T') {
        // A "T" with no time after it stands for midnight.
        rest = 9;
        if (s.size() > 9 && std::isdigit(static_cast<unsigned char>(s[9]))) {
            // Once a digit follows the "T", all six time digits are required; "20240305T0930" is
            // refused rather than read as half past nine.
            if (!Digits(s, 9, 2, &h) || !Digits(s, 11, 2, &mi) || !Digits(s, 13, 2, &se)) return false;
            rest = 15;
        }
    } else if (!dateOnly) {
        return false;
    }
    *utc = rest < s.size() && s[rest] == 'Z';
    *st = SYSTEMTIME{};
    st->wYear = static_cast<WORD>(y);
    st->wMonth = static_cast<WORD>(mo);
    st->wDay = static_cast<WORD>(d);
    st->wHour = static_cast<WORD>(h);
    st->wMinute = static_cast<WORD>(mi);
    st->wSecond = static_cast<WORD>(se);
    double ole = 0;
    // The OLE value itself is not used here; the conversion tests whether these clock values have
    // an OLE date at all.
    return SystemTimeToVariantTime(st, &ole) != 0;
}

bool OleOf(const SYSTEMTIME& st, double* ole) { return SystemTimeToVariantTime(&st, ole) != 0; }

// A rule number: the digits after "=": none 0, ten or more: not read.
std::optional<int32_t> Number(std::string_view value) {
    size_t n = 0;
    while (n < value.size() && std::isdigit(static_cast<unsigned char>(value[n]))) ++n;
    // Nine digits are at most 999,999,999 and fit the 32-bit result, while ten could overflow it.
    // Text after the digits is ignored, so "10,20" reads as 10.
    if (n >= 10) return std::nullopt;
    int32_t v = 0;
    for (size_t i = 0; i < n; ++i) v = v * 10 + (value[i] - '0');
    return v;
}

// The weekday list of BYDAY: the mask and the week of the first day that
// carries a number (1-5, -1 for 5; 0 for none). Without numbered, a day
// with a week number ("2SU") sets nothing: a weekly rule has no weeks.
void ReadDays(const std::string& list, bool numbered, int32_t* mask, int32_t* week) {
    *mask = 0;
    *week = 0;
    // CSV keeps its own copy, so the temporary string may go away after this line. At most 255
    // characters of the list are looked at.
    CSV items(list.substr(0, 255).c_str(), false);
    for (int32_t i = 0; i < items.GetCount(); ++i) {
        // Cutting the item to nine characters also limits its number to nine digits, so the sum
        // below cannot overflow.
        std::string item = std::string(items.GetItem(i)).substr(0, 9);
        size_t digits = 0;
        int32_t sign = 1;
        if (!item.empty() && (item[0] == '+' || item[0] == '-')) {
            sign = item[0] == '-' ? -1 : 1;
            digits = 1;
        }
        size_t start = digits;
        while (digits < item.size() && std::isdigit(static_cast<unsigned char>(item[digits]))) ++digits;
        int32_t n = 0;
        for (size_t k = start; k < digits; ++k) n = n * 10 + (item[k] - '0');
        if (digits > start) {
            if (!numbered) continue;
            n *= sign;
            // "-1FR" means the last Friday and is stored as week 5. Other negative numbers, 0 and
            // numbers above 5 have no place in the record, so the day is skipped.
            if (n == -1) n = 5;
            if (n < 1 || n > 5) continue;
        } else if (digits != 0) {
            continue;  // a sign without digits
        }
        // The rest must equal a code exactly; a day with a trailing blank is not recognised.
        std::string code = item.substr(digits);
        for (int d = 0; d < 7; ++d) {
            if (code == kDayCodes[d]) {
                *mask |= 1 << d;
                // The record has one week for all its days, so the first number wins: "2MO,-1FR"
                // gives mask 34 (2 + 32) and week 2.
                if (n && !*week) *week = n;
            }
        }
    }
}

}  // namespace

std::string RecurrenceRule(const tagCxGDateRec& rec, const char* zone) {
    std::string rule;
    const int32_t interval = rec.nInterval;
    switch (rec.nRecurType) {
    case kRepeatDaily:
        rule = "FREQ=DAILY" + Part("INTERVAL", interval);
        break;
    case kRepeatWeekly:
        // Week 0 keeps numbers off the days, as ReadDays drops numbered days in a weekly rule.
        rule = "FREQ=WEEKLY" + Part("INTERVAL", interval) + DayList(rec.nWeekDays, 0);
        break;
    case kRepeatMonthlyByWeekday:
        // With interval 1, mask 4 and week 2 this gives "FREQ=MONTHLY;INTERVAL=1;BYDAY=2TU".
        rule = "FREQ=MONTHLY" + Part("INTERVAL", interval) + DayList(rec.nWeekDays, rec.nWeekOfMonth);
        break;
    case kRepeatMonthlyByDate:
        rule = "FREQ=MONTHLY" + Part("INTERVAL", interval) + Part("BYMONTHDAY", rec.nDayOfMonth);
        break;
    case kRepeatYearlyByWeekday:
        rule = "FREQ=YEARLY" + Part("INTERVAL", interval) + Part("BYMONTH", rec.nMonth) +
               DayList(rec.nWeekDays, rec.nWeekOfMonth);
        break;
    case kRepeatYearlyByDate:
        rule = "FREQ=YEARLY" + Part("INTERVAL", interval) + Part("BYMONTH", rec.nMonth) +
               Part("BYMONTHDAY", rec.nDayOfMonth);
        break;
    default:
        // The empty rule makes BuildRecurrenceText return false before it touches the event's
        // text.
        return {};
    }
    return rule + UntilPart(rec, zone);
}

bool BuildRecurrenceText(tagCxGDateRec& rec, const char* zone, const char* vtimezone) {
    SYSTEMTIME start{}, end{};
    std::string rule = RecurrenceRule(rec, zone);
    // All three pieces are checked before anything is stored, so a failure leaves the old text in
    // place.
    if (rule.empty() || !ClockOf(rec.dtStart, &start) || !ClockOf(rec.dtEnd, &end)) return false;
    const std::string tzid = zone && *zone ? std::string(";TZID=") + zone : std::string();
    std::string text =
        "DTSTART" + tzid + ":" + Stamp(start) + "\r\nDTEND" + tzid + ":" + Stamp(end) + "\r\nRRULE:" + rule;
    if (vtimezone && *vtimezone) text += std::string("\r\n") + vtimezone;
    // Equal size is refused as well, since the terminating NUL needs one character. The test comes
    // before the copy so that a long text is rejected whole instead of stored cut.
    if (text.size() >= sizeof rec.szRecurrence) return false;
    qb::CopyText(rec.szRecurrence, text);
    return true;
}

bool ReadRecurrenceText(tagCxGDateRec& rec) {
    // The length is bounded by the field, so a text that fills it without a NUL is not read past
    // its end.
    const std::string_view text(rec.szRecurrence, strnlen(rec.szRecurrence, sizeof rec.szRecurrence));
    std::optional<Property> dtstart, dtend, rrule;
    int depth = 0;  // inside VTIMEZONE
    for (const std::string& line : Lines(text)) {
        Property p;
        if (!ReadProperty(line, &p)) continue;
        if (qb::EqualsNoCase(p.name, "BEGIN")) {
            // Only VTIMEZONE opens a skipped block, but inside it every BEGIN counts, so the END
            // of a nested STANDARD or DAYLIGHT does not close it early. Those parts can have their
            // own DTSTART and RRULE, which must not be taken for the event's. Lines inside other
            // blocks, such as VEVENT, are still read.
            if (depth > 0 || qb::EqualsNoCase(p.value, "VTIMEZONE")) ++depth;
        } else if (qb::EqualsNoCase(p.name, "END")) {
            if (depth > 0) --depth;
        } else if (depth == 0) {
            if (qb::EqualsNoCase(p.name, "DTSTART") && !dtstart) dtstart = p;
            if (qb::EqualsNoCase(p.name, "DTEND") && !dtend) dtend = p;
            if (qb::EqualsNoCase(p.name, "RRULE") && !rrule) rrule = p;
        }
    }
    SYSTEMTIME st{};
    bool utc = false;
    double ole = 0;
    std::string zone;
    // A start that cannot be read leaves the field as it was. Start and end are stored before the
    // rule is looked at, so they may have changed even when the method returns false.
    if (dtstart && ReadStamp(dtstart->value, false, &st, &utc) && OleOf(st, &ole)) rec.dtStart = ole;
    // The zone comes from DTSTART alone and is used further down to convert a UTC end.
    if (dtstart) zone = Param(dtstart->params, "TZID");
    if (dtend && ReadStamp(dtend->value, false, &st, &utc) && OleOf(st, &ole)) rec.dtEnd = ole;
    if (!rrule) {
        // Only the type is reset; interval, weekdays and end keep their old values and have no
        // meaning with this type.
        rec.nRecurType = kRepeatNone;
        return true;
    }

    // The rule's parts, up to the line's end.
    std::optional<std::string> freq, interval, byDay, byMonthDay, byMonth, byWeekNo, until;
    // The bound is inclusive because at moves to one past each separator: after the last part it
    // becomes size + 1, which ends the loop. An empty part has no "=" and is skipped.
    for (size_t at = 0; at <= rrule->value.size();) {
        size_t end = rrule->value.find(';', at);
        if (end == std::string::npos) end = rrule->value.size();
        std::string part = rrule->value.substr(at, end - at);
        size_t eq = part.find('=');
        at = end + 1;
        if (eq == std::string::npos) continue;
        std::string key = part.substr(0, eq), value = part.substr(eq + 1);
        const struct {
            const char* name;
            std::optional<std::string>* slot;
        } keys[] = {{"FREQ", &freq},       {"INTERVAL", &interval}, {"BYDAY", &byDay}, {"BYMONTHDAY", &byMonthDay},
                    {"BYMONTH", &byMonth}, {"BYWEEKNO", &byWeekNo}, {"UNTIL", &until}};
        for (const auto& k : keys) {
            // The first part with a given name wins; later repeats are ignored.
            if (qb::EqualsNoCase(key, k.name) && !*k.slot) *k.slot = value;
        }
    }
    if (!freq) return false;

    int32_t type = 0;
    if (qb::EqualsNoCase(*freq, "DAILY")) {
        type = kRepeatDaily;
    } else if (qb::EqualsNoCase(*freq, "WEEKLY")) {
        type = kRepeatWeekly;
    } else if (qb::EqualsNoCase(*freq, "MONTHLY")) {
        // The order decides when several parts are present: BYMONTHDAY goes before BYDAY, so a
        // monthly rule holding both is stored by date.
        if (byMonthDay) {
            type = kRepeatMonthlyByDate;
        } else if (byDay || byWeekNo) {
            type = kRepeatMonthlyByWeekday;
        } else {
            return false;  // a monthly rule without its day
        }
    } else if (qb::EqualsNoCase(*freq, "YEARLY")) {
        type = byDay ? kRepeatYearlyByWeekday : kRepeatYearlyByDate;
    } else {
        return true;  // a rule the common record has no form for
    }

    // A part the rule does not hold leaves its field as it was.
    auto setNumber = [](const std::optional<std::string>& value, int32_t* field) {
        if (!value) return;
        if (std::optional<int32_t> n = Number(*value)) *field = *n;
    };
    // The rule's fields are written only from here on, after the last return for a rule that is
    // refused or has no common form.
    rec.nRecurType = type;
    setNumber(interval, &rec.nInterval);
    int32_t mask = 0, week = 0;
    if (byDay) ReadDays(*byDay, type != kRepeatWeekly, &mask, &week);
    switch (type) {
    case kRepeatWeekly:
        rec.nWeekDays = mask;
        break;
    case kRepeatMonthlyByDate:
        setNumber(byMonthDay, &rec.nDayOfMonth);
        break;
    case kRepeatMonthlyByWeekday:
        rec.nWeekDays = mask;
        // A number on the days goes before BYWEEKNO: "BYDAY=TU;BYWEEKNO=2" gives mask 4 and week
        // 2, while "BYDAY=3TU;BYWEEKNO=2" gives week 3.
        if (week) {
            rec.nWeekOfMonth = week;
        } else {
            setNumber(byWeekNo, &rec.nWeekOfMonth);
        }
        break;
    case kRepeatYearlyByWeekday:
        rec.nWeekDays = mask;
        // Days without a number leave the week that was in the record.
        if (week) rec.nWeekOfMonth = week;
        setNumber(byMonth, &rec.nMonth);
        break;
    case kRepeatYearlyByDate:
        setNumber(byMonth, &rec.nMonth);
        setNumber(byMonthDay, &rec.nDayOfMonth);
        break;
    default:
        break;
    }

    if (until) {
        SYSTEMTIME end{}, local{};
        bool isUtc = false;
        // Unlike DTSTART and DTEND, the end may be a bare date, which is read as midnight.
        if (ReadStamp(*until, true, &end, &isUtc)) {
            // When the UTC end cannot be converted, the end fields stay as they were but the rest
            // of the rule, already stored, is kept.
            if (isUtc && !ZoneUtcToLocal(IsPlainZoneName(zone.c_str()) ? zone.c_str() : "", end, &local)) return true;
            if (OleOf(isUtc ? local : end, &ole)) {
                rec.nHasEnd = 1;
                rec.dtRecurEnd = ole;
            }
        }
    }
    return true;
}

}  // namespace qb::google
