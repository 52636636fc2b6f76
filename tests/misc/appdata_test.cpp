/*
 * Checks that the application data folder is built from a root and a section name, and is created
 * on demand. The fixture points QB_COMMON_APPDATA at a temporary directory before each test, then
 * clears the section and the variable, because both are process-wide and would otherwise carry
 * over into the next test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "common/misc/AppData.h"
#include "platform/win/files.h"
#include "tests/support/TempDir.h"

namespace {

class AppDataTest : public ::testing::Test {
protected:
    // The last argument 1 replaces a value inherited from the environment.
    void SetUp() override { setenv("QB_COMMON_APPDATA", dir.Path().c_str(), 1); }
    void TearDown() override {
        SetAppSection(nullptr);
        unsetenv("QB_COMMON_APPDATA");
    }
    qb::test::TempDir dir;
};

TEST_F(AppDataTest, BuildsAndCreatesTheFolder) {
    SetAppSection("Quellbright_OL_PD");
    EXPECT_EQ(GetAppSection(), "Quellbright_OL_PD");
    char buf[MAX_PATH];
    ASSERT_TRUE(GetAppDataDir(buf, sizeof buf));
    std::string expected = dir.Path() + "/torvane/Quellbright_OL_PD/";
    EXPECT_EQ(std::string(buf), expected);
    EXPECT_TRUE(qb::fs::DirectoryExists(expected));
    // A second call finds the folder in place.
    ASSERT_TRUE(GetAppDataDir(buf));
    EXPECT_EQ(std::string(buf), expected);
}

TEST_F(AppDataTest, FailuresLeaveTheBufferAsItWas) {
    char buf[MAX_PATH] = "before";
    EXPECT_FALSE(GetAppDataDir(buf, sizeof buf));  // no section yet
    EXPECT_STREQ(buf, "before");
    SetAppSection("Quellbright_OL_PD");
    std::string expected = dir.Path() + "/torvane/Quellbright_OL_PD/";
    EXPECT_FALSE(GetAppDataDir(buf, static_cast<int>(expected.size())));  // no room for the NUL
    EXPECT_STREQ(buf, "before");
    // One byte more than the path length is the smallest capacity that succeeds.
    EXPECT_TRUE(GetAppDataDir(buf, static_cast<int>(expected.size() + 1)));
    EXPECT_FALSE(GetAppDataDir(nullptr, 10));
    // A level that cannot be made: a file stands where the folder would be.
    SetAppSection("Blocked");
    // The torvane level exists since the successful call above, so only the last level is blocked.
    ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.Path() + "/torvane/Blocked", "x"));
    std::strcpy(buf, "before");
    EXPECT_FALSE(GetAppDataDir(buf, sizeof buf));
    EXPECT_STREQ(buf, "before");
}

}  // namespace
