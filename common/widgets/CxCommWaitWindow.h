// CxCommWaitWindow: the "please wait" pop-up shown while the GUI thread loads
// data and waits for agent programs. It shows a message, the seconds elapsed
// and a row of blocks that grows every 100 ms; while a status file is set, the
// file's first line replaces the message.
//
// Two parts. The object's own thread does the timing: every 100 ms it reads
// the status file, adds 100 ms to the elapsed time and counts a tick, all
// under the process-wide lock and without touching any widget. The view, a
// 480 x 150 borderless pop-up, lives on the GUI thread and is repainted by
// Pump(), which every blocking wait calls (through the idle hook) at least
// every 100 ms; Pump repaints the view and nothing else, so no event of the
// main window runs in the middle of a sync pass.
//
// At most one wait window runs per process; the GUI thread drives it through
// the static Start, SetMessage, SetStatusFile and Stop.
#pragma once

#include <QPointer>
#include <QWidget>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/ui/Canvas.h"

class CxCommWaitView;

class CxCommWaitWindow {
public:
    static constexpr int kTimerId = 10000;
    static constexpr int kTickMs = 100;
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 150;
    static constexpr int kMessageSize = 1024;
    static constexpr int kStatusFileSize = 260;
    static constexpr COLORREF kBlockColour = RGB(0, 128, 192);

    // Stops a running wait window first, then makes a new one current, starts
    // its thread and (on the GUI thread of a running application) shows its
    // view, waiting up to a second for it to appear. False, with no wait
    // window running, when the thread cannot be started.
    static bool Start(QWidget* owner);
    // Ends the current wait window: stops and joins its thread, destroys its
    // view, then brings the owner to the front. Nothing when none runs.
    static void Stop();
    // The message (at most 1023 characters); nothing when none runs.
    static void SetMessage(const char* text);
    // Deletes the file at the path (when not empty), then polls it for status
    // lines (at most 259 characters; empty stops the polling). Nothing when no
    // wait window runs.
    static void SetStatusFile(const char* path);
    // Repaints the current view when something changed since its last paint.
    // GUI thread only; elsewhere it does nothing.
    static void Pump();
    // Points the process's idle hook at Pump.
    static void InstallIdleHook();
    // The current wait window, null when none runs (for tests).
    static CxCommWaitWindow* Current();

    struct Snapshot {
        std::string message;
        std::string statusFile;
        int ticks = 0;
        int elapsedMs = 0;
    };

    CxCommWaitWindow();
    virtual ~CxCommWaitWindow();
    CxCommWaitWindow(const CxCommWaitWindow&) = delete;
    CxCommWaitWindow& operator=(const CxCommWaitWindow&) = delete;

    virtual int OnCreate();
    virtual void OnPaint(qb::ui::Canvas& canvas, int width, int height);
    virtual void OnSize();
    // Timer 10000 counts one tick; other ids do nothing.
    virtual void OnTimer(int id);

    // One step of the thread: the status file's first line (when not empty)
    // becomes the message, 100 ms are added, and the timer ticks.
    void Tick();
    Snapshot Take() const;
    void SetMessageText(const char* text);
    void SetStatusFileName(const char* path);

    bool StartThread();
    // Sets the stop event and waits for the thread to end.
    void StopThread();
    bool ThreadRunning() const { return m_thread.joinable(); }

    CxCommWaitView* View() const { return m_pView; }

private:
    void ThreadMain();
    void CreateView(QWidget* owner);

    char m_szMessage[kMessageSize];
    char m_szStatusFile[kStatusFileSize];
    std::atomic<int> m_nTicks{0};
    std::atomic<int> m_nElapsed{0};
    qb::ui::FontSpec m_boldFont;
    qb::ui::FontSpec m_normalFont;

    std::thread m_thread;
    std::mutex m_stopLock;
    std::condition_variable m_stopEvent;
    bool m_bStop = false;

    CxCommWaitView* m_pView = nullptr;
    QPointer<QWidget> m_owner;
};

// What the view shows, in client coordinates of width x height.
void PaintWaitView(qb::ui::Canvas& canvas, int width, int height, const CxCommWaitWindow::Snapshot& state,
                   const qb::ui::FontSpec& boldFont, const qb::ui::FontSpec& normalFont);

// The wait window's view: a borderless tool window with a one-pixel border.
class CxCommWaitView : public QWidget {
public:
    explicit CxCommWaitView(CxCommWaitWindow* window);
    // Paints now when the state changed since the last paint; true if it did.
    bool RefreshIfChanged();
    int PaintCount() const { return m_paints; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CxCommWaitWindow* m_window;
    CxCommWaitWindow::Snapshot m_painted;
    int m_paints = 0;
};
