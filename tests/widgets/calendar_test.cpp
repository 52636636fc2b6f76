/*
 * Checks a month calendar at two levels. The first tests call the grid, hit-test and paint
 * functions directly and read the painting back from a recording canvas, so positions, colours and
 * fonts are compared without a window. Painting and hit tests are held against the same cell
 * rectangles, which ties a click to the day drawn under it. The later tests put the control on a
 * form, click into its viewport and watch the stored date, the signal, the callback and the
 * pixels.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <cstring>

#include "common/widgets/CalendarView.h"
#include "common/widgets/CxCalendarCtrl.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/QtText.h"
#include "platform/ui/RecordingCanvas.h"
#include "tests/support/QtApp.h"

using qb::ui::RecordingCanvas;
using Kind = RecordingCanvas::Kind;

namespace {

// The weekday stays 0, so a non-zero wDayOfWeek seen later must have been worked out by the code
// under test.
SYSTEMTIME Date(int y, int m, int d) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(d);
    return st;
}

const char kMonths[12][16] = {"January", "Febrary", "March",     "April",   "May",      "June",
                              "July",    "August",  "September", "October", "November", "December"};
const char kWeekdays[7][16] = {"S", "M", "T", "W", "T", "F", "S"};

qb::cal::PaintState State(SYSTEMTIME selected, SYSTEMTIME today) {
    qb::cal::PaintState s;
    s.selected = selected;
    s.today = today;
    s.monthNames = kMonths;
    s.weekdayNames = kWeekdays;
    return s;
}

// The day-number texts of the grid, in painting order.
std::vector<RecordingCanvas::Op> DayTexts(const RecordingCanvas& rec) {
    // Header and weekday texts lie above kGridTop and drop out here. What remains runs row by row,
    // so text i belongs to row i / 7, column i % 7.
    std::vector<RecordingCanvas::Op> out;
    for (const auto& op : rec.OfKind(Kind::Text)) {
        if (op.rect.top >= qb::cal::kGridTop) out.push_back(op);
    }
    return out;
}

// 1 June 2008 is a Sunday, so no days of May come first. The last cell lies 5 * 7 + 6 = 41 days
// on: 29 of them reach 30 June and the other 12 reach 12 July.
TEST(CalendarGrid, AMonthBeginningOnSundayStartsWithTheFirst) {
    SYSTEMTIME june = Date(2008, 6, 17);
    SYSTEMTIME start = qb::cal::GridStart(june);
    EXPECT_EQ(start.wMonth, 6);
    EXPECT_EQ(start.wDay, 1);
    EXPECT_EQ(start.wDayOfWeek, 0);
    SYSTEMTIME last = qb::cal::GridDay(june, 5, 6);
    EXPECT_EQ(last.wMonth, 7);
    EXPECT_EQ(last.wDay, 12);

    RecordingCanvas rec;
    qb::cal::Paint(rec, 183, 183, State(june, Date(2001, 1, 1)));
    std::vector<RecordingCanvas::Op> days = DayTexts(rec);
    ASSERT_EQ(days.size(), 42u);
    EXPECT_EQ(days.front().text, "1");
    EXPECT_EQ(days.front().rect, qb::cal::CellRect(183, 183, 0, 0));
    EXPECT_EQ(days.back().text, "12");
    EXPECT_EQ(rec.TextsEqual("June 2008").size(), 1u);
}

// The year 2010 covers both cases: 1 February is a Monday, so its grid opens with 31 January,
// while 1 August is a Sunday and opens its own grid.
TEST(CalendarGrid, EveryMonthShows42DaysFromASunday) {
    for (int m = 1; m <= 12; ++m) {
        SYSTEMTIME sel = Date(2010, m, 5);
        SYSTEMTIME start = qb::cal::GridStart(sel);
        EXPECT_EQ(start.wDayOfWeek, 0) << m;
        // The first of the month lies in the first row.
        bool found = false;
        for (int col = 0; col < 7; ++col) {
            SYSTEMTIME d = qb::cal::GridDay(sel, 0, col);
            if (d.wMonth == m && d.wDay == 1) found = true;
        }
        EXPECT_TRUE(found) << m;
        RecordingCanvas rec;
        qb::cal::Paint(rec, 200, 200, State(sel, Date(2001, 1, 1)));
        EXPECT_EQ(DayTexts(rec).size(), 42u);
    }
}

TEST(CalendarHit, TheCentreOfEveryCellPicksItsDay) {
    SYSTEMTIME sel = Date(2008, 6, 17);
    // The sizes go down to 64 x 60, where the 48 pixels above the grid leave 12 for six rows.
    for (auto [w, h] : {std::pair{183, 183}, {200, 180}, {320, 260}, {64, 60}}) {
        for (int row = 0; row < 6; ++row) {
            for (int col = 0; col < 7; ++col) {
                RECT cell = qb::cal::CellRect(w, h, row, col);
                // right and bottom are exclusive, so the last pixel of a cell is right - 1. A cell
                // from 15 to 36 gives (15 + 36 - 1) / 2 = 25, and a cell one pixel wide still
                // gives that pixel.
                int x = (cell.left + cell.right - 1) / 2, y = (cell.top + cell.bottom - 1) / 2;
                qb::cal::Hit hit = qb::cal::HitTest(w, h, x, y);
                ASSERT_EQ(hit.kind, qb::cal::HitKind::Day) << w << "x" << h << " " << row << "," << col;
                EXPECT_EQ(hit.row, row);
                EXPECT_EQ(hit.col, col);
                SYSTEMTIME picked{};
                ASSERT_TRUE(qb::cal::DateForClick(sel, w, h, x, y, &picked));
                SYSTEMTIME want = qb::cal::GridDay(sel, row, col);
                EXPECT_EQ(picked.wMonth, want.wMonth);
                EXPECT_EQ(picked.wDay, want.wDay);
            }
        }
    }
}

// The grid's edges are probed from both sides. It covers x from 15 to 15 + 7 * w - 1 and y from 48
// to 48 + 6 * h - 1; the left arrow's box covers x from 10 to 25.
TEST(CalendarHit, PointsOutsideThePaintedCellsPickNothing) {
    const int W = 183, H = 183, w = qb::cal::ColumnWidth(W), h = qb::cal::CellHeight(H);
    const struct {
        int x, y;
        qb::cal::HitKind kind;
    } cases[] = {
        {15, 48, qb::cal::HitKind::Day},
        {14, 60, qb::cal::HitKind::Nothing},        // left of the grid (a hit before)
        {16, 60, qb::cal::HitKind::Day},
        {15 + 7 * w, 60, qb::cal::HitKind::Nothing},  // right of the last column
        {15 + 7 * w - 1, 60, qb::cal::HitKind::Day},
        {60, 47, qb::cal::HitKind::Nothing},         // weekday row
        {60, 48 + 6 * h, qb::cal::HitKind::Nothing}, // below the last row
        {60, 48 + 6 * h - 1, qb::cal::HitKind::Day},
        {10, 4, qb::cal::HitKind::PrevArrow},
        {25, 19, qb::cal::HitKind::PrevArrow},
        {26, 12, qb::cal::HitKind::Nothing},  // right edge of the box is outside
        {W - 26, 4, qb::cal::HitKind::NextArrow},
        {W - 10, 12, qb::cal::HitKind::Nothing},
        {90, 12, qb::cal::HitKind::Nothing},  // the header between the arrows
        {90, 30, qb::cal::HitKind::Nothing},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qb::cal::HitTest(W, H, c.x, c.y).kind, c.kind) << c.x << "," << c.y;
    }
    // Columns follow the painted cells: the second column starts at 15 + w.
    EXPECT_EQ(qb::cal::HitTest(W, H, 15 + w - 1, 60).col, 0);
    EXPECT_EQ(qb::cal::HitTest(W, H, 15 + w, 60).col, 1);
}

TEST(CalendarPaint, ColoursOfTheDays) {
    // 2008-06-17 selected; "today" is 2008-06-10.
    RecordingCanvas rec;
    qb::cal::Paint(rec, 183, 183, State(Date(2008, 6, 17), Date(2008, 6, 10)));
    std::vector<RecordingCanvas::Op> days = DayTexts(rec);
    ASSERT_EQ(days.size(), 42u);
    for (int i = 0; i < 42; ++i) {
        const auto& op = days[i];
        int col = i % 7;
        SYSTEMTIME d = qb::cal::GridDay(Date(2008, 6, 17), i / 7, col);
        COLORREF want;
        // The order of the branches is the order of precedence. 5 July is a Saturday in the last
        // column but grey, because it is outside June; the selected 17 June is white; today, 10
        // June, keeps the plain weekday black.
        if (d.wMonth != 6) want = qb::cal::kGreyColour;
        else if (d.wDay == 17) want = RGB(255, 255, 255);
        else if (col == 0) want = qb::cal::kSundayColour;
        else if (col == 6) want = qb::cal::kSaturdayColour;
        else want = RGB(0, 0, 0);
        EXPECT_EQ(op.colour, want) << "cell " << i;
    }
    // The selected cell is filled inside its border; today's cell is framed.
    RECT sel = qb::cal::CellRect(183, 183, 2, 2);  // June 17 is a Tuesday in row 2
    auto fills = rec.OfKind(Kind::Fill);
    bool selected = false;
    for (const auto& f : fills) {
        if (f.colour == qb::cal::kSelectedColour) {
            EXPECT_EQ(f.rect, qb::ui::InflateRect(sel, -1, -1));
            selected = true;
        }
    }
    EXPECT_TRUE(selected);
    auto frames = rec.OfKind(Kind::Frame);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].rect, qb::cal::CellRect(183, 183, 1, 2));  // June 10
    EXPECT_EQ(frames[0].colour, qb::cal::kTodayFrameColour);
    // Header text, arrows and weekday row.
    EXPECT_EQ(rec.TextsEqual("June 2008")[0].colour, qb::cal::kHeaderTextColour);
    EXPECT_EQ(rec.OfKind(Kind::MenuArrow).size(), 2u);
    EXPECT_EQ(rec.OfKind(Kind::Line)[0].rect, (RECT{3, 40, 180, 40}));
}

// 10 June is visible and matches in day and month, so a comparison that left out the year would
// frame it.
TEST(CalendarPaint, TodayOfAnotherYearIsNotFramed) {
    RecordingCanvas rec;
    qb::cal::Paint(rec, 183, 183, State(Date(2008, 6, 17), Date(2009, 6, 10)));
    EXPECT_TRUE(rec.OfKind(Kind::Frame).empty());
}

// The grid of June 2008 holds two fives, 5 June and 5 July, and both must be bold: the callback is
// asked for days of the neighbouring month as well.
TEST(CalendarPaint, DayStateIsAskedForEveryCellAndMakesDaysBold) {
    qb::cal::PaintState s = State(Date(2008, 6, 17), Date(2001, 1, 1));
    int asked = 0;
    s.dayState = [&](const SYSTEMTIME& d) {
        ++asked;
        return d.wDay == 5;
    };
    RecordingCanvas rec;
    qb::cal::Paint(rec, 183, 183, s);
    EXPECT_EQ(asked, 42);
    for (const auto& op : DayTexts(rec)) {
        EXPECT_EQ(op.font.weight, op.text == "5" ? qb::ui::FW_BOLD : qb::ui::FW_NORMAL) << op.text;
        EXPECT_EQ(op.font.height, -10);
    }
}

struct CalendarHost {
    CalendarHost() : form(nullptr, "fmCalendar") {
        form.SetClientSize(260, 240);
        pDateLeft = new qb::ui::Panel(form.Client(), "pDateLeft");
        pDateLeft->setGeometry(0, 0, 240, 230);
        cal = new CxCalendarCtrl();
        // 185 pixels each way, less one pixel of border on either side, give the 183 x 183 client
        // area that several paint tests use.
        RECT rc{15, 15, 200, 200};
        created = cal->Create(pDateLeft, &rc, WS_CHILD | WS_VISIBLE | WS_BORDER, 0);
        form.Show();
        QCoreApplication::processEvents();
    }
    // Declared first because members are initialised in declaration order: the Qt application has
    // to exist before form is constructed.
    bool app = (qb::test::EnsureQtApp(), true);
    qb::ui::Form form;
    qb::ui::Panel* pDateLeft;
    CxCalendarCtrl* cal;
    bool created;
};

struct Changed {
    int calls = 0;
    SYSTEMTIME date{};
    void* user = nullptr;
};

// Reaches the test's record through the user pointer given to SetCallbackOwner. The date is
// copied, so the record does not depend on the pointer after the call.
void OnChanged(CxCalendarCtrl*, const SYSTEMTIME* date, void* user) {
    auto* c = static_cast<Changed*>(user);
    ++c->calls;
    c->date = *date;
    c->user = user;
}

// The arrow moves by 30 days, not by a month: 28 days from 31 January lead to 28 February 2010 and
// two more to 2 March.
TEST(CalendarCtrl, RightArrowOn31JanuaryGives2MarchAndNotifies) {
    CalendarHost host;
    ASSERT_TRUE(host.created);
    CxCalendarCtrl* cal = host.cal;
    // A one-pixel border around a 183 x 183 client area.
    EXPECT_EQ(cal->ClientWidth(), 183);
    EXPECT_EQ(cal->ClientHeight(), 183);
    Changed changed;
    cal->SetCallbackOwner(&changed);
    cal->SetDateChangedCallback(&OnChanged);
    QSignalSpy spy(cal, &CxCalendarCtrl::dateChanged);
    SYSTEMTIME jan31 = Date(2010, 1, 31);
    ASSERT_TRUE(cal->SetDate(&jan31, false));
    EXPECT_EQ(spy.count(), 0);
    RECT arrow = qb::cal::NextArrowRect(cal->ClientWidth());
    QTest::mouseClick(cal->viewport(), Qt::LeftButton, {}, QPoint(arrow.left + 8, arrow.top + 8));
    EXPECT_EQ(cal->GetDate()->wMonth, 3);
    EXPECT_EQ(cal->GetDate()->wDay, 2);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toInt(), CxCalendarCtrl::kDateChangedCode);
    EXPECT_EQ(spy[0][0].toInt(), 10000);
    EXPECT_EQ(changed.calls, 1);
    EXPECT_EQ(changed.date.wMonth, 3);
    EXPECT_EQ(changed.date.wDay, 2);
    EXPECT_EQ(changed.user, &changed);
    // Back 30 days: 31 January again.
    RECT back = qb::cal::PrevArrowRect();
    QTest::mouseClick(cal->viewport(), Qt::LeftButton, {}, QPoint(back.left + 8, back.top + 8));
    EXPECT_EQ(cal->GetDate()->wMonth, 1);
    EXPECT_EQ(cal->GetDate()->wDay, 31);
    EXPECT_EQ(spy.count(), 2);
}

TEST(CalendarCtrl, AClickOnADayPicksItAndPaintsItSelected) {
    CalendarHost host;
    CxCalendarCtrl* cal = host.cal;
    SYSTEMTIME june = Date(2008, 6, 17);
    cal->SetDate(&june, false);
    // Row 4, column 1 lies 4 * 7 + 1 = 29 days after 1 June.
    RECT cell = qb::cal::CellRect(cal->ClientWidth(), cal->ClientHeight(), 4, 1);  // Monday 30 June
    QTest::mouseClick(cal->viewport(), Qt::LeftButton, {}, QPoint(cell.left + 2, cell.top + 2));
    EXPECT_EQ(cal->GetDate()->wDay, 30);
    EXPECT_EQ(cal->GetDate()->wDayOfWeek, 1);
    QImage img = cal->viewport()->grab().toImage();
    EXPECT_EQ(img.pixel(cell.left + 1, cell.top + 1), qb::ui::ToRgb(qb::cal::kSelectedColour));
    EXPECT_EQ(img.pixel(cell.right - 2, cell.bottom - 2), qb::ui::ToRgb(qb::cal::kSelectedColour));
    // A click left of the grid picks nothing.
    QTest::mouseClick(cal->viewport(), Qt::LeftButton, {}, QPoint(5, cell.top + 2));
    EXPECT_EQ(cal->GetDate()->wDay, 30);
    qb::ui::GrabWidget(&host.form, "CxCalendarCtrl");
}

// Month and weekday numbers count from 1. Names are cut to 15 characters, an empty month name
// brings the default back, and the getters return false for a number out of range.
TEST(CalendarCtrl, NamesAndDates) {
    qb::test::EnsureQtApp();
    CxCalendarCtrl cal;
    char buf[32];
    ASSERT_TRUE(cal.GetMonthName(2, buf, sizeof buf));
    EXPECT_STREQ(buf, "Febrary");
    cal.SetMonthName(2, "Februar-und-noch-mehr");
    cal.GetMonthName(2, buf, sizeof buf);
    EXPECT_STREQ(buf, "Februar-und-noc");  // 15 characters
    cal.SetMonthName(2, "");
    cal.GetMonthName(2, buf, sizeof buf);
    EXPECT_STREQ(buf, "Febrary");
    cal.SetMonthName(13, "x");
    EXPECT_FALSE(cal.GetMonthName(13, buf, sizeof buf));
    EXPECT_FALSE(cal.GetMonthName(0, buf, sizeof buf));
    cal.SetWeekdayName(1, "Su");
    ASSERT_TRUE(cal.GetWeekdayName(1, buf, 2));
    EXPECT_STREQ(buf, "S");  // the buffer's size bounds the copy
    cal.SetWeekdayName(1, nullptr);
    cal.GetWeekdayName(7, buf, sizeof buf);
    EXPECT_STREQ(buf, "S");
    EXPECT_FALSE(cal.GetWeekdayName(8, buf, sizeof buf));

    EXPECT_FALSE(cal.SetDate(nullptr, true));
    // 2009 is not a leap year, so this day does not exist; 29 February 2008 below does, and
    // SetDate works out its weekday, Friday, as 5.
    SYSTEMTIME bad = Date(2009, 2, 29);
    EXPECT_FALSE(cal.SetDate(&bad, true));
    bad = Date(2009, 13, 1);
    EXPECT_FALSE(cal.SetDate(&bad, true));
    SYSTEMTIME good = Date(2008, 2, 29);
    EXPECT_TRUE(cal.SetDate(&good, false));
    EXPECT_EQ(cal.GetDate()->wDayOfWeek, 5);
}

}  // namespace
