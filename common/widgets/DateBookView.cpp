/*
 * Lays out and draws one day as half-hour rows below a band of all-day events. The layout
 * functions keep no state: they work from the event list and the sizes given, and each box carries
 * the index of its event so that Paint can find the text. RowCounts and TimedBoxes have to agree
 * on which rows an event covers, since the counts set the column widths. Paint goes from
 * background to foreground, so the event boxes come last.
 */
#include "common/widgets/DateBookView.h"

#include <algorithm>
#include <cstdio>

#include "common/misc/WinUtil.h"
#include "common/widgets/CalendarView.h"
#include "platform/win/winmsg.h"

using qb::ui::DT_CENTER;
using qb::ui::DT_RIGHT;
using qb::ui::DT_SINGLELINE;
using qb::ui::DT_VCENTER;

namespace qb::dbk {

// Rounds down to the half hour: 13:29 is row 26 and 13:45 is row 27.
int RowOf(const SYSTEMTIME& t) { return 2 * t.wHour + (t.wMinute >= 30 ? 1 : 0); }

int AllDayCount(const std::vector<Event>& events) {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [](const Event& e) { return e.allDay; }));
}

// The band keeps the height of one row even when there is no all-day event.
int BandHeight(int allDayCount) { return kAllDayRowHeight * std::max(1, allDayCount); }
int EventTop(int allDayCount) { return kHeaderHeight + BandHeight(allDayCount); }
// The extra row covers one cut off at the bottom: room for two and a half rows gives 3.
int VisibleRows(int height, int eventTop) { return (height - eventTop) / kRowHeight + 1; }

COLORREF RowColour(int row) {
    return row >= kFirstWorkRow && row <= kLastWorkRow ? kWorkRowColour : kOtherRowColour;
}

std::array<int, kRows> RowCounts(const std::vector<Event>& events) {
    std::array<int, kRows> counts{};
    for (const Event& e : events) {
        if (e.allDay) continue;
        int s = RowOf(e.start), end = RowOf(e.end);
        // The end row is exclusive: 9:00 to 10:30 counts in rows 18, 19 and 20, not 21.
        for (int r = std::max(0, s); r < end && r < kRows; ++r) ++counts[r];
    }
    return counts;
}

std::vector<Box> AllDayBoxes(const std::vector<Event>& events, int width) {
    std::vector<Box> boxes;
    int k = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        if (!events[i].allDay) continue;
        // The row in the band follows k, which counts all-day events only, while i stays the index
        // in the full list.
        boxes.push_back(Box{RECT{kHourWidth, kHeaderHeight + kAllDayRowHeight * k, width,
                                 kHeaderHeight + kAllDayRowHeight * (k + 1)},
                            i});
        ++k;
    }
    return boxes;
}

std::vector<Box> TimedBoxes(const std::vector<Event>& events, int width, int height, int firstRow) {
    std::vector<Box> boxes;
    const int top = EventTop(AllDayCount(events));
    const std::array<int, kRows> counts = RowCounts(events);
    const int visible = VisibleRows(height, top);
    for (int k = 0; k < visible; ++k) {
        int r = firstRow + k;
        if (r < 0) continue;
        if (r >= kRows) break;
        int n = counts[r];
        if (n <= 0) continue;
        int y = top + kRowHeight * k;
        // The width comes from the row where the box begins and holds for its full height. With
        // 300 pixels, an event alone in row 18 gets all 300; a second one starting in row 19 gets
        // 150, and its box lies over the first.
        int cw = (width - kEventLeft) / n;
        int column = 0;
        for (size_t i = 0; i < events.size(); ++i) {
            const Event& e = events[i];
            if (e.allDay) continue;
            int s = RowOf(e.start), end = RowOf(e.end);
            // RowCounts gives such an event no row, so it must not take a column here either;
            // otherwise the columns could outnumber n and run past the right edge.
            if (end <= s) continue;
            // An event that began above the view gets its box at the first visible row, with only
            // the remaining height: rows 18 to 23 seen from row 20 leave 4 rows, or 84 pixels.
            bool startsHere = s == r || (r == firstRow && s < r && r < end);
            if (startsHere) {
                RECT box{kEventLeft + column * cw, y, kEventLeft + (column + 1) * cw, y + 21 * (end - r)};
                boxes.push_back(Box{qb::ui::InflateRect(box, -1, -1), i});
                ++column;
            } else if (s < r && r < end) {
                // An event continuing from a row above has its box already but still takes a
                // column, which moves later events in the list to the right.
                ++column;
            }
        }
    }
    return boxes;
}

ScrollState SizeScroll(int areaHeight, int firstRow) {
    int a = areaHeight / kRowHeight;
    if (a > kRows) return ScrollState{0, 0};
    // The last position puts the final row at the bottom: with 20 whole rows in view max is 28,
    // and a first row of 35 is pulled back to 28.
    int max = kRows - a;
    return ScrollState{max, std::clamp(firstRow, 0, max)};
}

int ScrollRequest(int request, int pos, int max) {
    switch (request) {
        case SB_LINEUP: return std::max(0, pos - 1);
        case SB_LINEDOWN: return std::min(max, pos + 1);
        case SB_PAGEUP: return pos < kPageRows ? 0 : pos - kPageRows;
        case SB_PAGEDOWN: return pos > max - kPageRows ? max : pos + kPageRows;
        case SB_TOP: return 0;
        case SB_BOTTOM: return max;
        // Other requests, the thumb ones included, keep the position, which OnVScroll takes as
        // nothing to do.
        default: return pos;
    }
}

namespace {

void EventBox(qb::ui::Canvas& c, const RECT& box, const std::string& text, const qb::ui::FontSpec& font) {
    c.FillRect(box, RGB(255, 255, 255));
    c.FrameRect(box, kEventFrameColour);
    c.Text(text.c_str(), box, DT_CENTER | DT_VCENTER | DT_SINGLELINE, font, RGB(0, 0, 0));
}

}  // namespace

void Paint(qb::ui::Canvas& c, int width, int height, const PaintState& s) {
    static const std::vector<Event> kNone;
    const std::vector<Event>& events = s.events ? *s.events : kNone;
    const int allDay = AllDayCount(events);
    const int top = EventTop(allDay);

    c.FillRect(RECT{0, 0, width, height}, qb::ui::kDarkGreyBrush);

    // Header with the long date.
    RECT header{0, 0, width, kHeaderHeight};
    c.ButtonFace(header);
    char date[64] = "";
    SYSTEMTIME day = s.day;
    if (qb::cal::IsValidDate(day)) day = qb::cal::AddDays(day, 0);  // the weekday from the date
    if (GetLongDateText(&day, date, sizeof date)) {
        c.Text(date, header, DT_CENTER | DT_VCENTER | DT_SINGLELINE, s.headerFont, RGB(0, 0, 0));
    }

    // All-day band, one row per all-day event.
    c.FillRect(RECT{kHourWidth, kHeaderHeight, width, kHeaderHeight + BandHeight(allDay) + 1}, kBandColour);
    for (const Box& b : AllDayBoxes(events, width)) EventBox(c, b.rect, events[b.event].text, s.textFont);

    // Hour column.
    const int visible = VisibleRows(height, top);
    c.FillRect(RECT{0, kHeaderHeight, kHourWidth, height}, kHourColumnColour);
    for (int k = 0; k < visible; ++k) {
        int r = s.firstRow + k;
        if (r < 0) continue;
        if (r >= kRows) break;  // nothing below 23:30
        int y = top + kRowHeight * k;
        if (r % 2 == 0) {
            char hour[8];
            std::snprintf(hour, sizeof hour, "%d", r / 2);
            c.Text(hour, RECT{0, y, 30, y + 40}, DT_RIGHT | DT_SINGLELINE, s.hourFont, RGB(0, 0, 0));
            c.Line(10, y, kHourWidth, y, kLineColour);
        } else {
            // The minutes of an hour are drawn with the odd row after it, in the 20 pixels above
            // that row's line: row 18 writes 9 and row 19 adds the 00 to its right.
            c.Text("00", RECT{32, y - 20, kHourWidth, y}, DT_CENTER | DT_VCENTER | DT_SINGLELINE, s.textFont,
                   RGB(0, 0, 0));
            c.Line(32, y, kHourWidth, y, kLineColour);
        }
    }

    // Event area: the white strip and the half-hour rows.
    c.FillRect(RECT{kStripLeft, top + 1, kEventLeft, height}, RGB(255, 255, 255));
    for (int k = 0; k < visible; ++k) {
        int r = s.firstRow + k;
        if (r < 0) continue;
        if (r >= kRows) break;
        int y = top + kRowHeight * k;
        c.FillRect(RECT{kEventLeft, y, width, y + 21}, RowColour(r));
    }
    // Drawn after the row colours, which would otherwise paint over the boxes; where boxes
    // overlap, the one starting in the later row ends up on top.
    for (const Box& b : TimedBoxes(events, width, height, s.firstRow)) {
        EventBox(c, b.rect, events[b.event].text, s.textFont);
    }
}

}  // namespace qb::dbk
