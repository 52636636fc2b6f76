// The client half of the Notes exchange: parameter files, setters, the
// agent's error file, the stop request, and one real agent run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "common/lotus/CxLNCommon.h"
#include "platform/notes/notesfixture.h"
#include "platform/win/files.h"
#include "platform/win/ownerfile.h"
#include "tests/lotus/LotusTestSupport.h"
#include "tests/notes/NotesInstallFixture.h"
#include "tests/support/AgentScript.h"
#include "tests/support/TempDir.h"

namespace {

using qb::test::ParamBytes;

// Gives the tests what they need from the base class: the error reader and the agent run become
// callable from outside, and the mode can be written straight into m_nOperation. A connector built
// this way starts in mode 0 until SetMode is called.
class Conn : public CxLNBaseUtil {
public:
    explicit Conn(const tagCxLNNames& names) : CxLNBaseUtil(names) {}
    void SetMode(int32_t mode) { m_nOperation = mode; }
    using CxLNBaseUtil::_UpdateErrorInfo;
    using CxLNBaseUtil::InvokeHelper_;
};

// Goes through a real file rather than comparing the parser's memory, so the golden tests cover
// BuildParams and SaveToFile together. A failed save is only recorded, not fatal, so the caller's
// comparison still runs afterwards.
std::string ParamFileOf(const Conn& conn, const qb::test::TempDir& dir) {
    CxLNParamParser params;
    conn.BuildParams(params);
    std::string path = dir.File("params.dat");
    EXPECT_TRUE(params.SaveToFile(path.c_str()));
    std::string bytes;
    qb::fs::ReadWholeFile(path, &bytes);
    return bytes;
}

// Sets both the mail database and the local book although a connector sends only one of them, so
// the golden tests also prove that the other is left out. The debug level is 2 while mode and
// debug flag are both 1; the calendar test changes those two to 2 and 0, so between the two tests
// a swapped pair of ids shows up.
void Account(Conn& conn) {
    conn.SetServerName("Srv/Org");
    conn.SetUserName("jdoe");
    conn.SetPassword("pw");
    conn.SetTempFilePath("/tmp/exchange/");
    conn.SetMailDBName("mail/jdoe.nsf");
    conn.SetLocalName("names.nsf");
    conn.SetDebugPath("/logs/");
    conn.SetDebugLevel(2);
    conn.EnableDebug(true);
    conn.SetIDFile("/ids/user.id");
    conn.SetMode(1);
}

TEST(LotusParams, ContactsParameterFileGoldenBytes) {
    qb::test::TempDir dir;
    Conn conn(kLNAddrNames);
    Account(conn);
    // The whole file is compared, so an additional or missing entry fails as well as a wrong
    // value. There is no 1008 here, although Account set a mail database.
    EXPECT_EQ(ParamFileOf(conn, dir), ParamBytes({{1000, "Srv/Org"},
                                                  {1001, "jdoe"},
                                                  {1002, "pw"},
                                                  {1003, "LNAddr.dat"},
                                                  {1004, "/tmp/exchange/"},
                                                  {1005, "1"},
                                                  {1006, "LNAddrErr.dat"},
                                                  {1007, "LNAddrStatus.dat"},
                                                  {1009, "names.nsf"},
                                                  {1010, "/logs/"},
                                                  {1011, "appdebug.log"},
                                                  {1012, "2"},
                                                  {1013, "1"},
                                                  {1014, "/ids/user.id"}}));
}

TEST(LotusParams, CalendarParameterFileGoldenBytes) {
    qb::test::TempDir dir;
    Conn conn(kLNDateNames);
    Account(conn);
    // These calls must come after Account, which would otherwise overwrite them with its own mode,
    // debug flag and password.
    conn.SetMode(2);
    conn.EnableDebug(false);
    // A null password does not drop the entry: 1002 is still written, with empty text.
    conn.SetPassword(nullptr);
    // The reverse of the contacts file: 1008 carries the mail database and 1009 is absent,
    // although the local name was set too.
    EXPECT_EQ(ParamFileOf(conn, dir), ParamBytes({{1000, "Srv/Org"},
                                                  {1001, "jdoe"},
                                                  {1002, ""},
                                                  {1003, "LNDate.dat"},
                                                  {1004, "/tmp/exchange/"},
                                                  {1005, "2"},
                                                  {1006, "LNDateErr.dat"},
                                                  {1007, "LNDateStatus.dat"},
                                                  {1008, "mail/jdoe.nsf"},
                                                  {1010, "/logs/"},
                                                  {1011, "appdebug.log"},
                                                  {1012, "2"},
                                                  {1013, "0"},
                                                  {1014, "/ids/user.id"}}));
}

TEST(LotusParams, DefaultsAndSetterLimits) {
    // One row for each kind of connector. The four exchange file names are read back through the
    // connector's getters, the program name directly from the names table.
    struct Case {
        const tagCxLNNames* names;
        const char *data, *param, *error, *status, *program;
    } cases[] = {
        {&kLNAddrNames, "LNAddr.dat", "LNAddrParam.dat", "LNAddrErr.dat", "LNAddrStatus.dat", "Torvane.NotesAddrAgent.exe"},
        {&kLNDateNames, "LNDate.dat", "LNDateParam.dat", "LNDateErr.dat", "LNDateStatus.dat", "Torvane.NotesDateAgent.exe"},
        {&kLNTaskNames, "LNTask.dat", "LNTaskParam.dat", "LNTaskErr.dat", "LNTaskStatus.dat", "Torvane.NotesTaskAgent.exe"},
        {&kLNNoteNames, "LNNote.dat", "LNNoteParam.dat", "LNNoteErr.dat", "LNNoteStatus.dat", "Torvane.NotesNoteAgent.exe"},
    };
    for (const Case& c : cases) {
        Conn conn(*c.names);
        EXPECT_STREQ(conn.GetFileName(), c.data);
        EXPECT_STREQ(conn.GetParamFile(), c.param);
        EXPECT_STREQ(conn.GetErrorFile(), c.error);
        EXPECT_STREQ(conn.GetStatusFile(), c.status);
        EXPECT_STREQ(c.names->pszProgram, c.program);
        EXPECT_STREQ(conn.GetDebugFile(), "appdebug.log");
        EXPECT_EQ(conn.GetDebugLevel(), 3);
        EXPECT_FALSE(conn.IsDebugEnabled());
        // A connector counts as dirty from construction, before a setter has been called.
        EXPECT_TRUE(conn.IsDirty());
        EXPECT_EQ(conn.GetMode(), 0);
        // Only checks that some default folder exists; its value is not fixed here.
        EXPECT_NE(std::string(conn.GetTempFilePath()), "");
    }
    Conn conn(kLNDateNames);
    std::string longName(300, 's');
    conn.SetServerName(longName.c_str());
    // Text that is too long is cut, not refused: of 300 characters the first 255 remain.
    EXPECT_EQ(std::string(conn.GetServerName()), longName.substr(0, 255));
    // An empty string is a valid value and clears the earlier name instead of being ignored.
    conn.SetServerName("");
    EXPECT_STREQ(conn.GetServerName(), "");
    conn.SetIDFile(longName.c_str());
    EXPECT_EQ(std::string(conn.GetIDFile()).size(), 255u);
    conn.SetLocalName(std::string(300, 'l').c_str());
    // The local name has a limit of its own, 259 characters, four more than the server name and
    // the ID file.
    EXPECT_EQ(std::string(conn.GetLocalName()).size(), 259u);
    // A server name of 300 characters is sent as its first 255.
    qb::test::TempDir dir;
    // Set again because the empty name above cleared it; the parameter has to carry the shortened
    // text.
    conn.SetServerName(longName.c_str());
    CxLNParamParser params;
    conn.BuildParams(params);
    EXPECT_EQ(params.GetText(1000), longName.substr(0, 255));
    // The local name is set at this point, yet a calendar connector does not send it.
    EXPECT_EQ(params.FindParam(1009), nullptr);
}

TEST(LotusParams, TheLauncherWaitsHalfAnHour) {
    CxLNDataReader runner("test");
    // The values are in milliseconds: 30 * 60 * 1000 = 1800000 for the whole run, and 3000, three
    // seconds, for the wait after a stop request.
    EXPECT_EQ(runner.GetTimeout(), 1800000u);
    EXPECT_EQ(runner.GetStopWait(), 3000u);
}

TEST(LotusParams, ContactsSendTheLocalBookAndNoMailDatabase) {
    Conn conn(kLNAddrNames);
    conn.SetMailDBName("mail/jdoe.nsf");
    conn.SetLocalName("names.nsf");
    CxLNParamParser params;
    conn.BuildParams(params);
    EXPECT_EQ(params.FindParam(1008), nullptr);
    EXPECT_EQ(params.GetText(1009), "names.nsf");
}

TEST(LotusErrors, TheLastEntryOfTheErrorFileIsTheError) {
    qb::test::TempDir dir;
    Conn conn(kLNAddrNames);
    // The error file is looked up in the temp folder under the connector's own name, so the folder
    // has to be set before the first _UpdateErrorInfo.
    conn.SetTempFilePath(dir.Folder().c_str());
    std::string err = dir.File("LNAddrErr.dat");
    // Error.Count alone decides whether there is an error, and it also selects the entry to show.
    // Count=2 shows Error.2; Count=3 with only Error.1 present is still an error, but with empty
    // text; Count=0 hides an existing Error.1, and a negative count is treated like none.
    struct Case {
        const char* text;
        bool error;
        const char* last;
    } cases[] = {
        {"[Error]\r\nError.Count=2\r\nError.1=first\r\nError.2=second\r\n", true, "second"},
        {"[Error]\r\nError.Count=0\r\nError.1=first\r\n", false, ""},
        {"[Error]\r\nError.Count=3\r\nError.1=first\r\n", true, ""},
        {"[Error]\r\nError.Count=-1\r\n", false, ""},
        {"", false, ""},
    };
    // One connector serves all cases, so each read must replace the result of the one before: the
    // second case has to clear the "second" left by the first.
    for (const Case& c : cases) {
        qb::fs::WriteFileAtomic(err, c.text);
        conn._UpdateErrorInfo();
        EXPECT_EQ(conn.HasError(), c.error) << c.text;
        EXPECT_STREQ(conn.GetLastErrorMsg(), c.last) << c.text;
    }
    // Reading a missing file leaves the connector without an error, the same as an empty file.
    qb::fs::RemoveFile(err);
    conn._UpdateErrorInfo();
    EXPECT_FALSE(conn.HasError());
}

TEST(LotusStop, DestroyingAConnectorAsksARunningAgentToStop) {
    qb::test::TempDir dir;
    std::string ini = dir.File("LNTask.ini");
    {
        // The inner block matters: the connector is destroyed at its end, and that triggers the
        // stop request. The file must already say Running=1 by then.
        qb::fs::WriteFileAtomic(ini, "[Status]\r\nRunning=1\r\nStop=0\r\n");
        Conn conn(kLNTaskNames);
        conn.SetTempFilePath(dir.Folder().c_str());
    }
    EXPECT_EQ(qb::test::IniValue(ini, "Status", "Stop"), "1");
    {
        // With Running=0 there is nobody to ask, so the file has to stay byte for byte as written,
        // Stop=0 included.
        qb::fs::WriteFileAtomic(ini, "[Status]\r\nRunning=0\r\nStop=0\r\n");
        Conn conn(kLNTaskNames);
        conn.SetTempFilePath(dir.Folder().c_str());
    }
    std::string text;
    qb::fs::ReadWholeFile(ini, &text);
    EXPECT_EQ(text, "[Status]\r\nRunning=0\r\nStop=0\r\n");
}

TEST(LotusStop, TheClientDeletesTheStatusAndErrorFiles) {
    qb::test::TempDir dir;
    qb::fs::WriteFileAtomic(dir.File("LNNoteErr.dat"), "[Error]\r\nError.Count=0\r\n");
    qb::fs::WriteFileAtomic(dir.File("LNNoteStatus.dat"), "x\r\n");
    {
        // Both files exist before the connector does, so it also clears away files that it did not
        // create. The checks wait until the block has destroyed it.
        Conn conn(kLNNoteNames);
        conn.SetTempFilePath(dir.Folder().c_str());
    }
    EXPECT_FALSE(qb::fs::FileExists(dir.File("LNNoteErr.dat")));
    EXPECT_FALSE(qb::fs::FileExists(dir.File("LNNoteStatus.dat")));
}

// ---- One real run of an agent on the Notes frame ------------------------------------

const tagCxLNNames kProbeNames = {{"LNAddr.dat", "LNAddrErr.dat", "LNAddrStatus.dat", "LNAddrParam.dat",
                                   "qb_lotus_probe_agent", "tests/lotus/probe", "LNAddr.ini"},
                                  "LNAddrUtil", true, false};

// Runs a real probe agent against a Notes installation built for the test. Each test gets its own
// installation and exchange folder, but the agent folder and the environment variable belong to
// the whole process, so TearDown has to reset them.
class LotusRun : public ::testing::Test {
protected:
    void SetUp() override {
        inst.UseRegistryFile();
        std::string error;
        // The result of Create is not checked here; a failure shows at the Open below, which ends
        // the setup.
        qb::notes::Store::Create(inst.Data() + "/names.nsf", "", &error);
        qb::notes::Store store;
        ASSERT_EQ(store.Open(inst.Data() + "/names.nsf"), LNSTATUS_OK);
        ASSERT_TRUE(qb::notes::SeedFromText(
            store, "[Document]\nForm=Person\nFirstName=Ann\nLastName=Lee\n[Document]\nForm=Group\nListName=X\n", &error));
        CxAgentDataReader::SetAgentFolder(QB_PROBE_AGENT_DIR);
        // The agent is a child process and inherits the environment; this is how it learns where
        // to write down its working folder.
        setenv("QB_PROBE_CWD_FILE", dir.File("cwd.txt").c_str(), 1);
    }
    void TearDown() override {
        CxAgentDataReader::SetAgentFolder("");
        unsetenv("QB_PROBE_CWD_FILE");
    }
    qb::test::NotesInstall inst;
    qb::test::TempDir dir;
};

TEST_F(LotusRun, TheAgentWorksInTheNotesFolderAndItsParameterFileGoes) {
    Conn conn(kProbeNames);
    conn.SetTempFilePath(dir.Folder().c_str());
    conn.SetLocalName("names.nsf");
    // The password goes into the parameter file, which is one reason why that file must be gone
    // after the run.
    conn.SetPassword("Sup3rSecret");
    conn.SetMode(1);
    EXPECT_EQ(conn.InvokeHelper_(), AgentRunResult::Finished);
    EXPECT_FALSE(conn.HasError()) << conn.GetLastErrorMsg();
    std::string data, cwd;
    ASSERT_TRUE(qb::fs::ReadWholeFile(dir.File("LNAddr.dat"), &data));
    // The store holds a person and a group, but only the person reaches the data file.
    EXPECT_EQ(data, "4|Ann|Lee\n");
    ASSERT_TRUE(qb::fs::ReadWholeFile(dir.File("cwd.txt"), &cwd));
    // The agent starts in the Notes program folder, not in the exchange folder or the test's own.
    EXPECT_EQ(cwd, inst.Program());
    EXPECT_FALSE(qb::fs::FileExists(dir.File("LNAddrParam.dat")));
    // Read while the connector still exists, so the 0 was there before its destructor could act on
    // the file.
    EXPECT_EQ(qb::test::IniValue(dir.File("LNAddr.ini"), "Status", "Running"), "0");
}

TEST_F(LotusRun, ALoadFailureReachesTheProgram) {
    Conn conn(kProbeNames);
    conn.SetTempFilePath(dir.Folder().c_str());
    // SetUp created only names.nsf, so opening this book fails inside the agent.
    conn.SetLocalName("missing.nsf");
    conn.SetMode(1);
    // The agent says why in its error file, and fails by its exit status.
    EXPECT_EQ(conn.InvokeHelper_(), AgentRunResult::ExitFailed);
    EXPECT_TRUE(conn.HasError());
    // The message names the book as it was set and ends with the numeric error code.
    EXPECT_EQ(std::string(conn.GetLastErrorMsg()),
              "Can not open Lotus Notes Contacts file: missing.nsf, error code=" + std::to_string(LNERR_FILE_NOT_FOUND));
    EXPECT_FALSE(qb::fs::FileExists(dir.File("LNAddr.dat")));
}

// A Notes run counts only when the agent ended by itself with status 0 and
// left its error file, as every family's.
TEST_F(LotusRun, HowTheAgentEndedDecidesTheRun) {
    const std::string program = kProbeNames.pszProgram;
    qb::test::TempDir agents;
    // Replaces the folder chosen in SetUp, so scripts stored under the probe's program name run in
    // place of the built agent. TearDown resets it as usual.
    CxAgentDataReader::SetAgentFolder(agents.Path().c_str());
    for (const qb::test::AgentEnd& c : qb::test::AgentEnds(program, dir.File("LNAddrErr.dat"))) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(qb::test::WriteScript(agents.File(program), c.script));
        // A fresh connector for each ending, so no error state carries over from the previous
        // round.
        Conn conn(kProbeNames);
        conn.SetTempFilePath(dir.Folder().c_str());
        conn.SetLocalName("names.nsf");
        conn.SetMode(2);
        EXPECT_EQ(conn.InvokeHelper_(), c.result);
        // An ending with an empty expected message must leave no error; any other must set one
        // with exactly that text.
        EXPECT_EQ(conn.HasError(), !c.error.empty());
        EXPECT_EQ(conn.GetLastErrorMsg(), c.error);
        // The parameter file goes however the agent ended, not just after a good run.
        EXPECT_FALSE(qb::fs::FileExists(dir.File("LNAddrParam.dat")));
    }
}

}  // namespace
