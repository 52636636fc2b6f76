#include <gtest/gtest.h>

#include <cstring>
#include <string>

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
    EXPECT_EQ(std::string(s.Label), std::string(31, 'x'));
}

TEST(Settings, FullTextMemberIsSavedWithoutOverrun) {
    qb::test::TempDir dir;
    CxIniUtil ini(nullptr, dir.Folder().c_str(), "torvane.ini");
    Sample s{};
    qb::core::DefaultSettings(&s, kTable);
    std::memset(s.Label, 'y', sizeof s.Label);  // no NUL at all
    qb::core::SaveSettings(ini, "Prog", &s, kTable);
    char buf[64];
    ini.GetString("Prog", "Label", buf, sizeof buf, "");
    EXPECT_EQ(std::string(buf), std::string(32, 'y'));
}

}  // namespace
