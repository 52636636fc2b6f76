// The stand-in Google store: accounts with password hashes, items of each
// account, the seed fixture and the seed tool.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>
#include <string>

#include "platform/win/files.h"
#include "standins/google/GoogleSeed.h"
#include "standins/google/GoogleStore.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/standins/RunTool.h"
#include "tests/support/TempDir.h"

namespace {

using namespace qb::standin;

// A failed read is recorded with EXPECT_TRUE because ASSERT_TRUE returns without a value and
// cannot be used in a function that returns a string. The caller then goes on with whatever text
// was read and fails again at its own checks.
std::string Fixture() {
    std::string text;
    EXPECT_TRUE(qb::fs::ReadWholeFile(QB_GOOGLE_FIXTURE, &text));
    return text;
}

TEST(GoogleStore, AccountsKeepOnlyAPasswordHash) {
    qb::test::TempDir dir;
    GoogleStore store;
    ASSERT_TRUE(store.Open(dir.File("Google.db")));
    int64_t id = 0;
    // The address goes in with capitals, so the cases below can show that the exact spelling and
    // the lower-case one both find the same account id.
    ASSERT_TRUE(store.AddAccount("Alex@Example.com", "pass phrase", "Alex", &id));
    struct Case {
        const char* email;
        const char* password;
        bool ok;
    } cases[] = {
        {"Alex@Example.com", "pass phrase", true},
        {"alex@example.com", "pass phrase", true},  // e-mail without regard to case
        {"alex@example.com", "Pass phrase", false},
        {"alex@example.com", "", false},
        {"alex@example.com", "pass phrase ", false},
        {"", "pass phrase", false},
        {"bob@example.com", "pass phrase", false},
    };
    // CheckAccount answers with the account id, or 0 when the address or password does not match.
    // A success must therefore give exactly the id that AddAccount returned, and not just some
    // value other than 0.
    for (const Case& c : cases) EXPECT_EQ(store.CheckAccount(c.email, c.password), c.ok ? id : 0) << c.email << "/" << c.password;
    EXPECT_FALSE(store.AddAccount("ALEX@example.com", "x", "", nullptr));  // the same account
    EXPECT_FALSE(store.AddAccount("carl@example.com", "", "", nullptr));
    EXPECT_FALSE(store.AddAccount("", "x", "", nullptr));
    // The store is closed before its file is read as raw bytes, so that the search below runs over
    // what stays on disk and not over a database still in use.
    store.Close();
    std::string bytes;
    ASSERT_TRUE(qb::fs::ReadWholeFile(dir.File("Google.db"), &bytes));
    EXPECT_EQ(bytes.find("pass phrase"), std::string::npos);
    // The Argon2id prefix proves that a hash did reach the file. Without this check an empty or
    // half-written file would also pass the search for the plain password.
    EXPECT_NE(bytes.find("$argon2id$"), std::string::npos);
}

TEST(GoogleStore, ContactsKeepEveryListInOrder) {
    qb::test::TempDir dir;
    GoogleStore store;
    ASSERT_TRUE(store.Open(dir.File("Google.db")));
    int64_t alex = 0, sam = 0;
    ASSERT_TRUE(store.AddAccount("alex@example.com", "a", "", &alex));
    ASSERT_TRUE(store.AddAccount("sam@example.com", "s", "", &sam));
    GContact c;
    c.givenName = "Ann";
    c.familyName = "M\xC3\xBCller";
    // The types run 1, 2, 3, 1, 2, 3, 1, so the last address, i = 6, gets 6 % 3 + 1 = 1. The
    // checks on index 6 below thus catch a lost entry, a changed order and a mixed-up type.
    for (int i = 0; i < 7; ++i) c.emails.push_back({i % 3 + 1, "mail" + std::to_string(i) + "@x"});
    c.phones = {{3, "555"}, {6, "pager"}};
    c.addresses = {{2, "1 Main St", "PO 1", "Old Town", "Springfield", "IL", "62701", "USA"}};
    // The second entry has no label. It must still be kept, because an entry is dropped neither
    // for an empty label nor merged with its neighbour.
    c.customs = {{"Shoe size", "38"}, {"", "no label"}};
    c.dates = {{1, 29358.0}};
    c.relations = {{12, "Al"}};
    c.notes = "line one\nline two";
    // AddContact takes a pointer because it writes back into the contact: the id used for every
    // later call and the creation time checked next.
    ASSERT_TRUE(store.AddContact(alex, &c));
    EXPECT_GT(c.created, 0);
    GContact read;
    ASSERT_TRUE(store.GetContact(alex, c.id, &read));
    EXPECT_EQ(read.familyName, "M\xC3\xBCller");
    ASSERT_EQ(read.emails.size(), 7u);
    EXPECT_EQ(read.emails[6].value, "mail6@x");
    EXPECT_EQ(read.emails[6].type, 1);
    ASSERT_EQ(read.addresses.size(), 1u);
    EXPECT_EQ(read.addresses[0].neighborhood, "Old Town");
    // Street, second line and neighborhood each get a line of their own; city, region and postal
    // code share one as "Springfield, IL 62701", and the country closes the block without a
    // trailing line break.
    EXPECT_EQ(FormatAddress(read.addresses[0]), "1 Main St\nPO 1\nOld Town\nSpringfield, IL 62701\nUSA");
    ASSERT_EQ(read.customs.size(), 2u);
    EXPECT_EQ(read.customs[1].value, "no label");
    EXPECT_EQ(read.dates[0].date, 29358.0);
    EXPECT_EQ(read.relations[0].value, "Al");
    EXPECT_EQ(read.notes, "line one\nline two");
    // Another account neither sees nor changes it.
    EXPECT_FALSE(store.GetContact(sam, c.id, &read));
    EXPECT_TRUE(store.Contacts(sam).empty());
    // The contact still carries its valid id, so the refusal comes from the account: a save must
    // match both the account and the contact id.
    EXPECT_FALSE(store.SaveContact(sam, &c));
    // Saving replaces the stored list and does not merge into it. Seven addresses were stored, one
    // is left here, and one must come back.
    c.emails.resize(1);
    ASSERT_TRUE(store.SaveContact(alex, &c));
    ASSERT_TRUE(store.GetContact(alex, c.id, &read));
    EXPECT_EQ(read.emails.size(), 1u);
    // The two times may be equal, since the add and the save can fall within the same clock step;
    // a strict comparison would fail at random.
    EXPECT_GE(read.updated, read.created);
    ASSERT_TRUE(store.Reset());
    // After the reset the address no longer resolves, and the old id still held in alex finds no
    // contacts, so accounts and their items go together.
    EXPECT_EQ(store.AccountId("alex@example.com"), 0);
    EXPECT_TRUE(store.Contacts(alex).empty());
}

// Builds a contact with the four name fields and leaves the rest at its defaults, so that a case
// can be written as one expression in the table below.
GContact Named(const char* given, const char* additional, const char* family, const char* full) {
    GContact c;
    c.givenName = given;
    c.additionalName = additional;
    c.familyName = family;
    c.fullName = full;
    return c;
}

// A contact's full name is composed from its name as in Google when it has
// none; a full name it has stays, also when its name changes.
TEST(GoogleStore, AContactsFullNameIsComposedFromItsName) {
    qb::test::TempDir dir;
    GoogleStore store;
    ASSERT_TRUE(store.Open(dir.File("Google.db")));
    int64_t alex = 0;
    ASSERT_TRUE(store.AddAccount("alex@example.com", "a", "", &alex));
    struct Case {
        const char* what;
        GContact added;
        std::function<void(GContact&)> change;  // null: no save
        const char* afterAdd;
        const char* afterSave;
    } cases[] = {
        {"given and family", Named("Ann", "", "Lee", ""), nullptr, "Ann Lee", "Ann Lee"},
        {"with the additional name", Named("Ann", "B.", "Lee", ""), nullptr, "Ann B. Lee", "Ann B. Lee"},
        {"a full name given stays", Named("Ann", "", "", "Annie"), nullptr, "Annie", "Annie"},
        {"a changed name keeps the full name", Named("Ann", "", "Lee", ""), [](GContact& c) { c.givenName = "Anna"; },
         "Ann Lee", "Ann Lee"},
        {"a save without a full name", Named("Ann", "", "Lee", ""),
         [](GContact& c) {
             c.givenName = "Anna";
             // Emptying the full name asks for a new one: the save composes it from the changed
             // name, giving "Anna Lee". The case before leaves "Ann Lee" in place and so keeps it.
             c.fullName.clear();
         },
         "Ann Lee", "Anna Lee"},
        {"a name and the full name", Named("Ann", "", "", ""),
         [](GContact& c) {
             c.givenName = "Anna";
             // A full name set together with the given name wins over the composed one, so the
             // result is "A. Lee" and not "Anna".
             c.fullName = "A. Lee";
         },
         "Ann", "A. Lee"},
        {"another field", Named("Ann", "", "", "Annie"), [](GContact& c) { c.orgName = "Acme"; }, "Annie",
         "Annie"},
    };
    // The loop variable is not const because AddContact writes the new id into c.added. The cases
    // share one account, and that id keeps their contacts apart.
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(store.AddContact(alex, &c.added));
        GContact read;
        ASSERT_TRUE(store.GetContact(alex, c.added.id, &read));
        EXPECT_EQ(read.fullName, c.afterAdd);
        if (c.change) {
            // The change is made to the contact as read from the store, so it already holds the
            // full name composed by the add. That is what lets a case tell keeping it from
            // clearing it.
            c.change(read);
            ASSERT_TRUE(store.SaveContact(alex, &read));
            ASSERT_TRUE(store.GetContact(alex, c.added.id, &read));
        }
        // For a case without a change this checks the first read again, which is why its two
        // expected names are equal.
        EXPECT_EQ(read.fullName, c.afterSave);
    }
}

TEST(GoogleStore, TheFixtureSeedsEachAccount) {
    qb::test::TempDir dir;
    GoogleStore store;
    ASSERT_TRUE(store.Open(dir.File("Google.db")));
    std::string error;
    GoogleSeedCounts counts;
    ASSERT_TRUE(SeedGoogleFromText(store, Fixture(), &error, &counts)) << error;
    // The counts cover the whole fixture, not one account: of the 4 contacts 3 are Alex's, and the
    // 3 tasks split into 2 of Alex and 1 of Sam.
    EXPECT_EQ(counts.accounts, 2u);
    EXPECT_EQ(counts.contacts, 4u);
    EXPECT_EQ(counts.tasks, 3u);
    EXPECT_EQ(counts.notes, 2u);
    int64_t alex = store.AccountId("alex.morgan@example.com");
    std::vector<GContact> contacts = store.Contacts(alex);
    ASSERT_EQ(contacts.size(), 3u);
    const GContact& ann = contacts[0];
    EXPECT_EQ(ann.orgName, "Lee & Partner");
    ASSERT_EQ(ann.addresses.size(), 1u);
    EXPECT_EQ(ann.addresses[0].type, 2);
    EXPECT_EQ(ann.addresses[0].postalCode, "62701");
    ASSERT_EQ(ann.customs.size(), 1u);
    EXPECT_EQ(ann.customs[0].label, "Shoe size");
    EXPECT_EQ(ann.notes, "Met at the fair.\nLikes tea.");
    std::vector<GTask> tasks = store.Tasks(alex);
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0].due, 45366.0);
    EXPECT_TRUE(tasks[1].completed);
    EXPECT_EQ(store.Tasks(store.AccountId("sam@example.com")).size(), 1u);

    // Calendars: the primary one first, then by position.
    EXPECT_EQ(counts.calendars, 4u);
    EXPECT_EQ(counts.events, 4u);
    std::vector<GCalendar> calendars = store.Calendars(alex);
    ASSERT_EQ(calendars.size(), 3u);
    EXPECT_EQ(calendars[0].identifier, "alex.morgan@example.com");  // the primary one without an id
    EXPECT_TRUE(calendars[0].primary);
    EXPECT_EQ(calendars[0].timeZone, "America/New_York");
    EXPECT_EQ(calendars[1].identifier, "holidays@group.example");
    EXPECT_EQ(calendars[2].identifier, "team@group.example");
    // An empty identifier stands for the account's primary calendar, so callers can reach it
    // without knowing its address.
    EXPECT_EQ(store.CalendarRow(alex, ""), calendars[0].id);
    // Identifiers are matched without regard to case, but within the given account: the same team
    // calendar gives 0 when it is looked up for Sam.
    EXPECT_EQ(store.CalendarRow(alex, "TEAM@group.example"), calendars[2].id);
    EXPECT_EQ(store.CalendarRow(store.AccountId("sam@example.com"), "team@group.example"), 0);
    // Events are looked up by the calendar's row id, not by its identifier or the account, so the
    // calendar has to be found first.
    std::vector<GEvent> events = store.Events(calendars[0].id);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].title, "Weekly review");
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // prefix test. The recurrence text must carry its own start with the time zone, followed by
    // the end, in lines ended by CR LF.
    EXPECT_EQ(events[0].recurrence.rfind("DTSTART;TZID=America/New_York:20240108T090000\r\nDTEND", 0), 0u);
    ASSERT_EQ(events[0].reminders.size(), 2u);
    EXPECT_EQ(events[0].reminders[1].unit, 2);
    EXPECT_EQ(events[0].visibility, 2);
    EXPECT_FALSE(events[0].uid.empty());
    EXPECT_EQ(events[1].category, "Health");
    std::vector<GEvent> team = store.Events(calendars[2].id);
    ASSERT_EQ(team.size(), 1u);
    EXPECT_TRUE(team[0].allDay);
}

TEST(GoogleStore, ABadFixtureSaysWhereAndAddsNothing) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"[Account]\nEmail = a@x\nPassword = p\n[Contact]\nShoe = 1\n", "line 5: \"Shoe\" is not a contact key"},
        {"[Account]\nEmail = a@x\nPassword = p\n[Contact]\nPhone.car = 1\n", "line 5: \"car\" is no phone type"},
        {"[Account]\nEmail = a@x\nPassword = p\n[Contact]\nAddress.home.Planet = Mars\n",
         "line 5: \"Planet\" is no address part"},
        {"[Account]\nEmail = a@x\nPassword = p\n[Contact]\nDate.birthday = 17.05.1980\n",
         "line 5: \"17.05.1980\" is not a date"},
        {"[Account]\nEmail = a@x\nPassword = p\n[Task]\nPriority = high\n", "line 5: \"high\" is not a number"},
        {"[Account]\nEmail = a@x\nPassword = p\n[Task]\nCompleted = maybe\n", "line 5: \"maybe\" is not a flag"},
        {"[Account]\nEmail = a@x\nPassword = p\n[Meeting]\n", "line 4: unknown section \"Meeting\""},
        {"[Account]\nEmail = a@x\nPassword = p\n[Event]\n", "line 4: no calendar \"\" before this section"},
        {"[Account]\nEmail = a@x\nPassword = p\n[Event: c@x]\n", "line 4: no calendar \"c@x\" before this section"},
        {"[Account]\nEmail = a@x\nPassword = p\n[Calendar]\nTitle = A\n", "line 4: A calendar needs an identifier."},
        {"[Account]\nEmail = a@x\nPassword = p\n[Calendar]\nPrimary = yes\n[Calendar]\nPrimary = yes\n",
         "line 6: The account has a primary calendar already."},
        {"[Account]\nEmail = a@x\nPassword = p\n[Calendar]\nId = c@x\nColour = red\n",
         "line 6: \"Colour\" is not a calendar key"},
        {"[Account]\nEmail = a@x\nPassword = p\n[Calendar]\nId = c@x\n[Event]\nColour = red\n",
         "line 7: \"Colour\" is not an event key"},
        {"[Account]\nEmail = a@x\nPassword = p\n[Calendar]\nId = c@x\n[Event]\nReminder = 1 2\n",
         "line 7: \"1 2\" is not three numbers"},
        {"[Account]\nEmail = a@x\nPassword = p\n[Calendar]\nId = c@x\n[Event]\nReminder = 1 2 3\nReminder = 1 2 3\n"
         "Reminder = 1 2 3\nReminder = 1 2 3\n",
         "line 10: an event has three reminders at the most"},
        {"[Contact]\nGivenName = A\n", "line 1: no account \"\" before this section"},
        {"[Account]\nEmail = a@x\nPassword = p\n[Note: b@x]\n", "line 4: no account \"b@x\" before this section"},
        {"[Account]\nEmail = a@x\n", "line 1: An account needs an e-mail address and a password."},
        {"[Account]\nEmail = a@x\nPin = 1\n", "line 3: \"Pin\" is not an account key"},
        {"GivenName = A\n", "line 1: a property before the first [item] header"},
    };
    // Each case gets its own folder and store, so that an account left behind by one case cannot
    // hide or cause a failure in the next.
    for (const Case& c : cases) {
        qb::test::TempDir dir;
        GoogleStore store;
        ASSERT_TRUE(store.Open(dir.File("Google.db")));
        std::string error;
        EXPECT_FALSE(SeedGoogleFromText(store, c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        // Most of these texts begin with a valid account for a@x, which is read before the bad
        // line is reached. It must be gone as well: a text is seeded completely or not at all.
        EXPECT_EQ(store.AccountId("a@x"), 0) << c.text;
    }
}

TEST(GoogleStore, TheSeedToolFillsTheStoreOfTheEnvironment) {
    qb::test::TempDir dir;
    // The path lies in a folder the test does not create, so the tool has to make it before it can
    // open the store.
    qb::test::ScopedEnv env("QB_GOOGLE_STORE", dir.File("sub/Google.db"));
    // The first run starts without a store and the second finds a filled one; with --replace both
    // must succeed and leave the same content.
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(qb::test::RunTool(QB_GOOGLE_SEED_TOOL, {"qb_google_seed", "--replace", QB_GOOGLE_FIXTURE}), 0);
    }
    GoogleStore store;
    // DefaultPath is asked while the variable is still set, so the test opens the very file the
    // tool has filled.
    ASSERT_TRUE(store.Open(GoogleStore::DefaultPath()));
    EXPECT_EQ(store.Contacts(store.AccountId("alex.morgan@example.com")).size(), 3u);  // --replace: not doubled
    // The exit codes tell the failures apart: 1 for a fixture that cannot be read, 2 for an option
    // the tool does not know.
    EXPECT_EQ(qb::test::RunTool(QB_GOOGLE_SEED_TOOL, {"qb_google_seed", dir.File("missing.txt")}), 1);
    EXPECT_EQ(qb::test::RunTool(QB_GOOGLE_SEED_TOOL, {"qb_google_seed", "--bogus"}), 2);
}

}  // namespace
