// The ACT! login group of the set-up dialogs, driven headless: the database
// browse, the link about the database file, and what it stores.
#include <cstring>
#include <functional>
#include <string>

#include "common/forms/SetupGroups.h"
#include "tests/forms/SetupFixture.h"
#include "tests/support/ExchangeBytes.h"

using namespace qb::ui;
using setuptest::SetupDialogs;

namespace {

TEST_F(SetupDialogs, ACTLoginBrowsesFromItsTextElseFromTheDefaultDatabase) {
    const std::string databases = m_dir.File("documents/ACT/ACT for Windows/Databases");
    ASSERT_TRUE(qb::fs::CreateDirectories(databases));
    ASSERT_TRUE(qb::fs::WriteFileAtomic(databases + "/Firm.pad", ""));
    qb::test::ScopedEnv documents("QB_DOCUMENTS", m_dir.File("documents"));
    struct Case {
        const char* what;
        std::string text;    // in the edit before the click
        std::string chosen;  // empty: the user cancels
        std::string initial;
        std::string after;
    };
    const std::string mine = m_dir.File("mine.pad");  // in a folder that is there
    const Case cases[] = {
        {"empty, cancelled", "", "", databases + "/Firm.pad", ""},
        {"empty, chosen", "", "/data/b.pad", databases + "/Firm.pad", "/data/b.pad"},
        {"a name, cancelled", mine, "", mine, mine},
        {"a name, another chosen", mine, "/data/d.pad", mine, "/data/d.pad"},
        // A path whose folder is not there starts from the default database.
        {"a wrong path, cancelled", "/data/c.pad", "", databases + "/Firm.pad", "/data/c.pad"},
    };
    qb::forms::ACTLoginConfig look;
    look.userName = "User";
    look.opportunities = true;
    qb::forms::ACTLoginGroup group(nullptr, 420, {}, look);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        group.edtPadName->SetText(c.text.c_str());
        qb::test::FileAnswer file(c.chosen);
        Click(group.btnPadBrowse);
        ASSERT_EQ(file.requests.size(), 1u);
        const FileRequest& r = file.requests[0];
        ASSERT_EQ(r.filters.size(), 1u);
        EXPECT_EQ(r.filters[0], (std::pair<std::string, std::string>{"ACT! Database File (*.pad)", "*.pad"}));
        EXPECT_EQ(r.initialName, c.initial);
        EXPECT_EQ(r.maxPath, 259);
        EXPECT_EQ(group.edtPadName->Text(), c.after);
    }
    // Without an ACT! folder there is no default to start from: an empty
    // edit starts nowhere, a wrong path from itself.
    qb::test::ScopedEnv empty("QB_DOCUMENTS", m_dir.File("nowhere"));
    for (const std::string text : {"", "/data/c.pad"}) {
        group.edtPadName->SetText(text.c_str());
        qb::test::FileAnswer file("");
        Click(group.btnPadBrowse);
        ASSERT_EQ(file.requests.size(), 1u);
        EXPECT_EQ(file.requests[0].initialName, text);
    }
    // "What is ACT! PAD?" opens its page of the program's web site.
    ASSERT_NE(group.lblPad, nullptr);
    Click(group.lblPad);
    EXPECT_EQ(opened, std::vector<std::string>{QB_HOME_PAGE_URL "act-pad.htm"});
}

TEST_F(SetupDialogs, ACTLoginStoresTheLoginOnlyWhenItChangedAndCutToItsFields) {
    struct Case {
        const char* what;
        std::function<void(qb::forms::ACTLoginGroup&)> edit;
        bool changed;
        std::string user;
        std::string password;
        uint8_t savePassword;
    };
    const Case cases[] = {
        {"nothing", [](qb::forms::ACTLoginGroup&) {}, false, "Alex", "pw", 0},
        {"a switch only", [](qb::forms::ACTLoginGroup& g) { g.cbSavePassword->SetChecked(true); }, false, "Alex",
         "pw", 1},
        {"the same user typed again", [](qb::forms::ACTLoginGroup& g) { g.edtUser->SetText("Alex"); }, false, "Alex",
         "pw", 0},
        {"a user of 70 characters", [](qb::forms::ACTLoginGroup& g) { g.edtUser->SetText(std::string(70, 'u').c_str()); },
         true, std::string(63, 'u'), "pw", 0},
        {"an emptied password", [](qb::forms::ACTLoginGroup& g) { g.edtPassword->SetText(""); }, true, "Alex", "", 0},
        {"another database", [](qb::forms::ACTLoginGroup& g) { g.edtPadName->SetText("/data/b.pad"); }, true, "Alex",
         "pw", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        char pad[256] = "/data/a.pad";
        char user[64] = "Alex";
        char password[64] = "pw";
        uint8_t saveUser = 1, savePassword = 0, opp = 1, oppNotes = 1;
        const qb::forms::ACTLoginBinding b{qb::core::TextSlot(pad), qb::core::TextSlot(user),
                                           qb::core::TextSlot(password), &saveUser, &savePassword, &opp, &oppNotes};
        qb::forms::ACTLoginConfig look;
        look.padLink = false;
        look.opportunities = true;
        qb::forms::ACTLoginGroup group(nullptr, 420, b, look);
        qb::forms::StorePass pass;
        group.UpdateData(false, pass);
        EXPECT_EQ(group.edtPassword->echoMode(), QLineEdit::Password);
        c.edit(group);
        EXPECT_TRUE(group.UpdateData(true, pass));
        // A changed login is another database for every data type.
        for (int t = 0; t < 4; ++t) EXPECT_EQ(pass.Changed(t), c.changed) << t;
        EXPECT_EQ(std::string(user), c.user);
        EXPECT_EQ(std::string(password), c.password);
        EXPECT_EQ(savePassword, c.savePassword);
        EXPECT_EQ(saveUser, 1);
    }
}

}  // namespace
