// The canvas over QPainter, keeping the Windows drawing rules (see Canvas.h).
#pragma once

#include <QFont>
#include <map>
#include <string>
#include <tuple>

#include "platform/ui/Canvas.h"

class QPainter;

namespace qb::ui {

// The Qt font of a Windows font description: a negative height is the
// character height in pixels, a positive one the cell height (ascent plus
// descent), 0 the default height; the weight keeps its 1-1000 scale.
QFont MakeFont(const FontSpec& spec);

class QtCanvas : public Canvas {
public:
    // The painter must outlive the canvas; its antialiasing is switched off.
    explicit QtCanvas(QPainter& painter);

    void FillRect(const RECT& rect, COLORREF colour) override;
    void FrameRect(const RECT& rect, COLORREF colour) override;
    void Line(LONG x1, LONG y1, LONG x2, LONG y2, COLORREF colour) override;
    void Text(const char* ansi, const RECT& rect, UINT format, const FontSpec& font,
              COLORREF colour) override;
    void ButtonFace(const RECT& rect) override;
    void MenuArrow(const RECT& rect, bool pointsRight) override;

private:
    const QFont& FontFor(const FontSpec& spec);

    QPainter& m_painter;
    std::map<std::tuple<std::string, int, int>, QFont> m_fonts;
};

}  // namespace qb::ui
