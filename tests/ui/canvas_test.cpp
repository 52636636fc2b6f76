/*
 * Paints on small white images through QtCanvas and reads pixels back, which pins the edges of
 * fills, frames and lines to the exact pixel. Text is judged by counting changed pixels and fonts
 * by their size and weight, as glyph shapes depend on the fonts installed. In the painting tests
 * the painter lives in an inner block, so that painting has ended before the image is read. The
 * last test needs no image: RecordingCanvas keeps the calls themselves.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/ui/QtCanvas.h"
#include "platform/ui/QtText.h"
#include "platform/ui/RecordingCanvas.h"
#include "tests/support/QtApp.h"

using namespace qb::ui;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// A new QImage holds undefined pixels, so it must be filled before anything is compared with
// white.
QImage Blank(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// COLORREF keeps red in its lowest byte and Qt's colour keeps blue there, so the values cannot be
// compared without ToRgb.
bool Is(const QImage& img, int x, int y, COLORREF c) { return img.pixel(x, y) == ToRgb(c); }

TEST(QtCanvas, RectanglesExcludeTheirRightAndBottomEdges) {
    qb::test::EnsureQtApp();
    QImage img = Blank(20, 20);
    {
        QPainter p(&img);
        QtCanvas c(p);
        // Fills columns 2 to 5 and rows 3 to 7; the checks below take the last pixel inside and
        // its neighbours to the right and below.
        c.FillRect(RECT{2, 3, 6, 8}, RGB(0, 0, 64));  // 0x00BBGGRR: dark blue
        c.FillRect(RECT{10, 10, 10, 15}, RGB(255, 0, 0));  // empty
    }
    EXPECT_TRUE(Is(img, 2, 3, RGB(0, 0, 64)));
    EXPECT_TRUE(Is(img, 5, 7, RGB(0, 0, 64)));
    EXPECT_TRUE(Is(img, 6, 7, kWhite));
    EXPECT_TRUE(Is(img, 5, 8, kWhite));
    // Compares without ToRgb: if the conversion swapped red and blue, canvas and helper could
    // agree on the wrong colour.
    EXPECT_EQ(img.pixel(3, 4), qRgb(0, 0, 64));
    EXPECT_TRUE(Is(img, 10, 12, kWhite));
}

TEST(QtCanvas, FramesLieInsideAndLinesStopBeforeTheirEnd) {
    qb::test::EnsureQtApp();
    QImage img = Blank(20, 20);
    const COLORREF frame = RGB(0, 0, 192), line = RGB(128, 128, 128);
    {
        QPainter p(&img);
        QtCanvas c(p);
        // Right 8 and bottom 7 are outside, so the frame's last corner is at (7, 6).
        c.FrameRect(RECT{2, 2, 8, 7}, frame);
        c.Line(10, 3, 15, 3, line);   // right
        // The end is left out in the direction of drawing: this line covers 15 down to 11, while
        // the one above covers 10 to 14.
        c.Line(15, 5, 10, 5, line);   // left
        c.Line(12, 8, 12, 12, line);  // down
        // Four pixels, from (1, 10) to (4, 13).
        c.Line(1, 10, 5, 14, line);   // diagonal
    }
    EXPECT_TRUE(Is(img, 2, 2, frame));
    EXPECT_TRUE(Is(img, 7, 6, frame));
    EXPECT_TRUE(Is(img, 8, 6, kWhite));
    EXPECT_TRUE(Is(img, 7, 7, kWhite));
    EXPECT_TRUE(Is(img, 4, 4, kWhite));  // inside stays
    EXPECT_TRUE(Is(img, 10, 3, line));
    EXPECT_TRUE(Is(img, 14, 3, line));
    EXPECT_TRUE(Is(img, 15, 3, kWhite));
    EXPECT_TRUE(Is(img, 15, 5, line));
    EXPECT_TRUE(Is(img, 11, 5, line));
    EXPECT_TRUE(Is(img, 10, 5, kWhite));
    EXPECT_TRUE(Is(img, 12, 11, line));
    EXPECT_TRUE(Is(img, 12, 12, kWhite));
    EXPECT_TRUE(Is(img, 1, 10, line));
    EXPECT_TRUE(Is(img, 4, 13, line));
    EXPECT_TRUE(Is(img, 5, 14, kWhite));
}

TEST(QtCanvas, TextStaysInItsRectangleInItsColour) {
    qb::test::EnsureQtApp();
    QImage img = Blank(80, 40);
    {
        QPainter p(&img);
        QtCanvas c(p);
        FontSpec font{"Verdana", -16, FW_BOLD};
        // Ten bold capitals of 16 pixels are far wider than the 30 pixels given, so the text has
        // to be clipped.
        c.Text("WWWWWWWWWW", RECT{10, 10, 40, 30}, DT_LEFT | DT_VCENTER | DT_SINGLELINE, font,
               RGB(255, 0, 0));
    }
    int inside = 0, outside = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x) {
            QColor c = img.pixelColor(x, y);
            bool reddish = c.red() > 200 && c.green() < 120 && c.blue() < 120;
            bool inRect = x >= 10 && x < 40 && y >= 10 && y < 30;
            // Any pixel that is not pure white counts, so even a faint smoothed edge outside the
            // rectangle is found.
            if (img.pixel(x, y) != qRgb(255, 255, 255)) (inRect ? inside : outside)++;
            if (reddish && !inRect) ADD_FAILURE() << "red outside at " << x << "," << y;
        }
    // Guards against a canvas that draws nothing, which would also leave the outside white.
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

TEST(QtCanvas, FontHeightsFollowTheWindowsRules) {
    qb::test::EnsureQtApp();
    // A negative height is the height of the character itself, so -11 gives 11 pixels.
    QFont f = MakeFont(FontSpec{"Verdana", -11, FW_BOLD});
    EXPECT_EQ(f.pixelSize(), 11);
    EXPECT_EQ(f.weight(), QFont::Bold);
    EXPECT_EQ(MakeFont(FontSpec{"Verdana", -10, FW_NORMAL}).weight(), QFont::Normal);
    // A positive height is the cell height, so the character is smaller.
    QFont cell = MakeFont(FontSpec{"Verdana", 20, FW_NORMAL});
    // Only a range is checked, as the share of the cell taken by the character depends on the
    // font.
    EXPECT_LT(cell.pixelSize(), 20);
    EXPECT_GT(cell.pixelSize(), 10);
}

TEST(QtCanvas, ButtonFaceAndMenuArrows) {
    qb::test::EnsureQtApp();
    QImage img = Blank(60, 24);
    {
        QPainter p(&img);
        QtCanvas c(p);
        // The face comes first because it would paint over the arrows.
        c.ButtonFace(RECT{0, 0, 60, 24});
        c.MenuArrow(RECT{10, 4, 26, 20}, false);
        c.MenuArrow(RECT{34, 4, 50, 20}, true);
    }
    EXPECT_TRUE(Is(img, 30, 12, kButtonFaceColour));
    EXPECT_TRUE(Is(img, 0, 0, kButtonLightColour));
    EXPECT_TRUE(Is(img, 59, 23, kButtonDarkShadowColour));
    // Left arrow: its point is on the left, its base on the right.
    EXPECT_TRUE(Is(img, 16, 12, RGB(0, 0, 0)));
    // The arrow widens by a row for each column: three columns from the point at 16, it reaches
    // three rows above the middle row 12. Above the point itself, (16, 9) stays clear. The right
    // arrow mirrors this, with its point at 43 and its base at 40.
    EXPECT_TRUE(Is(img, 19, 9, RGB(0, 0, 0)));
    EXPECT_FALSE(Is(img, 16, 9, RGB(0, 0, 0)));
    EXPECT_TRUE(Is(img, 43, 12, RGB(0, 0, 0)));
    EXPECT_TRUE(Is(img, 40, 9, RGB(0, 0, 0)));
    EXPECT_FALSE(Is(img, 43, 9, RGB(0, 0, 0)));
}

TEST(RecordingCanvas, KeepsEveryCallInOrder) {
    RecordingCanvas rec;
    rec.FillRect(RECT{0, 0, 5, 5}, RGB(1, 2, 3));
    rec.Text("17", RECT{1, 1, 4, 4}, DT_CENTER, FontSpec{}, RGB(255, 0, 0));
    rec.Line(0, 0, 3, 0, RGB(9, 9, 9));
    // Stops the test on a wrong count, since the next line indexes into the list.
    ASSERT_EQ(rec.Ops().size(), 3u);
    EXPECT_EQ(rec.Ops()[1].kind, RecordingCanvas::Kind::Text);
    EXPECT_EQ(rec.TextsEqual("17").size(), 1u);
    EXPECT_EQ(rec.Count(RecordingCanvas::Kind::Fill, RGB(1, 2, 3)), 1);
    // The record keeps the end as it was passed, 3, although a painted line would stop at 2.
    EXPECT_EQ(rec.OfKind(RecordingCanvas::Kind::Line)[0].rect.right, 3);
}

}  // namespace
