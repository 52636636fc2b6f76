// The drawing surface of the owner-drawn controls, with the Windows rules:
// rectangles exclude their right and bottom edges, frames are drawn inside the
// rectangle, lines exclude their end point, a negative font height is the
// character height in pixels (a positive one the cell height), colours are
// Windows colour values (0x00BBGGRR) and text is in the ANSI code page.
// QtCanvas paints through QPainter; RecordingCanvas keeps a list of the calls
// for tests.
#pragma once

#include <string>

#include "platform/win/wintypes.h"

// Rectangles compare field by field.
constexpr bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

namespace qb::ui {

// Text format flags (the DrawText values).
constexpr UINT DT_TOP = 0x0;
constexpr UINT DT_LEFT = 0x0;
constexpr UINT DT_CENTER = 0x1;
constexpr UINT DT_RIGHT = 0x2;
constexpr UINT DT_VCENTER = 0x4;
constexpr UINT DT_BOTTOM = 0x8;
constexpr UINT DT_SINGLELINE = 0x20;
constexpr UINT DT_NOCLIP = 0x100;

// Font weights.
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;

struct FontSpec {
    std::string face = "Verdana";
    int height = -11;  // negative: character height in pixels; positive: cell height
    int weight = FW_NORMAL;

    bool operator==(const FontSpec&) const = default;
};

constexpr RECT MakeRect(LONG left, LONG top, LONG right, LONG bottom) {
    return RECT{left, top, right, bottom};
}
// PtInRect: left and top inclusive, right and bottom exclusive.
constexpr bool PtInRect(const RECT& r, LONG x, LONG y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}
// InflateRect with negative amounts shrinks.
constexpr RECT InflateRect(const RECT& r, LONG dx, LONG dy) {
    return RECT{r.left - dx, r.top - dy, r.right + dx, r.bottom + dy};
}

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void FillRect(const RECT& rect, COLORREF colour) = 0;
    // A one-pixel frame along the inside of the rectangle.
    virtual void FrameRect(const RECT& rect, COLORREF colour) = 0;
    // A one-pixel line from (x1, y1) up to, but not including, (x2, y2).
    virtual void Line(LONG x1, LONG y1, LONG x2, LONG y2, COLORREF colour) = 0;
    // Text in the rectangle by the DT_ flags, with a transparent background;
    // clipped to the rectangle unless DT_NOCLIP is given.
    virtual void Text(const char* ansi, const RECT& rect, UINT format, const FontSpec& font,
                      COLORREF colour) = 0;
    // The face of a raised push button filling the rectangle.
    virtual void ButtonFace(const RECT& rect) = 0;
    // A black menu arrow centred in the rectangle, pointing right or left.
    virtual void MenuArrow(const RECT& rect, bool pointsRight) = 0;
};

// System colours the controls use.
constexpr COLORREF kWindowColour = RGB(255, 255, 255);      // COLOR_WINDOW
constexpr COLORREF kButtonFaceColour = RGB(240, 240, 240);  // COLOR_BTNFACE
constexpr COLORREF kButtonLightColour = RGB(255, 255, 255);
constexpr COLORREF kButtonShadowColour = RGB(160, 160, 160);
constexpr COLORREF kButtonDarkShadowColour = RGB(105, 105, 105);
constexpr COLORREF kDarkGreyBrush = RGB(64, 64, 64);  // DKGRAY_BRUSH

}  // namespace qb::ui
