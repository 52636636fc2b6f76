/*
 * Runs setting tables against INI files in a temporary folder and compares the results with exact
 * values and file text. A table row ties an INI key to a struct member with a type and a default;
 * LoadSettings fills the struct from the rows, and SaveSettings writes it back in row order or in
 * the write order passed to it. Sample covers types, defaults and sizes, while Program builds its
 * table from shared row groups, leaves some rows out and changes the order. Each test has its own
 * folder, so no file passes between them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/forms/core/SettingRows.h"
#include "common/forms/core/Settings.h"
#include "common/misc/CxIniUtil.h"
#include "platform/win/files.h"
#include "tests/support/TempDir.h"

namespace {

struct Sample {
    uint8_t ShowWizard;
    int32_t PageIndex;
    int32_t DiffColor;
    char Label[32];
    char Path[256];
    int32_t RunTimeOnly;
};

// Row order is also the order of the keys in the saved file, which the first test compares as one
// string.
const qb::core::SettingDef kTable[] = {
    QB_SETTING_BOOL(Sample, ShowWizard, "ShowWizard", 1),
    QB_SETTING_INT(Sample, PageIndex, "PageIndex", 0),
    QB_SETTING_INT(Sample, DiffColor, "DiffColor", 0xFF0000),
    QB_SETTING_TEXT(Sample, Label, "Label", "Custom 1"),
    QB_SETTING_TEXT(Sample, Path, "Path", ""),
};

TEST(Settings, EmptySectionGivesDefaultsAndSaveWritesEveryKeyInOrder) {
    qb::test::TempDir dir;
    CxIniUtil ini(nullptr, dir.Folder().c_str(), "torvane.ini");
    Sample s{};
    s.RunTimeOnly = 77;
    qb::core::LoadSettings(ini, "Prog", &s, kTable);
    EXPECT_EQ(s.ShowWizard, 1);
    EXPECT_EQ(s.PageIndex, 0);
    EXPECT_EQ(s.DiffColor, 0xFF0000);
    EXPECT_STREQ(s.Label, "Custom 1");
    EXPECT_STREQ(s.Path, "");
    EXPECT_EQ(s.RunTimeOnly, 77);  // no row: untouched
    qb::core::SaveSettings(ini, "Prog", &s, kTable);
    std::string text;
    qb::fs::ReadWholeFile(dir.File("torvane.ini"), &text);
    // 0xFF0000 is written in decimal, 255 * 65536 = 16711680, and an empty text still gets its
    // key.
    EXPECT_EQ(text, "[Prog]\r\nShowWizard=1\r\nPageIndex=0\r\nDiffColor=16711680\r\nLabel=Custom 1\r\nPath=\r\n");
}

TEST(Settings, ValuesAreReadByTypeAndCutToCapacity) {
    qb::test::TempDir dir;
    qb::fs::WriteFileAtomic(dir.File("torvane.ini"),
                            "[Prog]\nShowWizard=7\nPageIndex=abc\nLabel=" + std::string(40, 'x') + "\n");
    CxIniUtil ini(nullptr, dir.Folder().c_str(), "torvane.ini");
    Sample s{};
    qb::core::LoadSettings(ini, "Prog", &s, kTable);
    EXPECT_EQ(s.ShowWizard, 1);  // any non-zero value is true
    EXPECT_EQ(s.PageIndex, 0);   // text that is not a number reads as 0
    // The 40 characters are cut to 31, which leaves the last byte of Label[32] for the terminator.
    EXPECT_EQ(std::string(s.Label), std::string(31, 'x'));
}

TEST(Settings, FullTextMemberIsSavedWithoutOverrun) {
    qb::test::TempDir dir;
    CxIniUtil ini(nullptr, dir.Folder().c_str(), "torvane.ini");
    Sample s{};
    qb::core::DefaultSettings(&s, kTable);
    // All 32 bytes hold text, one more than a load would store, so the save must go by the
    // member's size and cannot count on a terminator.
    std::memset(s.Label, 'y', sizeof s.Label);  // no NUL at all
    qb::core::SaveSettings(ini, "Prog", &s, kTable);
    char buf[64];
    ini.GetString("Prog", "Label", buf, sizeof buf, "");
    EXPECT_EQ(std::string(buf), std::string(32, 'y'));
}

// A program's table from the shared row groups, with the rows it lacks (no
// page index, no task and note modes, no data-type switches), a user name
// read always but written empty unless it is kept, keys written in another
// order than they are read, ten custom ids of the first side and labels
// without a default.
struct Program {
    QB_VIEW_SETTINGS;
    QB_DEBUG_SETTINGS;
    char PadName[256];
    char UserName[64];
    uint8_t SaveUser;
    int32_t ACTCustomID[10];
    int32_t GGCustomID[9];
    char GGCustomLabel[9][32];
};

qb::core::SettingTable ProgramTable() {
    using R = Program;
    qb::core::SettingTable t;
    qb::core::SharedSettingDefaults d;
    // Only the rows go; the members stay in the struct. The file used below holds TaskSyncMode=3,
    // and the load leaves p.TaskSyncMode at 0.
    d.pageIndex = d.taskNoteModes = false;
    qb::core::AddDisplayRows<R>(t, d);
    qb::core::AddDebugRows<R>(t);
    t.Add({
        QB_SETTING_TEXT(R, PadName, "PadName", ""),
        QB_WRITE_GATED(QB_SETTING_TEXT(R, UserName, "UserName", ""), R, SaveUser),
        QB_SETTING_BOOL(R, SaveUser, "SaveUser", 1),
    });
    qb::core::AddCustomFieldRows(t, "ACT", offsetof(R, ACTCustomID), "GG", offsetof(R, GGCustomID),
                                 offsetof(R, GGCustomLabel), {10, nullptr});
    // Each pair is written side by side in the order given here, whatever the row order: UserName
    // comes before SaveUser in the rows but after it in the file.
    t.WriteTogether({"LogLevel", "EnableDebug"});
    t.WriteTogether({"SaveUser", "UserName"});
    return t;
}

TEST(Settings, AProgramTableLeavesOutRowsItLacksAndWritesInItsOwnOrder) {
    qb::test::TempDir dir;
    qb::fs::WriteFileAtomic(dir.File("torvane.ini"),
                            "[Prog]\r\nSaveUser=0\r\nUserName=ann\r\nTaskSyncMode=3\r\nGGCustomLabel2=Spouse\r\n");
    CxIniUtil ini(nullptr, dir.Folder().c_str(), "torvane.ini");
    const qb::core::SettingTable table = ProgramTable();
    Program p{};
    qb::core::LoadSettings(ini, "Prog", &p, table.Rows());
    EXPECT_STREQ(p.UserName, "ann");  // read whatever SaveUser says
    EXPECT_EQ(p.TaskSyncMode, 0);     // no row
    EXPECT_STREQ(p.GGCustomLabel[0], "");
    EXPECT_STREQ(p.GGCustomLabel[1], "Spouse");
    p.ACTCustomID[9] = 41;
    // The file is emptied and opened through a new object, so the keys and the order compared
    // below come from this save alone.
    qb::fs::WriteFileAtomic(dir.File("torvane.ini"), "");
    CxIniUtil fresh(nullptr, dir.Folder().c_str(), "torvane.ini");
    qb::core::SaveSettings(fresh, "Prog", &p, table.Rows(), table.WriteOrder());
    // UserName is empty although p still holds ann, because SaveUser was loaded as 0.
    std::string expected =
        "[Prog]\r\nShowWizard=1\r\nShowHistory=1\r\nAddrSyncMode=1\r\nDateSyncMode=1\r\nShowColor=1\r\n"
        "DiffColor=16711680\r\nSameColor=0\r\nNewColor=32768\r\nConfAction=3\r\nActionAlways=0\r\nAddrSwapName=0\r\n"
        "AddrEmailOnly=0\r\nLogLevel=3\r\nEnableDebug=0\r\nPadName=\r\nSaveUser=0\r\nUserName=\r\n";
    for (int i = 1; i <= 10; ++i) expected += "ACTCustomID" + std::to_string(i) + "=" + (i == 10 ? "41" : "0") + "\r\n";
    for (int i = 1; i <= 9; ++i) expected += "GGCustomID" + std::to_string(i) + "=0\r\n";
    for (int i = 1; i <= 9; ++i) expected += "GGCustomLabel" + std::to_string(i) + "=" + (i == 2 ? "Spouse" : "") + "\r\n";
    std::string text;
    qb::fs::ReadWholeFile(dir.File("torvane.ini"), &text);
    EXPECT_EQ(text, expected);
}

}  // namespace
