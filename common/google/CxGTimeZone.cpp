/*
 * Parses TZ rules, turns a rule into VTIMEZONE text, and converts clock times between a zone and
 * UTC. Reader feeds ParseTzRule, and the resulting TzRule drives both the text writer and the
 * conversions. A conversion turns the clock time into seconds since 1970, applies an offset there
 * and turns the sum back into a clock time. UTC names need no offset, and names without a usable
 * rule go through the C library's local zone. No state is kept between calls: a lookup searches
 * the table from the top.
 */
#include "common/google/CxGTimeZone.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/win/oletime.h"
#include "platform/win/strutil.h"

const char* TzLookup(const char* name) {
    if (!name || !*name) return nullptr;
    // The end row is recognised by its null text before its name is compared, so "EOF" itself is
    // never found.
    for (const tagCxGTzRow* row = GetTzTable(); row->pszText; ++row) {
        if (qb::EqualsNoCase(name, row->pszName)) return row->pszText;
    }
    return nullptr;
}

namespace qb::google {
namespace {

constexpr int64_t kDay = 86400;
const char* const kDayCodes[7] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

// ---- reading a TZ rule --------------------------------------------------------

struct Reader {
    // The read position. A failed read may leave it anywhere in the text, so the caller has to
    // give up the whole parse.
    const char* p;

    // Reads an abbreviation, either three or more letters or any non-empty text in angle brackets,
    // which are dropped: "<-03>3" gives "-03" and leaves the position at the offset "3".
    bool Name(std::string* out) {
        if (*p == '<') {
            const char* end = std::strchr(p + 1, '>');
            if (!end || end == p + 1) return false;
            out->assign(p + 1, end);
            p = end + 1;
            return true;
        }
        const char* start = p;
        while (std::isalpha(static_cast<unsigned char>(*p))) ++p;
        if (p - start < 3) return false;
        out->assign(start, p);
        return true;
    }
    // [+-]h[h][:mm[:ss]] in seconds; hours up to maxHours.
    bool Clock(int32_t maxHours, int32_t* seconds) {
        int32_t sign = 1;
        // The sign is kept apart and applied to the whole sum, so "-3:30" becomes -(10800 + 1800)
        // = -12600 and not -10800 + 1800.
        if (*p == '+' || *p == '-') sign = *p++ == '-' ? -1 : 1;
        int32_t parts[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i) {
            if (i > 0 && *p != ':') break;
            if (i > 0) ++p;
            if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
            int32_t v = 0;
            int digits = 0;
            while (std::isdigit(static_cast<unsigned char>(*p)) && digits < 3) v = v * 10 + (*p++ - '0'), ++digits;
            parts[i] = v;
        }
        if (parts[0] > maxHours || parts[1] > 59 || parts[2] > 59) return false;
        *seconds = sign * (parts[0] * 3600 + parts[1] * 60 + parts[2]);
        return true;
    }
    // Reading stops as soon as the value passes hi, so a long run of digits cannot overflow: with
    // hi = 12, "139" stops at 13 and fails.
    bool Number(int32_t lo, int32_t hi, int32_t* out) {
        if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
        int32_t v = 0;
        while (std::isdigit(static_cast<unsigned char>(*p)) && v <= hi) v = v * 10 + (*p++ - '0');
        if (v < lo || v > hi) return false;
        *out = v;
        return true;
    }
    // Reads "Mm.w.d" with an optional "/time". The steps past an expected character may step over
    // the terminator, but then the comparison fails and the short circuit prevents a further read.
    bool Switch(TzSwitch* s) {
        if (*p++ != 'M') return false;
        if (!Number(1, 12, &s->month) || *p++ != '.' || !Number(1, 5, &s->week) || *p++ != '.' ||
            !Number(0, 6, &s->weekday))
            return false;
        // Without "/time" the switch is at 02:00. Clock takes a sign and up to 167 hours, so "/-1"
        // gives -3600 and "/26" gives 93600, a time on the following day.
        s->time = 7200;
        if (*p == '/') {
            ++p;
            if (!Clock(167, &s->time)) return false;
        }
        return true;
    }
};

// ---- days and seconds -----------------------------------------------------------

int32_t DaysOfMonth(int64_t year, int32_t month) {
    static const int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month indexes the table, so it must already be known to lie in 1 to 12.
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// The day number (qb::time::DaysFromCivil) of a switch's day "Mm.w.d".
int64_t SwitchDay(int64_t year, const TzSwitch& s) {
    int64_t first = qb::time::DaysFromCivil(year, static_cast<unsigned>(s.month), 1);
    // Finds the first such weekday of the month, then adds whole weeks. For M10.5.0 in 1970, 1
    // October is a Thursday (4), so the day is 1 + 3 + 28 = 32, and the loop below brings it back
    // to the 25th, the last Sunday. The + 7 keeps the remainder from going negative.
    int32_t day = 1 + (s.weekday - qb::time::WeekdayFromDays(first) + 7) % 7 + 7 * (s.week - 1);
    while (day > DaysOfMonth(year, s.month)) day -= 7;
    return first + day - 1;
}

// Rounds down where C++ division rounds towards zero. Second -1 must belong to day -1 (31 December
// 1969, 23:59:59), while plain division would put it in day 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// Seconds since 1970-01-01 of a clock time read as UTC; false outside
// 1601-9999 or for an impossible date.
bool SecondsOf(const SYSTEMTIME& st, int64_t* out) {
    // The month is tested before the day because DaysOfMonth indexes its table with it. A second
    // of 60 is refused.
    if (st.wYear < 1601 || st.wYear > 9999 || st.wMonth < 1 || st.wMonth > 12 || st.wDay < 1 ||
        st.wDay > DaysOfMonth(st.wYear, st.wMonth) || st.wHour > 23 || st.wMinute > 59 || st.wSecond > 59)
        return false;
    *out = qb::time::DaysFromCivil(st.wYear, st.wMonth, st.wDay) * kDay + st.wHour * 3600 + st.wMinute * 60 +
           st.wSecond;
    return true;
}

// The inverse of SecondsOf. FloorDiv keeps the rest within 0 to 86399 for moments before 1970 too.
// On failure *st is left untouched.
bool ClockOf(int64_t seconds, SYSTEMTIME* st) {
    int64_t days = FloorDiv(seconds, kDay);
    int64_t rest = seconds - days * kDay;
    int y;
    unsigned m, d;
    qb::time::CivilFromDays(days, &y, &m, &d);
    if (y < 1601 || y > 9999) return false;
    *st = SYSTEMTIME{};
    st->wYear = static_cast<WORD>(y);
    st->wMonth = static_cast<WORD>(m);
    st->wDay = static_cast<WORD>(d);
    st->wDayOfWeek = static_cast<WORD>(qb::time::WeekdayFromDays(days));
    st->wHour = static_cast<WORD>(rest / 3600);
    st->wMinute = static_cast<WORD>(rest % 3600 / 60);
    st->wSecond = static_cast<WORD>(rest % 60);
    return true;
}

// Whether a moment (seconds since 1970 UTC) falls in the daylight saving time
// of a rule.
bool InDst(const TzRule& r, int64_t utc) {
    if (!r.hasDst) return false;
    int y;
    unsigned m, d;
    // The year whose switches count is the one in the zone's standard time, which can differ from
    // the UTC year around New Year.
    qb::time::CivilFromDays(FloorDiv(utc + r.stdOffset, kDay), &y, &m, &d);
    // Each switch is given in the local time in force until then, so the first is reduced by the
    // standard offset and the second by the daylight one. For "EST5EDT,M3.2.0,M11.1.0" they fall
    // at 02:00 + 5 h = 07:00 UTC and 02:00 + 4 h = 06:00 UTC.
    int64_t on = SwitchDay(y, r.toDst) * kDay + r.toDst.time - r.stdOffset;
    int64_t off = SwitchDay(y, r.toStd) * kDay + r.toStd.time - r.dstOffset;
    // When daylight saving time begins later in the year than it ends, as in the southern
    // hemisphere, it spans New Year and is everything outside the standard stretch. The moment of
    // a switch already belongs to the new time.
    return on < off ? (utc >= on && utc < off) : !(utc >= off && utc < on);
}

bool IsUtcName(const char* zone) {
    static const char* const kNames[] = {"UTC",     "GMT",           "UCT",       "Etc/UTC",  "Etc/GMT",
                                         "Etc/UCT", "Etc/Universal", "Universal", "Etc/Zulu", "Zulu",
                                         "Etc/Greenwich", "Greenwich"};
    for (const char* n : kNames) {
        if (qb::EqualsNoCase(zone, n)) return true;
    }
    return false;
}

// The rule of a zone of the table; false for any other name.
bool RuleOf(const char* zone, TzRule* rule) {
    if (!zone || !*zone) return false;
    for (const tagCxGTzRow* row = GetTzTable(); row->pszText; ++row) {
        if (qb::EqualsNoCase(zone, row->pszName)) return ParseTzRule(row->pszRule, rule);
    }
    return false;
}

tm TmOf(const SYSTEMTIME& st) {
    tm t{};
    t.tm_year = st.wYear - 1900;
    t.tm_mon = st.wMonth - 1;
    t.tm_mday = st.wDay;
    t.tm_hour = st.wHour;
    t.tm_min = st.wMinute;
    t.tm_sec = st.wSecond;
    // A negative value lets mktime decide whether daylight saving time applies.
    t.tm_isdst = -1;
    return t;
}

// Unlike ClockOf, this fills *st before the year is checked, so the contents count only when the
// result is true.
bool FromTm(const tm& t, SYSTEMTIME* st) {
    *st = SYSTEMTIME{};
    st->wYear = static_cast<WORD>(t.tm_year + 1900);
    st->wMonth = static_cast<WORD>(t.tm_mon + 1);
    st->wDay = static_cast<WORD>(t.tm_mday);
    st->wHour = static_cast<WORD>(t.tm_hour);
    st->wMinute = static_cast<WORD>(t.tm_min);
    st->wSecond = static_cast<WORD>(t.tm_sec);
    st->wDayOfWeek = static_cast<WORD>(t.tm_wday);
    return t.tm_year + 1900 >= 1601 && t.tm_year + 1900 <= 9999;
}

// ---- writing a VTIMEZONE text ---------------------------------------------------

std::string OffsetText(int32_t seconds) {
    char text[16];
    // The digits come from the absolute value, since division of a negative number would give each
    // part its own minus sign. 20700 gives "+0545" and -12600 gives "-0330"; seconds are added
    // only when they are not zero.
    int32_t a = seconds < 0 ? -seconds : seconds;
    if (a % 60) {
        std::snprintf(text, sizeof text, "%c%02d%02d%02d", seconds < 0 ? '-' : '+', a / 3600, a % 3600 / 60, a % 60);
    } else {
        std::snprintf(text, sizeof text, "%c%02d%02d", seconds < 0 ? '-' : '+', a / 3600, a % 3600 / 60);
    }
    return text;
}

// One finished sub-block, kept with its start so that the two can be put in order before they are
// joined.
struct SubBlock {
    bool daylight;
    int64_t start;  // local seconds of the first switch in 1970
    std::string lines;
};

// "Mm.w.d/time" as the local start in 1970 and the yearly rule; false when
// the rule has no such form.
bool SwitchLines(const TzSwitch& s, int64_t* start, std::string* rrule) {
    // Splits the switch time into whole days and a clock time within 0 to 86399: -3600 becomes day
    // -1 at 23:00, and 93600 becomes day +1 at 02:00.
    const int64_t shift = FloorDiv(s.time, kDay);
    const int64_t clock = s.time - shift * kDay;
    *start = (SwitchDay(1970, s) + shift) * kDay + clock;
    const int32_t weekday = static_cast<int32_t>(((s.weekday + shift) % 7 + 7) % 7);
    char text[160];
    if (shift == 0) {
        // Week 5 is written as -1, because BYDAY=5SU would match nothing in a year whose month has
        // just four Sundays.
        std::snprintf(text, sizeof text, "FREQ=YEARLY;BYMONTH=%d;BYDAY=%d%s", s.month, s.week == 5 ? -1 : s.week,
                      kDayCodes[s.weekday]);
        *rrule = text;
        return true;
    }
    // The seven days the switch's day can fall on, moved by the shift.
    if (s.month == 2) return false;
    const int32_t length = DaysOfMonth(1970, s.month);
    // Week 5 covers the month's last seven days. M3.4.4/26 starts from days 22 to 28, moves by one
    // day and gives BYMONTHDAY=23 to 29 with BYDAY=FR; of seven days in a row exactly one is a
    // Friday.
    const int64_t firstBase = s.week == 5 ? length - 6 : 7 * (s.week - 1) + 1;
    const int64_t first = firstBase + shift;
    std::string days;
    if (first >= 1 && first + 6 <= length) {
        for (int64_t d = first; d <= first + 6; ++d) days += (days.empty() ? "" : ",") + std::to_string(d);
        std::snprintf(text, sizeof text, "FREQ=YEARLY;BYMONTH=%d;BYMONTHDAY=%s;BYDAY=%s", s.month, days.c_str(),
                      kDayCodes[weekday]);
        *rrule = text;
        return true;
    }
    // Counted back from the year's end, where leap years change nothing:
    // the days must lie between 1 March and 31 December.
    const int64_t dayOne = qb::time::DaysFromCivil(1970, static_cast<unsigned>(s.month), 1) - 1 + first;
    const int64_t march = qb::time::DaysFromCivil(1970, 3, 1);
    const int64_t yearEnd = qb::time::DaysFromCivil(1970, 12, 31);
    if (dayOne < march || dayOne + 6 > yearEnd) return false;
    // -1 stands for 31 December. For M3.5.6/24 the seven days are 26 March to 1 April, day numbers
    // 84 to 90, written as -281 to -275.
    for (int64_t d = dayOne; d <= dayOne + 6; ++d) days += (days.empty() ? "" : ",") + std::to_string(d - yearEnd - 1);
    std::snprintf(text, sizeof text, "FREQ=YEARLY;BYYEARDAY=%s;BYDAY=%s", days.c_str(), kDayCodes[weekday]);
    *rrule = text;
    return true;
}

// The block ends with a line break, so blocks can be joined as they are. An empty rrule leaves the
// RRULE line out, as a zone without switches needs.
std::string Block(bool daylight, int32_t from, int32_t to, const std::string& name, const std::string& start,
                  const std::string& rrule) {
    const char* kind = daylight ? "DAYLIGHT" : "STANDARD";
    std::string s = std::string("BEGIN:") + kind + "\r\nTZOFFSETFROM:" + OffsetText(from) +
                    "\r\nTZOFFSETTO:" + OffsetText(to) + "\r\nTZNAME:" + name + "\r\nDTSTART:" + start + "\r\n";
    if (!rrule.empty()) s += "RRULE:" + rrule + "\r\n";
    return s + "END:" + kind + "\r\n";
}

std::string StartText(int64_t local) {
    SYSTEMTIME st{};
    // The result is not checked, since the starts come from SwitchLines and lie around 1970, well
    // within ClockOf's years.
    ClockOf(local, &st);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
                  st.wSecond);
    return text;
}

}  // namespace

// Fills a local rule first, so *rule is untouched on failure.
bool ParseTzRule(const char* text, TzRule* rule) {
    if (!text || !rule) return false;
    TzRule r;
    Reader in{text};
    int32_t west = 0;
    if (!in.Name(&r.stdName) || !in.Clock(24, &west)) return false;
    // The TZ form counts offsets west of UTC as positive while TzRule counts east: "EST5" gives
    // -18000.
    r.stdOffset = -west;
    if (*in.p) {
        r.hasDst = true;
        if (!in.Name(&r.dstName)) return false;
        // A daylight name without an offset means one hour ahead of standard time, so "EST5EDT"
        // gives -14400. The switches themselves are required, and text left after them fails the
        // rule.
        r.dstOffset = r.stdOffset + 3600;
        if (*in.p && *in.p != ',') {
            if (!in.Clock(24, &west)) return false;
            r.dstOffset = -west;
        }
        if (*in.p++ != ',' || !in.Switch(&r.toDst) || *in.p++ != ',' || !in.Switch(&r.toStd) || *in.p) return false;
    }
    *rule = r;
    return true;
}

std::string MakeVTimezone(const char* zoneName, const TzRule& rule) {
    if (!zoneName || !*zoneName) return {};
    std::string text = std::string("BEGIN:VTIMEZONE\r\nTZID:") + zoneName + "\r\nX-LIC-LOCATION:" + zoneName + "\r\n";
    if (!rule.hasDst) {
        text += Block(false, rule.stdOffset, rule.stdOffset, rule.stdName, "19700101T000000", "");
    } else {
        SubBlock blocks[2];
        const struct {
            const TzSwitch& when;
            int32_t from, to;
            const std::string& name;
        } switches[2] = {{rule.toDst, rule.stdOffset, rule.dstOffset, rule.dstName},
                         {rule.toStd, rule.dstOffset, rule.stdOffset, rule.stdName}};
        for (int i = 0; i < 2; ++i) {
            std::string rrule;
            int64_t start = 0;
            if (!SwitchLines(switches[i].when, &start, &rrule)) return {};
            // The kind follows from the offsets, not from the switch's place in the rule. In
            // "IST-1GMT0,M10.5.0,M3.5.0/1" the first switch goes from 3600 to 0, so its block is
            // STANDARD.
            const bool daylight = switches[i].to > switches[i].from;
            blocks[i] = {daylight, start,
                         Block(daylight, switches[i].from, switches[i].to, switches[i].name, StartText(start), rrule)};
        }
        if (blocks[1].start < blocks[0].start) std::swap(blocks[0], blocks[1]);
        text += blocks[0].lines + blocks[1].lines;
    }
    return text + "END:VTIMEZONE";
}

bool IsPlainZoneName(const char* name) {
    if (!name || !*name) return false;
    size_t n = 0;
    for (const char* p = name; *p; ++p, ++n) {
        const unsigned char c = static_cast<unsigned char>(*p);
        // Characters such as a line break, ':' or ';' fail here, so an accepted name cannot end or
        // split the line it is written into.
        if (n >= 255 || !(std::isalnum(c) || c == '_' || c == '+' || c == '-' || c == '/')) return false;
    }
    return true;
}

bool ZoneLocalToUtc(const char* zone, const SYSTEMTIME& local, SYSTEMTIME* utc) {
    int64_t clock = 0;
    if (!utc || !SecondsOf(local, &clock)) return false;
    if (zone && IsUtcName(zone)) return ClockOf(clock, utc);
    TzRule rule;
    if (RuleOf(zone, &rule)) {
        // Tries the time as daylight saving time first and keeps that reading if it holds. With
        // New York's rule, a repeated 01:30 in November gives 05:30 UTC, before the 06:00 switch,
        // and stays daylight time. A skipped 02:30 in March gives 06:30 UTC, before the 07:00
        // switch, and so is read as standard time, 07:30 UTC.
        int64_t asDst = clock - rule.dstOffset;
        int64_t asStd = clock - rule.stdOffset;
        return ClockOf(rule.hasDst && InDst(rule, asDst) ? asDst : asStd, utc);
    }
    tm t = TmOf(local);
    time_t when = mktime(&t);
    tm parts{};
    return when != static_cast<time_t>(-1) && gmtime_r(&when, &parts) && FromTm(parts, utc);
}

bool ZoneUtcToLocal(const char* zone, const SYSTEMTIME& utc, SYSTEMTIME* local) {
    int64_t moment = 0;
    if (!local || !SecondsOf(utc, &moment)) return false;
    if (zone && IsUtcName(zone)) return ClockOf(moment, local);
    TzRule rule;
    // A moment in UTC is never ambiguous, so one InDst test picks the offset; it is false for a
    // zone without switches.
    if (RuleOf(zone, &rule)) return ClockOf(moment + (InDst(rule, moment) ? rule.dstOffset : rule.stdOffset), local);
    tm t = TmOf(utc);
    // timegm reads the fields as UTC, where mktime above reads them as local time.
    time_t when = timegm(&t);
    tm parts{};
    return localtime_r(&when, &parts) && FromTm(parts, local);
}

}  // namespace qb::google
