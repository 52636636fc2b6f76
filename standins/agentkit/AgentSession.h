// The agent side of the agent exchange, for the stand-in agent programs: the
// parameter file named by the command line, the status file rewritten per
// step, the error file written when the agent ends, the run-state file with
// its stop request, the debug log settings and the test hooks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/agent/CxAgentErrorFile.h"
#include "common/agent/CxAgentParamParser.h"

namespace qb::standin {

struct AgentHooks;

// The keys of a family's parameter file that name the exchange files and the
// agent's log.
struct AgentKeys {
    int32_t workFolder, dataFile, errorFile, statusFile, logFolder, logFile, logLevel, logSwitch;
};

class AgentSession {
public:
    AgentSession() = default;
    // End, when it was not called.
    ~AgentSession();
    AgentSession(const AgentSession&) = delete;
    AgentSession& operator=(const AgentSession&) = delete;

    // Reads the parameter file that the command line names (its one
    // argument). False when there is none or it cannot be read.
    bool Begin(int argc, char** argv);

    // The start every stand-in agent makes: Begin (false, with the usage on
    // the standard error, without a parameter file); Setup from the keys (a
    // parameter file without an error file key names defaultErrorFile);
    // the run-state file watched when one is named; the error file started;
    // the status "Starting the <what> agent"; the test hooks of the prefix
    // taken, their delay waited and their errors reported. Then the data
    // file's full path; false, with the error reported, when the work
    // folder or the data file is not named.
    bool Start(int argc, char** argv, const AgentKeys& keys, const char* defaultErrorFile, const char* runStateFile,
               const std::string& what, const char* hookPrefix, AgentHooks* hooks, std::string* dataPath);

    // A text value (empty when missing) and a decimal one.
    std::string Text(int32_t key) const { return m_params.GetText(key); }
    int32_t Int(int32_t key, int32_t defaultValue) const;
    // Whether the parameter file holds the key at all.
    bool Has(int32_t key) const { return m_params.FindParam(key) != nullptr; }

    // Names the work folder, the error and the status file, and points the
    // process's debug log where the program says. Deletes nothing.
    void Setup(const std::string& workFolder, const std::string& errorFile, const std::string& statusFile,
               const std::string& logFolder, const std::string& logFile, int32_t logLevel, bool logOn);
    const std::string& WorkFolder() const { return m_workFolder; }
    // work folder + name; empty when either is empty.
    std::string WorkPath(const std::string& name) const;

    // Rewrites the status file with one line (CR LF), replacing it whole.
    void Status(const std::string& line);
    // Deletes an error file an earlier run left: the agent writes its own
    // only when it ends.
    void ResetErrors();
    // Adds one message ("Error.<n>"), logged at once, written by End.
    void ReportError(const std::string& text);
    int ErrorCount() const { return m_errors.Count(); }
    // The agent's last step, after its store has committed or rolled back:
    // the error file is written whole ("Error.Count" 0 when all went well),
    // then a watched run-state file is marked as no longer running. Only the
    // first call does anything.
    void End();

    // Keeps the run-state file of that name in the work folder: marked
    // running now and no longer running when the session ends.
    void WatchRunState(const std::string& name);
    // Whether the program asked the agent to stop (false without a
    // run-state file).
    bool StopRequested() const;

private:
    CxAgentParamParser m_params;
    std::string m_workFolder;
    std::string m_errorPath;
    std::string m_statusPath;
    std::string m_runStatePath;
    qb::agent::ErrorFile m_errors;
    bool m_ended = false;
};

// Test hooks of the stand-in agents, read from the environment:
//   <prefix>_DELAY_MS    milliseconds to wait before working
//   <prefix>_ERRORS      error texts to report, separated by '|'
//   <prefix>_NO_DATA     when set, a load writes no data file
//   <prefix>_SHORT_DATA  when set, a load writes a data file whose count
//                        claims one record more than it holds
//   <prefix>_FAIL_AT     n: a submit fails at its n-th record (from 1)
//   <prefix>_RECORD_DELAY_MS  milliseconds to wait before each record of a
//                        submit
//   <prefix>_KILL_AT     n: a submit's agent is killed (SIGKILL) as it comes
//                        to its n-th record (from 1), the ones before applied
//                        but not committed
//   <prefix>_AFTER_COMMIT_MS  milliseconds a submit waits after its commit
//                        before it ends
struct AgentHooks {
    uint32_t delayMs = 0;
    std::vector<std::string> errors;
    bool noData = false;
    bool shortData = false;
    size_t failAt = 0;
    uint32_t recordDelayMs = 0;
    size_t killAt = 0;
    uint32_t afterCommitMs = 0;
    static AgentHooks FromEnvironment(const std::string& prefix);
};

void SleepMs(uint32_t ms);

// The current local time as an OLE date.
double NowOleDate();

}  // namespace qb::standin
