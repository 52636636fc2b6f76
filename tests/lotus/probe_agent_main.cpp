// The test data type's agent program on the Notes agent frame. With
// QB_PROBE_CWD_FILE set it first notes its current folder there.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/win/files.h"
#include "tests/lotus/ProbeUtil.h"

int main(int argc, char** argv) {
    if (const char* file = std::getenv("QB_PROBE_CWD_FILE"); file && *file && argc > 1) {
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd)) qb::fs::WriteFileAtomic(file, cwd);
    }
    return RunNotesAgent<qb::test::ProbeUtil>(argc, argv);
}
