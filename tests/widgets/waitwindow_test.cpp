/*
 * Checks the wait window at two levels. The WaitWindowCore cases build a CxCommWaitWindow
 * directly, advance it by hand with Tick() and read the result from Take() or from the calls a
 * RecordingCanvas logged, so they do not depend on real time. The WaitWindow cases use the static
 * Start, SetMessage, SetStatusFile, Pump and Stop, which act on the one window Current() returns,
 * and there the ticks arrive in real time. That window is shared by the whole process, so a case
 * that starts one also stops it before it ends.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/widgets/CxCommWaitWindow.h"
#include "platform/ui/Form.h"
#include "platform/ui/QtText.h"
#include "platform/ui/RecordingCanvas.h"
#include "platform/win/idle.h"
#include "tests/support/QtApp.h"
#include "tests/support/TempDir.h"

using qb::ui::RecordingCanvas;
using Kind = RecordingCanvas::Kind;

namespace {

// Replaces the whole content of the file. Binary mode keeps "\r\n" as written, and the stream is
// closed on return, so the next poll finds the text in the file.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
}

// Waits up to the limit for the condition.
template <class F>
bool Within(int ms, F condition) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One last check after the deadline, so a condition that came true during the final sleep
    // still counts. With a limit of 0 this is the only check.
    return condition();
}

// Searches the top-level widgets by object name and not through Current(), so a view left behind
// by a stopped window is found as well.
int VisibleWaitViews() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("CommWaitWindow") && w->isVisible()) ++n;
    }
    return n;
}

// Painting works on the client area, which is the window less a border of one pixel on each side.
const int kClientWidth = CxCommWaitWindow::kWidth - 2;
const int kClientHeight = CxCommWaitWindow::kHeight - 2;

TEST(WaitWindowCore, TwentyFiveTicksShowTwoSecondsAndSevenBlocks) {
    CxCommWaitWindow w;
    w.SetMessageText("Loading Palm Desktop contacts ...");
    for (int i = 0; i < 25; ++i) w.Tick();
    CxCommWaitWindow::Snapshot s = w.Take();
    EXPECT_EQ(s.ticks, 25);
    // A tick stands for 100 ms, so 25 ticks make 2500 ms. The text shows whole seconds and drops
    // the remaining half: "2 seconds".
    EXPECT_EQ(s.elapsedMs, 2500);

    RecordingCanvas rec;
    w.OnPaint(rec, kClientWidth, kClientHeight);
    EXPECT_EQ(rec.TextsEqual("2 seconds").size(), 1u);
    EXPECT_EQ(rec.TextsEqual("Time Elapsed:").size(), 1u);
    auto msg = rec.TextsEqual("Loading Palm Desktop contacts ...");
    // A failed check must end the test here, since msg[0] is read next.
    ASSERT_EQ(msg.size(), 1u);
    EXPECT_EQ(msg[0].rect, (RECT{20, 0, kClientWidth, 50}));
    EXPECT_EQ(msg[0].font.weight, qb::ui::FW_BOLD);
    EXPECT_EQ(rec.TextsEqual("2 seconds")[0].rect.left, 140);
    EXPECT_EQ(rec.TextsEqual("2 seconds")[0].font.weight, qb::ui::FW_NORMAL);
    // 18 positions: 25 mod 18 = 7 blocks of 20 x 12 from x 20, 25 apart.
    auto blocks = rec.OfKind(Kind::Fill);
    std::vector<RECT> drawn;
    for (const auto& f : blocks) {
        // Fills in other colours are left out, so only the blocks of the row are compared.
        if (f.colour == CxCommWaitWindow::kBlockColour) drawn.push_back(f.rect);
    }
    ASSERT_EQ(drawn.size(), 7u);
    // Block i starts at 20 + 25 * i and is 20 wide, which leaves a gap of 5: the first spans x 20
    // to 40, the seventh (i = 6) 170 to 190.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(drawn[i], (RECT{20 + 25 * i, 100, 40 + 25 * i, 112}));
}

TEST(WaitWindowCore, SecondsAreWholeAndTheRowStartsAgain) {
    // The cases sit on both sides of two limits: 9 and 10 ticks cross a full second, 17 and 18 the
    // end of the row. 36 ticks are 3600 ms, so 3 seconds, and 36 mod 18 = 0 blocks. The plural
    // stays for one second too.
    const struct {
        int ticks;
        const char* text;
        size_t blocks;
    } cases[] = {{0, "0 seconds", 0}, {9, "0 seconds", 9}, {10, "1 seconds", 10},
                 {17, "1 seconds", 17}, {18, "1 seconds", 0}, {36, "3 seconds", 0}};
    for (const auto& c : cases) {
        CxCommWaitWindow w;
        for (int i = 0; i < c.ticks; ++i) w.Tick();
        RecordingCanvas rec;
        w.OnPaint(rec, kClientWidth, kClientHeight);
        EXPECT_EQ(rec.TextsEqual(c.text).size(), 1u) << c.ticks;
        EXPECT_EQ(static_cast<size_t>(rec.Count(Kind::Fill, CxCommWaitWindow::kBlockColour)), c.blocks) << c.ticks;
    }
    // Other timers do nothing.
    CxCommWaitWindow w;
    w.OnTimer(1);
    EXPECT_EQ(w.Take().ticks, 0);
}

TEST(WaitWindowCore, TheStatusFilesFirstLineBecomesTheMessage) {
    qb::test::TempDir dir;
    std::string status = dir.File("MAPIAddrStatus.dat");
    CxCommWaitWindow w;
    w.SetMessageText("Loading Outlook contacts ...");
    w.SetStatusFileName(status.c_str());
    w.Tick();  // no file yet: the message stays
    EXPECT_EQ(w.Take().message, "Loading Outlook contacts ...");
    // Only the text before the line break is taken: neither the "\r" nor the second line may reach
    // the message.
    WriteFile(status, "Reading contacts 10 of 200\r\nsecond line\r\n");
    w.Tick();
    EXPECT_EQ(w.Take().message, "Reading contacts 10 of 200");
    WriteFile(status, "Reading contacts 20 of 200\n");
    w.Tick();
    EXPECT_EQ(w.Take().message, "Reading contacts 20 of 200");
    WriteFile(status, "");  // empty: the last message stays
    w.Tick();
    EXPECT_EQ(w.Take().message, "Reading contacts 20 of 200");
    WriteFile(status, std::string(2000, 'x') + "\n");  // at most 1023 characters
    w.Tick();
    EXPECT_EQ(w.Take().message, std::string(1023, 'x'));
    w.SetStatusFileName("");  // polling stops
    // Clearing the name ends the polling but does not clear the message, so the 1023 characters of
    // the last poll remain.
    WriteFile(status, "ignored\n");
    w.Tick();
    EXPECT_EQ(w.Take().message, std::string(1023, 'x'));
}

TEST(WaitWindow, WithoutAWaitWindowNothingHappens) {
    qb::test::TempDir dir;
    std::string status = dir.File("status.dat");
    WriteFile(status, "old\n");
    // The case holds only if no earlier test left a window running, so this is checked first.
    ASSERT_EQ(CxCommWaitWindow::Current(), nullptr);
    CxCommWaitWindow::SetMessage("x");
    CxCommWaitWindow::SetStatusFile(status.c_str());
    CxCommWaitWindow::Stop();
    CxCommWaitWindow::Pump();
    EXPECT_TRUE(std::filesystem::exists(status));  // not deleted
    EXPECT_EQ(CxCommWaitWindow::Current(), nullptr);
}

TEST(WaitWindow, TheStatusLineReplacesTheMessageWithinASecond) {
    qb::test::TempDir dir;
    std::string status = dir.File("MAPIAddrStatus.dat");
    WriteFile(status, "Line of an earlier agent run\n");
    ASSERT_TRUE(CxCommWaitWindow::Start(nullptr));
    CxCommWaitWindow* w = CxCommWaitWindow::Current();
    ASSERT_NE(w, nullptr);
    CxCommWaitWindow::SetMessage("Loading Outlook contacts ...");
    CxCommWaitWindow::SetStatusFile(status.c_str());
    EXPECT_FALSE(std::filesystem::exists(status));  // an old line is never shown
    // Within only sleeps and calls Take(); no event loop runs here, so the ticks must advance
    // without one. Two ticks give the window time to poll while the file is gone.
    EXPECT_TRUE(Within(2000, [&] { return w->Take().ticks >= 2; }));
    EXPECT_EQ(w->Take().message, "Loading Outlook contacts ...");
    WriteFile(status, "Reading contacts 10 of 200\r\n");
    // With a poll on each 100 ms tick, the limit leaves room for about ten tries. A poll may also
    // meet the file just after it was truncated; an empty file keeps the last message, so that
    // does no harm.
    EXPECT_TRUE(Within(1000, [&] { return w->Take().message == "Reading contacts 10 of 200"; }));
    WriteFile(status, "Reading contacts 180 of 200\r\n");
    EXPECT_TRUE(Within(1000, [&] { return w->Take().message == "Reading contacts 180 of 200"; }));
    CxCommWaitWindow::Stop();
    EXPECT_EQ(CxCommWaitWindow::Current(), nullptr);
}

TEST(WaitWindow, StopRightAfterStartLeavesNothingBehind) {
    qb::test::EnsureQtApp();
    // No wait and no event processing between the two calls: Stop must cope with a window that may
    // not have ticked yet, several times in a row.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(CxCommWaitWindow::Start(nullptr));
        CxCommWaitWindow::Stop();
    }
    EXPECT_EQ(CxCommWaitWindow::Current(), nullptr);
    EXPECT_EQ(VisibleWaitViews(), 0);
}

TEST(WaitWindow, StopStartStopLeavesNoVisibleView) {
    qb::test::EnsureQtApp();
    qb::ui::Form owner(nullptr, "fmMain", "Quellbright");
    owner.Show();
    ASSERT_TRUE(CxCommWaitWindow::Start(&owner));
    // Not used after the second Start below, which replaces the window this view belongs to.
    CxCommWaitView* first = CxCommWaitWindow::Current()->View();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->size(), QSize(480, 150));
    EXPECT_EQ(VisibleWaitViews(), 1);
    // Starting again replaces the running one.
    ASSERT_TRUE(CxCommWaitWindow::Start(&owner));
    EXPECT_EQ(VisibleWaitViews(), 1);
    CxCommWaitWindow::Stop();
    EXPECT_EQ(VisibleWaitViews(), 0);
    ASSERT_TRUE(CxCommWaitWindow::Start(&owner));
    EXPECT_EQ(VisibleWaitViews(), 1);
    CxCommWaitWindow::Stop();
    EXPECT_EQ(VisibleWaitViews(), 0);
    EXPECT_EQ(CxCommWaitWindow::Current(), nullptr);
    // Gives events that are still posted a chance to run before the count. Unlike
    // VisibleWaitViews, the loop below counts hidden views too, so merely hiding the view would
    // not be enough.
    QCoreApplication::processEvents();
    int views = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) views += w->objectName() == QLatin1String("CommWaitWindow");
    EXPECT_EQ(views, 0);
}

TEST(WaitWindow, PumpRepaintsOnlyWhenSomethingChanged) {
    qb::test::EnsureQtApp();
    ASSERT_TRUE(CxCommWaitWindow::Start(nullptr));
    CxCommWaitWindow* w = CxCommWaitWindow::Current();
    CxCommWaitView* view = w->View();
    ASSERT_NE(view, nullptr);
    CxCommWaitWindow::InstallIdleHook();
    CxCommWaitWindow::SetMessage("Loading Palm Desktop calendar ...");
    // Taken after SetMessage, so the one repaint expected next belongs to the new message.
    int before = view->PaintCount();
    qb::CallIdleHook();  // the message changed
    EXPECT_EQ(view->PaintCount(), before + 1);
    qb::CallIdleHook();  // nothing new unless a tick came in between
    int afterTwo = view->PaintCount();
    // An exact count would fail at random, because a tick may fall between the two hook calls and
    // rightly cause one more repaint.
    EXPECT_LE(afterTwo, before + 2);
    // A blocking wait that calls the hook every 20 ms sees the ticks painted.
    for (int i = 0; i < 25; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        qb::CallIdleHook();
    }
    EXPECT_GE(view->PaintCount(), afterTwo + 1);
    QImage img = view->grab().toImage();
    EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 0));       // the border
    EXPECT_EQ(img.pixel(5, 140), qRgb(255, 255, 255));  // the client area
    // The added 1 is the border: client point (25, 105) lies inside the first block, which covers
    // x 20 to 40 and y 100 to 112. It is there only once a tick has been painted, so this must
    // follow the loop.
    EXPECT_EQ(img.pixel(1 + 25, 1 + 105), qb::ui::ToRgb(CxCommWaitWindow::kBlockColour));  // first block
    qb::ui::GrabWidget(view, "CommWaitWindow");
    // The hook is global, so it is removed before the window stops and does not carry over into
    // later tests.
    qb::SetIdleHook({});
    CxCommWaitWindow::Stop();
}

}  // namespace
