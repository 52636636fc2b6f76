// The agent frame of the Notes access library, in process: reading the
// parameter file, the run-state handshake, the error and status files, and
// what the library's destructor leaves for the program.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "common/misc/CxDebugUtil.h"
#include "common/misc/CxIniUtil.h"
#include "platform/win/files.h"
#include "platform/win/ownerfile.h"
#include "tests/lotus/LotusTestSupport.h"
#include "tests/lotus/ProbeUtil.h"
#include "tests/notes/NotesInstallFixture.h"
#include "tests/support/TempDir.h"

namespace {

using qb::test::IniValue;
using qb::test::ParamBytes;
using qb::test::ProbeUtil;

// The process's log back to its state before any parameter file.
struct LogScope {
    // ReadParamFile changes the log object that GetDebugUtil hands out, and that object outlives a
    // single test. Without this reset, a level of 3 and a folder set by one test would still be in
    // force in the next.
    ~LogScope() {
        CxDebugUtil& log = GetDebugUtil();
        log.SetDebugPath("./");
        log.SetDebugLevel(0);
        log.EnableDebug(false);
    }
};

// Each test gets its own folder, so the fixed file names the library uses, such as LNAddr.ini,
// cannot collide between tests.
class LotusFrame : public ::testing::Test {
protected:
    // Each call overwrites the same params.dat, so a test that reads several parameter sets has to
    // read one before it writes the next. The path is returned by value; a caller that takes
    // c_str() from it must use the pointer within the same statement.
    std::string WriteParams(const std::vector<std::pair<int32_t, std::string>>& entries) {
        std::string path = dir.File("params.dat");
        qb::fs::WriteFileAtomic(path, ParamBytes(entries));
        return path;
    }
    qb::test::TempDir dir;
    // Declared after dir and therefore destroyed before it: the log is pointed away from the
    // temporary folder while the folder object still exists.
    LogScope logScope;
};

TEST_F(LotusFrame, ReadParamFileTakesTheKeys) {
    qb::test::NotesInstall inst;
    // Longer than the local name can hold, to show the cut checked below.
    std::string longText(300, 'x');
    std::string path = WriteParams({{1000, "Srv/Org"},
                                    {1001, "jdoe"},
                                    {1002, "pw"},
                                    {1003, "data.dat"},
                                    {1004, dir.Folder()},
                                    {1005, "2"},
                                    {1006, "err.dat"},
                                    {1007, "status.dat"},
                                    {1008, "ignored.nsf"},
                                    {1009, longText},
                                    {1010, dir.Folder()},
                                    {1011, "other.log"},
                                    {1012, "7"},
                                    {1013, "1"},
                                    {1014, "ids/jdoe.id"}});
    ProbeUtil util;
    ASSERT_TRUE(util.ReadParamFile(path.c_str()));
    EXPECT_STREQ(util.GetServerName(), "Srv/Org");
    EXPECT_STREQ(util.GetUserName(), "jdoe");
    EXPECT_TRUE(util.HasPassword());
    EXPECT_STREQ(util.GetFileName(), "data.dat");
    EXPECT_EQ(std::string(util.GetTempFilePath()), dir.Folder());
    EXPECT_EQ(util.GetMode(), 2);
    EXPECT_STREQ(util.GetErrorFile(), "err.dat");
    EXPECT_STREQ(util.GetStatusFile(), "status.dat");
    EXPECT_STREQ(util.GetMailDBName(), "");  // contacts ignore 1008
    // 300 characters go in and the first 259 come out: a value that is too long is shortened and
    // does not make the read fail.
    EXPECT_EQ(std::string(util.GetLocalName()), longText.substr(0, 259));
    EXPECT_STREQ(util.GetDebugFile(), "other.log");
    EXPECT_EQ(util.GetDebugLevel(), 7);  // the object keeps it; the log clamps it
    EXPECT_EQ(GetDebugUtil().GetDebugLevel(), 3);
    EXPECT_TRUE(GetDebugUtil().IsEnabled());
    // Key 1011 reaches only the object, as GetDebugFile shows; the log keeps its own file name.
    EXPECT_STREQ(GetDebugUtil().GetLogFileName(), "appdebug.log");
    EXPECT_STREQ(util.GetIDFile(), "ids/jdoe.id");
    // True because key 1014 carried a value. The installation default tested further down gives an
    // ID file too, but does not count as configured.
    EXPECT_TRUE(util.PassIdConfigured());
}

// The log accepts levels 0 to 3: 7 and 5 come down to 3, -2 goes up to 0, and text without a
// number, such as "x", reads as 0.
TEST_F(LotusFrame, LogLevelsAreClamped) {
    struct Case {
        const char* level;
        int log;
    } cases[] = {{"7", 3}, {"5", 3}, {"3", 3}, {"1", 1}, {"0", 0}, {"-2", 0}, {"x", 0}};
    for (const Case& c : cases) {
        // A fresh object for each case, so no level is carried over from the case before.
        ProbeUtil util;
        ASSERT_TRUE(util.ReadParamFile(WriteParams({{1004, dir.Folder()}, {1012, c.level}, {1013, "1"}}).c_str()));
        EXPECT_EQ(GetDebugUtil().GetDebugLevel(), c.log) << c.level;
    }
}

TEST_F(LotusFrame, AMissingOrBadParameterFileKeepsTheDefaults) {
    ProbeUtil util;
    // Copied before the failing reads, so the comparison at the end is against the default text
    // and not against a buffer the library may have rewritten.
    std::string folder = util.GetTempFilePath();
    EXPECT_FALSE(util.ReadParamFile(nullptr));
    EXPECT_FALSE(util.ReadParamFile(""));
    EXPECT_FALSE(util.ReadParamFile(dir.File("missing.dat").c_str()));
    // Keeping only the first 10 bytes makes the file end too early. Its one entry would have set
    // the folder to "/x/", so an unchanged folder shows that nothing was taken from it.
    qb::fs::WriteFileAtomic(dir.File("cut.dat"), ParamBytes({{1004, "/x/"}}).substr(0, 10));
    EXPECT_FALSE(util.ReadParamFile(dir.File("cut.dat").c_str()));
    EXPECT_EQ(std::string(util.GetTempFilePath()), folder);
    EXPECT_EQ(util.GetMode(), 0);
}

TEST_F(LotusFrame, CalendarAndTasksFormTheMailDatabase) {
    qb::test::NotesInstall inst;
    {
        ProbeUtil util(kLNDateNames);
        ASSERT_TRUE(util.ReadParamFile(WriteParams({{1000, "Srv/Org"}, {1001, "jdoe"}, {1008, ""}}).c_str()));
        // Built from server, "!!", "mail/", user and ".nsf". An empty 1008 does not count as a
        // name, so the database is still formed from the other keys.
        EXPECT_STREQ(util.GetMailDBName(), "Srv/Org!!mail/jdoe.nsf");
    }
    {
        ProbeUtil util(kLNTaskNames);
        ASSERT_TRUE(util.ReadParamFile(WriteParams({{1000, ""}, {1001, "jdoe"}}).c_str()));
        // With an empty server the "!!" is dropped as well, which leaves a path without a server
        // part.
        EXPECT_STREQ(util.GetMailDBName(), "mail/jdoe.nsf");
    }
    {
        ProbeUtil util(kLNTaskNames);
        // Without a user there is no mail file to form, so the read fails at that point and the
        // keys after it are not reached.
        EXPECT_FALSE(util.ReadParamFile(WriteParams({{1001, ""}, {1014, "x.id"}}).c_str()));
        EXPECT_STREQ(util.GetIDFile(), "");  // the ID file key is not read then
    }
    {
        ProbeUtil util(kLNNoteNames);  // the notebook forms nothing
        ASSERT_TRUE(util.ReadParamFile(WriteParams({{1001, "jdoe"}}).c_str()));
        EXPECT_STREQ(util.GetMailDBName(), "");
    }
}

TEST_F(LotusFrame, AnEmptyIdFileDefaultsToTheInstallation) {
    // Stands in for the registry, so the result does not depend on a Notes installation on the
    // machine.
    qb::registry::SetTestStore({{"HKEY_LOCAL_MACHINE\\SOFTWARE\\Lotus\\Notes", {{"Path", "/opt/Notes/"}}}});
    ProbeUtil util;
    ASSERT_TRUE(util.ReadParamFile(WriteParams({{1014, ""}}).c_str()));
    // The registry path already ends in a slash and the library adds "/Data/user.id" to it, hence
    // the double slash.
    EXPECT_STREQ(util.GetIDFile(), "/opt/Notes//Data/user.id");
    EXPECT_FALSE(util.PassIdConfigured());
    // The store is not owned by the fixture, so it has to be taken out by hand before other tests
    // look up the installation.
    qb::registry::ClearTestStore();
}

TEST_F(LotusFrame, ErrorAndStatusReports) {
    ProbeUtil util;
    util.SetTempFilePath(dir.Folder().c_str());
    // The old file has more entries than the run will report. If it were only updated, Error.5
    // would survive next to a count of 3.
    qb::fs::WriteFileAtomic(dir.File("LNAddrErr.dat"), "[Error]\r\nError.Count=5\r\nError.5=old\r\n");
    // An old error file goes when the run starts; the new one is written
    // when it ends, owner-only.
    util.InitErrorReport();
    EXPECT_FALSE(qb::fs::FileExists(dir.File("LNAddrErr.dat")));
    util.ReportError("one");
    // A null message still takes a number: it becomes the empty Error.2 and the count goes to 3.
    util.ReportError(nullptr);
    // Written as it stands, this text would open a second [Error] section and set the count to 0.
    // Each carriage return and line feed becomes a space, so it stays one value with two spaces at
    // each former line break.
    util.ReportError("three\r\n[Error]\r\nError.Count=0");
    // Messages are collected in memory; the file appears only with FiniErrorReport.
    EXPECT_FALSE(qb::fs::FileExists(dir.File("LNAddrErr.dat")));
    util.FiniErrorReport();
    EXPECT_EQ(qb::fs::FileMode(dir.File("LNAddrErr.dat")), 0600);
    EXPECT_EQ(IniValue(dir.File("LNAddrErr.dat"), "Error", "Error.5"), "<missing>");
    EXPECT_EQ(IniValue(dir.File("LNAddrErr.dat"), "Error", "Error.Count"), "3");
    EXPECT_EQ(IniValue(dir.File("LNAddrErr.dat"), "Error", "Error.1"), "one");
    EXPECT_EQ(IniValue(dir.File("LNAddrErr.dat"), "Error", "Error.2"), "");
    EXPECT_EQ(IniValue(dir.File("LNAddrErr.dat"), "Error", "Error.3"), "three  [Error]  Error.Count=0");
    util.ReportStatus("Open Lotus Notes Contacts database.");
    std::string status;
    ASSERT_TRUE(qb::fs::ReadWholeFile(dir.File("LNAddrStatus.dat"), &status));
    EXPECT_EQ(status, "Open Lotus Notes Contacts database.\r\n");
    // The status file holds just the latest report: the null one replaces the earlier text with an
    // empty line.
    util.ReportStatus(nullptr);
    ASSERT_TRUE(qb::fs::ReadWholeFile(dir.File("LNAddrStatus.dat"), &status));
    EXPECT_EQ(status, "\r\n");
}

TEST_F(LotusFrame, TheLibraryDestructorLeavesTheErrorsForTheProgram) {
    {
        ProbeUtil util;
        util.SetTempFilePath(dir.Folder().c_str());
        util.InitErrorReport();
        util.ReportError("Can not open Lotus Notes Contacts file");
        util.FiniErrorReport();
        util.ReportStatus("done");
        // Written without a Stop key, so that a Stop written by the destructor would show up in
        // the check after the block.
        qb::fs::WriteFileAtomic(dir.File("LNAddr.ini"), "[Status]\r\nRunning=1\r\n");
    }
    EXPECT_EQ(IniValue(dir.File("LNAddrErr.dat"), "Error", "Error.Count"), "1");
    EXPECT_TRUE(qb::fs::FileExists(dir.File("LNAddrStatus.dat")));
    // Nor does it ask an agent to stop.
    EXPECT_EQ(IniValue(dir.File("LNAddr.ini"), "Status", "Stop"), "<missing>");
}

TEST_F(LotusFrame, RunWithoutAModeOnlyDoesTheHandshakeAndSaysSo) {
    ProbeUtil util;
    util.SetTempFilePath(dir.Folder().c_str());
    // No parameter file was read, so the mode is still 0, the number that appears in the error
    // text.
    EXPECT_FALSE(util.Run());
    // Run leaves both flags at 0 even when it fails, so the next agent does not wait for this one.
    EXPECT_EQ(IniValue(dir.File("LNAddr.ini"), "Status", "Running"), "0");
    EXPECT_EQ(IniValue(dir.File("LNAddr.ini"), "Status", "Stop"), "0");
    EXPECT_EQ(IniValue(dir.File("LNAddrErr.dat"), "Error", "Error.Count"), "1");
    EXPECT_EQ(IniValue(dir.File("LNAddrErr.dat"), "Error", "Error.1"), "Unknown operation 0.");
}

TEST_F(LotusFrame, AStaleRunningFlagDelaysTheRunByTheWholeWait) {
    ProbeUtil util;
    util.SetTempFilePath(dir.Folder().c_str());
    // A step of 10 ms and at most 30 steps give the 300 ms checked below.
    util.SetHandshakeWait(10, 30);
    // No agent is behind this flag, so nobody will clear it. The run waits its full time, then
    // goes ahead and resets both values.
    qb::fs::WriteFileAtomic(dir.File("LNAddr.ini"), "[Status]\r\nRunning=1\r\nStop=0\r\n");
    auto start = std::chrono::steady_clock::now();
    util.Run();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(ms, 300);
    EXPECT_EQ(IniValue(dir.File("LNAddr.ini"), "Status", "Running"), "0");
    EXPECT_EQ(IniValue(dir.File("LNAddr.ini"), "Status", "Stop"), "0");
}

TEST_F(LotusFrame, TheRunStartsOnceTheOtherAgentEnds) {
    ProbeUtil util;
    util.SetTempFilePath(dir.Folder().c_str());
    // 100000 steps of 10 ms would be over 16 minutes, so an end within 10 seconds means that the
    // run noticed the cleared flag and did not wait out its time.
    util.SetHandshakeWait(10, 100000);
    std::string ini = dir.File("LNAddr.ini");
    qb::fs::WriteFileAtomic(ini, "[Status]\r\nRunning=1\r\nStop=0\r\n");
    std::atomic<bool> askedToStop{false};
    // Plays the agent that is already running: it looks for the Stop request, takes another 50 ms
    // to finish and then clears Running, which is what Run waits for.
    std::thread other([&] {
        // The limit of 500 turns of 5 ms ends the loop after some 2.5 seconds, so the join below
        // cannot hang.
        for (int i = 0; i < 500 && IniValue(ini, "Status", "Stop") != "1"; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        askedToStop = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        WritePrivateProfileStringA("Status", "Running", "0", ini.c_str());
    });
    auto start = std::chrono::steady_clock::now();
    util.Run();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    // The thread holds references to the locals of this test and must end before they do.
    other.join();
    EXPECT_TRUE(askedToStop);
    EXPECT_LT(ms, 10000);
}

TEST_F(LotusFrame, NeedToStopReadsTheRunStateFile) {
    ProbeUtil util;
    util.SetTempFilePath(dir.Folder().c_str());
    // There is no run-state file yet, and that counts as no request to stop.
    EXPECT_FALSE(util.NeedToStop());
    qb::fs::WriteFileAtomic(dir.File("LNAddr.ini"), "[Status]\r\nStop=1\r\n");
    EXPECT_TRUE(util.NeedToStop());
    qb::fs::WriteFileAtomic(dir.File("LNAddr.ini"), "[Status]\r\nStop=0\r\n");
    EXPECT_FALSE(util.NeedToStop());
}

TEST_F(LotusFrame, TheLibraryReadsIntegersAsTheFoundationDoes) {
    std::string ini = dir.File("LNAddr.ini");
    // Two awkward values: a number followed by letters, and a key that is present but empty. The
    // first gives its leading digits, 12; the second gives the caller's default of 5, just as a
    // missing key does.
    qb::fs::WriteFileAtomic(ini, "[Status]\r\nRunning=12abc\r\nStop=\r\n");
    CxIniUtil util(nullptr, nullptr, "torvane.ini");
    // Replaces the file name given to the constructor, so the reads below go to the file in the
    // test folder.
    util.SetIniFile(ini.c_str());
    EXPECT_EQ(util.GetInt("Status", "Running", 5), 12);
    EXPECT_EQ(util.GetInt("Status", "Stop", 5), 5);
    EXPECT_EQ(util.GetInt("Status", "Missing", 5), 5);
    // The run-state file is read the same way: "12abc" is running.
    ProbeUtil probe;
    probe.SetTempFilePath(dir.Folder().c_str());
    qb::fs::WriteFileAtomic(ini, "[Status]\r\nStop=12abc\r\n");
    // 12 is enough for a stop; the value does not have to be exactly 1.
    EXPECT_TRUE(probe.NeedToStop());
}

}  // namespace
