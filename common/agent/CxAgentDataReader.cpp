/*
 * Runs one helper program per call and records how it ended, so that a caller learns the outcome
 * from the last result and error text instead of a return value. The setters must come first,
 * because the work folder and the names are joined into paths only when a run begins. Run clears
 * away any agent still held and then calls Execute, which starts the process and waits. A normal
 * end goes to Ended_; any other hands the process to the members that StopAgent_ works on. The
 * agent folder is shared by all runners under a mutex.
 */
#include "common/agent/CxAgentDataReader.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "common/agent/CxAgentRunState.h"
#include "common/misc/CxDebugUtil.h"
#include "common/misc/WinUtil.h"
#include "platform/win/files.h"
#include "platform/win/process.h"
#include "platform/win/strutil.h"

namespace {

std::mutex g_folderMutex;
std::string g_agentFolder;

}  // namespace

void CxAgentDataReader::SetAgentFolder(const char* folder) {
    std::lock_guard<std::mutex> lock(g_folderMutex);
    // Null counts as empty and brings back the program's own folder. Execute asks for the folder
    // once per run, so a change made during a run applies to the next one.
    g_agentFolder = folder ? folder : "";
}

std::string CxAgentDataReader::GetAgentFolder() {
    {
        // The inner block frees the lock before the module folder is looked up. The string
        // returned from it is built while the lock is held, so another thread's SetAgentFolder
        // cannot alter it halfway.
        std::lock_guard<std::mutex> lock(g_folderMutex);
        if (!g_agentFolder.empty()) return qb::fs::WithSlash(g_agentFolder);
    }
    char folder[MAX_PATH] = {};
    GetModuleFolder(nullptr, folder);
    return folder;
}

CxAgentDataReader::CxAgentDataReader(uint32_t timeoutMs, uint32_t stopWaitMs, const char* logSource)
    : m_szProgram{},
      m_szWorkFolder{},
      m_szParamFile{},
      m_szDataFile{},
      m_szChildFolder{},
      m_szRunState{},
      m_nTimeout(timeoutMs),
      m_nStopWait(stopWaitMs),
      m_nPoll(50),
      m_logSource(logSource ? logSource : "CxAgentDataReader"),
      m_lastResult(AgentRunResult::None),
      m_nLastPid(0) {
    GetDebugUtil();  // made first, so that it outlives a runner of static duration
}

CxAgentDataReader::~CxAgentDataReader() {
    // Stop comes before DeleteFiles: an agent still at work could write the data file again after
    // it was deleted.
    Stop();
    DeleteFiles();
}

void CxAgentDataReader::SetProgramName(const char* name) {
    if (name) qb::CopyText(m_szProgram, name);
}
void CxAgentDataReader::SetTempFilePath(const char* folder) {
    if (folder) qb::CopyText(m_szWorkFolder, folder);
}
void CxAgentDataReader::SetParamFile(const char* name) {
    if (name) qb::CopyText(m_szParamFile, name);
}
void CxAgentDataReader::SetFileName(const char* name) {
    if (name) qb::CopyText(m_szDataFile, name);
}
void CxAgentDataReader::SetWorkingFolder(const char* folder) {
    if (folder) qb::CopyText(m_szChildFolder, folder);
}
void CxAgentDataReader::SetRunStateFile(const char* name) {
    if (name) qb::CopyText(m_szRunState, name);
}

void CxAgentDataReader::Log(int level, int line, const char* format, ...) {
    CxDebugUtil& log = GetDebugUtil();
    if (!log.Wants(level)) return;
    // Longer messages are cut to 2047 characters and the NUL.
    char message[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    log.WriteLogLine(level, m_logSource.c_str(), line, message);
}

std::string CxAgentDataReader::WorkPath(const char* name) const {
    // An unset folder or name gives an empty path, not a relative one that would point into the
    // current folder. Callers test for empty before they delete.
    if (!m_szWorkFolder[0] || !name || !*name) return {};
    return qb::fs::Join(m_szWorkFolder, name);
}

bool CxAgentDataReader::HasLateAgent() const { return m_pProcess && m_pProcess->Started(); }

int32_t CxAgentDataReader::Run() {
    // The caller has just written this run's parameter file, under the name
    // a late agent's file had: it stays.
    StopAgent_(false);
    return Execute();
}

void CxAgentDataReader::Stop() { StopAgent_(true); }

void CxAgentDataReader::StopAgent_(bool deleteParamFile) {
    if (m_pProcess && m_pProcess->Started()) {
        if (m_pProcess->Running()) {
            Log(2, __LINE__, "Force stopping the helper utility program.");
            if (m_pStopEvent) m_pStopEvent->Set();
            // An agent that watches its run-state file ends by itself.
            if (qb::agent::RequestStop(m_lateRunStatePath)) {
                qb::proc::WaitOptions wait;
                // The stop wait can be spent twice: with 5000 ms, an agent that ignores the
                // run-state file gets 5 seconds here and up to 5 more in Terminate.
                wait.timeoutMs = m_nStopWait;
                wait.pollMs = m_nPoll;
                m_pProcess->Wait(wait);
            }
            // Otherwise it is asked to end (SIGTERM), given the stop wait,
            // then killed.
            if (m_pProcess->Running()) m_pProcess->Terminate(m_nStopWait);
        }
        m_pProcess->Close();
    }
    m_pProcess.reset();
    m_pStopEvent.reset();
    // When Run calls, a late file under the current name is kept, since it now holds the new run's
    // parameters. If the name was changed from a.txt to b.txt in between, a.txt belongs to no run
    // and is deleted.
    if (!m_lateParamPath.empty() && (deleteParamFile || m_lateParamPath != WorkPath(m_szParamFile))) {
        qb::fs::RemoveFile(m_lateParamPath);
    }
    // With the paths cleared, a second Stop cannot delete a later run's file of the same name.
    m_lateParamPath.clear();
    m_lateRunStatePath.clear();
}

void CxAgentDataReader::DeleteFiles() {
    std::string param = WorkPath(m_szParamFile);
    std::string data = WorkPath(m_szDataFile);
    if (!param.empty()) qb::fs::RemoveFile(param);
    if (!data.empty()) qb::fs::RemoveFile(data);
}

int32_t CxAgentDataReader::Execute() {
    // The error and pid are reset here so that an early failure does not show those of the
    // previous run. The last result keeps its old value until this run sets its own.
    m_lastError.clear();
    m_nLastPid = 0;
    const std::string paramPath = WorkPath(m_szParamFile);

    auto stopEvent = std::make_unique<qb::proc::Event>();
    if (!stopEvent->Valid()) {
        m_lastResult = AgentRunResult::StartFailed;
        m_lastError = "CreateProcess Error: the stop event cannot be created.";
        Log(0, __LINE__, "%s", m_lastError.c_str());
        if (!paramPath.empty()) qb::fs::RemoveFile(paramPath);
        return 0;
    }

    const std::string agentFolder = GetAgentFolder();
    const std::string childFolder = m_szChildFolder[0] ? std::string(m_szChildFolder) : agentFolder;
    qb::proc::StartInfo info;
    info.program = qb::fs::Join(agentFolder, m_szProgram);
    // The first element is the program's own name by convention. The path is one element, so
    // spaces in it need no quoting.
    info.argv = {m_szProgram, paramPath};
    info.workingFolder = childFolder;
    info.hidden = true;
    info.endsWithParent = true;
    Log(2, __LINE__, "Set current directory: %s", childFolder.c_str());
    Log(2, __LINE__, "Executing command: \"%s\" \"%s\"", m_szProgram, paramPath.c_str());

    auto process = std::make_unique<qb::proc::Process>();
    std::string reason;
    // An empty name is caught before Start, as the joined path would then name only the folder.
    if (!m_szProgram[0] || !process->Start(info, &reason)) {
        if (!m_szProgram[0]) reason = "no agent program is named.";
        m_lastResult = AgentRunResult::StartFailed;
        m_lastError = "CreateProcess Error: " + reason;
        Log(0, __LINE__, "CreateProcess Error: %s (%s)", reason.c_str(), info.program.c_str());
        if (!paramPath.empty()) qb::fs::RemoveFile(paramPath);
        return 0;
    }
    m_nLastPid = process->Pid();
    Log(2, __LINE__, "Command executed successfully.");
    if (m_onStarted) m_onStarted(m_nLastPid);

    qb::proc::WaitOptions wait;
    wait.timeoutMs = m_nTimeout;
    wait.pollMs = m_nPoll;
    wait.stop = stopEvent.get();
    switch (process->Wait(wait)) {
    case qb::proc::WaitResult::Exited:
        Ended_(*process, paramPath);
        return 0;
    case qb::proc::WaitResult::Stopped:
        Log(2, __LINE__, "Force stopping the helper utility program.");
        m_lastResult = AgentRunResult::Stopped;
        m_lastError = std::string("The agent program ") + m_szProgram + " was stopped before it finished.";
        break;
    case qb::proc::WaitResult::TimedOut: {
        Log(2, __LINE__, "The helper utility program has no response. Got timeout event.");
        m_lastResult = AgentRunResult::TimedOut;
        char text[512];
        // Rounds up to whole seconds: 1500 ms gives 2499 / 1000 = 2, and 1000 ms gives 1.
        std::snprintf(text, sizeof text, "The agent program %s did not finish in %u seconds.", m_szProgram,
                      (m_nTimeout + 999) / 1000);
        m_lastError = text;
        break;
    }
    case qb::proc::WaitResult::Failed:
        Log(0, __LINE__, "Got unexpected error, return code=%d", -1);
        m_lastResult = AgentRunResult::WaitFailed;
        m_lastError = std::string("The agent program ") + m_szProgram + " could not be waited for.";
        break;
    }
    // The agent is still running. It is ended now, before the run reports:
    // left running it could still save into the store after the caller has
    // kept its records for another submit, and they would be saved twice.
    m_pProcess = std::move(process);
    m_pStopEvent = std::move(stopEvent);
    m_lateParamPath = paramPath;
    m_lateRunStatePath = WorkPath(m_szRunState);
    // The result and error text set above survive this call, which touches only the process, the
    // event and the late paths.
    StopAgent_(true);
    return 0;
}

void CxAgentDataReader::Ended_(qb::proc::Process& process, const std::string& paramPath) {
    const int signal = process.TermSignal();
    const int status = process.ExitCode();
    process.Close();
    // Only the parameter file goes; the data file stays for the caller to read.
    if (!paramPath.empty()) qb::fs::RemoveFile(paramPath);
    char text[512];
    // The signal is tested first, since a process ended by one has no exit status of its own.
    if (signal != 0) {
        m_lastResult = AgentRunResult::Killed;
        const char* name = strsignal(signal);
        std::snprintf(text, sizeof text, "The agent program %s was ended by signal %d (%s) before it finished.",
                      m_szProgram, signal, name ? name : "unknown");
        m_lastError = text;
        Log(0, __LINE__, "%s", text);
        return;
    }
    // A status that could not be collected (-1) is not held against it.
    if (status > 0) {
        m_lastResult = AgentRunResult::ExitFailed;
        std::snprintf(text, sizeof text, "The agent program %s ended with exit status %d.", m_szProgram, status);
        m_lastError = text;
        Log(0, __LINE__, "%s", text);
        return;
    }
    Log(2, __LINE__, "Helper utility program exited successfully.");
    // Reached with status 0 or -1; the error text is still empty from the start of Execute.
    m_lastResult = AgentRunResult::Finished;
}
