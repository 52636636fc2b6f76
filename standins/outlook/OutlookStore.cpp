/*
 * Keeps Outlook-style folders and items in an SQLite file, with one table per item type whose
 * columns are generated from the property lists below. Opening a store creates what its schema
 * lacks and caches the store id. After that a folder id leads to an item type, and the type picks
 * the table and the property list for reads and writes. Items travel as OlItem, a map from
 * property names to typed values: a read fills in the whole property list, a write touches just
 * the properties present. Adding, saving and deleting begin no transaction themselves, so a caller
 * groups them.
 */
#include "standins/outlook/OutlookStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string_view>
#include <unordered_map>

#include "platform/win/env.h"
#include "platform/win/files.h"
#include "platform/win/oletime.h"
#include "platform/win/shell.h"
#include "platform/win/strutil.h"
#include "standins/agentkit/SqliteStmt.h"

namespace qb::standin {
namespace {

using P = PropType;

// The names double as column names and go into the SQL unquoted, so a new one must be a valid
// SQLite identifier. The tables are made with IF NOT EXISTS: a property added here gets its column
// in new files, while an existing file keeps its old columns and the SELECT in ReadItems then
// fails on it.
constexpr PropDef kContactProps[] = {
    {"Account", P::Text}, {"Anniversary", P::Date}, {"AssistantName", P::Text},
    {"AssistantTelephoneNumber", P::Text}, {"Birthday", P::Date}, {"Body", P::Text},
    {"Business2TelephoneNumber", P::Text}, {"BusinessAddressCity", P::Text}, {"BusinessAddressCountry", P::Text},
    {"BusinessAddressPostalCode", P::Text}, {"BusinessAddressPostOfficeBox", P::Text},
    {"BusinessAddressState", P::Text}, {"BusinessAddressStreet", P::Text}, {"BusinessFaxNumber", P::Text},
    {"BusinessHomePage", P::Text}, {"BusinessTelephoneNumber", P::Text}, {"CallbackTelephoneNumber", P::Text},
    {"CarTelephoneNumber", P::Text}, {"Categories", P::Text}, {"Children", P::Text},
    {"CompanyMainTelephoneNumber", P::Text}, {"CompanyName", P::Text}, {"ComputerNetworkName", P::Text},
    {"CreationTime", P::Date}, {"CustomerID", P::Text}, {"Department", P::Text}, {"Email1Address", P::Text},
    {"Email1AddressType", P::Text}, {"Email1DisplayName", P::Text}, {"Email2Address", P::Text},
    {"Email2AddressType", P::Text}, {"Email2DisplayName", P::Text}, {"Email3Address", P::Text},
    {"Email3AddressType", P::Text}, {"Email3DisplayName", P::Text}, {"FTPSite", P::Text},
    {"FirstName", P::Text}, {"FullName", P::Text}, {"Gender", P::Int}, {"GovernmentIDNumber", P::Text},
    {"Hobby", P::Text}, {"Home2TelephoneNumber", P::Text}, {"HomeAddressCity", P::Text},
    {"HomeAddressCountry", P::Text}, {"HomeAddressPostalCode", P::Text}, {"HomeAddressPostOfficeBox", P::Text},
    {"HomeAddressState", P::Text}, {"HomeAddressStreet", P::Text}, {"HomeFaxNumber", P::Text},
    {"HomeTelephoneNumber", P::Text}, {"IMAddress", P::Text}, {"ISDNNumber", P::Text}, {"Initials", P::Text},
    {"JobTitle", P::Text}, {"Keywords", P::Text}, {"Language", P::Text}, {"LastModificationTime", P::Date},
    {"LastName", P::Text}, {"MHSCommonName", P::Text}, {"MailingAddressCity", P::Text},
    {"MailingAddressCountry", P::Text}, {"MailingAddressPostalCode", P::Text},
    {"MailingAddressPostOfficeBox", P::Text}, {"MailingAddressState", P::Text},
    {"MailingAddressStreet", P::Text}, {"ManagerName", P::Text}, {"MiddleName", P::Text},
    {"MobileTelephoneNumber", P::Text}, {"NickName", P::Text}, {"OfficeLocation", P::Text},
    {"OrganizationalIDNumber", P::Text}, {"OtherAddressCity", P::Text}, {"OtherAddressCountry", P::Text},
    {"OtherAddressPostalCode", P::Text}, {"OtherAddressPostOfficeBox", P::Text},
    {"OtherAddressState", P::Text}, {"OtherAddressStreet", P::Text}, {"OtherTelephoneNumber", P::Text},
    {"PagerNumber", P::Text}, {"PersonalHomePage", P::Text}, {"PrimaryTelephoneNumber", P::Text},
    {"Profession", P::Text}, {"RadioTelephoneNumber", P::Text}, {"Spouse", P::Text}, {"Suffix", P::Text},
    {"Title", P::Text}, {"WebPage", P::Text},
};

// End is an SQL keyword, but SQLite accepts it as a plain column name. Start, End and Duration are
// independent columns: nothing in the store derives one from another, so whoever writes an
// appointment supplies values that agree.
constexpr PropDef kAppointmentProps[] = {
    {"AllDayEvent", P::Bool}, {"Body", P::Text}, {"BusyStatus", P::Int}, {"Categories", P::Text},
    {"CreationTime", P::Date}, {"DayOfMonth", P::Int}, {"DayOfWeekMask", P::Int}, {"Duration", P::Int},
    {"End", P::Date}, {"Importance", P::Int}, {"Instance", P::Int}, {"Interval", P::Int},
    {"IsRecurring", P::Bool}, {"LastModificationTime", P::Date}, {"Location", P::Text},
    {"MeetingStatus", P::Int}, {"MonthOfYear", P::Int}, {"Occurrences", P::Int}, {"PatternEndDate", P::Date},
    {"RecurrenceType", P::Int}, {"ReminderMinutesBeforeStart", P::Int}, {"ReminderSet", P::Bool},
    {"ReminderTime", P::Date}, {"Sensitivity", P::Int}, {"Start", P::Date}, {"Subject", P::Text},
};

// Complete, Status, PercentComplete and DateCompleted are stored as given; changing one does not
// adjust the others.
constexpr PropDef kTaskProps[] = {
    {"ActualWork", P::Int}, {"Body", P::Text}, {"CardData", P::Text}, {"Categories", P::Text},
    {"Complete", P::Bool}, {"CreationTime", P::Date}, {"DateCompleted", P::Date}, {"DayOfMonth", P::Int},
    {"DayOfWeekMask", P::Int}, {"DueDate", P::Date}, {"Importance", P::Int}, {"Instance", P::Int},
    {"Interval", P::Int}, {"IsRecurring", P::Bool}, {"LastModificationTime", P::Date}, {"Mileage", P::Text},
    {"MonthOfYear", P::Int}, {"Ordinal", P::Int}, {"PatternEndDate", P::Date}, {"PercentComplete", P::Int},
    {"RecurrenceType", P::Int}, {"ReminderOverrideDefault", P::Bool}, {"ReminderPlaySound", P::Bool},
    {"ReminderSet", P::Bool}, {"ReminderSoundFile", P::Text}, {"ReminderTime", P::Date},
    {"ResponseState", P::Int}, {"Role", P::Text}, {"Sensitivity", P::Int}, {"StartDate", P::Date},
    {"Status", P::Int}, {"Subject", P::Text}, {"TeamTask", P::Bool}, {"TotalWork", P::Int},
};

// Subject is derived: AddItem sets it from Body, and SaveItem does so when the save contains Body.
constexpr PropDef kNoteProps[] = {
    {"Body", P::Text}, {"Categories", P::Text}, {"Color", P::Int},
    {"CreationTime", P::Date}, {"LastModificationTime", P::Date}, {"Subject", P::Text},
};

// PropList::Find recognises these four lists by the address of their first entry, so a new item
// type's list has to be added to its index as well to get the fast lookup.
const PropList kContactList{kContactProps, sizeof kContactProps / sizeof kContactProps[0]};
const PropList kAppointmentList{kAppointmentProps, sizeof kAppointmentProps / sizeof kAppointmentProps[0]};
const PropList kTaskList{kTaskProps, sizeof kTaskProps / sizeof kTaskProps[0]};
const PropList kNoteList{kNoteProps, sizeof kNoteProps / sizeof kNoteProps[0]};

// Creating the schema, Reset, GetItem and DeleteItem walk this array, so a new folder type must be
// entered here to get a table. The order also decides which item GetItem returns if two types hold
// the same entry id, since ids are unique per table and not across tables.
constexpr OlFolder kAllFolders[] = {OlFolder::Calendar, OlFolder::Contacts, OlFolder::Notes, OlFolder::Tasks};

// Column defaults: a note is yellow (olYellow 1) and an item's importance
// normal (olImportanceNormal 1) as Outlook makes them.
std::string DefaultOf(OlFolder folder, const PropDef& p) {
    if (folder == OlFolder::Notes && std::strcmp(p.name, "Color") == 0) return "1";
    if (std::strcmp(p.name, "Importance") == 0) return "1";
    switch (p.type) {
    case P::Text:
        // The result is SQL text pasted after DEFAULT, so the empty string has to bring its own
        // quotes.
        return "''";
    case P::Date:
        return "0.0";
    default:
        return "0";
    }
}

// Dates are OLE dates, days held in a double, hence REAL. Flags and integers share INTEGER and are
// told apart again by the property list when read.
const char* SqlType(PropType t) {
    switch (t) {
    case P::Text:
        return "TEXT";
    case P::Date:
        return "REAL";
    default:
        return "INTEGER";
    }
}

// The column's type decides what is bound, not the value's. A value of the wrong type becomes the
// empty value of the column ('' or 0), except that Int and Bool stand in for each other: an Int 5
// written to a Bool column is stored as 1. No NULL is bound, which the NOT NULL columns would
// reject.
void BindValue(Stmt& st, int i, const PropDef& def, const PropValue& v) {
    switch (def.type) {
    case P::Text:
        st.Bind(i, v.type == P::Text ? v.text : std::string());
        break;
    case P::Date:
        st.Bind(i, v.type == P::Date ? v.date : 0.0);
        break;
    case P::Bool:
        st.Bind(i, static_cast<int64_t>((v.type == P::Int || v.type == P::Bool) && v.number != 0 ? 1 : 0));
        break;
    case P::Int:
        st.Bind(i, (v.type == P::Int || v.type == P::Bool) ? v.number : int64_t{0});
        break;
    }
}

}  // namespace

// The parts of a contact's full name, in its order.
constexpr const char* kNameParts[] = {"Title", "FirstName", "MiddleName", "LastName", "Suffix"};

// A note's subject: the first line of its body, at most 255 characters
// (not bytes: the text is UTF-8).
std::string NoteSubject(const std::string& body) {
    // Without a line break find_first_of gives npos, and substr then takes the whole body. A body
    // that starts with a break gives an empty subject.
    size_t end = body.find_first_of("\r\n");
    std::string line = body.substr(0, end);
    size_t chars = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if ((static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) continue;  // inside a character
        // The test is true at the first byte of the 256th character, so the cut falls between
        // characters. With 254 ASCII letters, a two-byte letter and an x, the two-byte letter is
        // character 255 at bytes 254 and 255; the x at byte 256 triggers resize(256), leaving 255
        // characters in 256 bytes.
        if (chars++ == 255) {
            line.resize(i);
            break;
        }
    }
    return line;
}

// Returns null for a name the list does not have; the comparison is case-sensitive. The entry
// belongs to the list, so the pointer is good for as long as the list's array exists.
const PropDef* PropList::Find(const std::string& name) const {
    // The names of the four item types' lists, indexed once; any other list
    // is searched from its start.
    using Index = std::unordered_map<std::string_view, const PropDef*>;
    // Built on the first call, which C++ makes thread-safe for a local static, and read-only from
    // then on. The string_view keys point at the names in the static lists, so nothing is copied.
    static const std::map<const PropDef*, Index> indexes = [] {
        std::map<const PropDef*, Index> made;
        for (const PropList* list : {&kContactList, &kAppointmentList, &kTaskList, &kNoteList}) {
            Index& index = made[list->props];
            for (size_t i = 0; i < list->count; ++i) index.emplace(list->props[i].name, &list->props[i]);
        }
        return made;
    }();
    auto list = indexes.find(props);
    // The size check catches a list that starts at the same entry but has another length. A
    // shortened list must not find names beyond its end, so it goes to the plain search below.
    if (list != indexes.end() && list->second.size() == count) {
        auto it = list->second.find(name);
        return it == list->second.end() ? nullptr : it->second;
    }
    for (size_t i = 0; i < count; ++i) {
        if (name == props[i].name) return &props[i];
    }
    return nullptr;
}

// The name is used as the table name and is also stored in Folders.ItemType, from where GetFolder
// turns it back into a type through FolderFromName. The two functions therefore have to agree on
// these names.
const char* ItemTable(OlFolder folder) {
    switch (folder) {
    case OlFolder::Calendar:
        return "AppointmentItem";
    case OlFolder::Contacts:
        return "ContactItem";
    case OlFolder::Notes:
        return "NoteItem";
    case OlFolder::Tasks:
        return "TaskItem";
    }
    return "ContactItem";
}

// Contacts is also the answer for a value outside the enum, as in ItemTable and FolderName, so
// that the table and the property list still match.
const PropList& ItemProps(OlFolder folder) {
    switch (folder) {
    case OlFolder::Calendar:
        return kAppointmentList;
    case OlFolder::Notes:
        return kNoteList;
    case OlFolder::Tasks:
        return kTaskList;
    case OlFolder::Contacts:
        break;
    }
    return kContactList;
}

// The name given to a default folder when its row is created. Lookups go by the DefaultFolder
// column and not by this name.
const char* FolderName(OlFolder folder) {
    switch (folder) {
    case OlFolder::Calendar:
        return "Calendar";
    case OlFolder::Notes:
        return "Notes";
    case OlFolder::Tasks:
        return "Tasks";
    case OlFolder::Contacts:
        break;
    }
    return "Contacts";
}

// Accepts the singular, the folder name or the table name of a type. On false *folder is left as
// it was; a null folder just tests the name.
bool FolderFromName(const std::string& name, OlFolder* folder) {
    static const struct {
        const char* names[3];
        OlFolder folder;
    } kNames[] = {
        {{"Contact", "Contacts", "ContactItem"}, OlFolder::Contacts},
        {{"Appointment", "Calendar", "AppointmentItem"}, OlFolder::Calendar},
        {{"Task", "Tasks", "TaskItem"}, OlFolder::Tasks},
        {{"Note", "Notes", "NoteItem"}, OlFolder::Notes},
    };
    for (const auto& n : kNames) {
        for (const char* candidate : n.names) {
            if (qb::EqualsNoCase(name, candidate)) {
                if (folder) *folder = n.folder;
                return true;
            }
        }
    }
    return false;
}

// ---- OlItem ---------------------------------------------------------------

std::string OlItem::Text(const std::string& name) const {
    // A missing property and one of another type both give the empty string, so a caller who must
    // tell "not set" from "empty" has to look into props.
    auto it = props.find(name);
    return it != props.end() && it->second.type == P::Text ? it->second.text : std::string();
}

// Also accepts a Bool, which is kept as 0 or 1 in the same number field, so flags are read through
// here too.
int64_t OlItem::Int(const std::string& name) const {
    auto it = props.find(name);
    if (it == props.end()) return 0;
    if (it->second.type == P::Int || it->second.type == P::Bool) return it->second.number;
    return 0;
}

// 0.0 means absent, of another type, or the column default, so a date of 0.0 cannot be told from
// no date.
double OlItem::Date(const std::string& name) const {
    auto it = props.find(name);
    return it != props.end() && it->second.type == P::Date ? it->second.date : 0.0;
}

void OlItem::SetText(const std::string& name, std::string value) {
    PropValue& v = props[name];
    // Starting from a fresh PropValue clears what an earlier value of another type left in the
    // other fields. The setters below do the same.
    v = PropValue{};
    v.type = P::Text;
    v.text = std::move(value);
}

void OlItem::SetInt(const std::string& name, int64_t value) {
    PropValue& v = props[name];
    v = PropValue{};
    v.type = P::Int;
    v.number = value;
}

void OlItem::SetBool(const std::string& name, bool value) {
    PropValue& v = props[name];
    v = PropValue{};
    v.type = P::Bool;
    v.number = value ? 1 : 0;
}

void OlItem::SetDate(const std::string& name, double value) {
    PropValue& v = props[name];
    v = PropValue{};
    v.type = P::Date;
    v.date = value;
}

// ---- OutlookStore ---------------------------------------------------------

std::string OutlookStore::DefaultPath() {
    // A non-empty QB_OUTLOOK_STORE replaces the whole path, file name included; otherwise the file
    // lies below the user's roaming application data folder.
    std::string path = qb::env::Get("QB_OUTLOOK_STORE");
    if (!path.empty()) return path;
    char folder[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, 0, folder);
    return qb::fs::Join(qb::fs::Join(qb::fs::Join(folder, "torvane"), "OutlookStandIn"), "Outlook.db");
}

// The cached id goes with the connection, so StoreId returns an empty string once the store is
// closed.
void OutlookStore::Close() {
    SqliteStore::Close();
    m_storeId.clear();
}

bool OutlookStore::Open(const std::string& path) {
    // Cleared first, so that a file that fails to open does not leave the id of the store opened
    // before it. CreateSchema fills it in again.
    m_storeId.clear();
    return OpenFile(path, [this] { return CreateSchema(); });
}

// Looks for the store id before CreateSchema runs. Without that check CreateSchema would add its
// tables to whatever SQLite database it was given and so turn it into a store.
bool OutlookStore::OpenExisting(const std::string& path) {
    m_storeId.clear();
    return OpenFile(
        path,
        [this] {
            {
                // A file SQLite cannot read says why; a database without the
                // store's id is no Outlook store.
                Stmt st(m_db, "SELECT Value FROM StoreInfo WHERE Key = 'StoreID'");
                // Preparing a query on a missing table gives SQLITE_ERROR: the file is a readable
                // database, just not a store. Other codes, such as SQLITE_NOTADB, mean the file
                // itself could not be read, and SQLite's own message is passed on.
                const bool unreadable = !st.Ok() && sqlite3_errcode(m_db) != SQLITE_ERROR;
                if (!st.Ok() || st.Step() != SQLITE_ROW) {
                    m_error = unreadable ? sqlite3_errmsg(m_db) : "the file is no Outlook data file";
                    return false;
                }
            }
            // What Open adds to a store that lacks it.
            return CreateSchema();
        },
        false);
}

bool OutlookStore::CreateSchema() {
    // IMMEDIATE takes the write lock before anything is looked up. If two processes open the same
    // new file, the second waits or fails here and cannot also find the store id missing and make
    // its own. The steps below add just what is absent, so running them on a complete store
    // changes nothing.
    if (!Exec("BEGIN IMMEDIATE")) return false;
    // In Folders a default folder has a DefaultFolder value and a NULL ParentID, and a sub-folder
    // has the reverse. Reset and DefaultFolder rely on this.
    bool ok = Exec("CREATE TABLE IF NOT EXISTS StoreInfo(Key TEXT PRIMARY KEY, Value TEXT NOT NULL)") &&
              Exec("CREATE TABLE IF NOT EXISTS Folders(FolderID INTEGER PRIMARY KEY, ParentID INTEGER, "
                   "DefaultFolder INTEGER, ItemType TEXT NOT NULL, Name TEXT NOT NULL, StoreID TEXT NOT NULL)") &&
              Exec("CREATE TABLE IF NOT EXISTS UserProperties(EntryID TEXT NOT NULL, Position INTEGER NOT NULL, "
                   "Name TEXT NOT NULL, Value TEXT NOT NULL, PRIMARY KEY(EntryID, Position))");
    for (OlFolder f : kAllFolders) {
        if (!ok) break;
        // AUTOINCREMENT keeps SQLite from giving a deleted item's ItemID to a new one. Ids
        // therefore rise in the order of adding, which the paging in ItemPage builds on.
        std::string sql = std::string("CREATE TABLE IF NOT EXISTS ") + ItemTable(f) +
                          "(ItemID INTEGER PRIMARY KEY AUTOINCREMENT, EntryID TEXT UNIQUE NOT NULL, "
                          "FolderID INTEGER NOT NULL";
        const PropList& props = ItemProps(f);
        for (size_t i = 0; i < props.count; ++i) {
            sql += ", ";
            sql += props.props[i].name;
            sql += ' ';
            sql += SqlType(props.props[i].type);
            // The default lets AddItem leave out properties that were not given. For an
            // appointment's Importance the piece reads ", Importance INTEGER NOT NULL DEFAULT 1".
            sql += " NOT NULL DEFAULT ";
            sql += DefaultOf(f, props.props[i]);
        }
        sql += ")";
        ok = Exec(sql.c_str());
    }
    // The store id, made once.
    if (ok) {
        Stmt get(m_db, "SELECT Value FROM StoreInfo WHERE Key = 'StoreID'");
        if (get.Ok() && get.Step() == SQLITE_ROW) {
            m_storeId = get.Text(0);
        } else {
            // NewEntryId returns 8 zeros and 32 hex digits; substr(8, 16) skips the zeros and
            // takes the first random number. With the 40 fixed characters the id is 56 long.
            m_storeId = "0000000038A1BB1005E5101AA1BB08002B2A56C2" + NewEntryId().substr(8, 16);
            Stmt put(m_db, "INSERT INTO StoreInfo(Key, Value) VALUES('StoreID', ?1), ('SchemaVersion', '1')");
            put.Bind(1, m_storeId);
            ok = put.Ok() && put.Step() == SQLITE_DONE;
        }
    }
    // Runs after the store id is known, because each folder row carries it. A default folder that
    // already has a row is left alone, whatever its name is now.
    for (OlFolder f : kAllFolders) {
        if (!ok) break;
        Stmt find(m_db, "SELECT FolderID FROM Folders WHERE DefaultFolder = ?1");
        find.Bind(1, static_cast<int64_t>(f));
        if (!find.Ok()) {
            ok = false;
            break;
        }
        if (find.Step() == SQLITE_ROW) continue;
        Stmt add(m_db, "INSERT INTO Folders(ParentID, DefaultFolder, ItemType, Name, StoreID) VALUES(NULL, ?1, ?2, ?3, ?4)");
        add.Bind(1, static_cast<int64_t>(f));
        add.Bind(2, std::string(ItemTable(f)));
        add.Bind(3, std::string(FolderName(f)));
        add.Bind(4, m_storeId);
        ok = add.Ok() && add.Step() == SQLITE_DONE;
    }
    if (!ok) {
        // The general message is used just when no error text has been set. This has to come
        // before the ROLLBACK, which runs another statement on the same connection.
        if (m_error.empty()) Fail("Cannot create the store schema");
        Exec("ROLLBACK");
        return false;
    }
    return Exec("COMMIT");
}

std::string OutlookStore::StoreId() { return m_storeId; }

std::string OutlookStore::NewEntryId() {
    // One generator per thread, seeded at that thread's first call, so no lock is needed. The id
    // is 8 zeros and two 64-bit numbers of 16 hex digits, 40 characters in all. Nothing here
    // checks that it is unused; the UNIQUE column and the retry in AddItem do.
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    char text[64];
    std::snprintf(text, sizeof text, "00000000%016llX%016llX", static_cast<unsigned long long>(rng()),
                  static_cast<unsigned long long>(rng()));
    return text;
}

bool OutlookStore::Reset() {
    if (!m_db) return false;
    if (!Begin()) return false;
    // Sub-folders go, while the default folders (ParentID NULL) and StoreInfo stay, so the store
    // id and the ids of the default folders outlast a reset.
    bool ok = Exec("DELETE FROM UserProperties") && Exec("DELETE FROM Folders WHERE ParentID IS NOT NULL");
    for (OlFolder f : kAllFolders) {
        if (!ok) break;
        ok = Exec((std::string("DELETE FROM ") + ItemTable(f)).c_str());
    }
    if (!ok) {
        Rollback();
        return false;
    }
    return Commit();
}

// Returns 0 for "no such folder". SQLite numbers these rows from 1, so 0 does not clash with a
// real id and GetFolder simply finds nothing for it.
int64_t OutlookStore::DefaultFolder(OlFolder type) {
    if (!m_db) return 0;
    Stmt st(m_db, "SELECT FolderID FROM Folders WHERE DefaultFolder = ?1");
    st.Bind(1, static_cast<int64_t>(type));
    return st.Ok() && st.Step() == SQLITE_ROW ? st.Int(0) : 0;
}

bool OutlookStore::GetFolder(int64_t id, OlFolderInfo* info) {
    if (!m_db || !info) return false;
    // IFNULL turns the missing parent of a default folder into parentId 0.
    Stmt st(m_db, "SELECT FolderID, IFNULL(ParentID, 0), ItemType, Name, StoreID FROM Folders WHERE FolderID = ?1");
    st.Bind(1, id);
    if (!st.Ok() || st.Step() != SQLITE_ROW) return false;
    info->id = st.Int(0);
    info->parentId = st.Int(1);
    // A row whose ItemType is not a known name counts as no folder. The id and parentId are
    // already written by then, so *info is meaningful just when the result is true.
    if (!FolderFromName(st.Text(2), &info->type)) return false;
    info->name = st.Text(3);
    info->storeId = st.Text(4);
    return true;
}

std::vector<OlFolderInfo> OutlookStore::SubFolders(int64_t parentId) {
    std::vector<OlFolderInfo> out;
    if (!m_db) return out;
    // Finds direct children, lowest id first. A parentId of 0 gives an empty list and not the
    // default folders, because their ParentID is NULL and NULL = 0 does not hold in SQL.
    Stmt st(m_db, "SELECT FolderID FROM Folders WHERE ParentID = ?1 ORDER BY FolderID");
    st.Bind(1, parentId);
    std::vector<int64_t> ids;
    while (st.Ok() && st.Step() == SQLITE_ROW) ids.push_back(st.Int(0));
    for (int64_t id : ids) {
        OlFolderInfo info;
        if (GetFolder(id, &info)) out.push_back(info);
    }
    return out;
}

// Calling this again with the same name returns the same id. Names are compared exactly, so "Work"
// and "work" become two folders. A result of 0 means an empty name, an unknown parent or a failed
// insert.
int64_t OutlookStore::EnsureSubFolder(int64_t parentId, const std::string& name) {
    OlFolderInfo parent;
    if (!GetFolder(parentId, &parent) || name.empty()) return 0;
    for (const OlFolderInfo& f : SubFolders(parentId)) {
        if (f.name == name) return f.id;
    }
    Stmt add(m_db, "INSERT INTO Folders(ParentID, DefaultFolder, ItemType, Name, StoreID) VALUES(?1, NULL, ?2, ?3, ?4)");
    add.Bind(1, parentId);
    // A sub-folder takes over its parent's item type, so a whole branch keeps its items in one
    // table.
    add.Bind(2, std::string(ItemTable(parent.type)));
    add.Bind(3, name);
    add.Bind(4, m_storeId);
    if (!add.Ok() || add.Step() != SQLITE_DONE) return Fail("Cannot add the folder"), 0;
    return sqlite3_last_insert_rowid(m_db);
}

// where and order are pasted into the SQL, so they must be fragments written in this code and not
// text from outside; values go through ?1 and ?2. Rows are appended to *out, which is not cleared,
// and a read that fails midway leaves the rows it had got.
bool OutlookStore::ReadItems(OlFolder type, const std::string& where, int64_t key, const std::string& textKey,
                             std::vector<OlItem>* out, const char* order, int64_t key2) {
    const PropList& props = ItemProps(type);
    std::string sql = "SELECT EntryID, FolderID, ItemID";
    for (size_t i = 0; i < props.count; ++i) {
        sql += ", ";
        sql += props.props[i].name;
    }
    sql += std::string(" FROM ") + ItemTable(type) + " WHERE " + where + " ORDER BY " + order;
    Stmt st(m_db, sql);
    if (!st.Ok()) return Fail("Cannot read the items");
    // An empty textKey means that ?1 is the number. A lookup by text therefore has to rule out an
    // empty key first, as GetItem does.
    if (textKey.empty()) {
        st.Bind(1, key);
    } else {
        st.Bind(1, textKey);
    }
    // The query may have no second parameter, and SQLite refuses to bind one that does not exist.
    if (sql.find("?2") != std::string::npos) st.Bind(2, key2);
    int rc;
    while ((rc = st.Step()) == SQLITE_ROW) {
        OlItem item;
        item.type = type;
        item.entryId = st.Text(0);
        item.folderId = st.Int(1);
        item.itemId = st.Int(2);
        for (size_t i = 0; i < props.count; ++i) {
            const PropDef& p = props.props[i];
            // EntryID, FolderID and ItemID take columns 0 to 2, so property i is in column i + 3:
            // Birthday, entry 4 of the contact list, is in column 7. Changing the SELECT above
            // means changing this offset.
            int col = static_cast<int>(i) + 3;
            switch (p.type) {
            case P::Text:
                item.SetText(p.name, st.Text(col));
                break;
            case P::Date:
                item.SetDate(p.name, st.Real(col));
                break;
            case P::Bool:
                item.SetBool(p.name, st.Int(col) != 0);
                break;
            case P::Int:
                item.SetInt(p.name, st.Int(col));
                break;
            }
        }
        out->push_back(std::move(item));
    }
    // The loop also ends on an error, and only SQLITE_DONE says that the last row was reached.
    return rc == SQLITE_DONE || Fail("Cannot read the items");
}

std::vector<OlItem> OutlookStore::Items(int64_t folderId) {
    std::vector<OlItem> out;
    OlFolderInfo folder;
    // GetFolder also returns false when no database is open, which is why the item readers here
    // need no check of their own.
    if (!GetFolder(folderId, &folder)) return out;
    ReadItems(folder.type, "FolderID = ?1", folderId, std::string(), &out);
    return out;
}

// Pages by ItemID and not by a row offset, so items added or deleted between calls do not shift
// the next page. The caller passes the ItemID of the last item it got, or 0 to begin. With ids 3,
// 5, 8, 9 and limit 2, the pages are 3, 5 and then 8, 9 after 5; reversed, they are 9, 8 and then
// 5, 3 after 8.
std::vector<OlItem> OutlookStore::ItemPage(int64_t folderId, int64_t afterId, bool reversed, size_t limit) {
    std::vector<OlItem> out;
    OlFolderInfo folder;
    if (limit == 0 || !GetFolder(folderId, &folder)) return out;
    // The first page leaves the bound out: in reversed order "ItemID < 0" would match nothing.
    // ReadItems then finds no ?2 and does not bind afterId.
    const std::string bound = afterId == 0 ? std::string() : reversed ? " AND ItemID < ?2" : " AND ItemID > ?2";
    const std::string order = std::string(reversed ? "ItemID DESC" : "ItemID") + " LIMIT " + std::to_string(limit);
    ReadItems(folder.type, "FolderID = ?1" + bound, folderId, std::string(), &out, order.c_str(), afterId);
    return out;
}

// Reads the ids without the properties; ItemById then fetches a single item by one of them.
std::vector<int64_t> OutlookStore::ItemIds(int64_t folderId, bool reversed) {
    std::vector<int64_t> out;
    OlFolderInfo folder;
    if (!GetFolder(folderId, &folder)) return out;
    Stmt st(m_db, std::string("SELECT ItemID FROM ") + ItemTable(folder.type) + " WHERE FolderID = ?1 ORDER BY ItemID" +
                      (reversed ? " DESC" : ""));
    st.Bind(1, folderId);
    while (st.Ok() && st.Step() == SQLITE_ROW) out.push_back(st.Int(0));
    return out;
}

bool OutlookStore::ItemById(int64_t folderId, int64_t itemId, OlItem* item) {
    OlFolderInfo folder;
    if (!item || !GetFolder(folderId, &folder)) return false;
    std::vector<OlItem> found;
    // ItemIDs are counted per table, so the folder is needed to pick the table. An item lying in
    // another folder of the same type is not found. *item is untouched when the result is false.
    if (!ReadItems(folder.type, "FolderID = ?1 AND ItemID = ?2", folderId, std::string(), &found, "ItemID", itemId) ||
        found.empty())
        return false;
    *item = std::move(found.front());
    return true;
}

size_t OutlookStore::ItemCount(int64_t folderId) {
    OlFolderInfo folder;
    if (!GetFolder(folderId, &folder)) return 0;
    // Counts the items directly in the folder, not those in its sub-folders.
    Stmt st(m_db, std::string("SELECT COUNT(*) FROM ") + ItemTable(folder.type) + " WHERE FolderID = ?1");
    st.Bind(1, folderId);
    return st.Ok() && st.Step() == SQLITE_ROW ? static_cast<size_t>(st.Int(0)) : 0;
}

bool OutlookStore::GetItem(const std::string& entryId, OlItem* item) {
    if (!m_db || !item || entryId.empty()) return false;
    // An entry id does not tell its type, so the tables are tried in turn. A read error ends the
    // search with false, just as an unknown id does.
    for (OlFolder f : kAllFolders) {
        std::vector<OlItem> found;
        if (!ReadItems(f, "EntryID = ?1", 0, entryId, &found)) return false;
        if (!found.empty()) {
            *item = std::move(found.front());
            return true;
        }
    }
    return false;
}

std::string ContactFullName(const OlItem& contact) {
    std::string full;
    // Empty parts are skipped along with their space: Title "Dr.", FirstName "Ann" and LastName
    // "Lee" give "Dr. Ann Lee" with no gap for the middle name.
    for (const char* part : kNameParts) {
        const std::string text = contact.Text(part);
        if (text.empty()) continue;
        if (!full.empty()) full += ' ';
        full += text;
    }
    return full;
}

// Outlook keeps a contact's full name with its parts: a new contact without
// one gets the composed name, and a save that changes a part but not the
// full name composes it again (a full name given in the same save stays).
void OutlookStore::ComposeFullName(OlItem* item, const OlItem* stored) {
    if (item->type != OlFolder::Contacts) return;
    if (!stored) {
        if (item->Text("FullName").empty()) {
            const std::string full = ContactFullName(*item);
            if (!full.empty()) item->SetText("FullName", full);
        }
        return;
    }
    // The item may hold just the changed properties, so they are laid over the stored row to see
    // the contact as it will be after the save.
    OlItem merged = *stored;
    for (const auto& [name, value] : item->props) merged.props[name] = value;
    bool partChanged = false;
    for (const char* part : kNameParts) partChanged = partChanged || merged.Text(part) != stored->Text(part);
    const std::string full = merged.Text("FullName");
    // Values are compared, not presence, so an item that was read in full and then edited works
    // too. If "Ann Lee" is stored and LastName becomes "Ray", FullName still equals the stored one
    // and turns into "Ann Ray"; with FullName "A. Ray" in the same save, that text stays. An empty
    // full name is composed even if no part changed.
    if (full.empty() || (partChanged && full == stored->Text("FullName"))) {
        item->SetText("FullName", ContactFullName(merged));
    }
}

// Changes the caller's item: both times are set to now, even if they were given, and derived texts
// are filled in. On success it also gets its entry id, folder id and item id. An entry id already
// present is used as it is.
bool OutlookStore::AddItem(int64_t folderId, OlItem* item) {
    if (!m_db || !item) return false;
    OlFolderInfo folder;
    if (!GetFolder(folderId, &folder)) {
        m_error = "No such folder.";
        return false;
    }
    if (folder.type != item->type) {
        m_error = "The item does not belong in this folder.";
        return false;
    }
    const PropList& props = ItemProps(folder.type);
    double now = NowOleDate();
    item->SetDate("CreationTime", now);
    item->SetDate("LastModificationTime", now);
    if (folder.type == OlFolder::Notes) item->SetText("Subject", NoteSubject(item->Text("Body")));
    ComposeFullName(item, nullptr);
    std::vector<const PropDef*> columns;
    for (const auto& [name, value] : item->props) {
        // Names are resolved before any SQL is built, and the statement uses the name from the
        // list and not the caller's, so an unknown property cannot reach the SQL text.
        const PropDef* def = props.Find(name);
        if (!def) {
            m_error = "Unknown property " + name;
            return false;
        }
        columns.push_back(def);
    }
    // Repeats are for a generated entry id that is already taken; a new one is drawn on each pass.
    for (int attempt = 0; attempt < 4; ++attempt) {
        std::string entryId = item->entryId.empty() ? NewEntryId() : item->entryId;
        std::string sql = std::string("INSERT INTO ") + ItemTable(folder.type) + "(EntryID, FolderID";
        std::string values = "?1, ?2";
        int n = 3;
        for (const PropDef* def : columns) {
            sql += ", ";
            sql += def->name;
            values += ", ?" + std::to_string(n++);
        }
        sql += ") VALUES(" + values + ")";
        Stmt st(m_db, sql);
        if (!st.Ok()) return Fail("Cannot add the item");
        st.Bind(1, entryId);
        st.Bind(2, folderId);
        n = 3;
        for (const PropDef* def : columns) BindValue(st, n++, *def, item->props[def->name]);
        int rc = st.Step();
        if (rc == SQLITE_DONE) {
            item->entryId = entryId;
            item->folderId = folderId;
            item->itemId = sqlite3_last_insert_rowid(m_db);
            return true;
        }
        // If the caller gave the entry id, another attempt would hit the same constraint, so it
        // fails at once. Errors other than a constraint are not retried either.
        if (rc != SQLITE_CONSTRAINT || !item->entryId.empty()) return Fail("Cannot add the item");
    }
    return Fail("Cannot add the item");
}

// Updates just the properties the item holds; the row's other columns keep their values. The
// folder is not written, so a changed folderId does not move the item.
bool OutlookStore::SaveItem(OlItem* item) {
    if (!m_db || !item || item->entryId.empty()) return false;
    const PropList& props = ItemProps(item->type);
    // Dropped from the caller's item as well, so the stored creation time cannot be overwritten.
    item->props.erase("CreationTime");
    item->SetDate("LastModificationTime", NowOleDate());
    // Without this test a save that leaves Body out would set the subject from an empty text and
    // wipe it.
    if (item->type == OlFolder::Notes && item->props.count("Body")) {
        item->SetText("Subject", NoteSubject(item->Text("Body")));
    }
    if (item->type == OlFolder::Contacts) {
        // Has to come before the UPDATE, since ComposeFullName compares with the old row. If no
        // row is found the name is left as it is, and the row count below reports the missing
        // item.
        OlItem stored;
        if (GetItem(item->entryId, &stored)) ComposeFullName(item, &stored);
    }
    std::string sql = std::string("UPDATE ") + ItemTable(item->type) + " SET ";
    std::vector<const PropDef*> columns;
    // ?1 is the entry id in the WHERE clause, so the properties start at ?2. LastModificationTime
    // was set above, so the SET list has at least one column.
    int n = 2;
    for (const auto& [name, value] : item->props) {
        const PropDef* def = props.Find(name);
        if (!def) {
            m_error = "Unknown property " + name;
            return false;
        }
        if (!columns.empty()) sql += ", ";
        sql += std::string(def->name) + " = ?" + std::to_string(n++);
        columns.push_back(def);
    }
    sql += " WHERE EntryID = ?1";
    Stmt st(m_db, sql);
    if (!st.Ok()) return Fail("Cannot save the item");
    st.Bind(1, item->entryId);
    n = 2;
    for (const PropDef* def : columns) BindValue(st, n++, *def, item->props[def->name]);
    if (st.Step() != SQLITE_DONE) return Fail("Cannot save the item");
    // SQLite counts the rows the WHERE clause matched, even if no value differs. 0 thus means that
    // this type's table has no such entry id, which also happens when item->type is wrong.
    if (sqlite3_changes(m_db) != 1) {
        m_error = "No item has the entry id " + item->entryId;
        return false;
    }
    return true;
}

// Returns false without setting an error text when no table had the id.
bool OutlookStore::DeleteItem(const std::string& entryId) {
    if (!m_db || entryId.empty()) return false;
    int changed = 0;
    for (OlFolder f : kAllFolders) {
        Stmt st(m_db, std::string("DELETE FROM ") + ItemTable(f) + " WHERE EntryID = ?1");
        st.Bind(1, entryId);
        if (!st.Ok() || st.Step() != SQLITE_DONE) return Fail("Cannot delete the item");
        changed += sqlite3_changes(m_db);
    }
    // The user properties have no foreign key to the item tables, so SQLite does not remove them
    // with the item.
    Stmt props(m_db, "DELETE FROM UserProperties WHERE EntryID = ?1");
    props.Bind(1, entryId);
    if (props.Ok()) props.Step();
    return changed > 0;
}

std::vector<std::pair<std::string, std::string>> OutlookStore::UserProperties(const std::string& entryId) {
    std::vector<std::pair<std::string, std::string>> out;
    if (!m_db) return out;
    // Position keeps the order in which SetUserProperties received them. A name may occur more
    // than once, as the key is the entry id with the position.
    Stmt st(m_db, "SELECT Name, Value FROM UserProperties WHERE EntryID = ?1 ORDER BY Position");
    st.Bind(1, entryId);
    while (st.Ok() && st.Step() == SQLITE_ROW) out.emplace_back(st.Text(0), st.Text(1));
    return out;
}

std::map<std::string, std::vector<std::pair<std::string, std::string>>> OutlookStore::UserPropertiesOf(
    const std::vector<OlItem>& items) {
    // Items without user properties get no entry in the map, so callers should look them up with
    // find.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> out;
    if (!m_db || items.empty()) return out;
    // SQLite takes up to 32766 values per statement: the items go in groups.
    constexpr size_t kGroup = 500;
    for (size_t first = 0; first < items.size(); first += kGroup) {
        // The last group takes the rest: 1200 items are read in groups of 500, 500 and 200, with
        // as many placeholders in each statement.
        const size_t n = std::min(kGroup, items.size() - first);
        std::string sql = "SELECT EntryID, Name, Value FROM UserProperties WHERE EntryID IN (";
        for (size_t i = 0; i < n; ++i) sql += i ? ", ?" : "?";
        sql += ") ORDER BY EntryID, Position";
        Stmt st(m_db, sql);
        // A group that cannot be prepared ends the loop, and the result then holds the groups read
        // before it.
        if (!st.Ok()) break;
        for (size_t i = 0; i < n; ++i) st.Bind(static_cast<int>(i) + 1, items[first + i].entryId);
        while (st.Step() == SQLITE_ROW) out[st.Text(0)].emplace_back(st.Text(1), st.Text(2));
    }
    return out;
}

bool OutlookStore::SetUserProperties(const std::string& entryId,
                                     const std::vector<std::pair<std::string, std::string>>& props) {
    if (!m_db || entryId.empty()) return false;
    // Replaces the whole list: what is not in props is gone afterwards, and an empty props just
    // deletes. Whether an item with this entry id exists is not checked.
    Stmt del(m_db, "DELETE FROM UserProperties WHERE EntryID = ?1");
    del.Bind(1, entryId);
    if (!del.Ok() || del.Step() != SQLITE_DONE) return Fail("Cannot write the user properties");
    int64_t position = 0;
    for (const auto& [name, value] : props) {
        Stmt add(m_db, "INSERT INTO UserProperties(EntryID, Position, Name, Value) VALUES(?1, ?2, ?3, ?4)");
        add.Bind(1, entryId);
        add.Bind(2, position++);
        add.Bind(3, name);
        add.Bind(4, value);
        if (!add.Ok() || add.Step() != SQLITE_DONE) return Fail("Cannot write the user properties");
    }
    return true;
}

}  // namespace qb::standin
