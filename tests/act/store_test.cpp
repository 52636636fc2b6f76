// The stand-in ACT! database and its seed tool: what a fixture makes, users
// and passwords, databases the agents refuse, and fixtures that are refused
// whole.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

#include "common/ACT/ACTDatabase.h"
#include "platform/win/files.h"
#include "standins/act/ActSeed.h"
#include "standins/act/ActStore.h"
#include "tests/standins/RunTool.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/TempDir.h"

namespace {

using namespace qb::standin;

// Reads the whole seed fixture from the path that the build passes in as QB_ACT_FIXTURE. The check
// is an EXPECT because an ASSERT would need a function returning void; if reading fails, the
// failure is recorded and the caller goes on with whatever text holds.
std::string Fixture() {
    std::string text;
    EXPECT_TRUE(qb::fs::ReadWholeFile(QB_ACT_FIXTURE, &text));
    return text;
}

TEST(ACTStore, TheSeedFixtureMakesWhatItSays) {
    qb::test::TempDir dir;
    ActStore store;
    // The temporary folder is new, so Open has to make the database here; OpenExisting would
    // refuse the missing file.
    ASSERT_TRUE(store.Open(dir.File("Demo.pad")));
    std::string error;
    ActSeedCounts counts;
    ASSERT_TRUE(SeedActFromText(store, Fixture(), &error, &counts)) << error;
    EXPECT_EQ(counts.users, 2u);
    EXPECT_EQ(counts.contacts, 3u);
    EXPECT_EQ(counts.activities, 3u);
    EXPECT_EQ(counts.todos, 2u);
    EXPECT_EQ(counts.opportunities, 1u);
    EXPECT_EQ(counts.notes, 3u);

    std::vector<ActContact> contacts = store.Contacts();
    // An ASSERT, because the lines below index into the vector and would read past its end if a
    // row were missing.
    ASSERT_EQ(contacts.size(), 3u);
    const ActContact& ann = contacts[0];
    // Text and Number take the number of an ACT! field. The ID is made while seeding, so the test
    // fixes its length and, further down, that two contacts have different ones, but not its
    // value.
    EXPECT_EQ(ann.Text(1).size(), 32u);  // a record ID was made
    EXPECT_EQ(ann.Text(8), "Ann");
    EXPECT_EQ(ann.Text(31), "555-1234");
    EXPECT_EQ(ann.Text(39), "12");
    EXPECT_EQ(ann.Text(21), "Suite 5");
    EXPECT_EQ(ann.Text(2), "Alex Morgan");  // the first user made it
    EXPECT_EQ(ann.Text(4), "Alex Morgan");
    EXPECT_EQ(ann.Number(62), 29358.0);
    EXPECT_NE(ann.Number(63), 0.0);
    EXPECT_EQ(contacts[1].Number(89), 1.0);
    EXPECT_NE(contacts[0].Text(1), contacts[1].Text(1));

    std::vector<ActActivity> activities = store.Activities();
    ASSERT_EQ(activities.size(), 3u);
    EXPECT_EQ(activities[0].type, 1);
    EXPECT_EQ(activities[0].recurKind, 2);
    // The days of a weekly repeat are a bit mask with Sunday as bit 0: Monday is 2 and Wednesday
    // is 8, together 10.
    EXPECT_EQ(activities[0].recurValue, 10);  // Monday and Wednesday
    EXPECT_EQ(activities[0].recurSubKind, 2);
    EXPECT_EQ(activities[0].recurInterval, 2);
    EXPECT_NE(activities[0].recurEnd, 0.0);
    EXPECT_TRUE(activities[1].isPrivate);
    EXPECT_TRUE(activities[2].allDay);
    EXPECT_EQ(activities[2].recurKind, 4);
    EXPECT_EQ(activities[2].recurSubKind, 3);
    EXPECT_EQ(activities[2].recurWeekIndex, 3);
    // The same mask as for the weekly repeat, with one bit set: Tuesday is bit 2, so 4. The week
    // of the month stands apart in recurWeekIndex.
    EXPECT_EQ(activities[2].recurValue, 4);  // Tuesday
    EXPECT_EQ(activities[2].recurMonth, 3);

    std::vector<ActToDo> todos = store.ToDos();
    ASSERT_EQ(todos.size(), 2u);
    EXPECT_EQ(todos[0].priority, 0);
    EXPECT_TRUE(todos[1].completed);
    std::vector<ActOpportunity> opps = store.Opportunities();
    ASSERT_EQ(opps.size(), 1u);
    EXPECT_EQ(opps[0].probability, 60);
    EXPECT_EQ(opps[0].amount, 12000);
    EXPECT_EQ(opps[0].stage, "Proposal");
    std::vector<ActNote> notes = store.Notes();
    ASSERT_EQ(notes.size(), 3u);
    // Lines within a note are separated by CR LF in the store, so a bare line feed would fail
    // here.
    EXPECT_EQ(notes[0].text, "Shopping list\r\nMilk\r\nBread");
    EXPECT_EQ(notes[0].createUser, "Alex Morgan");
    EXPECT_TRUE(notes[1].isPrivate);
}

TEST(ACTStore, UsersAndTheirPasswordHashes) {
    qb::test::TempDir dir;
    {
        // The inner block ends the store's life before the raw file is read below.
        ActStore store;
        ASSERT_TRUE(store.Open(dir.File("Demo.pad")));
        ASSERT_TRUE(store.AddUser("Alex Morgan", "correct horse battery"));
        // The refused second user must also leave the first one's password alone; the checks below
        // still open Alex Morgan with the original one.
        EXPECT_FALSE(store.AddUser("alex morgan", "another"));  // names without regard to case
        EXPECT_FALSE(store.AddUser("", "pw"));
        // A user may have no password: only an empty one opens it.
        ASSERT_TRUE(store.AddUser("Sam", ""));
        // CheckUser returns the user's name on success and an empty string on refusal, so the
        // empty results below all mean that the check failed.
        EXPECT_EQ(store.CheckUser("Sam", ""), "Sam");
        EXPECT_EQ(store.CheckUser("Sam", "anything"), "");
        EXPECT_EQ(store.CheckUser("Alex Morgan", "correct horse battery"), "Alex Morgan");
        // The result is the name as it was stored, not as it was typed. Names match without regard
        // to case, while the next line shows that one changed capital in the password is enough
        // for a refusal.
        EXPECT_EQ(store.CheckUser("ALEX MORGAN", "correct horse battery"), "Alex Morgan");
        EXPECT_EQ(store.CheckUser("Alex Morgan", "Correct horse battery"), "");
        EXPECT_EQ(store.CheckUser("Alex Morgan", ""), "");
        EXPECT_EQ(store.CheckUser("Nobody", "correct horse battery"), "");
        EXPECT_EQ(store.CheckUser("", ""), "");
    }
    // The file is searched as raw bytes, so text in any table would be found. The password must
    // not occur, and the Argon2id prefix must; the second check also shows that the users did
    // reach the file, without which the first would prove nothing.
    std::string bytes;
    ASSERT_TRUE(qb::fs::ReadWholeFile(dir.File("Demo.pad"), &bytes));
    EXPECT_EQ(bytes.find("correct horse battery"), std::string::npos);
    EXPECT_NE(bytes.find("$argon2id$"), std::string::npos);
}

TEST(ACTStore, TheAgentsOpenOnlyAnACTDatabaseThatIsThere) {
    qb::test::TempDir dir;
    ActStore store;
    // SQLite by default creates a file that is missing, so after the refusal the test also checks
    // that no file was left behind. The next pair does the same for a folder on the path.
    EXPECT_FALSE(store.OpenExisting(dir.File("Missing.pad")));
    EXPECT_NE(store.LastError().find("there is no such file"), std::string::npos) << store.LastError();
    EXPECT_FALSE(qb::fs::FileExists(dir.File("Missing.pad")));
    EXPECT_FALSE(store.OpenExisting(dir.File("sub/Missing.pad")));
    EXPECT_FALSE(qb::fs::DirectoryExists(dir.File("sub")));
    EXPECT_FALSE(store.OpenExisting(""));
    EXPECT_FALSE(store.OpenExisting(dir.Path()));  // a folder

    // A file that is no SQLite database at all. Its text is read back afterwards to show that the
    // refused open did not write to it.
    ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File("Text.pad"), "not a database"));
    EXPECT_FALSE(store.OpenExisting(dir.File("Text.pad")));
    std::string text;
    ASSERT_TRUE(qb::fs::ReadWholeFile(dir.File("Text.pad"), &text));
    EXPECT_EQ(text, "not a database");

    sqlite3* db = nullptr;
    // A real SQLite database with a foreign table: the file format is right, so the refusal has to
    // come from looking at what the database holds.
    ASSERT_EQ(sqlite3_open(dir.File("Other.pad").c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE Things(X)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_FALSE(store.OpenExisting(dir.File("Other.pad")));
    EXPECT_EQ(store.LastError(), "the file is no ACT! database");

    {
        ActStore made;
        ASSERT_TRUE(made.Open(dir.File("Real.pad")));
    }
    // The same store object was refused six times above, so this also shows that a failed open
    // leaves it fit for another try.
    EXPECT_TRUE(store.OpenExisting(dir.File("Real.pad"))) << store.LastError();
}

TEST(ACTStore, AFixtureThatCannotBeReadAddsNothing) {
    // Each fixture begins with a note that is fine; nothing of it stays.
    struct Case {
        const char* name;
        const char* text;
        const char* error;
    } cases[] = {
        {"unknown section", "[User]\nName = A\nPassword = p\n[Person]\nX = 1\n", "line 6: unknown section \"Person\""},
        {"unknown contact field", "[Contact]\nFirst Name = Ann\nShoe Size = 38\n",
         "line 5: \"Shoe Size\" is no field of an ACT! contact"},
        {"bad date", "[Contact]\nBirthday = soon\n", "line 4: \"soon\" is no value of Birthday"},
        {"bad activity type", "[Activity]\nType = Lunch\n", "line 4: \"Lunch\" is no value of Type"},
        {"bad days", "[Activity]\nRepeat = weekly\nDays = Someday\n", "line 5: \"Someday\" is no value of Days"},
        {"unknown to-do key", "[ToDo]\nTitle = x\n", "line 4: \"Title\" is not a key of [ToDo]"},
        {"a user twice", "[User]\nName = A\nPassword = p\n[User]\nName = a\nPassword = q\n", "line 6: "},
    };
    for (const Case& c : cases) {
        qb::test::TempDir dir;
        ActStore store;
        ASSERT_TRUE(store.Open(dir.File("Demo.pad")));
        std::string error;
        EXPECT_FALSE(SeedActFromText(store, std::string("[Note]\nText = before\n") + c.text, &error)) << c.name;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.name << ": " << error;
        // The note, and in two cases a complete first user, come before the error. Both lists must
        // still be empty, so a seed either goes in whole or not at all.
        EXPECT_TRUE(store.Notes().empty()) << c.name;
        EXPECT_TRUE(store.Users().empty()) << c.name;
    }
}

TEST(ACTStore, TheSeedToolMakesTheDefaultDatabase) {
    qb::test::TempDir docs;
    // Declared after docs, so it is destroyed before the folder that the variable points to.
    qb::test::ScopedEnv env("QB_DOCUMENTS", docs.Path());
    // Without a database in the documents folder the default is an empty string; once the tool has
    // run, the same call gives the path of the new file.
    EXPECT_EQ(qb::act::DefaultDatabase(), "");
    // The first element of the list is the program name, as in argv; the options and the fixture
    // follow it. The return value is compared with the tool's exit code.
    EXPECT_EQ(qb::test::RunTool(QB_ACT_SEED_TOOL, {"qb_act_seed", QB_ACT_FIXTURE}), 0);
    const std::string made = docs.File("ACT/ACT for Windows/Databases/Quellbright.pad");
    EXPECT_EQ(qb::act::DefaultDatabase(), made);
    // Seeded again with --replace, it holds the fixture once.
    EXPECT_EQ(qb::test::RunTool(QB_ACT_SEED_TOOL, {"qb_act_seed", "--replace", QB_ACT_FIXTURE}), 0);
    ActStore store;
    ASSERT_TRUE(store.OpenExisting(made));
    // Three contacts, not six: the second run took the place of the first instead of adding to it.
    EXPECT_EQ(store.Contacts().size(), 3u);
    EXPECT_EQ(store.Users().size(), 2u);
    // Another store by name; a missing fixture and a wrong option.
    EXPECT_EQ(qb::test::RunTool(QB_ACT_SEED_TOOL, {"qb_act_seed", "--store", docs.File("Other.pad"), QB_ACT_FIXTURE}),
              0);
    EXPECT_TRUE(qb::fs::FileExists(docs.File("Other.pad")));
    // The exit codes tell the two failures apart: 1 for a fixture that cannot be read, 2 for an
    // option the tool does not know.
    EXPECT_EQ(qb::test::RunTool(QB_ACT_SEED_TOOL, {"qb_act_seed", docs.File("missing.txt")}), 1);
    EXPECT_EQ(qb::test::RunTool(QB_ACT_SEED_TOOL, {"qb_act_seed", "--bogus"}), 2);
}

}  // namespace
