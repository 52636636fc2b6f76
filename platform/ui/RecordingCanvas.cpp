/*
 * Appends one entry per drawing call to a list in call order and draws nothing. Calls are stored
 * as given, so empty rectangles and empty texts that QtCanvas would skip still appear. The queries
 * scan the list and return copies, which stay usable after Clear.
 */
#include "platform/ui/RecordingCanvas.h"

namespace qb::ui {

void RecordingCanvas::FillRect(const RECT& rect, COLORREF colour) {
    m_ops.push_back(Op{Kind::Fill, rect, colour, {}, 0, {}, false});
}

void RecordingCanvas::FrameRect(const RECT& rect, COLORREF colour) {
    m_ops.push_back(Op{Kind::Frame, rect, colour, {}, 0, {}, false});
}

void RecordingCanvas::Line(LONG x1, LONG y1, LONG x2, LONG y2, COLORREF colour) {
    m_ops.push_back(Op{Kind::Line, RECT{x1, y1, x2, y2}, colour, {}, 0, {}, false});
}

void RecordingCanvas::Text(const char* ansi, const RECT& rect, UINT format, const FontSpec& font,
                           COLORREF colour) {
    // A null text is recorded as an empty one, because a std::string cannot be built from null.
    m_ops.push_back(Op{Kind::Text, rect, colour, ansi ? ansi : "", format, font, false});
}

void RecordingCanvas::ButtonFace(const RECT& rect) {
    // The call carries no colour; storing the face colour lets Count find buttons by it.
    m_ops.push_back(Op{Kind::ButtonFace, rect, kButtonFaceColour, {}, 0, {}, false});
}

void RecordingCanvas::MenuArrow(const RECT& rect, bool pointsRight) {
    // The colour is a fixed 0 here, so Count finds arrows only under 0.
    m_ops.push_back(Op{Kind::MenuArrow, rect, 0, {}, 0, {}, pointsRight});
}

std::vector<RecordingCanvas::Op> RecordingCanvas::OfKind(Kind kind) const {
    std::vector<Op> out;
    for (const Op& op : m_ops) {
        if (op.kind == kind) out.push_back(op);
    }
    return out;
}

std::vector<RecordingCanvas::Op> RecordingCanvas::TextsEqual(const std::string& text) const {
    std::vector<Op> out;
    for (const Op& op : m_ops) {
        if (op.kind == Kind::Text && op.text == text) out.push_back(op);
    }
    return out;
}

int RecordingCanvas::Count(Kind kind, COLORREF colour) const {
    int n = 0;
    for (const Op& op : m_ops) {
        if (op.kind == kind && op.colour == colour) ++n;
    }
    return n;
}

}  // namespace qb::ui
