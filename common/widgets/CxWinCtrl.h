// CxWinCtrl: the base of the owner-drawn controls. The object is itself the
// control's widget; its paint, mouse, size and scroll events arrive at the
// virtual handlers below in client coordinates (the frame and the scroll bars
// excluded), with the Windows message parameters: mouse handlers get the key
// flags (MK_*) and the point as MAKELPARAM(x, y), OnSize gets SIZE_RESTORED and
// MAKELPARAM(width, height), the scroll handlers the request (SB_*) in the low
// word of wParam and the thumb position in the high word.
//
// Ownership follows Qt: once created in a parent, the parent owns the control,
// and destroying the parent destroys it; so no map from windows to objects is
// kept. Handlers that have no Qt source (OnDrawItem, OnCommand, OnNotify) stay
// for derived controls to override and call.
#pragma once

#include <QAbstractScrollArea>

#include "platform/ui/Canvas.h"
#include "platform/win/winmsg.h"
#include "platform/win/wintypes.h"

class CxWinCtrl : public QAbstractScrollArea {
public:
    CxWinCtrl();
    ~CxWinCtrl() override;

    // Places the control in the parent (null rectangle: all zero) with the
    // window styles WS_VISIBLE, WS_BORDER (a one-pixel frame), WS_VSCROLL,
    // WS_HSCROLL and WS_EX_CLIENTEDGE (a sunken two-pixel frame), then runs
    // OnCreate. False when the control already exists or OnCreate returns
    // -1; the control then stays outside the parent and its creator still
    // owns it.
    virtual bool Create(QWidget* parent, const RECT* rect, DWORD style, DWORD exStyle);

    virtual int OnCreate(WPARAM wParam, LPARAM lParam);
    virtual int OnMouseMove(WPARAM wParam, LPARAM lParam);
    virtual int OnLButtonDown(WPARAM wParam, LPARAM lParam);
    virtual int OnLButtonUp(WPARAM wParam, LPARAM lParam);
    virtual int OnRButtonDown(WPARAM wParam, LPARAM lParam);
    virtual int OnRButtonUp(WPARAM wParam, LPARAM lParam);
    virtual int OnPaint(WPARAM wParam, LPARAM lParam);
    virtual int OnDrawItem(WPARAM wParam, LPARAM lParam);
    virtual int OnSize(WPARAM wParam, LPARAM lParam);
    virtual int OnDestroy(WPARAM wParam, LPARAM lParam);
    virtual int OnCommand(WPARAM wParam, LPARAM lParam);
    virtual int OnNotify(WPARAM wParam, LPARAM lParam);
    virtual int OnHScroll(WPARAM wParam, LPARAM lParam);
    virtual int OnVScroll(WPARAM wParam, LPARAM lParam);

    // Moves the control when it exists and a rectangle is given.
    void Move(const RECT* rect, bool repaint);
    bool IsVisible() const;
    // When visible, repaints the whole client area at once.
    void Refresh(bool erase);
    // Runs OnDestroy and deletes the control (DestroyWindow). A control
    // destroyed with its parent runs only its destructor.
    void Destroy();

    // The control's widget once created (its "window handle"), else null.
    QWidget* GetHandle() { return m_created ? this : nullptr; }
    DWORD GetStyle() const { return m_style; }
    int ClientWidth() const;
    int ClientHeight() const;

    // Scroll bars (SB_HORZ, SB_VERT); a bar whose range is empty is hidden.
    void SetScrollRange(int bar, int min, int max, bool redraw);
    void GetScrollRange(int bar, int* min, int* max) const;
    int SetScrollPos(int bar, int pos, bool redraw);
    int GetScrollPos(int bar) const;

protected:
    // The canvas of the paint in progress (null outside OnPaint).
    qb::ui::Canvas* PaintCanvas() const { return m_canvas; }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void ScrollAction(int bar, int action);

    qb::ui::Canvas* m_canvas = nullptr;
    DWORD m_style = 0;
    DWORD m_exStyle = 0;
    QSize m_clientSize;
    bool m_created = false;
    bool m_scrollSet = false;
};
