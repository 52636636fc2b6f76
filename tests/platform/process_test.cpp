#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/win/files.h"
#include "platform/win/idle.h"
#include "platform/win/ownerfile.h"
#include "platform/win/process.h"
#include "tests/support/TempDir.h"

namespace {

using qb::proc::Process;
using qb::proc::StartInfo;
using qb::proc::WaitOptions;
using qb::proc::WaitResult;

StartInfo Shell(const std::string& script) {
    StartInfo info;
    info.program = "/bin/sh";
    info.argv = {"sh", "-c", script};
    return info;
}

TEST(Process, StartsByAbsolutePathWithArgumentsAndWaits) {
    qb::test::TempDir dir;
    Process p;
    std::string error;
    // The argument reaches the child as one word, blanks, quotes and ; alike.
    StartInfo info = Shell("printf '%s' \"$1\" > out.txt; exit 3");
    info.argv.push_back("_");
    info.argv.push_back("a b \"c\"; $(false)");
    info.workingFolder = dir.Path();
    ASSERT_TRUE(p.Start(info, &error)) << error;
    WaitOptions wait;
    wait.timeoutMs = 10000;
    EXPECT_EQ(p.Wait(wait), WaitResult::Exited);
    EXPECT_EQ(p.ExitCode(), 3);
    std::string out;
    ASSERT_TRUE(qb::fs::ReadWholeFile(dir.File("out.txt"), &out));
    EXPECT_EQ(out, "a b \"c\"; $(false)");
}

// How a child ended: by itself with its status, or by a signal.
TEST(Process, TellsAnExitFromASignal) {
    struct Case {
        const char* script;
        int exitCode;
        int signal;
    } cases[] = {
        {"exit 0", 0, 0},
        {"exit 137", 137, 0},  // looks like a SIGKILL by its number alone
        {"kill -KILL $$", 128 + SIGKILL, SIGKILL},
        {"kill -SEGV $$", 128 + SIGSEGV, SIGSEGV},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Process p;
        std::string error;
        ASSERT_TRUE(p.Start(Shell(c.script), &error)) << error;
        WaitOptions wait;
        wait.timeoutMs = 10000;
        ASSERT_EQ(p.Wait(wait), WaitResult::Exited);
        EXPECT_EQ(p.ExitCode(), c.exitCode);
        EXPECT_EQ(p.TermSignal(), c.signal);
    }
}

TEST(Process, TheWorkingFolderIsTheChildsAlone) {
    qb::test::TempDir dir;
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    Process p;
    std::string error;
    StartInfo info = Shell("pwd > where.txt");
    info.workingFolder = dir.Path();
    ASSERT_TRUE(p.Start(info, &error)) << error;
    WaitOptions wait;
    wait.timeoutMs = 10000;
    ASSERT_EQ(p.Wait(wait), WaitResult::Exited);
    std::string where;
    ASSERT_TRUE(qb::fs::ReadWholeFile(dir.File("where.txt"), &where));
    char real[4096];
    ASSERT_NE(realpath(dir.Path().c_str(), real), nullptr);
    EXPECT_EQ(where, std::string(real) + "\n");
    char after[4096];
    ASSERT_NE(getcwd(after, sizeof after), nullptr);
    EXPECT_STREQ(before, after);
}

TEST(Process, StartFailuresGiveTheReason) {
    struct Case {
        const char* program;
        const char* folder;
    } cases[] = {
        {"/nonexistent/agent.exe", ""},  // missing file
        {"sh", ""},                       // a bare name is never searched on PATH
        {"/bin/sh", "/nonexistent/folder"},
        {"", ""},
    };
    for (const Case& c : cases) {
        Process p;
        StartInfo info;
        info.program = c.program;
        info.argv = {"x"};
        info.workingFolder = c.folder;
        std::string error;
        EXPECT_FALSE(p.Start(info, &error)) << c.program;
        EXPECT_FALSE(error.empty()) << c.program;
        EXPECT_FALSE(p.Started());
        EXPECT_EQ(p.Wait(WaitOptions{}), WaitResult::Failed);
    }
}

TEST(Process, TimesOutWithinTheLimitAndCallsTheIdleHookOften) {
    Process p;
    std::string error;
    ASSERT_TRUE(p.Start(Shell("exec sleep 30"), &error)) << error;
    int idles = 0;
    uint64_t lastIdle = qb::proc::NowMs(), longestGap = 0;
    qb::SetIdleHook([&] {
        uint64_t now = qb::proc::NowMs();
        longestGap = std::max(longestGap, now - lastIdle);
        lastIdle = now;
        ++idles;
    });
    WaitOptions wait;
    wait.timeoutMs = 300;
    wait.pollMs = 500;  // clamped to 100
    uint64_t start = qb::proc::NowMs();
    EXPECT_EQ(p.Wait(wait), WaitResult::TimedOut);
    uint64_t took = qb::proc::NowMs() - start;
    qb::SetIdleHook(nullptr);
    EXPECT_GE(took, 300u);
    EXPECT_LT(took, 1300u);
    EXPECT_GE(idles, 2);
    EXPECT_LE(longestGap, 150u);
    EXPECT_TRUE(p.Running());
    EXPECT_TRUE(p.Terminate(1000));
    EXPECT_FALSE(p.Running());
}

TEST(Process, TheStopEventEndsTheWait) {
    Process p;
    std::string error;
    ASSERT_TRUE(p.Start(Shell("exec sleep 30"), &error)) << error;
    qb::proc::Event stop;
    ASSERT_TRUE(stop.Valid());
    stop.Set();
    WaitOptions wait;
    wait.timeoutMs = 10000;
    wait.stop = &stop;
    EXPECT_EQ(p.Wait(wait), WaitResult::Stopped);
    EXPECT_FALSE(stop.TryConsume());  // auto-reset: the wait consumed it
    EXPECT_TRUE(p.Running());
    EXPECT_TRUE(p.Terminate(1000));
}

TEST(Process, TerminateKillsAChildThatIgnoresTheRequest) {
    qb::test::TempDir dir;
    Process p;
    std::string error;
    StartInfo info = Shell("trap '' TERM; touch ready; while :; do sleep 0.05; done");
    info.workingFolder = dir.Path();
    ASSERT_TRUE(p.Start(info, &error)) << error;
    for (int i = 0; i < 200 && !qb::fs::FileExists(dir.File("ready")); ++i) usleep(10000);
    uint64_t start = qb::proc::NowMs();
    EXPECT_TRUE(p.Terminate(200));
    EXPECT_LT(qb::proc::NowMs() - start, 2000u);
    EXPECT_FALSE(p.Running());
}

// Waits up to ms for check to hold, polling.
template <typename Check>
bool WaitFor(Check check, int ms) {
    for (int waited = 0;; waited += 10) {
        if (check()) return true;
        if (waited >= ms) return false;
        ::usleep(10000);
    }
}

// A process is told apart by its start time: the same across its exec and
// however its memory grows, 0 once it has ended, even before it is collected.
TEST(Process, TheStartTimeStaysWithTheProcessUntilItEnds) {
    EXPECT_EQ(qb::proc::StartTimeOf(0), 0u);
    EXPECT_EQ(qb::proc::StartTimeOf(-1), 0u);
    const unsigned long long own = qb::proc::StartTimeOf(::getpid());
    ASSERT_NE(own, 0u);
    {
        std::vector<char> grown(64u << 20, 'x');
        EXPECT_EQ(qb::proc::StartTimeOf(::getpid()), own);
    }
    Process p;
    std::string error;
    ASSERT_TRUE(p.Start(Shell("sleep 0.2; exec sleep 600"), &error)) << error;
    const unsigned long long started = qb::proc::StartTimeOf(p.Pid());
    EXPECT_GE(started, own);
    // Once the shell has become sleep, the start time is still the same.
    auto comm = [&] {
        std::string text;
        qb::fs::ReadWholeFile("/proc/" + std::to_string(p.Pid()) + "/comm", &text);
        return text;
    };
    EXPECT_TRUE(WaitFor([&] { return comm() == "sleep\n"; }, 10000));
    EXPECT_EQ(qb::proc::StartTimeOf(p.Pid()), started);
    ::kill(p.Pid(), SIGKILL);
    // Ended but not yet collected: no longer that process.
    EXPECT_TRUE(WaitFor([&] { return qb::proc::StartTimeOf(p.Pid()) == 0; }, 10000));
    EXPECT_TRUE(qb::fs::DirectoryExists("/proc/" + std::to_string(p.Pid())));
    WaitOptions wait;
    wait.timeoutMs = 10000;
    EXPECT_EQ(p.Wait(wait), WaitResult::Exited);
}

// A child started to end with its parent dies when the program that started
// it dies, even by SIGKILL; one started otherwise lives on. Either way it
// starts as asked (arguments, working folder, failures with their reason).
TEST(Process, AChildThatEndsWithItsParentDiesWithIt) {
    for (bool ends : {true, false}) {
        SCOPED_TRACE(ends ? "ends with its parent" : "lives on");
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t program = ::fork();
        ASSERT_GE(program, 0);
        if (program == 0) {
            ::close(fds[0]);
            Process p;
            StartInfo info = Shell("exec sleep 600");
            info.endsWithParent = ends;
            std::string error;
            int pid = p.Start(info, &error) ? p.Pid() : -1;
            ssize_t n = ::write(fds[1], &pid, sizeof pid);
            (void)n;
            for (;;) ::pause();  // until it is killed
        }
        ::close(fds[1]);
        int child = -1;
        pollfd ready{fds[0], POLLIN, 0};
        if (::poll(&ready, 1, 30000) == 1 && ::read(fds[0], &child, sizeof child) != static_cast<ssize_t>(sizeof child)) {
            child = -1;
        }
        ::close(fds[0]);
        const unsigned long long started = qb::proc::StartTimeOf(child);
        ::kill(program, SIGKILL);
        ::waitpid(program, nullptr, 0);
        ASSERT_GT(child, 0);
        ASSERT_NE(started, 0u);
        // The kernel sends the parent's death signal before the parent can be
        // collected: a child that ends with it is gone or going now.
        const bool gone = WaitFor([&] { return qb::proc::StartTimeOf(child) != started; }, ends ? 30000 : 300);
        EXPECT_EQ(gone, ends);
        if (!gone) ::kill(-child, SIGKILL);
    }
    Process p;
    StartInfo missing;
    missing.program = "/nonexistent/program";
    missing.endsWithParent = true;
    std::string error;
    EXPECT_FALSE(p.Start(missing, &error));
    EXPECT_FALSE(error.empty());
    qb::test::TempDir dir;
    StartInfo info = Shell("printf '%s' \"$1\" > out.txt");
    info.argv.push_back("_");
    info.argv.push_back("a b");
    info.workingFolder = dir.Path();
    info.endsWithParent = true;
    ASSERT_TRUE(p.Start(info, &error)) << error;
    WaitOptions wait;
    wait.timeoutMs = 10000;
    EXPECT_EQ(p.Wait(wait), WaitResult::Exited);
    std::string out;
    ASSERT_TRUE(qb::fs::ReadWholeFile(dir.File("out.txt"), &out));
    EXPECT_EQ(out, "a b");
}

TEST(OwnerFile, CreatesAndNarrowsToOwnerOnly) {
    qb::test::TempDir dir;
    std::string path = dir.File("param.dat");
    ASSERT_TRUE(qb::fs::WriteFileAtomic(path, "old contents"));
    chmod(path.c_str(), 0644);
    ASSERT_TRUE(qb::fs::CreateOwnerOnlyFile(path));
    EXPECT_EQ(qb::fs::FileMode(path), 0600);
    std::string text;
    ASSERT_TRUE(qb::fs::ReadWholeFile(path, &text));
    EXPECT_TRUE(text.empty());
    // A symbolic link in the last component is refused.
    std::string link = dir.File("link.dat");
    ASSERT_EQ(symlink(dir.File("elsewhere.dat").c_str(), link.c_str()), 0);
    EXPECT_FALSE(qb::fs::CreateOwnerOnlyFile(link));
    EXPECT_FALSE(qb::fs::FileExists(dir.File("elsewhere.dat")));
}

}  // namespace
