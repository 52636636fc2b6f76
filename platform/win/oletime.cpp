/*
 * Converts between day numbers, calendar dates, OLE dates and SYSTEMTIME. Both variant-time
 * functions go through days since 1970-01-01, shifted by kOleEpochDays, and leave the calendar
 * arithmetic to DaysFromCivil and CivilFromDays. Those two check nothing, so the range checks lie
 * with their callers.
 */
#include "platform/win/oletime.h"

#include <sys/time.h>

#include <cmath>
#include <ctime>

namespace qb::time {

int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the year before, which puts the leap day last.
    // 1970-01-01 becomes year 1969, day 306, and the sum 719468 cancels to 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int* y, unsigned* m, unsigned* d) {
    z += 719468;
    // Shifted for negative values because division truncates toward zero and the era must round
    // down.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    *d = doy - (153 * mp + 2) / 5 + 1;
    *m = mp < 10 ? mp + 3 : mp - 9;
    *y = static_cast<int>(yy + (*m <= 2));
}

// The second branch keeps the result in range for early dates: -5 gives 0 + 6, a Saturday.
int WeekdayFromDays(int64_t z) {
    // 1970-01-01 was a Thursday (4).
    return static_cast<int>(z >= -4 ? (z + 4) % 7 : (z + 5) % 7 + 6);
}

}  // namespace qb::time

namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysIn(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return (m == 2 && IsLeap(y)) ? 29 : kDays[m - 1];
}

}  // namespace

INT VariantTimeToSystemTime(double vtime, SYSTEMTIME* st) {
    // The lower bound lies a whole day further down because -657434.75 is still the first valid
    // day, at 18:00.
    if (!st || !std::isfinite(vtime) || vtime <= kMinOleDate - 1.0 || vtime >= kMaxOleDate) return 0;
    double whole = std::trunc(vtime);
    double frac = std::fabs(vtime - whole);
    int64_t days = static_cast<int64_t>(whole);
    int64_t secs = std::llround(frac * 86400.0);
    if (secs >= 86400) {
        // Rounding carried into the next day (the time always counts forward).
        secs -= 86400;
        days += 1;
    }
    int64_t z = days + qb::time::kOleEpochDays;
    int y;
    unsigned m, d;
    qb::time::CivilFromDays(z, &y, &m, &d);
    // Needed after the carry: 2958465.999999 rounds up into year 10000.
    if (y < 100 || y > 9999) return 0;
    st->wYear = static_cast<WORD>(y);
    st->wMonth = static_cast<WORD>(m);
    st->wDay = static_cast<WORD>(d);
    st->wDayOfWeek = static_cast<WORD>(qb::time::WeekdayFromDays(z));
    st->wHour = static_cast<WORD>(secs / 3600);
    st->wMinute = static_cast<WORD>((secs / 60) % 60);
    st->wSecond = static_cast<WORD>(secs % 60);
    st->wMilliseconds = 0;
    return 1;
}

INT SystemTimeToVariantTime(const SYSTEMTIME* st, double* vtime) {
    if (!st || !vtime) return 0;
    if (st->wYear < 100 || st->wYear > 9999 || st->wMonth < 1 || st->wMonth > 12) return 0;
    // The month is checked first, as DaysIn uses it as an index.
    if (st->wDay < 1 || st->wDay > DaysIn(st->wYear, st->wMonth)) return 0;
    if (st->wHour > 23 || st->wMinute > 59 || st->wSecond > 59) return 0;
    int64_t days = qb::time::DaysFromCivil(st->wYear, st->wMonth, st->wDay) - qb::time::kOleEpochDays;
    // Before day 0 the time is subtracted, the reverse of the fabs above: day -3 at 18:00 becomes
    // -3.75.
    double time = (st->wHour * 3600.0 + st->wMinute * 60.0 + st->wSecond) / 86400.0;
    *vtime = days >= 0 ? static_cast<double>(days) + time : static_cast<double>(days) - time;
    return 1;
}

void GetLocalTime(SYSTEMTIME* st) {
    if (!st) return;
    // One reading supplies seconds and milliseconds, so both belong to the same instant.
    timeval tv{};
    gettimeofday(&tv, nullptr);
    tm parts{};
    time_t secs = tv.tv_sec;
    localtime_r(&secs, &parts);
    st->wYear = static_cast<WORD>(parts.tm_year + 1900);
    st->wMonth = static_cast<WORD>(parts.tm_mon + 1);
    st->wDayOfWeek = static_cast<WORD>(parts.tm_wday);
    st->wDay = static_cast<WORD>(parts.tm_mday);
    st->wHour = static_cast<WORD>(parts.tm_hour);
    st->wMinute = static_cast<WORD>(parts.tm_min);
    st->wSecond = static_cast<WORD>(parts.tm_sec);
    st->wMilliseconds = static_cast<WORD>(tv.tv_usec / 1000);
}
