// The Notes side of a pair without its agents: which data types a program
// loads from what is set up, the login each connector gets before a run,
// and the password in the parameter file the agent reads (only while the
// databases need it, never on the command line, the file owner-only and gone
// once the agent has ended).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <string>

#include "common/agent/CxAgentDataReader.h"
#include "common/forms/LNSide.h"
#include "common/forms/core/AppGlobals.h"
#include "common/forms/core/SettingRows.h"
#include "common/lotus/CxLNAddr.h"
#include "common/lotus/CxLNDate.h"
#include "common/lotus/CxLNNote.h"
#include "common/lotus/CxLNTask.h"
#include "platform/win/files.h"
#include "platform/win/strutil.h"
#include "tests/support/AgentScript.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/TempDir.h"

namespace {

using namespace qb::core;

// Follows a record of Notes settings into the program. NotesSideSettings turns the record into the
// settings that the load rule, the logins of the four connectors and the calendar side work from.
// DescribeNotesSide takes a callback, not a copy, so a test can change the record and ask the same
// side again. For the password tests a shell script stands in the agent's place, a full load runs,
// and the checks read what the script kept.
struct NotesRecord {
    QB_NOTES_SETTINGS;
    QB_DEBUG_SETTINGS;
};

// The mail database goes to LNDateName and the notebook to LNNoteName. Fields without a parameter,
// such as LNPassword and LNNeedPassword, stay at their initial value until a test sets them.
NotesRecord Settings(const char* mail, const char* server, const char* user, const char* notebook) {
    NotesRecord r{};
    qb::CopyText(r.LNDateName, mail);
    qb::CopyText(r.LNServerName, server);
    qb::CopyText(r.LNUserName, user);
    qb::CopyText(r.LNNoteName, notebook);
    return r;
}

// Contacts load with nothing set up. Calendar and tasks need either a mail database or server and
// user together: "Srv/Org" alone gives false, "Srv/Org" with "jdoe" gives true. A notebook name
// turns on notes and does not bring the calendar with it.
TEST(NotesLoadRule, WhatEachDataTypeNeedsUnderEachProgramsRule) {
    struct Case {
        const char* mail;
        const char* server;
        const char* user;
        const char* notebook;
        // loaded: contacts, calendar, tasks, notes under the notebook rule;
        // then the notes under the rule that always loads them.
        bool loaded[4];
        bool notesAlways;
    };
    const Case cases[] = {
        {"", "", "", "", {true, false, false, false}, true},
        {"mail/jdoe.nsf", "", "", "", {true, true, true, false}, true},
        {"", "Srv/Org", "", "", {true, false, false, false}, true},
        {"", "", "jdoe", "", {true, false, false, false}, true},
        {"", "Srv/Org", "jdoe", "", {true, true, true, false}, true},
        {"", "", "", "notebook.nsf", {true, false, false, true}, true},
        {"mail/jdoe.nsf", "Srv/Org", "jdoe", "Srv/Org!!notebook.nsf", {true, true, true, true}, true},
    };
    for (const Case& c : cases) {
        NotesRecord r = Settings(c.mail, c.server, c.user, c.notebook);
        const SideSettings s = NotesSideSettings(r);
        SCOPED_TRACE(std::string("mail \"") + c.mail + "\" server \"" + c.server + "\" user \"" + c.user +
                     "\" notebook \"" + c.notebook + "\"");
        for (int t = 0; t < kDataTypes; ++t)
            EXPECT_EQ(NotesTypeSetUp(kNotesNotebookWhenNamed, static_cast<DataType>(t), s), c.loaded[t]) << t;
        // Stops before kNotes: both rules must agree on the first three types, and notes, where
        // they differ, is checked on its own below.
        for (int t = 0; t < kNotes; ++t)
            EXPECT_EQ(NotesTypeSetUp(kNotesNotebookAlways, static_cast<DataType>(t), s), c.loaded[t]) << t;
        EXPECT_EQ(NotesTypeSetUp(kNotesNotebookAlways, kNotes, s), c.notesAlways);
    }
}

TEST(NotesLoadRule, TheSideAsksTheRuleWithTheSettingsOfTheMoment) {
    NotesRecord r = Settings("", "", "", "");
    SideSpec side;
    // The callback holds r by reference, so r must outlive the side, and a change to r shows at
    // the next shouldLoad without describing the side again.
    qb::forms::DescribeNotesSide(side, [&r] { return NotesSideSettings(r); }, kNotesNotebookWhenNamed);
    EXPECT_FALSE(side.shouldLoad(kCalendar));
    EXPECT_FALSE(side.shouldLoad(kNotes));
    qb::CopyText(r.LNDateName, "mail/jdoe.nsf");
    EXPECT_TRUE(side.shouldLoad(kCalendar));
    EXPECT_TRUE(side.shouldLoad(kContacts));
    // Nothing is said at the load; what a refused pass says names the
    // database that is missing.
    EXPECT_TRUE(side.notLoadedOnce.empty());
    // The text does not follow the settings: the calendar still has it although its mail database
    // was filled in above.
    EXPECT_NE(side.type[kCalendar].notSetUp.find("mail database is not set up"), std::string::npos);
    EXPECT_NE(side.type[kNotes].notSetUp.find("notebook database is not set up"), std::string::npos);
    EXPECT_TRUE(side.type[kContacts].notSetUp.empty());

    SideSpec always;
    qb::forms::DescribeNotesSide(always, [&r] { return NotesSideSettings(r); }, kNotesNotebookAlways);
    EXPECT_TRUE(always.shouldLoad(kNotes));
    EXPECT_TRUE(always.type[kNotes].notSetUp.empty());
}

TEST(NotesLogin, EachConnectorGetsItsAccountAndDatabases) {
    // The contacts connector gets the address book as its local name and no ID file. The notes
    // connector gets the notebook where the others get the mail database.
    struct Expected {
        const char* local;
        const char* mail;
        const char* id;
    };
    // contacts, calendar, tasks, notes
    const Expected expected[kDataTypes] = {
        {"names.nsf", "mail/jdoe.nsf", ""},
        {"", "mail/jdoe.nsf", "/ids/jdoe.id"},
        {"", "mail/jdoe.nsf", "/ids/jdoe.id"},
        {"", "notebook.nsf", "/ids/jdoe.id"},
    };
    NotesRecord r = Settings("mail/jdoe.nsf", "Srv/Org", "jdoe", "notebook.nsf");
    qb::CopyText(r.LNAddrName, "names.nsf");
    qb::CopyText(r.LNIDFile, "/ids/jdoe.id");
    qb::CopyText(r.LNPassword, "Sup3rSecret");
    CxLNAddrUtil addr;
    CxLNDateUtil date;
    CxLNTaskUtil task;
    CxLNNoteUtil note;
    CxLNBaseUtil* conns[kDataTypes] = {&addr, &date, &task, &note};
    for (uint8_t need : {0, 1}) {
        r.LNNeedPassword = need;
        for (int t = 0; t < kDataTypes; ++t) {
            SCOPED_TRACE("type " + std::to_string(t) + " need password " + std::to_string(need));
            CxLNBaseUtil& c = *conns[t];
            // Planted so that the round with need 0 shows the login removing an old password, not
            // merely leaving out the new one.
            c.SetPassword("left from before");
            HandNotesLogin(c, static_cast<DataType>(t), NotesSideSettings(r));
            EXPECT_EQ(c.HasPassword(), need == 1);
            EXPECT_STREQ(c.GetServerName(), "Srv/Org");
            EXPECT_STREQ(c.GetUserName(), "jdoe");
            EXPECT_STREQ(c.GetLocalName(), expected[t].local);
            EXPECT_STREQ(c.GetMailDBName(), expected[t].mail);
            EXPECT_STREQ(c.GetIDFile(), expected[t].id);
        }
    }
}

// login() puts what the agents are given into one text, and a different text stands for a reload.
// Each case changes one thing and compares the text before and after.
TEST(NotesLogin, AnotherAccountOrDatabaseLoadsTheSideAgainAndNothingElseDoes) {
    NotesRecord r = Settings("mail/jdoe.nsf", "Srv/Org", "jdoe", "notebook.nsf");
    qb::CopyText(r.LNAddrName, "names.nsf");
    qb::CopyText(r.LNIDFile, "/ids/jdoe.id");
    qb::CopyText(r.LNPassword, "pw");
    qb::CopyText(r.LNAppName, "/notes/Notes.exe");
    // With the flag off the password is not part of the text, and the password case below would
    // see no change.
    r.LNNeedPassword = 1;
    SideSpec side;
    qb::forms::DescribeNotesSide(side, [&r] { return NotesSideSettings(r); }, kNotesNotebookWhenNamed);
    ASSERT_TRUE(side.login);
    struct Case {
        const char* what;
        std::function<void(NotesRecord&)> change;
        bool reloads;
    };
    const Case cases[] = {
        {"server", [](NotesRecord& n) { qb::CopyText(n.LNServerName, "Other/Org"); }, true},
        {"user", [](NotesRecord& n) { qb::CopyText(n.LNUserName, "jroe"); }, true},
        {"password", [](NotesRecord& n) { qb::CopyText(n.LNPassword, "other"); }, true},
        {"address book", [](NotesRecord& n) { qb::CopyText(n.LNAddrName, "other.nsf"); }, true},
        {"mail database", [](NotesRecord& n) { qb::CopyText(n.LNDateName, "mail/jroe.nsf"); }, true},
        {"notebook", [](NotesRecord& n) { qb::CopyText(n.LNNoteName, ""); }, true},
        {"ID file", [](NotesRecord& n) { qb::CopyText(n.LNIDFile, "/ids/jroe.id"); }, true},
        {"password no longer needed", [](NotesRecord& n) { n.LNNeedPassword = 0; }, true},
        // What the agents never see.
        {"program file", [](NotesRecord& n) { qb::CopyText(n.LNAppName, "/other/Notes.exe"); }, false},
        {"save switches", [](NotesRecord& n) { n.LNSavePassword = n.LNSaveUser = 1; }, false},
        {"log level", [](NotesRecord& n) { n.LogLevel = 1; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Put back after the comparison, so changes do not add up and each case starts from the
        // same login.
        const NotesRecord saved = r;
        const std::string before = side.login();
        c.change(r);
        EXPECT_EQ(side.login() != before, c.reloads);
        r = saved;
    }
    // The text holds no password the agents do not get.
    r.LNNeedPassword = 0;
    EXPECT_EQ(side.login().find("pw"), std::string::npos);
}

// The mapping is static in CxLNAddrUtil and outlives this test, so the second half also puts the
// nine slots back to 0 for whatever runs next.
TEST(NotesLogin, TheFieldMappingGoesToTheNotesContactConversion) {
    const int32_t ids[9] = {3, 0, 41, 0, 0, 0, 0, 0, 69};
    MapNotesCustomFields(ids);
    for (uint32_t slot = 0; slot < 9; ++slot) EXPECT_EQ(CxLNAddrUtil::GetMappedCustomID(slot), uint32_t(ids[slot]));
    const int32_t none[9] = {};
    MapNotesCustomFields(none);
    for (uint32_t slot = 0; slot < 9; ++slot) EXPECT_EQ(CxLNAddrUtil::GetMappedCustomID(slot), 0u);
}

// The calendar side's agent replaced by a script that keeps what it was
// given: its arguments, its parameter file's bytes and permissions.
class NotesPassword : public ::testing::TestWithParam<bool> {
protected:
    // The data folder is set before InitAppGlobals, so that the log read at the end of the test
    // lies in the temporary folder.
    void SetUp() override {
        setenv("QB_COMMON_APPDATA", dir.File("data").c_str(), 1);
        AppProfile profile;
        profile.section = "Quellbright_LN_Test";
        InitAppGlobals(profile);
        qb::fs::CreateDirectories(dir.File("agents"));
        const std::string kept = dir.File("kept");
        // The script keeps the argument count, the arguments, the file mode and the bytes while
        // the parameter file still exists. It then answers as an agent would, in the folder of
        // that file: four zero bytes are a record count of 0 and Error.Count=0 reports no errors,
        // so Load() succeeds with an empty calendar.
        ASSERT_TRUE(qb::test::WriteScript(
            dir.File("agents/Torvane.NotesDateAgent.exe"),
            "echo \"$#\" > '" + kept + ".argc'; echo \"$*\" > '" + kept + ".argv'; stat -c %a \"$1\" > '" + kept +
                ".mode'; cp \"$1\" '" + kept + ".param'\n" +
                "folder=\"$(dirname \"$1\")\"; printf '\\0\\0\\0\\0' > \"$folder/LNDate.dat\"; "
                "printf '[Error]\\r\\nError.Count=0\\r\\n' > \"$folder/LNDateErr.dat\""));
        CxAgentDataReader::SetAgentFolder(dir.File("agents").c_str());
    }
    // The agent folder is static state and the variable belongs to the process; left set, later
    // tests would be pointed at a folder that goes with this fixture.
    void TearDown() override {
        CxAgentDataReader::SetAgentFolder(nullptr);
        FreeAppGlobals();
        unsetenv("QB_COMMON_APPDATA");
    }
    std::string Kept(const char* what) {
        std::string text;
        qb::fs::ReadWholeFile(dir.File(std::string("kept.") + what), &text);
        return text;
    }

    qb::test::TempDir dir;
};

INSTANTIATE_TEST_SUITE_P(NeedPasswordOffAndOn, NotesPassword, ::testing::Bool());

TEST_P(NotesPassword, ReachesTheAgentOnlyThroughItsParameterFileAndOnlyWhenNeeded) {
    NotesRecord r = Settings("mail/jdoe.nsf", "Srv/Org", "jdoe", "");
    // Set in both runs, so with the flag off there is a password to be left out.
    qb::CopyText(r.LNPassword, "Sup3rSecret");
    r.LNNeedPassword = GetParam() ? 1 : 0;
    r.EnableDebug = 1;
    r.LogLevel = 3;
    auto side = MakeNotesCalendar(NotesSideSettings(r));
    ASSERT_TRUE(side->Load()) << side->LastError();

    const std::string param = Kept("param");
    ASSERT_FALSE(param.empty());
    // An entry is the key, the type 8, the length and the bytes: 4 + 4 + 4 + 11 = 23 bytes with
    // the password. Without it the entry is still there, with length 0 and 12 bytes in all.
    const std::string entry = qb::test::Bytes().I32(LN_KEY_PASSWORD).I32(8).Text(GetParam() ? "Sup3rSecret" : "").str();
    EXPECT_NE(param.find(entry), std::string::npos);
    EXPECT_EQ(param.find("Sup3rSecret") != std::string::npos, GetParam());
    EXPECT_EQ(Kept("argc"), "1\n");
    EXPECT_EQ(Kept("argv").find("Sup3rSecret"), std::string::npos);
    // Read and write for the owner, nothing for anyone else, as stat saw it while the agent ran.
    EXPECT_EQ(Kept("mode"), "600\n");
    // The parameter file is gone; the log never holds the password.
    const std::string argv = Kept("argv");
    // The script got one argument, so its argument line is the path of the parameter file; the
    // last character, the newline from echo, is cut off.
    EXPECT_FALSE(qb::fs::FileExists(argv.substr(0, argv.size() - 1)));
    std::string log;
    qb::fs::ReadWholeFile(dir.File("data/torvane/Quellbright_LN_Test/appdebug.log"), &log);
    EXPECT_EQ(log.find("Sup3rSecret"), std::string::npos);
}

}  // namespace
