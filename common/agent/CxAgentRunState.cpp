#include "common/agent/CxAgentRunState.h"

#include "platform/win/files.h"
#include "platform/win/profile.h"

namespace qb::agent {

namespace {

// The file is rewritten whole (owner-only, a link at its name replaced, never
// followed): it lies in the work folder among the exchange files.
bool WriteState(const std::string& path, bool running, bool stop) {
    return qb::fs::ReplaceOwnerOnlyFile(path, std::string("[Status]\r\nRunning=") + (running ? "1" : "0") +
                                                  "\r\nStop=" + (stop ? "1" : "0") + "\r\n");
}

}  // namespace

bool RequestStop(const std::string& path) {
    if (path.empty() || !qb::fs::FileExists(path)) return false;
    if (GetPrivateProfileIntA("Status", "Running", 0, path.c_str()) == 0) return false;
    return WriteState(path, true, true);
}

void MarkRunning(const std::string& path, bool running) {
    if (path.empty()) return;
    if (running) {
        WriteState(path, true, false);
    } else {
        WriteState(path, false, StopRequested(path));
    }
}

bool StopRequested(const std::string& path) {
    return !path.empty() && GetPrivateProfileIntA("Status", "Stop", 0, path.c_str()) != 0;
}

}  // namespace qb::agent
