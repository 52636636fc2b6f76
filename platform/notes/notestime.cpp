/*
 * Converts between calendar fields, TIMEDATE values (a day number and a second of the day) and
 * text, both in an ISO form and in a form ruled by international settings. Text is parsed into a
 * TimeFields, which MakeTimeDate checks and packs; for output SplitTimeDate checks and unpacks the
 * value before it is formatted. Range rules therefore sit in that pair, and the settings decide
 * only field order, separators, padding and clock. No state is kept between calls, so the settings
 * are passed to each conversion that depends on them.
 */
#include "platform/notes/notestime.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/win/oletime.h"
#include "platform/win/profile.h"
#include "platform/win/strutil.h"

namespace qb::notes {
namespace {

// Day number of 0001-01-01 counted from 1970-01-01 (proleptic Gregorian).
constexpr int64_t kDayOne = -719162;

// month indexes the table directly, so it must already be 1 to 12; IsValidDate tests it first and
// relies on the short circuit of &&. 1900 has 28 days in February, 2000 has 29.
int DaysInMonth(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2) {
        bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    return kDays[month - 1];
}

bool ValidTime(int h, int m, int s) { return h >= 0 && h < 24 && m >= 0 && m < 60 && s >= 0 && s < 60; }

}  // namespace

enum class Order { MDY, DMY, YMD };

// DMY is tested before YMD, and settings with neither flag count as MDY, so a missing order flag
// still gives a usable order.
static Order OrderOf(const LnIntlSettings& intl) {
    if (intl.wFlags & LNINTL_DMY) return Order::DMY;
    if (intl.wFlags & LNINTL_YMD) return Order::YMD;
    return Order::MDY;
}

// Only the first character of the setting counts; an empty setting yields the fallback, so neither
// writer nor parser works with a NUL as separator.
static char SepOf(const char* field, char fallback) { return field[0] ? field[0] : fallback; }

bool IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

int32_t DayNumber(int year, int month, int day) {
    // Shifts the 1970-based count so that 0001-01-01 becomes 1: 1970-01-01 is 0 + 719162 + 1 =
    // 719163. Day 0 stays free to mean "no value". The date must be valid already.
    return static_cast<int32_t>(qb::time::DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                                kDayOne + 1);
}

bool MakeTimeDate(const TimeFields& f, TIMEDATE* out) {
    if (!out || !f.hasDate) return false;
    if (!IsValidDate(f.year, f.month, f.day)) return false;
    if (f.hasTime && !ValidTime(f.hour, f.minute, f.second)) return false;
    out->nDay = DayNumber(f.year, f.month, f.day);
    // A date without a time carries kLnNoTime, which keeps it distinct from midnight, whose second
    // is 0.
    out->nSecond = f.hasTime ? f.hour * 3600 + f.minute * 60 + f.second : kLnNoTime;
    return true;
}

bool SplitTimeDate(const TIMEDATE& v, TimeFields* out) {
    // Refuses what MakeTimeDate could not have built, so the civil conversion below gets only days
    // of the years 1 to 9999.
    if (!out || v.nDay < 1 || v.nDay > DayNumber(9999, 12, 31)) return false;
    if (v.nSecond != kLnNoTime && (v.nSecond < 0 || v.nSecond >= 86400)) return false;
    TimeFields f;
    int y;
    unsigned m, d;
    // Undoes the shift of DayNumber: day 1 becomes kDayOne itself, which is 0001-01-01.
    qb::time::CivilFromDays(kDayOne + v.nDay - 1, &y, &m, &d);
    f.year = y;
    f.month = static_cast<int>(m);
    f.day = static_cast<int>(d);
    f.hasDate = true;
    if (v.nSecond != kLnNoTime) {
        f.hasTime = true;
        // For 3661 this gives hour 1, minute 61 % 60 = 1 and second 1.
        f.hour = v.nSecond / 3600;
        f.minute = v.nSecond / 60 % 60;
        f.second = v.nSecond % 60;
    }
    *out = f;
    return true;
}

LnIntlSettings DefaultIntl() {
    LnIntlSettings s{};
    s.wFlags = LNINTL_MDY | LNINTL_24HOUR | LNINTL_ZEROES | LNINTL_YEAR4;
    qb::CopyText(s.szAM, "AM");
    qb::CopyText(s.szPM, "PM");
    qb::CopyText(s.szDateSep, "/");
    qb::CopyText(s.szTimeSep, ":");
    qb::CopyText(s.szDecimal, ".");
    qb::CopyText(s.szThousand, ",");
    return s;
}

LnIntlSettings IntlFromIni(const std::string& iniPath) {
    LnIntlSettings s = DefaultIntl();
    std::string v;
    // Succeeds only for a present, non-empty key and leaves the text in the shared v, so each v
    // must be used before the next read.
    auto read = [&](const char* key) { return qb::profile::Read(iniPath, "Notes", key, &v) && !v.empty(); };
    if (read("DateOrder")) {
        // The three order flags exclude one another, so all are cleared before one is set;
        // otherwise the default MDY would linger. An unknown word falls back to MDY.
        s.wFlags &= static_cast<WORD>(~(LNINTL_MDY | LNINTL_DMY | LNINTL_YMD));
        if (qb::EqualsNoCase(v, "DMY")) {
            s.wFlags |= LNINTL_DMY;
        } else if (qb::EqualsNoCase(v, "YMD")) {
            s.wFlags |= LNINTL_YMD;
        } else {
            s.wFlags |= LNINTL_MDY;
        }
    }
    if (read("ClockHours") && v == "12") s.wFlags &= static_cast<WORD>(~LNINTL_24HOUR);
    if (read("YearDigits") && v == "2") s.wFlags &= static_cast<WORD>(~LNINTL_YEAR4);
    if (read("LeadingZeros") && v == "0") s.wFlags &= static_cast<WORD>(~LNINTL_ZEROES);
    if (read("DateSeparator")) qb::CopyText(s.szDateSep, 2, v.c_str());
    if (read("TimeSeparator")) qb::CopyText(s.szTimeSep, 2, v.c_str());
    if (read("AMString")) qb::CopyText(s.szAM, v.c_str());
    if (read("PMString")) qb::CopyText(s.szPM, v.c_str());
    return s;
}

std::string TimeDateToIso(const TIMEDATE& value) {
    TimeFields f;
    if (!SplitTimeDate(value, &f)) return {};
    char text[32];
    if (f.hasTime) {
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute,
                      f.second);
    } else {
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", f.year, f.month, f.day);
    }
    return text;
}

bool IsoToTimeDate(const std::string& text, TIMEDATE* out) {
    TimeFields f;
    char tail = 0;
    // The final %c catches text after the seconds: it raises the count to 7, which neither branch
    // accepts. The length tests refuse unpadded forms, so "2024-1-5" reads three fields but fails
    // at 8 characters.
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &f.year, &f.month, &f.day, &f.hour, &f.minute,
                        &f.second, &tail);
    if (n == 3 && text.size() == 10) {
        f.hasDate = true;
    } else if (n == 6 && text.size() == 19) {
        f.hasDate = f.hasTime = true;
    } else {
        return false;
    }
    return MakeTimeDate(f, out);
}

}  // namespace qb::notes

using namespace qb::notes;

STATUS ConvertTIMEDATEToText(const LnIntlSettings* intl, const void*, const TIMEDATE* value, char* buffer,
                             WORD capacity, WORD* length) {
    if (length) *length = 0;
    if (!intl || !value || !buffer || capacity == 0) return LNERR_BAD_ARGUMENT;
    // From here on each failure leaves an empty string and length 0, since the text is assembled
    // apart and copied only once it is known to fit.
    buffer[0] = '\0';
    // Tested before the split, which would refuse day 0 as well, so that an empty value gets its
    // own status and not the range error.
    if (value->nDay == 0) return LNERR_TIME_NO_VALUE;
    TimeFields f;
    if (!qb::notes::SplitTimeDate(*value, &f)) return LNERR_TIME_RANGE;

    const bool zeroes = (intl->wFlags & LNINTL_ZEROES) != 0;
    const bool year4 = (intl->wFlags & LNINTL_YEAR4) != 0;
    const char ds = SepOf(intl->szDateSep, '/');
    const char ts = SepOf(intl->szTimeSep, ':');
    char day[8], month[8], year[8];
    std::snprintf(day, sizeof day, zeroes ? "%02d" : "%d", f.day);
    std::snprintf(month, sizeof month, zeroes ? "%02d" : "%d", f.month);
    // The year is padded whatever the zeroes setting says: 2005 gives "2005" or "05", not "5".
    std::snprintf(year, sizeof year, year4 ? "%04d" : "%02d", year4 ? f.year : f.year % 100);
    const char* parts[3] = {month, day, year};
    switch (OrderOf(*intl)) {
    case Order::DMY:
        parts[0] = day, parts[1] = month, parts[2] = year;
        break;
    case Order::YMD:
        parts[0] = year, parts[1] = month, parts[2] = day;
        break;
    case Order::MDY:
        parts[0] = month, parts[1] = day, parts[2] = year;
        break;
    }
    std::string text = std::string(parts[0]) + ds + parts[1] + ds + parts[2];
    if (f.hasTime) {
        char t[64];
        if (intl->wFlags & LNINTL_24HOUR) {
            std::snprintf(t, sizeof t, zeroes ? " %02d%c%02d%c%02d" : " %d%c%02d%c%02d", f.hour, ts, f.minute, ts,
                          f.second);
        } else {
            // Hours 0 and 12 both show as 12, and 13 shows as 1; the suffix tells the halves of
            // the day apart.
            int h12 = f.hour % 12 == 0 ? 12 : f.hour % 12;
            char ampm[9];
            qb::CopyText(ampm, f.hour < 12 ? intl->szAM : intl->szPM);
            std::snprintf(t, sizeof t, zeroes ? " %02d%c%02d%c%02d %s" : " %d%c%02d%c%02d %s", h12, ts, f.minute, ts,
                          f.second, ampm);
        }
        text += t;
    }
    // capacity counts the closing NUL: "03/07/2005 14:05:09" has 19 characters and needs 20, while
    // length reports 19.
    if (text.size() + 1 > capacity) return LNERR_BUFFER_SMALL;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    if (length) *length = static_cast<WORD>(text.size());
    return LNSTATUS_OK;
}

namespace {

// Reads 1 to maxDigits digits; false when there is none.
bool ReadNumber(const char*& p, const char* end, int maxDigits, int* value, int* digits) {
    // p stops at the first character not taken, and digits tells "05" from "0005", which the year
    // rule needs. The callers' limit of 4 digits keeps v far from overflow.
    int n = 0, v = 0;
    while (p < end && n < maxDigits && std::isdigit(static_cast<unsigned char>(*p))) {
        v = v * 10 + (*p - '0');
        ++p;
        ++n;
    }
    if (n == 0) return false;
    *value = v;
    if (digits) *digits = n;
    return true;
}

bool MatchWord(const char*& p, const char* end, const char* word) {
    size_t n = std::strlen(word);
    // An empty word must not match, or a blank AM setting would be found after any time. p moves
    // only on a full match, so another word can be tried at the same place.
    if (n == 0 || static_cast<size_t>(end - p) < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::toupper(static_cast<unsigned char>(p[i])) != std::toupper(static_cast<unsigned char>(word[i])))
            return false;
    p += n;
    return true;
}

}  // namespace

STATUS ConvertTextToTIMEDATE(const LnIntlSettings* intl, const void*, char** text, WORD length, TIMEDATE* out) {
    // *text and *out change only on success; a failed call leaves the caller's position where it
    // was.
    if (!intl || !text || !*text || !out) return LNERR_BAD_ARGUMENT;
    const char* p = *text;
    const char* end = p;
    while (end < *text + length && *end) ++end;
    while (p < end && *p == ' ') ++p;

    const char ds = SepOf(intl->szDateSep, '/');
    const char ts = SepOf(intl->szTimeSep, ':');
    int v[3], digits[3];
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (p >= end || *p != ds) return LNERR_TIME_TEXT;
            ++p;
        }
        if (!ReadNumber(p, end, 4, &v[i], &digits[i])) return LNERR_TIME_TEXT;
    }
    TimeFields f;
    f.hasDate = true;
    int yearDigits = 0;
    switch (OrderOf(*intl)) {
    case Order::DMY:
        f.day = v[0], f.month = v[1], f.year = v[2], yearDigits = digits[2];
        break;
    case Order::YMD:
        f.year = v[0], f.month = v[1], f.day = v[2], yearDigits = digits[0];
        break;
    case Order::MDY:
        f.month = v[0], f.day = v[1], f.year = v[2], yearDigits = digits[2];
        break;
    }
    // Years of one or two digits are placed in 1950 to 2049: 49 becomes 2049 and 50 becomes 1950.
    // Three or four digits are taken literally, so "0005" is the year 5.
    if (yearDigits <= 2) f.year += f.year < 50 ? 2000 : 1900;

    const char* afterDate = p;
    while (p < end && *p == ' ') ++p;
    if (p < end && std::isdigit(static_cast<unsigned char>(*p))) {
        int h, m, s = 0;
        // A digit after the date commits to a time: an hour alone is a text error, while the
        // seconds may be missing and then count as 0.
        if (!ReadNumber(p, end, 2, &h, nullptr) || p >= end || *p != ts) return LNERR_TIME_TEXT;
        ++p;
        if (!ReadNumber(p, end, 2, &m, nullptr)) return LNERR_TIME_TEXT;
        if (p < end && *p == ts) {
            ++p;
            if (!ReadNumber(p, end, 2, &s, nullptr)) return LNERR_TIME_TEXT;
        }
        const char* beforeSuffix = p;
        while (p < end && *p == ' ') ++p;
        int half = 0;  // 1 AM, 2 PM
        if (MatchWord(p, end, intl->szAM)) {
            half = 1;
        } else if (MatchWord(p, end, intl->szPM)) {
            half = 2;
        } else {
            // Gives back the spaces skipped in search of a suffix, so the reported end lies
            // directly behind the time.
            p = beforeSuffix;
        }
        if (half) {
            if (h < 1 || h > 12) return LNERR_TIME_RANGE;
            // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15. Without a suffix the hour is
            // read on the 24-hour clock, whatever the clock flag says.
            h = h % 12 + (half == 2 ? 12 : 0);
        }
        f.hasTime = true;
        f.hour = h, f.minute = m, f.second = s;
    } else {
        // No time follows, so the value ends behind the date and the skipped spaces stay unread.
        p = afterDate;
    }
    // Whatever follows must not run on into the value read.
    if (p < end && *p != ' ') return LNERR_TIME_TEXT;
    if (!qb::notes::IsValidDate(f.year, f.month, f.day)) return LNERR_TIME_RANGE;
    if (f.hasTime && !(f.hour < 24 && f.minute < 60 && f.second < 60)) return LNERR_TIME_RANGE;
    if (!qb::notes::MakeTimeDate(f, out)) return LNERR_TIME_RANGE;
    *text = const_cast<char*>(p);
    return LNSTATUS_OK;
}
