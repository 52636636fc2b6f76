// CxDateBook: the day view of one side's calendar. A header with the long
// date, a band of all-day events, an hour column and 48 half-hour rows in
// which timed events are boxes side by side; the rows scroll. The book holds
// its own copies of the events of the day shown (without their blobs).
// Geometry and painting are in DateBookView.h.
//
// A main window fills a book with ClearEvents, SetDate, AddEvent for every
// record of its side, then Refresh.
#pragma once

#include <vector>

#include "common/misc/CxList.h"
#include "common/model/CommRecords.h"
#include "common/widgets/CxWinCtrl.h"
#include "common/widgets/DateBookView.h"

class CxDateBook : public CxWinCtrl {
public:
    CxDateBook();
    ~CxDateBook() override;

    // The day shown; false for a null or impossible date. The caller then
    // refills the events.
    bool SetDate(const SYSTEMTIME* day);
    const SYSTEMTIME* GetDate() const { return &m_stDay; }

    // False for an event that does not occur on the day shown; true without
    // change when an equal event is in the book already (FindEvent); otherwise
    // keeps a copy without the blob and returns whether that worked.
    bool AddEvent(const tagCommDateRec* rec);
    // The first copy with the same description and either both all-day or the
    // same start and end times of day; -1 when none.
    int FindEvent(const tagCommDateRec* rec);
    void ClearEvents();
    int GetEventCount() const { return static_cast<int>(m_events.GetCount()); }
    const tagCommDateRec* GetEvent(int index);

    int GetFirstRow() const { return m_nFirstRow; }
    // Timed events per half-hour row, as of the last paint.
    const int* GetRowCounts() const { return m_nRowCount; }
    // The events as the painting sees them, in list order.
    std::vector<qb::dbk::Event> ViewEvents();
    qb::dbk::PaintState PaintStateNow(const std::vector<qb::dbk::Event>* events) const;

    int OnPaint(WPARAM wParam, LPARAM lParam) override;
    int OnSize(WPARAM wParam, LPARAM lParam) override;
    int OnVScroll(WPARAM wParam, LPARAM lParam) override;

private:
    SYSTEMTIME m_stDay;
    CxList m_events;
    int m_nFirstRow = qb::dbk::kInitialFirstRow;
    int m_nRowCount[qb::dbk::kRows] = {};
};
