/*
 * Turns the Qt events of a scroll area's viewport into direct calls of Windows-style message
 * handlers. Create sets the frame, scroll bars, parent and geometry, then lets OnCreate accept or
 * refuse before the control is shown. A paint event lends its handler a canvas for the length of
 * the call. Scroll bar actions become SB_* requests, and the bar keeps its old position unless the
 * handler calls SetScrollPos.
 */
#include "common/widgets/CxWinCtrl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "platform/ui/QtCanvas.h"

namespace {

// Qt leaves the button just released out of buttons(), so OnLButtonUp gets no MK_LBUTTON for it,
// while OnLButtonDown does.
WPARAM KeyFlags(const QMouseEvent* event) {
    WPARAM flags = 0;
    Qt::MouseButtons b = event->buttons();
    if (b & Qt::LeftButton) flags |= MK_LBUTTON;
    if (b & Qt::RightButton) flags |= MK_RBUTTON;
    if (b & Qt::MiddleButton) flags |= MK_MBUTTON;
    if (event->modifiers() & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

// Each coordinate is cut to 16 bits. A drag can leave the client area, so handlers have to read
// the halves as signed: x = -3 travels as 0xFFFD.
LPARAM PointOf(const QMouseEvent* event) {
    QPoint p = event->position().toPoint();
    return MAKELPARAM(p.x(), p.y());
}

}  // namespace

CxWinCtrl::CxWinCtrl() : QAbstractScrollArea(nullptr) {
    setFrameStyle(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With tracking on, OnMouseMove also runs while no button is held.
    viewport()->setMouseTracking(true);
    // The controls paint every pixel themselves.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setRange(0, 0);
    horizontalScrollBar()->setRange(0, 0);
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int action) { ScrollAction(SB_VERT, action); });
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int action) { ScrollAction(SB_HORZ, action); });
    // The -1 is no QAbstractSlider action; it marks the release of the thumb, which ScrollAction
    // reports as SB_THUMBPOSITION.
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this,
            [this] { ScrollAction(SB_VERT, -1); });
    connect(horizontalScrollBar(), &QScrollBar::sliderReleased, this,
            [this] { ScrollAction(SB_HORZ, -1); });
}

CxWinCtrl::~CxWinCtrl() = default;

bool CxWinCtrl::Create(QWidget* parent, const RECT* rect, DWORD style, DWORD exStyle) {
    if (m_created) return false;
    m_style = style | WS_CHILD;
    m_exStyle = exStyle;
    if (exStyle & WS_EX_CLIENTEDGE) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
    } else if (style & WS_BORDER) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
    setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setParent(parent);
    if (rect) setGeometry(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    else setGeometry(0, 0, 0, 0);
    // Set before OnCreate so that GetHandle and Move already work inside it; a result of -1 takes
    // it back.
    m_created = true;
    if (OnCreate(0, 0) == -1) {
        m_created = false;
        setParent(nullptr);
        return false;
    }
    // Changing the parent hides a widget, so the control appears only here, after OnCreate has
    // succeeded.
    setVisible((style & WS_VISIBLE) != 0);
    return true;
}

int CxWinCtrl::OnCreate(WPARAM, LPARAM) { return 0; }
int CxWinCtrl::OnMouseMove(WPARAM, LPARAM) { return 0; }
int CxWinCtrl::OnLButtonDown(WPARAM, LPARAM) { return 0; }
int CxWinCtrl::OnLButtonUp(WPARAM, LPARAM) { return 0; }
int CxWinCtrl::OnRButtonDown(WPARAM, LPARAM) { return 0; }
int CxWinCtrl::OnRButtonUp(WPARAM, LPARAM) { return 0; }
int CxWinCtrl::OnPaint(WPARAM, LPARAM) { return 0; }
int CxWinCtrl::OnDrawItem(WPARAM, LPARAM) { return 0; }
int CxWinCtrl::OnSize(WPARAM, LPARAM) { return 0; }
int CxWinCtrl::OnDestroy(WPARAM, LPARAM) { return 0; }
int CxWinCtrl::OnCommand(WPARAM, LPARAM) { return 0; }
int CxWinCtrl::OnNotify(WPARAM, LPARAM) { return 0; }
int CxWinCtrl::OnHScroll(WPARAM, LPARAM) { return 0; }
int CxWinCtrl::OnVScroll(WPARAM, LPARAM) { return 0; }

void CxWinCtrl::Move(const RECT* rect, bool repaint) {
    if (!m_created || !rect) return;
    // A reversed rectangle gives an empty size: left 50 and right 40 yield width 0, not -10.
    setGeometry(rect->left, rect->top, std::max<LONG>(0, rect->right - rect->left),
                std::max<LONG>(0, rect->bottom - rect->top));
    if (repaint && isVisible()) viewport()->repaint();
}

bool CxWinCtrl::IsVisible() const { return m_created && isVisible(); }

// A visible control runs OnPaint before this returns, so callers update their state first and must
// not call it from OnPaint. The erase flag has no effect.
void CxWinCtrl::Refresh(bool) {
    if (IsVisible()) viewport()->repaint();
}

// OnDestroy runs while the derived object is still whole; called from the base destructor, its
// overrides would no longer be reached. The control has to come from new, and the caller must not
// touch it afterwards.
void CxWinCtrl::Destroy() {
    OnDestroy(0, 0);
    delete this;
}

int CxWinCtrl::ClientWidth() const { return viewport()->width(); }
int CxWinCtrl::ClientHeight() const { return viewport()->height(); }

void CxWinCtrl::SetScrollRange(int bar, int min, int max, bool redraw) {
    QScrollBar* sb = bar == SB_VERT ? verticalScrollBar() : horizontalScrollBar();
    // A maximum below the minimum becomes the empty range min to min. Qt also pulls the current
    // value into the new range.
    sb->setRange(min, std::max(min, max));
    if (redraw) sb->update();
}

void CxWinCtrl::GetScrollRange(int bar, int* min, int* max) const {
    const QScrollBar* sb = bar == SB_VERT ? verticalScrollBar() : horizontalScrollBar();
    if (min) *min = sb->minimum();
    if (max) *max = sb->maximum();
}

int CxWinCtrl::SetScrollPos(int bar, int pos, bool redraw) {
    QScrollBar* sb = bar == SB_VERT ? verticalScrollBar() : horizontalScrollBar();
    int old = sb->value();
    m_scrollSet = true;
    sb->setValue(pos);
    if (redraw) sb->update();
    return old;
}

int CxWinCtrl::GetScrollPos(int bar) const {
    return (bar == SB_VERT ? verticalScrollBar() : horizontalScrollBar())->value();
}

void CxWinCtrl::ScrollAction(int bar, int action) {
    QScrollBar* sb = bar == SB_VERT ? verticalScrollBar() : horizontalScrollBar();
    int request;
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: request = SB_LINEDOWN; break;
        case QAbstractSlider::SliderSingleStepSub: request = SB_LINEUP; break;
        case QAbstractSlider::SliderPageStepAdd: request = SB_PAGEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: request = SB_PAGEUP; break;
        case QAbstractSlider::SliderToMinimum: request = SB_TOP; break;
        case QAbstractSlider::SliderToMaximum: request = SB_BOTTOM; break;
        // Qt also sends SliderMove when the thumb is not held, as for the mouse wheel; the bar is
        // then put back and no handler runs.
        case QAbstractSlider::SliderMove: request = sb->isSliderDown() ? SB_THUMBTRACK : -1; break;
        case -1: request = SB_THUMBPOSITION; break;
        default: request = -1; break;
    }
    // The bar moves only where the control sets its position, as a Windows
    // scroll bar does; Qt has already moved the slider, so put it back first.
    int old = sb->value();
    int asked = sb->sliderPosition();
    if (request < 0) {
        sb->setValue(old);
        return;
    }
    // SetScrollPos raises this flag during the handler call. For example, at 5 with a step of 1, a
    // line down makes asked 6: a handler that sets 6 moves the bar, and one that sets nothing
    // leaves the flag down, so the bar returns to 5.
    m_scrollSet = false;
    // The position has only the high word, so it is cut to 16 bits.
    WPARAM wParam = MAKEWPARAM(request, asked);
    if (bar == SB_VERT) OnVScroll(wParam, 0);
    else OnHScroll(wParam, 0);
    if (!m_scrollSet) sb->setValue(old);
    m_scrollSet = false;
}

void CxWinCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    qb::ui::QtCanvas canvas(painter);
    // The canvas lives on this stack frame, so handlers must not keep the pointer; it is null
    // again before the frame ends.
    m_canvas = &canvas;
    OnPaint(0, 0);
    m_canvas = nullptr;
}

void CxWinCtrl::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    QSize client = viewport()->size();
    if (client == m_clientSize) return;
    // Stored before OnSize, because a handler that changes the scroll range can show or hide a bar
    // and so resize the viewport again; that nested event then compares with the current size.
    m_clientSize = client;
    OnSize(SIZE_RESTORED, MAKELPARAM(client.width(), client.height()));
}

void CxWinCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) OnLButtonDown(KeyFlags(event), PointOf(event));
    else if (event->button() == Qt::RightButton) OnRButtonDown(KeyFlags(event), PointOf(event));
}

void CxWinCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) OnLButtonUp(KeyFlags(event), PointOf(event));
    else if (event->button() == Qt::RightButton) OnRButtonUp(KeyFlags(event), PointOf(event));
}

void CxWinCtrl::mouseMoveEvent(QMouseEvent* event) { OnMouseMove(KeyFlags(event), PointOf(event)); }

void CxWinCtrl::scrollContentsBy(int, int) {
    // The controls repaint themselves when their scroll position changes.
}
