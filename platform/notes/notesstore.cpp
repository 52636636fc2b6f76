/*
 * Keeps notes, their ordered items, an access list and some metadata in one SQLite file. Names and
 * text items are turned from ANSI to UTF-8 on the way in and back on the way out, while other
 * payloads are stored byte for byte. Create makes a file through its own handle; Open then checks
 * the format row and sets the shared handle m_db that the other methods need. SaveNote and
 * DeleteNote run in their own transaction, or in a savepoint when BeginBatch has one open, so that
 * a batch is kept or dropped as a whole.
 */
#include "platform/notes/notesstore.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <random>

#include "platform/notes/notesitems.h"
#include "platform/win/codepage.h"
#include "platform/win/files.h"
#include "platform/win/strutil.h"

namespace qb::notes {
namespace {

constexpr const char* kFormat = "qb-notes 1";
constexpr int kBusyTimeoutMs = 5000;
// Ids start at 4 and rise by 4: 4, 8, 12. Id 0 stays free to mean a note not yet saved.
constexpr NOTEID kFirstNoteId = 4;
constexpr NOTEID kNoteIdStep = 4;

// The pos column keeps a note's items in order. No foreign key ties items to notes, so code that
// removes a note must remove its items too. The seq column is what SaveNote compares to detect a
// stale copy.
const char* const kSchema =
    "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE notes(id INTEGER PRIMARY KEY, class INTEGER NOT NULL, unid TEXT NOT NULL,"
    " created TEXT NOT NULL, modified TEXT NOT NULL, seq INTEGER NOT NULL);"
    "CREATE TABLE items(note INTEGER NOT NULL, pos INTEGER NOT NULL, name TEXT NOT NULL,"
    " type INTEGER NOT NULL, flags INTEGER NOT NULL, value BLOB NOT NULL, PRIMARY KEY(note, pos));"
    "CREATE TABLE acl(name TEXT PRIMARY KEY, level INTEGER NOT NULL);";

// Indexed by the level number, so the order must follow the levels from kNoAccess to kManager.
const char* const kLevelNames[] = {"NoAccess", "Depositor", "Reader", "Author", "Editor", "Designer", "Manager"};

// A failed prepare leaves a null statement: the binds then do nothing and Step gives SQLITE_ERROR,
// so callers can chain binds and test only the result of Done. The column readers need a current
// row, that is, a Step that returned SQLITE_ROW.
class Stmt {
public:
    Stmt(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) m_stmt = nullptr;
    }
    // A statement the store keeps prepared: reset and unbound afterwards.
    explicit Stmt(sqlite3_stmt* kept) : m_stmt(kept), m_kept(true) {}
    ~Stmt() {
        if (!m_kept) {
            sqlite3_finalize(m_stmt);
        } else if (m_stmt) {
            // The reset ends the read that the statement may still hold open, and clearing keeps
            // one call's values out of the next.
            sqlite3_reset(m_stmt);
            sqlite3_clear_bindings(m_stmt);
        }
    }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    bool Ok() const { return m_stmt != nullptr; }
    Stmt& Int(int i, int64_t v) {
        if (m_stmt) sqlite3_bind_int64(m_stmt, i, v);
        return *this;
    }
    Stmt& Text(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string need not outlive this call.
        if (m_stmt) sqlite3_bind_text(m_stmt, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Stmt& Blob(int i, const std::string& v) {
        if (m_stmt) sqlite3_bind_blob(m_stmt, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    int Step() { return m_stmt ? sqlite3_step(m_stmt) : SQLITE_ERROR; }
    bool Done() { return Step() == SQLITE_DONE; }
    int64_t ColInt(int c) { return sqlite3_column_int64(m_stmt, c); }
    bool IsNull(int c) { return sqlite3_column_type(m_stmt, c) == SQLITE_NULL; }
    std::string ColText(int c) {
        // Read as a blob with its byte count, so that NUL bytes inside a value survive. An empty
        // value comes back as a null pointer and gives an empty string.
        const void* p = sqlite3_column_blob(m_stmt, c);
        int n = sqlite3_column_bytes(m_stmt, c);
        return p && n > 0 ? std::string(static_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
    bool m_kept = false;
};

std::string Now() {
    time_t t = time(nullptr);
    tm local{};
    localtime_r(&t, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

// Makes 32 hex digits, each from the low four bits of one random draw, 128 bits in all.
std::string NewUnid() {
    static std::random_device rd;
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (int i = 0; i < 32; ++i) out.push_back(kHex[rd() & 0xF]);
    return out;
}

// Payload <-> stored value: texts change code page at this edge.
std::string ToStored(const Item& item) {
    if (item.type == LNTYPE_TEXT) return qb::cp::AnsiToUtf8(item.payload);
    if (item.type == LNTYPE_TEXT_LIST) {
        std::vector<std::string> list;
        // The list is taken apart and encoded again because a text's byte length can change with
        // the code page, and the length table must follow. A list that does not decode is stored
        // unchanged, and FromStored returns it unchanged for the same reason.
        if (DecodeTextList(item.payload, &list)) {
            for (auto& t : list) t = qb::cp::AnsiToUtf8(t);
            return EncodeTextList(list);
        }
    }
    return item.payload;
}

std::string FromStored(uint16_t type, const std::string& value) {
    if (type == LNTYPE_TEXT) return qb::cp::Utf8ToAnsi(value);
    if (type == LNTYPE_TEXT_LIST) {
        std::vector<std::string> list;
        if (DecodeTextList(value, &list)) {
            for (auto& t : list) t = qb::cp::Utf8ToAnsi(t);
            return EncodeTextList(list);
        }
    }
    return value;
}

// The form in which names are compared: "CN=Srv/O=Org" and "SRV/Org" both become "srv/org". Only
// ASCII letters are folded.
std::string NameKey(const std::string& name) {
    std::string out = AbbreviateName(name);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

const char* AccessName(int level) { return level >= 0 && level <= kManager ? kLevelNames[level] : "NoAccess"; }

// Blanks are ignored, so "No Access" matches "NoAccess". The level is written only on a match.
bool AccessFromName(const std::string& name, int* level) {
    std::string n;
    for (char c : name)
        if (c != ' ') n.push_back(c);
    for (int i = 0; i <= kManager; ++i) {
        if (qb::EqualsNoCase(n, kLevelNames[i])) {
            if (level) *level = i;
            return true;
        }
    }
    return false;
}

std::string AbbreviateName(const std::string& name) {
    std::string_view s = qb::TrimBlanks(name);
    std::string out;
    size_t start = 0;
    while (true) {
        size_t slash = s.find('/', start);
        std::string_view part = s.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        size_t eq = part.find('=');
        // Drops a label of at most two characters before '=': "CN=Srv/OU=Dev/O=Org" gives
        // "Srv/Dev/Org", while "ABC=x" stays whole.
        if (eq != std::string_view::npos && eq <= 2) part = part.substr(eq + 1);
        // start is 0 only for the first part, so it also tells whether a separator is due.
        if (start) out += '/';
        out += qb::TrimBlanks(part);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return out;
}

Store::~Store() { Close(); }

bool Store::Create(const std::string& path, const std::string& title, std::string* error) {
    // The clean-up after a failed write removes the file at this path, so a file that was there
    // before must be turned away first.
    if (qb::fs::FileExists(path)) {
        if (error) *error = "The file is there already: " + path;
        return false;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        if (error) *error = "The database could not be created: " + path;
        // SQLite usually hands out a handle even when opening fails, and that handle still has to
        // be closed.
        sqlite3_close(db);
        return false;
    }
    char* msg = nullptr;
    // Schema and first rows share one transaction, so the file never holds a committed half of
    // them.
    bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, kSchema, nullptr, nullptr, &msg) == SQLITE_OK;
    // The block ends the statements' lives before the commit and the close; sqlite3_close refuses
    // a connection that still has statements.
    if (ok) {
        Stmt meta(db, "INSERT INTO meta(key, value) VALUES(?1, ?2)");
        ok = meta.Ok() && meta.Text(1, "format").Text(2, kFormat).Done();
        Stmt t(db, "INSERT INTO meta(key, value) VALUES('title', ?1)");
        ok = ok && t.Text(1, qb::cp::AnsiToUtf8(title)).Done();
        Stmt n(db, "INSERT INTO meta(key, value) VALUES('next_note_id', ?1)");
        ok = ok && n.Text(1, std::to_string(kFirstNoteId)).Done();
        // Until the list is changed, AccessOf finds only this entry and gives Designer to every
        // name.
        Stmt a(db, "INSERT INTO acl(name, level) VALUES('-Default-', ?1)");
        ok = ok && a.Int(1, kDesigner).Done();
    }
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_free(msg);
    sqlite3_close(db);
    if (!ok) {
        qb::fs::RemoveFile(path);
        if (error) *error = "The database could not be written: " + path;
    }
    return ok;
}

STATUS Store::Open(const std::string& path) {
    // Closing first means that a failed Open leaves the store closed, not on its former database.
    Close();
    if (!qb::fs::FileExists(path)) return LNERR_FILE_NOT_FOUND;
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        Close();
        return LNERR_DB_IO;
    }
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    Stmt s(m_db, "SELECT value FROM meta WHERE key = 'format'");
    // SQLite reads the file only when it is first used, so a file of another kind passes the open
    // above and is caught here.
    if (!s.Ok() || s.Step() != SQLITE_ROW || s.ColText(0) != kFormat) {
        Close();
        return LNERR_NOT_DATABASE;
    }
    m_path = path;
    return LNSTATUS_OK;
}

// Prepares the statement on first use and keeps it in the slot. After a failure the slot stays
// null, so the next call tries again and the Stmt around it reports an error.
sqlite3_stmt* Store::Cached(sqlite3_stmt** slot, const char* sql) {
    if (!*slot && m_db && sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr) != SQLITE_OK)
        *slot = nullptr;
    return *slot;
}

void Store::Close() {
    // The kept statement belongs to this connection; clearing the slot makes the next database
    // prepare its own.
    sqlite3_finalize(m_noteStmt);
    m_noteStmt = nullptr;
    // sqlite3_close_v2 puts off the real close until the last statement is finalized. Open relies
    // on that, as it calls Close while its own Stmt is still alive.
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_path.clear();
}

bool Store::BeginBatch(int waitMs) {
    if (!m_db) return false;
    // A writer may hold the database for a whole submit: the begin waits
    // longer than a single store does.
    sqlite3_busy_timeout(m_db, waitMs);
    // IMMEDIATE takes the write lock now, so a competing writer shows up here and not at the first
    // save of the batch.
    bool ok = Exec("BEGIN IMMEDIATE");
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    return ok;
}
bool Store::CommitBatch() { return Exec("COMMIT"); }
void Store::RollbackBatch() {
    // SQLite ends the transaction by itself after some errors; a ROLLBACK would then fail and
    // overwrite m_error.
    if (InBatch()) Exec("ROLLBACK");
}
bool Store::Intact() {
    if (!m_db) return false;
    // The argument ends the check at the first problem; a sound database answers with the single
    // row "ok".
    Stmt s(m_db, "PRAGMA quick_check(1)");
    const bool ok = s.Ok() && s.Step() == SQLITE_ROW && s.ColText(0) == "ok";
    if (!ok) m_error = "the database is damaged";
    return ok;
}

// Autocommit is off exactly while a transaction is open on the connection.
bool Store::InBatch() const { return m_db && sqlite3_get_autocommit(m_db) == 0; }

bool Store::Exec(const char* sql) {
    if (!m_db) return false;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    m_error = sqlite3_errmsg(m_db);
    return false;
}

std::string Store::Title() {
    if (!m_db) return {};
    Stmt s(m_db, "SELECT value FROM meta WHERE key = 'title'");
    return s.Step() == SQLITE_ROW ? qb::cp::Utf8ToAnsi(s.ColText(0)) : std::string();
}

bool Store::SetTitle(const std::string& title) {
    if (!m_db) return false;
    Stmt s(m_db, "UPDATE meta SET value = ?1 WHERE key = 'title'");
    return s.Text(1, qb::cp::AnsiToUtf8(title)).Done();
}

std::vector<std::pair<NOTEID, uint16_t>> Store::ListNotes(uint16_t classMask, STATUS* status) {
    std::vector<std::pair<NOTEID, uint16_t>> out;
    if (status) *status = m_db ? LNSTATUS_OK : LNERR_BAD_HANDLE;
    if (!m_db) return out;
    Stmt s(m_db, "SELECT id, class FROM notes ORDER BY id");
    int rc;
    while ((rc = s.Step()) == SQLITE_ROW) {
        auto cls = static_cast<uint16_t>(s.ColInt(1));
        if (cls & classMask) out.emplace_back(static_cast<NOTEID>(s.ColInt(0)), cls);
    }
    // After a failed read the notes found so far are still returned, so only the status tells a
    // partial list from a full one.
    if (rc != SQLITE_DONE) {
        m_error = sqlite3_errmsg(m_db);
        if (status) *status = LNERR_DB_IO;
    }
    return out;
}

std::vector<NOTEID> Store::NotesOfForm(uint16_t classMask, const std::string& form, STATUS* status) {
    std::vector<NOTEID> out;
    if (status) *status = m_db ? LNSTATUS_OK : LNERR_BAD_HANDLE;
    if (!m_db) return out;
    Stmt s(m_db,
           "SELECT n.id, n.class, i.type, i.value FROM notes n JOIN items i ON i.note = n.id"
           " WHERE i.name = 'Form' COLLATE NOCASE ORDER BY n.id, i.pos");
    if (!s.Ok()) {
        m_error = sqlite3_errmsg(m_db);
        if (status) *status = LNERR_DB_IO;
        return out;
    }
    // The wanted name is converted once to the stored code page, so the rows can be compared
    // without converting each value.
    const std::string want = qb::cp::AnsiToUtf8(form);
    int rc;
    while ((rc = s.Step()) == SQLITE_ROW) {
        auto id = static_cast<NOTEID>(s.ColInt(0));
        // A note with several Form items gives several rows. They arrive in id order, so comparing
        // with the last result is enough to list the note once.
        if (!(static_cast<uint16_t>(s.ColInt(1)) & classMask) || (!out.empty() && out.back() == id)) continue;
        auto type = static_cast<uint16_t>(s.ColInt(2));
        std::string value = s.ColText(3);
        bool match = false;
        if (type == LNTYPE_TEXT) {
            match = qb::EqualsNoCase(value, want);
        } else if (type == LNTYPE_TEXT_LIST) {
            std::vector<std::string> list;
            if (DecodeTextList(value, &list))
                for (const auto& t : list) match = match || qb::EqualsNoCase(t, want);
        }
        if (match) out.push_back(id);
    }
    if (rc != SQLITE_DONE) {
        m_error = sqlite3_errmsg(m_db);
        if (status) *status = LNERR_DB_IO;
    }
    return out;
}

STATUS Store::LoadNote(NOTEID id, Note* out) {
    if (!m_db) return LNERR_BAD_HANDLE;
    if (id == 0) return LNERR_INVALID_NOTE;
    // The note and its items in one statement (one read of the database).
    Stmt s(Cached(&m_noteStmt,
                  "SELECT n.class, n.unid, n.created, n.modified, n.seq, i.name, i.type, i.flags, i.value"
                  " FROM notes n LEFT JOIN items i ON i.note = n.id WHERE n.id = ?1 ORDER BY i.pos"));
    s.Int(1, id);
    int rc = s.Step();
    // The LEFT JOIN gives a row even for a note without items, so no row at all means that the
    // note does not exist.
    if (rc == SQLITE_DONE) return LNERR_INVALID_NOTE;
    if (rc != SQLITE_ROW) return LNERR_DB_IO;
    Note note;
    note.id = id;
    note.noteClass = static_cast<uint16_t>(s.ColInt(0));
    note.unid = s.ColText(1);
    note.created = s.ColText(2);
    note.modified = s.ColText(3);
    note.seq = s.ColInt(4);
    // The row already fetched holds the note's columns and its first item, so the loop uses it
    // before stepping on.
    for (; rc == SQLITE_ROW; rc = s.Step()) {
        if (s.IsNull(5)) continue;  // a note without items
        Item item;
        item.name = qb::cp::Utf8ToAnsi(s.ColText(5));
        item.type = static_cast<uint16_t>(s.ColInt(6));
        item.flags = static_cast<uint16_t>(s.ColInt(7));
        item.payload = FromStored(item.type, s.ColText(8));
        note.items.push_back(std::move(item));
    }
    if (rc != SQLITE_DONE) return LNERR_DB_IO;
    // Reached only when all rows were read, so the caller never gets a note with part of its
    // items.
    if (out) *out = std::move(note);
    return LNSTATUS_OK;
}

// Inserts a note whose id is 0, otherwise replaces the stored one. The caller's id, seq and
// modified change only after the commit or release, so after a failure the same note can be saved
// again.
STATUS Store::SaveNote(Note* note) {
    if (!m_db) return LNERR_BAD_HANDLE;
    if (!note) return LNERR_BAD_ARGUMENT;
    // Inside a batch the note is one savepoint of the batch's transaction.
    const bool own = sqlite3_get_autocommit(m_db) != 0;
    // The write lock is taken before seq or the next id is read, so no other writer can change
    // them between the check and the update.
    if (!Exec(own ? "BEGIN IMMEDIATE" : "SAVEPOINT note")) return LNERR_DB_IO;
    auto fail = [&](STATUS st) {
        // ROLLBACK TO undoes the work but leaves the savepoint open, so it must be released as
        // well. Earlier notes of the batch are kept.
        Exec(own ? "ROLLBACK" : "ROLLBACK TO note; RELEASE note");
        return st;
    };
    std::string now = Now();
    NOTEID id = note->id;
    int64_t seq;
    if (id == 0) {
        Stmt n(m_db, "SELECT value FROM meta WHERE key = 'next_note_id'");
        if (n.Step() != SQLITE_ROW) return fail(LNERR_DB_IO);
        // The leading "0" turns an empty value into 0, which the next line refuses, where stoll
        // alone would throw; "12" becomes "012" and still reads as 12.
        int64_t next = std::stoll("0" + n.ColText(0));
        if (next <= 0 || next > 0x7FFFFFF0) return fail(LNERR_DB_IO);
        id = static_cast<NOTEID>(next);
        Stmt u(m_db, "UPDATE meta SET value = ?1 WHERE key = 'next_note_id'");
        // The counter moves in the same transaction as the insert, so a rollback takes back both.
        if (!u.Text(1, std::to_string(next + kNoteIdStep)).Done()) return fail(LNERR_DB_IO);
        seq = 1;
        std::string unid = note->unid.empty() ? NewUnid() : note->unid;
        std::string created = note->created.empty() ? now : note->created;
        Stmt ins(m_db, "INSERT INTO notes(id, class, unid, created, modified, seq) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
        if (!ins.Int(1, id).Int(2, note->noteClass).Text(3, unid).Text(4, created).Text(5, now).Int(6, seq).Done())
            return fail(LNERR_DB_IO);
        note->unid = unid;
        note->created = created;
    } else {
        Stmt s(m_db, "SELECT seq FROM notes WHERE id = ?1");
        s.Int(1, id);
        int rc = s.Step();
        if (rc == SQLITE_DONE) return fail(LNERR_NOTE_DELETED);
        if (rc != SQLITE_ROW) return fail(LNERR_DB_IO);
        // Guards against overwriting a newer save: of two copies loaded at seq 3, the first is
        // stored as 4 and the second gets LNERR_CONFLICT.
        if (s.ColInt(0) != note->seq) return fail(LNERR_CONFLICT);
        seq = note->seq + 1;
        Stmt u(m_db, "UPDATE notes SET seq = ?1, modified = ?2, class = ?3 WHERE id = ?4");
        if (!u.Int(1, seq).Text(2, now).Int(3, note->noteClass).Int(4, id).Done()) return fail(LNERR_DB_IO);
        // Items are replaced as a whole and numbered again from 0, so an item missing from the
        // caller's note is gone after the save.
        Stmt d(m_db, "DELETE FROM items WHERE note = ?1");
        if (!d.Int(1, id).Done()) return fail(LNERR_DB_IO);
    }
    int pos = 0;
    for (const Item& item : note->items) {
        Stmt ins(m_db, "INSERT INTO items(note, pos, name, type, flags, value) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
        if (!ins.Int(1, id).Int(2, pos++).Text(3, qb::cp::AnsiToUtf8(item.name)).Int(4, item.type)
                 .Int(5, item.flags).Blob(6, ToStored(item)).Done())
            return fail(LNERR_DB_IO);
    }
    if (!Exec(own ? "COMMIT" : "RELEASE note")) return fail(LNERR_DB_IO);
    note->id = id;
    note->seq = seq;
    note->modified = now;
    return LNSTATUS_OK;
}

STATUS Store::DeleteNote(NOTEID id) {
    if (!m_db) return LNERR_BAD_HANDLE;
    if (id == 0) return LNERR_INVALID_NOTE;
    // Inside a batch the deletion is one savepoint of the batch's transaction.
    const bool own = sqlite3_get_autocommit(m_db) != 0;
    if (!Exec(own ? "BEGIN IMMEDIATE" : "SAVEPOINT note")) return LNERR_DB_IO;
    auto fail = [&](STATUS st) {
        Exec(own ? "ROLLBACK" : "ROLLBACK TO note; RELEASE note");
        return st;
    };
    Stmt d(m_db, "DELETE FROM notes WHERE id = ?1");
    if (!d.Int(1, id).Done()) return fail(LNERR_DB_IO);
    // sqlite3_changes speaks of the latest delete, so it must be read before the items are
    // deleted. Zero rows means there was no such note.
    if (sqlite3_changes(m_db) == 0) return fail(LNERR_INVALID_NOTE);
    Stmt i(m_db, "DELETE FROM items WHERE note = ?1");
    if (!i.Int(1, id).Done() || !Exec(own ? "COMMIT" : "RELEASE note")) return fail(LNERR_DB_IO);
    return LNSTATUS_OK;
}

std::vector<AclEntry> Store::Acl() {
    std::vector<AclEntry> out;
    if (!m_db) return out;
    Stmt s(m_db, "SELECT name, level FROM acl ORDER BY name");
    while (s.Step() == SQLITE_ROW) out.push_back({qb::cp::Utf8ToAnsi(s.ColText(0)), static_cast<int>(s.ColInt(1))});
    return out;
}

bool Store::SetAcl(const std::string& name, int level) {
    if (!m_db || name.empty() || level < kNoAccess || level > kManager) return false;
    // Removes entries that name the same user in another spelling, so setting "CN=Srv/O=Org"
    // replaces "srv/org" and does not stand beside it.
    RemoveAcl(name);
    Stmt s(m_db, "INSERT INTO acl(name, level) VALUES(?1, ?2)");
    return s.Text(1, qb::cp::AnsiToUtf8(name)).Int(2, level).Done();
}

bool Store::RemoveAcl(const std::string& name) {
    if (!m_db) return false;
    std::string key = NameKey(name);
    bool removed = false;
    // Acl returns a finished list, so rows can be deleted during the loop.
    for (const AclEntry& e : Acl()) {
        if (NameKey(e.name) != key) continue;
        Stmt d(m_db, "DELETE FROM acl WHERE name = ?1");
        // The delete uses the stored spelling, because the table compares names exactly while the
        // match was made on the folded key.
        removed = d.Text(1, qb::cp::AnsiToUtf8(e.name)).Done() || removed;
    }
    return removed;
}

// An entry for the user wins wherever it stands in the list; the -Default- level is only
// remembered and used when none matches. Without a -Default- entry the result is kNoAccess.
int Store::AccessOf(const std::string& user) {
    std::string key = NameKey(user);
    int fallback = kNoAccess;
    for (const AclEntry& e : Acl()) {
        // An empty user name matches no named entry and gets the fallback.
        if (!key.empty() && NameKey(e.name) == key) return e.level;
        if (e.name == "-Default-") fallback = e.level;
    }
    return fallback;
}

}  // namespace qb::notes
