/*
 * Converts a 32-bit time value to local calendar parts and back, with mktime one way and
 * localtime_r the other. The part getters, the texts and ToSystemTime go through GetLocalTm, which
 * redoes the breakdown from m_tTime at each call. The pointer it returns refers to the object's
 * own m_tm, so a later call on the same object overwrites what it points at.
 */
#include "common/palm/PalmTime.h"

#include <cstdio>
#include <cstring>

PmTime::PmTime(pmtime_t value) : m_tTime(value), m_pTm(nullptr), m_tm{} {
    if (value == 0) m_tTime = static_cast<pmtime_t>(std::time(nullptr));
}

PmTime::PmTime(int year, int month, int day, int hour, int minute, int second)
    : m_tTime(MakeLocal(year, month, day, hour, minute, second)), m_pTm(nullptr), m_tm{} {}

void PmTime::SetTime(pmtime_t value) {
    m_tTime = value;
    m_pTm = nullptr;
}

// mktime normalises parts outside their range instead of refusing them: 31 April comes back as 1
// May.
pmtime_t PmTime::MakeLocal(int year, int month, int day, int hour, int minute, int second) {
    struct tm t{};
    // struct tm counts years from 1900 and months from 0, so March 2024 goes in as 124 and 2.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // With 0 here a summer time would be read as standard time and come out an hour off.
    t.tm_isdst = -1;
    time_t v = std::mktime(&t);
    // The range is checked before the narrowing cast, which would otherwise wrap dates after
    // January 2038. The error value -1 is also the last second before 1970, so that instant counts
    // as a failure.
    if (v == static_cast<time_t>(-1) || v < INT32_MIN || v > INT32_MAX) return -1;
    return static_cast<pmtime_t>(v);
}

const struct tm* PmTime::GetLocalTm() {
    m_pTm = nullptr;
    // localtime_r can break down negative values itself, so this test is what keeps times before
    // 1970 without parts.
    if (m_tTime < 0) return nullptr;
    time_t v = m_tTime;
    if (localtime_r(&v, &m_tm)) m_pTm = &m_tm;
    return m_pTm;
}

int PmTime::GetYear() {
    const struct tm* t = GetLocalTm();
    return t ? t->tm_year + 1900 : 0;
}

int PmTime::GetMonth() {
    const struct tm* t = GetLocalTm();
    return t ? t->tm_mon + 1 : 0;
}

int PmTime::GetDay() {
    const struct tm* t = GetLocalTm();
    return t ? t->tm_mday : 0;
}

namespace {

// Copies the whole text or leaves the buffer empty, with no truncation. n is the length without
// the NUL, so a ten-character date needs a size of 11. The callers have already ruled out a null
// buffer and size 0, which the first write relies on.
bool Put(const char* text, int n, char* buffer, uint32_t size) {
    buffer[0] = '\0';
    if (n < 0 || static_cast<uint32_t>(n) >= size) return false;
    std::memcpy(buffer, text, static_cast<size_t>(n) + 1);
    return true;
}

}  // namespace

bool PmTime::GetDateText(char* buffer, uint32_t size) {
    if (!buffer || size == 0) return false;
    buffer[0] = '\0';
    const struct tm* t = GetLocalTm();
    if (!t) return false;
    char text[64];
    int n = std::snprintf(text, sizeof text, "%02d/%02d/%04d", t->tm_mon + 1, t->tm_mday, t->tm_year + 1900);
    return Put(text, n, buffer, size);
}

bool PmTime::GetTimeText(char* buffer, uint32_t size) {
    if (!buffer || size == 0) return false;
    buffer[0] = '\0';
    const struct tm* t = GetLocalTm();
    if (!t) return false;
    char text[64];
    int n = std::snprintf(text, sizeof text, "%02d:%02d:%02d", t->tm_hour, t->tm_min, t->tm_sec);
    return Put(text, n, buffer, size);
}

bool PmTime::FromSystemTime(const SYSTEMTIME* st) {
    if (!st) return false;
    m_tTime = MakeLocal(st->wYear, st->wMonth, st->wDay, st->wHour, st->wMinute, st->wSecond);
    m_pTm = nullptr;
    return m_tTime != -1;
}

bool PmTime::ToSystemTime(SYSTEMTIME* st) {
    if (!st) return false;
    const struct tm* t = GetLocalTm();
    if (!t) return false;
    std::memset(st, 0, sizeof *st);
    st->wYear = static_cast<WORD>(t->tm_year + 1900);
    st->wMonth = static_cast<WORD>(t->tm_mon + 1);
    st->wDay = static_cast<WORD>(t->tm_mday);
    st->wHour = static_cast<WORD>(t->tm_hour);
    st->wMinute = static_cast<WORD>(t->tm_min);
    st->wSecond = static_cast<WORD>(t->tm_sec);
    return true;
}
