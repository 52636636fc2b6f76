// The stand-in ACT! database: what the ACT! agent programs read and write in
// place of ACT!, an SQLite file under the ".pad" name the programs are given.
//
// The agents open a database that is there (a wrong path never makes an empty
// one); only the seed tool makes new ones. The default database, the one the
// programs propose, lies below the user's documents
// (common/ACT/ACTDatabase.h).
//
// Schema (text is UTF-8; dates are OLE dates, REAL days since 1899-12-30, 0
// meaning none; flags are INTEGER 0 or 1). Every item table has an
// "ID INTEGER PRIMARY KEY AUTOINCREMENT" and a "RecordID TEXT UNIQUE" (32
// hexadecimal digits, made when the item is added):
//
//   StoreInfo(Key TEXT PRIMARY KEY, Value TEXT)  "Kind" = "ACT! database",
//           "SchemaVersion" = "1"
//   Users(UserID INTEGER PRIMARY KEY, UserName TEXT UNIQUE (without regard to
//           case), PasswordHash TEXT (libsodium's password hash string; no
//           password is kept))
//   Contacts: one column per field of the ACT! contact field table, named
//           by the field's name without blanks and other signs
//           ("BusinessPhone", "BusinessPhoneExtension", "BusinessAddress1",
//           "BusinessEmail", "IsPrivate", ...)
//   Activities(Type, Description, Location, Notes, Start, End, Created,
//           Edited, Priority, RecurKind, RecurSubKind, RecurValue,
//           RecurInterval, RecurWeekIndex, RecurMonth, RecurEnd, Private,
//           AllDay)   the calendar; Type 0 appointment, 1 meeting, 2 call,
//           3 to-do; the recurrence as the ACT! calendar record holds it
//   ToDos(Description, Regarding, Notes, Priority (0 high, 1 normal, 2 low),
//           Completed, Private, Due, Created, Edited)
//   Opportunities(Name, Regarding, Notes, Stage, Probability (percent),
//           Amount, Status (0 open, 1 won, 2 lost), CloseDate, Private,
//           Created, Edited)
//   Notes(CreateUser, EditUser, ManageUser, Text, Private, Created, Edited)
//
// Changes go through SQLite transactions, so a database is never left
// half-written.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/ACT/records/CxACTRecords.h"
#include "standins/agentkit/SqliteStore.h"

namespace qb::standin {

// A contact: the value of field id i at index i - 1 (texts in text, flags
// and dates in number).
struct ActContact {
    int64_t id = 0;
    std::array<std::string, qb::act::kAddrFieldCount> text;
    std::array<double, qb::act::kAddrFieldCount> number{};
    std::string& Text(int32_t field) { return text[static_cast<size_t>(field - 1)]; }
    const std::string& Text(int32_t field) const { return text[static_cast<size_t>(field - 1)]; }
    double& Number(int32_t field) { return number[static_cast<size_t>(field - 1)]; }
    double Number(int32_t field) const { return number[static_cast<size_t>(field - 1)]; }
};

struct ActActivity {
    int64_t id = 0;
    std::string recordId, description, location, notes;
    int32_t type = 0;
    double start = 0, end = 0, created = 0, edited = 0;
    int32_t priority = 1;
    int32_t recurKind = 0, recurSubKind = 0, recurValue = 0, recurInterval = 0, recurWeekIndex = 0, recurMonth = 0;
    double recurEnd = 0;
    bool isPrivate = false, allDay = false;
};

struct ActToDo {
    int64_t id = 0;
    std::string recordId, description, regarding, notes;
    int32_t priority = 1;
    bool completed = false, isPrivate = false;
    double due = 0, created = 0, edited = 0;
};

struct ActOpportunity {
    int64_t id = 0;
    std::string recordId, name, regarding, notes, stage;
    int32_t probability = 0, amount = 0, status = 0;
    double closeDate = 0, created = 0, edited = 0;
    bool isPrivate = false;
};

struct ActNote {
    int64_t id = 0;
    std::string recordId, createUser, editUser, manageUser, text;
    bool isPrivate = false;
    double created = 0, edited = 0;
};

// The column of a contact field: its name without blanks and signs.
std::string ContactColumn(const char* fieldName);

class ActStore : public SqliteStore {
public:
    // The default database when there is one, else "Quellbright.pad" in the
    // folder a new default database goes (common/ACT/ACTDatabase.h).
    static std::string DefaultPath();

    // Opens a database, making the file, its folder and the schema when
    // missing (the seed tool).
    bool Open(const std::string& path);
    // Opens a database that is there and is an ACT! database (the agents);
    // false, with the reason, for anything else. Nothing is created.
    bool OpenExisting(const std::string& path);

    // Empties the database: users and items.
    bool Reset();

    // Adds a user with the hash of the password, or without a password
    // (an empty one); refused: an empty name or a name the database has.
    bool AddUser(const std::string& name, const std::string& password);
    // The user's name as the database holds it when name and password are
    // right; empty otherwise (a wrong password, an unknown or empty name).
    std::string CheckUser(const std::string& name, const std::string& password);
    std::vector<std::string> Users();

    // Items in the order they were added; the item of a record ID (false
    // when there is none); add (sets id and record ID) and save (by id).
    std::vector<ActContact> Contacts();
    bool GetContact(const std::string& recordId, ActContact* item);
    bool AddContact(ActContact* item);
    bool SaveContact(const ActContact& item);

    std::vector<ActActivity> Activities();
    bool GetActivity(const std::string& recordId, ActActivity* item);
    bool AddActivity(ActActivity* item);
    bool SaveActivity(const ActActivity& item);

    std::vector<ActToDo> ToDos();
    bool GetToDo(const std::string& recordId, ActToDo* item);
    bool AddToDo(ActToDo* item);
    bool SaveToDo(const ActToDo& item);

    std::vector<ActOpportunity> Opportunities();
    bool GetOpportunity(const std::string& recordId, ActOpportunity* item);
    bool AddOpportunity(ActOpportunity* item);
    bool SaveOpportunity(const ActOpportunity& item);

    std::vector<ActNote> Notes();
    bool GetNote(const std::string& recordId, ActNote* item);
    bool AddNote(ActNote* item);
    bool SaveNote(const ActNote& item);

private:
    bool CreateSchema();
};

}  // namespace qb::standin
