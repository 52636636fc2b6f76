// Palm time values: the .dat files store dates and times as 32-bit time_t
// values (seconds since 1970-01-01 00:00:00 UTC), read and shown in the
// computer's local time zone. PmTime wraps one value and gives its parts,
// texts and SYSTEMTIME forms through the C runtime's local-time functions.
//
// A negative value has no local-time breakdown (as on the Palm Desktop
// platform, whose runtime does not break down times before 1970): its parts
// are 0, its texts fail.
#pragma once

#include <cstdint>
#include <ctime>

#include "platform/win/wintypes.h"

// A time value as the files store it.
typedef int32_t pmtime_t;

class PmTime {
public:
    // The value; 0 means the current time, so the instant 0 cannot be held
    // this way (SetTime(0) holds it).
    explicit PmTime(pmtime_t value);
    // A local date and time (month 1..12), daylight saving decided by mktime.
    PmTime(int year, int month, int day, int hour, int minute, int second);
    ~PmTime() = default;

    void SetTime(pmtime_t value);
    pmtime_t GetTime() const { return m_tTime; }

    // Broken-down local time of the value, null when it has none.
    const struct tm* GetLocalTm();
    // Four-digit year, 1..12, day of month; 0 without a breakdown.
    int GetYear();
    int GetMonth();
    int GetDay();
    // "%02d/%02d/%04d" month/day/year; false for a null buffer, size 0, no
    // breakdown, or a text that does not fit with its NUL (buffer empty).
    bool GetDateText(char* buffer, uint32_t size);
    // "%02d:%02d:%02d" on the 24-hour clock.
    bool GetTimeText(char* buffer, uint32_t size);
    // The local time of year, month, day, hour, minute and second. False for
    // null and for a time the 32-bit value cannot hold (the value is then -1).
    bool FromSystemTime(const SYSTEMTIME* st);
    // False for null or without a breakdown; weekday and milliseconds 0.
    bool ToSystemTime(SYSTEMTIME* st);

    // mktime of a local date and time, -1 when it does not fit in 32 bits.
    static pmtime_t MakeLocal(int year, int month, int day, int hour, int minute, int second);

private:
    pmtime_t m_tTime;
    struct tm* m_pTm;  // points at m_tm after a successful breakdown
    struct tm m_tm;
};
