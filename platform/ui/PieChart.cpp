/*
 * Draws a pie with a legend beside it. LayoutPie divides the area and SliceArcs turns values into
 * angles in Qt's unit of 1/16 degree, starting at twelve o'clock (90 * 16) and running clockwise,
 * hence the negative spans. SliceCentre and SliceAt convert between those arcs and pixels.
 * Changing the slices or the background only schedules a repaint.
 */
#include "platform/ui/PieChart.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/Align.h"
#include "platform/ui/QtText.h"

namespace qb::ui {

// The legend reserves 45% of the width up to 200: 135 of 300, but 200 of 600. The diameter is the
// smaller of what the width leaves after three margins and what the height leaves after two. When
// the height decides, the legend still starts right beside the pie and gets the spare width.
PieLayout LayoutPie(int width, int height) {
    int legendWidth = std::min(width * 45 / 100, 200);
    int d = std::min(width - legendWidth - 3 * kPieMargin, height - 2 * kPieMargin);
    d = std::max(0, d);
    PieLayout out;
    int top = std::max(0, (height - d) / 2);
    out.pie = RECT{kPieMargin, top, kPieMargin + d, top + d};
    out.legend = RECT{2 * kPieMargin + d, kPieMargin, std::max(2 * kPieMargin + d, width - kPieMargin),
                      std::max(kPieMargin, height - kPieMargin)};
    return out;
}

std::vector<SliceArc> SliceArcs(const std::vector<PieSlice>& slices) {
    std::vector<SliceArc> arcs(slices.size());
    double total = 0;
    for (const PieSlice& s : slices) total += std::max(0.0, s.value);
    // Negative values count as zero. With nothing to share out, each slice still gets an arc, of
    // span 0, so that indexes keep matching.
    if (total <= 0) {
        for (SliceArc& a : arcs) a = SliceArc{90 * 16, 0};
        return arcs;
    }
    double cumulative = 0;
    int start = 90 * 16;
    for (size_t i = 0; i < slices.size(); ++i) {
        cumulative += std::max(0.0, slices[i].value);
        // Rounding the running sum, not each slice, closes the circle exactly. Seven equal values
        // get six spans of 823 and one of 822, together 5760; rounded singly they would make 5761.
        int end = 90 * 16 - static_cast<int>(std::lround(cumulative / total * 5760.0));
        arcs[i] = SliceArc{start, end - start};
        start = end;
    }
    return arcs;
}

// The point lies on the slice's middle angle at half the radius. In a pie from 0 to 100, a first
// quarter (start 1440, span -1440) has its middle at 45 degrees and gives (68, 32).
POINT SliceCentre(const RECT& pie, const SliceArc& arc) {
    double cx = (pie.left + pie.right) / 2.0, cy = (pie.top + pie.bottom) / 2.0;
    double r = (pie.right - pie.left) / 2.0;
    double angle = (arc.start16 + arc.span16 / 2.0) / 16.0 * std::numbers::pi / 180.0;
    return POINT{static_cast<LONG>(std::lround(cx + r / 2 * std::cos(angle))),
                 static_cast<LONG>(std::lround(cy - r / 2 * std::sin(angle)))};
}

int SliceAt(const RECT& pie, const std::vector<SliceArc>& arcs, int x, int y) {
    double cx = (pie.left + pie.right) / 2.0, cy = (pie.top + pie.bottom) / 2.0;
    double r = (pie.right - pie.left) / 2.0;
    double dx = x + 0.5 - cx, dy = cy - (y + 0.5);
    if (r <= 0 || dx * dx + dy * dy > r * r) return -1;
    // Degrees counter-clockwise from three o'clock, in 1/16.
    double a = std::atan2(dy, dx) * 180.0 / std::numbers::pi * 16.0;
    for (size_t i = 0; i < arcs.size(); ++i) {
        if (arcs[i].span16 == 0) continue;
        double end = arcs[i].start16 + arcs[i].span16;  // spans are negative
        // atan2 gives -2880 to 2880 while the arcs run from 1440 down to -4320, so the angle is
        // also tried a full turn away. A point at 135 degrees is 2160, which matches only as
        // -3600.
        for (double shifted : {a, a + 5760.0, a - 5760.0}) {
            // The start belongs to the slice and the end to the next one, so a point on a border
            // matches just one.
            if (shifted <= arcs[i].start16 && shifted > end) return static_cast<int>(i);
        }
    }
    return -1;
}

PieChart::PieChart(QWidget* parent, const char* name) : QWidget(parent) {
    setObjectName(QString::fromLatin1(name ? name : ""));
    ShowChild(this);
}

void PieChart::ClearSlices() {
    m_slices.clear();
    update();
}

int PieChart::AddSlice(const char* label, double value, COLORREF colour) {
    m_slices.push_back(PieSlice{label ? label : "", value, colour});
    update();
    return SliceCount() - 1;
}

void PieChart::SetValue(int index, double value) {
    if (index < 0 || index >= SliceCount()) return;
    m_slices[index].value = value;
    update();
}

void PieChart::SetBackground(COLORREF colour) {
    m_background = colour;
    update();
}

void PieChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(m_background));
    PieLayout layout = Layout();
    QRect pie(layout.pie.left, layout.pie.top, layout.pie.right - layout.pie.left,
              layout.pie.bottom - layout.pie.top);
    std::vector<SliceArc> arcs = Arcs();
    p.setRenderHint(QPainter::Antialiasing, true);
    bool any = false;
    for (size_t i = 0; i < m_slices.size(); ++i) {
        if (arcs[i].span16 == 0) continue;
        any = true;
        p.setPen(QPen(QColor(96, 96, 96), 1));
        p.setBrush(ToQColor(m_slices[i].colour));
        // drawPie would add a radius line to a full circle.
        if (arcs[i].span16 <= -5760) p.drawEllipse(pie);
        else p.drawPie(pie, arcs[i].start16, arcs[i].span16);
    }
    // Without any slice to draw, an outline marks where the pie would be.
    if (!any && pie.width() > 0) {
        p.setPen(QPen(QColor(160, 160, 160), 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(pie);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    // Legend: a colour box, the label and the value per slice.
    int rows = SliceCount();
    // Centres the rows; when they need more than the legend's height, they start at its top and
    // the last ones run over.
    int top = layout.legend.top +
              std::max(0, ((layout.legend.bottom - layout.legend.top) - rows * kLegendRowHeight) / 2);
    for (int i = 0; i < rows; ++i) {
        int y = top + i * kLegendRowHeight;
        QRect box(layout.legend.left, y + 3, 12, 12);
        p.fillRect(box, ToQColor(m_slices[i].colour));
        p.setPen(QColor(96, 96, 96));
        // A one-pixel pen draws a rectangle one pixel wider and higher than given, so it is shrunk
        // to stay on the box.
        p.drawRect(box.adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        double v = m_slices[i].value;
        // Whole numbers go through an integer because QString::number keeps six digits of a double
        // and would show 1500000 as 1.5e+06.
        QString value = v == std::floor(v) ? QString::number(static_cast<long long>(v)) : QString::number(v);
        QRect text(layout.legend.left + 18, y, layout.legend.right - layout.legend.left - 18, kLegendRowHeight);
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   ToQt(m_slices[i].label) + QLatin1String(": ") + value);
    }
}

void PieChart::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // A release outside the widget cancels the click. The legend and background count as well as
    // the pie.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick) {
        onClick();
    }
}

}  // namespace qb::ui
