// The agent frame run as a real process (the test data type's agent program
// on the Notes access library).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/notes/notesfixture.h"
#include "platform/win/files.h"
#include "platform/win/profile.h"
#include "tests/lotus/LotusTestSupport.h"
#include "tests/notes/NotesInstallFixture.h"
#include "tests/support/TempDir.h"

namespace {

using qb::test::IniValue;
using qb::test::ParamBytes;

// Runs the program with the arguments in the folder; its exit status.
int Spawn(const std::string& program, const std::vector<std::string>& args, const std::string& cwd) {
    // The child turns into the program while the parent blocks in waitpid until it ends, so what
    // the agent wrote can be checked as soon as this returns.
    pid_t pid = fork();
    if (pid == 0) {
        // The child leaves by _exit, so it never comes back into the test runner or runs its exit
        // handlers. 120 tells that the folder could not be entered and 121 that execv failed, both
        // apart from the 0, 1 and 2 the tests expect of the agent.
        if (chdir(cwd.c_str()) != 0) _exit(120);
        // By convention the first argument is the program's own path, and execv needs the null
        // pointer at the end. The vector holds bare pointers into the caller's strings, which live
        // on through the call.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(121);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A process ended by a signal has no exit status; -1 keeps a crash from matching a status that
    // a test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Sorted, since directory_iterator promises no order; a test can then compare the whole folder
// with a literal list and notice a file too many as well as one missing.
std::vector<std::string> Files(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The agent program copied into a folder of its own, as installed.
class LotusAgentProcess : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so the program folder starts with this one file
    // and anything the agent leaves beside itself shows up in Files().
    void SetUp() override {
        agent = programDir.File("Torvane.NotesAddrAgent.exe");
        std::filesystem::copy_file(QB_PROBE_AGENT, agent);
        // Replaces the copied mode, so that the owner can run the copy whatever the permissions of
        // the source were.
        std::filesystem::permissions(agent, std::filesystem::perms::owner_all);
    }
    // Three separate folders, so the place of a file tells which path the agent used: its own
    // folder, the current one, or the work folder named in the parameters.
    qb::test::TempDir programDir, cwd, work;
    std::string agent;
};

TEST_F(LotusAgentProcess, WithoutAnArgumentItEndsAndWritesNothing) {
    EXPECT_EQ(Spawn(agent, {}, cwd.Path()), 0);
    EXPECT_EQ(Files(programDir.Path()), (std::vector<std::string>{"Torvane.NotesAddrAgent.exe"}));
    EXPECT_TRUE(Files(cwd.Path()).empty());
}

TEST_F(LotusAgentProcess, AMissingParameterFileEndsTheAgentWithAFailureAndNothingWritten) {
    // Status 2 stands for a parameter file that could not be taken in; a run that read its
    // parameters and then failed ends with 1, as the cases of the next test show.
    EXPECT_EQ(Spawn(agent, {work.File("none.dat")}, cwd.Path()), 2);
    EXPECT_EQ(Files(programDir.Path()), (std::vector<std::string>{"Torvane.NotesAddrAgent.exe"}));
    // Before any parameter file the log writes level 0 only, into the
    // current folder.
    std::string log;
    ASSERT_TRUE(qb::fs::ReadWholeFile(cwd.File("appdebug.log"), &log));
    EXPECT_NE(log.find("[!!!] - Can not read the parameter file: " + work.File("none.dat")), std::string::npos);
    EXPECT_EQ(log.find("[   ] - "), std::string::npos);  // no line of levels 1 to 3
    EXPECT_TRUE(Files(work.Path()).empty());
}

// An unusable parameter file is never taken as nothing to do: the agent
// fails, in its error file where the file names one, else by its status.
TEST_F(LotusAgentProcess, AnUnusableParameterFileIsNeverASuccess) {
    // A submit whose data file is not there: the run fails, as every case
    // below must.
    const std::vector<std::pair<int32_t, std::string>> good = {
        {1003, "LNAddr.dat"}, {1004, work.Folder()}, {1005, "2"}, {1006, "LNAddrErr.dat"}, {1009, "names.nsf"}};
    // Leaves the entry out altogether, which is not the same as giving it an empty text: without
    // 1006 the error file still gets its usual name, with an empty 1006 there is none.
    auto without = [&](int32_t key) {
        std::vector<std::pair<int32_t, std::string>> entries;
        for (const auto& e : good)
            if (e.first != key) entries.push_back(e);
        return ParamBytes(entries);
    };
    // Replaces the value of a key that is already in the list; a key that is not there would
    // change nothing.
    auto with = [&](int32_t key, const std::string& value) {
        std::vector<std::pair<int32_t, std::string>> entries = good;
        for (auto& e : entries)
            if (e.first == key) e.second = value;
        return ParamBytes(entries);
    };
    const std::string bytes = ParamBytes(good);
    // The first byte belongs to the count of entries. The list has five, so these files claim four
    // and six over the same bytes: one has an entry left over, the other runs out before its last.
    std::string countLow = bytes, countHigh = bytes;
    countLow[0] = static_cast<char>(bytes[0] - 1);
    countHigh[0] = static_cast<char>(bytes[0] + 1);
    struct Case {
        const char* name;
        std::string file;
        int status;          // the exit status
        const char* error;   // the message of the error file, or null: none
    };
    // The first five files are broken in their form and end with 2. The others can be read, so
    // they end with 1, and the message lands in the error file unless its folder or its name is
    // lacking. A missing mode counts as 0, hence the same message as for mode 0.
    const Case cases[] = {
        {"cut in its last text", bytes.substr(0, bytes.size() - 2), 2, nullptr},
        {"count lowered", countLow, 2, nullptr},
        {"count raised", countHigh, 2, nullptr},
        {"a byte after its entries", bytes + "x", 2, nullptr},
        {"empty", "", 2, nullptr},
        {"no work folder", without(1004), 1, nullptr},
        {"an empty error file", with(1006, ""), 1, nullptr},
        {"no mode", without(1005), 1, "Unknown operation 0."},
        {"mode 0", with(1005, "0"), 1, "Unknown operation 0."},
        {"mode 3", with(1005, "3"), 1, "Unknown operation 3."},
        {"an empty data file", with(1003, ""), 1, "Can not read the data file"},
        // A key left out keeps the data type's own name.
        {"no error file", without(1006), 1, "Can not read the data file"},
        {"as it should be", bytes, 1, "Can not read the data file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied before each case, or the error file of the case before would pass for this
        // one's, or spoil the check that only "p.dat" is there.
        for (const std::string& name : Files(work.Path())) qb::fs::RemoveFile(work.File(name));
        ASSERT_TRUE(qb::fs::WriteFileAtomic(work.File("p.dat"), c.file));
        EXPECT_EQ(Spawn(agent, {work.File("p.dat")}, cwd.Path()), c.status);
        if (c.error) {
            const std::string text = IniValue(work.File("LNAddrErr.dat"), "Error", "Error.1");
            EXPECT_EQ(IniValue(work.File("LNAddrErr.dat"), "Error", "Error.Count"), "1");
            EXPECT_NE(text.find(c.error), std::string::npos) << text;
        } else {
            // With no error file expected, the exit status is the one sign of the failure, and the
            // work folder must hold nothing but the input.
            EXPECT_EQ(Files(work.Path()), (std::vector<std::string>{"p.dat"}));
        }
        EXPECT_EQ(Files(programDir.Path()), (std::vector<std::string>{"Torvane.NotesAddrAgent.exe"}));
    }
}

TEST_F(LotusAgentProcess, TheHandshakeAsksAnotherAgentToStopAndWaitsForIt) {
    std::string ini = work.File("LNAddr.ini");
    // This is the state an agent at work leaves in the file: running, and not asked to stop.
    qb::fs::WriteFileAtomic(ini, "[Status]\r\nRunning=1\r\nStop=0\r\n");
    qb::fs::WriteFileAtomic(work.File("p.dat"), ParamBytes({{1003, "none.dat"},
                                                            {1004, work.Folder()},
                                                            {1005, "2"},
                                                            {1006, "err.dat"}}));
    // The other agent: it sees the stop request, and ends.
    std::atomic<bool> asked{false};
    // Spawn blocks this thread, so the other agent has to be played by a second one. It looks up
    // to 1000 times with pauses of 10 ms, about ten seconds, and then gives up, so the test ends
    // even if no request comes.
    std::thread other([&] {
        for (int i = 0; i < 1000 && IniValue(ini, "Status", "Stop") != "1"; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Noted before Running goes to 0: from then on the waiting agent goes ahead, and Stop is
        // back at 0 by its end.
        asked = IniValue(ini, "Status", "Stop") == "1";
        WritePrivateProfileStringA("Status", "Running", "0", ini.c_str());
    });
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Spawn(agent, {work.File("p.dat")}, cwd.Path()), 1);  // then it finds no data file
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
    // The thread uses the test's local variables by reference, so it has to end before they do,
    // and before its result is read.
    other.join();
    EXPECT_TRUE(asked);
    EXPECT_LT(seconds, 10);  // not the whole wait of 30 seconds
    // Both flags are down again after the run, even though it failed, so the next agent finds
    // nobody to wait for.
    EXPECT_EQ(IniValue(ini, "Status", "Running"), "0");
    EXPECT_EQ(IniValue(ini, "Status", "Stop"), "0");
}

TEST_F(LotusAgentProcess, ALoadAndASubmitThroughTheAgent) {
    qb::test::NotesInstall inst;
    inst.UseRegistryFile();
    std::string db = inst.MakeDb("names.nsf");
    {
        // The block ends the store's life before the agent, a process of its own, opens the same
        // database.
        qb::notes::Store store;
        ASSERT_EQ(store.Open(db), LNSTATUS_OK);
        std::string error;
        ASSERT_TRUE(qb::notes::SeedFromText(store, "[Document]\nForm=Person\nFirstName=Ann\nLastName=Lee\n", &error));
    }
    const std::string password = "Sup3rSecret!";
    // The log gets a folder apart from the work folder, so finding it there shows that the folder
    // of key 1010 was followed.
    qb::test::TempDir logs;
    // Written anew before each run; the load and the submit differ in the mode alone, "1" and "2".
    auto params = [&](const char* mode) {
        qb::fs::WriteFileAtomic(work.File("LNAddrParam.dat"),
                                ParamBytes({{1000, ""},
                                            {1001, "jdoe"},
                                            {1002, password},
                                            {1003, "LNAddr.dat"},
                                            {1004, work.Folder()},
                                            {1005, mode},
                                            {1006, "LNAddrErr.dat"},
                                            {1007, "LNAddrStatus.dat"},
                                            {1009, "names.nsf"},
                                            {1010, logs.Folder()},
                                            {1011, "appdebug.log"},
                                            {1012, "3"},
                                            {1013, "1"},
                                            {1014, ""}}));
    };
    params("1");
    ASSERT_EQ(Spawn(agent, {work.File("LNAddrParam.dat")}, inst.Program()), 0);
    std::string data;
    ASSERT_TRUE(qb::fs::ReadWholeFile(work.File("LNAddr.dat"), &data));
    // One line for a contact, with the note ID first: 4 is the ID of the first document in the
    // book.
    EXPECT_EQ(data, "4|Ann|Lee\n");
    EXPECT_EQ(IniValue(work.File("LNAddr.ini"), "Status", "Running"), "0");
    EXPECT_EQ(IniValue(work.File("LNAddrErr.dat"), "Error", "Error.Count"), "0");

    // The line begins with the action and the kind. 2|2|4 is a queued change of note 4; 2|1 with
    // an empty ID is a queued new contact, which has no note yet.
    qb::fs::WriteFileAtomic(work.File("LNAddr.dat"), "2|2|4|Anna|Lee\n2|1||Bob|Stone\n");
    params("2");
    ASSERT_EQ(Spawn(agent, {work.File("LNAddrParam.dat")}, inst.Program()), 0);
    EXPECT_EQ(IniValue(work.File("LNAddrErr.dat"), "Error", "Error.Count"), "0");
    qb::notes::Store store;
    ASSERT_EQ(store.Open(db), LNSTATUS_OK);
    // The change keeps note 4 and adds no Type to it, as Ann was seeded without one. Bob gets the
    // next ID, 8, and a Type of Person.
    EXPECT_EQ(qb::notes::DumpToText(store),
              "[Database]\nTitle = \n\n[ACL]\n-Default- = Designer\n\n"
              "[Document 4]\nForm = Person\nFirstName = Anna\nLastName = Lee\n\n"
              "[Document 8]\nForm = Person\nType = Person\nFirstName = Bob\nLastName = Stone\n");

    // The level-3 log tells the steps and never the password.
    std::string log;
    ASSERT_TRUE(qb::fs::ReadWholeFile(logs.File("appdebug.log"), &log));
    EXPECT_NE(log.find("Search Lotus Notes contact database ..."), std::string::npos);
    EXPECT_NE(log.find("Modify existed Notes contact item, item ID = 4"), std::string::npos);
    EXPECT_EQ(log.find(password), std::string::npos);
    // The password went in through key 1002, so whatever else lies in the work folder after both
    // runs is searched for it: the data, the error file and the handshake file.
    for (const std::string& name : Files(work.Path())) {
        if (name == "LNAddrParam.dat") continue;  // the program's own file, deleted by the program
        std::string text;
        qb::fs::ReadWholeFile(work.File(name), &text);
        EXPECT_EQ(text.find(password), std::string::npos) << name;
    }
}

}  // namespace
