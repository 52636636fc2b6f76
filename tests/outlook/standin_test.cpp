// The stand-in "Outlook.Application" itself, driven through CDispCmd as the
// connectors drive it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/misc/DispCmd.h"
#include "tests/outlook/OutlookTestSupport.h"

namespace {

using namespace qb::standin;
using namespace qb::standin::olapp;
using qb::outlook::CallObject;
using qb::outlook::GetObject;
using qb::test::Ole;

// Reaches Outlook the way a client does, from the class id through IUnknown and IDispatch to a
// CDispCmd, and keeps the application and its MAPI namespace for the tests. Folder and NewItem
// start from that namespace, while Items, Item and m_store look at the store directly. A test can
// therefore change something on one side and check it on the other.
class StandInOutlook : public qb::test::OutlookTest {
protected:
    // The base class is set up first. A fatal failure here makes GoogleTest skip the test body, so
    // the tests can use m_app and m_ns without checking them for null.
    void SetUp() override {
        OutlookTest::SetUp();
        IUnknown* unk = nullptr;
        CLSID clsid{};
        ASSERT_EQ(CLSIDFromProgID(u"outlook.application", &clsid), S_OK);
        ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_IUnknown, reinterpret_cast<void**>(&unk)), S_OK);
        IDispatch* disp = nullptr;
        ASSERT_EQ(unk->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&disp)), S_OK);
        // CoCreateInstance and QueryInterface each hand over a reference that has to be given
        // back. The one from CoCreateInstance can go as soon as disp holds its own.
        unk->Release();
        m_app = std::make_unique<CDispCmd>(disp);
        // Gives back the reference from QueryInterface; from here on the object lives by the one
        // m_app holds.
        disp->Release();
        ASSERT_TRUE(CallObject(*m_app, u"GetNameSpace", "MAPI", &m_ns));
    }
    // Takes things down in the reverse order of SetUp: the namespace before the application it
    // came from, and both before the base class.
    void TearDown() override {
        m_ns.reset();
        m_app.reset();
        OutlookTest::TearDown();
    }
    // Takes Outlook's folder number: the tests use 9 for the calendar, 10 for contacts, 12 for
    // notes and 13 for tasks. It has to use EXPECT because a GoogleTest ASSERT cannot stand in a
    // function that returns a value, so after a failure the caller may get null.
    std::unique_ptr<CDispCmd> Folder(int number) {
        std::unique_ptr<CDispCmd> f;
        EXPECT_TRUE(CallObject(*m_ns, u"GetDefaultFolder", number, &f));
        return f;
    }
    // The type must suit the folder: 1 goes with folder 9, 2 with 10, 5 with 12 and 3 with 13. The
    // new item exists only as an object until its Save is called.
    std::unique_ptr<CDispCmd> NewItem(int folder, int type) {
        std::unique_ptr<CDispCmd> items, item;
        auto f = Folder(folder);
        EXPECT_TRUE(GetObject(*f, u"Items", &items));
        EXPECT_TRUE(CallObject(*items, u"Add", type, &item));
        return item;
    }
    // Reads values of up to 511 characters and the terminating zero; GetPropString reports success
    // as 0. The text arrives in a one-byte code page, not in UTF-8, so a u with umlaut is the
    // single byte FC.
    std::string Text(CDispCmd& obj, const OLECHAR* name) {
        char buffer[512] = "";
        EXPECT_EQ(obj.GetPropString(name, buffer, sizeof buffer), 0);
        return buffer;
    }

    std::unique_ptr<CDispCmd> m_app, m_ns;
};

TEST_F(StandInOutlook, FoldersItemsAndTheirOrder) {
    SeedFile();
    auto contacts = Folder(10);
    EXPECT_EQ(Text(*contacts, u"Name"), "Contacts");
    EXPECT_EQ(Text(*contacts, u"StoreID"), m_store.StoreId());
    std::unique_ptr<CDispCmd> items, item;
    ASSERT_TRUE(GetObject(*contacts, u"Items", &items));
    std::vector<std::string> names;
    // CallObject returns false once GetNext has run past the last item, which ends the loop. The
    // same pointer is reused, so each step lets go of the item before it.
    for (bool more = CallObject(*items, u"GetFirst", nullptr, 0, &item); more;
         more = CallObject(*items, u"GetNext", nullptr, 0, &item)) {
        names.push_back(Text(*item, u"FirstName"));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "J\xFCrgen", "Bob"}));
    // Positions count from 1: with three contacts, 3 is the last one and 4 is the first bad index.
    ASSERT_TRUE(CallObject(*items, u"Item", 3, &item));
    EXPECT_EQ(Text(*item, u"LastName"), "Stone");
    HRESULT hr = S_OK;
    EXPECT_FALSE(CallObject(*items, u"Item", 4, &item, &hr));
    EXPECT_EQ(hr, DISP_E_BADINDEX);

    SetItemOrder(ItemOrder::Reversed);
    // The collection is fetched anew after the order has changed. Stone moves from position 3 to
    // position 1, so a position is no lasting key for an item.
    ASSERT_TRUE(GetObject(*contacts, u"Items", &items));
    ASSERT_TRUE(CallObject(*items, u"Item", 1, &item));
    EXPECT_EQ(Text(*item, u"LastName"), "Stone");

    std::unique_ptr<CDispCmd> folders, sub;
    ASSERT_TRUE(GetObject(*contacts, u"Folders", &folders));
    ASSERT_TRUE(CallObject(*folders, u"GetFirst", nullptr, 0, &sub));
    EXPECT_EQ(Text(*sub, u"Name"), "Friends");
    // Friends is the only subfolder, so the step after it has to fail.
    EXPECT_FALSE(CallObject(*folders, u"GetNext", nullptr, 0, &sub));

    // Only the four default folders exist.
    EXPECT_FALSE(CallObject(*m_ns, u"GetDefaultFolder", 6, &sub, &hr));
    EXPECT_EQ(hr, E_INVALIDARG);
    EXPECT_FALSE(CallObject(*m_app, u"GetNameSpace", "IMAP", &sub, &hr));
}

// The journal records only while asked to: a program that never asks pays
// nothing for it.
TEST_F(StandInOutlook, TheJournalRecordsOnlyWhileAskedTo) {
    RecordJournal(false);
    ClearJournal();
    // These calls work as usual while recording is off, but must leave no entry.
    auto contacts = Folder(10);
    EXPECT_EQ(Text(*contacts, u"Name"), "Contacts");
    EXPECT_TRUE(Journal().empty());
    RecordJournal(true);
    // The folder object dates from before recording was switched on; the switch still applies to
    // it, and one read makes exactly one entry.
    EXPECT_EQ(Text(*contacts, u"Name"), "Contacts");
    ASSERT_EQ(Journal().size(), 1u);
    EXPECT_EQ(Journal()[0].object, "MAPIFolder");
    EXPECT_EQ(Journal()[0].member, "Name");
    ResetTestState();  // clears it and keeps recording
    EXPECT_TRUE(Journal().empty());
    // The folder object outlives the reset, and this read is the first entry in the emptied
    // journal.
    EXPECT_EQ(Text(*contacts, u"StoreID"), m_store.StoreId());
    EXPECT_EQ(Journal().size(), 1u);
}

TEST_F(StandInOutlook, ReadOnlyMembersRefuseAPut) {
    SeedFile();
    struct Case {
        int folder;
        const OLECHAR* member;
    } cases[] = {
        {10, u"EntryID"},       {10, u"CreationTime"}, {10, u"LastModificationTime"}, {9, u"IsRecurring"},
        {13, u"IsRecurring"},   {13, u"ResponseState"}, {12, u"Subject"},             {12, u"Saved"},
    };
    // Each member is tried with a number and with a string, so the refusal cannot come from a
    // value of the wrong type. DISP_E_MEMBERNOTFOUND stands for a member that exists but takes no
    // put; a name the object does not have gives DISP_E_UNKNOWNNAME, as below.
    for (const Case& c : cases) {
        auto folder = Folder(c.folder);
        std::unique_ptr<CDispCmd> items, item;
        ASSERT_TRUE(GetObject(*folder, u"Items", &items));
        ASSERT_TRUE(CallObject(*items, u"GetFirst", nullptr, 0, &item));
        EXPECT_EQ(item->SetPropInt(c.member, 1), DISP_E_MEMBERNOTFOUND);
        EXPECT_EQ(item->SetPropString(c.member, "x"), DISP_E_MEMBERNOTFOUND);
    }
    auto folder = Folder(10);
    EXPECT_EQ(folder->SetPropString(u"Name", "Other"), DISP_E_MEMBERNOTFOUND);
    // A member no ContactItem has is unknown by name.
    std::unique_ptr<CDispCmd> items, item;
    ASSERT_TRUE(GetObject(*folder, u"Items", &items));
    ASSERT_TRUE(CallObject(*items, u"GetFirst", nullptr, 0, &item));
    EXPECT_EQ(item->SetPropString(u"Duration", "5"), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(item->SetPropString(u"firstname", "Anna"), S_OK);  // names without regard to case
    EXPECT_EQ(Text(*item, u"FirstName"), "Anna");
    EXPECT_EQ(item->SetPropString(u"LASTNAME", "Berg"), S_OK);
    EXPECT_EQ(Text(*item, u"lastName"), "Berg");
    // One letter too few and one too many: the whole name has to match, not just its beginning.
    EXPECT_EQ(item->SetPropString(u"FirstNam", "x"), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(item->SetPropString(u"FirstNames", "x"), DISP_E_UNKNOWNNAME);
    // Each item type knows its own members, in any case.
    auto calendar = Folder(9);
    std::unique_ptr<CDispCmd> events, event;
    ASSERT_TRUE(GetObject(*calendar, u"Items", &events));
    ASSERT_TRUE(CallObject(*events, u"GetFirst", nullptr, 0, &event));
    EXPECT_EQ(event->SetPropString(u"LOCATION", "Room B"), S_OK);
    EXPECT_EQ(Text(*event, u"location"), "Room B");
    // FirstName was accepted on a contact above, yet an appointment does not know it, so names are
    // looked up per item type.
    EXPECT_EQ(event->SetPropString(u"FirstName", "x"), DISP_E_UNKNOWNNAME);
}

TEST_F(StandInOutlook, SaveCommitsAndNewItemsGetTheirIds) {
    auto item = NewItem(10, 2);
    ASSERT_TRUE(item);
    // Before the first Save the id reads as an empty string; asking for it is not an error.
    EXPECT_EQ(Text(*item, u"EntryID"), "");
    item->SetPropString(u"FirstName", "Dora");
    EXPECT_TRUE(Items(OlFolder::Contacts).empty());  // nothing before Save
    ASSERT_EQ(item->CallMethod(u"Save", nullptr, 0, nullptr), S_OK);
    // Save gives the same object its id, so the caller need not fetch the item again to learn it.
    std::string id = Text(*item, u"EntryID");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(Item(id).Text("FirstName"), "Dora");
    double created = 0;
    EXPECT_EQ(item->GetPropDate(u"CreationTime", &created), 0);
    // OLE dates count days from 30 December 1899, so 40000 falls in July 2009. The check tells a
    // real time stamp from a value left at 0.
    EXPECT_GT(created, 40000.0);

    // A later change of the same object updates the item, it adds none.
    item->SetPropString(u"LastName", "M\xFCller");
    ASSERT_EQ(item->CallMethod(u"Save", nullptr, 0, nullptr), S_OK);
    ASSERT_EQ(Items(OlFolder::Contacts).size(), 1u);
    // The name went in with the single byte FC and is stored as the UTF-8 pair C3 BC.
    EXPECT_EQ(Item(id).Text("LastName"), "M\xC3\xBCller");
    EXPECT_EQ(item->GetPropDate(u"CreationTime", &created), 0);
    EXPECT_GT(created, 40000.0);

    // The item of an entry id; an unknown id or another store's id fails.
    std::unique_ptr<CDispCmd> found;
    ASSERT_TRUE(qb::outlook::GetItemFromID(*m_ns, id.c_str(), m_store.StoreId().c_str(), &found));
    EXPECT_EQ(Text(*found, u"FirstName"), "Dora");
    HRESULT hr = S_OK;
    // The store id may be left null, as the user property test does with an id that exists; here
    // it is the entry id that is unknown.
    EXPECT_FALSE(qb::outlook::GetItemFromID(*m_ns, "0000", nullptr, &found, &hr));
    EXPECT_EQ(hr, MAPI_E_NOT_FOUND);
    // The entry id is good, so this failure comes from the store id alone.
    EXPECT_FALSE(qb::outlook::GetItemFromID(*m_ns, id.c_str(), "OTHER", &found, &hr));
    EXPECT_EQ(hr, MAPI_E_NOT_FOUND);

    // Items.Add makes only the folder's type.
    auto folder = Folder(10);
    std::unique_ptr<CDispCmd> items, other;
    ASSERT_TRUE(GetObject(*folder, u"Items", &items));
    EXPECT_FALSE(CallObject(*items, u"Add", 1, &other, &hr));
    EXPECT_EQ(hr, DISP_E_TYPEMISMATCH);
}

// An Items collection reads the folder when it is walked, a page at a time,
// not when it is made or added to: a walk sees the folder as it is at its
// GetFirst, in either order, with each contact's user properties.
TEST_F(StandInOutlook, ItemsAreReadWhenWalked) {
    auto contacts = Folder(10);
    std::unique_ptr<CDispCmd> items, item;
    ASSERT_TRUE(GetObject(*contacts, u"Items", &items));  // before the folder is filled
    constexpr int kCount = 600;                           // more than two pages
    const int64_t folder = m_store.DefaultFolder(OlFolder::Contacts);
    // One transaction covers all 600 contacts and their properties.
    ASSERT_TRUE(m_store.Begin());
    for (int i = 0; i < kCount; ++i) {
        OlItem add;
        add.type = OlFolder::Contacts;
        add.SetText("FirstName", "N" + std::to_string(i));
        ASSERT_TRUE(m_store.AddItem(folder, &add));
        // Gives a tag to N0, N7, N14 and so on up to N595, 86 contacts in all. With gaps between
        // them, a property that slipped to a neighbouring contact would show up in the walk.
        if (i % 7 == 0) {
            ASSERT_TRUE(m_store.SetUserProperties(add.entryId, {{"Tag", "T" + std::to_string(i)}}));
        }
    }
    ASSERT_TRUE(m_store.Commit());
    // Returns the first names in the order of the walk and checks each contact's user properties
    // on the way. The number in the name tells what to expect: N14 must have the one property T14,
    // N15 none. It overwrites the outer item pointer.
    auto walk = [&](CDispCmd& from) {
        std::vector<std::string> seen;
        for (bool more = CallObject(from, u"GetFirst", nullptr, 0, &item); more;
             more = CallObject(from, u"GetNext", nullptr, 0, &item)) {
            const std::string name = Text(*item, u"FirstName");
            const int i = std::stoi(name.substr(1));
            std::unique_ptr<CDispCmd> props, prop;
            EXPECT_TRUE(GetObject(*item, u"UserProperties", &props));
            int32_t count = -1;
            EXPECT_EQ(props->GetPropInt(u"Count", &count), 0);
            EXPECT_EQ(count, i % 7 == 0 ? 1 : 0) << name;
            if (count == 1 && CallObject(*props, u"Item", 1, &prop)) {
                EXPECT_EQ(Text(*prop, u"Value"), "T" + std::to_string(i));
            }
            seen.push_back(name);
        }
        return seen;
    };
    std::vector<std::string> expected;
    for (int i = 0; i < kCount; ++i) expected.push_back("N" + std::to_string(i));
    // The collection was made while the folder was empty, so finding all 600 contacts shows that
    // it is read at GetFirst.
    EXPECT_EQ(walk(*items), expected);
    // Positions start at 1 but the names at N0, so position 600 is N599.
    ASSERT_TRUE(CallObject(*items, u"Item", kCount, &item));
    EXPECT_EQ(Text(*item, u"FirstName"), "N" + std::to_string(kCount - 1));
    // An item added through the collection is there at the next walk.
    std::unique_ptr<CDispCmd> added;
    ASSERT_TRUE(CallObject(*items, u"Add", 2, &added));
    // 9999 leaves a remainder of 3 when divided by 7, so the walk expects no user property on this
    // contact, and it gets none. Another name must keep to that rule or be given its tag.
    added->SetPropString(u"FirstName", "N9999");
    ASSERT_EQ(added->CallMethod(u"Save", nullptr, 0, nullptr), S_OK);
    expected.push_back("N9999");
    EXPECT_EQ(walk(*items), expected);

    SetItemOrder(ItemOrder::Reversed);
    std::unique_ptr<CDispCmd> reversed;
    ASSERT_TRUE(GetObject(*contacts, u"Items", &reversed));
    // From here on expected is back to front, with the contact added last in first place.
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(walk(*reversed), expected);
    ASSERT_TRUE(CallObject(*reversed, u"Item", 1, &item));
    EXPECT_EQ(Text(*item, u"FirstName"), "N9999");
}

TEST_F(StandInOutlook, DerivedValues) {
    auto appt = NewItem(9, 1);
    // Duration is set before Start, and End follows from both: 22:00 plus 90 minutes is 23:30.
    appt->SetPropInt(u"Duration", 90);
    appt->SetPropDate(u"Start", Ole(2024, 3, 5, 22, 0));
    double end = 0;
    ASSERT_EQ(appt->GetPropDate(u"End", &end), 0);
    EXPECT_NEAR(end, Ole(2024, 3, 5, 23, 30), 1e-6);
    // A put of End keeps Start and changes Duration instead: from 22:00 to 01:00 on the next day
    // is 180 minutes.
    appt->SetPropDate(u"End", Ole(2024, 3, 6, 1, 0));
    int32_t duration = 0;
    ASSERT_EQ(appt->GetPropInt(u"Duration", &duration), 0);
    EXPECT_EQ(duration, 180);
    // The reminder hangs on Start, 30 minutes before 22:00 being 21:30. It works in the other
    // direction too: a reminder time of 20:00 below turns into 120 minutes.
    appt->SetPropInt(u"ReminderMinutesBeforeStart", 30);
    double reminder = 0;
    ASSERT_EQ(appt->GetPropDate(u"ReminderTime", &reminder), 0);
    EXPECT_NEAR(reminder, Ole(2024, 3, 5, 21, 30), 1e-6);
    appt->SetPropDate(u"ReminderTime", Ole(2024, 3, 5, 20, 0));
    int32_t minutes = 0;
    ASSERT_EQ(appt->GetPropInt(u"ReminderMinutesBeforeStart", &minutes), 0);
    EXPECT_EQ(minutes, 120);

    // Asking for the pattern makes the item recur (weekly on its weekday).
    bool recurring = true;
    // This has to be read before GetRecurrencePattern, because that call itself makes the item
    // recur.
    ASSERT_EQ(appt->GetPropBool(u"IsRecurring", &recurring), 0);
    EXPECT_FALSE(recurring);
    std::unique_ptr<CDispCmd> pattern;
    ASSERT_TRUE(CallObject(*appt, u"GetRecurrencePattern", nullptr, 0, &pattern));
    int32_t type = -1, mask = 0;
    pattern->GetPropInt(u"RecurrenceType", &type);
    pattern->GetPropInt(u"DayOfWeekMask", &mask);
    EXPECT_EQ(type, 1);
    // Bit 0 is Sunday, so Tuesday is bit 2 and the mask is 4. The weekday is that of Start, 5
    // March 2024.
    EXPECT_EQ(mask, 1 << 2);  // Tuesday
    ASSERT_EQ(appt->GetPropBool(u"IsRecurring", &recurring), 0);
    EXPECT_TRUE(recurring);
    // Set on the pattern object, but stored by the Save of the appointment, so both share the same
    // unsaved state.
    pattern->SetPropInt(u"RecurrenceType", 0);
    ASSERT_EQ(appt->CallMethod(u"Save", nullptr, 0, nullptr), S_OK);
    OlItem stored = Items(OlFolder::Calendar).at(0);
    EXPECT_EQ(stored.Int("IsRecurring"), 1);
    EXPECT_EQ(stored.Int("RecurrenceType"), 0);
    EXPECT_EQ(stored.Int("Duration"), 180);

    // A note's subject is the first line of its body.
    auto note = NewItem(12, 5);
    note->SetPropString(u"Body", "Call Ann\r\nabout the lease");
    EXPECT_EQ(Text(*note, u"Subject"), "Call Ann");
    bool saved = true;
    ASSERT_EQ(note->GetPropBool(u"Saved", &saved), 0);
    // A put of Body alone marks the note as unsaved; Save turns the flag back.
    EXPECT_FALSE(saved);
    ASSERT_EQ(note->CallMethod(u"Save", nullptr, 0, nullptr), S_OK);
    ASSERT_EQ(note->GetPropBool(u"Saved", &saved), 0);
    EXPECT_TRUE(saved);
    int32_t color = 0;
    ASSERT_EQ(note->GetPropInt(u"Color", &color), 0);
    EXPECT_EQ(color, 1);  // yellow, as Outlook makes a note
}

// A new item reads the store's integer defaults until it holds a value of
// its own: a note is yellow, an item's importance normal, the rest 0.
TEST_F(StandInOutlook, IntegerDefaultsStandUntilTheItemHoldsAValue) {
    // In each row the value set differs from the default. The Importance row sets 0 over a default
    // of 1, which shows that a 0 the item holds counts as a value and does not fall back to the
    // default.
    const struct {
        int folder;
        int type;
        const char16_t* name;
        int32_t before;
        int32_t set;
    } cases[] = {
        {12, 5, u"Color", 1, 3},           {13, 3, u"Importance", 1, 0}, {13, 3, u"PercentComplete", 0, 40},
        {13, 3, u"Sensitivity", 0, 2},     {10, 2, u"Gender", 0, 2},
    };
    for (const auto& c : cases) {
        auto item = NewItem(c.folder, c.type);
        int32_t value = -1;
        ASSERT_EQ(item->GetPropInt(c.name, &value), 0) << c.folder;
        EXPECT_EQ(value, c.before) << c.folder;
        item->SetPropInt(c.name, c.set);
        ASSERT_EQ(item->GetPropInt(c.name, &value), 0) << c.folder;
        EXPECT_EQ(value, c.set) << c.folder;
    }
    int32_t value = -1;
    EXPECT_NE(NewItem(13, 3)->GetPropInt(u"Color", &value), 0);       // a task has no colour
    EXPECT_NE(NewItem(12, 5)->GetPropInt(u"Importance", &value), 0);  // nor a note an importance
}

TEST_F(StandInOutlook, UserPropertiesAreSavedWithTheItem) {
    SeedFile();
    std::unique_ptr<CDispCmd> item, props, prop;
    ASSERT_TRUE(qb::outlook::GetItemFromID(*m_ns, "00000000AAAA000000000000000000000000000001", nullptr, &item));
    ASSERT_TRUE(GetObject(*item, u"UserProperties", &props));
    int32_t count = 0;
    ASSERT_EQ(props->GetPropInt(u"Count", &count), 0);
    EXPECT_EQ(count, 1);
    ASSERT_TRUE(CallObject(*props, u"Find", "anrede", &prop));
    EXPECT_EQ(Text(*prop, u"Value"), "Frau");
    EXPECT_FALSE(CallObject(*props, u"Find", "Kunde", &prop));  // Nothing
    ASSERT_TRUE(CallObject(*props, u"Add", "Kunde", &prop));
    ASSERT_EQ(prop->SetPropString(u"Value", "ja"), S_OK);
    EXPECT_EQ(prop->SetPropString(u"Name", "x"), DISP_E_MEMBERNOTFOUND);
    // The property added above is so far known only to the item object; the store still has the
    // one it began with.
    EXPECT_EQ(m_store.UserProperties("00000000AAAA000000000000000000000000000001").size(), 1u);
    ASSERT_EQ(item->CallMethod(u"Save", nullptr, 0, nullptr), S_OK);
    auto stored = m_store.UserProperties("00000000AAAA000000000000000000000000000001");
    ASSERT_EQ(stored.size(), 2u);
    // The new property is stored after the one that was there, so its index is 1.
    EXPECT_EQ(stored[1], (std::pair<std::string, std::string>("Kunde", "ja")));
}

TEST_F(StandInOutlook, JournalFailuresAndCounters) {
    // The fixture already holds an application and a namespace, so the total is only compared with
    // this starting count. TaskItem can be counted exactly, since no other task is alive.
    int before = LiveObjects();
    auto item = NewItem(13, 3);
    EXPECT_EQ(LiveObjects("TaskItem"), 1);
    EXPECT_GT(LiveObjects(), before);
    ClearJournal();
    item->SetPropString(u"Subject", "Pay rent");
    item->SetPropBool(u"Complete", true);
    item->SetPropDate(u"DueDate", Ole(2025, 6, 30));
    // The member is given in lower case and still stops Save, so failures are matched without
    // regard to case.
    FailMember("save", static_cast<HRESULT>(0x80070005u));
    EXPECT_EQ(item->CallMethod(u"Save", nullptr, 0, nullptr), static_cast<HRESULT>(0x80070005u));
    EXPECT_TRUE(Items(OlFolder::Tasks).empty());
    ClearFailures();
    EXPECT_EQ(item->CallMethod(u"Save", nullptr, 0, nullptr), S_OK);
    // Save appears twice because the failed call is recorded as well. Booleans are written as
    // words and dates as month/day/year.
    EXPECT_EQ(Writes("TaskItem"), (std::vector<std::string>{"Subject=Pay rent", "Complete=True",
                                                             "DueDate=6/30/2025", "Save", "Save"}));
    const auto& journal = Journal();
    ASSERT_EQ(journal.size(), 5u);
    // The number field keeps the date at full precision beside its text, so it can be compared
    // exactly.
    EXPECT_EQ(journal[2].number, Ole(2025, 6, 30));
    // Entry 3 is the first Save, after the three puts, and carries the error it returned.
    EXPECT_EQ(journal[3].hr, static_cast<HRESULT>(0x80070005u));
    // Dropping the last reference must destroy the object; a count above 0 would mean that a
    // reference had leaked.
    item.reset();
    EXPECT_EQ(LiveObjects("TaskItem"), 0);
}

}  // namespace
