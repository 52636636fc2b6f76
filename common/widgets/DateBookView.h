// The day book's geometry, scrolling and painting, as plain functions.
//
// For a client area W x H: a header (0, 0, W, 28); an all-day band from x 64,
// y 28, one 24-pixel row per all-day event (at least one row); an hour column
// x 0 to 64; and the event area from the band's bottom T down, where the 48
// half-hour rows (row r starts at r / 2 o'clock) are 20 pixels apart from the
// first visible row on. Timed events are boxes from x 69, side by side when
// they share a row.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/win/wintypes.h"

namespace qb::dbk {

constexpr int kHeaderHeight = 28;
constexpr int kAllDayRowHeight = 24;
constexpr int kHourWidth = 64;
constexpr int kStripLeft = 65;
constexpr int kEventLeft = 69;
constexpr int kRowHeight = 20;
constexpr int kRows = 48;
constexpr int kFirstWorkRow = 16;  // 08:00
constexpr int kLastWorkRow = 34;   // 17:30
constexpr int kPageRows = 6;
constexpr int kInitialFirstRow = 10;  // 05:00

constexpr COLORREF kBandColour = RGB(128, 128, 128);
constexpr COLORREF kHourColumnColour = RGB(192, 224, 255);
constexpr COLORREF kOtherRowColour = RGB(192, 192, 128);
constexpr COLORREF kWorkRowColour = RGB(255, 255, 192);
constexpr COLORREF kEventFrameColour = RGB(0, 0, 192);
constexpr COLORREF kLineColour = RGB(128, 128, 128);

// What the day book needs of one event.
struct Event {
    std::string text;  // the description (ANSI)
    bool allDay = false;
    SYSTEMTIME start{};
    SYSTEMTIME end{};
};

// Half-hour row of a time: 2 x hour, plus 1 from minute 30 on.
int RowOf(const SYSTEMTIME& t);
int AllDayCount(const std::vector<Event>& events);
int BandHeight(int allDayCount);
// The top of the event area (T).
int EventTop(int allDayCount);
int VisibleRows(int height, int eventTop);
COLORREF RowColour(int row);
// How many timed events cover each half-hour row.
std::array<int, kRows> RowCounts(const std::vector<Event>& events);

struct Box {
    RECT rect;
    size_t event;  // index into the event list
};
std::vector<Box> AllDayBoxes(const std::vector<Event>& events, int width);
// Timed events as drawn for the first visible row: an event is drawn from its
// start row, or from the first visible row when it began above it; events
// that share a row split its width in list order.
std::vector<Box> TimedBoxes(const std::vector<Event>& events, int width, int height, int firstRow);

struct ScrollState {
    int max = 0;       // the range is 0 to max
    int firstRow = 0;  // also the scroll position
};
// After a resize: the event area holds a = areaHeight / 20 rows; above 48 no
// range and the first row 0, else the range 0 to 48 - a, the first row
// lowered so that no empty space is left below 23:30.
ScrollState SizeScroll(int areaHeight, int firstRow);
// The first row after a scroll request (SB_*); unknown requests keep it.
int ScrollRequest(int request, int pos, int max);

struct PaintState {
    SYSTEMTIME day{};
    const std::vector<Event>* events = nullptr;
    int firstRow = kInitialFirstRow;
    qb::ui::FontSpec headerFont{"Verdana", -11, qb::ui::FW_BOLD};
    qb::ui::FontSpec textFont{"Verdana", -10, qb::ui::FW_NORMAL};
    qb::ui::FontSpec hourFont{"Verdana", -16, qb::ui::FW_BOLD};
};

void Paint(qb::ui::Canvas& canvas, int width, int height, const PaintState& state);

}  // namespace qb::dbk
