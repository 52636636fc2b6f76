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

class GoogleStore : public SqliteStore {
public:

    // $QB_GOOGLE_STORE, else the default below the user's data folder.
    static std::string DefaultPath();

    // Opens the store, creating the file, its folder and its schema when
    // missing.
    bool Open(const std::string& path);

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

private:
    bool CreateSchema();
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
