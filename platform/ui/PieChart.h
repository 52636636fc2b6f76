// A pie chart: slices with a label, a value and a colour, painted as a pie
// with a legend beside it (label and value per slice). The layout and the
// angles are plain functions.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/win/wintypes.h"

namespace qb::ui {

struct PieSlice {
    std::string label;  // ANSI
    double value = 0;
    COLORREF colour = 0;
};

struct PieLayout {
    RECT pie;     // the circle's bounding square
    RECT legend;  // where the legend rows go
};

// Angles in 1/16 degree, counter-clockwise positive (as QPainter::drawPie):
// slices run clockwise from twelve o'clock, so their spans are negative.
struct SliceArc {
    int start16 = 0;
    int span16 = 0;
};

constexpr int kPieMargin = 10;
constexpr int kLegendRowHeight = 18;

PieLayout LayoutPie(int width, int height);
// Negative values count as 0; with no positive value every span is 0.
std::vector<SliceArc> SliceArcs(const std::vector<PieSlice>& slices);
// A point inside the slice: half the radius out along its middle angle.
POINT SliceCentre(const RECT& pie, const SliceArc& arc);
// The slice under a point; -1 outside the pie or on no slice.
int SliceAt(const RECT& pie, const std::vector<SliceArc>& arcs, int x, int y);

class PieChart : public QWidget {
public:
    PieChart(QWidget* parent, const char* name);

    void ClearSlices();
    int AddSlice(const char* label, double value, COLORREF colour);
    int SliceCount() const { return static_cast<int>(m_slices.size()); }
    const PieSlice& Slice(int index) const { return m_slices.at(index); }
    void SetValue(int index, double value);
    void SetBackground(COLORREF colour);

    PieLayout Layout() const { return LayoutPie(width(), height()); }
    std::vector<SliceArc> Arcs() const { return SliceArcs(m_slices); }

    std::function<void()> onClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::vector<PieSlice> m_slices;
    COLORREF m_background = RGB(255, 255, 255);
};

}  // namespace qb::ui
