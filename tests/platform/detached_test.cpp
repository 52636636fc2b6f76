// Programs started to run on their own (the launcher's sync programs): by
// their argument list alone, in a process group of their own, with only the
// standard descriptors, not waited for, and collected when they end.
#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/win/files.h"
#include "platform/win/process.h"
#include "tests/support/TempDir.h"

namespace {

using qb::proc::StartDetached;
using qb::proc::StartInfo;

// A shell script saved as an executable file.
void WriteScript(const std::string& path, const std::string& body) {
    ASSERT_TRUE(qb::fs::WriteFileAtomic(path, "#!/bin/sh\n" + body + "\n"));
    ASSERT_EQ(::chmod(path.c_str(), 0755), 0);
}

// Waits up to 20 seconds for a file to appear.
bool AwaitFile(const std::string& path) {
    for (int i = 0; i < 2000; ++i) {
        if (qb::fs::FileExists(path)) return true;
        usleep(10000);
    }
    return false;
}

std::vector<std::string> Lines(const std::string& path) {
    std::string text;
    qb::fs::ReadWholeFile(path, &text);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

StartInfo ProgramAlone(const std::string& path) {
    StartInfo info;
    info.program = path;
    info.argv = {path};
    return info;
}

// The script tells its name, its argument count, its process group, its own
// id and then its descriptors, one a line.
std::string ReportScript(const std::string& out) {
    return "{ printf '%s\\n' \"$0\" \"$#\"; sed 's/.*) //' /proc/$$/stat | cut -d' ' -f3; echo $$; "
           "ls /proc/$$/fd; } > '" + out + ".tmp' && mv '" + out + ".tmp' '" + out + "'";
}

TEST(StartDetached, RunsTheProgramAloneInItsOwnGroupWithTheStandardDescriptorsOnly) {
    qb::test::TempDir dir;
    const std::string folder = dir.File("Program Files/Torvane Suite");
    ASSERT_TRUE(qb::fs::CreateDirectories(folder));
    const std::string program = folder + "/QBProgram";
    // A descriptor of ours that an exec would hand on.
    const int handed = 57;
    const int fd = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::dup2(fd, handed), handed);
    ::close(fd);

    // Started for an agent, the program sees it; started on its own, not.
    for (const bool alone : {false, true}) {
        SCOPED_TRACE(alone ? "on its own" : "as an agent");
        const std::string out = dir.File(alone ? "alone.txt" : "agent.txt");
        WriteScript(program, ReportScript(out));
        std::string error;
        pid_t pid = -1;
        qb::proc::Process agent;
        if (alone) {
            ASSERT_TRUE(StartDetached(ProgramAlone(program), &error, &pid)) << error;
        } else {
            ASSERT_TRUE(agent.Start(ProgramAlone(program), &error)) << error;
            pid = agent.Pid();
        }
        ASSERT_TRUE(AwaitFile(out));
        const std::vector<std::string> lines = Lines(out);
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[0], program);  // one path, blanks and all
        EXPECT_EQ(lines[1], "0");      // no arguments
        EXPECT_EQ(lines[2], std::to_string(pid));  // its own process group
        EXPECT_EQ(lines[3], std::to_string(pid));
        bool sawHanded = false;
        for (size_t i = 4; i < lines.size(); ++i) sawHanded |= lines[i] == std::to_string(handed);
        EXPECT_EQ(sawHanded, !alone);
        if (!alone) {
            qb::proc::WaitOptions wait;
            wait.timeoutMs = 10000;
            EXPECT_EQ(agent.Wait(wait), qb::proc::WaitResult::Exited);
        }
    }
    ::close(handed);
}

TEST(StartDetached, DoesNotWaitAndCollectsEachProgramWhenItEnds) {
    qb::test::TempDir dir;
    const std::string gate = dir.File("gate");
    // Several at once: each runs until the gate opens (or half a minute).
    std::vector<pid_t> pids;
    for (int i = 0; i < 2; ++i) {
        const std::string program = dir.File("prog" + std::to_string(i));
        const std::string done = dir.File("done" + std::to_string(i));
        WriteScript(program, "n=0; while [ ! -e '" + gate + "' ] && [ $n -lt 600 ]; do sleep 0.05; n=$((n+1)); done; "
                             "touch '" + done + "'");
        std::string error;
        pid_t pid = -1;
        ASSERT_TRUE(StartDetached(ProgramAlone(program), &error, &pid)) << error;
        ASSERT_GT(pid, 0);
        // Back while the program still runs.
        EXPECT_FALSE(qb::fs::FileExists(done));
        EXPECT_EQ(::kill(pid, 0), 0);
        pids.push_back(pid);
    }
    ASSERT_TRUE(qb::fs::WriteFileAtomic(gate, ""));
    // An ended child that nobody collects stays as a zombie, which still
    // answers a signal of 0; a collected one is gone.
    for (const pid_t pid : pids) {
        bool gone = false;
        for (int i = 0; i < 2000 && !gone; ++i) {
            gone = ::kill(pid, 0) != 0 && errno == ESRCH;
            if (!gone) usleep(10000);
        }
        EXPECT_TRUE(gone) << pid;
    }
    EXPECT_TRUE(qb::fs::FileExists(dir.File("done0")));
    EXPECT_TRUE(qb::fs::FileExists(dir.File("done1")));
}

TEST(StartDetached, FailuresGiveTheReason) {
    qb::test::TempDir dir;
    ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File("not executable"), "#!/bin/sh\nexit 0\n"));
    ASSERT_EQ(::chmod(dir.File("not executable").c_str(), 0644), 0);
    ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File("no program"), "just some text\n"));
    ASSERT_EQ(::chmod(dir.File("no program").c_str(), 0755), 0);
    struct Case {
        std::string program;
        std::string reason;  // empty: any reason
    } cases[] = {
        {dir.File("missing"), "No such file or directory"},
        {dir.File("not executable"), "Permission denied"},
        {dir.File("no program"), "Exec format error"},
        {dir.Path(), "Permission denied"},  // a folder
        {"sh", ""},                         // never searched on PATH
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        std::string error;
        pid_t pid = 123;
        EXPECT_FALSE(StartDetached(ProgramAlone(c.program), &error, &pid));
        EXPECT_EQ(pid, -1);
        if (c.reason.empty()) EXPECT_FALSE(error.empty());
        else EXPECT_EQ(error, c.reason);
    }
}

TEST(StartDetached, TheHookTakesTheStartsWhileSet) {
    std::vector<StartInfo> seen;
    const qb::proc::DetachedStartHook old = qb::proc::SetDetachedStartHook([&](const StartInfo& info, std::string* error) {
        seen.push_back(info);
        *error = "refused";
        return false;
    });
    EXPECT_FALSE(old);
    std::string error;
    EXPECT_FALSE(StartDetached(ProgramAlone("/no/such/program"), &error));
    EXPECT_EQ(error, "refused");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].program, "/no/such/program");
    EXPECT_EQ(seen[0].argv, std::vector<std::string>{"/no/such/program"});
    EXPECT_TRUE(qb::proc::SetDetachedStartHook({}));
    // The real start again.
    EXPECT_FALSE(StartDetached(ProgramAlone("/no/such/program"), &error));
    EXPECT_EQ(error, "No such file or directory");
    EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
