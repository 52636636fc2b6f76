// The stand-in Google account store: what the Google agent programs read and
// write in place of Google, kept in SQLite.
//
// Where: $QB_GOOGLE_STORE, else "torvane/GoogleStandIn/Google.db" below the
// user's data folder.
//
// Schema (text is UTF-8; dates are OLE dates, REAL days since 1899-12-30, 0
// meaning none; flags are INTEGER 0 or 1):
//
//   StoreInfo(Key TEXT PRIMARY KEY, Value TEXT)     "SchemaVersion" = "1"
//   Accounts(AccountID INTEGER PRIMARY KEY, Email TEXT UNIQUE (without regard
//           to case), PasswordHash TEXT (libsodium's password hash string; no
//           password is kept), Name TEXT)
//   Contacts(ContactID INTEGER PRIMARY KEY AUTOINCREMENT, AccountID,
//           GivenName, AdditionalName, FamilyName, FullName, Nickname,
//           OrgName, OrgTitle, PrimaryEmail, PrimaryPhone, PrimaryWebsite,
//           PrimaryIM, Notes, GroupName, Created, Updated)
//   ContactValues(ContactID, Kind, Position, Type, Label, Value, DateValue,
//           PRIMARY KEY(ContactID, Kind, Position))
//       The contact's lists in order: Kind "email", "phone", "website", "im",
//       "relation" (Type the type code, Value the text), "custom" (Label and
//       Value), "date" (Type and DateValue).
//   ContactAddresses(ContactID, Position, Type, Street, POBox, Neighborhood,
//           City, Region, PostalCode, Country, PRIMARY KEY(ContactID, Position))
//   Tasks(TaskID INTEGER PRIMARY KEY AUTOINCREMENT, AccountID, Title, Notes,
//           Due, Priority, Completed, Created, Updated)
//   Notes(NoteID INTEGER PRIMARY KEY AUTOINCREMENT, AccountID, Title, Body,
//           Created, Updated)
//   Calendars(CalendarID INTEGER PRIMARY KEY AUTOINCREMENT, AccountID,
//           Identifier TEXT UNIQUE, Title, Summary, TimeZone, IsPrimary,
//           Position)
//   Events(EventID INTEGER PRIMARY KEY AUTOINCREMENT, CalendarID, Uid, Title,
//           Location, Description, Category, Start, End, AllDay, Visibility,
//           Status, Recurrence, Created, Updated)
//   EventReminders(EventID, Position, Method, Lead, Unit,
//           PRIMARY KEY(EventID, Position))
// The type codes are those of the Google records
// (common/google/records/CxGRecords.h). Every row belongs to one account;
// removing an account removes what belongs to it.
//
// Changes go through SQLite transactions, so a store is never left
// half-written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "standins/agentkit/SqliteStore.h"

namespace qb::standin {

struct GTyped {
    int32_t type = 0;
    std::string value;
};

struct GAddress {
    int32_t type = 0;
    std::string street, poBox, neighborhood, city, region, postalCode, country;
    bool Empty() const;
};

struct GCustom {
    std::string label, value;
};

struct GDate {
    int32_t type = 0;
    double date = 0;
};

struct GContact {
    int64_t id = 0;
    std::string givenName, additionalName, familyName, fullName, nickname, orgName, orgTitle;
    std::vector<GTyped> emails, phones, websites, ims, relations;
    std::string primaryEmail, primaryPhone, primaryWebsite, primaryIM;
    std::vector<GAddress> addresses;
    std::vector<GCustom> customs;
    std::vector<GDate> dates;
    std::string notes, group;
    double created = 0, updated = 0;
};

struct GTask {
    int64_t id = 0;
    std::string title, notes;
    double due = 0;
    int32_t priority = 0;
    bool completed = false;
    double created = 0, updated = 0;
};

struct GNote {
    int64_t id = 0;
    std::string title, body;
    double created = 0, updated = 0;
};

// A calendar of an account. Identifier is the calendar's id (unique in the
// store); the primary calendar (at most one an account) comes first in the
// account's list, the others by position.
struct GCalendar {
    int64_t id = 0;
    std::string identifier, title, summary, timeZone;
    bool primary = false;
    int32_t position = 0;
};

struct GReminder {
    int32_t method = 0, lead = 0, unit = 0;
};

// An event of a calendar. Recurrence is the event's recurrence text, kept as
// it was given.
struct GEvent {
    int64_t id = 0;
    int64_t calendar = 0;  // the calendar's row id
    std::string uid, title, location, description, category, recurrence;
    double start = 0, end = 0;
    bool allDay = false;
    int32_t visibility = 0, status = 0;
    std::vector<GReminder> reminders;  // up to three
    double created = 0, updated = 0;
};

class GoogleStore : public SqliteStore {
public:

    // $QB_GOOGLE_STORE, else the default below the user's data folder.
    static std::string DefaultPath();

    // Opens the store, creating the file, its folder and its schema when
    // missing.
    bool Open(const std::string& path);
    // Opens a store that is there (the agents): a missing file, or one that
    // holds no Google store (an empty or unrelated SQLite file), is refused
    // and left as it is.
    bool OpenExisting(const std::string& path);

    // Empties the store: every account and everything of it.
    bool Reset();

    // Adds an account with the hash of its password (refused: an empty
    // e-mail or password, or an e-mail the store has).
    bool AddAccount(const std::string& email, const std::string& password, const std::string& name, int64_t* id);
    // The id of the account whose e-mail and password these are; 0 when
    // there is none (a wrong password, an unknown or empty e-mail).
    int64_t CheckAccount(const std::string& email, const std::string& password);
    // The id of an account by e-mail (without regard to case); 0 when none.
    int64_t AccountId(const std::string& email);

    // Items of an account, in the order they were added.
    std::vector<GContact> Contacts(int64_t account);
    std::vector<GTask> Tasks(int64_t account);
    std::vector<GNote> Notes(int64_t account);
    // One item of the account; false when the account has none of that id.
    bool GetContact(int64_t account, int64_t id, GContact* contact);
    bool GetTask(int64_t account, int64_t id, GTask* task);
    bool GetNote(int64_t account, int64_t id, GNote* note);
    // Adds the item, setting its id and both time stamps.
    bool AddContact(int64_t account, GContact* contact);
    bool AddTask(int64_t account, GTask* task);
    bool AddNote(int64_t account, GNote* note);
    // Writes the item over the stored one of its id and stamps its
    // modification time; false when the account has none of that id.
    bool SaveContact(int64_t account, GContact* contact);
    bool SaveTask(int64_t account, GTask* task);
    bool SaveNote(int64_t account, GNote* note);

    // The account's calendars: the primary one first, then by position.
    std::vector<GCalendar> Calendars(int64_t account);
    // Adds a calendar (refused: an empty or used identifier, a second
    // primary calendar); sets its row id.
    bool AddCalendar(int64_t account, GCalendar* calendar);
    // The row id of the account's calendar with that identifier (without
    // regard to case); the empty identifier is the primary calendar. 0 when
    // there is none.
    int64_t CalendarRow(int64_t account, const std::string& identifier);
    // The row id of the calendar with that identifier, of any account
    // (without regard to case); 0 when there is none.
    int64_t CalendarRowOf(const std::string& identifier);
    // The calendar of a row id, when it is the account's.
    bool GetCalendar(int64_t account, int64_t row, GCalendar* calendar);

    // The events of a calendar (row id), in the order they were added.
    std::vector<GEvent> Events(int64_t calendar);
    // One event of the account; false when it has none of that id.
    bool GetEvent(int64_t account, int64_t id, GEvent* event);
    // Adds the event to its calendar, setting its id, its uid (when empty)
    // and both time stamps.
    bool AddEvent(GEvent* event);
    // Writes the event over the stored one of its id (its calendar stays)
    // and stamps its modification time; false when the account has none of
    // that id.
    bool SaveEvent(int64_t account, GEvent* event);

private:
    bool CreateSchema();
    bool WriteReminders(const GEvent& event);
    bool ReadReminders(GEvent* event);
    bool WriteContactLists(const GContact& contact);
    bool ReadContactLists(GContact* contact);
    bool Owns(const char* table, const char* idColumn, int64_t account, int64_t id);
};

// The formatted form of an address: street; city, region and postal code;
// country; one per line, empty parts left out.
std::string FormatAddress(const GAddress& address);

// The type codes of a kind of typed value by name ("home", "work", "mobile",
// "gtalk", "birthday", "spouse", ...): kind is "email", "address", "phone",
// "website", "im", "date" or "relation". 0 when the name is not one of them.
int32_t TypeCodeOf(const std::string& kind, const std::string& name);

}  // namespace qb::standin
