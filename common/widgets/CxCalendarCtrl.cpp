/*
 * Keeps the selected date, the names and the callbacks of a month calendar and leaves geometry and
 * drawing to qb::cal. A click becomes a date and goes through SetDate, which checks and stores it,
 * asks for a repaint and then notifies. Each paint builds a new PaintState that points at the
 * control's own name tables, so it must not be used after the control is gone.
 */
#include "common/widgets/CxCalendarCtrl.h"

#include <QPointer>

#include "platform/win/oletime.h"
#include "platform/win/strutil.h"

namespace {

const char* const kDefaultMonths[12] = {"January", "Febrary", "March",     "April",   "May",      "June",
                                        "July",    "August",  "September", "October", "November", "December"};
const char* const kDefaultWeekdays[7] = {"S", "M", "T", "W", "T", "F", "S"};

SYSTEMTIME Today() {
    SYSTEMTIME st{};
    GetLocalTime(&st);
    return st;
}

}  // namespace

CxCalendarCtrl::CxCalendarCtrl() : m_stDate(Today()), m_crBack(qb::ui::kWindowColour) {
    setObjectName(QStringLiteral("CxCalendarCtrl"));
    for (int i = 0; i < 12; ++i) qb::CopyText(m_szMonth[i], kDefaultMonths[i]);
    for (int i = 0; i < 7; ++i) qb::CopyText(m_szWeekday[i], kDefaultWeekdays[i]);
}

CxCalendarCtrl::~CxCalendarCtrl() = default;

bool CxCalendarCtrl::SetDate(const SYSTEMTIME* date, bool notify) {
    if (!date || !qb::cal::IsValidDate(*date)) return false;
    m_stDate = qb::cal::AddDays(*date, 0);  // also sets the weekday
    Refresh(false);
    if (notify) {
        // A slot on dateChanged may delete the control; the guarded pointer is then null and the
        // callback is skipped. The copy keeps the callback's date the one of this change even if a
        // slot calls SetDate again.
        QPointer<CxCalendarCtrl> self(this);
        SYSTEMTIME copy = m_stDate;
        emit dateChanged(kDateChangedCode, m_nId);
        if (self && m_pDateChanged) m_pDateChanged(this, &copy, m_pUserData);
    }
    return true;
}

void CxCalendarCtrl::SetMonthName(int month, const char* text) {
    if (month < 1 || month > 12) return;
    qb::CopyText(m_szMonth[month - 1], text && *text ? text : kDefaultMonths[month - 1]);
}

bool CxCalendarCtrl::GetMonthName(int month, char* buffer, int size) const {
    if (month < 1 || month > 12 || !buffer || size <= 0) return false;
    qb::CopyText(buffer, static_cast<size_t>(size), m_szMonth[month - 1]);
    return true;
}

void CxCalendarCtrl::SetWeekdayName(int day, const char* text) {
    if (day < 1 || day > 7) return;
    qb::CopyText(m_szWeekday[day - 1], text && *text ? text : kDefaultWeekdays[day - 1]);
}

bool CxCalendarCtrl::GetWeekdayName(int day, char* buffer, int size) const {
    if (day < 1 || day > 7 || !buffer || size <= 0) return false;
    qb::CopyText(buffer, static_cast<size_t>(size), m_szWeekday[day - 1]);
    return true;
}

qb::cal::PaintState CxCalendarCtrl::PaintStateNow() const {
    qb::cal::PaintState s;
    s.selected = m_stDate;
    // Read anew for each paint, so today's frame moves with the first paint after midnight.
    s.today = Today();
    s.monthNames = m_szMonth;
    s.weekdayNames = m_szWeekday;
    s.background = m_crBack;
    if (m_pDayState) {
        // Both are captured by value, so a state already taken keeps its callback and user data
        // when the setters are called later.
        DayStateCallback cb = m_pDayState;
        void* user = m_pUserData;
        s.dayState = [cb, user](const SYSTEMTIME& day) { return cb(&day, user); };
    }
    return s;
}

int CxCalendarCtrl::OnLButtonDown(WPARAM, LPARAM lParam) {
    SYSTEMTIME picked{};
    if (qb::cal::DateForClick(m_stDate, ClientWidth(), ClientHeight(), GET_X_LPARAM(lParam),
                              GET_Y_LPARAM(lParam), &picked)) {
        // SetDate checks the date again: the back arrow on 1 January 1601 leads into 1600, so it
        // is refused and nothing changes.
        SetDate(&picked, true);
    }
    return 0;
}

int CxCalendarCtrl::OnPaint(WPARAM, LPARAM) {
    if (qb::ui::Canvas* canvas = PaintCanvas()) {
        qb::cal::Paint(*canvas, ClientWidth(), ClientHeight(), PaintStateNow());
    }
    return 0;
}

int CxCalendarCtrl::OnSize(WPARAM, LPARAM) {
    Refresh(false);
    return 0;
}
