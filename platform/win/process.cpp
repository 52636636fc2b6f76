#include "platform/win/process.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/win/idle.h"

extern char** environ;

namespace qb::proc {

uint64_t NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

namespace {

void SleepMs(uint32_t ms) {
    timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

// The child's side of a start that ends with its parent, between fork and
// exec: only calls that are safe there. The reason of a failure goes to the
// parent through the pipe.
[[noreturn]] void ChildOfParent(pid_t parent, const char* program, char* const* argv, const char* folder,
                                const sigset_t& defaults, bool closeDescriptors, int errorPipe) {
    int error = 0;
    // Only standard input, output and error reach the program when asked:
    // the others close as it starts (the error pipe with them).
    if (closeDescriptors) {
#ifdef SYS_close_range
        if (::syscall(SYS_close_range, 3u, ~0u, 4u /* CLOSE_RANGE_CLOEXEC */) != 0)
#endif
        {
            for (int fd = 3; fd < 4096; ++fd) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    if (::setpgid(0, 0) != 0) error = errno;
    // Killed when the parent's starting thread ends; a parent that ended
    // before this line is no longer ours.
    if (!error && ::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) error = errno;
    if (!error && ::getppid() != parent) error = ESRCH;
    if (!error) {
        struct sigaction dfl{};
        dfl.sa_handler = SIG_DFL;
        for (int sig = 1; sig < NSIG; ++sig) {
            if (sigismember(&defaults, sig) == 1) ::sigaction(sig, &dfl, nullptr);
        }
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        if (folder && ::chdir(folder) != 0) error = errno;
    }
    if (!error) {
        ::execve(program, argv, environ);
        error = errno;
    }
    ssize_t n = ::write(errorPipe, &error, sizeof error);
    (void)n;
    ::_exit(127);
}

// fork and exec for a child that ends with its parent (posix_spawn cannot
// ask for the parent's death signal). 0 or the errno of the failure.
int SpawnEndingWithParent(pid_t* pid, const char* program, char* const* argv, const char* folder,
                          const sigset_t& defaults, bool closeDescriptors) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return errno;
    const pid_t parent = ::getpid();
    pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        return error;
    }
    if (child == 0) {
        ::close(fds[0]);
        ChildOfParent(parent, program, argv, folder, defaults, closeDescriptors, fds[1]);
    }
    ::close(fds[1]);
    int error = 0;
    ssize_t n;
    do {
        n = ::read(fds[0], &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    ::close(fds[0]);
    if (n == static_cast<ssize_t>(sizeof error) && error != 0) {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        return error;
    }
    *pid = child;
    return 0;
}

// posix_spawn with the program's argument vector, in a process group of its
// own, with a clean signal mask and the usual signals at their defaults.
bool Spawn(const StartInfo& info, pid_t* pid, std::string* error) {
    if (info.program.empty() || info.program[0] != '/') {
        if (error) *error = "The program path is not absolute: " + info.program;
        return false;
    }
    std::vector<char*> argv;
    argv.reserve(info.argv.size() + 2);
    if (info.argv.empty()) argv.push_back(const_cast<char*>(info.program.c_str()));
    for (const std::string& a : info.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    int rc = 0;
    if (!info.workingFolder.empty()) rc = posix_spawn_file_actions_addchdir_np(&actions, info.workingFolder.c_str());
    if (rc == 0 && info.closeDescriptors) rc = posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD, SIGUSR1, SIGUSR2}) sigaddset(&defaults, sig);
    if (rc == 0) rc = posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    if (rc == 0) rc = posix_spawnattr_setpgroup(&attr, 0);
    if (rc == 0) rc = posix_spawnattr_setsigmask(&attr, &none);
    if (rc == 0) rc = posix_spawnattr_setsigdefault(&attr, &defaults);
    pid_t child = -1;
    if (rc == 0 && info.endsWithParent) {
        rc = SpawnEndingWithParent(&child, info.program.c_str(), argv.data(),
                                   info.workingFolder.empty() ? nullptr : info.workingFolder.c_str(), defaults,
                                   info.closeDescriptors);
    } else if (rc == 0) {
        rc = posix_spawn(&child, info.program.c_str(), &actions, &attr, argv.data(), environ);
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        if (error) *error = std::strerror(rc);
        return false;
    }
    *pid = child;
    return true;
}

std::mutex g_detachedMutex;
DetachedStartHook g_detachedHook;

int OpenPidfd(pid_t pid) {
#ifdef SYS_pidfd_open
    long fd = ::syscall(SYS_pidfd_open, pid, 0);
    if (fd >= 0) {
        ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
        return static_cast<int>(fd);
    }
#else
    (void)pid;
#endif
    return -1;
}


}  // namespace

unsigned long long StartTimeOf(pid_t pid) {
    if (pid <= 0) return 0;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char text[1024];
    ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0) return 0;
    text[n] = '\0';
    // The name in parentheses may hold anything: the fields follow its last
    // ')'. The start time is field 22, the 20th after the name.
    const char* p = std::strrchr(text, ')');
    if (!p) return 0;
    ++p;
    for (int field = 0; field < 20 && p; ++field) {
        p = std::strchr(p + 1, ' ');
    }
    if (!p) return 0;
    return std::strtoull(p + 1, nullptr, 10);
}

// ---- Event ---------------------------------------------------------------

Event::Event() { m_fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK); }

Event::~Event() {
    if (m_fd >= 0) ::close(m_fd);
}

void Event::Set() {
    if (m_fd < 0) return;
    uint64_t one = 1;
    ssize_t n = ::write(m_fd, &one, sizeof one);
    (void)n;
}

bool Event::TryConsume() {
    if (m_fd < 0) return false;
    uint64_t value = 0;
    return ::read(m_fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value) && value > 0;
}

// ---- Process -------------------------------------------------------------

Process::~Process() { Close(); }

void Process::Close() {
    if (m_pid > 0 && !m_ended) Reap(false);
    if (m_pidfd >= 0) ::close(m_pidfd);
    m_pidfd = -1;
    m_pid = -1;
    m_ended = false;
    m_exitCode = -1;
    m_signal = 0;
}

bool Process::Start(const StartInfo& info, std::string* error) {
    Close();
    pid_t pid = -1;
    if (!Spawn(info, &pid, error)) return false;
    m_pid = pid;
    m_pidfd = OpenPidfd(pid);
    m_ended = false;
    m_exitCode = -1;
    m_signal = 0;
    return true;
}

bool Process::Reap(bool block) {
    if (m_pid <= 0) return false;
    if (m_ended) return true;
    int status = 0;
    pid_t r;
    do {
        r = ::waitpid(m_pid, &status, block ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r == m_pid) {
        m_ended = true;
        if (WIFEXITED(status)) {
            m_exitCode = WEXITSTATUS(status);
        } else if (WIFSIGNALED(status)) {
            m_signal = WTERMSIG(status);
            m_exitCode = 128 + m_signal;
        }
        return true;
    }
    if (r < 0 && errno == ECHILD) {
        // Collected elsewhere (a SIGCHLD handler of the host program).
        m_ended = true;
        return true;
    }
    return false;
}

bool Process::Running() { return m_pid > 0 && !Reap(false); }

WaitResult Process::Wait(const WaitOptions& options) {
    if (m_pid <= 0) return WaitResult::Failed;
    if (m_ended || Reap(false)) return WaitResult::Exited;
    uint32_t pollMs = options.pollMs == 0 ? 1 : (options.pollMs > 100 ? 100 : options.pollMs);
    const uint64_t start = NowMs();
    const int stopFd = options.stop ? options.stop->Descriptor() : -1;
    for (;;) {
        uint64_t elapsed = NowMs() - start;
        uint32_t slice = pollMs;
        if (options.timeoutMs != kInfinite) {
            if (elapsed >= options.timeoutMs) {
                return Reap(false) ? WaitResult::Exited : WaitResult::TimedOut;
            }
            uint64_t left = options.timeoutMs - elapsed;
            if (left < slice) slice = static_cast<uint32_t>(left);
        }
        bool exited = false, stopped = false;
        if (m_pidfd >= 0) {
            pollfd fds[2];
            int n = 0;
            fds[n++] = {m_pidfd, POLLIN, 0};
            if (stopFd >= 0) fds[n++] = {stopFd, POLLIN, 0};
            int r = ::poll(fds, n, static_cast<int>(slice));
            if (r < 0 && errno != EINTR) return WaitResult::Failed;
            if (r > 0) {
                exited = (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
                stopped = n > 1 && (fds[1].revents & POLLIN) != 0;
            }
        } else {
            // No process descriptors on this kernel: poll the child in short steps.
            uint64_t sliceEnd = NowMs() + slice;
            for (;;) {
                if (Reap(false)) {
                    exited = true;
                    break;
                }
                if (stopFd >= 0) {
                    pollfd fd{stopFd, POLLIN, 0};
                    if (::poll(&fd, 1, 0) > 0) {
                        stopped = true;
                        break;
                    }
                }
                uint64_t now = NowMs();
                if (now >= sliceEnd) break;
                uint64_t step = sliceEnd - now;
                SleepMs(step > 5 ? 5 : static_cast<uint32_t>(step));
            }
        }
        if (exited && Reap(true)) return WaitResult::Exited;
        if (stopped && options.stop->TryConsume()) return WaitResult::Stopped;
        if (options.idle) {
            options.idle();
        } else {
            qb::CallIdleHook();
        }
    }
}

bool Process::Terminate(uint32_t graceMs) {
    if (m_pid <= 0) return true;
    if (m_ended || Reap(false)) return true;
    ::kill(-m_pid, SIGTERM);
    ::kill(m_pid, SIGTERM);
    WaitOptions wait;
    wait.timeoutMs = graceMs;
    wait.pollMs = 20;
    wait.idle = [] {};
    if (Wait(wait) == WaitResult::Exited) return true;
    ::kill(-m_pid, SIGKILL);
    ::kill(m_pid, SIGKILL);
    return Reap(true);
}

// ---- Programs on their own -----------------------------------------------

bool StartDetached(const StartInfo& info, std::string* error, pid_t* pid) {
    DetachedStartHook hook;
    {
        std::lock_guard<std::mutex> lock(g_detachedMutex);
        hook = g_detachedHook;
    }
    if (pid) *pid = -1;
    if (hook) return hook(info, error);
    StartInfo own = info;
    own.closeDescriptors = true;
    pid_t child = -1;
    if (!Spawn(own, &child, error)) return false;
    if (pid) *pid = child;
    // The child is ours until it ends: a thread waits for exactly that
    // child, so its end is collected whenever it comes and nothing else of
    // ours is touched (no SIGCHLD handler, no wait for any child).
    try {
        std::thread([child] {
            int status = 0;
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the child runs all the same and is collected
        // when we end.
    }
    return true;
}

DetachedStartHook SetDetachedStartHook(DetachedStartHook hook) {
    std::lock_guard<std::mutex> lock(g_detachedMutex);
    DetachedStartHook old = std::move(g_detachedHook);
    g_detachedHook = std::move(hook);
    return old;
}

}  // namespace qb::proc
