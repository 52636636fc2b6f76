// Processes: start a program by absolute path with its argument vector (no
// shell, no PATH search) in a working folder set for the child alone, wait for
// it to end, for a stop event or for a time-out, and end it.
//
// On Windows these are CreateProcess, WaitForMultipleObjects and
// TerminateProcess; here they are posix_spawn, a process descriptor and
// signals. A started child gets a process group of its own, so ending it also
// ends what it started.
//
// StartDetached starts a program that lives on its own (the launcher's sync
// programs): nobody waits for it, yet it is reaped when it ends.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qb::proc {

// An auto-reset event another thread may signal: a wait that sees it
// signalled consumes the signal. Windows' CreateEvent(NULL, FALSE, FALSE, NULL).
class Event {
public:
    Event();
    ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // False when the event could not be created.
    bool Valid() const { return m_fd >= 0; }
    void Set();
    // Consumes a pending signal; true when there was one.
    bool TryConsume();
    int Descriptor() const { return m_fd; }

private:
    int m_fd = -1;
};

struct StartInfo {
    std::string program;            // absolute path of the program file
    std::vector<std::string> argv;  // argv[0] first (the name the program sees)
    std::string workingFolder;      // the child's current folder; empty: ours
    bool hidden = true;             // SW_HIDE; nothing to hide on this platform
    // Only standard input, output and error reach the child: every other
    // descriptor of ours is closed in it, inheritable or not.
    bool closeDescriptors = false;
    // The child is killed when the thread that started it ends (the program
    // dies, even by SIGKILL): a helper that must not outlive its program.
    // Windows' job object with JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE.
    bool endsWithParent = false;
};

enum class WaitResult {
    Exited,    // the process ended
    Stopped,   // the stop event was signalled
    TimedOut,  // the time-out passed first
    Failed     // nothing to wait for, or the wait itself failed
};

struct WaitOptions {
    uint32_t timeoutMs = 0;        // 0xFFFFFFFF waits without a limit
    uint32_t pollMs = 50;          // the idle hook runs at least this often (at most 100)
    Event* stop = nullptr;         // optional second way out of the wait
    // Called between polls; empty: qb::CallIdleHook.
    std::function<void()> idle;
};

constexpr uint32_t kInfinite = 0xFFFFFFFFu;

class Process {
public:
    Process() = default;
    // Closes the descriptors; a child still running is left running.
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Starts the program. False with the system's reason in error when it
    // cannot be started (missing file, no rights, missing working folder, a
    // relative program path); the object is then empty.
    bool Start(const StartInfo& info, std::string* error);

    // True from a successful Start until the end of the child was seen.
    bool Started() const { return m_pid > 0; }
    bool Running();
    pid_t Pid() const { return m_pid; }
    // The exit status (or 128 + signal) once the child has ended; -1 before.
    int ExitCode() const { return m_exitCode; }
    // The signal that ended the child; 0 when it exited by itself (or has
    // not ended, or was collected elsewhere).
    int TermSignal() const { return m_signal; }

    WaitResult Wait(const WaitOptions& options);

    // Asks the child's process group to end (SIGTERM), waits up to graceMs,
    // then kills it (SIGKILL) and collects it. True when it has ended.
    bool Terminate(uint32_t graceMs);

    // Forgets the child without waiting (its descriptors are closed).
    void Close();

private:
    bool Reap(bool block);

    pid_t m_pid = -1;
    int m_pidfd = -1;
    int m_exitCode = -1;
    int m_signal = 0;
    bool m_ended = false;
};

// Starts a program that runs on its own: in a process group of its own,
// with only the standard descriptors of ours (closeDescriptors is implied),
// without waiting for it. A thread of ours collects it when it ends, so no
// ended child is left behind. False with the system's reason in error when
// it cannot be started (missing file, no rights, not a program, a relative
// path); pid gets the child's id. Goes through the hook when one is set.
bool StartDetached(const StartInfo& info, std::string* error, pid_t* pid = nullptr);

// Replaces how StartDetached starts programs (tests record the requests and
// answer them); an empty hook restores the real start. Returns the previous
// hook.
using DetachedStartHook = std::function<bool(const StartInfo& info, std::string* error)>;
DetachedStartHook SetDetachedStartHook(DetachedStartHook hook);

// Milliseconds of a monotonic clock.
uint64_t NowMs();

// When a process started (clock ticks since the system's boot), so that a
// process id recorded earlier is told from another process that got the
// same id since: 0 when there is no such process.
unsigned long long StartTimeOf(pid_t pid);

}  // namespace qb::proc
