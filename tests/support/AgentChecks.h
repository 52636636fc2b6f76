// Checks the agent connector tests of every family share: parameter files as
// bytes, record files that round trip, the files a run leaves behind, the
// stop request of a destroyed connector, a late agent's end, submits whose
// agent did not end well, and an agent asked to stop at the time-out.
#pragma once

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "common/agent/CxAgentDataReader.h"
#include "common/model/CommRecords.h"
#include "platform/win/files.h"
#include "platform/win/process.h"
#include "platform/win/profile.h"
#include "platform/win/strutil.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/Records.h"
#include "tests/support/TempDir.h"

namespace qb::test {

// The parameter file a connector's BuildParams makes, as bytes.
template <class Parser, class Conn>
std::string ParamFileBytes(const Conn& conn, const TempDir& dir) {
    Parser params;
    conn.BuildParams(params);
    std::string path = dir.File("param.dat");
    EXPECT_TRUE(params.SaveToFile(path.c_str()));
    std::string bytes;
    EXPECT_TRUE(qb::fs::ReadWholeFile(path, &bytes));
    return bytes;
}

// One text entry of a parameter file: key, type 8, length, bytes.
inline Bytes& TextEntry(Bytes& b, int32_t key, const std::string& text) { return b.I32(key).I32(8).Text(text); }

// A record file loaded by a connector and saved again is the same file.
template <class Conn>
void ExpectRoundTrip(const std::string& file) {
    TempDir dir;
    Conn conn;
    conn.SetTempFilePath(dir.Folder().c_str());
    ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File(conn.GetFileName()), file));
    ASSERT_TRUE(conn.LoadFromFile(nullptr));
    ASSERT_TRUE(conn.SaveToFile("copy.dat"));
    std::string written;
    ASSERT_TRUE(qb::fs::ReadWholeFile(dir.File("copy.dat"), &written));
    EXPECT_EQ(written, file);
}

// Every file below a folder, whole, by path.
inline void ReadAllFiles(const std::string& folder, std::map<std::string, std::string>* files) {
    DIR* d = opendir(folder.c_str());
    if (!d) return;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        std::string path = folder + "/" + name;
        std::string bytes;
        if (qb::fs::ReadWholeFile(path, &bytes)) {
            (*files)[path] = bytes;
        } else {
            ReadAllFiles(path, files);
        }
    }
    closedir(d);
}

// No file below the folder holds a secret; true when the debug log there
// holds the line.
inline bool NoSecretsAndLogged(const std::string& folder, const std::vector<std::string>& secrets,
                               const std::string& logLine) {
    std::map<std::string, std::string> files;
    ReadAllFiles(folder, &files);
    bool logged = false;
    for (const auto& [path, bytes] : files) {
        for (const std::string& secret : secrets) EXPECT_EQ(bytes.find(secret), std::string::npos) << path;
        if (path.find("appdebug.log") != std::string::npos) logged = bytes.find(logLine) != std::string::npos;
    }
    return logged;
}

// The run-state files a destroyed connector may find, and whether it asks
// for a stop.
struct RunStateCase {
    const char* name;
    const char* runState;  // null: no file
    bool stopWritten;
};
inline std::vector<RunStateCase> RunStateCases() {
    return {{"running", "[Status]\r\nRunning=1\r\n", true},
            {"not running", "[Status]\r\nRunning=0\r\n", false},
            {"no running key", "[Status]\r\nStop=0\r\n", false},
            {"no file", nullptr, false}};
}

// For each run-state case: the files (names in a fresh folder) hold it, the
// connectors made and destroyed there (destroy) leave each file as it was,
// with a stop request only where an agent was running.
inline void ExpectDestroyedConnectorsAskRunningAgentsToStop(
    const std::vector<std::string>& runStateFiles, const std::function<void(const TempDir& dir)>& destroy) {
    for (const RunStateCase& c : RunStateCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        for (const std::string& name : runStateFiles) {
            if (c.runState) {
                ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File(name), c.runState));
            }
        }
        destroy(dir);
        for (const std::string& name : runStateFiles) {
            std::string after;
            bool exists = qb::fs::ReadWholeFile(dir.File(name), &after);
            EXPECT_EQ(exists, c.runState != nullptr) << c.name << " " << name;
            EXPECT_EQ(after.find("Stop=1") != std::string::npos, c.stopWritten) << c.name << " " << name;
        }
    }
}

// Waits (up to ten seconds) until the agent of a run-state file has ended;
// whether it has.
inline bool AgentEnded(const std::string& runState) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (GetPrivateProfileIntA("Status", "Running", 1, runState.c_str()) != 0 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return GetPrivateProfileIntA("Status", "Running", 1, runState.c_str()) == 0;
}

// The message of an error file counted back from its last (0: the last).
inline std::string ErrorMessage(const std::string& errorFile, int back) {
    char text[1024] = {};
    int count = static_cast<int>(GetPrivateProfileIntA("Error", "Error.Count", 0, errorFile.c_str()));
    GetPrivateProfileStringA("Error", ("Error." + std::to_string(count - back)).c_str(), "", text, sizeof text,
                             errorFile.c_str());
    return text;
}

// A time-out for a run whose agent must have started (and marked itself
// running) before it: three times what a load through the same connector
// just took, two seconds at least, in whole seconds. A loaded machine starts
// agents slowly.
inline uint32_t StartedAgentTimeout(uint64_t loadMs) {
    const uint64_t ms = std::max<uint64_t>(2000, 3 * loadMs);
    return static_cast<uint32_t>((ms + 999) / 1000 * 1000);
}

// A run whose agent is late: the time-out that leaves a loaded machine time
// to start the agent and commit is doubled, up to this, while nothing has
// landed.
inline constexpr uint32_t kLongestLateTimeoutMs = 80000;

// The runner's time-out error ("... did not finish in N seconds.") said for
// wasMs, said again for timeoutMs.
inline std::string WithTimeout(std::string error, uint32_t wasMs, uint32_t timeoutMs) {
    const std::string was = " in " + std::to_string((wasMs + 999) / 1000) + " seconds.";
    const size_t at = error.rfind(was);
    if (at != std::string::npos)
        error.replace(at, was.size(), " in " + std::to_string((timeoutMs + 999) / 1000) + " seconds.");
    return error;
}

// How a submit's agent fails after the connector has sent its records:
// killed in its middle (nothing saved), or still running at the time-out
// after its commit (everything saved). Either way the submit fails with the
// runner's word and keeps its records queued.
struct FailedSubmit {
    std::string name;
    std::string hook;    // a test hook of the stand-in agents, and its value
    std::string value;
    uint32_t timeoutMs;  // 0: the runner's own
    std::string error;
    bool landed;         // the records reached the store before the end
};

// Both cases for a family's stand-in agents (hook prefix) and agent program.
inline std::vector<FailedSubmit> FailedSubmits(const std::string& hookPrefix, const std::string& program) {
    return {{"killed in its middle", hookPrefix + "_KILL_AT", "2", 0,
             "The agent program " + program + " was ended by signal 9 (Killed) before it finished.", false},
            // The time-out leaves a machine time to start the agent and
            // commit (a loaded one is given longer, see
            // ExpectFailedSubmitsSaveEachRecordOnce); it then waits far
            // longer than any of that.
            {"still running after its commit", hookPrefix + "_AFTER_COMMIT_MS", "600000", 5000,
             "The agent program " + program + " did not finish in 5 seconds.", true}};
}

// Submits the connector's queued records the way the case fails, and checks
// what the connector says; the runner's time-out and stop wait are restored.
template <class Conn>
void SubmitFailing(Conn& conn, const FailedSubmit& c) {
    CxAgentDataReader& runner = Conn::GetRunner();
    const uint32_t timeout = runner.GetTimeout();
    const uint32_t stopWait = runner.GetStopWait();
    {
        ScopedEnv hook(c.hook.c_str(), c.value);
        if (c.timeoutMs) runner.SetTimeout(c.timeoutMs);
        runner.SetStopWait(200);
        conn.SubmitChanges();
    }
    runner.SetTimeout(timeout);
    runner.SetStopWait(stopWait);
    EXPECT_TRUE(conn.HasError());
    EXPECT_EQ(std::string(conn.GetLastErrorMsg()), c.error);
    EXPECT_TRUE(conn.IsDirty());
}

// A submit the stand-in agents refuse (a test hook and its value) and the
// error the connector then says.
struct RefusedSubmit {
    const char* name;
    const char* variable;
    const char* value;
    const char* error;
};

// Each refused submit fails, says its error and keeps the records queued: the
// two new ones at positions 3 and 4 stay new, and the store (stored) keeps
// its count (kept).
template <class Conn>
void ExpectRefusedSubmitsKeepTheRecordsQueued(Conn& conn, const std::vector<RefusedSubmit>& cases,
                                              const std::function<size_t()>& stored, size_t kept) {
    for (const RefusedSubmit& k : cases) {
        ScopedEnv hook(k.variable, k.value);
        EXPECT_FALSE(conn.SubmitChanges()) << k.name;
        EXPECT_TRUE(conn.HasError()) << k.name;
        EXPECT_STREQ(conn.GetLastErrorMsg(), k.error) << k.name;
        EXPECT_TRUE(conn.IsDirty()) << k.name;
        EXPECT_EQ(conn.GetRecAt(3)->nState, 2) << k.name;
        EXPECT_EQ(conn.GetRecAt(4)->nAction, 1) << k.name;
        EXPECT_EQ(stored(), kept) << k.name;
    }
}

// Queues a new contact of that first name through a contacts connector.
template <class Conn>
void AddContactNamed(Conn& conn, const char* first) {
    auto rec = Zeroed<tagCommAddrRec>();
    qb::CopyText(rec->szFirstName, first);
    ASSERT_TRUE(conn.AddRecord(rec.get(), false));
}

// Failed-submit cases, each on a fresh loaded connector (configure): three
// added records (add; one name once, another twice) fail to go in and stay
// queued; sent again, they make one item each, whether or not the failed
// submit had landed. names gives the name of every item the store holds.
template <class Conn>
void ExpectFailedSubmitsSaveEachRecordOnce(const std::vector<FailedSubmit>& cases,
                                           const std::function<void(Conn&)>& configure,
                                           const std::function<void(Conn&, const char*)>& add,
                                           const std::function<std::vector<std::string>()>& names) {
    for (size_t i = 0; i < cases.size(); ++i) {
        const FailedSubmit& c = cases[i];
        SCOPED_TRACE(c.name);
        const std::string once = "Ivy" + std::to_string(i), twice = "Jon" + std::to_string(i);
        auto named = [&](const std::string& name) {
            std::vector<std::string> all = names();
            return std::count(all.begin(), all.end(), name);
        };
        const size_t before = names().size();
        Conn conn;
        configure(conn);
        ASSERT_TRUE(conn.LoadAll()) << conn.GetLastErrorMsg();
        for (const std::string* name : {&once, &twice, &twice}) add(conn, name->c_str());
        SubmitFailing(conn, c);
        // A loaded machine can reach the time-out before the agent commits:
        // then nothing landed, the records stay queued, and the submit fails
        // again the same way with twice the time-out, until it lands.
        for (uint32_t ms = c.timeoutMs * 2; c.landed && names().size() == before && ms <= kLongestLateTimeoutMs;
             ms *= 2) {
            FailedSubmit longer = c;
            longer.timeoutMs = ms;
            longer.error = WithTimeout(c.error, c.timeoutMs, ms);
            SubmitFailing(conn, longer);
        }
        EXPECT_EQ(names().size(), before + (c.landed ? 3 : 0));

        ASSERT_TRUE(conn.SubmitChanges()) << conn.GetLastErrorMsg();
        EXPECT_FALSE(conn.IsDirty());
        EXPECT_EQ(names().size(), before + 3);
        EXPECT_EQ(named(once), 1);
        EXPECT_EQ(named(twice), 2);
    }
}

// Both failed-submit cases of a family's stand-in agents (FailedSubmits).
template <class Conn>
void ExpectFailedSubmitsSaveEachRecordOnce(const std::string& hookPrefix, const std::string& program,
                                           const std::function<void(Conn&)>& configure,
                                           const std::function<void(Conn&, const char*)>& add,
                                           const std::function<std::vector<std::string>()>& names) {
    ExpectFailedSubmitsSaveEachRecordOnce<Conn>(FailedSubmits(hookPrefix, program), configure, add, names);
}

// At the time-out the runner asks the agent to stop through the run-state
// file; the agent stops before its next record, saves nothing and ends by
// itself, all before the submit reports. The records stay queued and go in
// once with the next submit. The connector (configure) is one of contacts
// (add puts in a contact of that first name); agentLog is the agent's log
// (its exchange files go with the run), stored counts the contacts of the
// store.
template <class Conn>
void ExpectTheTimeOutStopsTheAgentBeforeTheSubmitReports(const std::string& hookPrefix, const std::string& program,
                                                         const std::function<void(Conn&)>& configure,
                                                         const std::function<void(Conn&, const char*)>& add,
                                                         const std::string& agentLog,
                                                         const std::function<size_t()>& stored) {
    CxAgentDataReader& runner = Conn::GetRunner();
    const uint32_t ownTimeout = runner.GetTimeout();
    runner.SetPollInterval(10);
    Conn conn;
    configure(conn);
    const uint64_t start = qb::proc::NowMs();
    ASSERT_TRUE(conn.LoadAll()) << conn.GetLastErrorMsg();
    const uint32_t timeout = StartedAgentTimeout(qb::proc::NowMs() - start);
    const size_t before = stored();
    for (const char* first : {"Eve", "Fay", "Gus"}) add(conn, first);
    const std::string delay = hookPrefix + "_RECORD_DELAY_MS";  // outlives the ScopedEnv naming it
    {
        // The time-out leaves a slow machine time to start the agent, which
        // then waits before each record until it is asked to stop: it
        // cannot end by itself.
        ScopedEnv slow(delay.c_str(), "600000");
        runner.SetTimeout(timeout);
        EXPECT_FALSE(conn.SubmitChanges());
    }
    EXPECT_TRUE(conn.IsDirty());
    EXPECT_EQ(std::string(conn.GetLastErrorMsg()),
              "The agent program " + program + " did not finish in " + std::to_string(timeout / 1000) + " seconds.");
    EXPECT_FALSE(runner.HasLateAgent());
    EXPECT_EQ(stored(), before);  // nothing saved
    // The agent saw the stop request and said so before it ended.
    std::string log;
    ASSERT_TRUE(qb::fs::ReadWholeFile(agentLog, &log));
    EXPECT_NE(log.find("The agent was asked to stop before it had saved every record."), std::string::npos);
    // The records were kept and go in once.
    runner.SetTimeout(ownTimeout);
    ASSERT_TRUE(conn.SubmitChanges()) << conn.GetLastErrorMsg();
    EXPECT_EQ(stored(), before + 3);
    runner.SetPollInterval(50);
}

}  // namespace qb::test
