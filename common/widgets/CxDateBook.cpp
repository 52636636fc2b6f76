/*
 * Keeps copies of one day's events and hands them, with the day and the first visible row, to the
 * layout and drawing functions of qb::dbk. Events are tested against the current day as they are
 * added, so the day has to be set before the events go in; changing it later leaves the old copies
 * in the list. Painting and sizing build their view of the list afresh, and scrolling keeps the
 * first row and the bar's position equal.
 */
#include "common/widgets/CxDateBook.h"

#include <cstdlib>
#include <cstring>

#include "common/misc/WinUtil.h"
#include "common/model/CommDateMgr.h"
#include "common/widgets/CalendarView.h"
#include "platform/win/oletime.h"

CxDateBook::CxDateBook() {
    setObjectName(QStringLiteral("CxDateBook"));
    GetLocalTime(&m_stDay);
}

CxDateBook::~CxDateBook() { ClearEvents(); }

bool CxDateBook::SetDate(const SYSTEMTIME* day) {
    if (!day || !qb::cal::IsValidDate(*day)) return false;
    m_stDay = qb::cal::AddDays(*day, 0);  // also sets the weekday
    return true;
}

bool CxDateBook::AddEvent(const tagCommDateRec* rec) {
    if (!rec || !CommDateMgr::OccursOnDate(rec, &m_stDay)) return false;
    if (FindEvent(rec) >= 0) return true;
    auto* copy = static_cast<tagCommDateRec*>(std::malloc(sizeof(tagCommDateRec)));
    if (!copy) return false;
    std::memcpy(copy, rec, sizeof(tagCommDateRec));
    // The bitwise copy still carries the record's blob and partner pointers; clearing them keeps
    // the copy from depending on either once the record is gone.
    copy->pBlob = nullptr;
    copy->dwBlobSize = 0;
    copy->pPartner = nullptr;
    if (!m_events.Add(copy)) {
        std::free(copy);
        return false;
    }
    return true;
}

int CxDateBook::FindEvent(const tagCommDateRec* rec) {
    if (!rec) return -1;
    int index = 0;
    for (auto* e = static_cast<tagCommDateRec*>(m_events.GetFirst()); e;
         e = static_cast<tagCommDateRec*>(m_events.GetNext()), ++index) {
        if (std::strncmp(e->szDescription, rec->szDescription, sizeof e->szDescription) != 0) continue;
        // Two all-day events match whatever their times say; any other pair, even an all-day and a
        // timed event, needs equal start and end times of day. Dates are not compared.
        bool bothAllDay = e->nAllDay != 0 && rec->nAllDay != 0;
        bool sameTimes = CompareSystemTimeOfDay(&e->stStart, &rec->stStart) == 0 &&
                         CompareSystemTimeOfDay(&e->stEnd, &rec->stEnd) == 0;
        if (bothAllDay || sameTimes) return index;
    }
    return -1;
}

void CxDateBook::ClearEvents() { m_events.RemoveAll(true); }

const tagCommDateRec* CxDateBook::GetEvent(int index) {
    if (index < 0) return nullptr;
    return static_cast<const tagCommDateRec*>(m_events.GetAt(static_cast<uint32_t>(index)));
}

std::vector<qb::dbk::Event> CxDateBook::ViewEvents() {
    std::vector<qb::dbk::Event> out;
    out.reserve(m_events.GetCount());
    for (auto* e = static_cast<tagCommDateRec*>(m_events.GetFirst()); e;
         e = static_cast<tagCommDateRec*>(m_events.GetNext())) {
        qb::dbk::Event v;
        v.text.assign(e->szDescription, strnlen(e->szDescription, sizeof e->szDescription));
        v.allDay = e->nAllDay != 0;
        v.start = e->stStart;
        v.end = e->stEnd;
        out.push_back(std::move(v));
    }
    return out;
}

qb::dbk::PaintState CxDateBook::PaintStateNow(const std::vector<qb::dbk::Event>* events) const {
    qb::dbk::PaintState s;
    // The state only borrows the event vector, which has to live until the painting is done.
    s.day = m_stDay;
    s.events = events;
    s.firstRow = m_nFirstRow;
    return s;
}

int CxDateBook::OnPaint(WPARAM, LPARAM) {
    std::vector<qb::dbk::Event> events = ViewEvents();
    std::array<int, qb::dbk::kRows> counts = qb::dbk::RowCounts(events);
    // Stored before the canvas check, so a call outside a paint event still updates the row
    // counts.
    std::copy(counts.begin(), counts.end(), m_nRowCount);
    if (qb::ui::Canvas* canvas = PaintCanvas()) {
        qb::dbk::Paint(*canvas, ClientWidth(), ClientHeight(), PaintStateNow(&events));
    }
    return 0;
}

int CxDateBook::OnSize(WPARAM, LPARAM) {
    std::vector<qb::dbk::Event> events = ViewEvents();
    // The header and the all-day band come off the height first, so more all-day events mean fewer
    // rows in view and a longer scroll range.
    int area = ClientHeight() - qb::dbk::EventTop(qb::dbk::AllDayCount(events));
    qb::dbk::ScrollState s = qb::dbk::SizeScroll(area, m_nFirstRow);
    SetScrollRange(SB_VERT, 0, s.max, true);
    m_nFirstRow = s.firstRow;
    SetScrollPos(SB_VERT, m_nFirstRow, true);
    Refresh(false);
    return 0;
}

int CxDateBook::OnVScroll(WPARAM wParam, LPARAM) {
    int min = 0, max = 0;
    GetScrollRange(SB_VERT, &min, &max);
    int pos = qb::dbk::ScrollRequest(LOWORD(wParam), m_nFirstRow, max);
    if (pos != m_nFirstRow) {
        // This call also tells ScrollAction that the move was accepted; without it the base class
        // would put the bar back.
        SetScrollPos(SB_VERT, pos, true);
        m_nFirstRow = pos;
        Refresh(false);
    }
    return 0;
}
