// The developer tool prints the stores of every generation as common records.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/palm41/Palm41Fixtures.h"
#include "tests/palmfacade/FacadeFixture.h"

namespace {

#ifdef QB_PALMDUMP
// Runs the tool through the shell and returns what it prints. Error output is merged in, so
// messages about unreadable files can be searched too. The exit status is dropped, and a failed
// start gives an empty string.
std::string RunTool(const std::string& args) {
    std::string command = std::string("'") + QB_PALMDUMP + "' " + args + " 2>&1";
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

using facadetest::FacadeTest;

class PalmDumpCommon : public FacadeTest {};

TEST_F(PalmDumpCommon, PrintsEveryGenerationAsCommonRecords) {
    OldAddrFile("Smith");
    OldDateFile("Smith");
    // Given a folder, the tool has to find the stores below it by itself; the cases further down
    // name a single file.
    std::string old = RunTool("--common '" + m_desktop + "'");
    EXPECT_NE(old.find("contacts (Palm Desktop 4.1 or earlier), 2 record(s)"), std::string::npos) << old;
    EXPECT_NE(old.find("First Name: \"John\""), std::string::npos) << old;
    EXPECT_NE(old.find("Description: \"Team meeting\""), std::string::npos) << old;

    std::string dir = m_dir.File("files");
    qb::fs::CreateDirectories(dir);
    std::string ex = dir + "/address.dat";
    palmtest::WriteFile(ex, palm41::ExFileBytes(palm41::CanonicalAddr(ex)));
    std::string out41 = RunTool("--common '" + ex + "'");
    EXPECT_NE(out41.find("contacts (Palm Desktop 4.1.x), 2 record(s)"), std::string::npos) << out41;
    EXPECT_NE(out41.find("IM 1: \"jsmith\""), std::string::npos) << out41;

    MakeDatabases("Jones");
    std::string mdb = DatabasePath("Jones", qb::palm6::Database::kMemoPad);
    {
        // The block ends the connection's lifetime before the tool opens the same database from
        // another process.
        qb::test::RawDb db(mdb);
        ASSERT_TRUE(db.Exec("INSERT INTO Main ([Record ID], [Status], [Category], [Note]) VALUES (4, 0, '0', "
                            "'Title line\r\nbody')"));
    }
    std::string out6 = RunTool("--common '" + mdb + "'");
    EXPECT_NE(out6.find("memos (Palm Desktop 6.x), 1 record(s)"), std::string::npos) << out6;
    EXPECT_NE(out6.find("Subject: \"Title line\""), std::string::npos) << out6;
    // MakeDatabases prepared the user's other stores as well, but only the named one may be
    // printed.
    EXPECT_EQ(out6.find("contacts ("), std::string::npos) << out6;

    std::string text = m_dir.File("none.txt");
    palmtest::WriteFile(text, "x");
    // A file that is no store must produce a message, not an empty listing.
    EXPECT_NE(RunTool("--common '" + text + "'").find("cannot be read as a Palm Desktop store"), std::string::npos);
}
#endif

}  // namespace
