// Databases of the stand-in Notes runtime: one SQLite file per database.
//
//   meta(key, value)       "format" = "qb-notes 1", "title", "next_note_id"
//   notes(id, class, unid, created, modified, seq)
//   items(note, pos, name, type, flags, value)
//   acl(name, level)
//
// Note ids come from "next_note_id" and are never given twice, also after a
// deletion. seq counts the stores of a note: a note is stored only over the
// seq it was read with. Text and text-list values and item names are held as
// UTF-8 (the API hands them over in the ANSI code page); other values as the
// API's bytes.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/notes/notesapi.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qb::notes {

// One item: its name, type word, flags and payload (the bytes after the type
// word, texts in the ANSI code page).
struct Item {
    std::string name;
    uint16_t type = LNTYPE_TEXT;
    uint16_t flags = 0;
    std::string payload;
};

struct Note {
    NOTEID id = 0;  // 0: never stored
    uint16_t noteClass = LNNOTE_CLASS_DOCUMENT;
    std::string unid;
    std::string created;
    std::string modified;
    int64_t seq = 0;
    std::vector<Item> items;
};

// Access levels of an access list.
enum AccessLevel : int {
    kNoAccess = 0,
    kDepositor = 1,
    kReader = 2,
    kAuthor = 3,
    kEditor = 4,
    kDesigner = 5,
    kManager = 6
};
const char* AccessName(int level);
// "NoAccess", "Depositor", "Reader", "Author", "Editor", "Designer",
// "Manager" (any case, "No Access" too).
bool AccessFromName(const std::string& name, int* level);

struct AclEntry {
    std::string name;
    int level = kNoAccess;
};

// "CN=John Doe/O=Org" -> "John Doe/Org"; names of the access list and of
// identities compare in this form, without regard to case.
std::string AbbreviateName(const std::string& name);

class Store {
public:
    Store() = default;
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // A new database file (nothing may be there yet); its access list gives
    // "-Default-" Designer.
    static bool Create(const std::string& path, const std::string& title, std::string* error);

    // LNSTATUS_OK, LNERR_FILE_NOT_FOUND, LNERR_NOT_DATABASE or LNERR_DB_IO.
    STATUS Open(const std::string& path);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    const std::string& Path() const { return m_path; }

    std::string Title();
    bool SetTitle(const std::string& title);
    // Ids and classes of the notes of the classes in mask, in id order.
    // A database that cannot be read to its end gives what was read before
    // and sets *status (when given) to LNERR_DB_IO; else LNSTATUS_OK.
    std::vector<std::pair<NOTEID, uint16_t>> ListNotes(uint16_t classMask, STATUS* status = nullptr);
    // Ids of the notes of the classes in mask whose "Form" (a text, or a
    // text list holding it) is form, without regard to case; in id order.
    // *status as for ListNotes: a search never passes a read error off as
    // the end of the notes.
    std::vector<NOTEID> NotesOfForm(uint16_t classMask, const std::string& form, STATUS* status = nullptr);
    STATUS LoadNote(NOTEID id, Note* out);
    // Stores a note: id 0 gets the next id (written back with seq and
    // times); another id is stored only when its seq is still note->seq.
    STATUS SaveNote(Note* note);
    STATUS DeleteNote(NOTEID id);

    // One transaction around many changes (seeding, a submit); a failed
    // batch leaves the database as it was, and so does closing the store
    // inside one. Other writers wait for its end: the begin waits up to
    // waitMs for another writer's batch to end.
    bool BeginBatch(int waitMs = kBatchWaitMs);
    bool CommitBatch();
    void RollbackBatch();
    bool InBatch() const;
    // Whether the database reads as whole (SQLite's quick check): a damaged
    // database is never written into.
    bool Intact();
    // The reason the last batch call failed (SQLite's message).
    const std::string& LastError() const { return m_error; }

    static constexpr int kBatchWaitMs = 60000;

    std::vector<AclEntry> Acl();
    bool SetAcl(const std::string& name, int level);
    bool RemoveAcl(const std::string& name);
    // The level of a user: their entry, else "-Default-", else no access.
    int AccessOf(const std::string& user);

private:
    bool Exec(const char* sql);
    // The statement of LoadNote, prepared once per open database.
    sqlite3_stmt* Cached(sqlite3_stmt** slot, const char* sql);

    sqlite3* m_db = nullptr;
    std::string m_path;
    std::string m_error;
    sqlite3_stmt* m_noteStmt = nullptr;
};

}  // namespace qb::notes
