// pd6create: creates an empty set of Palm Desktop 6 databases.
//
//   pd6create [--flat] FOLDER
//
// By default the four files go into the sub-folders of a Palm Desktop user
// folder (address/Address.mdb, datebook/DateBook.mdb, MemoPad/MemoPad.mdb,
// todo/Todolist.mdb); with --flat they lie side by side in FOLDER. Existing
// files are never replaced.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/palm6db/Palm6Schema.h"

int main(int argc, char** argv) {
    bool flat = false;
    const char* folder = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--flat") == 0) {
            flat = true;
        } else if (argv[i][0] == '-' || folder) {
            folder = nullptr;
            break;
        } else {
            folder = argv[i];
        }
    }
    if (!folder || !*folder) {
        std::fprintf(stderr, "usage: pd6create [--flat] FOLDER\n");
        return 2;
    }
    std::string error;
    if (!qb::palm6::CreateDatabaseSet(folder, !flat, &error)) {
        std::fprintf(stderr, "pd6create: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
