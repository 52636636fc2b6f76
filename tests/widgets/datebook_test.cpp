/*
 * Checks a day view of half-hour rows, first through its layout, scroll and paint functions and
 * then through the control. Row r starts r half hours after midnight; above the rows lies a band
 * with 24 pixels for each all-day event, or one empty line. Events are turned into row counts and
 * boxes, which are compared with worked pixel values. The control tests set the day before adding
 * records, because the day decides whether an event is accepted, then read back events, scroll
 * position and pixels.
 */
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <cstring>
#include <memory>

#include "common/model/CommRecords.h"
#include "common/widgets/CxDateBook.h"
#include "common/widgets/DateBookView.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/QtText.h"
#include "platform/ui/RecordingCanvas.h"
#include "platform/win/strutil.h"
#include "tests/support/QtApp.h"

using qb::dbk::Event;
using qb::ui::RecordingCanvas;
using Kind = RecordingCanvas::Kind;

namespace {

SYSTEMTIME At(int y, int mo, int d, int h = 0, int mi = 0) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(mo);
    st.wDay = static_cast<WORD>(d);
    st.wHour = static_cast<WORD>(h);
    st.wMinute = static_cast<WORD>(mi);
    return st;
}

Event Timed(const char* text, int h1, int m1, int h2, int m2) {
    return Event{text, false, At(2008, 3, 5, h1, m1), At(2008, 3, 5, h2, m2)};
}
Event AllDay(const char* text) { return Event{text, true, At(2008, 3, 5), At(2008, 3, 5)}; }

// 69 is where the rows begin on the left, so an hour shared by two events has two columns, 69 to
// 269 and 269 to 469.
constexpr int W = 469;  // (W - 69) / 2 = 200
constexpr int H = 600;

// Each all-day event adds 24 pixels below the 28-pixel heading: 28 + 3 * 24 = 100, where the rows
// start. The box's event is an index into the whole list, so the timed event at 1 is skipped and
// leaves 0, 2 and 3.
TEST(DateBookLayout, ThreeAllDayEventsGiveA72PixelBand) {
    std::vector<Event> events = {AllDay("Holiday"), Timed("Call", 9, 0, 9, 30), AllDay("Trip"), AllDay("Fair")};
    EXPECT_EQ(qb::dbk::AllDayCount(events), 3);
    EXPECT_EQ(qb::dbk::BandHeight(3), 72);
    EXPECT_EQ(qb::dbk::EventTop(3), 100);
    EXPECT_EQ(qb::dbk::BandHeight(0), 24);  // one empty row without all-day events
    std::vector<qb::dbk::Box> boxes = qb::dbk::AllDayBoxes(events, W);
    ASSERT_EQ(boxes.size(), 3u);
    const RECT want[] = {{64, 28, W, 52}, {64, 52, W, 76}, {64, 76, W, 100}};
    const size_t index[] = {0, 2, 3};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(boxes[k].rect, want[k]);
        EXPECT_EQ(boxes[k].event, index[k]);
    }
    RecordingCanvas rec;
    qb::dbk::PaintState s;
    s.day = At(2008, 3, 5);
    s.events = &events;
    qb::dbk::Paint(rec, W, H, s);
    ASSERT_EQ(rec.Count(Kind::Fill, qb::dbk::kBandColour), 1);
    for (const auto& op : rec.OfKind(Kind::Fill)) {
        if (op.colour == qb::dbk::kBandColour) EXPECT_EQ(op.rect, (RECT{64, 28, W, 101}));
    }
    for (const char* t : {"Holiday", "Trip", "Fair"}) EXPECT_EQ(rec.TextsEqual(t).size(), 1u) << t;
}

TEST(DateBookLayout, TwoEventsOfTheSameHourShareItsRowsSideBySide) {
    std::vector<Event> events = {Timed("A", 9, 0, 10, 0), Timed("B", 9, 0, 10, 0)};
    // 9:00 is row 18. The end row is exclusive, so an event until 10:00 fills 18 and 19 but not
    // 20.
    auto counts = qb::dbk::RowCounts(events);
    EXPECT_EQ(counts[17], 0);
    EXPECT_EQ(counts[18], 2);
    EXPECT_EQ(counts[19], 2);
    EXPECT_EQ(counts[20], 0);
    const int first = 10, top = 52;
    std::vector<qb::dbk::Box> boxes = qb::dbk::TimedBoxes(events, W, H, first);
    ASSERT_EQ(boxes.size(), 2u);
    // Row 18 lies eight rows below the first visible one: 52 + 20 * 8 = 212. Boxes stay one pixel
    // inside their columns, hence 70 to 268 and 270 to 468.
    int y = top + 20 * (18 - first);
    EXPECT_EQ(boxes[0].rect, (RECT{70, y + 1, 268, y + 41}));
    EXPECT_EQ(boxes[1].rect, (RECT{270, y + 1, 468, y + 41}));
    EXPECT_EQ(boxes[0].event, 0u);
    EXPECT_EQ(boxes[1].event, 1u);
}

// Both times round down to a half hour: 9:45 gives row 19, and 10:15 gives row 20, which is
// exclusive.
TEST(DateBookLayout, AQuarterToTenUntilAQuarterPastOccupiesOnlyTheHalfPastNineRow) {
    std::vector<Event> events = {Timed("Short", 9, 45, 10, 15)};
    auto counts = qb::dbk::RowCounts(events);
    for (int r = 0; r < 48; ++r) EXPECT_EQ(counts[r], r == 19 ? 1 : 0) << r;
    std::vector<qb::dbk::Box> boxes = qb::dbk::TimedBoxes(events, W, H, 10);
    ASSERT_EQ(boxes.size(), 1u);
    int y = 52 + 20 * 9;
    // The bottom follows y + 21 * rows - 1: one row gives y + 20, the two rows of the shared hour
    // above y + 41, and the four rows of the long event below y + 83.
    EXPECT_EQ(boxes[0].rect, (RECT{70, y + 1, W - 1, y + 20}));
}

// The second event does end after it starts, but 10:00 and 10:15 round down to the same row 20, so
// it fills no row and gets no box either.
TEST(DateBookLayout, EventsEndingBeforeTheyStartAreNotDrawn) {
    std::vector<Event> events = {Timed("Backwards", 11, 0, 10, 0), Timed("Empty", 10, 0, 10, 15)};
    auto counts = qb::dbk::RowCounts(events);
    for (int c : counts) EXPECT_EQ(c, 0);
    EXPECT_TRUE(qb::dbk::TimedBoxes(events, W, H, 0).empty());
}

// 8:00 to 12:00 is rows 16 to 23; with row 20 at the top, four of them are left to draw. Its box
// keeps the full width although the later event shares row 21.
TEST(DateBookLayout, AnEventBegunAboveTheFirstVisibleRowStartsThere) {
    std::vector<Event> events = {Timed("Long", 8, 0, 12, 0), Timed("Later", 10, 30, 11, 0)};
    std::vector<qb::dbk::Box> boxes = qb::dbk::TimedBoxes(events, W, H, 20);  // first row 10:00
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].event, 0u);
    EXPECT_EQ(boxes[0].rect, (RECT{70, 53, W - 1, 52 + 21 * 4 - 1}));
    // The later event shares the 10:30 row and takes the second column.
    EXPECT_EQ(boxes[1].event, 1u);
    EXPECT_EQ(boxes[1].rect.left, 270);
    EXPECT_EQ(boxes[1].rect.top, 52 + 20 + 1);
}

// Working rows run from 16 (8:00) up to and including 34 (17:00); row 35, 17:30, is outside again.
TEST(DateBookLayout, WorkingHoursHaveTheirOwnRowColour) {
    const struct {
        int row;
        COLORREF colour;
    } cases[] = {{0, qb::dbk::kOtherRowColour},  {15, qb::dbk::kOtherRowColour}, {16, qb::dbk::kWorkRowColour},
                 {25, qb::dbk::kWorkRowColour},  {34, qb::dbk::kWorkRowColour},  {35, qb::dbk::kOtherRowColour},
                 {47, qb::dbk::kOtherRowColour}};
    for (const auto& c : cases) EXPECT_EQ(qb::dbk::RowColour(c.row), c.colour) << c.row;
    EXPECT_EQ(qb::dbk::kWorkRowColour, RGB(255, 255, 192));
    EXPECT_EQ(qb::dbk::kOtherRowColour, RGB(192, 192, 128));

    // Painted from the first visible row, 21 pixels high, 20 apart.
    RecordingCanvas rec;
    qb::dbk::PaintState s;
    s.day = At(2008, 3, 5);
    s.firstRow = 14;
    qb::dbk::Paint(rec, W, 200, s);
    std::vector<RecordingCanvas::Op> rows;
    for (const auto& op : rec.OfKind(Kind::Fill)) {
        if (op.rect.left == 69) rows.push_back(op);
    }
    // Under heading and band remain 148 pixels: seven whole rows and part of an eighth, row 21,
    // which has to be painted too.
    ASSERT_EQ(rows.size(), static_cast<size_t>(qb::dbk::VisibleRows(200, 52)));
    for (size_t k = 0; k < rows.size(); ++k) {
        int y = 52 + 20 * static_cast<int>(k);
        EXPECT_EQ(rows[k].rect, (RECT{69, y, W, y + 21}));
        EXPECT_EQ(rows[k].colour, qb::dbk::RowColour(14 + static_cast<int>(k)));
    }
    EXPECT_EQ(rec.TextsEqual("March 5, 2008 Wednesday").size(), 1u);
    EXPECT_EQ(rec.TextsEqual("7").size(), 1u);   // row 14
    EXPECT_EQ(rec.TextsEqual("00").size(), 4u);  // rows 15, 17, 19, 21
}

TEST(DateBookLayout, ATallWindowShowsAllRowsAndNoMore) {
    RecordingCanvas rec;
    qb::dbk::PaintState s;
    s.day = At(2008, 3, 5);
    s.firstRow = 0;
    qb::dbk::Paint(rec, W, 52 + 20 * 60, s);
    EXPECT_EQ(rec.TextsEqual("0").size(), 1u);
    EXPECT_EQ(rec.TextsEqual("23").size(), 1u);
    EXPECT_TRUE(rec.TextsEqual("24").empty());
    int rows = 0;
    for (const auto& op : rec.OfKind(Kind::Fill)) rows += op.rect.left == 69;
    EXPECT_EQ(rows, 48);
}

// Whole visible rows are area / 20, and the range ends at 48 minus that, or at 0 when all 48 fit.
// 319 pixels still count as 15 rows, giving 33. The first row is lowered to the maximum when it
// lies beyond it and otherwise kept.
TEST(DateBookScroll, SizingSetsTheRangeAndTheFirstRow) {
    const struct {
        int area, first, max, newFirst;
    } cases[] = {
        {49 * 20, 10, 0, 0},   // taller than 48 rows: no range, from 00:00
        {60 * 20, 30, 0, 0},
        {48 * 20, 10, 0, 0},   // exactly 48 rows
        {300, 10, 33, 10},     // 15 rows
        {300, 40, 33, 33},     // lowered: no empty space below 23:30
        {319, 33, 33, 33},
        {0, 10, 48, 10},
    };
    for (const auto& c : cases) {
        qb::dbk::ScrollState s = qb::dbk::SizeScroll(c.area, c.first);
        EXPECT_EQ(s.max, c.max) << c.area << "/" << c.first;
        EXPECT_EQ(s.firstRow, c.newFirst) << c.area << "/" << c.first;
    }
}

// A line moves one row and a page six, held between 0 and max: from 28 a page down would give 34
// and stops at 33. Thumb and end-of-scroll requests leave the position alone.
TEST(DateBookScroll, RequestsMoveTheFirstRow) {
    const struct {
        int request, pos, max, want;
    } cases[] = {
        {SB_LINEUP, 5, 33, 4},      {SB_LINEUP, 0, 33, 0},         {SB_LINEDOWN, 5, 33, 6},
        {SB_LINEDOWN, 33, 33, 33},  {SB_PAGEUP, 10, 33, 4},        {SB_PAGEUP, 6, 33, 0},
        {SB_PAGEUP, 5, 33, 0},      {SB_PAGEDOWN, 10, 33, 16},     {SB_PAGEDOWN, 27, 33, 33},
        {SB_PAGEDOWN, 28, 33, 33},  {SB_TOP, 20, 33, 0},           {SB_BOTTOM, 2, 33, 33},
        {SB_THUMBTRACK, 5, 33, 5},  {SB_THUMBPOSITION, 5, 33, 5},  {SB_ENDSCROLL, 5, 33, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qb::dbk::ScrollRequest(c.request, c.pos, c.max), c.want) << c.request << " at " << c.pos;
    }
}

// --- The control ----------------------------------------------------------------

std::unique_ptr<tagCommDateRec> Rec(const char* text, SYSTEMTIME start, SYSTEMTIME end, bool allDay = false) {
    auto rec = std::make_unique<tagCommDateRec>();
    // Zeroing clears the repeat rule, the blob pointer and its size, so a record is plain unless a
    // test fills these in.
    std::memset(rec.get(), 0, sizeof(tagCommDateRec));
    qb::CopyText(rec->szDescription, text);
    rec->stStart = start;
    rec->stEnd = end;
    rec->nAllDay = allDay ? 1 : 0;
    return rec;
}

// Hosts the book on a panel inside a shown form. The book is created without a rectangle and gets
// its 460 x 400 pixels from Move.
struct BookHost {
    BookHost() : form(nullptr, "fmDateBook") {
        form.SetClientSize(480, 420);
        pDateMain = new qb::ui::Panel(form.Client(), "pDateMain");
        pDateMain->setGeometry(0, 0, 480, 420);
        book = new CxDateBook();
        created = book->Create(pDateMain, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL, WS_EX_CLIENTEDGE);
        RECT rc{10, 10, 470, 410};
        book->Move(&rc, true);
        form.Show();
        QCoreApplication::processEvents();
    }
    bool app = (qb::test::EnsureQtApp(), true);
    qb::ui::Form form;
    qb::ui::Panel* pDateMain;
    CxDateBook* book;
    bool created;
};

TEST(DateBook, KeepsCopiesOfTheEventsOfItsDay) {
    qb::test::EnsureQtApp();
    CxDateBook book;
    SYSTEMTIME day = At(2008, 3, 5);
    ASSERT_TRUE(book.SetDate(&day));
    EXPECT_EQ(book.GetDate()->wDayOfWeek, 3);
    EXPECT_FALSE(book.SetDate(nullptr));

    auto meeting = Rec("Meeting", At(2008, 3, 5, 9), At(2008, 3, 5, 10));
    int blob = 7;
    // The blob belongs to the caller, here a local variable. The kept copy must have no pointer to
    // it, since a copy could outlive the blob.
    meeting->pBlob = &blob;
    meeting->dwBlobSize = sizeof blob;
    EXPECT_TRUE(book.AddEvent(meeting.get()));
    ASSERT_EQ(book.GetEventCount(), 1);
    EXPECT_EQ(book.GetEvent(0)->pBlob, nullptr);
    EXPECT_EQ(book.GetEvent(0)->dwBlobSize, 0u);
    EXPECT_NE(book.GetEvent(0), meeting.get());

    // The same event again changes nothing; another day's event is refused.
    EXPECT_TRUE(book.AddEvent(meeting.get()));
    EXPECT_EQ(book.GetEventCount(), 1);
    // Same text and times as the kept event, and FindEvent ignores the date. The refusal therefore
    // shows that the day is checked before the event could pass as a duplicate.
    auto other = Rec("Meeting", At(2008, 3, 6, 9), At(2008, 3, 6, 10));
    EXPECT_FALSE(book.AddEvent(other.get()));
    EXPECT_FALSE(book.AddEvent(nullptr));

    // A daily event that began earlier occurs on the day.
    auto daily = Rec("Standup", At(2008, 3, 1, 8, 30), At(2008, 3, 1, 8, 45));
    daily->Repeat.nType = kRepeatDaily;
    daily->Repeat.nInterval = 1;
    EXPECT_TRUE(book.AddEvent(daily.get()));
    EXPECT_EQ(book.GetEventCount(), 2);

    // FindEvent: same description and times, or both all-day.
    const struct {
        const char* text;
        SYSTEMTIME start, end;
        bool allDay;
        int want;
    } cases[] = {
        {"Meeting", At(2001, 1, 1, 9), At(2001, 1, 1, 10), false, 0},  // the date does not count
        {"meeting", At(2008, 3, 5, 9), At(2008, 3, 5, 10), false, -1},  // case counts
        {"Meeting", At(2008, 3, 5, 9), At(2008, 3, 5, 11), false, -1},
        {"Standup", At(2008, 3, 5, 8, 30), At(2008, 3, 5, 8, 45), false, 1},
    };
    // The Standup probe is dated 5 March though the kept record began on 1 March; text and clock
    // times decide, so it is found at index 1.
    for (const auto& c : cases) {
        auto probe = Rec(c.text, c.start, c.end, c.allDay);
        EXPECT_EQ(book.FindEvent(probe.get()), c.want) << c.text;
    }
    auto holiday = Rec("Holiday", At(2008, 3, 5), At(2008, 3, 5), true);
    EXPECT_TRUE(book.AddEvent(holiday.get()));
    auto holiday2 = Rec("Holiday", At(2008, 3, 5, 1), At(2008, 3, 5, 2), true);
    EXPECT_EQ(book.FindEvent(holiday2.get()), 2);

    book.ClearEvents();
    EXPECT_EQ(book.GetEventCount(), 0);
}

TEST(DateBook, TheScrollBarMovesTheRows) {
    BookHost host;
    ASSERT_TRUE(host.created);
    CxDateBook* book = host.book;
    // A sunken two-pixel edge and the scroll bar are outside the client area.
    EXPECT_EQ(book->ClientHeight(), 400 - 4);
    // Whole rows under heading and band: (396 - 52) / 20 = 17, so the range ends at 48 - 17 = 31.
    int a = (book->ClientHeight() - 52) / 20;
    int min = -1, max = -1;
    book->GetScrollRange(SB_VERT, &min, &max);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 48 - a);
    EXPECT_EQ(book->GetFirstRow(), 10);
    EXPECT_TRUE(book->verticalScrollBar()->isVisible());
    EXPECT_EQ(book->ClientWidth(), 460 - 4 - book->verticalScrollBar()->width());

    QScrollBar* bar = book->verticalScrollBar();
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(book->GetFirstRow(), 11);
    EXPECT_EQ(bar->value(), 11);
    // A page is six rows: 11 becomes 17, then one page and one line back give 17 - 6 - 1 = 10.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(book->GetFirstRow(), 17);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(book->GetFirstRow(), 10);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(book->GetFirstRow(), max);
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(book->GetFirstRow(), 0);
    // Moving the thumb itself changes nothing.
    bar->setSliderDown(true);
    bar->setSliderPosition(20);
    bar->setSliderDown(false);
    EXPECT_EQ(book->GetFirstRow(), 0);
    // The bar has to return to 0 as well, or it would show a position other than the first row
    // painted.
    EXPECT_EQ(bar->value(), 0);

    // Taller than 48 rows: no range, every row from 00:00.
    RECT tall{0, 0, 470, 1100};
    host.form.SetClientSize(480, 1120);
    host.pDateMain->setGeometry(0, 0, 480, 1120);
    // Leaves row 0 first, so that the 0 expected after the resize proves a reset.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(book->GetFirstRow(), 6);
    book->Move(&tall, true);
    QCoreApplication::processEvents();
    book->GetScrollRange(SB_VERT, &min, &max);
    EXPECT_EQ(max, 0);
    EXPECT_EQ(book->GetFirstRow(), 0);
    EXPECT_FALSE(book->verticalScrollBar()->isVisible());
}

TEST(DateBook, PaintsItsEvents) {
    BookHost host;
    CxDateBook* book = host.book;
    SYSTEMTIME day = At(2008, 3, 5);
    book->ClearEvents();
    book->SetDate(&day);
    std::vector<std::unique_ptr<tagCommDateRec>> recs;
    recs.push_back(Rec("Trade fair", At(2008, 3, 5), At(2008, 3, 5), true));
    recs.push_back(Rec("Budget review", At(2008, 3, 5, 9), At(2008, 3, 5, 10)));
    recs.push_back(Rec("Call Anna", At(2008, 3, 5, 9), At(2008, 3, 5, 10)));
    recs.push_back(Rec("Coffee", At(2008, 3, 5, 9, 45), At(2008, 3, 5, 10, 15)));
    recs.push_back(Rec("Lunch", At(2008, 3, 5, 12), At(2008, 3, 5, 13, 30)));
    for (auto& r : recs) EXPECT_TRUE(book->AddEvent(r.get()));
    book->Refresh(false);
    EXPECT_EQ(book->GetRowCounts()[18], 2);
    // Coffee starts at 9:45 and so falls into row 19 beside the two events from 9:00 to 10:00;
    // lunch alone begins in row 24.
    EXPECT_EQ(book->GetRowCounts()[19], 3);
    EXPECT_EQ(book->GetRowCounts()[24], 1);

    QImage img = book->viewport()->grab().toImage();
    // One all-day event takes the same 24 pixels as an empty band, so the rows still start at 28 +
    // 24 = 52.
    const int W = book->ClientWidth(), T = 52, first = book->GetFirstRow();
    // A working-hour row, an early row, the hour column, the all-day band.
    int yWork = T + 20 * (20 - first) + 10;
    int yEarly = T + 20 * (12 - first) + 10;
    // The probe is near the right edge, where an event's box would cover the row. Row 20 is free:
    // the morning events end at 10:00 or round down to it.
    EXPECT_EQ(img.pixel(W - 3, yWork), qb::ui::ToRgb(qb::dbk::kWorkRowColour));
    EXPECT_EQ(img.pixel(W - 3, yEarly), qb::ui::ToRgb(qb::dbk::kOtherRowColour));
    EXPECT_EQ(img.pixel(40, yEarly), qb::ui::ToRgb(qb::dbk::kHourColumnColour));
    EXPECT_EQ(img.pixel(66, yEarly), qRgb(255, 255, 255));
    // The lunch box: frame, then white inside.
    int yLunch = T + 20 * (24 - first);
    EXPECT_EQ(img.pixel(70, yLunch + 1), qb::ui::ToRgb(qb::dbk::kEventFrameColour));
    EXPECT_EQ(img.pixel(72, yLunch + 3), qRgb(255, 255, 255));
    // The all-day event's box over the band.
    EXPECT_EQ(img.pixel(64, 28), qb::ui::ToRgb(qb::dbk::kEventFrameColour));
    EXPECT_EQ(img.pixel(66, 30), qRgb(255, 255, 255));
    qb::ui::GrabWidget(&host.form, "CxDateBook");
}

}  // namespace
