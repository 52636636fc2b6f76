// The developer tool prints the users and records of a Palm Desktop folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/palm/userdata.h"
#include "tests/palm/PalmFixtures.h"

using namespace palmtest;

namespace {

#ifdef QB_PALMDUMP
std::string RunTool(const std::string& arg) {
    std::string command = std::string("'") + QB_PALMDUMP + "' '" + arg + "' 2>&1";
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

TEST(PalmDump, PrintsUsersAndRecords) {
    qb::test::TempDir dir;
    std::string desktop = dir.File("Palm");
    for (const char* user : {"SmithJ", "Doe"}) {
        std::string folder = desktop + "/" + user;
        qb::fs::CreateDirectories(folder + "/address");
        qb::fs::CreateDirectories(folder + "/datebook");
        std::string a = folder + "/address/address.dat";
        std::string d = folder + "/datebook/datebook.dat";
        WriteFile(a, OldFileBytes(CanonicalAddr(a)));
        WriteFile(d, OldFileBytes(CanonicalDate(d)));
    }
    std::string out = RunTool(desktop);
    EXPECT_NE(out.find("Users: 2"), std::string::npos) << out;
    EXPECT_NE(out.find("user " + std::to_string(qb::palm::FolderUserID("Doe")) + " name=\"Doe\""), std::string::npos)
        << out;
    EXPECT_NE(out.find("name=\"SmithJ\""), std::string::npos) << out;
    EXPECT_NE(out.find("last=\"M\xC3\xBCller\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"Team meeting\""), std::string::npos) << out;
    EXPECT_NE(out.find("Version: 40000"), std::string::npos) << out;
    std::string file = RunTool(desktop + "/Doe/datebook/datebook.dat");
    EXPECT_NE(file.find("calendar: "), std::string::npos) << file;
    EXPECT_NE(file.find("9 record(s)"), std::string::npos) << file;
}
#endif

}  // namespace
