// The stand-in Outlook store: what the MAPI agent programs and the in-process
// object-model stand-in read and write in place of Outlook, kept in SQLite.
//
// Where: $QB_OUTLOOK_STORE, else "torvane/OutlookStandIn/Outlook.db" below
// the user's data folder.
//
// Schema (text is UTF-8; dates are OLE dates, REAL days since 1899-12-30, 0
// meaning none; flags are INTEGER 0 or 1):
//
//   StoreInfo(Key TEXT PRIMARY KEY, Value TEXT)
//       "SchemaVersion" = "1", "StoreID" = the store's id (hex text).
//   Folders(FolderID INTEGER PRIMARY KEY, ParentID INTEGER (null for a
//           default folder), DefaultFolder INTEGER (the olDefaultFolders
//           number 9 calendar, 10 contacts, 12 notes, 13 tasks; null for a
//           sub-folder), ItemType TEXT (the item table), Name TEXT, StoreID)
//       One default folder per item type ("Calendar", "Contacts", "Notes",
//       "Tasks"), sub-folders below them.
//   ContactItem, AppointmentItem, TaskItem, NoteItem: one table per item
//       type, one row per item:
//           ItemID INTEGER PRIMARY KEY AUTOINCREMENT  (the folder's item order)
//           EntryID TEXT UNIQUE NOT NULL              (the item's "EntryID")
//           FolderID INTEGER NOT NULL
//       then one column per property, named as the Outlook object model names
//       it (FirstName, LastName, Email1Address, Body, Categories, Start, End,
//       Duration, ...); the lists are ContactProps() and its siblings below.
//       "CreationTime" is set when an item is added, "LastModificationTime"
//       whenever it is saved; a note's "Subject" is the first line of its
//       "Body" (at most 255 characters), as Outlook derives it; a contact's
//       "FullName" is composed from its name parts when it has none or
//       when a save changes a part and not it.
//   UserProperties(EntryID TEXT, Position INTEGER, Name TEXT, Value TEXT,
//           PRIMARY KEY(EntryID, Position))
//       The user-defined properties of an item, in order.
//
// Changes go through SQLite transactions, so a store is never left
// half-written.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "standins/agentkit/AgentSession.h"
#include "standins/agentkit/SqliteStore.h"

namespace qb::standin {

// olDefaultFolders numbers of the four default folders.
enum class OlFolder : int { Calendar = 9, Contacts = 10, Notes = 12, Tasks = 13 };

enum class PropType : uint8_t { Text, Int, Bool, Date };

struct PropDef {
    const char* name;
    PropType type;
};

struct PropList {
    const PropDef* props;
    size_t count;
    const PropDef* Find(const std::string& name) const;
};

// The table of a folder type ("ContactItem", ...) and its properties.
const char* ItemTable(OlFolder folder);
const PropList& ItemProps(OlFolder folder);
const char* FolderName(OlFolder folder);  // "Contacts", "Calendar", "Tasks", "Notes"
// A folder type from its item table name or its default folder name
// ("Contact", "Contacts", "ContactItem", ...); false when none matches.
bool FolderFromName(const std::string& name, OlFolder* folder);

struct PropValue {
    PropType type = PropType::Text;
    std::string text;    // Text (UTF-8)
    int64_t number = 0;  // Int, Bool
    double date = 0.0;   // Date
};

struct OlItem {
    std::string entryId;
    int64_t folderId = 0;
    int64_t itemId = 0;  // its place in the folder's item order (0: not stored yet)
    OlFolder type = OlFolder::Contacts;
    std::map<std::string, PropValue> props;

    std::string Text(const std::string& name) const;
    int64_t Int(const std::string& name) const;
    double Date(const std::string& name) const;
    void SetText(const std::string& name, std::string value);
    void SetInt(const std::string& name, int64_t value);
    void SetBool(const std::string& name, bool value);
    void SetDate(const std::string& name, double value);
};

struct OlFolderInfo {
    int64_t id = 0;
    int64_t parentId = 0;  // 0 for a default folder
    OlFolder type = OlFolder::Contacts;
    std::string name;
    std::string storeId;
};

class OutlookStore : public SqliteStore {
public:

    // $QB_OUTLOOK_STORE, else the default below the user's data folder.
    static std::string DefaultPath();

    // Opens the store, creating the file, its folder and its schema with the
    // four default folders when missing.
    bool Open(const std::string& path);
    // Opens a store that is there, as Outlook opens its data file: a missing
    // file, or one that holds no Outlook store, is refused and left as it is.
    bool OpenExisting(const std::string& path);
    void Close();
    std::string StoreId();

    // Empties the store: every item, user property and sub-folder.
    bool Reset();

    int64_t DefaultFolder(OlFolder type);
    bool GetFolder(int64_t id, OlFolderInfo* info);
    std::vector<OlFolderInfo> SubFolders(int64_t parentId);
    // The sub-folder of that name below parentId, created when missing.
    int64_t EnsureSubFolder(int64_t parentId, const std::string& name);

    // The items of a folder in item order, every property filled.
    std::vector<OlItem> Items(int64_t folderId);
    // A walk over a folder's items a page at a time: at most limit items in
    // item order (last first when reversed), beginning after the item
    // afterId (0: at the first). An empty page ends the walk.
    std::vector<OlItem> ItemPage(int64_t folderId, int64_t afterId, bool reversed, size_t limit);
    // The item ids of a folder in item order (last first when reversed), and
    // the item of one of them (false when it is gone).
    std::vector<int64_t> ItemIds(int64_t folderId, bool reversed);
    bool ItemById(int64_t folderId, int64_t itemId, OlItem* item);
    size_t ItemCount(int64_t folderId);
    // The item of an entry id (of any type); false when there is none.
    bool GetItem(const std::string& entryId, OlItem* item);
    // Adds the item to the folder with the properties it holds (the others
    // take their defaults); sets its entry id, creation and modification
    // time. The item's type must be the folder's.
    bool AddItem(int64_t folderId, OlItem* item);
    // Writes the properties the item holds over the stored item of its entry
    // id and stamps its modification time; false when there is none.
    bool SaveItem(OlItem* item);
    bool DeleteItem(const std::string& entryId);

    std::vector<std::pair<std::string, std::string>> UserProperties(const std::string& entryId);
    // The user properties of these items in one read: by entry id, those
    // that have any.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> UserPropertiesOf(
        const std::vector<OlItem>& items);
    bool SetUserProperties(const std::string& entryId, const std::vector<std::pair<std::string, std::string>>& props);

private:
    bool CreateSchema();
    // Sets the full name of a contact about to be added (stored null) or
    // saved over the stored one, as Outlook composes it.
    static void ComposeFullName(OlItem* item, const OlItem* stored);
    std::string NewEntryId();
    // The items of a table matching the condition (with ?1 bound to textKey
    // when given, else to key, and ?2 to key2), in the order given.
    bool ReadItems(OlFolder type, const std::string& where, int64_t key, const std::string& textKey,
                   std::vector<OlItem>* out, const char* order = "ItemID", int64_t key2 = 0);

    std::string m_storeId;
};

// A contact's full name composed from its parts as Outlook does: title,
// first, middle and last name and suffix, those not empty, one blank apart.
std::string ContactFullName(const OlItem& contact);

// A note's subject as Outlook derives it: the first line of its body (UTF-8),
// at most 255 bytes, cut between characters.
std::string NoteSubject(const std::string& body);

}  // namespace qb::standin
