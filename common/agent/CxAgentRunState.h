// The run-state file of the agent exchange ("GAddrData.ini" and its siblings
// of the Google, ACT! and Lotus Notes families), an INI file in the work
// folder, section "Status":
//   "Running"  non-zero while the agent runs; written by the agent;
//   "Stop"     written "1" by the connector to ask a running agent to stop.
// Both halves of the exchange use these functions.
#pragma once

#include <string>

namespace qb::agent {

// Connector side: when "Running" reads non-zero (a missing file or key reads
// 0), writes "Stop" = 1. True when the request was written.
bool RequestStop(const std::string& path);

// Agent side: marks the agent running ("Running" = 1, "Stop" = 0) or ended
// ("Running" = 0).
void MarkRunning(const std::string& path, bool running);
// Agent side: whether "Stop" reads non-zero.
bool StopRequested(const std::string& path);

}  // namespace qb::agent
