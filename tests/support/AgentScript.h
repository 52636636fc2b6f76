// A stand-in for an agent program that a test writes itself: a shell script
// under the agent's file name, for ends no real agent would choose (a crash,
// an exit status, a missing result). The script is given the parameter
// file's path as $1, as an agent is.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/win/files.h"

namespace qb::test {

// Writes the script (replacing the file whole, so a program still running
// from an earlier one is not disturbed) and makes it executable.
inline bool WriteScript(const std::string& path, const std::string& body) {
    return qb::fs::WriteFileAtomic(path, "#!/bin/sh\n" + body + "\n") && ::chmod(path.c_str(), 0700) == 0;
}

}  // namespace qb::test
