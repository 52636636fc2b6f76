/*
 * Runs agent programs as child processes and checks what a connector reports and which exchange
 * files remain. RunAgent writes the parameter file, starts the program named in the connector's
 * name table from the shared agent folder, waits, and takes the last error from the agent's error
 * file. How the process ended comes back as an AgentRunResult, while problems that the agent
 * itself reported show only in HasError, so both have to be looked at. Environment variables steer
 * the agents, and scripts stand in for them, to reach ends that a normal run does not.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <string>

#include "common/mapi/CxMAPIComm.h"
#include "platform/win/files.h"
#include "platform/win/process.h"
#include "platform/win/profile.h"
#include "standins/outlook/OutlookStore.h"
#include "tests/mapi/MapiTestSupport.h"
#include "tests/support/AgentScript.h"
#include "tests/support/TempDir.h"

namespace {

using qb::test::ProbeConnector;
using qb::test::ScopedEnv;

// Signal 0 delivers nothing and only asks whether the process exists. The pid > 0 guard matters
// because 0 and negative numbers address process groups. An ended child that nobody has waited for
// still counts as existing.
bool Alive(int pid) { return pid > 0 && kill(pid, 0) == 0; }

class AgentRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The agent folder is static and so outlives the test; TearDown resets it even when SetUp
        // stops at an ASSERT.
        CxAgentDataReader::SetAgentFolder(QB_AGENT_DIR);
        // An empty Outlook store for the agents to open.
        qb::standin::OutlookStore store;
        ASSERT_TRUE(store.Open(Path("outlook.db"))) << store.LastError();
        m_conn.SetTempFilePath(m_dir.Folder().c_str());
        m_conn.SetDebugPath(m_dir.Folder().c_str());
    }
    void TearDown() override { CxAgentDataReader::SetAgentFolder(nullptr); }
    std::string Path(const char* name) const { return m_dir.File(name); }

    // The order matters: m_store is initialised from m_dir, and on destruction m_conn goes first,
    // so it can still delete its status and error files while the folder exists.
    qb::test::TempDir m_dir;
    ScopedEnv m_store{"QB_OUTLOOK_STORE", m_dir.File("outlook.db")};
    ProbeConnector m_conn{kMAPIAddrNames};
};

TEST_F(AgentRun, AFinishedLoadLeavesNoParameterFile) {
    CxMAPIDataReader runner("test");
    EXPECT_EQ(m_conn.RunAgent(runner, 1), AgentRunResult::Finished);
    EXPECT_FALSE(m_conn.HasError()) << m_conn.GetLastErrorMsg();
    EXPECT_TRUE(qb::fs::FileExists(Path("MAPIAddr.dat")));
    EXPECT_FALSE(qb::fs::FileExists(Path("MAPIAddrParam.dat")));
    EXPECT_FALSE(runner.HasLateAgent());
}

TEST_F(AgentRun, AMissingAgentSetsTheErrorAndLeavesNoStaleFiles) {
    tagCxMAPINames names = kMAPIAddrNames;
    names.pszProgram = "Torvane.NoSuchAgent.exe";
    ProbeConnector conn(names);
    conn.SetTempFilePath(m_dir.Folder().c_str());
    // Four zero bytes are a valid data file with count 0. Left in place, they would pass for a
    // successful load of no records.
    ASSERT_TRUE(qb::fs::WriteFileAtomic(Path("MAPIAddr.dat"), std::string(4, '\0')));
    CxMAPIDataReader runner("test");
    EXPECT_EQ(conn.RunAgent(runner, 1), AgentRunResult::StartFailed);
    EXPECT_TRUE(conn.HasError());
    // rfind from position 0 can match only at the start, so this is a prefix test and leaves the
    // rest of the message open.
    EXPECT_EQ(std::string(conn.GetLastErrorMsg()).rfind("CreateProcess Error: ", 0), 0u) << conn.GetLastErrorMsg();
    EXPECT_FALSE(qb::fs::FileExists(Path("MAPIAddr.dat")));       // the old load result is gone
    EXPECT_FALSE(qb::fs::FileExists(Path("MAPIAddrParam.dat")));  // never left behind
}

// A time-out ends the agent before the run reports: nothing of it is left
// to write into the store after the records were kept for another submit.
TEST_F(AgentRun, ATimeOutEndsTheAgentBeforeTheRunReports) {
    CxMAPIDataReader runner("test");
    runner.SetTimeout(300);
    runner.SetStopWait(300);
    {
        ScopedEnv delay("QB_MAPI_AGENT_DELAY_MS", "20000");
        uint64_t start = qb::proc::NowMs();
        EXPECT_EQ(m_conn.RunAgent(runner, 1), AgentRunResult::TimedOut);
        uint64_t took = qb::proc::NowMs() - start;
        EXPECT_GE(took, 300u);
        // 300 ms of time-out plus 300 ms of stop wait leave ample room below 2000; waiting for the
        // agent itself would take 20000.
        EXPECT_LT(took, 2000u);
        EXPECT_TRUE(m_conn.HasError());
        // The limit is stated in seconds: 300 ms shows as 1 and not as 0.
        EXPECT_STREQ(m_conn.GetLastErrorMsg(), "The agent program Torvane.MapiAddrAgent.exe did not finish in 1 seconds.");
        EXPECT_FALSE(runner.HasLateAgent());
        EXPECT_FALSE(Alive(runner.GetLastPid()));
        EXPECT_FALSE(qb::fs::FileExists(Path("MAPIAddrParam.dat")));
    }
    runner.SetTimeout(CxMAPIDataReader::kTimeout);
    EXPECT_EQ(m_conn.RunAgent(runner, 1), AgentRunResult::Finished);
    EXPECT_FALSE(m_conn.HasError()) << m_conn.GetLastErrorMsg();
    EXPECT_FALSE(qb::fs::FileExists(Path("MAPIAddrParam.dat")));
}

TEST_F(AgentRun, TheRunnerDeletesItsFilesWhenItGoes) {
    {
        CxMAPIDataReader runner("test");
        EXPECT_EQ(m_conn.RunAgent(runner, 1), AgentRunResult::Finished);
        ASSERT_TRUE(qb::fs::FileExists(Path("MAPIAddr.dat")));
        // The run has already deleted its parameter file; a new one is put there so that only the
        // runner's destructor can account for its absence. The data file goes as well, so it must
        // be read while the runner lives.
        ASSERT_TRUE(qb::fs::WriteFileAtomic(Path("MAPIAddrParam.dat"), "x"));
    }
    EXPECT_FALSE(qb::fs::FileExists(Path("MAPIAddrParam.dat")));
    EXPECT_FALSE(qb::fs::FileExists(Path("MAPIAddr.dat")));
}

// Only an agent that ended by itself with status 0 and left its error file
// has done its work; any other end is a failure that says what happened.
TEST_F(AgentRun, HowTheAgentEndedDecidesTheRun) {
    qb::test::TempDir agents;
    // Scripts under the agent's name take its place, in a folder of their own. TearDown undoes the
    // change.
    CxAgentDataReader::SetAgentFolder(agents.Path().c_str());
    for (const qb::test::AgentEnd& c : qb::test::AgentEnds("Torvane.MapiAddrAgent.exe", Path("MAPIAddrErr.dat"))) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(qb::test::WriteScript(agents.File("Torvane.MapiAddrAgent.exe"), c.script));
        CxMAPIDataReader runner("test");
        // One connector serves all cases, so a run without an error must also clear the message of
        // an earlier one.
        EXPECT_EQ(m_conn.RunAgent(runner, 2), c.result);
        EXPECT_EQ(m_conn.HasError(), !c.error.empty());
        EXPECT_EQ(m_conn.GetLastErrorMsg(), c.error);
        EXPECT_FALSE(qb::fs::FileExists(Path("MAPIAddrParam.dat")));
    }
}

TEST_F(AgentRun, StaleResultsAreDeletedBeforeTheRun) {
    ASSERT_TRUE(qb::fs::WriteFileAtomic(Path("MAPIAddrErr.dat"), "[Error]\r\nError.Count=1\r\nError.1=old\r\n"));
    ASSERT_TRUE(qb::fs::WriteFileAtomic(Path("MAPIAddr.dat"), "old data"));
    // The agent ends well but writes no data file, so a file found afterwards could only be the
    // old one.
    ScopedEnv noData("QB_MAPI_AGENT_NO_DATA", "1");
    CxMAPIDataReader runner("test");
    EXPECT_EQ(m_conn.RunAgent(runner, 1), AgentRunResult::Finished);
    EXPECT_FALSE(m_conn.HasError()) << m_conn.GetLastErrorMsg();
    EXPECT_FALSE(qb::fs::FileExists(Path("MAPIAddr.dat")));
}

TEST_F(AgentRun, TheAgentsLastErrorIsTheConnectorsError) {
    ScopedEnv errors("QB_MAPI_AGENT_ERRORS", "first problem|second problem");
    CxMAPIDataReader runner("test");
    // Finished says only how the process ended; the problems it met are in the error file, of
    // which the last is kept.
    EXPECT_EQ(m_conn.RunAgent(runner, 1), AgentRunResult::Finished);
    EXPECT_TRUE(m_conn.HasError());
    EXPECT_STREQ(m_conn.GetLastErrorMsg(), "second problem");
}

TEST_F(AgentRun, RefusedBeforeStarting) {
    CxMAPIDataReader runner("test");
    // No work folder: nothing is written at the root of the file system.
    m_conn.SetTempFilePath("");
    // None, unlike StartFailed, means that the run ended before any attempt to start the program.
    EXPECT_EQ(m_conn.RunAgent(runner, 1), AgentRunResult::None);
    EXPECT_TRUE(m_conn.HasError());
    EXPECT_STREQ(m_conn.GetLastErrorMsg(), "The work folder of the agent exchange is not set.");
    // A parameter file that cannot be written.
    m_conn.SetTempFilePath(m_dir.File("missing/").c_str());
    EXPECT_EQ(m_conn.RunAgent(runner, 1), AgentRunResult::None);
    EXPECT_TRUE(m_conn.HasError());
    EXPECT_EQ(std::string(m_conn.GetLastErrorMsg()).rfind("Cannot write the agent parameter file: ", 0), 0u);
    EXPECT_EQ(runner.GetLastResult(), AgentRunResult::None);
}

TEST_F(AgentRun, ErrorFileReading) {
    // Error.Count decides, and also picks the message: 2 means that Error.2 is read, and if that
    // is missing there is an error with an empty text. A count of 0, below 0 or absent is no
    // error, even when Error.1 is there.
    const struct {
        const char* what;
        const char* file;  // null: no error file
        bool error;
        const char* text;
    } cases[] = {
        {"count 3 gives message 3", "[Error]\r\nError.Count=3\r\nError.1=one\r\nError.2=two\r\nError.3=three\r\n", true, "three"},
        {"count 0", "[Error]\r\nError.Count=0\r\nError.1=one\r\n", false, ""},
        {"no count key", "[Error]\r\nError.1=one\r\n", false, ""},
        {"negative count", "[Error]\r\nError.Count=-2\r\n", false, ""},
        {"count without its message", "[Error]\r\nError.Count=2\r\nError.1=one\r\n", true, ""},
        {"no file", nullptr, false, ""},
    };
    for (const auto& c : cases) {
        qb::fs::RemoveFile(Path("MAPIAddrErr.dat"));
        if (c.file) {
            ASSERT_TRUE(qb::fs::WriteFileAtomic(Path("MAPIAddrErr.dat"), c.file));
        }
        // The connector keeps its state between cases, so "three" must be gone by the second one.
        m_conn.UpdateErrorInfo();
        EXPECT_EQ(m_conn.HasError(), c.error) << c.what;
        EXPECT_STREQ(m_conn.GetLastErrorMsg(), c.text) << c.what;
    }
    std::string longText(2000, 'e');
    ASSERT_TRUE(qb::fs::WriteFileAtomic(Path("MAPIAddrErr.dat"), "[Error]\r\nError.Count=1\r\nError.1=" + longText + "\r\n"));
    m_conn.UpdateErrorInfo();
    EXPECT_EQ(std::string(m_conn.GetLastErrorMsg()), std::string(1023, 'e'));
}

TEST_F(AgentRun, ClearAllDeletesStatusAndErrorFiles) {
    ASSERT_TRUE(qb::fs::WriteFileAtomic(Path("MAPIAddrErr.dat"), "x"));
    ASSERT_TRUE(qb::fs::WriteFileAtomic(Path("MAPIAddrStatus.dat"), "x"));
    ASSERT_TRUE(qb::fs::WriteFileAtomic(Path("MAPIAddr.dat"), "x"));
    {
        ProbeConnector conn(kMAPIAddrNames);
        // The destructor deletes the two files, without any further call. The data file is left to
        // the runner.
        conn.SetTempFilePath(m_dir.Folder().c_str());
    }
    EXPECT_FALSE(qb::fs::FileExists(Path("MAPIAddrErr.dat")));
    EXPECT_FALSE(qb::fs::FileExists(Path("MAPIAddrStatus.dat")));
    EXPECT_TRUE(qb::fs::FileExists(Path("MAPIAddr.dat")));
}

TEST_F(AgentRun, ForceStopAsksOnlyARunningAgent) {
    const struct {
        const char* file;
        bool stopWritten;
    } cases[] = {
        {"[Status]\r\nRunning=1\r\n", true},
        {"[Status]\r\nRunning=0\r\n", false},
        {nullptr, false},
    };
    for (const auto& c : cases) {
        std::string path = Path("Run.ini");
        qb::fs::RemoveFile(path);
        if (c.file) {
            ASSERT_TRUE(qb::fs::WriteFileAtomic(path, c.file));
        }
        // The bare name is looked up in the connector's work folder. Stop=1 is added only where
        // Running is 1, and a missing file is not created.
        m_conn.ForceStop("Run.ini");
        std::string value;
        EXPECT_EQ(qb::profile::Read(path, "Status", "Stop", &value), c.stopWritten);
        if (c.stopWritten) {
            EXPECT_EQ(value, "1");
        }
        EXPECT_EQ(qb::fs::FileExists(path), c.file != nullptr);
    }
}

}  // namespace
