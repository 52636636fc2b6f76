/*
 * Holds a time in two forms and keeps them in step: a setter fills one form, then SyncFields
 * derives the other and records whether that conversion worked. The text methods read only the
 * SYSTEMTIME and do not ask whether the object is valid. GetSysTime hands out a pointer to the
 * member itself, so a caller that changes fields through it must call SyncFields(1) afterwards.
 * The static helpers work on the caller's SYSTEMTIME and touch no object. Conversions from and to
 * time_t go through local time.
 */
#include "common/misc/CxDateTime.h"

#include <cstdio>
#include <cstring>

#include "platform/win/oletime.h"
#include "platform/win/strutil.h"

namespace {

// Formats into the buffer, cutting to size - 1; returns the characters stored.
int Emit(char* buffer, int size, const char* text) {
    if (!buffer || size <= 0) return 0;
    return static_cast<int>(qb::CopyText(buffer, static_cast<size_t>(size), text));
}

}  // namespace

CxDateTime::CxDateTime() : m_dtTime(0), m_stTime{}, m_bValid(0) {
    // The fields must be filled before SyncFields(1), which computes the OLE date from them.
    GetLocalTime(&m_stTime);
    SyncFields(1);
}

CxDateTime::CxDateTime(const double& oleDate) : m_dtTime(oleDate), m_stTime{}, m_bValid(0) { SyncFields(0); }

void CxDateTime::SetVariantTime(double oleDate) {
    m_dtTime = oleDate;
    SyncFields(0);
}

void CxDateTime::SetSysTime(const SYSTEMTIME* st) {
    // A null pointer changes nothing, not even the validity flag.
    if (!st) return;
    m_stTime = *st;
    SyncFields(1);
}

void CxDateTime::SetTimeT(time_t t) {
    tm parts{};
    if (!localtime_r(&t, &parts)) {
        // Only the flag changes here; both forms keep the earlier time.
        m_bValid = 0;
        return;
    }
    // The tm structure counts years from 1900 and months from 0: 124 and 2 become 2024 and 3.
    m_stTime.wYear = static_cast<WORD>(parts.tm_year + 1900);
    m_stTime.wMonth = static_cast<WORD>(parts.tm_mon + 1);
    m_stTime.wDayOfWeek = static_cast<WORD>(parts.tm_wday);
    m_stTime.wDay = static_cast<WORD>(parts.tm_mday);
    m_stTime.wHour = static_cast<WORD>(parts.tm_hour);
    m_stTime.wMinute = static_cast<WORD>(parts.tm_min);
    m_stTime.wSecond = static_cast<WORD>(parts.tm_sec);
    m_stTime.wMilliseconds = 0;
    SyncFields(1);
}

void CxDateTime::SyncFields(int direction) {
    if (direction == 0) m_bValid = VariantTimeToSystemTime(m_dtTime, &m_stTime) ? 1 : 0;
    else m_bValid = SystemTimeToVariantTime(&m_stTime, &m_dtTime) ? 1 : 0;
}

int CxDateTime::GetDateText(char* buffer, int size) {
    // The text starts empty, so a year before kFirstTextYear stores an empty string and returns 0.
    char text[32] = "";
    if (m_stTime.wYear >= kFirstTextYear)
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", m_stTime.wMonth, m_stTime.wDay, m_stTime.wYear);
    return Emit(buffer, size, text);
}

int CxDateTime::GetTimeText(char* buffer, int size) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", m_stTime.wHour, m_stTime.wMinute, m_stTime.wSecond);
    return Emit(buffer, size, text);
}

int CxDateTime::GetDateTimeText(char* buffer, int size) {
    char date[32], time[32], text[64];
    GetDateText(date, sizeof date);
    GetTimeText(time, sizeof time);
    // With an empty date the blank stays, so the result is a blank followed by the time.
    std::snprintf(text, sizeof text, "%s %s", date, time);
    return Emit(buffer, size, text);
}

void CxDateTime::AddMinutes(SYSTEMTIME* st, int n) {
    if (!st) return;
    // The date is left alone and nothing wraps at midnight: 00:10 with -30 gives 00:00, and 23:50
    // with 20 gives hour 24, minute 10.
    long m = static_cast<long>(st->wHour) * 60 + st->wMinute + n;
    if (m < 0) m = 0;
    st->wHour = static_cast<WORD>(m / 60);
    st->wMinute = static_cast<WORD>(m % 60);
}

void CxDateTime::AddDays(SYSTEMTIME* st, int n) {
    if (!st) return;
    SYSTEMTIME day = *st;
    day.wHour = day.wMinute = day.wSecond = day.wMilliseconds = 0;
    double ole;
    // The conversion serves only as a test that the date is valid; its result is not used. The
    // clock fields were cleared in the copy so that they cannot decide the outcome. A rejected
    // date leaves st unchanged.
    if (!SystemTimeToVariantTime(&day, &ole)) return;
    // Working on a running day number lets month and year ends carry by themselves: 31 January
    // plus 1 gives 1 February.
    int64_t z = qb::time::DaysFromCivil(day.wYear, day.wMonth, day.wDay) + n;
    int y;
    unsigned m, d;
    qb::time::CivilFromDays(z, &y, &m, &d);
    // OLE dates cover the years 100 to 9999; a result outside them leaves st unchanged.
    if (y < 100 || y > 9999) return;
    st->wYear = static_cast<WORD>(y);
    st->wMonth = static_cast<WORD>(m);
    st->wDay = static_cast<WORD>(d);
    st->wDayOfWeek = static_cast<WORD>(qb::time::WeekdayFromDays(z));
    // A successful call also resets the time to midnight, even for n = 0.
    st->wHour = st->wMinute = st->wSecond = st->wMilliseconds = 0;
}

int CxDateTime::DiffMinutes(const SYSTEMTIME* a, const SYSTEMTIME* b) {
    // Dates play no part: 10:30 against 09:15 gives 75, whatever the days. A null pointer counts
    // as minute 0.
    return GetMinuteOfDay(a) - GetMinuteOfDay(b);
}

int CxDateTime::GetMinuteOfDay(const SYSTEMTIME* st) { return st ? st->wHour * 60 + st->wMinute : 0; }

void CxDateTime::SetMinuteOfDay(int minutes, SYSTEMTIME* st) {
    if (!st) return;
    if (minutes < 0) minutes = 0;
    st->wHour = static_cast<WORD>(minutes / 60);
    st->wMinute = static_cast<WORD>(minutes % 60);
}

int CxDateTime::GetDaysOfMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The check also guards the table index below; callers see 0 for a month outside 1 to 12.
    if (month < 1 || month > 12) return 0;
    return (month == 2 && IsLeapYear(year)) ? 29 : kDays[month - 1];
}

// 2000 and 2024 are leap years, 1900 is not.
bool CxDateTime::IsLeapYear(int year) { return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0); }

void CxDateTime::VariantTimeToTimeT(double oleDate, time_t* out) {
    if (!out) return;
    SYSTEMTIME st{};
    VariantTimeToSystemTime(oleDate, &st);
    tm parts{};
    parts.tm_sec = st.wSecond;
    parts.tm_min = st.wMinute;
    parts.tm_hour = st.wHour;
    parts.tm_mday = st.wDay;
    parts.tm_mon = st.wMonth - 1;
    parts.tm_year = st.wYear - 1900;
    // A negative value makes mktime work out itself whether daylight saving time applies.
    parts.tm_isdst = -1;
    *out = mktime(&parts);
}

bool CxDateTime::TimeTToVariantTime(time_t t, double* out) {
    if (!out) return false;
    tm parts{};
    if (!localtime_r(&t, &parts)) return false;
    // Starting from zeros matters for the milliseconds, which tm does not carry.
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(parts.tm_year + 1900);
    st.wMonth = static_cast<WORD>(parts.tm_mon + 1);
    st.wDayOfWeek = static_cast<WORD>(parts.tm_wday);
    st.wDay = static_cast<WORD>(parts.tm_mday);
    st.wHour = static_cast<WORD>(parts.tm_hour);
    st.wMinute = static_cast<WORD>(parts.tm_min);
    st.wSecond = static_cast<WORD>(parts.tm_sec);
    return SystemTimeToVariantTime(&st, out) != 0;
}
