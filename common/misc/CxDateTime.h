// CxDateTime: one point in time held both as an OLE date (days since
// 1899-12-30, fraction = time of day) and as a SYSTEMTIME, with conversions,
// time_t helpers and the system's text forms (month/day/year).
#pragma once

#include <ctime>

#include "platform/win/wintypes.h"

class CxDateTime {
public:
    CxDateTime();  // the current local time
    explicit CxDateTime(const double& oleDate);
    virtual ~CxDateTime() = default;

    void SetVariantTime(double oleDate);
    void SetSysTime(const SYSTEMTIME* st);
    void SetTimeT(time_t t);
    SYSTEMTIME* GetSysTime() { return &m_stTime; }
    double GetVariantTime() const { return m_dtTime; }
    bool IsValid() const { return m_bValid != 0; }

    // 0: SYSTEMTIME from the OLE date; 1: OLE date from the SYSTEMTIME.
    void SyncFields(int direction);

    // "%02d/%02d/%04d" (month/day/year); empty for a year before 1931, which
    // stands for "no date".
    int GetDateText(char* buffer, int size);
    // "%02d:%02d:%02d".
    int GetTimeText(char* buffer, int size);
    // The date text, a blank and the time text.
    int GetDateTimeText(char* buffer, int size);

    static void AddMinutes(SYSTEMTIME* st, int n);
    static void AddDays(SYSTEMTIME* st, int n);
    static int DiffMinutes(const SYSTEMTIME* a, const SYSTEMTIME* b);
    static int GetMinuteOfDay(const SYSTEMTIME* st);
    static void SetMinuteOfDay(int minutes, SYSTEMTIME* st);
    static int GetDaysOfMonth(int year, int month);
    static bool IsLeapYear(int year);
    static void VariantTimeToTimeT(double oleDate, time_t* out);
    static bool TimeTToVariantTime(time_t t, double* out);

    // The earliest year whose dates have a text form.
    static constexpr int kFirstTextYear = 1931;

private:
    double m_dtTime;
    SYSTEMTIME m_stTime;
    BYTE m_bValid;
};
