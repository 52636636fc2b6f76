// CxCalendarCtrl: the month calendar. A header with the month, the year and
// two arrows (30 days back and forth), a row of weekday letters and a 6 x 7
// grid of days; days for which the day-state callback answers true are bold.
// A click on a day or an arrow selects the new date and notifies: the
// dateChanged signal with code 10000 and the control's id, then the
// date-changed callback. Geometry and painting are in CalendarView.h.
#pragma once

#include <QObject>

#include "common/widgets/CalendarView.h"
#include "common/widgets/CxWinCtrl.h"

class CxCalendarCtrl : public CxWinCtrl {
    Q_OBJECT

public:
    typedef bool (*DayStateCallback)(const SYSTEMTIME* day, void* userData);
    typedef void (*DateChangedCallback)(CxCalendarCtrl* control, const SYSTEMTIME* date, void* userData);

    // The notification code of a date change (the high word of the
    // WM_COMMAND parameter).
    static constexpr int kDateChangedCode = 10000;
    static constexpr int kNameSize = 16;

    CxCalendarCtrl();
    ~CxCalendarCtrl() override;

    const SYSTEMTIME* GetDate() const { return &m_stDate; }
    // False for a null or impossible date. Otherwise takes the date, repaints
    // and, with notify, sends the notification and calls the callback.
    bool SetDate(const SYSTEMTIME* date, bool notify);

    void SetDayStateCallback(DayStateCallback callback) { m_pDayState = callback; }
    void SetDateChangedCallback(DateChangedCallback callback) { m_pDateChanged = callback; }
    void SetCallbackOwner(void* userData) { m_pUserData = userData; }

    // Names are cut to 15 characters; a null or empty name restores the
    // default; numbers out of range are ignored (the getters return false).
    void SetMonthName(int month, const char* text);
    bool GetMonthName(int month, char* buffer, int size) const;
    void SetWeekdayName(int day, const char* text);
    bool GetWeekdayName(int day, char* buffer, int size) const;

    void SetBackground(COLORREF colour) { m_crBack = colour; }
    // The control's id, reported with the notification (0 unless set).
    void SetControlId(int id) { m_nId = id; }

    int OnLButtonDown(WPARAM wParam, LPARAM lParam) override;
    int OnPaint(WPARAM wParam, LPARAM lParam) override;
    int OnSize(WPARAM wParam, LPARAM lParam) override;

    // What a paint of the current state draws (also used by OnPaint).
    qb::cal::PaintState PaintStateNow() const;

signals:
    void dateChanged(int code, int controlId);

private:
    SYSTEMTIME m_stDate;
    char m_szMonth[12][kNameSize];
    char m_szWeekday[7][kNameSize];
    COLORREF m_crBack;
    DayStateCallback m_pDayState = nullptr;
    DateChangedCallback m_pDateChanged = nullptr;
    void* m_pUserData = nullptr;
    int m_nId = 0;
};
