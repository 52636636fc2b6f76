// Running a shell command line in a test and taking what it writes to its
// standard output.
#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace qb::test {

// What the command writes to its standard output; *status (when given) its
// exit status, -1 when it could not be run or did not exit by itself.
inline std::string CommandOutput(const std::string& command, int* status = nullptr) {
    std::string out;
    if (status) *status = -1;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    const int result = pclose(pipe);
    if (status && result != -1 && WIFEXITED(result)) *status = WEXITSTATUS(result);
    return out;
}

}  // namespace qb::test
