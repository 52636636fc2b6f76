// Prints the records of Palm Desktop 6 databases for developers: the
// categories and one line per record. Used by pd6dump and by the Palm
// developer tool for users whose stores are Palm Desktop 6 databases.
#pragma once

#include <cstdio>
#include <string>

namespace qb::palm6 {

// Prints one database; its kind comes from its file name (Address.mdb,
// DateBook.mdb, MemoPad.mdb, Todolist.mdb, in any case). False for another
// name or a file that does not load.
// An ANSI text as quoted UTF-8 on one line (CR dropped, LF shown as \n).
std::string QuotedText(const char* ansi);

bool PrintDatabase(std::FILE* out, const std::string& path);

// Prints the databases of a user folder (address/Address.mdb and the
// others); returns how many were printed. *unreadable (optional) is raised
// by each database that is there but cannot be read.
int PrintUserDatabases(std::FILE* out, const std::string& userFolder, int* unreadable = nullptr);

}  // namespace qb::palm6
