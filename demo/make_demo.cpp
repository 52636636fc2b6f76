// qb-make-demo: builds the demo data (a Palm Desktop folder with one user
// and a stand-in Outlook store) in a new or empty folder.
//
//   qb-make-demo FOLDER
//
// Prints the environment that points the programs at it.
#include <cstdio>
#include <cstring>
#include <string>

#include "demo/DemoBuilder.h"

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '\0' || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: qb-make-demo FOLDER\n");
        return 2;
    }
    std::string error;
    if (!qb::demo::BuildDemo(argv[1], &error)) {
        std::fprintf(stderr, "qb-make-demo: %s\n", error.c_str());
        return 1;
    }
    std::printf("Demo data written to %s\n", argv[1]);
    return 0;
}
