/*
 * Tests CxWinCtrl through Probe, a subclass that logs its handler calls with their WPARAM and
 * LPARAM. The tests place a Probe on a Panel, cause Qt events such as clicks, layout changes and
 * scroll bar actions, and compare the log with the Win32 way of packing the arguments. The Probe
 * destructor also raises a counter that belongs to the test, which shows who deletes the control:
 * the parent after a successful Create, the creator after a refused one. The counter is declared
 * ahead of the panel because it must outlive the controls that go with it.
 */
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <vector>

#include "common/widgets/CxWinCtrl.h"
#include "platform/ui/Controls.h"
#include "platform/ui/QtText.h"
#include "tests/support/QtApp.h"

namespace {

// The pointer is stored as it is, so it must refer to text that outlives the log; the handlers
// pass string literals.
struct Call {
    const char* what;
    WPARAM wParam;
    LPARAM lParam;
};

// Records every handler call; counts destructions.
class Probe : public CxWinCtrl {
public:
    // createResult is what OnCreate will return: 0 lets Create succeed, -1 makes it fail. The
    // counter pointer must not be null, as the destructor writes through it.
    explicit Probe(int* destroyed, int createResult = 0) : m_destroyed(destroyed), m_createResult(createResult) {}
    ~Probe() override { ++*m_destroyed; }

    // The comma operator logs the call first, drops the 0 that Log returns and hands back
    // m_createResult.
    int OnCreate(WPARAM w, LPARAM l) override { return Log("create", w, l), m_createResult; }
    int OnMouseMove(WPARAM w, LPARAM l) override { return Log("move", w, l); }
    int OnLButtonDown(WPARAM w, LPARAM l) override { return Log("ldown", w, l); }
    int OnLButtonUp(WPARAM w, LPARAM l) override { return Log("lup", w, l); }
    int OnRButtonDown(WPARAM w, LPARAM l) override { return Log("rdown", w, l); }
    int OnRButtonUp(WPARAM w, LPARAM l) override { return Log("rup", w, l); }
    int OnSize(WPARAM w, LPARAM l) override { return Log("size", w, l); }
    int OnDestroy(WPARAM w, LPARAM l) override { return Log("destroy", w, l); }
    int OnVScroll(WPARAM w, LPARAM l) override {
        Log("vscroll", w, l);
        // With the default of -1 the handler only logs and leaves the position alone. A test that
        // sets 0 or more makes the handler move the bar there, as a real control would.
        if (setPosition >= 0) SetScrollPos(SB_VERT, setPosition, true);
        return 0;
    }
    int OnPaint(WPARAM w, LPARAM l) override {
        Log("paint", w, l);
        // Fills the client area with one known colour, so that a test can recognise this paint by
        // a single pixel.
        if (PaintCanvas()) PaintCanvas()->FillRect(RECT{0, 0, ClientWidth(), ClientHeight()}, RGB(10, 20, 30));
        return 0;
    }

    // Returns copies in order of arrival, so events logged later do not disturb a result the test
    // still holds. The names are compared as text, not as pointers.
    std::vector<Call> Calls(const char* what) const {
        std::vector<Call> out;
        for (const Call& c : calls) {
            if (std::string(c.what) == what) out.push_back(c);
        }
        return out;
    }

    std::vector<Call> calls;
    int setPosition = -1;

private:
    int Log(const char* what, WPARAM w, LPARAM l) {
        calls.push_back(Call{what, w, l});
        return 0;
    }
    int* m_destroyed;
    int m_createResult;
};

TEST(WinCtrl, DestroyingTheParentDeletesEveryControl) {
    qb::test::EnsureQtApp();
    int destroyed = 0;
    // Allocated on the heap so that the test can delete it before it reads the counter. The probes
    // are never deleted here; the parent has to do that.
    auto* parent = new qb::ui::Panel(nullptr, "pDateMain");
    RECT rc{0, 0, 50, 50};
    for (int i = 0; i < 3; ++i) {
        auto* p = new Probe(&destroyed);
        ASSERT_TRUE(p->Create(parent, &rc, WS_CHILD | WS_VISIBLE, 0));
        EXPECT_EQ(p->GetHandle(), p);
    }
    delete parent;
    EXPECT_EQ(destroyed, 3);
}

TEST(WinCtrl, ARefusedCreateLeavesTheControlWithItsCreator) {
    qb::test::EnsureQtApp();
    int destroyed = 0;
    qb::ui::Panel parent(nullptr, "pDateLeft");
    {
        // OnCreate returns -1, so Create fails and p gets no parent. It ends with this block while
        // the panel lives on, which accounts for the count of 1 below.
        Probe p(&destroyed, -1);
        EXPECT_EQ(p.GetHandle(), nullptr);
        EXPECT_FALSE(p.Create(&parent, nullptr, WS_CHILD | WS_VISIBLE, 0));
        EXPECT_EQ(p.parentWidget(), nullptr);
        EXPECT_EQ(p.GetHandle(), nullptr);
        EXPECT_EQ(p.Calls("create").size(), 1u);
    }
    EXPECT_EQ(destroyed, 1);
    // Destroy runs OnDestroy before the control goes.
    auto* q = new Probe(&destroyed);
    ASSERT_TRUE(q->Create(&parent, nullptr, WS_CHILD, 0));
    EXPECT_FALSE(q->IsVisible());
    EXPECT_FALSE(q->Create(&parent, nullptr, WS_CHILD, 0));  // once only
    // The control is deleted before Destroy returns, which takes the count from 1 to 2. q must not
    // be used after this.
    q->Destroy();
    EXPECT_EQ(destroyed, 2);
}

TEST(WinCtrl, EventsArriveInClientCoordinates) {
    qb::test::EnsureQtApp();
    int destroyed = 0;
    qb::ui::Panel parent(nullptr, "pDateMain");
    parent.resize(300, 300);
    auto* p = new Probe(&destroyed);
    // A RECT holds edges, not a size: 210 - 10 gives the width of 200 and 160 - 10 the height of
    // 150.
    RECT rc{10, 10, 210, 160};
    ASSERT_TRUE(p->Create(&parent, &rc, WS_CHILD | WS_VISIBLE | WS_VSCROLL, WS_EX_CLIENTEDGE));
    parent.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(p->geometry(), QRect(10, 10, 200, 150));
    // Without a range the scroll bar is hidden: only the two-pixel edge is
    // outside the client area.
    EXPECT_EQ(p->ClientWidth(), 196);
    EXPECT_EQ(p->ClientHeight(), 146);
    ASSERT_FALSE(p->Calls("size").empty());
    // Layout may report several sizes on the way, so only the last one counts. The low word of
    // lParam is the width, the high word the height.
    Call size = p->Calls("size").back();
    EXPECT_EQ(size.wParam, SIZE_RESTORED);
    EXPECT_EQ(LOWORD(size.lParam), 196);
    EXPECT_EQ(HIWORD(size.lParam), 146);
    EXPECT_FALSE(p->Calls("paint").empty());
    QImage img = p->viewport()->grab().toImage();
    EXPECT_EQ(img.pixel(0, 0), qb::ui::ToRgb(RGB(10, 20, 30)));

    // A range shows the bar, which then takes room from the client area.
    p->SetScrollRange(SB_VERT, 0, 20, true);
    // The bar appears and the client area shrinks through events, so these must run before the new
    // width is read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(p->verticalScrollBar()->isVisible());
    EXPECT_EQ(p->ClientWidth(), 196 - p->verticalScrollBar()->width());
    EXPECT_EQ(LOWORD(p->Calls("size").back().lParam), p->ClientWidth());

    p->calls.clear();
    QTest::mouseClick(p->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 7));
    QTest::mouseClick(p->viewport(), Qt::RightButton, {}, QPoint(30, 40));
    auto down = p->Calls("ldown");
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(down[0].lParam), 5);
    EXPECT_EQ(GET_Y_LPARAM(down[0].lParam), 7);
    // On a press the mask already includes the button that went down; on the release below its bit
    // is gone.
    EXPECT_EQ(down[0].wParam, MK_LBUTTON | MK_SHIFT);
    ASSERT_EQ(p->Calls("lup").size(), 1u);
    EXPECT_EQ(p->Calls("lup")[0].wParam & MK_LBUTTON, 0u);
    ASSERT_EQ(p->Calls("rdown").size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(p->Calls("rdown")[0].lParam), 30);
    EXPECT_EQ(p->Calls("rdown")[0].wParam, MK_RBUTTON);
    EXPECT_EQ(p->Calls("rup").size(), 1u);
    QTest::mouseMove(p->viewport(), QPoint(12, 13));
    ASSERT_FALSE(p->Calls("move").empty());
    EXPECT_EQ(GET_X_LPARAM(p->Calls("move").back().lParam), 12);
}

TEST(WinCtrl, TheScrollBarMovesOnlyWhereTheControlSetsIt) {
    qb::test::EnsureQtApp();
    int destroyed = 0;
    qb::ui::Panel parent(nullptr, "pDateMain");
    auto* p = new Probe(&destroyed);
    RECT rc{0, 0, 200, 150};
    ASSERT_TRUE(p->Create(&parent, &rc, WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0));
    parent.show();
    p->SetScrollRange(SB_VERT, 0, 30, true);
    // SetScrollPos returns the previous position, here the initial 0, and not the new one.
    EXPECT_EQ(p->SetScrollPos(SB_VERT, 5, true), 0);
    QScrollBar* bar = p->verticalScrollBar();
    const struct {
        QAbstractSlider::SliderAction action;
        int request;
    } cases[] = {{QAbstractSlider::SliderSingleStepAdd, SB_LINEDOWN},
                 {QAbstractSlider::SliderSingleStepSub, SB_LINEUP},
                 {QAbstractSlider::SliderPageStepAdd, SB_PAGEDOWN},
                 {QAbstractSlider::SliderPageStepSub, SB_PAGEUP},
                 {QAbstractSlider::SliderToMinimum, SB_TOP},
                 {QAbstractSlider::SliderToMaximum, SB_BOTTOM}};
    // setPosition is still -1, so the handler moves nothing. Each action must therefore log one
    // request, found in the low word of wParam, and leave the bar at 5, where the next case
    // starts.
    for (const auto& c : cases) {
        p->calls.clear();
        bar->triggerAction(c.action);
        auto v = p->Calls("vscroll");
        ASSERT_EQ(v.size(), 1u) << c.request;
        EXPECT_EQ(LOWORD(v[0].wParam), c.request);
        EXPECT_EQ(bar->value(), 5) << "the handler set nothing";
    }
    // Now the handler sets a position itself, and the bar must end there and not where the step
    // alone would have taken it.
    p->setPosition = 12;
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar->value(), 12);
    EXPECT_EQ(p->GetScrollPos(SB_VERT), 12);
    // Both start at -1, outside the expected range, so a call that wrote nothing would be noticed.
    int lo = -1, hi = -1;
    p->GetScrollRange(SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 30);
}

}  // namespace
