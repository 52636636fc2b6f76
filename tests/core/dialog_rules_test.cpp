// The rules of the set-up dialogs, without windows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/forms/core/DialogRules.h"
#include "common/misc/AppData.h"
#include "tests/support/TempDir.h"

using namespace qb::core;

namespace {

// The texts and values are checked first because the index checks below rest on them: positions 0,
// 1 and 2 hold the levels 0, 1 and 3, so index and level differ at the last entry.
TEST(DialogRules, DebugLevelsOfferCriticalHighLowAndAnUnofferedLevelShowsAsLow) {
    ASSERT_STREQ(kDebugLevels[0].text, "Critical - Only log critical error information.");
    ASSERT_STREQ(kDebugLevels[1].text, "High - Log high level debug information.");
    ASSERT_STREQ(kDebugLevels[2].text, "Low - Log very detail debug information.");
    const int32_t values[] = {0, 1, 3};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(kDebugLevels[i].value, values[i]);

    struct Case {
        int32_t stored;
        int index;
        int32_t storedAgain;
    };
    // Level 2 is never offered: it opens on "Low" and OK stores 3.
    const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 3}, {3, 2, 3}, {7, 2, 3}, {-1, 2, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(DebugLevelIndex(c.stored), c.index) << c.stored;
        // Opening the dialog and confirming it untouched amounts to this round trip: a stored 7
        // opens at index 2 and comes back as 3, so a level outside the table does not survive it.
        EXPECT_EQ(DebugLevelOfIndex(DebugLevelIndex(c.stored)), c.storedAgain) << c.stored;
    }
    EXPECT_EQ(DebugLevelOfIndex(-1), 3);  // nothing selected
}

// Points the data folder at a temporary directory for each test. The environment variable and the
// app section belong to the whole process, so TearDown has to reset both or later tests would see
// them.
class LogLocation : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("QB_COMMON_APPDATA");
        // The text is copied before setenv runs, because the pointer from getenv may become
        // invalid once the variable changes.
        if (old) m_old = old;
        m_hadOld = old != nullptr;
        setenv("QB_COMMON_APPDATA", m_dir.Path().c_str(), 1);
    }
    void TearDown() override {
        // A variable that was set but empty is restored as empty, and one that was not set is
        // removed; m_old alone could not tell the two apart.
        if (m_hadOld) setenv("QB_COMMON_APPDATA", m_old.c_str(), 1);
        else unsetenv("QB_COMMON_APPDATA");
        SetAppSection(nullptr);
    }
    qb::test::TempDir m_dir;
    std::string m_old;
    bool m_hadOld = false;
};

TEST_F(LogLocation, IsTheDataFolderAndAppdebugLogInIt) {
    SetAppSection("Quellbright_OL_PD");
    std::string folder, file;
    ASSERT_TRUE(GetLogLocation(&folder, &file));
    EXPECT_EQ(folder, m_dir.Path() + "/torvane/Quellbright_OL_PD/");
    EXPECT_EQ(file, folder + "appdebug.log");
}

TEST_F(LogLocation, WithoutADataFolderBothStayEmpty) {
    SetAppSection(nullptr);
    // Both strings start non-empty, so the checks prove that a failed call clears its outputs and
    // does not leave old paths in place.
    std::string folder = "old", file = "old";
    EXPECT_FALSE(GetLogLocation(&folder, &file));
    EXPECT_EQ(folder, "");
    EXPECT_EQ(file, "");
}

// '@' stays as it is in the address but becomes %40 in the subject. In the address '?' and '='
// turn into %3F and %3D, so the one bare '?' in the link is the one that starts the subject.
TEST(DialogRules, MailLinkEncodesAddressAndSubject) {
    EXPECT_EQ(MailLink("support@quellbright.example", "Quellbright Error Report"),
              "mailto:support@quellbright.example?subject=Quellbright%20Error%20Report");
    // Neither part can add a recipient or a header.
    EXPECT_EQ(MailLink("a@b.example?cc=x@y.example", "Re & more\r\nBcc: z@y.example"),
              "mailto:a@b.example%3Fcc%3Dx@y.example?subject=Re%20%26%20more%0D%0ABcc%3A%20z%40y.example");
}

TEST(DialogRules, ConflictRadioShownAndStored) {
    struct Shown {
        int32_t stored;
        int32_t radio;
    };
    for (Shown c : {Shown{0, 0}, {1, 1}, {2, 2}, {3, 3}, {7, 3}, {-1, 3}}) {
        EXPECT_EQ(ShownConflictAction(c.stored), c.radio) << c.stored;
    }
    struct Stored {
        int32_t chosen;
        int32_t action;
        uint8_t always;
    };
    // "Remind me" alone leaves the rule to be asked each time.
    for (Stored c : {Stored{0, 0, 0}, {1, 1, 1}, {2, 2, 1}, {3, 3, 1}, {9, 0, 0}}) {
        // Odd start values show that both outputs are written even for choice 0, whose results are
        // zeros. An unknown choice such as 9 is stored as 0, while an unknown stored value is
        // shown as 3.
        int32_t action = -5;
        uint8_t always = 7;
        StoreConflictAction(c.chosen, &action, &always);
        EXPECT_EQ(action, c.action) << c.chosen;
        EXPECT_EQ(always, c.always) << c.chosen;
    }
}

// The result reports whether the data source changed. While ticked, the text is compared with its
// case and replaces the name; while unticked, the text is ignored and only the step from 1 to 0
// counts as a change.
TEST(DialogRules, FileChoiceFlagsEveryChangeOfTheDataSource) {
    struct Case {
        const char* name;
        uint8_t useBefore;
        bool useFile;
        std::string text;
        const char* before;
        uint8_t useAfter;
        std::string nameAfter;
        bool changed;
    };
    const std::string longName(300, 'x');
    const Case cases[] = {
        {"same name ticked", 1, true, "/data/address.dat", "/data/address.dat", 1, "/data/address.dat", false},
        {"new name", 1, true, "/data/other.dat", "/data/address.dat", 1, "/data/other.dat", true},
        {"case differs", 1, true, "/data/Address.dat", "/data/address.dat", 1, "/data/Address.dat", true},
        // Unticking goes back to the user's own store: a reload, the name kept.
        {"unticked keeps the name", 1, false, "/data/other.dat", "/data/address.dat", 0, "/data/address.dat", true},
        {"left unticked", 0, false, "/data/other.dat", "/data/address.dat", 0, "/data/address.dat", false},
        {"ticked again, same name", 0, true, "/data/address.dat", "/data/address.dat", 1, "/data/address.dat", true},
        {"emptied while ticked", 1, true, "", "/data/address.dat", 1, "", true},
        {"cut to the slot", 1, true, longName, "", 1, std::string(255, 'x'), true},
    };
    for (const Case& c : cases) {
        // The slot holds 255 characters and the terminator, which is why the 300 letters of
        // longName end as 255.
        char slot[256];
        std::strcpy(slot, c.before);
        uint8_t use = c.useBefore;
        EXPECT_EQ(StoreFileChoice(c.useFile, c.text, &use, TextSlot(slot)), c.changed) << c.name;
        EXPECT_EQ(use, c.useAfter) << c.name;
        EXPECT_EQ(std::string(slot), c.nameAfter) << c.name;
    }
}

TEST(DialogRules, LoginReplacesBothTextsWhenEitherChanged) {
    struct Case {
        const char* name;
        std::string email, password;
        bool changed;
        std::string emailAfter, passwordAfter;
    };
    const Case cases[] = {
        {"same", "a@x", "pw", false, "a@x", "pw"},
        {"password", "a@x", "new", true, "a@x", "new"},
        {"e-mail", "b@x", "pw", true, "b@x", "pw"},
        {"both emptied", "", "", true, "", ""},
        // Each is cut to its slot (63 characters).
        {"long", std::string(80, 'e'), std::string(70, 'p'), true, std::string(63, 'e'), std::string(63, 'p')},
    };
    for (const Case& c : cases) {
        char email[64] = "a@x";
        char password[64] = "pw";
        EXPECT_EQ(StoreLogin(c.email, c.password, TextSlot(email), TextSlot(password)), c.changed) << c.name;
        EXPECT_EQ(std::string(email), c.emailAfter) << c.name;
        EXPECT_EQ(std::string(password), c.passwordAfter) << c.name;
    }
    // A program without a password slot keeps only the e-mail.
    char email[64] = "a@x";
    EXPECT_TRUE(StoreLogin("b@x", "ignored", TextSlot(email), TextSlot()));
    EXPECT_STREQ(email, "b@x");
}

TEST(DialogRules, UserPickPrefersTheStoredIdElseTheFirst) {
    const std::vector<uint32_t> ids = {101, 202, 303, 202};
    struct Case {
        int32_t stored;
        int index;
    };
    // 0 means none chosen yet (the first user); an unknown id falls back to
    // the first; of two users with the same id the last is taken.
    for (Case c : {Case{0, 0}, {101, 0}, {303, 2}, {202, 3}, {999, 0}}) {
        EXPECT_EQ(PickUserIndex(ids, c.stored), c.index) << c.stored;
    }
    // An empty list is the one case here without a usable index, so a caller has to test for -1
    // before indexing.
    EXPECT_EQ(PickUserIndex({}, 101), -1);
    // Ids are 32-bit unsigned in the user list and signed in the settings.
    const std::vector<uint32_t> high = {5, 0x80000001u};
    // The cast turns 0x80000001 into -2147483647. It still finds the second user, so ids are
    // matched by their 32 bits and a negative stored id is not taken for "none chosen".
    EXPECT_EQ(PickUserIndex(high, static_cast<int32_t>(0x80000001u)), 1);
}

}  // namespace
