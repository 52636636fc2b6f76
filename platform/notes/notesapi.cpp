/*
 * Implements the runtime's C calls as thin steps over one process-wide Runtime object, which maps
 * numeric handles to open databases, open notes and compiled form names. Calls that touch this
 * state first take its recursive mutex, then look up their handles and report failure as a status.
 * The usual path is start, open a database, compile a selection, search it, and open each match
 * from the callback. Item calls then work on the note's copy in memory, and nothing reaches the
 * database until NSFNoteUpdate hands that copy to the Store. Access rights are settled when a
 * database is opened and checked again by the calls that read, store or delete notes.
 */
#include "platform/notes/notesapi.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/notes/notesid.h"
#include "platform/notes/notesinstall.h"
#include "platform/notes/notesitems.h"
#include "platform/notes/notesstore.h"
#include "platform/notes/notestime.h"
#include "platform/win/env.h"
#include "platform/win/strutil.h"

using namespace qb::notes;

namespace {

// One open database handle. The entry owns its Store, so erasing it from the map destroys the
// Store. The access default of kManager is what a local database keeps, since LnDbOpen consults
// the access list only for a path with a server.
struct DbEntry {
    std::unique_ptr<Store> store;
    bool remote = false;
    int access = kManager;
};

// One open note: a working copy that item calls change in memory. The database is held by handle
// and not by pointer, so a database closed in between shows up as a failed lookup and not as a
// dangling pointer.
struct NoteEntry {
    DBHANDLE db = 0;
    Note note;
};

struct Runtime {
    // Recursive because LnSearch and LnItemScan run their callbacks with the lock held, and a
    // callback may call back into the runtime on the same thread. A plain mutex would deadlock
    // there.
    std::recursive_mutex mutex;
    int starts = 0;
    Installation inst;
    std::string identity;
    // Databases, notes and formulas draw from this one counter, so a handle of one kind is
    // normally not found in the map of another.
    uint32_t nextHandle = 1;
    std::map<uint32_t, DbEntry> dbs;
    std::map<uint32_t, NoteEntry> notes;
    std::map<uint32_t, std::string> formulas;  // compiled form names
    // The note a search has just read for its callback: the callback's first
    // open of that note takes it instead of reading it again. Any store
    // through the runtime drops it.
    struct {
        bool valid = false;
        DBHANDLE db = 0;
        Note note;
    } searched;

    uint32_t NewHandle() {
        // Zero is kLnNullHandle and must not be handed out. After 0xFFFFFFFF the unsigned counter
        // wraps to 0 and is moved on to 1.
        uint32_t h = nextHandle++;
        if (nextHandle == 0) nextHandle = 1;
        return h;
    }
};

Runtime& R() {
    // Built on the first call, which C++ makes safe between threads, so the mutex exists before a
    // caller can lock it.
    static Runtime runtime;
    return runtime;
}

using Lock = std::lock_guard<std::recursive_mutex>;

// Test hooks of the stand-in runtime, read from the environment once:
//   QB_NOTES_KILL_AT_STORE   n: the process is killed (SIGKILL) as it comes
//                            to store its n-th note (from 1)
//   QB_NOTES_KILL_AT_COMMIT  set: killed as it comes to commit a transaction
//   QB_NOTES_AFTER_COMMIT_MS milliseconds a commit waits after it is done
struct Hooks {
    unsigned long killAtStore = 0;
    bool killAtCommit = false;
    unsigned long afterCommitMs = 0;
    unsigned long stores = 0;
    Hooks() {
        auto number = [](const char* name) {
            std::string text = qb::env::Get(name);
            // An unset hook and a text without a leading number both give 0, which leaves the hook
            // off.
            return text.empty() ? 0ul : std::strtoul(text.c_str(), nullptr, 10);
        };
        killAtStore = number("QB_NOTES_KILL_AT_STORE");
        killAtCommit = qb::env::Has("QB_NOTES_KILL_AT_COMMIT");
        afterCommitMs = number("QB_NOTES_AFTER_COMMIT_MS");
    }
    void BeforeStore() {
        // Counting happens only while the hook is on. With a value of 3 the first two updates pass
        // and the third kills the process before its note reaches SaveNote. An update counts even
        // when the store then refuses it.
        if (killAtStore && ++stores == killAtStore) ::kill(::getpid(), SIGKILL);
    }
    void BeforeCommit() {
        if (killAtCommit) ::kill(::getpid(), SIGKILL);
    }
    void AfterCommit() const {
        if (afterCommitMs) std::this_thread::sleep_for(std::chrono::milliseconds(afterCommitMs));
    }
};

Hooks& TestHooks() {
    // The environment is read at the first update or commit that gets this far; changing the
    // variables later has no effect.
    static Hooks hooks;
    return hooks;
}

// The pointer stays good while other entries are added, as std::map does not move its nodes, but
// not past the erasure of this entry. Look it up again after anything that may close the database,
// as LnSearch does.
DbEntry* FindDb(DBHANDLE h) {
    auto it = R().dbs.find(h);
    return it == R().dbs.end() ? nullptr : &it->second;
}

NoteEntry* FindNote(NOTEHANDLE h) {
    auto it = R().notes.find(h);
    return it == R().notes.end() ? nullptr : &it->second;
}

// Copies up to the first NUL or maxLength bytes, whichever comes first, so a name given with its
// length needs no terminator: "Subject" with 4 gives "Subj". Null gives an empty string. The
// default limit keeps a name's length within a WORD, which LnItemScan relies on when it narrows
// the size.
std::string Name(const char* name, size_t maxLength = 0xFFFF) {
    return name ? std::string(name, strnlen(name, maxLength)) : std::string();
}

// Returns the first match in item order; type 0 accepts any type. The pointer goes into the note's
// vector, so it must not be used after items are added or erased.
Item* FindItem(Note& note, const std::string& name, uint16_t type = 0) {
    for (Item& item : note.items)
        if (qb::EqualsNoCase(item.name, name) && (type == 0 || item.type == type)) return &item;
    return nullptr;
}

// Walks the items once: the first of that name is overwritten in place and later ones are erased.
// Setting "A" on A, B, a, C leaves A, B, C. Without a match the item goes at the end. The flags of
// the overwritten item are reset to 0.
void SetItem(Note& note, const std::string& name, uint16_t type, std::string payload) {
    bool placed = false;
    for (auto it = note.items.begin(); it != note.items.end();) {
        if (!qb::EqualsNoCase(it->name, name)) {
            ++it;
            continue;
        }
        if (placed) {
            // erase returns the element after the removed one, so the iterator must not be
            // advanced again or an item would be skipped.
            it = note.items.erase(it);
            continue;
        }
        it->name = name;
        it->type = type;
        it->flags = 0;
        it->payload = std::move(payload);
        placed = true;
        ++it;
    }
    if (!placed) note.items.push_back({name, type, 0, std::move(payload)});
}

// Looks at every item named Form, not just the first, and accepts a text or any entry of a text
// list. A list that does not decode counts as no match.
bool FormMatches(Note& note, const std::string& form) {
    for (const Item& item : note.items) {
        if (!qb::EqualsNoCase(item.name, "Form")) continue;
        if (item.type == LNTYPE_TEXT && qb::EqualsNoCase(item.payload, form)) return true;
        std::vector<std::string> list;
        if (item.type == LNTYPE_TEXT_LIST && DecodeTextList(item.payload, &list))
            for (const auto& t : list)
                if (qb::EqualsNoCase(t, form)) return true;
    }
    return false;
}

struct ErrorText {
    STATUS status;
    const char* text;
};

// LnErrorText searches this table after masking the status to 14 bits, so an entry with a code
// above 0x3FFF could never be found.
const ErrorText kErrorTexts[] = {
    {LNSTATUS_OK, "No error"},
    {LNERR_NOT_STARTED, "The Notes runtime has not been started"},
    {LNERR_NO_INSTALL, "Notes is not installed: no notes.ini in the Notes program folder"},
    {LNERR_BAD_HANDLE, "Invalid handle"},
    {LNERR_BAD_ARGUMENT, "Invalid argument"},
    {LNERR_BUFFER_SMALL, "The buffer is too small"},
    {LNERR_NO_MEMORY, "Insufficient memory"},
    {LNERR_FILE_NOT_FOUND, "File does not exist"},
    {LNERR_NOT_DATABASE, "The file is not a Notes database"},
    {LNERR_DB_IO, "The database could not be read or written"},
    {LNERR_DB_BUSY, "The database is in use by another program"},
    {LNERR_BAD_PATH, "Invalid database path"},
    {LNERR_NO_SERVER, "Server not found"},
    {LNERR_NO_ACCESS, "You are not authorized to access that database"},
    {LNERR_NOT_AUTHORIZED, "You are not authorized to perform that operation"},
    {LNERR_INVALID_NOTE, "Invalid or nonexistent document"},
    {LNERR_CONFLICT, "Someone else modified this document at the same time"},
    {LNERR_NOTE_DELETED, "The document has been deleted"},
    {LNERR_ITEM_NOT_FOUND, "Item not found"},
    {LNERR_ITEM_TOO_LARGE, "The item value is too large"},
    {LNERR_FORMULA, "Formula error: only a selection by form is understood"},
    {LNERR_ID_MISSING, "The ID file could not be found"},
    {LNERR_ID_DAMAGED, "The ID file is damaged"},
    {LNERR_WRONG_PASSWORD, "Wrong password"},
    {LNERR_TIME_TEXT, "Unable to interpret the date-time text"},
    {LNERR_TIME_RANGE, "The date or time is out of range"},
    {LNERR_TIME_NO_VALUE, "The date-time value holds no date"},
};

}  // namespace

// ---- Runtime ---------------------------------------------------------------------

STATUS LnRuntimeStart() {
    Lock lock(R().mutex);
    Runtime& r = R();
    // Only the first start reads the installation; later ones just add to the count. The local
    // Installation keeps a failed lookup from touching the runtime, which stays unstarted.
    if (r.starts == 0) {
        Installation inst;
        if (!FindInstallation(&inst)) return LNERR_NO_INSTALL;
        r.inst = inst;
        IdFile id;
        // A missing or unreadable ID file does not fail the start. The identity is then empty
        // until LnSwitchToIdFile sets one.
        r.identity = !inst.keyFile.empty() && ReadIdFile(inst.keyFile, &id) == LNSTATUS_OK ? id.user : std::string();
    }
    ++r.starts;
    return LNSTATUS_OK;
}

void LnRuntimeEnd() {
    Lock lock(R().mutex);
    Runtime& r = R();
    // An end without a matching start is ignored, so the count cannot go below zero. After two
    // starts, the first end only lowers the count to 1 and the second clears the state.
    if (r.starts == 0) return;
    if (--r.starts > 0) return;
    // nextHandle is deliberately not among the things reset here: it runs on into the next start,
    // so a handle kept from before is not soon mistaken for a new one.
    r.notes.clear();
    r.dbs.clear();
    r.formulas.clear();
    r.identity.clear();
}

STATUS LnSwitchToIdFile(const char* idFile, const char* password, char* userName, WORD capacity, DWORD) {
    Lock lock(R().mutex);
    Runtime& r = R();
    if (r.starts == 0) return LNERR_NOT_STARTED;
    if (!idFile || !*idFile) return LNERR_ID_MISSING;
    IdFile id;
    STATUS st = ReadIdFile(DataPath(r.inst, idFile), &id);
    if (st != LNSTATUS_OK) return st;
    if (!VerifyIdPassword(id, password ? password : "")) return LNERR_WRONG_PASSWORD;
    // The identity changes only after the password has been verified; each earlier return leaves
    // the old one in force. Databases already open keep the access worked out when they were
    // opened.
    r.identity = id.user;
    if (userName && capacity > 0) qb::CopyText(userName, capacity, id.user.c_str());
    return LNSTATUS_OK;
}

WORD LnErrorText(STATUS status, char* buffer, WORD capacity) {
    if (!buffer || capacity == 0) return 0;
    // For example, 0x4103 is masked to 0x0103 and gives the text for LNERR_BAD_HANDLE.
    STATUS code = static_cast<STATUS>(status & 0x3FFF);
    for (const ErrorText& e : kErrorTexts)
        if (e.status == code) return static_cast<WORD>(qb::CopyText(buffer, capacity, e.text));
    char text[48];
    std::snprintf(text, sizeof text, "Unknown error %u", static_cast<unsigned>(code));
    return static_cast<WORD>(qb::CopyText(buffer, capacity, text));
}

STATUS LnGetIntlSettings(LnIntlSettings* out, WORD size) {
    if (!out || size != sizeof(LnIntlSettings)) return LNERR_BAD_ARGUMENT;
    Lock lock(R().mutex);
    // Works without a started runtime too: it then looks up the installation for this call alone
    // and falls back to the default settings when there is none.
    if (R().starts > 0) {
        *out = R().inst.intl;
        return LNSTATUS_OK;
    }
    Installation inst;
    *out = FindInstallation(&inst) ? inst.intl : DefaultIntl();
    return LNSTATUS_OK;
}

// ---- Databases ---------------------------------------------------------------------

STATUS LnDbOpen(const char* path, DBHANDLE* db) {
    // The output is cleared before any check, so a caller that ignores the status holds the null
    // handle and not a stale one.
    if (db) *db = kLnNullHandle;
    if (!path || !*path || !db) return LNERR_BAD_ARGUMENT;
    Lock lock(R().mutex);
    Runtime& r = R();
    if (r.starts == 0) return LNERR_NOT_STARTED;
    ResolvedPath resolved;
    STATUS st = ResolveDatabasePath(r.inst, path, &resolved);
    if (st != LNSTATUS_OK) return st;
    // Until the entry is moved into the map it belongs to this call, so every failing return below
    // also destroys the Store. Opening the same path twice gives two handles with separate Stores.
    DbEntry entry;
    entry.store = std::make_unique<Store>();
    st = entry.store->Open(resolved.file);
    if (st != LNSTATUS_OK) return st;
    entry.remote = !resolved.server.empty();
    if (entry.remote) {
        entry.access = entry.store->AccessOf(r.identity);
        // A depositor may open the database even though it may not read notes; the note calls
        // refuse those operations one by one.
        if (entry.access < kDepositor) return LNERR_NO_ACCESS;
    }
    uint32_t h = r.NewHandle();
    r.dbs.emplace(h, std::move(entry));
    *db = h;
    return LNSTATUS_OK;
}

STATUS LnDbClose(DBHANDLE db) {
    Lock lock(R().mutex);
    Runtime& r = R();
    if (r.starts == 0) return LNERR_NOT_STARTED;
    if (!FindDb(db)) return LNERR_BAD_HANDLE;
    // Notes opened through this database go first, along with any changes not yet stored. Their
    // handles are then unknown to later calls.
    for (auto it = r.notes.begin(); it != r.notes.end();) it = it->second.db == db ? r.notes.erase(it) : std::next(it);
    r.dbs.erase(db);
    if (r.searched.db == db) r.searched.valid = false;
    return LNSTATUS_OK;
}

STATUS LnDbTransactionBegin(DBHANDLE db) {
    Lock lock(R().mutex);
    if (R().starts == 0) return LNERR_NOT_STARTED;
    DbEntry* entry = FindDb(db);
    if (!entry) return LNERR_BAD_HANDLE;
    // Transactions do not nest: a second begin on the same handle is refused and the first one
    // stays open.
    if (entry->store->InBatch()) return LNERR_BAD_ARGUMENT;
    if (!entry->store->BeginBatch()) return LNERR_DB_BUSY;
    // A damaged database is never written into.
    if (!entry->store->Intact()) {
        entry->store->RollbackBatch();
        return LNERR_DB_IO;
    }
    return LNSTATUS_OK;
}

STATUS LnDbTransactionCommit(DBHANDLE db) {
    Lock lock(R().mutex);
    if (R().starts == 0) return LNERR_NOT_STARTED;
    DbEntry* entry = FindDb(db);
    if (!entry) return LNERR_BAD_HANDLE;
    if (!entry->store->InBatch()) return LNERR_BAD_ARGUMENT;
    // Runs while the transaction is still open, so a kill here leaves it uncommitted.
    TestHooks().BeforeCommit();
    if (!entry->store->CommitBatch()) {
        // A failed commit is rolled back here, so ending the transaction is not left to the
        // caller.
        entry->store->RollbackBatch();
        return LNERR_DB_IO;
    }
    // The wait happens with the runtime's lock held, so calls from other threads that need the
    // lock wait as well.
    TestHooks().AfterCommit();
    return LNSTATUS_OK;
}

STATUS LnDbTransactionRollback(DBHANDLE db) {
    Lock lock(R().mutex);
    if (R().starts == 0) return LNERR_NOT_STARTED;
    DbEntry* entry = FindDb(db);
    if (!entry) return LNERR_BAD_HANDLE;
    // The held note may have been read inside the transaction and so contain changes that the
    // rollback undoes.
    R().searched.valid = false;
    entry->store->RollbackBatch();
    return LNSTATUS_OK;
}

// Joins "hub" and "a.nsf" to "hub!!a.nsf", 10 characters that need a capacity of 11. When the
// result does not fit, the buffer holds an empty string and not a cut path, which could name
// another file. No runtime state is used, so it takes no lock and works before the start.
STATUS OSPathNetConstruct(const char*, const char* server, const char* file, char* out, WORD capacity) {
    if (!out || capacity == 0 || !file) return LNERR_BAD_ARGUMENT;
    out[0] = '\0';
    std::string s = Name(server);
    std::string path = s.empty() ? Name(file) : s + "!!" + Name(file);
    if (path.size() + 1 > capacity) return LNERR_BUFFER_SMALL;
    qb::CopyText(out, capacity, path.c_str());
    return LNSTATUS_OK;
}

// ---- Formulas and search -------------------------------------------------------------

STATUS LnFormulaCompile(const char* text, WORD length, MEMHANDLE* formula) {
    if (formula) *formula = kLnNullHandle;
    if (!text || !formula) return LNERR_BAD_ARGUMENT;
    Lock lock(R().mutex);
    if (R().starts == 0) return LNERR_NOT_STARTED;
    std::string f(text, strnlen(text, length));
    // The parser moves p through the text and never past its end, which keeps the subtraction
    // f.size() - p in word from wrapping. For Select Form="Memo" the words end at 6 and 11, the
    // quotes stand at 12 and 17, and substr(13, 4) yields Memo.
    size_t p = 0;
    auto blanks = [&] {
        while (p < f.size() && (f[p] == ' ' || f[p] == '\t')) ++p;
    };
    auto word = [&](const char* w) {
        size_t n = std::strlen(w);
        if (f.size() - p < n || !qb::EqualsNoCase(std::string_view(f).substr(p, n), w)) return false;
        p += n;
        return true;
    };
    blanks();
    if (!word("SELECT")) return LNERR_FORMULA;
    // At least one blank must follow SELECT; around the other parts blanks are optional.
    if (p >= f.size() || (f[p] != ' ' && f[p] != '\t')) return LNERR_FORMULA;
    blanks();
    if (!word("Form")) return LNERR_FORMULA;
    blanks();
    if (p >= f.size() || f[p] != '=') return LNERR_FORMULA;
    ++p;
    blanks();
    if (p >= f.size() || f[p] != '"') return LNERR_FORMULA;
    size_t close = f.find('"', p + 1);
    if (close == std::string::npos) return LNERR_FORMULA;
    std::string form = f.substr(p + 1, close - p - 1);
    p = close + 1;
    blanks();
    // Nothing but blanks may follow the closing quote. A backslash is refused because escapes are
    // not interpreted: an escaped quote would already have ended the name too early.
    if (p != f.size() || form.empty() || form.find('\\') != std::string::npos) return LNERR_FORMULA;
    uint32_t h = R().NewHandle();
    R().formulas.emplace(h, form);
    *formula = h;
    return LNSTATUS_OK;
}

// Needs no started runtime: after the last end the map is empty and any handle is reported as bad.
STATUS LnMemFree(MEMHANDLE handle) {
    Lock lock(R().mutex);
    return R().formulas.erase(handle) ? LNSTATUS_OK : LNERR_BAD_HANDLE;
}

// Takes the list of matching ids first, then loads and rechecks each note just before its
// callback, so changes made during the search are taken into account. The lock is held throughout,
// callbacks included.
STATUS LnSearch(DBHANDLE db, MEMHANDLE formula, const char* viewTitle, WORD, WORD noteClassMask, const TIMEDATE*,
                LnSearchCallback callback, void* arg, TIMEDATE*) {
    if (!callback || viewTitle) return LNERR_BAD_ARGUMENT;
    Lock lock(R().mutex);
    Runtime& r = R();
    if (r.starts == 0) return LNERR_NOT_STARTED;
    DbEntry* entry = FindDb(db);
    if (!entry) return LNERR_BAD_HANDLE;
    if (entry->access < kReader) return LNERR_NOT_AUTHORIZED;
    auto f = r.formulas.find(formula);
    if (f == r.formulas.end()) return LNERR_BAD_HANDLE;
    // A copy, because the callback may free the formula handle while the search is still running.
    const std::string form = f->second;
    STATUS listed = LNSTATUS_OK;
    const std::vector<NOTEID> ids = entry->store->NotesOfForm(noteClassMask, form, &listed);
    // A database that cannot be read to its end is no shorter database.
    if (listed != LNSTATUS_OK) return listed;
    for (NOTEID id : ids) {
        entry = FindDb(db);  // the callback may have closed it
        if (!entry) return LNERR_BAD_HANDLE;
        Note note;
        STATUS st = entry->store->LoadNote(id, &note);
        if (st == LNERR_INVALID_NOTE) continue;  // deleted meanwhile
        if (st != LNSTATUS_OK) return st;
        if (!FormMatches(note, form)) continue;  // changed meanwhile
        LnSearchMatch match{id, note.noteClass};
        // Set just before the callback and cleared right after it, so a note that the callback did
        // not open is not served to a later NSFNoteOpen from this old reading.
        r.searched.valid = true;
        r.searched.db = db;
        r.searched.note = std::move(note);
        st = callback(arg, &match);
        r.searched.valid = false;
        if (st != LNSTATUS_OK) return st;
    }
    return LNSTATUS_OK;
}

// ---- Notes -----------------------------------------------------------------------------

STATUS NSFNoteOpen(DBHANDLE db, NOTEID noteId, WORD, NOTEHANDLE* note) {
    if (note) *note = kLnNullHandle;
    if (!note) return LNERR_BAD_ARGUMENT;
    Lock lock(R().mutex);
    Runtime& r = R();
    if (r.starts == 0) return LNERR_NOT_STARTED;
    DbEntry* entry = FindDb(db);
    if (!entry) return LNERR_BAD_HANDLE;
    if (entry->access < kReader) return LNERR_NOT_AUTHORIZED;
    NoteEntry ne;
    ne.db = db;
    // Both database and id must match, since note ids are looked up within one database. The note
    // is moved out, so a second open of the same note reads it from the store again.
    if (r.searched.valid && r.searched.db == db && r.searched.note.id == noteId) {
        ne.note = std::move(r.searched.note);
        r.searched.valid = false;
    } else {
        STATUS st = entry->store->LoadNote(noteId, &ne.note);
        if (st != LNSTATUS_OK) return st;
    }
    uint32_t h = r.NewHandle();
    r.notes.emplace(h, std::move(ne));
    *note = h;
    return LNSTATUS_OK;
}

STATUS NSFNoteClose(NOTEHANDLE note) {
    Lock lock(R().mutex);
    if (R().starts == 0) return LNERR_NOT_STARTED;
    return R().notes.erase(note) ? LNSTATUS_OK : LNERR_BAD_HANDLE;
}

// Only makes an empty note in memory. Access is not checked here but in NSFNoteUpdate, so a reader
// gets a handle and is refused on storing.
STATUS NSFNoteCreate(DBHANDLE db, NOTEHANDLE* note) {
    if (note) *note = kLnNullHandle;
    if (!note) return LNERR_BAD_ARGUMENT;
    Lock lock(R().mutex);
    Runtime& r = R();
    if (r.starts == 0) return LNERR_NOT_STARTED;
    if (!FindDb(db)) return LNERR_BAD_HANDLE;
    NoteEntry ne;
    ne.db = db;
    uint32_t h = r.NewHandle();
    r.notes.emplace(h, std::move(ne));
    *note = h;
    return LNSTATUS_OK;
}

// Id 0 marks a note not stored before, which decides the right needed. The test for kDepositor is
// an equality, so a level between it and kAuthor may not add notes. SaveNote gets the open copy
// itself, and the handle stays open whatever the result.
STATUS NSFNoteUpdate(NOTEHANDLE note, WORD) {
    Lock lock(R().mutex);
    if (R().starts == 0) return LNERR_NOT_STARTED;
    NoteEntry* ne = FindNote(note);
    if (!ne) return LNERR_BAD_HANDLE;
    DbEntry* entry = FindDb(ne->db);
    if (!entry) return LNERR_BAD_HANDLE;
    // Depositors and authors up may add documents; editors up change them.
    bool allowed = ne->note.id == 0 ? entry->access == kDepositor || entry->access >= kAuthor : entry->access >= kEditor;
    if (!allowed) return LNERR_NOT_AUTHORIZED;
    TestHooks().BeforeStore();
    R().searched.valid = false;
    return entry->store->SaveNote(&ne->note);
}

STATUS NSFNoteDelete(DBHANDLE db, NOTEID noteId, WORD) {
    Lock lock(R().mutex);
    if (R().starts == 0) return LNERR_NOT_STARTED;
    DbEntry* entry = FindDb(db);
    if (!entry) return LNERR_BAD_HANDLE;
    if (entry->access < kEditor) return LNERR_NOT_AUTHORIZED;
    R().searched.valid = false;
    return entry->store->DeleteNote(noteId);
}

// Gives 0 for an unknown handle as well, so 0 alone does not prove that the note is new.
NOTEID LnNoteId(NOTEHANDLE note) {
    Lock lock(R().mutex);
    NoteEntry* ne = FindNote(note);
    return ne ? ne->note.id : 0;
}

// ---- Items --------------------------------------------------------------------------------

namespace {

// The open note for an item call, or null with the status.
Note* ItemNote(NOTEHANDLE note, const char* name, STATUS* st) {
    // The caller must already hold the lock and keep it while using the returned pointer, which
    // goes into the runtime's map. Checks run in a fixed order: start, handle, name.
    if (R().starts == 0) {
        *st = LNERR_NOT_STARTED;
        return nullptr;
    }
    NoteEntry* ne = FindNote(note);
    if (!ne) {
        *st = LNERR_BAD_HANDLE;
        return nullptr;
    }
    if (!name || !*name) {
        *st = LNERR_BAD_ARGUMENT;
        return nullptr;
    }
    *st = LNSTATUS_OK;
    return &ne->note;
}

}  // namespace

STATUS NSFItemSetText(NOTEHANDLE note, const char* name, const char* text, WORD length) {
    Lock lock(R().mutex);
    STATUS st;
    Note* n = ItemNote(note, name, &st);
    if (!n) return st;
    if (!text && length) return LNERR_BAD_ARGUMENT;
    // The text ends at its first NUL even when length is larger. Null text with length 0 stores an
    // empty text item.
    SetItem(*n, Name(name), LNTYPE_TEXT, text ? std::string(text, strnlen(text, length)) : std::string());
    return LNSTATUS_OK;
}

namespace {

// Sets a fixed-size value after the setter's own checks.
STATUS SetFixedItem(NOTEHANDLE note, const char* name, WORD type, const void* value, size_t size) {
    Lock lock(R().mutex);
    STATUS st;
    Note* n = ItemNote(note, name, &st);
    if (!n) return st;
    if (!value) return LNERR_BAD_ARGUMENT;
    // The value's bytes are stored as they lie in memory; LnItemTimeCompare and LnItemGetNumber
    // copy them back the same way.
    SetItem(*n, Name(name), type, std::string(static_cast<const char*>(value), size));
    return LNSTATUS_OK;
}

}  // namespace

STATUS NSFItemSetTime(NOTEHANDLE note, const char* name, const TIMEDATE* value) {
    TimeFields f;
    // A null value skips this check and is refused by SetFixedItem. The range is checked first, so
    // a bad date is reported even when the handle is bad too.
    if (value && !SplitTimeDate(*value, &f)) return LNERR_TIME_RANGE;
    return SetFixedItem(note, name, LNTYPE_TIME, value, sizeof(TIMEDATE));
}

// The double is not examined, so NaN and infinities are stored as given.
STATUS NSFItemSetNumber(NOTEHANDLE note, const char* name, const double* value) {
    return SetFixedItem(note, name, LNTYPE_NUMBER, value, sizeof(double));
}

STATUS LnItemAppend(NOTEHANDLE note, WORD itemFlags, const char* name, WORD nameLength, WORD type, const void* data,
                    DWORD length) {
    Lock lock(R().mutex);
    STATUS st;
    Note* n = ItemNote(note, name, &st);
    if (!n) return st;
    if (!data && length) return LNERR_BAD_ARGUMENT;
    // The limit is 65535 * 16 = 1048560 payload bytes. The payload is not checked against its
    // type, which is why the readers below compare its size before copying from it.
    if (length > 0xFFFF * 16) return LNERR_ITEM_TOO_LARGE;
    std::string nm = Name(name, nameLength);
    if (nm.empty()) return LNERR_BAD_ARGUMENT;
    n->items.push_back({nm, type, itemFlags, std::string(static_cast<const char*>(data), length)});
    return LNSTATUS_OK;
}

STATUS LnItemDelete(NOTEHANDLE note, const char* name, WORD nameLength) {
    Lock lock(R().mutex);
    STATUS st;
    Note* n = ItemNote(note, name, &st);
    if (!n) return st;
    std::string nm = Name(name, nameLength);
    size_t before = n->items.size();
    std::erase_if(n->items, [&](const Item& i) { return qb::EqualsNoCase(i.name, nm); });
    // erase_if drops all matches in one pass; an unchanged count means there was none.
    return n->items.size() == before ? LNERR_ITEM_NOT_FOUND : LNSTATUS_OK;
}

STATUS LnItemScan(NOTEHANDLE note, LnItemScanCallback callback, void* arg) {
    Lock lock(R().mutex);
    if (R().starts == 0) return LNERR_NOT_STARTED;
    NoteEntry* ne = FindNote(note);
    if (!ne) return LNERR_BAD_HANDLE;
    if (!callback) return LNERR_BAD_ARGUMENT;
    // The scan runs over a copy, so the callback may set or delete items, or even close the note,
    // without upsetting the loop. It sees the items as they were at the start.
    std::vector<Item> items = ne->note.items;
    for (const Item& item : items) {
        std::string name = item.name;
        std::string value;
        // The value handed over starts with the type word, so a number item arrives as 2 + 8 = 10
        // bytes. Name and value are temporary buffers that end with each round; a callback must
        // copy what it wants to keep.
        PutWord(&value, item.type);
        value += item.payload;
        STATUS st = callback(0, item.flags, name.data(), static_cast<WORD>(name.size()), value.data(),
                             static_cast<DWORD>(value.size()), arg);
        if (st != LNSTATUS_OK) return st;
    }
    return LNSTATUS_OK;
}

STATUS LnItemInfo(NOTEHANDLE note, const char* name, WORD* type, DWORD* length) {
    Lock lock(R().mutex);
    STATUS st;
    Note* n = ItemNote(note, name, &st);
    if (!n) return st;
    const Item* item = FindItem(*n, Name(name));
    if (!item) return LNERR_ITEM_NOT_FOUND;
    if (type) *type = item->type;
    // Counts the payload without the type word: 8 for a number item, where LnItemScan reports 10.
    if (length) *length = static_cast<DWORD>(item->payload.size());
    return LNSTATUS_OK;
}

BOOL LnItemTextEquals(NOTEHANDLE note, const char* name, const char* text, WORD length, BOOL caseSensitive) {
    Lock lock(R().mutex);
    STATUS st;
    Note* n = ItemNote(note, name, &st);
    if (!n) return FALSE;
    const Item* item = FindItem(*n, Name(name));
    // Only the first item of that name is looked at, and a text list never equals a text, even
    // with a single entry.
    if (!item || item->type != LNTYPE_TEXT) return FALSE;
    std::string want = text ? std::string(text, strnlen(text, length)) : std::string();
    return caseSensitive ? item->payload == want : qb::EqualsNoCase(item->payload, want);
}

BOOL LnItemTimeCompare(NOTEHANDLE note, const char* name, const TIMEDATE* value, int* difference) {
    Lock lock(R().mutex);
    STATUS st;
    Note* n = ItemNote(note, name, &st);
    if (!n || !value) return FALSE;
    const Item* item = FindItem(*n, Name(name));
    // The size check keeps the copy below within the payload, as LnItemAppend can add a time item
    // of any length.
    if (!item || item->type != LNTYPE_TIME || item->payload.size() != sizeof(TIMEDATE)) return FALSE;
    TIMEDATE held;
    std::memcpy(&held, item->payload.data(), sizeof held);
    // The day decides first, the seconds only on equal days. A date without a time has nSecond -1
    // and so comes before midnight of the same day: -1 against 0 gives a difference of -1.
    int d = held.nDay != value->nDay ? (held.nDay < value->nDay ? -1 : 1)
                                     : (held.nSecond == value->nSecond ? 0 : (held.nSecond < value->nSecond ? -1 : 1));
    if (difference) *difference = d;
    return TRUE;
}

BOOL LnItemGetNumber(NOTEHANDLE note, const char* name, double* value) {
    Lock lock(R().mutex);
    STATUS st;
    Note* n = ItemNote(note, name, &st);
    if (!n) return FALSE;
    const Item* item = FindItem(*n, Name(name));
    if (!item || item->type != LNTYPE_NUMBER || item->payload.size() != sizeof(double)) return FALSE;
    // value may be null when the caller only wants to know whether a number is there.
    if (value) std::memcpy(value, item->payload.data(), sizeof(double));
    return TRUE;
}

WORD LnItemToText(NOTEHANDLE note, const char* name, char* buffer, WORD capacity, char separator) {
    if (!buffer || capacity == 0) return 0;
    buffer[0] = '\0';
    Lock lock(R().mutex);
    STATUS st;
    Note* n = ItemNote(note, name, &st);
    if (!n) return 0;
    const Item* item = FindItem(*n, Name(name));
    if (!item) return 0;
    std::string value;
    PutWord(&value, item->type);
    value += item->payload;
    std::string sep = separator ? std::string(1, separator) : std::string("; ");
    // ItemValueToText expects the type word in front of the payload, as built above. The limit of
    // capacity - 1 leaves room for the terminator, and capacity 0 was turned away at the top, so
    // it cannot wrap.
    std::string text = ItemValueToText(value, R().inst.intl, sep, capacity - 1u);
    return static_cast<WORD>(qb::CopyText(buffer, capacity, std::string_view(text)));
}
