#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/mapi/records/CxMAPIRecords.h"
#include "platform/win/files.h"
#include "standins/outlook/OutlookSeed.h"
#include "standins/outlook/OutlookStore.h"
#include "tests/mapi/MapiTestSupport.h"
#include "tests/standins/RunTool.h"
#include "tests/support/TempDir.h"

namespace {

using namespace qb::standin;

// ASSERT macros need a function that returns nothing, so a failed read is only recorded here and
// the caller goes on with whatever text holds.
std::string Fixture() {
    std::string text;
    // The seed tool is run on this same path in the last test, so both ways of seeding are
    // measured against one fixture.
    EXPECT_TRUE(qb::fs::ReadWholeFile(QB_SEED_FIXTURE,
                                      &text));
    return text;
}

// The subject is cut at the first line break of either kind, or after 255 characters when the line
// is longer.
TEST(OutlookStore, NoteSubjectsAreTheFirstLineUpTo255Characters) {
    // The carriage return has to go along with the line feed: cutting at "\n" alone would leave
    // "Shopping\r".
    EXPECT_EQ(NoteSubject("Shopping\r\nMilk"), "Shopping");
    EXPECT_EQ(NoteSubject("Door\ncode"), "Door");
    EXPECT_EQ(NoteSubject(std::string(300, 'x')), std::string(255, 'x'));
    // Characters, not bytes: "\xC3\xA9" is one character.
    std::string accents;
    // Makes 300 characters in 600 bytes. The first 255 of them take 255 * 2 = 510 bytes, while a
    // cut by bytes would stop at 255 and split a character.
    for (int i = 0; i < 300; ++i) accents += "\xC3\xA9";
    EXPECT_EQ(NoteSubject(accents), accents.substr(0, 510));
    // One "a", one two-byte character and 253 times "b" make 255 characters in 256 bytes. The "b"s
    // are joined on as a separate string because b is a hex digit and would be read as part of the
    // \xA9 escape.
    EXPECT_EQ(NoteSubject("a\xC3\xA9" + std::string(300, 'b')), "a\xC3\xA9" + std::string(253, 'b'));
}

// Ties the transfer layouts to the store's lists: a field added to a layout with a property the
// store lacks fails here by name.
TEST(OutlookStore, EveryTransferFieldHasAStoreProperty) {
    const struct {
        const qb::mapi::Layout& layout;
        OlFolder folder;
    } kinds[] = {{qb::mapi::AddrLayout(), OlFolder::Contacts},
                 {qb::mapi::DateLayout(), OlFolder::Calendar},
                 {qb::mapi::TaskLayout(), OlFolder::Tasks},
                 {qb::mapi::NoteLayout(), OlFolder::Notes}};
    for (const auto& k : kinds) {
        for (uint32_t i = 0; i < k.layout.count; ++i) {
            std::string property = k.layout.fields[i].property;
            // Fields that name no property have nothing to look up, and EntryID is left out
            // because an item's id is held in OlItem::entryId.
            if (property.empty() || property == "EntryID") continue;
            // An EXPECT keeps the loops going, so one run lists each missing property instead of
            // stopping at the first.
            EXPECT_NE(ItemProps(k.folder).Find(property), nullptr) << k.layout.name << ": " << property;
        }
    }
}

TEST(OutlookStore, APropertyIsFoundByItsExactNameInItsOwnList) {
    for (OlFolder folder : {OlFolder::Contacts, OlFolder::Calendar, OlFolder::Tasks, OlFolder::Notes}) {
        const PropList& props = ItemProps(folder);
        for (size_t i = 0; i < props.count; ++i) {
            // Compares addresses, not names. If a list held one name twice, Find could return only
            // one of the two entries and the check would fail at the other.
            EXPECT_EQ(props.Find(props.props[i].name), &props.props[i]) << ItemTable(folder);
        }
    }
    // The refused rows differ from a real name in case, by a trailing blank, by being empty, or by
    // belonging to another type: Start is found for the calendar but not for contacts.
    const struct {
        OlFolder folder;
        const char* name;
        bool found;
    } cases[] = {
        {OlFolder::Contacts, "FirstName", true},   {OlFolder::Contacts, "firstname", false},
        {OlFolder::Contacts, "FirstName ", false}, {OlFolder::Contacts, "", false},
        {OlFolder::Contacts, "Start", false},      {OlFolder::Calendar, "Start", true},
        {OlFolder::Notes, "Color", true},          {OlFolder::Tasks, "Color", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ItemProps(c.folder).Find(c.name) != nullptr, c.found) << ItemTable(c.folder) << " " << c.name;
    }
    // A list of part of a type's properties finds only those.
    const PropList& contacts = ItemProps(OlFolder::Contacts);
    // A PropList is a pointer and a count, so this one looks at the same array but ends after two
    // entries.
    const PropList firstTwo{contacts.props, 2};
    EXPECT_EQ(firstTwo.Find(contacts.props[1].name), &contacts.props[1]);
    // The third entry still lies in memory right behind the short list, so a Find that ran past
    // count would return it.
    EXPECT_EQ(firstTwo.Find(contacts.props[2].name), nullptr);
}

// A contact's full name follows its parts as in Outlook: composed when it
// has none, composed again when a save changes a part and not the full name,
// kept when the save gives one.
TEST(OutlookStore, AContactsFullNameIsComposedFromItsParts) {
    qb::test::TempDir dir;
    OutlookStore store;
    ASSERT_TRUE(store.Open(dir.File("Outlook.db"))) << store.LastError();
    const int64_t folder = store.DefaultFolder(OlFolder::Contacts);
    struct Case {
        const char* what;
        // The pairs in added are set before AddItem, those in saved on the item read back. An
        // empty saved means that no save is made for the row.
        std::vector<std::pair<const char*, const char*>> added, saved;
        const char* afterAdd;
        const char* afterSave;
    } cases[] = {
        {"parts only", {{"FirstName", "Ann"}, {"LastName", "Lee"}}, {}, "Ann Lee", "Ann Lee"},
        {"every part", {{"Title", "Dr."}, {"FirstName", "Ann"}, {"MiddleName", "B."}, {"LastName", "Lee"},
          {"Suffix", "Jr."}}, {}, "Dr. Ann B. Lee Jr.", "Dr. Ann B. Lee Jr."},
        {"an empty full name given", {{"FirstName", "Ann"}, {"FullName", ""}}, {}, "Ann", "Ann"},
        {"a full name given stays", {{"FirstName", "Ann"}, {"FullName", "Annie"}}, {}, "Annie", "Annie"},
        {"a changed part", {{"FirstName", "Ann"}, {"LastName", "Lee"}}, {{"FirstName", "Anna"}}, "Ann Lee",
         "Anna Lee"},
        {"a part and the full name", {{"FirstName", "Ann"}}, {{"FirstName", "Anna"}, {"FullName", "A. Lee"}}, "Ann",
         "A. Lee"},
        {"another field", {{"FirstName", "Ann"}, {"FullName", "Annie"}}, {{"JobTitle", "Chef"}}, "Annie", "Annie"},
        {"no name at all", {{"CompanyName", "Acme"}}, {}, "", ""},
    };
    // The rows share one store and one folder; each reads its own contact by the entry id that
    // AddItem puts into item.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OlItem item;
        item.type = OlFolder::Contacts;
        for (const auto& [name, value] : c.added) item.SetText(name, value);
        ASSERT_TRUE(store.AddItem(folder, &item)) << store.LastError();
        OlItem read;
        ASSERT_TRUE(store.GetItem(item.entryId, &read));
        EXPECT_EQ(read.Text("FullName"), c.afterAdd);
        if (!c.saved.empty()) {
            // read already holds a full name from the store. In "a changed part" that is "Ann
            // Lee", which the save must replace with "Anna Lee", while "another field" must keep
            // "Annie": composing on each save would turn it into "Ann".
            for (const auto& [name, value] : c.saved) read.SetText(name, value);
            ASSERT_TRUE(store.SaveItem(&read)) << store.LastError();
            ASSERT_TRUE(store.GetItem(item.entryId, &read));
        }
        // Rows without a save compare the first read once more, which is why their two expected
        // names are the same.
        EXPECT_EQ(read.Text("FullName"), c.afterSave);
    }
    EXPECT_EQ(ContactFullName(OlItem{}), "");
}

TEST(OutlookStore, SeedsTheDefaultFoldersAndSubFolders) {
    qb::test::TempDir dir;
    OutlookStore store;
    // The test makes no folder "sub" itself; opening the store has to succeed all the same.
    ASSERT_TRUE(store.Open(dir.File("sub/Outlook.db"))) << store.LastError();
    std::string error;
    size_t added = 0;
    ASSERT_TRUE(SeedFromText(store, Fixture(), &error, &added)) << error;
    // The checks below account for eight of the ten: three contacts, one item in Friends, two
    // appointments and two notes.
    EXPECT_EQ(added, 10u);

    int64_t contacts = store.DefaultFolder(OlFolder::Contacts);
    std::vector<OlItem> items = store.Items(contacts);
    // An ASSERT, because the lines below index into items. Three and not four also shows that the
    // contact folder's items leave out the one in its subfolder.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].entryId, "00000000AAAA000000000000000000000000000001");
    EXPECT_EQ(items[0].Text("CompanyName"), "Lee & Partner");
    EXPECT_EQ(items[0].Text("Body"), "First line\nSecond line");
    double birthday = 0;
    // The expected day goes through the parser the seed text uses, so the two doubles can be
    // compared exactly.
    ASSERT_TRUE(ParseSeedDate("1980-05-17", &birthday));
    EXPECT_EQ(items[0].Date("Birthday"), birthday);
    EXPECT_GT(items[0].Date("CreationTime"), 40000.0);
    EXPECT_EQ(items[1].Text("FirstName"), "J\xC3\xBCrgen");  // UTF-8 in the store
    EXPECT_EQ(items[2].Int("Gender"), 2);
    auto user = store.UserProperties(items[0].entryId);
    ASSERT_EQ(user.size(), 1u);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_EQ(user[0], (std::pair<std::string, std::string>("Anrede", "Frau")));

    auto subs = store.SubFolders(contacts);
    ASSERT_EQ(subs.size(), 1u);
    EXPECT_EQ(subs[0].name, "Friends");
    EXPECT_EQ(store.ItemCount(subs[0].id), 1u);

    std::vector<OlItem> dates = store.Items(store.DefaultFolder(OlFolder::Calendar));
    ASSERT_EQ(dates.size(), 2u);
    EXPECT_EQ(dates[0].Int("Duration"), 30);
    EXPECT_EQ(dates[1].Int("AllDayEvent"), 1);
    // An all-day event lasts 24 * 60 = 1440 minutes.
    EXPECT_EQ(dates[1].Int("Duration"), 1440);

    std::vector<OlItem> notes = store.Items(store.DefaultFolder(OlFolder::Notes));
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].Text("Subject"), "Shopping list");  // the first line of the body
    EXPECT_EQ(notes[0].Int("Color"), 1);                    // yellow unless given
    EXPECT_EQ(notes[1].Int("Color"), 3);
}

TEST(OutlookStore, BadFixturesAreRefusedWholeWithTheLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"FirstName = A\n", "line 1: a property before the first [item] header"},
        {"[Contact]\nFirstName = A\n[Person]\n", "line 3: unknown item type \"Person\""},
        {"[Contact]\nShoeSize = 44\n", "line 2: \"ShoeSize\" is not a property of ContactItem"},
        {"[Contact]\nBirthday = 17.05.1980\n", "line 2: \"17.05.1980\" is not a date"},
        {"[Contact]\nBirthday = 1980-02-30\n", "line 2: \"1980-02-30\" is not a date"},
        {"[Contact]\nGender = male\n", "line 2: \"male\" is not a number"},
        {"[Appointment]\nAllDayEvent = maybe\n", "line 2: \"maybe\" is not a flag"},
        {"[Contact\n", "line 1: a header must end with ']'"},
        {"[Contact]\njust text\n", "line 2: expected \"Property = value\""},
        {"[Task]\nUser.X = 1\n", "line 2: user properties belong to contacts"},
    };
    qb::test::TempDir dir;
    OutlookStore store;
    ASSERT_TRUE(store.Open(dir.File("Outlook.db")));
    // The cases share one store, but each gets a fresh error string, so no message can be left
    // over from the row before.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(SeedFromText(store, c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
    // A failure after some items were added leaves none of them.
    std::string error;
    // The first contact is good and the second repeats its id, so the failure comes only after an
    // item was accepted.
    EXPECT_FALSE(SeedFromText(store, "[Contact]\nEntryID = X1\n[Contact]\nEntryID = X1\n", &error));
    // The count also covers the rows above, where the "[Person]" text has a complete contact ahead
    // of its bad header.
    EXPECT_EQ(store.ItemCount(store.DefaultFolder(OlFolder::Contacts)), 0u);
}

TEST(OutlookStore, ItemsAreAddedSavedAndDeletedByEntryId) {
    qb::test::TempDir dir;
    OutlookStore store;
    ASSERT_TRUE(store.Open(dir.File("Outlook.db")));
    int64_t tasks = store.DefaultFolder(OlFolder::Tasks);
    OlItem task;
    task.type = OlFolder::Tasks;
    task.SetText("Subject", "Pay rent");
    task.SetInt("Importance", 2);
    ASSERT_TRUE(store.AddItem(tasks, &task)) << store.LastError();
    EXPECT_EQ(task.entryId.size(), 40u);

    OlItem wrong;
    wrong.type = OlFolder::Contacts;
    EXPECT_FALSE(store.AddItem(tasks, &wrong));  // a contact does not go into the tasks
    OlItem unknown;
    unknown.type = OlFolder::Tasks;
    // A value can be bound to an SQL statement as a parameter but a column name cannot, so names
    // have to be checked against the property list first.
    unknown.SetText("Subject'); DROP TABLE TaskItem; --", "x");
    EXPECT_FALSE(store.AddItem(tasks, &unknown));  // only known property names reach the SQL

    // Carries only the id and a new subject. A save writes the properties it is given, so
    // Importance must still be 2 afterwards.
    OlItem change;
    change.type = OlFolder::Tasks;
    change.entryId = task.entryId;
    change.SetText("Subject", "Pay rent today");
    ASSERT_TRUE(store.SaveItem(&change));
    OlItem read;
    ASSERT_TRUE(store.GetItem(task.entryId, &read));
    EXPECT_EQ(read.Text("Subject"), "Pay rent today");
    EXPECT_EQ(read.Int("Importance"), 2);  // untouched
    // Equal times are allowed, since the add and the save may fall into the same tick of the
    // clock.
    EXPECT_GE(read.Date("LastModificationTime"), read.Date("CreationTime"));

    // Saving under an unknown id has to fail and not add a new item.
    change.entryId = "no such id";
    EXPECT_FALSE(store.SaveItem(&change));
    EXPECT_TRUE(store.DeleteItem(task.entryId));
    EXPECT_FALSE(store.GetItem(task.entryId, &read));
}

TEST(OutlookStore, TheSeedToolFillsTheStoreOfTheEnvironment) {
    qb::test::TempDir dir;
    std::string fixture = QB_SEED_FIXTURE;
    // The variable leads the tool and DefaultPath below to the same file, so env must live until
    // the store has been opened.
    qb::test::ScopedEnv env("QB_OUTLOOK_STORE", dir.File("Outlook.db"));
    // The second run meets a store that is already filled; without the replacement it would end
    // with six contacts, or fail on ids already taken.
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(qb::test::RunTool(QB_SEED_TOOL, {"qb_outlook_seed", "--replace", fixture}), 0);
    }
    OutlookStore store;
    ASSERT_TRUE(store.Open(OutlookStore::DefaultPath()));
    EXPECT_EQ(store.ItemCount(store.DefaultFolder(OlFolder::Contacts)), 3u);  // --replace: not doubled
}

}  // namespace
