/*
 * Checks how the settings global is filled from an ini file and written back. The fixture points
 * the application ini at a fresh temporary folder for each test, so LoadSettings and SaveSettings
 * work on a file the test controls. One test goes from no file to defaults to saved text; the
 * other loads an overlong value over a changed global.
 */
#include <gtest/gtest.h>

#include <string>

#include "QuellbrightOLPD/src/AppSettings.h"
#include "QuellbrightOLPD/src/Olpd.h"
#include "common/forms/core/AppGlobals.h"
#include "common/misc/CxIniUtil.h"
#include "platform/win/files.h"
#include "tests/support/TempDir.h"

namespace {

class OlpdSettings : public ::testing::Test {
protected:
    void SetUp() override {
        // Must run before AppIni() is used on the next line.
        qb::core::InitAppGlobals(MakeOlpdProfile());
        qb::core::AppIni()->SetIniFile(dir.File("torvane.ini").c_str());
    }
    void TearDown() override { qb::core::FreeAppGlobals(); }
    std::string Ini() {
        std::string text;
        qb::fs::ReadWholeFile(dir.File("torvane.ini"), &text);
        return text;
    }
    qb::test::TempDir dir;
};

TEST_F(OlpdSettings, EmptySectionGivesTheDefaultsAndSaveWritesEveryKey) {
    LoadSettings();
    EXPECT_EQ(AppSettings.ShowWizard, 1);
    EXPECT_EQ(AppSettings.DiffColor, 0xFF0000);  // blue: red sits in the low byte
    EXPECT_EQ(AppSettings.NewColor, 0x8000);     // green
    EXPECT_EQ(AppSettings.ConfAction, 3);
    EXPECT_EQ(AppSettings.OLMode, 1);
    EXPECT_EQ(AppSettings.LogLevel, 3);
    EXPECT_EQ(AppSettings.EnableCat, 1);
    EXPECT_STREQ(AppSettings.OLCustomLabel[4], "Custom 5");
    SaveSettings();
    // Pins key order as well as values. Colours are saved in decimal: 0xFF0000 becomes 16711680
    // and 0x8000 becomes 32768.
    const std::string expected =
        "[Quellbright_OL_PD]\r\nShowWizard=1\r\nShowHistory=1\r\nPageIndex=0\r\nAddrSyncMode=1\r\nDateSyncMode=1\r\n"
        "TaskSyncMode=1\r\nNoteSyncMode=1\r\nShowColor=1\r\nDiffColor=16711680\r\nSameColor=0\r\nNewColor=32768\r\n"
        "ConfAction=3\r\nActionAlways=0\r\nAddrSwapName=0\r\nAddrEmailOnly=0\r\nSyncAddr=1\r\nSyncDate=1\r\n"
        "SyncTask=1\r\nSyncNote=1\r\nMAPIProfile=\r\nOLMode=1\r\nPDAddrUserID=0\r\nPDDateUserID=0\r\n"
        "PDTaskUserID=0\r\nPDNoteUserID=0\r\nUseAddrFile=0\r\nUseDateFile=0\r\nUseTaskFile=0\r\nUseNoteFile=0\r\n"
        "AddrFileName=\r\nDateFileName=\r\nTaskFileName=\r\nNoteFileName=\r\nEnableDebug=0\r\nLogLevel=3\r\n"
        "EnableCat=1\r\nSubFolder=0\r\n";
    std::string text = Ini();
    // Only the start is compared, since the custom field keys follow; the two searches below
    // sample those.
    ASSERT_EQ(text.substr(0, expected.size()), expected);
    EXPECT_NE(text.find("PDCustomID9=0\r\nOLCustomID1=0\r\n"), std::string::npos);
    EXPECT_NE(text.find("OLCustomLabel9=Custom 9\r\n"), std::string::npos);
}

TEST_F(OlpdSettings, LongLabelIsCutAndRunTimeValuesStartAtZero) {
    qb::fs::WriteFileAtomic(dir.File("torvane.ini"),
                            "[Quellbright_OL_PD]\r\nOLCustomLabel5=" + std::string(40, 'L') + "\r\n");
    // AppSettings is global, so a nonzero value is planted first; reading 0 afterwards proves that
    // LoadSettings resets it.
    AppSettings.SyncRangeKind = 4;
    LoadSettings();
    // Key numbers start at 1 and array indexes at 0, so OLCustomLabel5 lands in element 4, with 31
    // of its 40 characters kept.
    EXPECT_EQ(std::string(AppSettings.OLCustomLabel[4]), std::string(31, 'L'));
    EXPECT_EQ(AppSettings.SyncRangeKind, 0);
    EXPECT_EQ(AppSettings.GlobalSyncMode, 0);
}

}  // namespace
