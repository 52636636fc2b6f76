// Runs a tool of the programs' folder to its end and gives its exit code
// (-1 when it could not be started or did not end in 30 seconds).
#pragma once

#include <string>
#include <vector>

#include "platform/win/process.h"

namespace qb::test {

inline int RunTool(const std::string& program, const std::vector<std::string>& argv) {
    qb::proc::Process tool;
    qb::proc::StartInfo info;
    info.program = program;
    info.argv = argv;
    std::string error;
    if (!tool.Start(info, &error)) return -1;
    qb::proc::WaitOptions wait;
    wait.timeoutMs = 30000;
    if (tool.Wait(wait) != qb::proc::WaitResult::Exited) return -1;
    return tool.ExitCode();
}

}  // namespace qb::test
