/*
 * Keeps accounts with their contacts, tasks, notes, calendars and events in one SQLite file. An
 * open call comes first: it turns on foreign keys, which the cascading deletes depend on, and
 * creates or checks the tables. An e-mail address then gives an account id, and that id keeps
 * reads and saves of single items within the account. Row helpers match columns and parameters to
 * struct members by position, while contact lists and event reminders sit in child tables that are
 * rewritten whole. Adds and saves open no transaction themselves, so a caller that needs several
 * statements to succeed or fail together must hold one.
 */
#include "standins/google/GoogleStore.h"

#include <sqlite3.h>

#include <cstring>

#include "common/google/records/CxGRecords.h"
#include "platform/win/env.h"
#include "platform/win/files.h"
#include "platform/win/shell.h"
#include "platform/win/strutil.h"
#include "standins/agentkit/AgentSession.h"
#include "standins/agentkit/PasswordHash.h"
#include "standins/agentkit/SqliteStmt.h"

namespace qb::standin {
namespace {

// CreateSchema runs these in order on each Open. IF NOT EXISTS and OR IGNORE make a repeated run
// leave existing tables and values alone, so a column added to one of these texts does not reach a
// table that is already there. Where AUTOINCREMENT is used, the id of a deleted row is not handed
// out again. ON DELETE CASCADE ties each child row to its owner.
const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS StoreInfo(Key TEXT PRIMARY KEY, Value TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS Accounts(AccountID INTEGER PRIMARY KEY, Email TEXT NOT NULL UNIQUE COLLATE NOCASE, "
    "PasswordHash TEXT NOT NULL, Name TEXT NOT NULL DEFAULT '')",
    "CREATE TABLE IF NOT EXISTS Contacts(ContactID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "AccountID INTEGER NOT NULL REFERENCES Accounts(AccountID) ON DELETE CASCADE, "
    "GivenName TEXT NOT NULL DEFAULT '', AdditionalName TEXT NOT NULL DEFAULT '', FamilyName TEXT NOT NULL DEFAULT '', "
    "FullName TEXT NOT NULL DEFAULT '', Nickname TEXT NOT NULL DEFAULT '', OrgName TEXT NOT NULL DEFAULT '', "
    "OrgTitle TEXT NOT NULL DEFAULT '', PrimaryEmail TEXT NOT NULL DEFAULT '', PrimaryPhone TEXT NOT NULL DEFAULT '', "
    "PrimaryWebsite TEXT NOT NULL DEFAULT '', PrimaryIM TEXT NOT NULL DEFAULT '', Notes TEXT NOT NULL DEFAULT '', "
    "GroupName TEXT NOT NULL DEFAULT '', Created REAL NOT NULL DEFAULT 0, Updated REAL NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS ContactValues(ContactID INTEGER NOT NULL REFERENCES Contacts(ContactID) "
    "ON DELETE CASCADE, Kind TEXT NOT NULL, Position INTEGER NOT NULL, Type INTEGER NOT NULL DEFAULT 0, "
    "Label TEXT NOT NULL DEFAULT '', Value TEXT NOT NULL DEFAULT '', DateValue REAL NOT NULL DEFAULT 0, "
    "PRIMARY KEY(ContactID, Kind, Position))",
    "CREATE TABLE IF NOT EXISTS ContactAddresses(ContactID INTEGER NOT NULL REFERENCES Contacts(ContactID) "
    "ON DELETE CASCADE, Position INTEGER NOT NULL, Type INTEGER NOT NULL DEFAULT 0, "
    "Street TEXT NOT NULL DEFAULT '', POBox TEXT NOT NULL DEFAULT '', Neighborhood TEXT NOT NULL DEFAULT '', "
    "City TEXT NOT NULL DEFAULT '', Region TEXT NOT NULL DEFAULT '', PostalCode TEXT NOT NULL DEFAULT '', "
    "Country TEXT NOT NULL DEFAULT '', PRIMARY KEY(ContactID, Position))",
    "CREATE TABLE IF NOT EXISTS Tasks(TaskID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "AccountID INTEGER NOT NULL REFERENCES Accounts(AccountID) ON DELETE CASCADE, Title TEXT NOT NULL DEFAULT '', "
    "Notes TEXT NOT NULL DEFAULT '', Due REAL NOT NULL DEFAULT 0, Priority INTEGER NOT NULL DEFAULT 0, "
    "Completed INTEGER NOT NULL DEFAULT 0, Created REAL NOT NULL DEFAULT 0, Updated REAL NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS Notes(NoteID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "AccountID INTEGER NOT NULL REFERENCES Accounts(AccountID) ON DELETE CASCADE, Title TEXT NOT NULL DEFAULT '', "
    "Body TEXT NOT NULL DEFAULT '', Created REAL NOT NULL DEFAULT 0, Updated REAL NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS Calendars(CalendarID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "AccountID INTEGER NOT NULL REFERENCES Accounts(AccountID) ON DELETE CASCADE, Identifier TEXT NOT NULL UNIQUE COLLATE NOCASE, "
    "Title TEXT NOT NULL DEFAULT '', Summary TEXT NOT NULL DEFAULT '', TimeZone TEXT NOT NULL DEFAULT '', "
    "IsPrimary INTEGER NOT NULL DEFAULT 0, Position INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS Events(EventID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "CalendarID INTEGER NOT NULL REFERENCES Calendars(CalendarID) ON DELETE CASCADE, Uid TEXT NOT NULL DEFAULT '', "
    "Title TEXT NOT NULL DEFAULT '', Location TEXT NOT NULL DEFAULT '', Description TEXT NOT NULL DEFAULT '', "
    "Category TEXT NOT NULL DEFAULT '', Start REAL NOT NULL DEFAULT 0, End REAL NOT NULL DEFAULT 0, "
    "AllDay INTEGER NOT NULL DEFAULT 0, Visibility INTEGER NOT NULL DEFAULT 0, Status INTEGER NOT NULL DEFAULT 0, "
    "Recurrence TEXT NOT NULL DEFAULT '', Created REAL NOT NULL DEFAULT 0, Updated REAL NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS EventReminders(EventID INTEGER NOT NULL REFERENCES Events(EventID) "
    "ON DELETE CASCADE, Position INTEGER NOT NULL, Method INTEGER NOT NULL DEFAULT 0, Lead INTEGER NOT NULL DEFAULT 0, "
    "Unit INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(EventID, Position))",
    "INSERT OR IGNORE INTO StoreInfo(Key, Value) VALUES('SchemaVersion', '1')",
};

// The typed lists of a contact and their kinds in ContactValues.
struct TypedList {
    // Stored as text in ContactValues.Kind, so renaming one cuts off the rows already written
    // under the old word.
    const char* kind;
    // A pointer to the member of GContact, which lets reading and writing share one loop instead
    // of a branch for each list.
    std::vector<GTyped> GContact::*list;
};
// ReadContactLists and WriteContactLists both walk this table, so an entry added here is both
// stored and loaded. Custom fields and dates are handled apart because their rows use Label or
// DateValue, which these lists leave blank.
constexpr TypedList kTypedLists[] = {{"email", &GContact::emails},
                                     {"phone", &GContact::phones},
                                     {"website", &GContact::websites},
                                     {"im", &GContact::ims},
                                     {"relation", &GContact::relations}};

// One type word within one kind. The same word can stand under several kinds with a code for each,
// as "home" does for e-mail, address, phone and website, so a lookup needs both parts.
struct TypeName {
    const char* kind;
    const char* name;
    int32_t code;
};
constexpr TypeName kTypeNames[] = {
    {"email", "home", GAPP_EMAIL_HOME},        {"email", "work", GAPP_EMAIL_WORK},
    {"email", "other", GAPP_EMAIL_OTHER},      {"address", "home", GAPP_ADDR_HOME},
    {"address", "work", GAPP_ADDR_WORK},       {"address", "other", GAPP_ADDR_OTHER},
    {"phone", "home", GAPP_PHONE_HOME},        {"phone", "work", GAPP_PHONE_WORK},
    {"phone", "mobile", GAPP_PHONE_MOBILE},    {"phone", "homefax", GAPP_PHONE_HOME_FAX},
    {"phone", "workfax", GAPP_PHONE_WORK_FAX}, {"phone", "pager", GAPP_PHONE_PAGER},
    {"phone", "other", GAPP_PHONE_OTHER},      {"website", "home", GAPP_WEB_HOME},
    {"website", "work", GAPP_WEB_WORK},        {"website", "homepage", GAPP_WEB_HOME_PAGE},
    {"website", "ftp", GAPP_WEB_FTP},          {"website", "blog", GAPP_WEB_BLOG},
    {"website", "profile", GAPP_WEB_PROFILE},  {"website", "other", GAPP_WEB_OTHER},
    {"im", "gtalk", GAPP_IM_GTALK},            {"im", "aim", GAPP_IM_AIM},
    {"im", "yahoo", GAPP_IM_YAHOO},            {"im", "skype", GAPP_IM_SKYPE},
    {"im", "qq", GAPP_IM_QQ},                  {"im", "msn", GAPP_IM_MSN},
    {"im", "icq", GAPP_IM_ICQ},                {"im", "jabber", GAPP_IM_JABBER},
    {"date", "birthday", GAPP_DATE_BIRTHDAY},  {"date", "anniversary", GAPP_DATE_ANNIVERSARY},
    {"date", "other", GAPP_DATE_OTHER},        {"relation", "spouse", GAPP_REL_SPOUSE},
    {"relation", "mother", GAPP_REL_MOTHER},   {"relation", "father", GAPP_REL_FATHER},
    {"relation", "manager", GAPP_REL_MANAGER}, {"relation", "assistant", GAPP_REL_ASSISTANT},
};

}  // namespace

// The type is not part of the test: an address with a type but no text still counts as empty.
bool GAddress::Empty() const {
    return street.empty() && poBox.empty() && neighborhood.empty() && city.empty() && region.empty() &&
           postalCode.empty() && country.empty();
}

// Builds the address as lines joined by '\n', in the order street, box, neighborhood, town line,
// country. Absent parts leave no blank line, there is no newline at the end, and an empty address
// gives an empty string.
std::string FormatAddress(const GAddress& a) {
    std::string lines;
    // The separator goes in front of a line, and then only when something was written before it,
    // so it does not matter which part turns out to be the first or the last.
    auto line = [&lines](const std::string& text) {
        if (text.empty()) return;
        if (!lines.empty()) lines += '\n';
        lines += text;
    };
    line(a.street);
    line(a.poBox);
    line(a.neighborhood);
    // City, region and postal code share one line, and each separator appears only if something
    // stands to its left. Springfield, IL and 62701 give "Springfield, IL 62701"; without the city
    // the line is "IL 62701", and with the postal code alone it is "62701".
    std::string town = a.city;
    if (!a.region.empty()) town += (town.empty() ? "" : ", ") + a.region;
    if (!a.postalCode.empty()) town += (town.empty() ? "" : " ") + a.postalCode;
    line(town);
    line(a.country);
    return lines;
}

// Scans the table for the first entry with this kind and name. The name is compared without regard
// to case, the kind exactly: "email" with "Work" finds a code, "Email" with "work" does not.
int32_t TypeCodeOf(const std::string& kind, const std::string& name) {
    for (const TypeName& t : kTypeNames) {
        if (kind == t.kind && qb::EqualsNoCase(name, t.name)) return t.code;
    }
    // An unknown kind or name is reported through this value alone; no error text is set.
    return 0;
}

// A non-empty QB_GOOGLE_STORE is taken as the complete path of the database file, not as a folder.
// Otherwise the path is built below the user's application data folder.
std::string GoogleStore::DefaultPath() {
    std::string path = qb::env::Get("QB_GOOGLE_STORE");
    if (!path.empty()) return path;
    char folder[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, 0, folder);
    return qb::fs::Join(qb::fs::Join(qb::fs::Join(folder, "torvane"), "GoogleStandIn"), "Google.db");
}

bool GoogleStore::Open(const std::string& path) {
    return OpenFile(path, [this] { return Exec("PRAGMA foreign_keys = ON") && CreateSchema(); });
}

// Unlike Open, this adds no tables: a database without the expected ones is refused instead of
// being turned into an empty store.
bool GoogleStore::OpenExisting(const std::string& path) {
    return OpenFile(
        path,
        [this] {
            // Counts how many of the seven named tables exist, so the number compared below must
            // change together with this list. ContactValues, ContactAddresses and EventReminders
            // are not among the names, and their absence is not noticed here.
            Stmt st(m_db,
                    "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                    "('StoreInfo', 'Accounts', 'Contacts', 'Tasks', 'Notes', 'Calendars', 'Events')");
            if (st.Ok() && st.Step() == SQLITE_ROW && st.Int(0) == 7) return Exec("PRAGMA foreign_keys = ON");
            m_error = "the file holds no Google store";
            return false;
        },
        false);
}

// Runs the whole schema in one transaction, so a failing statement leaves no half-built set of
// tables behind.
bool GoogleStore::CreateSchema() {
    // IMMEDIATE takes the write lock at the start, so a second process opening the same file waits
    // or fails here and not halfway through the statements.
    if (!Exec("BEGIN IMMEDIATE")) return false;
    for (const char* sql : kSchema) {
        if (!Exec(sql)) {
            // The message is copied first because the ROLLBACK goes through Exec too and could
            // replace it.
            std::string error = m_error;
            Exec("ROLLBACK");
            m_error = "Cannot create the store schema: " + error;
            return false;
        }
    }
    return Exec("COMMIT");
}

// Empties the store by deleting the accounts alone; contacts, tasks, notes, calendars, events and
// their child rows go with them through the cascades. This works only while foreign keys are on
// for the connection. StoreInfo keeps its rows.
bool GoogleStore::Reset() {
    if (!Begin()) return false;
    // sqlite_sequence is where SQLite remembers the highest AUTOINCREMENT id of each table.
    // Clearing it makes numbering start at 1 again, so a refilled store gets the same ids as a new
    // one.
    bool ok = Exec("DELETE FROM Accounts") && Exec("DELETE FROM sqlite_sequence");
    if (!ok) {
        Rollback();
        return false;
    }
    return Commit();
}

// ---- accounts ---------------------------------------------------------------

bool GoogleStore::AddAccount(const std::string& email, const std::string& password, const std::string& name,
                             int64_t* id) {
    // The table would accept empty text, since NOT NULL does not exclude it, so the check has to
    // be made here.
    if (email.empty() || password.empty()) {
        m_error = "An account needs an e-mail address and a password.";
        return false;
    }
    std::string hash;
    // Hashing comes before the insert, so a failure leaves no row, and its reason goes straight
    // into m_error.
    if (!HashPassword(password, &hash, &m_error)) return false;
    Stmt st(m_db, "INSERT INTO Accounts(Email, PasswordHash, Name) VALUES(?1, ?2, ?3)");
    st.Bind(1, email);
    st.Bind(2, hash);
    st.Bind(3, name);
    if (!st.Done()) return Fail("Cannot add the account " + email);
    if (id) *id = sqlite3_last_insert_rowid(m_db);
    return true;
}

// Gives 0 when there is no such account or the store is not open; SQLite numbers rows from 1 when
// it picks the id, so 0 is free to mean "none". The comparison follows the NOCASE collation
// declared for the column.
int64_t GoogleStore::AccountId(const std::string& email) {
    if (!m_db || email.empty()) return 0;
    Stmt st(m_db, "SELECT AccountID FROM Accounts WHERE Email = ?1");
    st.Bind(1, email);
    return st.Ok() && st.Step() == SQLITE_ROW ? st.Int(0) : 0;
}

// Gives the account id when the password matches the stored hash. An unknown address and a wrong
// password both give 0 and set no message, so the caller cannot tell them apart.
int64_t GoogleStore::CheckAccount(const std::string& email, const std::string& password) {
    if (!m_db || email.empty()) return 0;
    Stmt st(m_db, "SELECT AccountID, PasswordHash FROM Accounts WHERE Email = ?1");
    st.Bind(1, email);
    if (!st.Ok() || st.Step() != SQLITE_ROW) return 0;
    if (!VerifyPassword(st.Text(1), password)) return 0;
    return st.Int(0);
}

// Tells whether the row exists and belongs to the account. The save methods need this because
// their UPDATE matches on the item's id alone, and an UPDATE that matches no row still succeeds in
// SQLite.
bool GoogleStore::Owns(const char* table, const char* idColumn, int64_t account, int64_t id) {
    // SQLite can bind values but not table or column names, so these are joined into the text.
    // They must be fixed names from the code, as in the calls below, and not input.
    Stmt st(m_db, std::string("SELECT 1 FROM ") + table + " WHERE " + idColumn + " = ?1 AND AccountID = ?2");
    st.Bind(1, id);
    st.Bind(2, account);
    return st.Ok() && st.Step() == SQLITE_ROW;
}

// ---- contacts ---------------------------------------------------------------

namespace {

// The order is a contract with ContactFrom, which reads by index. A column put in the middle
// shifts all the indexes after it.
constexpr const char* kContactColumns =
    "ContactID, GivenName, AdditionalName, FamilyName, FullName, Nickname, OrgName, OrgTitle, PrimaryEmail, "
    "PrimaryPhone, PrimaryWebsite, PrimaryIM, Notes, GroupName, Created, Updated";

// Fills the contact's own columns and leaves its lists empty; ReadContactLists adds those in a
// second step.
GContact ContactFrom(const Stmt& st) {
    GContact c;
    c.id = st.Int(0);
    c.givenName = st.Text(1);
    c.additionalName = st.Text(2);
    c.familyName = st.Text(3);
    c.fullName = st.Text(4);
    c.nickname = st.Text(5);
    c.orgName = st.Text(6);
    c.orgTitle = st.Text(7);
    c.primaryEmail = st.Text(8);
    c.primaryPhone = st.Text(9);
    c.primaryWebsite = st.Text(10);
    c.primaryIM = st.Text(11);
    c.notes = st.Text(12);
    c.group = st.Text(13);
    c.created = st.Real(14);
    c.updated = st.Real(15);
    return c;
}

// Binds ?1 to ?15 in the order of kContactColumns without the id. Both the INSERT and the UPDATE
// number their parameters to fit and keep ?16 for themselves: the account in one, the contact id
// in the other.
void BindContact(Stmt& st, const GContact& c) {
    st.Bind(1, c.givenName);
    st.Bind(2, c.additionalName);
    st.Bind(3, c.familyName);
    st.Bind(4, c.fullName);
    st.Bind(5, c.nickname);
    st.Bind(6, c.orgName);
    st.Bind(7, c.orgTitle);
    st.Bind(8, c.primaryEmail);
    st.Bind(9, c.primaryPhone);
    st.Bind(10, c.primaryWebsite);
    st.Bind(11, c.primaryIM);
    st.Bind(12, c.notes);
    st.Bind(13, c.group);
    st.Bind(14, c.created);
    st.Bind(15, c.updated);
}

}  // namespace

// Appends to the lists without clearing them, so the contact must come fresh from ContactFrom; a
// second call on the same object would double the entries. Position restores the order in which
// each list was written.
bool GoogleStore::ReadContactLists(GContact* c) {
    Stmt values(m_db, "SELECT Kind, Type, Label, Value, DateValue FROM ContactValues WHERE ContactID = ?1 "
                      "ORDER BY Kind, Position");
    values.Bind(1, c->id);
    if (!values.Ok()) return Fail("Cannot read the contact's values");
    int rc;
    while ((rc = values.Step()) == SQLITE_ROW) {
        std::string kind = values.Text(0);
        int32_t type = static_cast<int32_t>(values.Int(1));
        if (kind == "custom") {
            c->customs.push_back({values.Text(2), values.Text(3)});
        } else if (kind == "date") {
            c->dates.push_back({type, values.Real(4)});
        } else {
            // A kind that matches no entry is passed over without an error, so such a row is lost
            // when the contact is next saved.
            for (const TypedList& l : kTypedLists) {
                if (kind == l.kind) (c->*l.list).push_back({type, values.Text(3)});
            }
        }
    }
    // The loop also ends on an error, and then the lists may be cut short. Only SQLITE_DONE shows
    // that all rows were read.
    if (rc != SQLITE_DONE) return Fail("Cannot read the contact's values");
    Stmt addrs(m_db, "SELECT Type, Street, POBox, Neighborhood, City, Region, PostalCode, Country "
                     "FROM ContactAddresses WHERE ContactID = ?1 ORDER BY Position");
    addrs.Bind(1, c->id);
    if (!addrs.Ok()) return Fail("Cannot read the contact's addresses");
    while ((rc = addrs.Step()) == SQLITE_ROW) {
        GAddress a;
        a.type = static_cast<int32_t>(addrs.Int(0));
        a.street = addrs.Text(1);
        a.poBox = addrs.Text(2);
        a.neighborhood = addrs.Text(3);
        a.city = addrs.Text(4);
        a.region = addrs.Text(5);
        a.postalCode = addrs.Text(6);
        a.country = addrs.Text(7);
        c->addresses.push_back(std::move(a));
    }
    return rc == SQLITE_DONE || Fail("Cannot read the contact's addresses");
}

// Replaces the stored lists with those of the contact instead of comparing them. An entry missing
// from the contact is therefore deleted, and a caller must load the full contact before changing a
// part of it. The contact's row must exist already, since the child rows refer to it.
bool GoogleStore::WriteContactLists(const GContact& c) {
    Stmt clearValues(m_db, "DELETE FROM ContactValues WHERE ContactID = ?1");
    clearValues.Bind(1, c.id);
    Stmt clearAddrs(m_db, "DELETE FROM ContactAddresses WHERE ContactID = ?1");
    clearAddrs.Bind(1, c.id);
    if (!clearValues.Done() || !clearAddrs.Done()) return Fail("Cannot write the contact's values");
    Stmt put(m_db, "INSERT INTO ContactValues(ContactID, Kind, Position, Type, Label, Value, DateValue) "
                   "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    if (!put.Ok()) return Fail("Cannot write the contact's values");
    // Writes one ContactValues row through the shared statement. Positions start at 0 for each
    // kind, which keeps the key of contact, kind and position unique: two e-mails and one phone
    // become email 0, email 1 and phone 0.
    auto row = [&](const char* kind, size_t pos, int32_t type, const std::string& label, const std::string& value,
                   double date) {
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so this
        // must come before the binds.
        put.Reset();
        put.Bind(1, c.id);
        put.Bind(2, std::string(kind));
        put.Bind(3, static_cast<int64_t>(pos));
        put.Bind(4, static_cast<int64_t>(type));
        put.Bind(5, label);
        put.Bind(6, value);
        put.Bind(7, date);
        return put.Done();
    };
    bool ok = true;
    for (const TypedList& l : kTypedLists) {
        const std::vector<GTyped>& list = c.*l.list;
        // Once a row fails, ok stops this loop and the ones after it, and the failure is reported
        // in one place below.
        for (size_t i = 0; i < list.size() && ok; ++i) ok = row(l.kind, i, list[i].type, "", list[i].value, 0);
    }
    for (size_t i = 0; i < c.customs.size() && ok; ++i) ok = row("custom", i, 0, c.customs[i].label, c.customs[i].value, 0);
    for (size_t i = 0; i < c.dates.size() && ok; ++i) ok = row("date", i, c.dates[i].type, "", "", c.dates[i].date);
    if (!ok) return Fail("Cannot write the contact's values");
    Stmt addr(m_db, "INSERT INTO ContactAddresses(ContactID, Position, Type, Street, POBox, Neighborhood, City, Region, "
                    "PostalCode, Country) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    if (!addr.Ok()) return Fail("Cannot write the contact's addresses");
    for (size_t i = 0; i < c.addresses.size(); ++i) {
        const GAddress& a = c.addresses[i];
        addr.Reset();
        addr.Bind(1, c.id);
        addr.Bind(2, static_cast<int64_t>(i));
        addr.Bind(3, static_cast<int64_t>(a.type));
        addr.Bind(4, a.street);
        addr.Bind(5, a.poBox);
        addr.Bind(6, a.neighborhood);
        addr.Bind(7, a.city);
        addr.Bind(8, a.region);
        addr.Bind(9, a.postalCode);
        addr.Bind(10, a.country);
        if (!addr.Done()) return Fail("Cannot write the contact's addresses");
    }
    return true;
}

// Returns the contacts in the order they were added. An empty result can mean no contacts, a
// closed store or a failed read; a failed read leaves a message in m_error, which is cleared at
// the start for this reason.
std::vector<GContact> GoogleStore::Contacts(int64_t account) {
    std::vector<GContact> out;
    m_error.clear();
    if (!m_db) return out;
    Stmt st(m_db, std::string("SELECT ") + kContactColumns + " FROM Contacts WHERE AccountID = ?1 ORDER BY ContactID");
    st.Bind(1, account);
    if (!st.Ok()) {
        Fail("Cannot read the contacts");
        return out;
    }
    int rc;
    while ((rc = st.Step()) == SQLITE_ROW) out.push_back(ContactFrom(st));
    if (rc != SQLITE_DONE) {
        Fail("Cannot read the contacts");
        // Rows read before the error are dropped, so a partial list cannot be taken for the whole
        // one.
        out.clear();
        return out;
    }
    // The lists are read after the main query has finished, with two more queries for each
    // contact.
    for (GContact& c : out) {
        if (!ReadContactLists(&c)) {
            out.clear();
            break;
        }
    }
    return out;
}

// Gives false both for a contact of another account and for a missing one, without setting a
// message. If reading the lists fails, the contact has already been overwritten and may be
// incomplete.
bool GoogleStore::GetContact(int64_t account, int64_t id, GContact* contact) {
    if (!m_db) return false;
    Stmt st(m_db, std::string("SELECT ") + kContactColumns + " FROM Contacts WHERE ContactID = ?1 AND AccountID = ?2");
    st.Bind(1, id);
    st.Bind(2, account);
    if (!st.Ok() || st.Step() != SQLITE_ROW) return false;
    *contact = ContactFrom(st);
    return ReadContactLists(contact);
}

// Sets the id and both times in the caller's object. If writing the lists fails, the contact's row
// has already been inserted, and it takes the caller's rollback to remove it.
bool GoogleStore::AddContact(int64_t account, GContact* c) {
    if (!m_db) return false;
    c->created = c->updated = NowOleDate();
    Stmt st(m_db, "INSERT INTO Contacts(GivenName, AdditionalName, FamilyName, FullName, Nickname, OrgName, OrgTitle, "
                  "PrimaryEmail, PrimaryPhone, PrimaryWebsite, PrimaryIM, Notes, GroupName, Created, Updated, AccountID) "
                  "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16)");
    BindContact(st, *c);
    st.Bind(16, account);
    if (!st.Done()) return Fail("Cannot add the contact");
    // The id must be fetched before WriteContactLists, whose inserts into the child tables change
    // SQLite's last row id.
    c->id = sqlite3_last_insert_rowid(m_db);
    return WriteContactLists(*c);
}

// Writes all columns and lists from the object, including Created, so the object should come from
// GetContact or Contacts. One filled by hand would overwrite the stored creation time and drop the
// lists it does not hold.
bool GoogleStore::SaveContact(int64_t account, GContact* c) {
    if (!m_db || !Owns("Contacts", "ContactID", account, c->id)) {
        m_error = "The account has no contact " + std::to_string(c->id) + ".";
        return false;
    }
    c->updated = NowOleDate();
    Stmt st(m_db, "UPDATE Contacts SET GivenName = ?1, AdditionalName = ?2, FamilyName = ?3, FullName = ?4, "
                  "Nickname = ?5, OrgName = ?6, OrgTitle = ?7, PrimaryEmail = ?8, PrimaryPhone = ?9, "
                  "PrimaryWebsite = ?10, PrimaryIM = ?11, Notes = ?12, GroupName = ?13, Created = ?14, Updated = ?15 "
                  "WHERE ContactID = ?16");
    BindContact(st, *c);
    st.Bind(16, c->id);
    if (!st.Done()) return Fail("Cannot save the contact");
    return WriteContactLists(*c);
}

// ---- tasks and notes -----------------------------------------------------

namespace {

// The indexes follow kTaskColumns, which must change together with this function.
GTask TaskFrom(const Stmt& st) {
    GTask t;
    t.id = st.Int(0);
    t.title = st.Text(1);
    t.notes = st.Text(2);
    t.due = st.Real(3);
    t.priority = static_cast<int32_t>(st.Int(4));
    t.completed = st.Int(5) != 0;
    t.created = st.Real(6);
    t.updated = st.Real(7);
    return t;
}

GNote NoteFrom(const Stmt& st) {
    GNote n;
    n.id = st.Int(0);
    n.title = st.Text(1);
    n.body = st.Text(2);
    n.created = st.Real(3);
    n.updated = st.Real(4);
    return n;
}

// Shared by the list query and the single-item query, so that TaskFrom and NoteFrom can serve
// both.
constexpr const char* kTaskColumns = "TaskID, Title, Notes, Due, Priority, Completed, Created, Updated";
constexpr const char* kNoteColumns = "NoteID, Title, Body, Created, Updated";

// Runs a query with one id parameter and turns each row into an item through the given function.
// The id is whatever ?1 stands for in the SQL: an account for tasks, notes and calendars, a
// calendar for events. The result is either complete or empty with a message in error.
template <class Item, class From>
std::vector<Item> ReadAll(sqlite3* db, const std::string& sql, int64_t account, From from, std::string* error) {
    std::vector<Item> out;
    Stmt st(db, sql);
    st.Bind(1, account);
    // Starting from an error value sends a statement that could not be prepared into the failure
    // branch below, as the loop is then skipped.
    int rc = SQLITE_ERROR;
    if (st.Ok()) {
        while ((rc = st.Step()) == SQLITE_ROW) out.push_back(from(st));
    }
    if (rc != SQLITE_DONE) {
        *error = std::string("Cannot read the store: ") + sqlite3_errmsg(db);
        out.clear();
    }
    return out;
}

}  // namespace

// m_error is cleared first so that, on an open store, an empty list with an empty message means
// the account has no tasks.
std::vector<GTask> GoogleStore::Tasks(int64_t account) {
    m_error.clear();
    if (!m_db) return {};
    return ReadAll<GTask>(m_db, std::string("SELECT ") + kTaskColumns + " FROM Tasks WHERE AccountID = ?1 ORDER BY TaskID",
                          account, TaskFrom, &m_error);
}

std::vector<GNote> GoogleStore::Notes(int64_t account) {
    m_error.clear();
    if (!m_db) return {};
    return ReadAll<GNote>(m_db, std::string("SELECT ") + kNoteColumns + " FROM Notes WHERE AccountID = ?1 ORDER BY NoteID",
                          account, NoteFrom, &m_error);
}

// The account is part of the condition, so the id of another account's task gives false just as an
// unknown id does. The task is written to only when a row was found.
bool GoogleStore::GetTask(int64_t account, int64_t id, GTask* task) {
    if (!m_db) return false;
    Stmt st(m_db, std::string("SELECT ") + kTaskColumns + " FROM Tasks WHERE TaskID = ?1 AND AccountID = ?2");
    st.Bind(1, id);
    st.Bind(2, account);
    if (!st.Ok() || st.Step() != SQLITE_ROW) return false;
    *task = TaskFrom(st);
    return true;
}

bool GoogleStore::GetNote(int64_t account, int64_t id, GNote* note) {
    if (!m_db) return false;
    Stmt st(m_db, std::string("SELECT ") + kNoteColumns + " FROM Notes WHERE NoteID = ?1 AND AccountID = ?2");
    st.Bind(1, id);
    st.Bind(2, account);
    if (!st.Ok() || st.Step() != SQLITE_ROW) return false;
    *note = NoteFrom(st);
    return true;
}

// Both times come from one clock reading, so a new task has equal Created and Updated values. The
// account is checked only through the foreign key, which makes the insert fail for an id that does
// not exist.
bool GoogleStore::AddTask(int64_t account, GTask* t) {
    if (!m_db) return false;
    t->created = t->updated = NowOleDate();
    Stmt st(m_db, "INSERT INTO Tasks(AccountID, Title, Notes, Due, Priority, Completed, Created, Updated) "
                  "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    st.Bind(1, account);
    st.Bind(2, t->title);
    st.Bind(3, t->notes);
    st.Bind(4, t->due);
    st.Bind(5, static_cast<int64_t>(t->priority));
    st.Bind(6, static_cast<int64_t>(t->completed ? 1 : 0));
    st.Bind(7, t->created);
    st.Bind(8, t->updated);
    if (!st.Done()) return Fail("Cannot add the task");
    t->id = sqlite3_last_insert_rowid(m_db);
    return true;
}

// Saves the task only if the account owns it. Created is not in the UPDATE, unlike in SaveContact
// and SaveEvent, so the stored creation time stays whatever the object holds.
bool GoogleStore::SaveTask(int64_t account, GTask* t) {
    if (!m_db || !Owns("Tasks", "TaskID", account, t->id)) {
        m_error = "The account has no task " + std::to_string(t->id) + ".";
        return false;
    }
    t->updated = NowOleDate();
    Stmt st(m_db, "UPDATE Tasks SET Title = ?1, Notes = ?2, Due = ?3, Priority = ?4, Completed = ?5, Updated = ?6 "
                  "WHERE TaskID = ?7");
    st.Bind(1, t->title);
    st.Bind(2, t->notes);
    st.Bind(3, t->due);
    st.Bind(4, static_cast<int64_t>(t->priority));
    st.Bind(5, static_cast<int64_t>(t->completed ? 1 : 0));
    st.Bind(6, t->updated);
    st.Bind(7, t->id);
    return st.Done() || Fail("Cannot save the task");
}

// Works as AddTask does: the object receives its times before the insert and its id after it, so
// after a failure the times are changed but the id is not.
bool GoogleStore::AddNote(int64_t account, GNote* n) {
    if (!m_db) return false;
    n->created = n->updated = NowOleDate();
    Stmt st(m_db, "INSERT INTO Notes(AccountID, Title, Body, Created, Updated) VALUES(?1, ?2, ?3, ?4, ?5)");
    st.Bind(1, account);
    st.Bind(2, n->title);
    st.Bind(3, n->body);
    st.Bind(4, n->created);
    st.Bind(5, n->updated);
    if (!st.Done()) return Fail("Cannot add the note");
    n->id = sqlite3_last_insert_rowid(m_db);
    return true;
}

// The ownership check turns a missing or foreign id into an error; the UPDATE alone would change
// nothing, or another account's note, and report success.
bool GoogleStore::SaveNote(int64_t account, GNote* n) {
    if (!m_db || !Owns("Notes", "NoteID", account, n->id)) {
        m_error = "The account has no note " + std::to_string(n->id) + ".";
        return false;
    }
    n->updated = NowOleDate();
    Stmt st(m_db, "UPDATE Notes SET Title = ?1, Body = ?2, Updated = ?3 WHERE NoteID = ?4");
    st.Bind(1, n->title);
    st.Bind(2, n->body);
    st.Bind(3, n->updated);
    st.Bind(4, n->id);
    return st.Done() || Fail("Cannot save the note");
}

// ---- calendars and events ------------------------------------------------------

namespace {

// CalendarFrom and EventFrom read these columns by index, so each list and its function must be
// changed together.
constexpr const char* kCalendarColumns = "CalendarID, Identifier, Title, Summary, TimeZone, IsPrimary, Position";
constexpr const char* kEventColumns =
    "EventID, CalendarID, Uid, Title, Location, Description, Category, Start, End, AllDay, Visibility, Status, "
    "Recurrence, Created, Updated";

GCalendar CalendarFrom(const Stmt& st) {
    GCalendar c;
    c.id = st.Int(0);
    c.identifier = st.Text(1);
    c.title = st.Text(2);
    c.summary = st.Text(3);
    c.timeZone = st.Text(4);
    c.primary = st.Int(5) != 0;
    c.position = static_cast<int32_t>(st.Int(6));
    return c;
}

// The reminders are not part of the row and stay empty until ReadReminders is called. The calendar
// member receives the row number of the calendar, not its text identifier.
GEvent EventFrom(const Stmt& st) {
    GEvent e;
    e.id = st.Int(0);
    e.calendar = st.Int(1);
    e.uid = st.Text(2);
    e.title = st.Text(3);
    e.location = st.Text(4);
    e.description = st.Text(5);
    e.category = st.Text(6);
    e.start = st.Real(7);
    e.end = st.Real(8);
    e.allDay = st.Int(9) != 0;
    e.visibility = static_cast<int32_t>(st.Int(10));
    e.status = static_cast<int32_t>(st.Int(11));
    e.recurrence = st.Text(12);
    e.created = st.Real(13);
    e.updated = st.Real(14);
    return e;
}

// Binds the event's own columns as ?1 .. ?13 (Uid to Updated).
void BindEvent(Stmt& st, const GEvent& e) {
    // Uid is the first parameter although it is the third column in kEventColumns, because the
    // event and calendar ids are not bound here. Parameter ?14 is left to the caller.
    st.Bind(1, e.uid);
    st.Bind(2, e.title);
    st.Bind(3, e.location);
    st.Bind(4, e.description);
    st.Bind(5, e.category);
    st.Bind(6, e.start);
    st.Bind(7, e.end);
    st.Bind(8, static_cast<int64_t>(e.allDay ? 1 : 0));
    st.Bind(9, static_cast<int64_t>(e.visibility));
    st.Bind(10, static_cast<int64_t>(e.status));
    st.Bind(11, e.recurrence);
    st.Bind(12, e.created);
    st.Bind(13, e.updated);
}

}  // namespace

// The primary calendar comes first whatever its position, then the others by position, and equal
// positions by the order of adding. A primary at 5 with others at 2 and 1 gives the primary, 1, 2.
std::vector<GCalendar> GoogleStore::Calendars(int64_t account) {
    m_error.clear();
    if (!m_db) return {};
    return ReadAll<GCalendar>(m_db,
                              std::string("SELECT ") + kCalendarColumns +
                                  " FROM Calendars WHERE AccountID = ?1 ORDER BY IsPrimary DESC, Position, CalendarID",
                              account, CalendarFrom, &m_error);
}

// The identifier is unique across the whole store and without regard to ASCII case, so a calendar
// that one account has cannot be added to a second account under the same identifier.
bool GoogleStore::AddCalendar(int64_t account, GCalendar* c) {
    if (!m_db) return false;
    if (c->identifier.empty()) {
        m_error = "A calendar needs an identifier.";
        return false;
    }
    // The table has no constraint on IsPrimary, so this lookup is what holds an account to one
    // primary calendar.
    if (c->primary && CalendarRow(account, "") != 0) {
        m_error = "The account has a primary calendar already.";
        return false;
    }
    Stmt st(m_db, "INSERT INTO Calendars(AccountID, Identifier, Title, Summary, TimeZone, IsPrimary, Position) "
                  "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    st.Bind(1, account);
    st.Bind(2, c->identifier);
    st.Bind(3, c->title);
    st.Bind(4, c->summary);
    st.Bind(5, c->timeZone);
    st.Bind(6, static_cast<int64_t>(c->primary ? 1 : 0));
    st.Bind(7, static_cast<int64_t>(c->position));
    if (!st.Done()) return Fail("Cannot add the calendar " + c->identifier);
    c->id = sqlite3_last_insert_rowid(m_db);
    return true;
}

// Turns an identifier into the calendar's row number within one account; an empty identifier asks
// for the account's primary calendar. Gives 0 when there is none.
int64_t GoogleStore::CalendarRow(int64_t account, const std::string& identifier) {
    if (!m_db) return 0;
    Stmt st(m_db, identifier.empty()
                      ? "SELECT CalendarID FROM Calendars WHERE AccountID = ?1 AND IsPrimary <> 0"
                      : "SELECT CalendarID FROM Calendars WHERE AccountID = ?1 AND Identifier = ?2 COLLATE NOCASE");
    st.Bind(1, account);
    // The query for the primary calendar has no ?2, so there is nothing to bind in that case.
    if (!identifier.empty()) st.Bind(2, identifier);
    return st.Ok() && st.Step() == SQLITE_ROW ? st.Int(0) : 0;
}

// Searches all accounts, which can give at most one row because identifiers are unique in the
// store. The result says nothing about who owns the calendar, and an empty identifier gives 0 here
// instead of a primary calendar.
int64_t GoogleStore::CalendarRowOf(const std::string& identifier) {
    if (!m_db || identifier.empty()) return 0;
    Stmt st(m_db, "SELECT CalendarID FROM Calendars WHERE Identifier = ?1 COLLATE NOCASE");
    st.Bind(1, identifier);
    return st.Ok() && st.Step() == SQLITE_ROW ? st.Int(0) : 0;
}

// The account condition makes this an ownership check as well: a row number that belongs to
// another account gives false.
bool GoogleStore::GetCalendar(int64_t account, int64_t row, GCalendar* calendar) {
    if (!m_db) return false;
    Stmt st(m_db, std::string("SELECT ") + kCalendarColumns + " FROM Calendars WHERE CalendarID = ?1 AND AccountID = ?2");
    st.Bind(1, row);
    st.Bind(2, account);
    if (!st.Ok() || st.Step() != SQLITE_ROW) return false;
    *calendar = CalendarFrom(st);
    return true;
}

// Appends in stored order and does not clear the list, so the event must come straight from
// EventFrom.
bool GoogleStore::ReadReminders(GEvent* e) {
    Stmt st(m_db, "SELECT Method, Lead, Unit FROM EventReminders WHERE EventID = ?1 ORDER BY Position");
    st.Bind(1, e->id);
    if (!st.Ok()) return Fail("Cannot read the event's reminders");
    int rc;
    while ((rc = st.Step()) == SQLITE_ROW) {
        e->reminders.push_back({static_cast<int32_t>(st.Int(0)), static_cast<int32_t>(st.Int(1)),
                                static_cast<int32_t>(st.Int(2))});
    }
    return rc == SQLITE_DONE || Fail("Cannot read the event's reminders");
}

// Deletes the old reminders and numbers the new ones from 0, so a shorter list leaves no old
// entries behind. The number of reminders is not limited here.
bool GoogleStore::WriteReminders(const GEvent& e) {
    Stmt clear(m_db, "DELETE FROM EventReminders WHERE EventID = ?1");
    clear.Bind(1, e.id);
    if (!clear.Done()) return Fail("Cannot write the event's reminders");
    Stmt put(m_db, "INSERT INTO EventReminders(EventID, Position, Method, Lead, Unit) VALUES(?1, ?2, ?3, ?4, ?5)");
    for (size_t i = 0; i < e.reminders.size(); ++i) {
        put.Reset();
        put.Bind(1, e.id);
        put.Bind(2, static_cast<int64_t>(i));
        put.Bind(3, static_cast<int64_t>(e.reminders[i].method));
        put.Bind(4, static_cast<int64_t>(e.reminders[i].lead));
        put.Bind(5, static_cast<int64_t>(e.reminders[i].unit));
        if (!put.Done()) return Fail("Cannot write the event's reminders");
    }
    return true;
}

// Takes a calendar row number and does not check an account, so a caller acting for one account
// should get that number from CalendarRow or a similar account-bound call.
std::vector<GEvent> GoogleStore::Events(int64_t calendar) {
    m_error.clear();
    if (!m_db) return {};
    std::vector<GEvent> out = ReadAll<GEvent>(
        m_db, std::string("SELECT ") + kEventColumns + " FROM Events WHERE CalendarID = ?1 ORDER BY EventID", calendar,
        EventFrom, &m_error);
    // After a failed read the list is empty and this loop does nothing, so the first message stays
    // in m_error. A failure on one event's reminders discards the whole list.
    for (GEvent& e : out) {
        if (!ReadReminders(&e)) {
            out.clear();
            break;
        }
    }
    return out;
}

// An event row holds no account, so ownership is tested through its calendar: the event is found
// only if that calendar is one of the account's.
bool GoogleStore::GetEvent(int64_t account, int64_t id, GEvent* event) {
    if (!m_db) return false;
    Stmt st(m_db, std::string("SELECT ") + kEventColumns +
                      " FROM Events WHERE EventID = ?1 AND CalendarID IN "
                      "(SELECT CalendarID FROM Calendars WHERE AccountID = ?2)");
    st.Bind(1, id);
    st.Bind(2, account);
    if (!st.Ok() || st.Step() != SQLITE_ROW) return false;
    *event = EventFrom(st);
    return ReadReminders(event);
}

// The event's calendar member must hold an existing calendar row, or the foreign key refuses the
// insert. No account is passed, so whether the calendar belongs to the right one is for the caller
// to settle beforehand.
bool GoogleStore::AddEvent(GEvent* e) {
    if (!m_db) return false;
    e->created = e->updated = NowOleDate();
    Stmt st(m_db, "INSERT INTO Events(Uid, Title, Location, Description, Category, Start, End, AllDay, Visibility, "
                  "Status, Recurrence, Created, Updated, CalendarID) "
                  "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)");
    BindEvent(st, *e);
    st.Bind(14, e->calendar);
    if (!st.Done()) return Fail("Cannot add the event");
    e->id = sqlite3_last_insert_rowid(m_db);
    if (e->uid.empty()) {
        e->uid = std::to_string(e->id) + "@calendar.google.standin";
        Stmt uid(m_db, "UPDATE Events SET Uid = ?1 WHERE EventID = ?2");
        uid.Bind(1, e->uid);
        uid.Bind(2, e->id);
        if (!uid.Done()) return Fail("Cannot add the event");
    }
    return WriteReminders(*e);
}

// Writes Uid, Created and the reminders from the object along with the rest, so the object should
// start from GetEvent or Events; reminders it does not hold are deleted.
bool GoogleStore::SaveEvent(int64_t account, GEvent* e) {
    GEvent stored;
    if (!m_db || !GetEvent(account, e->id, &stored)) {
        m_error = "The account has no event " + std::to_string(e->id) + ".";
        return false;
    }
    // The UPDATE leaves CalendarID alone, so a save cannot move an event to another calendar.
    // Copying the stored value back makes the caller's object agree with the row.
    e->calendar = stored.calendar;
    e->updated = NowOleDate();
    Stmt st(m_db, "UPDATE Events SET Uid = ?1, Title = ?2, Location = ?3, Description = ?4, Category = ?5, "
                  "Start = ?6, End = ?7, AllDay = ?8, Visibility = ?9, Status = ?10, Recurrence = ?11, Created = ?12, "
                  "Updated = ?13 WHERE EventID = ?14");
    BindEvent(st, *e);
    st.Bind(14, e->id);
    if (!st.Done()) return Fail("Cannot save the event");
    return WriteReminders(*e);
}

}  // namespace qb::standin
