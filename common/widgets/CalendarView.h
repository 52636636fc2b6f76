// The month calendar's geometry, hit testing and painting, as plain functions
// of the client size, the selected date and a canvas.
//
// Layout for a client area of width W and height H, column width w = W / 8
// and cell height h = (H - 53) / 6: a header (0, 0, W, 24) with arrows in
// (10, 4, 26, 20) and (W - 26, 4, W - 10, 20), weekday names i = 1..7 in
// (i w, 24, (i + 1) w, 40), and a 6 x 7 grid of days from the Sunday on or
// before the first of the month, cell (row, col) at (15 + col w, 48 + row h).
#pragma once

#include <functional>

#include "platform/ui/Canvas.h"
#include "platform/win/wintypes.h"

namespace qb::cal {

constexpr int kHeaderHeight = 24;
constexpr int kWeekdayTop = 24;
constexpr int kWeekdayBottom = 40;
constexpr int kGridLeft = 15;
constexpr int kGridTop = 48;
constexpr int kRows = 6;
constexpr int kColumns = 7;
constexpr int kArrowDays = 30;

constexpr COLORREF kHeaderTextColour = RGB(0, 0, 128);
constexpr COLORREF kGreyColour = RGB(128, 128, 128);
constexpr COLORREF kTodayFrameColour = RGB(64, 64, 64);
constexpr COLORREF kSelectedColour = RGB(0, 0, 64);
constexpr COLORREF kSundayColour = RGB(255, 0, 0);
constexpr COLORREF kSaturdayColour = RGB(0, 0, 255);

constexpr int ColumnWidth(int width) { return width / 8; }
constexpr int CellHeight(int height) { return (height - 53) / 6; }

RECT HeaderRect(int width);
RECT PrevArrowRect();
RECT NextArrowRect(int width);
RECT WeekdayRect(int width, int weekday);  // weekday 1..7
RECT CellRect(int width, int height, int row, int col);

// True for a real calendar date (year 1601-30827, month 1-12, day within the
// month).
bool IsValidDate(const SYSTEMTIME& st);
// The date moved by whole days; the weekday is set and the time kept.
SYSTEMTIME AddDays(const SYSTEMTIME& st, int days);
// The first cell's date: the Sunday on or before the first of the month.
SYSTEMTIME GridStart(const SYSTEMTIME& selected);
SYSTEMTIME GridDay(const SYSTEMTIME& selected, int row, int col);

enum class HitKind { Nothing, Day, PrevArrow, NextArrow };
struct Hit {
    HitKind kind = HitKind::Nothing;
    int row = -1;
    int col = -1;
};
// A day is hit only inside the painted cells; in the header only the arrows.
Hit HitTest(int width, int height, int x, int y);
// The date a click picks or moves to; false when the click does nothing.
bool DateForClick(const SYSTEMTIME& selected, int width, int height, int x, int y, SYSTEMTIME* out);

struct PaintState {
    SYSTEMTIME selected{};
    SYSTEMTIME today{};
    const char (*monthNames)[16] = nullptr;    // 12 names, January first
    const char (*weekdayNames)[16] = nullptr;  // 7 names, Sunday first
    COLORREF background = qb::ui::kWindowColour;
    // Asked for every cell; true draws the day in the event-day font.
    std::function<bool(const SYSTEMTIME&)> dayState;
    qb::ui::FontSpec headerFont{"Verdana", -11, qb::ui::FW_BOLD};
    qb::ui::FontSpec dayFont{"Verdana", -10, qb::ui::FW_NORMAL};
    qb::ui::FontSpec eventDayFont{"Verdana", -10, qb::ui::FW_BOLD};
};

void Paint(qb::ui::Canvas& canvas, int width, int height, const PaintState& state);

}  // namespace qb::cal
