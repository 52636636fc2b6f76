// Agent runs as a hostile environment meets them, through the real Google
// contacts agent: a program killed in its run beside a second instance, the
// agent of a dead program found still running, links planted at every
// exchange-file name, and two programs submitting the same new contacts into
// one store at once. Nothing is lost, nothing is saved twice, and no failure
// passes for success.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/agent/CxAgentDataReader.h"
#include "common/agent/CxAgentRunLock.h"
#include "common/google/CxGContact.h"
#include "platform/win/files.h"
#include "platform/win/process.h"
#include "platform/win/strutil.h"
#include "standins/google/GoogleStore.h"
#include "tests/support/AgentChecks.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/TempDir.h"

namespace {

using qb::standin::GContact;
using qb::standin::GoogleStore;

const char* const kExchangeFiles[] = {"GAddr.dat", "GAddrParam.dat", "GAddrErr.dat", "GAddrStatus.dat",
                                      "GAddrData.ini"};

// Runs body in a child process (a program of its own) and gives its pid;
// the child's exit status is body's result (0 ok).
pid_t Fork(const std::function<int()>& body) {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    return pid;
}

int ExitOf(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool WaitFor(const std::function<bool()>& done, int ms) {
    for (int waited = 0; waited < ms; waited += 10) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

// The agent of the run recorded in a lock file, or 0.
int RecordedAgent(const std::string& lockFile) {
    std::string text;
    if (!qb::fs::ReadWholeFile(lockFile, &text)) return 0;
    size_t at = text.find("\nagent ");
    return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + 7);
}

class AgentRunIdentity : public ::testing::Test {
protected:
    void SetUp() override {
        CxAgentDataReader::SetAgentFolder(QB_AGENT_DIR);
        GoogleStore store;
        ASSERT_TRUE(store.Open(GoogleStore::DefaultPath()));
        ASSERT_TRUE(store.AddAccount("alex@example.com", "pw", "Alex", &m_account));
    }
    void TearDown() override { CxAgentDataReader::SetAgentFolder(nullptr); }

    void Configure(CxGAddrUtil& conn, const std::string& folder) {
        conn.SetTempFilePath(folder.c_str());
        conn.SetDebugPath(folder.c_str());
        conn.SetUserName("alex@example.com");
        conn.SetPassword("pw");
    }
    std::vector<std::string> Names() {
        GoogleStore store;
        EXPECT_TRUE(store.Open(GoogleStore::DefaultPath()));
        std::vector<std::string> names;
        for (const GContact& c : store.Contacts(m_account)) names.push_back(c.givenName);
        return names;
    }
    // A loaded connector in folder that submits the contacts named.
    bool Submit(const std::string& folder, const std::vector<std::string>& names, std::string* error) {
        CxGAddrUtil conn;
        Configure(conn, folder);
        bool ok = conn.LoadAll();
        for (const std::string& name : names) {
            if (ok) qb::test::AddContactNamed(conn, name.c_str());
        }
        ok = ok && conn.SubmitChanges() && !conn.HasError();
        if (error) *error = conn.GetLastErrorMsg();
        return ok;
    }

    qb::test::TempDir m_dir, m_store;
    qb::test::ScopedEnv m_env{"QB_GOOGLE_STORE", m_store.File("Google.db")};
    int64_t m_account = 0;
};

// A program killed in the middle of a load: its agent ends with it, and a
// second instance in the same folder submits five contacts that all land.
TEST_F(AgentRunIdentity, AProgramKilledInItsRunTakesItsAgentAlong) {
    const std::string lock = m_dir.File("GAddr.lock");
    pid_t first = Fork([&] {
        ::setenv("QB_GOOGLE_AGENT_DELAY_MS", "60000", 1);
        CxGAddrUtil conn;
        Configure(conn, m_dir.Folder());
        conn.LoadAll();
        return 0;
    });
    ASSERT_TRUE(WaitFor([&] { return RecordedAgent(lock) != 0; }, 20000));
    const int agent = RecordedAgent(lock);
    const unsigned long long agentStart = qb::proc::StartTimeOf(agent);
    ::kill(first, SIGKILL);
    EXPECT_EQ(ExitOf(first), 128 + SIGKILL);
    EXPECT_TRUE(WaitFor([&] { return qb::proc::StartTimeOf(agent) != agentStart; }, 5000));

    std::string error;
    ASSERT_TRUE(Submit(m_dir.Folder(), {"A1", "A2", "A3", "A4", "A5"}, &error)) << error;
    EXPECT_EQ(Names(), (std::vector<std::string>{"A1", "A2", "A3", "A4", "A5"}));
    for (const char* name : kExchangeFiles) EXPECT_FALSE(qb::fs::FileExists(m_dir.File(name))) << name;
    EXPECT_FALSE(qb::fs::FileExists(lock));
}

// An agent of a dead program that still runs (started where no death signal
// reached it), with the parameter file that holds its password and a
// "running" state: the next program's first run ends it and clears all of it
// before its own run, which then does its work.
TEST_F(AgentRunIdentity, WhatADeadProgramsRunLeftIsClearedBeforeTheFirstRun) {
    qb::test::TempDir parked;
    const std::string param = m_dir.File("GAddrParam.dat");
    ASSERT_TRUE(qb::fs::WriteFileAtomic(param, "secret password"));
    ASSERT_TRUE(qb::fs::WriteFileAtomic(m_dir.File("GAddrData.ini"), "[Status]\r\nRunning=1\r\nStop=0\r\n"));
    ASSERT_TRUE(qb::fs::WriteFileAtomic(m_dir.File("GAddr.dat"), "every record"));
    qb::proc::Process orphan;
    qb::proc::StartInfo info;
    info.program = "/bin/sleep";
    info.argv = {"sleep", "600"};
    std::string reason;
    ASSERT_TRUE(orphan.Start(info, &reason)) << reason;
    const pid_t dead = Fork([] { return 0; });
    ASSERT_EQ(ExitOf(dead), 0);
    ASSERT_TRUE(qb::fs::WriteFileAtomic(
        m_dir.File("GAddr.lock"), "qb-agent-run 1\nprogram " + std::to_string(dead) + " 1\nagent " +
                                      std::to_string(orphan.Pid()) + " " +
                                      std::to_string(qb::proc::StartTimeOf(orphan.Pid())) +
                                      "\nfile GAddrParam.dat\nfile GAddrData.ini\nfile GAddr.dat\nfile ../outside\n"));
    ASSERT_TRUE(qb::fs::WriteFileAtomic(parked.File("outside"), "kept"));

    std::string error;
    ASSERT_TRUE(Submit(m_dir.Folder(), {"B1"}, &error)) << error;
    EXPECT_TRUE(WaitFor([&] { return !orphan.Running(); }, 5000));
    EXPECT_EQ(orphan.TermSignal(), SIGKILL);
    for (const char* name : kExchangeFiles) EXPECT_FALSE(qb::fs::FileExists(m_dir.File(name))) << name;
    EXPECT_TRUE(qb::fs::FileExists(parked.File("outside")));  // only bare names of the folder are deleted
    EXPECT_EQ(Names(), (std::vector<std::string>{"B1"}));
}

// Links planted at every name a run writes: nothing is written through them,
// the run does its work, and neither links nor files stay.
TEST_F(AgentRunIdentity, LinksPlantedAtTheExchangeFileNamesAreNeverFollowed) {
    qb::test::TempDir outside;
    std::vector<std::string> names(std::begin(kExchangeFiles), std::end(kExchangeFiles));
    names.push_back("GAddr.lock");
    names.push_back("appdebug.log");
    for (const std::string& name : names) {
        ASSERT_TRUE(qb::fs::WriteFileAtomic(outside.File(name), "target"));
        ASSERT_EQ(::symlink(outside.File(name).c_str(), m_dir.File(name).c_str()), 0) << name;
    }
    std::string error;
    ASSERT_TRUE(Submit(m_dir.Folder(), {"C1", "C2"}, &error)) << error;
    EXPECT_EQ(Names(), (std::vector<std::string>{"C1", "C2"}));
    for (const std::string& name : names) {
        std::string text;
        ASSERT_TRUE(qb::fs::ReadWholeFile(outside.File(name), &text)) << name;
        EXPECT_EQ(text, "target") << name;
        if (name != "appdebug.log") EXPECT_FALSE(qb::fs::FileExists(m_dir.File(name))) << name;
    }
}

// Two programs, each in its own folder, submit the same new contacts into
// one store at once: each contact is saved once, and both say so.
TEST_F(AgentRunIdentity, TwoProgramsSubmittingTheSameNewContactsAtOnceSaveEachOnce) {
    std::vector<std::string> added;
    for (int i = 0; i < 200; ++i) added.push_back("D" + std::to_string(i));
    qb::test::TempDir second;
    auto program = [&](const std::string& folder) {
        return Fork([&, folder] {
            std::string error;
            return Submit(folder, added, &error) ? 0 : 1;
        });
    };
    pid_t a = program(m_dir.Folder());
    pid_t b = program(second.Folder());
    EXPECT_EQ(ExitOf(a), 0);
    EXPECT_EQ(ExitOf(b), 0);
    std::vector<std::string> names = Names();
    std::sort(names.begin(), names.end());
    std::sort(added.begin(), added.end());
    EXPECT_EQ(names, added);
}

// Two instances of one program in one folder: the second run waits for the
// first to end instead of replacing its files; both runs do their work.
TEST_F(AgentRunIdentity, TwoRunsInOneFolderTakeTurns) {
    pid_t first = Fork([&] {
        ::setenv("QB_GOOGLE_AGENT_DELAY_MS", "1500", 1);
        std::string error;
        return Submit(m_dir.Folder(), {"E1"}, &error) ? 0 : 1;
    });
    ASSERT_TRUE(WaitFor([&] { return RecordedAgent(m_dir.File("GAddr.lock")) != 0; }, 20000));
    std::string error;
    EXPECT_TRUE(Submit(m_dir.Folder(), {"E2"}, &error)) << error;
    EXPECT_EQ(ExitOf(first), 0);
    std::vector<std::string> names = Names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"E1", "E2"}));
}

}  // namespace
