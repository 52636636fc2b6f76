/*
 * Creates SQLite database files from one schema script that holds a section per database.
 * CreateDatabaseSet goes through kAllDatabases, makes the folder and calls CreateDatabase, which
 * gets its section from ScriptOf, builds the file under a temporary name and gives it the final
 * name only when it is complete. Failures return false, with a text in error unless that is null.
 * A set that fails halfway keeps the files already made, and a second run on the same folder stops
 * at the first file that exists.
 */
#include "tools/palm6db/Palm6Schema.h"

#include <sqlite3.h>
#include <unistd.h>

#include <string_view>

#include "platform/win/codepage.h"
#include "platform/win/files.h"

namespace qb::palm6 {

// Without extern this constant would be local to this source file and would need its value here;
// the script is defined elsewhere.
extern const char* const kSchemaScript;

// ScriptOf searches the script for this name, so it must match the section marker letter for
// letter.
const char* NameOf(Database db) {
    switch (db) {
    case Database::kAddress: return "Address";
    case Database::kDateBook: return "DateBook";
    case Database::kMemoPad: return "MemoPad";
    case Database::kTodolist: return "Todolist";
    }
    return "";
}

const char* FileNameOf(Database db) {
    switch (db) {
    case Database::kAddress: return "Address.mdb";
    case Database::kDateBook: return "DateBook.mdb";
    case Database::kMemoPad: return "MemoPad.mdb";
    case Database::kTodolist: return "Todolist.mdb";
    }
    return "";
}

const char* SubFolderOf(Database db) {
    switch (db) {
    case Database::kAddress: return "address";
    case Database::kDateBook: return "datebook";
    case Database::kMemoPad: return "MemoPad";
    case Database::kTodolist: return "todo";
    }
    return "";
}

// A section runs from its marker line to the next marker or the end of the script. The marker
// begins with a line break, so a header on the very first line would not be found. A missing
// section gives an empty string, which CreateDatabase reports as an error.
std::string ScriptOf(Database db) {
    std::string_view script(kSchemaScript);
    std::string marker = std::string("\n-- database: ") + NameOf(db) + "\n";
    size_t start = script.find(marker);
    if (start == std::string_view::npos) return std::string();
    start += marker.size();
    size_t end = script.find("\n-- database: ", start);
    if (end == std::string_view::npos) end = script.size();
    return std::string(script.substr(start, end - start));
}

bool CreateDatabase(Database db, const std::string& path, std::string* error) {
    auto fail = [&](const std::string& text) {
        if (error) *error = text;
        return false;
    };
    std::string script = ScriptOf(db);
    if (script.empty()) return fail("No schema for the database " + std::string(NameOf(db)) + ".");
    if (qb::fs::FileExists(path)) return fail("The file exists already: " + path);
    // link() below cannot cross file systems, so the temporary file must be on the same one as
    // path.
    std::string temp = qb::fs::TempNameFor(path);
    sqlite3* handle = nullptr;
    std::string utf8 = qb::cp::AnsiToUtf8(temp);
    int rc = sqlite3_open_v2(utf8.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE,
                             nullptr);
    if (rc == SQLITE_OK) {
        char* err = nullptr;
        // One transaction around the whole section: if a statement fails, nothing of it is
        // committed and the temporary file is removed.
        rc = sqlite3_exec(handle, ("BEGIN;\n" + script + "\nCOMMIT;").c_str(), nullptr, nullptr, &err);
        if (rc != SQLITE_OK) {
            std::string text = err ? err : "unknown error";
            sqlite3_free(err);
            sqlite3_close(handle);
            qb::fs::RemoveFile(temp);
            return fail("Cannot create " + path + ": " + text);
        }
    } else {
        // SQLite usually supplies a handle even when opening fails; it carries the message and
        // still has to be closed. When it is null the text comes from the code alone, and closing
        // null does nothing.
        std::string text = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
        sqlite3_close(handle);
        qb::fs::RemoveFile(temp);
        return fail("Cannot create " + path + ": " + text);
    }
    sqlite3_close(handle);
    // link() refuses an existing target, so a file that appeared meanwhile is
    // never replaced.
    if (::link(temp.c_str(), path.c_str()) != 0) {
        qb::fs::RemoveFile(temp);
        return fail("Cannot create " + path + " (it exists already or the folder cannot be written).");
    }
    // Both names now refer to the same file, so removing the temporary one leaves the database in
    // place under path.
    qb::fs::RemoveFile(temp);
    return true;
}

bool CreateDatabaseSet(const std::string& folder, bool userLayout, std::string* error) {
    for (Database db : kAllDatabases) {
        std::string dir = userLayout ? qb::fs::Join(folder, SubFolderOf(db)) : folder;
        if (!qb::fs::CreateDirectories(dir)) {
            if (error) *error = "Cannot create the folder " + dir;
            return false;
        }
        if (!CreateDatabase(db, qb::fs::Join(dir, FileNameOf(db)), error)) return false;
    }
    return true;
}

}  // namespace qb::palm6
