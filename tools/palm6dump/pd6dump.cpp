// pd6dump: prints Palm Desktop 6 databases.
//
//   pd6dump <file.mdb>        one database (Address, DateBook, MemoPad or Todolist)
//   pd6dump <user folder>     the databases of a Palm Desktop user folder
//
// Texts are printed as UTF-8.
#include <cstdio>
#include <string>

#include "platform/win/files.h"
#include "tools/palm6dump/Palm6Dump.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pd6dump <file.mdb | user folder>\n");
        return 2;
    }
    std::string target = argv[1];
    if (qb::fs::DirectoryExists(target)) {
        std::printf("user folder %s\n", target.c_str());
        return qb::palm6::PrintUserDatabases(stdout, target) > 0 ? 0 : 1;
    }
    if (!qb::palm6::PrintDatabase(stdout, target)) {
        std::fprintf(stderr, "pd6dump: cannot print %s (see appdebug.log)\n", target.c_str());
        return 1;
    }
    return 0;
}
