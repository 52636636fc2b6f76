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

}  // namespace
