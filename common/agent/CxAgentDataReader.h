// The agent runner of the agent exchange: starts one agent program with the
// parameter file's full path as its only argument, waits for it, and ends an
// agent that outlived its time-out.
//
// One runner exists per connector data type for the whole process (the
// MAPI, Google, ACT! and Lotus Notes connectors use it under their own names,
// CxMAPIDataReader and its siblings). They differ only in the time-out, the
// stop wait, the child's working folder and the source name of their log
// lines, which the constructor and the setters take.
//
// The agent program is started by absolute path from the agent folder (the
// program's own folder unless SetAgentFolder names another), with an argument
// vector and no shell, in a working folder set for the child alone; it is
// killed when the program ends, so that it never outlives the run it serves. While it
// waits the runner calls the idle hook (platform/win/idle.h) at least every
// 100 ms. An agent still running at the time-out is ended before the run
// reports: it is asked to stop (through the run-state file where the family
// has one), given the stop wait, and then ended; so no late agent writes into
// the store after the program has counted its run as failed. The parameter
// file is deleted as soon as the agent has ended.
//
// Only an agent that ended by itself with exit status 0 has finished; one
// ended by a signal (killed, crashed) or with another status has not, and
// its run is a failure whatever it left behind.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace qb::proc {
class Process;
class Event;
}  // namespace qb::proc

enum class AgentRunResult {
    None,         // no run yet
    Finished,     // the agent ended by itself with exit status 0
    StartFailed,  // it could not be started (or the stop event not created)
    TimedOut,     // still running at the time-out; ended
    Stopped,      // the stop event ended the wait; the agent was ended
    WaitFailed,   // the wait itself failed; the agent was ended
    Killed,       // a signal ended it (killed or crashed)
    ExitFailed,   // it ended by itself with a non-zero exit status
    NoResult      // it ended with status 0 but left no error file (set by
                  // the connector, which knows the file)
};

class CxAgentDataReader {
public:
    // logSource names the source in log lines (for example
    // "common/mapi/CxMAPIAddr"); the poll interval starts at 50 ms.
    CxAgentDataReader(uint32_t timeoutMs, uint32_t stopWaitMs, const char* logSource);
    // Stop (ends a late agent), then DeleteFiles.
    virtual ~CxAgentDataReader();
    CxAgentDataReader(const CxAgentDataReader&) = delete;
    CxAgentDataReader& operator=(const CxAgentDataReader&) = delete;

    // Each copies up to 259 characters; a null text is ignored.
    void SetProgramName(const char* name);    // a bare file name
    void SetTempFilePath(const char* folder); // the work folder
    void SetParamFile(const char* name);
    void SetFileName(const char* name);       // the data file
    // The child's current folder; empty (the default): the agent folder.
    void SetWorkingFolder(const char* folder);
    // The run-state file of the family (a name in the work folder); empty
    // (the default): none. A late agent is first asked to stop through it
    // and given the stop wait to end by itself.
    void SetRunStateFile(const char* name);
    // Called with the agent's process id as soon as it has started (empty:
    // nothing is called).
    void SetOnStarted(std::function<void(int pid)> onStarted) { m_onStarted = std::move(onStarted); }

    void SetTimeout(uint32_t ms) { m_nTimeout = ms; }
    uint32_t GetTimeout() const { return m_nTimeout; }
    void SetStopWait(uint32_t ms) { m_nStopWait = ms; }
    uint32_t GetStopWait() const { return m_nStopWait; }
    // How often the wait looks up from the agent and runs the idle hook
    // (1 to 100 ms).
    void SetPollInterval(uint32_t ms) { m_nPoll = ms; }

    // Ends a late agent (its parameter file stays: the caller has written
    // this run's under the same name), then Execute; always 0. The outcome
    // is GetLastResult.
    int32_t Run();
    // Ends an agent still held (none after a run of this runner, which ends
    // its agent before it returns): it is asked to stop (stop event and
    // run-state file), given the stop wait, then ended; its parameter file
    // is deleted.
    void Stop();
    // Deletes the parameter file and the data file (work folder + name).
    void DeleteFiles();

    AgentRunResult GetLastResult() const { return m_lastResult; }
    // Why the last run did not finish ("CreateProcess Error: %s", "The agent
    // program %s did not finish in %d seconds.", "... was ended by signal
    // %d ...", "... ended with exit status %d."); empty after a finished run.
    const std::string& GetLastError() const { return m_lastError; }
    // True while an agent is still held (only between the start and the end
    // of a run).
    bool HasLateAgent() const;
    // The process id of the agent of the last run (0 when none started).
    int GetLastPid() const { return m_nLastPid; }

    // Where the agent programs lie; empty (the default): the program's own
    // folder. Process-wide.
    static void SetAgentFolder(const char* folder);
    static std::string GetAgentFolder();

protected:
    virtual int32_t Execute();

private:
    std::string WorkPath(const char* name) const;
    void StopAgent_(bool deleteParamFile);
    // The agent ended by itself: the result by how it ended.
    void Ended_(qb::proc::Process& process, const std::string& paramPath);
    void Log(int level, int line, const char* format, ...) __attribute__((format(printf, 4, 5)));

    char m_szProgram[260];
    char m_szWorkFolder[260];
    char m_szParamFile[260];
    char m_szDataFile[260];
    char m_szChildFolder[260];
    char m_szRunState[260];
    uint32_t m_nTimeout;
    uint32_t m_nStopWait;
    uint32_t m_nPoll;
    std::unique_ptr<qb::proc::Process> m_pProcess;
    std::unique_ptr<qb::proc::Event> m_pStopEvent;
    std::string m_lateParamPath;     // parameter file of a late agent
    std::string m_lateRunStatePath;  // run-state file of a late agent
    std::string m_logSource;
    AgentRunResult m_lastResult;
    std::string m_lastError;
    int m_nLastPid;
    std::function<void(int)> m_onStarted;
};
