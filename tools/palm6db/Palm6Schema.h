// Empty Palm Desktop 6 databases made from the schema script palm6.sql: one
// file or the set of four files of a user, for tests, the demo and the
// pd6create tool. The program itself never creates these files.
#pragma once

#include <string>

namespace qb::palm6 {

enum class Database { kAddress, kDateBook, kMemoPad, kTodolist };

inline constexpr Database kAllDatabases[] = {Database::kAddress, Database::kDateBook, Database::kMemoPad,
                                             Database::kTodolist};

// "Address", "DateBook", "MemoPad", "Todolist".
const char* NameOf(Database db);
// "Address.mdb", "DateBook.mdb", "MemoPad.mdb", "Todolist.mdb".
const char* FileNameOf(Database db);
// The folder of the file below a user's data folder: "address", "datebook",
// "MemoPad", "todo".
const char* SubFolderOf(Database db);

// The part of the schema script for one database; empty when the script has
// no such part.
std::string ScriptOf(Database db);

// Creates an empty database at path from its script. Refuses an existing
// file; the file appears complete or not at all (built under a temporary
// name in the same folder, then renamed). False with a message in error.
bool CreateDatabase(Database db, const std::string& path, std::string* error);

// Creates the four databases in folder: in the user layout (each in its
// sub-folder, the folders made when missing) or all four side by side.
// Stops at the first failure.
bool CreateDatabaseSet(const std::string& folder, bool userLayout, std::string* error);

}  // namespace qb::palm6
