// The developer tool prints the users and records of a Palm Desktop folder.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/palm/userdata.h"
#include "tests/palm/PalmFixtures.h"

using namespace palmtest;

namespace {

#ifdef QB_PALMDUMP
// Runs the tool with its arguments (quoted for the shell); *status gets its
// exit status.
std::string RunTool(const std::vector<std::string>& args, int* status = nullptr) {
    // Single quotes keep the shell from splitting or expanding the path and the arguments, so none
    // of them may itself contain a single quote.
    std::string command = std::string("'") + QB_PALMDUMP + "'";
    for (const std::string& a : args) command += " '" + a + "'";
    // popen reads only standard output. Folding standard error into it lets the tests look for
    // error messages in the same text.
    command += " 2>&1";
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        // pclose returns a wait status, not the exit code, so it is unpacked first; a tool ended
        // by a signal gives -1. If popen fails, *status keeps the caller's value and the result is
        // empty.
        int rc = ::pclose(p);
        if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
    return out;
}

TEST(PalmDump, PrintsUsersAndRecords) {
    qb::test::TempDir dir;
    std::string desktop = dir.File("Palm");
    // Each user gets only contacts and a calendar; no to-do or memo store exists here.
    for (const char* user : {"SmithJ", "Doe"}) {
        std::string folder = desktop + "/" + user;
        qb::fs::CreateDirectories(folder + "/address");
        qb::fs::CreateDirectories(folder + "/datebook");
        std::string a = folder + "/address/address.dat";
        std::string d = folder + "/datebook/datebook.dat";
        WriteFile(a, OldFileBytes(CanonicalAddr(a)));
        WriteFile(d, OldFileBytes(CanonicalDate(d)));
    }
    std::string out = RunTool({desktop});
    EXPECT_NE(out.find("Users: 2"), std::string::npos) << out;
    // The test writes no list of users, so the expected number is the one FolderUserID derives
    // from the folder name.
    EXPECT_NE(out.find("user " + std::to_string(qb::palm::FolderUserID("Doe")) + " name=\"Doe\""), std::string::npos)
        << out;
    EXPECT_NE(out.find("name=\"SmithJ\""), std::string::npos) << out;
    EXPECT_NE(out.find("last=\"M\xC3\xBCller\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"Team meeting\""), std::string::npos) << out;
    EXPECT_NE(out.find("Version: 40000"), std::string::npos) << out;
    // A single .dat file is also accepted as the argument, in place of the whole folder.
    std::string file = RunTool({desktop + "/Doe/datebook/datebook.dat"});
    EXPECT_NE(file.find("calendar: "), std::string::npos) << file;
    EXPECT_NE(file.find("9 record(s)"), std::string::npos) << file;
}

// A store the tool was asked for that cannot be read makes it end with a
// status other than 0; stores that are not there do not.
TEST(PalmDump, AStoreThatCannotBeReadFailsTheRun) {
    qb::test::TempDir dir;
    std::string desktop = dir.File("Palm");
    std::string folder = desktop + "/SmithJ";
    qb::fs::CreateDirectories(folder + "/address");
    qb::fs::CreateDirectories(folder + "/todo");
    std::string a = folder + "/address/address.dat";
    std::string t = folder + "/todo/todo.dat";
    WriteFile(a, OldFileBytes(CanonicalAddr(a)));
    // Starting at -1 keeps a tool that never ran from passing as a success.
    int status = -1;
    std::string out = RunTool({desktop}, &status);
    EXPECT_EQ(status, 0) << out;
    out = RunTool({"--common", desktop}, &status);
    EXPECT_EQ(status, 0) << out;
    out = RunTool({a}, &status);
    EXPECT_EQ(status, 0) << out;

    // From here on the same folder holds one readable and one unreadable store.
    WriteFile(t, "not a Palm Desktop file");
    out = RunTool({desktop}, &status);
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find(t + " cannot be read"), std::string::npos) << out;
    EXPECT_NE(out.find("\"M\xC3\xBCller\""), std::string::npos) << out;  // the readable store is still printed
    out = RunTool({"--common", desktop}, &status);
    EXPECT_EQ(status, 1) << out;
    // With --common the message names the kind of store, where the plain run names the file path.
    EXPECT_NE(out.find("to-dos cannot be read"), std::string::npos) << out;
    out = RunTool({t}, &status);
    EXPECT_EQ(status, 1) << out;
    out = RunTool({"--common", t}, &status);
    EXPECT_EQ(status, 1) << out;
    WriteFile(dir.File("Address.mdb"), "not a database");
    out = RunTool({dir.File("Address.mdb")}, &status);
    EXPECT_EQ(status, 1) << out;
}
#endif

}  // namespace
