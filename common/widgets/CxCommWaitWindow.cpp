/*
 * Shows a small window with a message, the elapsed seconds and a growing row of blocks while other
 * work runs. Each wait window has a thread that wakes every kTickMs, takes the first line of the
 * status file as the message and counts on; the GUI thread repaints through Pump when a snapshot
 * differs from the one last painted. Start replaces the current window, and Stop detaches it,
 * joins its thread and deletes it. WaitLock guards the current pointer and the texts, m_stopLock
 * the stop flag; WaitLock must not be held while a thread is joined.
 */
#include "common/widgets/CxCommWaitWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/ui/QtCanvas.h"
#include "platform/win/idle.h"
#include "platform/win/strutil.h"

using qb::ui::DT_LEFT;
using qb::ui::DT_SINGLELINE;
using qb::ui::DT_VCENTER;

namespace {

// Guards the current wait window pointer and each window's message and
// status file name.
std::mutex& WaitLock() {
    static std::mutex lock;
    return lock;
}

CxCommWaitWindow* g_current = nullptr;

bool OnGuiThread() {
    // The cast fails for a plain QCoreApplication, so a program without a GUI counts as off the
    // GUI thread and gets no view.
    QCoreApplication* app = QCoreApplication::instance();
    return app && qobject_cast<QApplication*>(app) && QThread::currentThread() == app->thread();
}

// The first line of a file without its line break, at most size - 1
// characters; empty when the file cannot be read.
std::string FirstLine(const char* path, size_t size) {
    std::string line;
    FILE* f = std::fopen(path, "rb");
    if (!f) return line;
    // The string serves as the buffer for fgets, which stores at most size - 1 characters and a
    // null; it is cut to the text read below. An empty file makes fgets fail, and the result is
    // then empty. Binary mode can leave a carriage return, so both line break characters are
    // stripped.
    line.resize(size);
    if (!std::fgets(line.data(), static_cast<int>(size), f)) line[0] = '\0';
    std::fclose(f);
    line.resize(std::strlen(line.c_str()));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

}  // namespace

// --- Painting ---------------------------------------------------------------

void PaintWaitView(qb::ui::Canvas& c, int width, int height, const CxCommWaitWindow::Snapshot& s,
                   const qb::ui::FontSpec& bold, const qb::ui::FontSpec& normal) {
    const COLORREF black = RGB(0, 0, 0);
    c.FillRect(RECT{0, 0, width, height}, RGB(255, 255, 255));
    c.Text(s.message.c_str(), RECT{20, 0, width, 50}, DT_LEFT | DT_VCENTER | DT_SINGLELINE, bold, black);
    c.Text("Time Elapsed:", RECT{20, 30, width, 80}, DT_LEFT | DT_VCENTER | DT_SINGLELINE, bold, black);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%d seconds", s.elapsedMs / 1000);
    c.Text(seconds, RECT{140, 30, width, 80}, DT_LEFT | DT_VCENTER | DT_SINGLELINE, normal, black);
    // Blocks are 20 wide and 25 apart. A width of 340 gives 300 / 25 + 1 = 13 positions, so the
    // row grows from 0 to 12 blocks and starts over at tick 13. The test below also keeps the
    // modulo from dividing by zero in a very narrow window.
    int positions = (width - 40) / 25 + 1;
    if (positions <= 0) return;
    int blocks = s.ticks % positions;
    for (int i = 0; i < blocks; ++i) {
        c.FillRect(RECT{20 + 25 * i, 100, 40 + 25 * i, 112}, CxCommWaitWindow::kBlockColour);
    }
}

// --- The object ---------------------------------------------------------------

CxCommWaitWindow::CxCommWaitWindow() {
    m_szMessage[0] = '\0';
    m_szStatusFile[0] = '\0';
    OnCreate();
}

CxCommWaitWindow::~CxCommWaitWindow() {
    // The thread works on this object, so it must have ended before any member goes away;
    // destroying a std::thread that is still joinable would end the program.
    StopThread();
    delete m_pView;
}

int CxCommWaitWindow::OnCreate() {
    m_nTicks = 0;
    m_boldFont = qb::ui::FontSpec{"Verdana", -11, qb::ui::FW_BOLD};
    m_normalFont = qb::ui::FontSpec{"Verdana", -11, qb::ui::FW_NORMAL};
    return 0;
}

void CxCommWaitWindow::OnPaint(qb::ui::Canvas& canvas, int width, int height) {
    PaintWaitView(canvas, width, height, Take(), m_boldFont, m_normalFont);
}

void CxCommWaitWindow::OnSize() {}

void CxCommWaitWindow::OnTimer(int id) {
    if (id != kTimerId) return;
    ++m_nTicks;
}

// Runs on the window's own thread. A missing or empty status file, or an empty first line, leaves
// the last message in place. Elapsed time is the sum of the ticks, not a clock reading, so time
// spent on the file is not counted.
void CxCommWaitWindow::Tick() {
    {
        std::lock_guard<std::mutex> guard(WaitLock());
        if (m_szStatusFile[0]) {
            std::string line = FirstLine(m_szStatusFile, kMessageSize);
            if (!line.empty()) qb::CopyText(m_szMessage, line);
        }
    }
    m_nElapsed += kTickMs;
    OnTimer(kTimerId);
}

CxCommWaitWindow::Snapshot CxCommWaitWindow::Take() const {
    Snapshot s;
    {
        // The texts are copied under the lock, so painting can use them without holding it.
        std::lock_guard<std::mutex> guard(WaitLock());
        s.message = m_szMessage;
        s.statusFile = m_szStatusFile;
    }
    s.ticks = m_nTicks;
    s.elapsedMs = m_nElapsed;
    return s;
}

void CxCommWaitWindow::SetMessageText(const char* text) {
    std::lock_guard<std::mutex> guard(WaitLock());
    qb::CopyText(m_szMessage, text);
}

void CxCommWaitWindow::SetStatusFileName(const char* path) {
    std::lock_guard<std::mutex> guard(WaitLock());
    qb::CopyText(m_szStatusFile, path);
}

bool CxCommWaitWindow::StartThread() {
    if (m_thread.joinable()) return false;
    {
        std::lock_guard<std::mutex> guard(m_stopLock);
        // Cleared before the thread starts; a flag left from an earlier StopThread would end the
        // new thread at once.
        m_bStop = false;
    }
    try {
        m_thread = std::thread(&CxCommWaitWindow::ThreadMain, this);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void CxCommWaitWindow::StopThread() {
    {
        std::lock_guard<std::mutex> guard(m_stopLock);
        // Set under the lock so that the thread cannot miss the notification between testing the
        // flag and going to sleep. The join waits for a running Tick, which takes WaitLock, so a
        // caller holding that lock would wait forever. A second call finds nothing to join.
        m_bStop = true;
    }
    m_stopEvent.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void CxCommWaitWindow::ThreadMain() {
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_stopLock);
            // True means stop was asked for; a timeout gives false and leads to a tick. The
            // predicate keeps a spurious wake-up from counting as one. The lock is released before
            // Tick, so a slow file read does not hold up setting the flag.
            if (m_stopEvent.wait_for(lock, std::chrono::milliseconds(kTickMs), [this] { return m_bStop; })) break;
        }
        Tick();
    }
    // A newer wait window may already be current; only this one is cleared.
    std::lock_guard<std::mutex> guard(WaitLock());
    if (g_current == this) g_current = nullptr;
}

void CxCommWaitWindow::CreateView(QWidget* owner) {
    m_owner = owner;
    m_pView = new CxCommWaitView(this);
    QRect area;
    if (QScreen* screen = QGuiApplication::primaryScreen()) area = screen->availableGeometry();
    m_pView->move(area.left() + (area.width() - kWidth) / 2, area.top() + (area.height() - kHeight) / 2);
    m_pView->show();
    // Wait, bounded, until the view is on the screen, handling only what the
    // window system sends: no input and no timers of other windows.
    QElapsedTimer waited;
    waited.start();
    auto flags = QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                 QEventLoop::X11ExcludeTimers;
    while (waited.elapsed() < 1000) {
        QWindow* window = m_pView->windowHandle();
        if (window && window->isExposed()) break;
        QCoreApplication::processEvents(flags);
        QThread::msleep(5);
    }
    // Draws at once, where update() would wait for the event loop to run.
    m_pView->repaint();
}

// --- The process-wide wait window ------------------------------------------

bool CxCommWaitWindow::Start(QWidget* owner) {
    Stop();
    auto* window = new CxCommWaitWindow();
    {
        std::lock_guard<std::mutex> guard(WaitLock());
        // Set before the thread starts, because the thread clears this pointer when it ends. If
        // the start fails, the pointer is taken back before the delete, so that SetMessage cannot
        // reach a deleted window.
        g_current = window;
    }
    if (!window->StartThread()) {
        {
            std::lock_guard<std::mutex> guard(WaitLock());
            if (g_current == window) g_current = nullptr;
        }
        delete window;
        return false;
    }
    // Off the GUI thread no widget is created: the object still counts and takes messages, and
    // Pump finds no view to refresh.
    if (OnGuiThread()) window->CreateView(owner);
    else window->m_owner = owner;
    return true;
}

void CxCommWaitWindow::Stop() {
    CxCommWaitWindow* window;
    {
        std::lock_guard<std::mutex> guard(WaitLock());
        window = g_current;
        // Once detached under the lock, the window can no longer be reached by SetMessage or
        // SetStatusFile. The lock is given up before StopThread because the ending thread needs
        // it.
        g_current = nullptr;
    }
    if (!window) return;
    window->StopThread();
    // Copied out before the window is deleted. It is null if the owner has been destroyed
    // meanwhile, and nothing is raised then.
    QPointer<QWidget> owner = window->m_owner;
    delete window;
    if (owner && OnGuiThread()) {
        owner->window()->raise();
        owner->window()->activateWindow();
    }
}

void CxCommWaitWindow::SetMessage(const char* text) {
    std::lock_guard<std::mutex> guard(WaitLock());
    if (g_current) qb::CopyText(g_current->m_szMessage, text);
}

void CxCommWaitWindow::SetStatusFile(const char* path) {
    {
        std::lock_guard<std::mutex> guard(WaitLock());
        if (!g_current) return;
    }
    if (path && *path) {
        std::error_code ec;
        // A file left from an earlier run is removed before its name is set, so that Tick does not
        // show an old line. The error code keeps a missing file from throwing. The lock is free
        // during the removal, which is why g_current is tested again afterwards.
        std::filesystem::remove(std::filesystem::path(path), ec);
    }
    std::lock_guard<std::mutex> guard(WaitLock());
    if (g_current) qb::CopyText(g_current->m_szStatusFile, path);
}

void CxCommWaitWindow::Pump() {
    if (!OnGuiThread()) return;
    CxCommWaitWindow* window;
    {
        std::lock_guard<std::mutex> guard(WaitLock());
        window = g_current;
    }
    // Only the GUI thread destroys wait windows, so the pointer stays good.
    if (window && window->m_pView) window->m_pView->RefreshIfChanged();
}

void CxCommWaitWindow::InstallIdleHook() { qb::SetIdleHook(&CxCommWaitWindow::Pump); }

// The lock covers only the reading of the pointer; the caller may use it until the next Start or
// Stop.
CxCommWaitWindow* CxCommWaitWindow::Current() {
    std::lock_guard<std::mutex> guard(WaitLock());
    return g_current;
}

// --- The view -----------------------------------------------------------------

CxCommWaitView::CxCommWaitView(CxCommWaitWindow* window)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      m_window(window) {
    setObjectName(QStringLiteral("CommWaitWindow"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Qt does not clear the background first, so paintEvent has to cover the whole widget: the
    // border, then the white client area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(CxCommWaitWindow::kWidth, CxCommWaitWindow::kHeight);
}

bool CxCommWaitView::RefreshIfChanged() {
    CxCommWaitWindow::Snapshot now = m_window->Take();
    // Until the first paint m_painted holds no drawn state, so the first call repaints in any
    // case.
    if (m_paints > 0 && now.ticks == m_painted.ticks && now.elapsedMs == m_painted.elapsedMs &&
        now.message == m_painted.message) {
        return false;
    }
    repaint();
    return true;
}

void CxCommWaitView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    qb::ui::QtCanvas canvas(painter);
    // The one-pixel border, then the client area inside it.
    canvas.FrameRect(RECT{0, 0, width(), height()}, RGB(0, 0, 0));
    // The shift comes before the clip, which is given in the shifted coordinates: client point (0,
    // 0) is widget pixel (1, 1), and the border stays outside the clip.
    painter.translate(1, 1);
    painter.setClipRect(0, 0, width() - 2, height() - 2);
    // Taken before OnPaint, which takes its own snapshot. A tick in between makes this one the
    // older, so the next RefreshIfChanged repaints once more; the other order could miss a change.
    m_painted = m_window->Take();
    ++m_paints;
    m_window->OnPaint(canvas, width() - 2, height() - 2);
}
