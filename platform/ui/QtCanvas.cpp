/*
 * Draws on a QPainter with the pixel rules of Windows drawing: rectangles exclude their right and
 * bottom edges, and lines exclude their end point. Frames, button edges and arrows are built from
 * FillRect and Line, so they depend on those rules to meet without gaps. Lines are painted as
 * filled rectangles rather than with a pen. Text takes its fonts from a cache that lives as long
 * as the canvas.
 */
#include "platform/ui/QtCanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "platform/ui/QtText.h"

namespace qb::ui {
namespace {

// Passes width and height because QRect's own right and bottom are inclusive. A RECT from 10 to 20
// becomes width 10 and covers pixels 10 to 19.
QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

constexpr int kDefaultPixelSize = 13;

}  // namespace

QFont MakeFont(const FontSpec& spec) {
    QFont font(QString::fromLatin1(spec.face.c_str()));
    // A weight of 0 or less means normal; the cap keeps the cast within Qt's 1-1000 scale.
    int weight = spec.weight <= 0 ? FW_NORMAL : std::min(spec.weight, 1000);
    font.setWeight(static_cast<QFont::Weight>(weight));
    if (spec.height < 0) {
        font.setPixelSize(-spec.height);
    } else if (spec.height == 0) {
        font.setPixelSize(kDefaultPixelSize);
    } else {
        // Scale so that ascent plus descent matches the cell height.
        font.setPixelSize(100);
        QFontMetrics probe(font);
        int cell = probe.ascent() + probe.descent();
        // The font is measured at 100 pixels and scaled, with half a cell added to round to
        // nearest. A measured cell of 120 and a wanted height of 21 give (2100 + 60) / 120 = 18.
        int size = cell > 0 ? (spec.height * 100 + cell / 2) / cell : spec.height;
        font.setPixelSize(std::max(1, size));
    }
    return font;
}

QtCanvas::QtCanvas(QPainter& painter) : m_painter(painter) {
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
}

// Builds each font once, since a positive height costs a metrics probe. The key must cover every
// FontSpec field that MakeFont reads, or different fonts would share an entry. References stay
// valid as the map grows.
const QFont& QtCanvas::FontFor(const FontSpec& spec) {
    auto key = std::make_tuple(spec.face, spec.height, spec.weight);
    auto it = m_fonts.find(key);
    if (it == m_fonts.end()) it = m_fonts.emplace(key, MakeFont(spec)).first;
    return it->second;
}

void QtCanvas::FillRect(const RECT& rect, COLORREF colour) {
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    m_painter.fillRect(ToQRect(rect), ToQColor(colour));
}

void QtCanvas::FrameRect(const RECT& r, COLORREF colour) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    FillRect(RECT{r.left, r.top, r.right, r.top + 1}, colour);
    FillRect(RECT{r.left, r.bottom - 1, r.right, r.bottom}, colour);
    FillRect(RECT{r.left, r.top, r.left + 1, r.bottom}, colour);
    FillRect(RECT{r.right - 1, r.top, r.right, r.bottom}, colour);
}

// The start pixel is drawn and the end pixel is not, in either direction: x from 2 to 5 fills 2,
// 3, 4, while 5 to 2 fills 3, 4, 5, hence the + 1 when running backwards. Equal points draw
// nothing.
void QtCanvas::Line(LONG x1, LONG y1, LONG x2, LONG y2, COLORREF colour) {
    QColor c = ToQColor(colour);
    if (y1 == y2) {
        if (x2 > x1) m_painter.fillRect(QRect(x1, y1, x2 - x1, 1), c);
        else if (x2 < x1) m_painter.fillRect(QRect(x2 + 1, y1, x1 - x2, 1), c);
        return;
    }
    if (x1 == x2) {
        if (y2 > y1) m_painter.fillRect(QRect(x1, y1, 1, y2 - y1), c);
        else m_painter.fillRect(QRect(x1, y2 + 1, 1, y1 - y2), c);
        return;
    }
    // Bresenham, without the end point.
    LONG dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    // dy is kept negative so that err can balance both axes. From (0,0) to (3,1), err starts at 3
    // - 1 = 2 and the pixels are (0,0), (1,0) and (2,1).
    LONG dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    LONG err = dx + dy;
    LONG x = x1, y = y1;
    while (x != x2 || y != y2) {
        m_painter.fillRect(QRect(x, y, 1, 1), c);
        // Taken before either step, so both tests see the same error and one pass can move
        // diagonally.
        LONG e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void QtCanvas::Text(const char* ansi, const RECT& rect, UINT format, const FontSpec& font,
                    COLORREF colour) {
    if (!ansi || !*ansi) return;
    int flags = 0;
    if (format & DT_CENTER) flags |= Qt::AlignHCenter;
    else if (format & DT_RIGHT) flags |= Qt::AlignRight;
    else flags |= Qt::AlignLeft;
    // Vertical centring and bottom alignment count only together with DT_SINGLELINE; other text
    // starts at the top.
    if (format & DT_SINGLELINE) {
        flags |= Qt::TextSingleLine;
        if (format & DT_VCENTER) flags |= Qt::AlignVCenter;
        else if (format & DT_BOTTOM) flags |= Qt::AlignBottom;
        else flags |= Qt::AlignTop;
    } else {
        flags |= Qt::AlignTop;
    }
    // Keeps the clip, font and pen set here from leaking into later drawing.
    m_painter.save();
    QRect r = ToQRect(rect);
    if (!(format & DT_NOCLIP)) m_painter.setClipRect(r, Qt::IntersectClip);
    m_painter.setFont(FontFor(font));
    m_painter.setPen(ToQColor(colour));
    m_painter.drawText(r, flags, ToQt(ansi));
    m_painter.restore();
}

void QtCanvas::ButtonFace(const RECT& r) {
    if (r.right - r.left < 2 || r.bottom - r.top < 2) {
        FillRect(r, kButtonFaceColour);
        return;
    }
    FillRect(r, kButtonFaceColour);
    // Outer edge: light top and left, dark shadow bottom and right; inner
    // edge: a softer light and the shadow.
    Line(r.left, r.top, r.right - 1, r.top, kButtonLightColour);
    Line(r.left, r.top, r.left, r.bottom - 1, kButtonLightColour);
    Line(r.left, r.bottom - 1, r.right, r.bottom - 1, kButtonDarkShadowColour);
    Line(r.right - 1, r.top, r.right - 1, r.bottom, kButtonDarkShadowColour);
    // Two edges on each side need four pixels; on a smaller face the inner ones would overlap the
    // opposite side.
    if (r.right - r.left >= 4 && r.bottom - r.top >= 4) {
        Line(r.left + 1, r.top + 1, r.right - 2, r.top + 1, RGB(227, 227, 227));
        Line(r.left + 1, r.top + 1, r.left + 1, r.bottom - 2, RGB(227, 227, 227));
        Line(r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 2, kButtonShadowColour);
        Line(r.right - 2, r.top + 1, r.right - 2, r.bottom - 1, kButtonShadowColour);
    }
}

void QtCanvas::MenuArrow(const RECT& r, bool pointsRight) {
    // A solid triangle four columns deep and seven pixels high.
    const LONG depth = 4;
    LONG w = r.right - r.left, h = r.bottom - r.top;
    if (w < depth || h < 7) return;
    LONG x0 = r.left + (w - depth) / 2;
    LONG cy = r.top + h / 2;
    // Columns shrink from the base to the tip: half is 3, 2, 1, 0, giving heights of 7, 5, 3 and
    // 1. Pointing left mirrors only x. The + 1 makes up for the end point that Line leaves out.
    for (LONG i = 0; i < depth; ++i) {
        LONG half = depth - 1 - i;
        LONG x = pointsRight ? x0 + i : x0 + depth - 1 - i;
        Line(x, cy - half, x, cy + half + 1, RGB(0, 0, 0));
    }
}

}  // namespace qb::ui
