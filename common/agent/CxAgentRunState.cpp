#include "common/agent/CxAgentRunState.h"

#include "platform/win/files.h"
#include "platform/win/profile.h"

namespace qb::agent {

bool RequestStop(const std::string& path) {
    if (path.empty() || !qb::fs::FileExists(path)) return false;
    if (GetPrivateProfileIntA("Status", "Running", 0, path.c_str()) == 0) return false;
    return WritePrivateProfileStringA("Status", "Stop", "1", path.c_str()) != 0;
}

void MarkRunning(const std::string& path, bool running) {
    if (path.empty()) return;
    if (running) {
        qb::fs::WriteFileAtomic(path, "[Status]\r\nRunning=1\r\nStop=0\r\n");
    } else {
        WritePrivateProfileStringA("Status", "Running", "0", path.c_str());
    }
}

bool StopRequested(const std::string& path) {
    return !path.empty() && GetPrivateProfileIntA("Status", "Stop", 0, path.c_str()) != 0;
}

}  // namespace qb::agent
