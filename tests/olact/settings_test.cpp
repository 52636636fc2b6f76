// What only the Outlook / ACT! program's settings say: OLMode picks the
// Outlook object model for every value but 2 (the MAPI agents).
#include <gtest/gtest.h>

#include <string>

#include "QuellbrightOLACT/src/AppSettings.h"
#include "QuellbrightOLACT/src/Olact.h"
#include "tests/support/ProgramEnv.h"

namespace {

class OlactSettings : public ::testing::Test, public qb::test::SettingsFileEnv {
protected:
    OlactSettings() : SettingsFileEnv(MakeOlactProfile()) {}
};

TEST_F(OlactSettings, OLModeOtherThanTwoIsTheObjectModel) {
    LoadSettings();
    EXPECT_TRUE(OlactObjectModel());
    for (int mode : {0, 1, 3, -4}) {
        WriteIni("OLMode=" + std::to_string(mode) + "\r\n");
        LoadSettings();
        EXPECT_TRUE(OlactObjectModel()) << mode;
    }
    WriteIni("OLMode=2\r\n");
    LoadSettings();
    EXPECT_FALSE(OlactObjectModel());
}

}  // namespace
