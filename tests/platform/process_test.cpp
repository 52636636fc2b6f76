#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <string>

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
