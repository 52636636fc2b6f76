// The Google side adapters as every Google program uses them: the login and
// the agents' log settings are taken from the settings at every agent run,
// so what the dialogs change reaches the next load or submit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "QuellbrightGGPD/src/Ggpd.h"
#include "common/agent/CxAgentDataReader.h"
#include "common/forms/core/AppGlobals.h"
#include "common/forms/sides/GoogleSides.h"
#include "common/google/CxGCal.h"
#include "common/google/CxGContact.h"
#include "platform/win/strutil.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/TempDir.h"

namespace {

using namespace qb::core;

TEST(GoogleSide, TheLoginAndTheLogSettingsOfTheMomentGoToEveryRun) {
    qb::test::TempDir dir;
    qb::test::ScopedEnv data("QB_COMMON_APPDATA", dir.Path());
    // The exchange files go to the program's data folder.
    qb::core::InitAppGlobals(MakeGgpdProfile());
    // No agent here: each run fails at once, after taking the settings.
    CxAgentDataReader::SetAgentFolder(dir.File("no-agents").c_str());
    char email[64] = "alex@example.com";
    char password[64] = "first";
    uint8_t debug = 0;
    int32_t level = 3;
    SideSettings s;
    s.account = TextSlot(email);
    s.password = TextSlot(password);
    s.enableDebug = &debug;
    s.logLevel = &level;
    auto side = MakeGoogleContacts(s);
    auto* conn = static_cast<CxGAddrUtil*>(side->Native());
    ASSERT_NE(conn, nullptr);
    EXPECT_FALSE(side->Load());
    EXPECT_STREQ(conn->GetUserName(), "alex@example.com");
    EXPECT_EQ(conn->GetDebugLevel(), 3);
    EXPECT_FALSE(conn->IsDebugEnabled());
    EXPECT_EQ(side->StatusFile(), dir.File("torvane/Quellbright_GG_PD/GAddrStatus.dat"));

    // The options and the debug options change the settings.
    qb::CopyText(email, "sam@example.com");
    qb::CopyText(password, "second");
    debug = 1;
    level = 0;
    side->SubmitChanges();
    EXPECT_STREQ(conn->GetUserName(), "sam@example.com");
    EXPECT_EQ(conn->GetDebugLevel(), 0);
    EXPECT_TRUE(conn->IsDebugEnabled());
    CxGAppParamParser params;
    conn->BuildParams(params);
    EXPECT_EQ(params.GetText(GAPP_KEY_PASSWORD), "second");
    CxAgentDataReader::SetAgentFolder(nullptr);
    qb::core::FreeAppGlobals();
}

// The calendar side without any load: events the pass adds belong to the
// calendar chosen at that moment, and the filter of the lists, the day books
// and the wizard takes the events of that calendar only.
TEST(GoogleSide, AddedEventsBelongToTheChosenCalendar) {
    qb::test::TempDir dir;
    qb::test::ScopedEnv data("QB_COMMON_APPDATA", dir.Path());
    qb::core::InitAppGlobals(MakeGgpdProfile());
    SideSettings s;
    auto side = MakeGoogleCalendar(s);
    auto* choice = dynamic_cast<CalendarChoicePort*>(side.get());
    ASSERT_NE(choice, nullptr);
    auto* conn = static_cast<CxGDateUtil*>(side->Native());
    EXPECT_TRUE(choice->Calendars().empty());
    EXPECT_EQ(choice->ChosenCalendar(), "");

    choice->ChooseCalendar("team@group.example");
    EXPECT_STREQ(conn->GetCalendarID(), "team@group.example");
    tagCommDateRec added{};
    std::strcpy(added.szDescription, "Stand-up");
    added.stStart = {2025, 3, 0, 5, 9, 30, 0, 0};
    added.stEnd = {2025, 3, 0, 5, 9, 45, 0, 0};
    ASSERT_TRUE(side->AddRecord(&added));
    ASSERT_EQ(conn->GetRecCount(), 1u);
    EXPECT_STREQ(conn->GetRecAt(0)->szCalendarID, "team@group.example");
    tagCommDateRec* rec = side->Manager()->GetFirstRec();
    ASSERT_NE(rec, nullptr);

    struct Case {
        const char* chosen;
        bool shown;
    } cases[] = {{"team@group.example", true}, {"TEAM@Group.Example", true}, {"home@group.example", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        choice->ChooseCalendar(c.chosen);
        EXPECT_EQ(choice->InChosenCalendar(rec), c.shown);
    }
    // An event without its Google record is none of the account's.
    tagCommDateRec bare{};
    EXPECT_FALSE(choice->InChosenCalendar(&bare));
    EXPECT_FALSE(choice->InChosenCalendar(nullptr));

    // A change of an event keeps its calendar; a second new one takes the
    // calendar chosen now.
    tagCommDateRec moved = added;
    std::strcpy(moved.szLocation, "Team room");
    ASSERT_TRUE(side->UpdateRecord(&moved, 0));
    EXPECT_STREQ(conn->GetRecAt(0)->szCalendarID, "team@group.example");
    tagCommDateRec other = added;
    std::strcpy(other.szDescription, "Retro");
    ASSERT_TRUE(side->SyncRecord(&other));
    ASSERT_EQ(conn->GetRecCount(), 2u);
    EXPECT_STREQ(conn->GetRecAt(1)->szCalendarID, "home@group.example");
    EXPECT_STREQ(conn->GetRecAt(0)->szCalendarID, "team@group.example");
    side.reset();
    qb::core::FreeAppGlobals();
}

}  // namespace
