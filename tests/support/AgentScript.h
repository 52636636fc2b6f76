// A stand-in for an agent program that a test writes itself: a shell script
// under the agent's file name, for ends no real agent would choose (a crash,
// an exit status, a missing result), and the table of those ends. The script
// is given the parameter file's path as $1, as an agent is.
#pragma once

#include <sys/stat.h>

#include <string>
#include <vector>

#include "common/agent/CxAgentDataReader.h"
#include "platform/win/files.h"

namespace qb::test {

// Writes the script (replacing the file whole, so a program still running
// from an earlier one is not disturbed) and makes it executable.
inline bool WriteScript(const std::string& path, const std::string& body) {
    return qb::fs::WriteFileAtomic(path, "#!/bin/sh\n" + body + "\n") && ::chmod(path.c_str(), 0700) == 0;
}

// One way an agent run may end, as a script, and what the run gives then:
// its result and the connector's error text (empty: none).
struct AgentEnd {
    std::string name;
    std::string script;
    AgentRunResult result;
    std::string error;
};

// Only an agent that ended by itself with status 0 and left its error file
// has done its work; any other end is a failure that says what happened.
// program is the agent's file name, errorPath its error file in the work
// folder (where the parameter file lies too).
inline std::vector<AgentEnd> AgentEnds(const std::string& program, const std::string& errorPath) {
    const std::string file = "\"$(dirname \"$1\")/" + errorPath.substr(errorPath.rfind('/') + 1) + "\"";
    const std::string ok = "printf '[Error]\\r\\nError.Count=0\\r\\n' > " + file;
    const std::string busy = "printf '[Error]\\r\\nError.Count=1\\r\\nError.1=The store is busy\\r\\n' > " + file;
    const std::string agent = "The agent program " + program;
    return {
        {"status 0 and its error file", ok, AgentRunResult::Finished, ""},
        {"its own error", busy, AgentRunResult::Finished, "The store is busy"},
        {"status 0 without an error file", "exit 0", AgentRunResult::NoResult,
         agent + " ended without writing its result (" + errorPath + " is missing)."},
        {"killed after its error file", ok + "; kill -KILL $$", AgentRunResult::Killed,
         agent + " was ended by signal 9 (Killed) before it finished."},
        {"crashed", "kill -SEGV $$", AgentRunResult::Killed,
         agent + " was ended by signal 11 (Segmentation fault) before it finished."},
        {"status 3 without a word", "exit 3", AgentRunResult::ExitFailed, agent + " ended with exit status 3."},
        {"status 2 after a clean error file", ok + "; exit 2", AgentRunResult::ExitFailed,
         agent + " ended with exit status 2."},
        {"status 2 with its own error", busy + "; exit 2", AgentRunResult::ExitFailed, "The store is busy"},
    };
}

}  // namespace qb::test
