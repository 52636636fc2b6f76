/*
 * Keeps the ACT! items of the database in SQLite through templates driven by column tables: a
 * table names its columns and knows how to read and bind them, and Select, Insert, Update and
 * CreateSql build their SQL from it. The ActStore methods for items are thin calls into these
 * templates, while users have SQL of their own. Opening comes first, since it either makes the
 * schema or checks the mark that tells an ACT! database from another file. Failures come back as
 * false or an empty result, with the reason in m_error where there is one.
 */
#include "standins/act/ActStore.h"

#include <sqlite3.h>

#include <cctype>
#include <functional>

#include "common/ACT/ACTDatabase.h"
#include "platform/win/files.h"
#include "standins/agentkit/PasswordHash.h"
#include "standins/agentkit/SqliteStmt.h"

namespace qb::standin {
namespace {

// ---- one item table, described by its columns -------------------------------

enum class Kind { Text, Int, Real, Bool };

// Ties one SQL column to one value of an item. The int is the column index for read and the
// parameter number for bind. SQLite counts columns from 0 and parameters from 1.
template <class Item>
struct Col {
    std::string name;
    Kind kind;
    std::function<void(Item&, const Stmt&, int)> read;
    std::function<void(const Item&, Stmt&, int)> bind;
};

// Builds the column from a member pointer; the member's C++ type picks the kind and the
// conversions at compile time. The name goes into the SQL unquoted, so it must be a plain
// identifier.
template <class Item, class M>
Col<Item> Column(const char* name, M Item::*member) {
    Col<Item> c{name, Kind::Text, {}, {}};
    if constexpr (std::is_same_v<M, std::string>) {
        c.read = [member](Item& it, const Stmt& st, int i) { it.*member = st.Text(i); };
        c.bind = [member](const Item& it, Stmt& st, int i) { st.Bind(i, it.*member); };
    } else if constexpr (std::is_same_v<M, int32_t>) {
        c.kind = Kind::Int;
        c.read = [member](Item& it, const Stmt& st, int i) { it.*member = static_cast<int32_t>(st.Int(i)); };
        c.bind = [member](const Item& it, Stmt& st, int i) { st.Bind(i, static_cast<int64_t>(it.*member)); };
    } else if constexpr (std::is_same_v<M, double>) {
        c.kind = Kind::Real;
        c.read = [member](Item& it, const Stmt& st, int i) { it.*member = st.Real(i); };
        c.bind = [member](const Item& it, Stmt& st, int i) { st.Bind(i, it.*member); };
    } else {
        // A member of any other type stops the build here instead of being stored through a wrong
        // conversion.
        static_assert(std::is_same_v<M, bool>);
        c.kind = Kind::Bool;
        c.read = [member](Item& it, const Stmt& st, int i) { it.*member = st.Int(i) != 0; };
        c.bind = [member](const Item& it, Stmt& st, int i) { st.Bind(i, static_cast<int64_t>(it.*member ? 1 : 0)); };
    }
    return c;
}

// ID and RecordID are not in cols, because the statements below handle them apart from the rest.
// recordId returns a reference, so the same function serves for reading the record ID and for
// setting it.
template <class Item>
struct Table {
    const char* name;
    std::function<std::string&(Item&)> recordId;
    std::vector<Col<Item>> cols;
};

// Int and Bool share the INTEGER type. An existing table is left as it is, so a column added to a
// table's list does not reach a database made before, and Select would then fail there for want of
// the column.
template <class Item>
std::string CreateSql(const Table<Item>& t) {
    std::string sql = std::string("CREATE TABLE IF NOT EXISTS ") + t.name +
                      "(ID INTEGER PRIMARY KEY AUTOINCREMENT, RecordID TEXT NOT NULL UNIQUE";
    for (const Col<Item>& c : t.cols) {
        sql += ", " + c.name;
        sql += c.kind == Kind::Text ? " TEXT NOT NULL DEFAULT ''" : c.kind == Kind::Real ? " REAL NOT NULL DEFAULT 0"
                                                                                       : " INTEGER NOT NULL DEFAULT 0";
    }
    return sql + ")";
}

// Must be called right after the failed step, because sqlite3_errmsg tells of the latest call on
// the connection.
std::string Failure(sqlite3* db, const std::string& what) { return what + ": " + (db ? sqlite3_errmsg(db) : "no database"); }

// Reads the whole table, or the row of one record ID when recordId is not null. ORDER BY ID gives
// the order of adding. error is written only on failure, so a caller that must tell an empty table
// from a failed read has to clear it first.
template <class Item>
std::vector<Item> Select(sqlite3* db, const Table<Item>& t, const std::string* recordId, std::string* error) {
    std::string sql = "SELECT ID, RecordID";
    for (const Col<Item>& c : t.cols) sql += ", " + c.name;
    sql += std::string(" FROM ") + t.name + (recordId ? " WHERE RecordID = ?1" : "") + " ORDER BY ID";
    std::vector<Item> items;
    Stmt st(db, sql);
    if (!st.Ok()) {
        *error = Failure(db, std::string("Cannot read ") + t.name);
        return items;
    }
    if (recordId) st.Bind(1, *recordId);
    int rc;
    while ((rc = st.Step()) == SQLITE_ROW) {
        Item item;
        item.id = st.Int(0);
        t.recordId(item) = st.Text(1);
        // Columns 0 and 1 are ID and RecordID, so the first entry of cols sits at index 2, the
        // order in which the SELECT above lists them.
        for (size_t i = 0; i < t.cols.size(); ++i) t.cols[i].read(item, st, static_cast<int>(i) + 2);
        items.push_back(std::move(item));
    }
    // The loop ends on any result but a row; only SQLITE_DONE means the end of the data. After
    // another result the items read so far are still returned, with error set.
    if (rc != SQLITE_DONE) *error = Failure(db, std::string("Cannot read ") + t.name);
    return items;
}

// Adds the item under its own record ID, or under a new random one when it has none. The ID is
// written into the item before the insert and stays there if the insert fails; item->id is set
// only on success. The UNIQUE column refuses a record ID that is already there.
template <class Item>
bool Insert(sqlite3* db, const Table<Item>& t, Item* item, std::string* error) {
    std::string& recordId = t.recordId(*item);
    if (recordId.empty()) recordId = RandomHex(16);
    std::string sql = std::string("INSERT INTO ") + t.name + "(RecordID", values = "?1";
    // Names and placeholders grow together: RecordID is ?1 and cols[0] is ?2, so Activities gives
    // "(RecordID, Type, Description, ...) VALUES(?1, ?2, ?3, ...)". The bind loop below uses the
    // same i + 2.
    for (size_t i = 0; i < t.cols.size(); ++i) {
        sql += ", " + t.cols[i].name;
        values += ", ?" + std::to_string(i + 2);
    }
    Stmt st(db, sql + ") VALUES(" + values + ")");
    if (st.Ok()) {
        st.Bind(1, recordId);
        for (size_t i = 0; i < t.cols.size(); ++i) t.cols[i].bind(*item, st, static_cast<int>(i) + 2);
    }
    if (!st.Done()) {
        *error = Failure(db, std::string("Cannot add to ") + t.name);
        return false;
    }
    // ID is an INTEGER PRIMARY KEY and thus an alias of SQLite's rowid, which makes the last rowid
    // the new item's ID. It has to be read before another insert on this connection.
    item->id = sqlite3_last_insert_rowid(db);
    return true;
}

// Writes every column of cols to the row with the item's id, so the caller must pass a complete
// item, not just the changed values. RecordID is not in the SET list and keeps its stored value,
// whatever the item holds.
template <class Item>
bool Update(sqlite3* db, const Table<Item>& t, const Item& item, std::string* error) {
    std::string sql = std::string("UPDATE ") + t.name + " SET ";
    for (size_t i = 0; i < t.cols.size(); ++i) sql += (i ? ", " : "") + t.cols[i].name + " = ?" + std::to_string(i + 2);
    Stmt st(db, sql + " WHERE ID = ?1");
    if (st.Ok()) {
        st.Bind(1, item.id);
        for (size_t i = 0; i < t.cols.size(); ++i) t.cols[i].bind(item, st, static_cast<int>(i) + 2);
    }
    if (!st.Done()) {
        *error = Failure(db, std::string("Cannot save to ") + t.name);
        return false;
    }
    // An UPDATE that matches no row is a success to SQLite, so the row count is what shows an
    // unknown id. A row whose values stay the same still counts as changed.
    if (sqlite3_changes(db) != 1) {
        *error = std::string("No item of ") + t.name + " has the id " + std::to_string(item.id);
        return false;
    }
    return true;
}

// An empty record ID finds nothing and does not reach the database. False stands for both "no such
// item" and a failed read; error is written only for the latter. item may be null to ask just
// whether the item exists.
template <class Item>
bool GetOne(sqlite3* db, const Table<Item>& t, const std::string& recordId, Item* item, std::string* error) {
    if (recordId.empty()) return false;
    std::vector<Item> found = Select(db, t, &recordId, error);
    if (found.empty()) return false;
    if (item) *item = std::move(found.front());
    return true;
}

// ---- the tables ----------------------------------------------------------------

const Table<ActContact>& Contacts() {
    // Built once, on first use, from the ACT! contact field table, so the contact columns follow
    // that table without a second list here.
    static const Table<ActContact> table = [] {
        Table<ActContact> t{"Contacts", [](ActContact& c) -> std::string& { return c.Text(1); }, {}};
        // Field 1 is the record ID, which has its own column, so the columns start at field 2. The
        // lambdas capture id by value because they outlive the loop.
        for (int32_t id = 2; id <= qb::act::kAddrFieldCount; ++id) {
            const qb::act::AddrField& f = *qb::act::AddrFieldOf(id);
            Col<ActContact> c{ContactColumn(f.name), Kind::Text, {}, {}};
            if (f.type == kACTFieldText) {
                c.read = [id](ActContact& it, const Stmt& st, int i) { it.Text(id) = st.Text(i); };
                c.bind = [id](const ActContact& it, Stmt& st, int i) { st.Bind(i, it.Text(id)); };
            } else {
                c.kind = f.type == kACTFieldFlag ? Kind::Bool : Kind::Real;
                c.read = [id](ActContact& it, const Stmt& st, int i) { it.Number(id) = st.Real(i); };
                // Flags lie in the same array of doubles as dates but are stored as integers, so
                // any value other than 0 is bound as 1. Reading needs no such case, since SQLite
                // converts the integer to a double.
                c.bind = [id, flag = f.type == kACTFieldFlag](const ActContact& it, Stmt& st, int i) {
                    if (flag) {
                        st.Bind(i, static_cast<int64_t>(it.Number(id) != 0 ? 1 : 0));
                    } else {
                        st.Bind(i, it.Number(id));
                    }
                };
            }
            t.cols.push_back(std::move(c));
        }
        return t;
    }();
    return table;
}

// The order in this list sets the column order in CREATE TABLE and the parameter numbers, and
// nothing outside the templates depends on it. The names are part of the file format: a renamed
// column is no longer found in an existing database.
const Table<ActActivity>& Activities() {
    using A = ActActivity;
    static const Table<A> table{"Activities",
                                [](A& a) -> std::string& { return a.recordId; },
                                {Column("Type", &A::type), Column("Description", &A::description),
                                 Column("Location", &A::location), Column("Notes", &A::notes),
                                 Column("Start", &A::start), Column("End", &A::end), Column("Created", &A::created),
                                 Column("Edited", &A::edited), Column("Priority", &A::priority),
                                 Column("RecurKind", &A::recurKind), Column("RecurSubKind", &A::recurSubKind),
                                 Column("RecurValue", &A::recurValue), Column("RecurInterval", &A::recurInterval),
                                 Column("RecurWeekIndex", &A::recurWeekIndex), Column("RecurMonth", &A::recurMonth),
                                 Column("RecurEnd", &A::recurEnd), Column("Private", &A::isPrivate),
                                 Column("AllDay", &A::allDay)}};
    return table;
}

const Table<ActToDo>& ToDos() {
    using T = ActToDo;
    static const Table<T> table{"ToDos",
                                [](T& t) -> std::string& { return t.recordId; },
                                {Column("Description", &T::description), Column("Regarding", &T::regarding),
                                 Column("Notes", &T::notes), Column("Priority", &T::priority),
                                 Column("Completed", &T::completed), Column("Private", &T::isPrivate),
                                 Column("Due", &T::due), Column("Created", &T::created), Column("Edited", &T::edited)}};
    return table;
}

const Table<ActOpportunity>& Opportunities() {
    using O = ActOpportunity;
    static const Table<O> table{"Opportunities",
                                [](O& o) -> std::string& { return o.recordId; },
                                {Column("Name", &O::name), Column("Regarding", &O::regarding),
                                 Column("Notes", &O::notes), Column("Stage", &O::stage),
                                 Column("Probability", &O::probability), Column("Amount", &O::amount),
                                 Column("Status", &O::status), Column("CloseDate", &O::closeDate),
                                 Column("Private", &O::isPrivate), Column("Created", &O::created),
                                 Column("Edited", &O::edited)}};
    return table;
}

const Table<ActNote>& Notes() {
    using N = ActNote;
    static const Table<N> table{"Notes",
                                [](N& n) -> std::string& { return n.recordId; },
                                {Column("CreateUser", &N::createUser), Column("EditUser", &N::editUser),
                                 Column("ManageUser", &N::manageUser), Column("Text", &N::text),
                                 Column("Private", &N::isPrivate), Column("Created", &N::created),
                                 Column("Edited", &N::edited)}};
    return table;
}

// CreateSchema writes this text to StoreInfo and OpenExisting compares it exactly, so a changed
// text would shut out existing databases.
constexpr const char* kKind = "ACT! database";

}  // namespace

// Keeps letters and digits only: "Business Address 1" loses its two blanks and becomes
// "BusinessAddress1". Two field names that differ only in dropped characters would give the same
// column twice, and SQLite would refuse the table. A null name gives an empty string.
std::string ContactColumn(const char* fieldName) {
    std::string column;
    for (const char* p = fieldName; p && *p; ++p) {
        // isalnum is undefined for negative values, which a plain char above 127 can have, hence
        // the cast.
        if (std::isalnum(static_cast<unsigned char>(*p))) column += *p;
    }
    return column;
}

// Empty when there is neither a default database nor a folder for one. The file name is appended
// as it is, so the folder must already end with a separator.
std::string ActStore::DefaultPath() {
    std::string path = qb::act::DefaultDatabase();
    if (!path.empty()) return path;
    std::string folder = qb::act::DefaultDatabaseFolder();
    return folder.empty() ? std::string() : folder + "Quellbright.pad";
}

bool ActStore::Open(const std::string& path) {
    return OpenFile(path, [this] { return Exec("PRAGMA foreign_keys = ON") && CreateSchema(); });
}

bool ActStore::OpenExisting(const std::string& path) {
    return OpenFile(
        path,
        [this] {
            // In an SQLite file of another program the StoreInfo table is missing and the
            // statement does not compile; that case and a different Kind end in the same message.
            Stmt st(m_db, "SELECT Value FROM StoreInfo WHERE Key = 'Kind'");
            if (st.Ok() && st.Step() == SQLITE_ROW && st.Text(0) == kKind) return true;
            m_error = "the file is no ACT! database";
            return false;
        },
        false);
}

// Can run on every Open: IF NOT EXISTS keeps present tables and OR IGNORE keeps present StoreInfo
// rows. The tables are named with qb::standin:: because inside the class Contacts() and the others
// would mean the methods of the same name.
bool ActStore::CreateSchema() {
    const std::string tables[] = {
        "CREATE TABLE IF NOT EXISTS StoreInfo(Key TEXT PRIMARY KEY, Value TEXT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS Users(UserID INTEGER PRIMARY KEY, UserName TEXT NOT NULL UNIQUE COLLATE NOCASE, "
        "PasswordHash TEXT NOT NULL)",
        CreateSql(qb::standin::Contacts()),
        CreateSql(qb::standin::Activities()),
        CreateSql(qb::standin::ToDos()),
        CreateSql(qb::standin::Opportunities()),
        CreateSql(qb::standin::Notes()),
        std::string("INSERT OR IGNORE INTO StoreInfo(Key, Value) VALUES('Kind', '") + kKind + "')",
        "INSERT OR IGNORE INTO StoreInfo(Key, Value) VALUES('SchemaVersion', '1')",
    };
    // IMMEDIATE takes the write lock at the start, so a busy database shows here and not halfway
    // through the statements.
    if (!Exec("BEGIN IMMEDIATE")) return false;
    for (const std::string& sql : tables) {
        if (!Exec(sql.c_str())) {
            // The reason is copied first, since the ROLLBACK goes through Exec too and may replace
            // m_error.
            std::string error = m_error;
            Exec("ROLLBACK");
            m_error = "Cannot create the database schema: " + error;
            return false;
        }
    }
    return Exec("COMMIT");
}

// StoreInfo is left alone, so the emptied file still passes OpenExisting. Clearing sqlite_sequence
// restarts the AUTOINCREMENT counters, and the next item of a table gets ID 1 again. It is one
// transaction: a failed DELETE leaves the old content in place.
bool ActStore::Reset() {
    if (!Begin()) return false;
    for (const char* sql : {"DELETE FROM Users", "DELETE FROM Contacts", "DELETE FROM Activities", "DELETE FROM ToDos",
                            "DELETE FROM Opportunities", "DELETE FROM Notes", "DELETE FROM sqlite_sequence"}) {
        if (!Exec(sql)) {
            Rollback();
            return false;
        }
    }
    return Commit();
}

// ---- users ---------------------------------------------------------------------

bool ActStore::AddUser(const std::string& name, const std::string& password) {
    if (name.empty()) {
        m_error = "A user needs a name.";
        return false;
    }
    // A user without a password (as ACT! databases often have) keeps an
    // empty hash; only an empty password opens it.
    std::string hash;
    if (!password.empty() && !HashPassword(password, &hash, &m_error)) return false;
    Stmt st(m_db, "INSERT INTO Users(UserName, PasswordHash) VALUES(?1, ?2)");
    st.Bind(1, name);
    st.Bind(2, hash);
    return st.Done() || Fail("Cannot add the user " + name);
}

// UserName is declared NOCASE, so the lookup ignores the case of ASCII letters, and the stored
// spelling is returned for use in the items. An unknown name and a wrong password give the same
// empty result.
std::string ActStore::CheckUser(const std::string& name, const std::string& password) {
    if (!m_db || name.empty()) return {};
    Stmt st(m_db, "SELECT UserName, PasswordHash FROM Users WHERE UserName = ?1");
    st.Bind(1, name);
    if (!st.Ok() || st.Step() != SQLITE_ROW) return {};
    const std::string hash = st.Text(1);
    // An empty hash marks a user without a password and must not reach VerifyPassword; such a user
    // is let in only with an empty password.
    const bool ok = hash.empty() ? password.empty() : VerifyPassword(hash, password);
    return ok ? st.Text(0) : std::string();
}

std::vector<std::string> ActStore::Users() {
    std::vector<std::string> names;
    Stmt st(m_db, "SELECT UserName FROM Users ORDER BY UserID");
    while (st.Ok() && st.Step() == SQLITE_ROW) names.push_back(st.Text(0));
    return names;
}

// ---- items ---------------------------------------------------------------------

#define QB_ACT_ITEMS(Item, Plural, Single)                                                          \
    std::vector<Item> ActStore::Plural() {                                                          \
        m_error.clear();                                                                            \
        return Select(m_db, qb::standin::Plural(), nullptr, &m_error);                              \
    }                                                                                               \
    bool ActStore::Get##Single(const std::string& recordId, Item* item) {                           \
        return GetOne(m_db, qb::standin::Plural(), recordId, item, &m_error);                       \
    }                                                                                               \
    bool ActStore::Add##Single(Item* item) { return Insert(m_db, qb::standin::Plural(), item, &m_error); } \
    bool ActStore::Save##Single(const Item& item) { return Update(m_db, qb::standin::Plural(), item, &m_error); }

// Each line makes the list, get, add and save methods of one item type. The list method clears
// m_error first, so that afterwards an empty list with an empty error means an empty table. Get
// leaves m_error untouched when there is no such item.
QB_ACT_ITEMS(ActContact, Contacts, Contact)
QB_ACT_ITEMS(ActActivity, Activities, Activity)
QB_ACT_ITEMS(ActToDo, ToDos, ToDo)
QB_ACT_ITEMS(ActOpportunity, Opportunities, Opportunity)
QB_ACT_ITEMS(ActNote, Notes, Note)

#undef QB_ACT_ITEMS

}  // namespace qb::standin
