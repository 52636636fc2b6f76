// A canvas that records every call, for tests of owner-drawn painting.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Canvas.h"

namespace qb::ui {

class RecordingCanvas : public Canvas {
public:
    enum class Kind { Fill, Frame, Line, Text, ButtonFace, MenuArrow };

    struct Op {
        Kind kind;
        RECT rect{};  // Line: left/top = start, right/bottom = end
        COLORREF colour = 0;
        std::string text;
        UINT format = 0;
        FontSpec font;
        bool pointsRight = false;
    };

    void FillRect(const RECT& rect, COLORREF colour) override;
    void FrameRect(const RECT& rect, COLORREF colour) override;
    void Line(LONG x1, LONG y1, LONG x2, LONG y2, COLORREF colour) override;
    void Text(const char* ansi, const RECT& rect, UINT format, const FontSpec& font,
              COLORREF colour) override;
    void ButtonFace(const RECT& rect) override;
    void MenuArrow(const RECT& rect, bool pointsRight) override;

    const std::vector<Op>& Ops() const { return m_ops; }
    void Clear() { m_ops.clear(); }

    // Every operation of a kind, in call order.
    std::vector<Op> OfKind(Kind kind) const;
    // The text operations whose text equals the given one.
    std::vector<Op> TextsEqual(const std::string& text) const;
    // How many operations of the kind used the colour.
    int Count(Kind kind, COLORREF colour) const;

private:
    std::vector<Op> m_ops;
};

}  // namespace qb::ui
