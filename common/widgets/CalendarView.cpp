/*
 * Works out the layout, dates and drawing of a month calendar from its arguments alone, keeping no
 * state between calls. A click goes from HitTest to a cell or an arrow and from there to a date,
 * while Paint walks the same 42 days from GridStart. Both sides use the same column width, cell
 * height and grid origin, so a change to one of these moves the drawn cells and the clickable ones
 * together.
 */
#include "common/widgets/CalendarView.h"

#include <cstdio>

#include "common/misc/CxDateTime.h"
#include "platform/win/oletime.h"

using qb::ui::Canvas;
using qb::ui::DT_CENTER;
using qb::ui::DT_LEFT;
using qb::ui::DT_SINGLELINE;
using qb::ui::DT_VCENTER;

namespace qb::cal {

RECT HeaderRect(int width) { return RECT{0, 0, width, kHeaderHeight}; }
RECT PrevArrowRect() { return RECT{10, 4, 26, 20}; }
RECT NextArrowRect(int width) { return RECT{width - 26, 4, width - 10, 20}; }

// Weekday 1 starts one whole column in, not at the grid's left edge. With width 240 the column is
// 30 wide, so the Sunday name starts at 30, the middle of the Sunday cell (15 to 45).
RECT WeekdayRect(int width, int weekday) {
    int w = ColumnWidth(width);
    return RECT{weekday * w, kWeekdayTop, (weekday + 1) * w, kWeekdayBottom};
}

// Width 240 and height 233 give 30 by 30 cells; the last one, row 5 and column 6, is (195, 198,
// 225, 228). Remainders of the divisions are left over at the right and bottom.
RECT CellRect(int width, int height, int row, int col) {
    int w = ColumnWidth(width), h = CellHeight(height);
    return RECT{kGridLeft + col * w, kGridTop + row * h, kGridLeft + (col + 1) * w, kGridTop + (row + 1) * h};
}

bool IsValidDate(const SYSTEMTIME& st) {
    // The month must be in range before it is passed to GetDaysOfMonth below.
    if (st.wYear < 1601 || st.wYear > 30827 || st.wMonth < 1 || st.wMonth > 12) return false;
    return st.wDay >= 1 && st.wDay <= CxDateTime::GetDaysOfMonth(st.wYear, st.wMonth);
}

SYSTEMTIME AddDays(const SYSTEMTIME& st, int days) {
    // Going through a running day number makes month ends and leap years need no special case: 31
    // January plus 1 comes back as 1 February.
    int64_t n = qb::time::DaysFromCivil(st.wYear, st.wMonth, st.wDay) + days;
    int y = 0;
    unsigned m = 0, d = 0;
    qb::time::CivilFromDays(n, &y, &m, &d);
    SYSTEMTIME out = st;
    out.wYear = static_cast<WORD>(y);
    out.wMonth = static_cast<WORD>(m);
    out.wDay = static_cast<WORD>(d);
    out.wDayOfWeek = static_cast<WORD>(qb::time::WeekdayFromDays(n));
    return out;
}

SYSTEMTIME GridStart(const SYSTEMTIME& selected) {
    SYSTEMTIME first = selected;
    first.wDay = 1;
    // Sunday is 0, so the weekday is also the number of days to step back. A first on a Wednesday
    // starts the grid 3 days earlier; a first on a Sunday is itself the top left cell.
    int weekday = qb::time::WeekdayFromDays(qb::time::DaysFromCivil(first.wYear, first.wMonth, 1));
    return AddDays(first, -weekday);
}

SYSTEMTIME GridDay(const SYSTEMTIME& selected, int row, int col) {
    return AddDays(GridStart(selected), row * kColumns + col);
}

Hit HitTest(int width, int height, int x, int y) {
    int w = ColumnWidth(width), h = CellHeight(height);
    Hit hit;
    // The size tests protect the divisions below: a width under 8 or a height under 59 leaves no
    // positive cell size. The arrows can still be hit then.
    if (w > 0 && h > 0 && x >= kGridLeft && x < kGridLeft + kColumns * w && y >= kGridTop &&
        y < kGridTop + kRows * h) {
        hit.kind = HitKind::Day;
        hit.row = (y - kGridTop) / h;
        hit.col = (x - kGridLeft) / w;
        return hit;
    }
    if (qb::ui::PtInRect(HeaderRect(width), x, y)) {
        if (qb::ui::PtInRect(PrevArrowRect(), x, y)) hit.kind = HitKind::PrevArrow;
        else if (qb::ui::PtInRect(NextArrowRect(width), x, y)) hit.kind = HitKind::NextArrow;
    }
    return hit;
}

bool DateForClick(const SYSTEMTIME& selected, int width, int height, int x, int y, SYSTEMTIME* out) {
    Hit hit = HitTest(width, height, x, y);
    switch (hit.kind) {
        case HitKind::Day: *out = GridDay(selected, hit.row, hit.col); return true;
        // An arrow moves by 30 days, not by a calendar month, so 31 March goes back to 1 March and
        // the month shown stays the same. When nothing is hit, out is left untouched.
        case HitKind::PrevArrow: *out = AddDays(selected, -kArrowDays); return true;
        case HitKind::NextArrow: *out = AddDays(selected, kArrowDays); return true;
        case HitKind::Nothing: break;
    }
    return false;
}

void Paint(Canvas& c, int width, int height, const PaintState& s) {
    c.FillRect(RECT{0, 0, width, height}, s.background);

    // Header: month and year between the two arrows.
    RECT header = HeaderRect(width);
    c.ButtonFace(header);
    char title[48];
    const char* month = s.monthNames && s.selected.wMonth >= 1 && s.selected.wMonth <= 12
                            ? s.monthNames[s.selected.wMonth - 1]
                            : "";
    std::snprintf(title, sizeof title, "%s %d", month, s.selected.wYear);
    c.Text(title, header, DT_CENTER | DT_VCENTER | DT_SINGLELINE, s.headerFont, kHeaderTextColour);
    c.MenuArrow(PrevArrowRect(), false);
    c.MenuArrow(NextArrowRect(width), true);

    // Weekday names and the line under them.
    for (int i = 1; i <= 7; ++i) {
        const char* name = s.weekdayNames ? s.weekdayNames[i - 1] : "";
        c.Text(name, WeekdayRect(width, i), DT_LEFT | DT_VCENTER | DT_SINGLELINE, s.dayFont, RGB(0, 0, 0));
    }
    c.Line(3, kWeekdayBottom, width - 3, kWeekdayBottom, kGreyColour);

    // The grid.
    SYSTEMTIME day = GridStart(s.selected);
    for (int row = 0; row < kRows; ++row) {
        // The date advances with the column and is not reset per row, so it runs on through all
        // six weeks.
        for (int col = 0; col < kColumns; ++col, day = AddDays(day, 1)) {
            RECT cell = CellRect(width, height, row, col);
            // Days of the neighbouring months are asked about too; an empty dayState counts as
            // false and is not called.
            const qb::ui::FontSpec& font = s.dayState && s.dayState(day) ? s.eventDayFont : s.dayFont;
            COLORREF text;
            bool inMonth = day.wMonth == s.selected.wMonth && day.wYear == s.selected.wYear;
            if (!inMonth) {
                text = kGreyColour;
            } else {
                if (day.wDay == s.today.wDay && day.wMonth == s.today.wMonth && day.wYear == s.today.wYear) {
                    c.FrameRect(cell, kTodayFrameColour);
                }
                if (day.wDay == s.selected.wDay) {
                    // The fill is one pixel smaller on each side, so today's frame, drawn just
                    // before, still shows when today is selected. Comparing the day number is
                    // enough here because the month and year already match.
                    c.FillRect(qb::ui::InflateRect(cell, -1, -1), kSelectedColour);
                    text = RGB(255, 255, 255);
                } else if (col == 0) {
                    text = kSundayColour;
                } else if (col == 6) {
                    text = kSaturdayColour;
                } else {
                    text = RGB(0, 0, 0);
                }
            }
            char number[8];
            std::snprintf(number, sizeof number, "%d", day.wDay);
            c.Text(number, cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE, font, text);
        }
    }
}

}  // namespace qb::cal
