// The settings of the Outlook / ACT! program: the keys in the order they are
// written, and the ACT! login kept in the file only as its switches say, the
// password in protected form.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "QuellbrightOLACT/src/AppSettings.h"
#include "QuellbrightOLACT/src/Olact.h"
#include "common/forms/core/AppGlobals.h"
#include "common/misc/Base64.h"
#include "common/misc/CxIniUtil.h"
#include "platform/win/files.h"
#include "platform/win/strutil.h"
#include "tests/support/ProgramEnv.h"
#include "tests/support/TempDir.h"

namespace {

class OlactSettings : public ::testing::Test, public qb::test::SettingsFileEnv {
protected:
    OlactSettings() : SettingsFileEnv(MakeOlactProfile()) {}
};

TEST_F(OlactSettings, NoFileGivesTheDefaultsAndSaveWritesEveryKeyInOrder) {
    LoadSettings();
    EXPECT_EQ(AppSettings.ShowWizard, 1);
    for (int32_t mode : {AppSettings.AddrSyncMode, AppSettings.DateSyncMode, AppSettings.TaskSyncMode,
                         AppSettings.NoteSyncMode})
        EXPECT_EQ(mode, 1);  // Outlook to ACT!
    EXPECT_EQ(AppSettings.ConfAction, 3);
    for (uint8_t on : {AppSettings.SyncAddr, AppSettings.SyncDate, AppSettings.SyncTask, AppSettings.SyncNote})
        EXPECT_EQ(on, 1);
    EXPECT_EQ(AppSettings.OLMode, 1);
    EXPECT_TRUE(OlactObjectModel());
    EXPECT_EQ(AppSettings.Opp, 1);
    EXPECT_EQ(AppSettings.OppNotes, 1);
    EXPECT_EQ(AppSettings.SaveUser, 1);
    EXPECT_EQ(AppSettings.SavePassword, 0);
    EXPECT_STREQ(AppSettings.OLCustomLabel[8], "Custom 9");
    EXPECT_TRUE(OlactLoginMissing());
    SaveSettings();
    std::string golden;
    ASSERT_TRUE(qb::fs::ReadWholeFile(std::string(std::getenv("QB_TEST_SOURCE_DIR")) +
                                          "/tests/olact/data/torvane-defaults.ini",
                                      &golden));
    EXPECT_EQ(Ini(), golden);
}

TEST_F(OlactSettings, OLModeOtherThanTwoIsTheObjectModel) {
    for (int mode : {0, 1, 3, -4}) {
        WriteIni("OLMode=" + std::to_string(mode) + "\r\n");
        LoadSettings();
        EXPECT_TRUE(OlactObjectModel()) << mode;
    }
    WriteIni("OLMode=2\r\n");
    LoadSettings();
    EXPECT_FALSE(OlactObjectModel());
}

TEST_F(OlactSettings, ThePasswordIsStoredOnlyProtectedAndReadBack) {
    LoadSettings();
    AppSettings.SavePassword = 1;
    qb::CopyText(AppSettings.PadName, "/data/ACT/Quellbright.pad");
    qb::CopyText(AppSettings.UserName, "Alex Morgan");
    qb::CopyText(AppSettings.ACTPassword, "correct horse battery");
    SaveSettings();
    qb::test::ExpectStoredProtected(Ini(), Stored("ACTPassword"), "correct horse battery");
    EXPECT_EQ(Stored("UserName"), "Alex Morgan");
    EXPECT_EQ(Stored("PadName"), "/data/ACT/Quellbright.pad");

    LoadSettings();
    EXPECT_STREQ(AppSettings.ACTPassword, "correct horse battery");
    EXPECT_STREQ(AppSettings.UserName, "Alex Morgan");
    EXPECT_FALSE(OlactLoginMissing());
}

TEST_F(OlactSettings, AnOlderBase64PasswordIsReadAndWrittenBackProtected) {
    WriteIni("SavePassword=1\r\nUserName=Alex\r\nACTPassword=" + Base64EncodeText("old secret") + "\r\n");
    LoadSettings();
    EXPECT_STREQ(AppSettings.ACTPassword, "old secret");
    SaveSettings();
    qb::test::ExpectStoredProtected(Ini(), Stored("ACTPassword"), "old secret");
    LoadSettings();
    EXPECT_STREQ(AppSettings.ACTPassword, "old secret");
}

TEST_F(OlactSettings, SwitchesOffKeepTheLoginOutOfTheFile) {
    struct Case {
        uint8_t saveUser, savePassword;
        bool userKept, passwordKept;
    };
    for (const Case& c : {Case{1, 0, true, false}, Case{0, 1, false, true}, Case{0, 0, false, false}}) {
        SCOPED_TRACE(std::to_string(c.saveUser) + std::to_string(c.savePassword));
        WriteIni("SaveUser=1\r\nSavePassword=1\r\nPadName=/a.pad\r\nUserName=Alex\r\nACTPassword=" +
                 Base64EncodeText("pw") + "\r\n");
        LoadSettings();
        ASSERT_STREQ(AppSettings.ACTPassword, "pw");
        AppSettings.SaveUser = c.saveUser;
        AppSettings.SavePassword = c.savePassword;
        SaveSettings();
        EXPECT_EQ(Stored("UserName").empty(), !c.userKept);
        EXPECT_EQ(Stored("ACTPassword").empty(), !c.passwordKept);
        // The database file is always kept.
        EXPECT_EQ(Stored("PadName"), "/a.pad");
        LoadSettings();
        EXPECT_EQ(std::string(AppSettings.UserName), c.userKept ? "Alex" : "");
        EXPECT_EQ(std::string(AppSettings.ACTPassword), c.passwordKept ? "pw" : "");
        // Without the password kept, every start meets the wizard.
        EXPECT_EQ(OlactLoginMissing(), !(c.userKept && c.passwordKept));
    }
}

TEST_F(OlactSettings, LongTextsAreCutAndTheNotesModeIsKeptOnItsOwn) {
    WriteIni("UserName=" + std::string(80, 'u') + "\r\nOLCustomLabel2=" + std::string(40, 'L') +
             "\r\nNoteSyncMode=3\r\nTaskSyncMode=2\r\nLogLevel=2x\r\n");
    LoadSettings();
    EXPECT_EQ(std::string(AppSettings.UserName), std::string(63, 'u'));
    EXPECT_EQ(std::string(AppSettings.OLCustomLabel[1]), std::string(31, 'L'));
    EXPECT_EQ(AppSettings.NoteSyncMode, 3);
    EXPECT_EQ(AppSettings.TaskSyncMode, 2);
    EXPECT_EQ(AppSettings.LogLevel, 2);
    SaveSettings();
    EXPECT_EQ(Stored("NoteSyncMode"), "3");
    EXPECT_EQ(Stored("TaskSyncMode"), "2");
}

}  // namespace
