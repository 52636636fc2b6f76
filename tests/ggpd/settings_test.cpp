// The settings of the Google / Palm Desktop program: the key table, and the
// Google login kept in the file only as its switches say, the password in
// protected form.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "QuellbrightGGPD/src/AppSettings.h"
#include "QuellbrightGGPD/src/Ggpd.h"
#include "common/forms/core/AppGlobals.h"
#include "common/misc/Base64.h"
#include "common/misc/CxIniUtil.h"
#include "platform/win/files.h"
#include "platform/win/strutil.h"
#include "tests/support/ProgramEnv.h"
#include "tests/support/TempDir.h"

namespace {

// These tests drive LoadSettings and SaveSettings, which move values between the global
// AppSettings and one settings file. A test starts with no file or writes one, loads it, may
// change fields and save, and then checks the file text through Ini() and Stored() or the fields
// after another load. AppSettings outlives a single test, so a load has to come before the first
// look at it. The password passes through a protected form on its way to the file, so what can be
// read back also depends on the current user key.
class GgpdSettings : public ::testing::Test, public qb::test::SettingsFileEnv {
protected:
    GgpdSettings() : SettingsFileEnv(MakeGgpdProfile()) {}
};

TEST_F(GgpdSettings, NoFileGivesTheDefaultsAndSaveWritesEveryKeyInOrder) {
    LoadSettings();
    EXPECT_EQ(AppSettings.ShowWizard, 1);
    EXPECT_EQ(AppSettings.AddrSyncMode, 2);  // Palm Desktop to Google
    EXPECT_EQ(AppSettings.DateSyncMode, 2);
    EXPECT_EQ(AppSettings.ConfAction, 3);
    EXPECT_EQ(AppSettings.SyncAddr, 1);
    EXPECT_EQ(AppSettings.SyncDate, 1);
    EXPECT_EQ(AppSettings.SyncTask, 0);
    EXPECT_EQ(AppSettings.SyncNote, 0);
    EXPECT_EQ(AppSettings.SaveEmail, 1);
    EXPECT_EQ(AppSettings.SavePassword, 0);
    EXPECT_STREQ(AppSettings.GGCustomLabel[2], "Custom 3");
    EXPECT_TRUE(GgpdLoginMissing());
    SaveSettings();
    std::string golden;
    // QB_TEST_SOURCE_DIR must be set in the environment, since a std::string cannot be built from
    // a null pointer.
    ASSERT_TRUE(qb::fs::ReadWholeFile(std::string(std::getenv("QB_TEST_SOURCE_DIR")) +
                                          "/tests/ggpd/data/torvane-defaults.ini",
                                      &golden));
    // The whole text is compared, so a new key, another order or another default also needs a
    // change in the expected file.
    EXPECT_EQ(Ini(), golden);
}

TEST_F(GgpdSettings, ThePasswordIsStoredOnlyProtectedAndReadBack) {
    LoadSettings();
    // The switch is off by default, and the password would otherwise be left out. SaveEmail is
    // already on.
    AppSettings.SavePassword = 1;
    qb::CopyText(AppSettings.GGEmail, "alex.morgan@example.com");
    qb::CopyText(AppSettings.GGPassword, "correct horse battery");
    SaveSettings();
    qb::test::ExpectStoredProtected(Ini(), Stored("GGPassword"), "correct horse battery");
    EXPECT_EQ(Stored("GGEmail"), "alex.morgan@example.com");

    // The fields still hold the values set above. This shows a real read because LoadSettings
    // replaces them, as the test with the other user's key proves.
    LoadSettings();
    EXPECT_STREQ(AppSettings.GGPassword, "correct horse battery");
    EXPECT_STREQ(AppSettings.GGEmail, "alex.morgan@example.com");
    EXPECT_FALSE(GgpdLoginMissing());
}

TEST_F(GgpdSettings, AnOlderBase64PasswordIsReadAndWrittenBackProtected) {
    // SavePassword=1 is needed here, because its default of 0 would drop the password on loading.
    WriteIni("SavePassword=1\r\nGGEmail=alex@example.com\r\nGGPassword=" + Base64EncodeText("old secret") + "\r\n");
    LoadSettings();
    EXPECT_STREQ(AppSettings.GGPassword, "old secret");
    SaveSettings();
    const std::string stored = Stored("GGPassword");
    // An empty value would pass this check too, so the load that follows must still find the
    // password.
    EXPECT_NE(stored, Base64EncodeText("old secret"));
    LoadSettings();
    EXPECT_STREQ(AppSettings.GGPassword, "old secret");
}

TEST_F(GgpdSettings, APasswordThatDoesNotOpenIsEmptySoTheWizardComesBack) {
    LoadSettings();
    AppSettings.SavePassword = 1;
    qb::CopyText(AppSettings.GGEmail, "alex@example.com");
    qb::CopyText(AppSettings.GGPassword, "secret");
    SaveSettings();
    // Another user (another key) cannot open it.
    setenv("QB_USER_KEY_FILE", dir.File("other/user.key").c_str(), 1);
    // The file is unchanged and only the key differs. One missing half of the login is enough for
    // GgpdLoginMissing.
    LoadSettings();
    EXPECT_STREQ(AppSettings.GGPassword, "");
    EXPECT_STREQ(AppSettings.GGEmail, "alex@example.com");
    EXPECT_TRUE(GgpdLoginMissing());
}

TEST_F(GgpdSettings, SwitchesOffKeepTheLoginOutOfTheFile) {
    struct Case {
        uint8_t saveEmail, savePassword;
        bool emailKept, passwordKept;
    };
    // The pair 1, 1 is left out because it is the state each round starts from.
    for (const Case& c : {Case{1, 0, true, false}, Case{0, 1, false, true}, Case{0, 0, false, false}}) {
        SCOPED_TRACE(std::to_string(c.saveEmail) + std::to_string(c.savePassword));
        // A file that holds both, written while both switches were on.
        WriteIni("SaveEmail=1\r\nSavePassword=1\r\nGGEmail=alex@example.com\r\nGGPassword=" +
                 Base64EncodeText("pw") + "\r\n");
        LoadSettings();
        ASSERT_STREQ(AppSettings.GGPassword, "pw");
        AppSettings.SaveEmail = c.saveEmail;
        AppSettings.SavePassword = c.savePassword;
        SaveSettings();
        EXPECT_EQ(Stored("GGEmail").empty(), !c.emailKept);
        EXPECT_EQ(Stored("GGPassword").empty(), !c.passwordKept);
        // A switch read as off leaves its value empty even when the file
        // still held one.
        LoadSettings();
        EXPECT_EQ(std::string(AppSettings.GGEmail), c.emailKept ? "alex@example.com" : "");
        EXPECT_EQ(std::string(AppSettings.GGPassword), c.passwordKept ? "pw" : "");
    }
    // In the loop the save had already emptied the value. Here the file really holds an address
    // beside a switch that is off, so the load alone must drop it.
    WriteIni("SaveEmail=0\r\nGGEmail=alex@example.com\r\n");
    LoadSettings();
    EXPECT_STREQ(AppSettings.GGEmail, "");
}

// Keys count from 1 and the array from 0, so GGCustomLabel3 is index 2. An empty value is kept as
// it is, while an absent key, such as label 5, gets its default. Of 40 letters 31 are kept, and of
// 80 there remain 63.
TEST_F(GgpdSettings, AnEmptyLabelStaysEmptyAndLongTextsAreCut) {
    WriteIni("GGCustomLabel3=\r\nGGCustomLabel4=" + std::string(40, 'L') + "\r\nGGEmail=" + std::string(80, 'e') +
             "\r\n");
    LoadSettings();
    EXPECT_STREQ(AppSettings.GGCustomLabel[2], "");
    EXPECT_EQ(std::string(AppSettings.GGCustomLabel[3]), std::string(31, 'L'));
    EXPECT_EQ(std::string(AppSettings.GGEmail), std::string(63, 'e'));
    EXPECT_STREQ(AppSettings.GGCustomLabel[4], "Custom 5");
}

}  // namespace
