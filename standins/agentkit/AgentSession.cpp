/*
 * Carries one agent run from its command line to its last written file. Start reads the parameter
 * file, resolves the exchange files inside the work folder, sets up the debug log and applies the
 * test hooks, then hands back the data file's path. During the run, messages gather in m_errors
 * and each status line replaces the one before. End, called directly or by the destructor, writes
 * the gathered errors and then clears the running mark. An empty path stands for a file that was
 * not named.
 */
#include "standins/agentkit/AgentSession.h"

#include <time.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "common/agent/CxAgentRunState.h"
#include "common/misc/CxDebugUtil.h"
#include "platform/win/env.h"
#include "platform/win/files.h"
#include "platform/win/oletime.h"

namespace qb::standin {

AgentSession::~AgentSession() { End(); }

void AgentSession::End() {
    // The flag is set before the work, so the destructor does nothing after an explicit End, even
    // when writing the error file failed.
    if (m_ended) return;
    m_ended = true;
    if (!m_errors.Write()) QB_LOG(0, "Cannot write the error file %s", m_errors.Path().c_str());
    // Comes after the error file, so a program that waits for the running mark to go finds the
    // errors already written. A failed write is only logged and does not keep the mark standing.
    if (!m_runStatePath.empty()) qb::agent::MarkRunning(m_runStatePath, false);
}

bool AgentSession::Begin(int argc, char** argv) {
    if (argc < 2 || !argv[1] || !*argv[1]) return false;
    return m_params.LoadFromFile(argv[1]);
}

bool AgentSession::Start(int argc, char** argv, const AgentKeys& keys, const char* defaultErrorFile,
                         const char* runStateFile, const std::string& what, const char* hookPrefix,
                         AgentHooks* hooks, std::string* dataPath) {
    if (!Begin(argc, argv)) {
        std::fprintf(stderr, "usage: %s <parameter file>\n", argc > 0 ? argv[0] : "agent");
        return false;
    }
    std::string errorFile = Text(keys.errorFile);
    // Text gives an empty string both for a missing key and for an empty value, so Has tells them
    // apart: a key that is present but empty leaves the error file unnamed, and only a missing key
    // takes the default.
    if (errorFile.empty() && !Has(keys.errorFile) && defaultErrorFile) errorFile = defaultErrorFile;
    Setup(Text(keys.workFolder), errorFile, Text(keys.statusFile), Text(keys.logFolder), Text(keys.logFile),
          Int(keys.logLevel, 3), Int(keys.logSwitch, 0) != 0);
    // Must follow Setup, because WorkPath needs the work folder to build the run-state path.
    if (runStateFile) WatchRunState(runStateFile);
    ResetErrors();
    Status("Starting the " + what + " agent");
    *hooks = AgentHooks::FromEnvironment(hookPrefix);
    if (hooks->delayMs) SleepMs(hooks->delayMs);
    // Hook errors go into the same list as real ones but do not stop the start, which can still
    // return true.
    for (const std::string& text : hooks->errors) ReportError(text);
    *dataPath = WorkPath(Text(keys.dataFile));
    if (WorkFolder().empty() || dataPath->empty()) {
        ReportError("The parameter file names no work folder or data file.");
        return false;
    }
    return true;
}

int32_t AgentSession::Int(int32_t key, int32_t defaultValue) const {
    std::string text = Text(key);
    if (text.empty()) return defaultValue;
    // strtol reports overflow only through errno and never clears it, so an older value would make
    // a good number look bad.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number: "12x" gives the default. The explicit range test matters
    // where long has 64 bits: 3000000000 is read without an error there but does not fit int32_t.
    if (errno != 0 || !end || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return defaultValue;
    return static_cast<int32_t>(v);
}

void AgentSession::Setup(const std::string& workFolder, const std::string& errorFile, const std::string& statusFile,
                         const std::string& logFolder, const std::string& logFile, int32_t logLevel, bool logOn) {
    // Set first, since the WorkPath calls below read it.
    m_workFolder = workFolder;
    m_errorPath = WorkPath(errorFile);
    m_statusPath = WorkPath(statusFile);
    CxDebugUtil& log = GetDebugUtil();
    // Without a log folder the agent logs into the work folder, never into
    // the programs' folder it runs in.
    const std::string& folder = logFolder.empty() ? workFolder : logFolder;
    if (!folder.empty()) log.SetDebugPath(folder.c_str());
    (void)logFile;  // the one log of the process is always "appdebug.log"
    log.SetDebugLevel(logLevel);
    log.EnableDebug(logOn);
}

std::string AgentSession::WorkPath(const std::string& name) const {
    if (m_workFolder.empty() || name.empty()) return {};
    return qb::fs::Join(m_workFolder, name);
}

void AgentSession::Status(const std::string& line) {
    if (m_statusPath.empty()) return;
    qb::fs::ReplaceOwnerOnlyFile(m_statusPath, line + "\r\n");
}

void AgentSession::WatchRunState(const std::string& name) {
    m_runStatePath = WorkPath(name);
    qb::agent::MarkRunning(m_runStatePath, true);
}

bool AgentSession::StopRequested() const { return qb::agent::StopRequested(m_runStatePath); }

void AgentSession::ResetErrors() { m_errors.Begin(m_errorPath); }

void AgentSession::ReportError(const std::string& text) {
    // Passed as an argument and not as the format, so a percent sign in the message is printed as
    // it stands.
    QB_LOG(0, "%s", text.c_str());
    m_errors.Add(text);
}

AgentHooks AgentHooks::FromEnvironment(const std::string& prefix) {
    AgentHooks hooks;
    std::string delay = qb::env::Get((prefix + "_DELAY_MS").c_str());
    if (!delay.empty()) hooks.delayMs = static_cast<uint32_t>(std::strtoul(delay.c_str(), nullptr, 10));
    std::string errors = qb::env::Get((prefix + "_ERRORS").c_str());
    size_t start = 0;
    // Empty parts are dropped: "a||b" gives "a" and "b". With "a|" the start reaches the size of
    // the text, where substr still gives an empty part, and the loop ends for want of another bar.
    while (!errors.empty() && start <= errors.size()) {
        size_t bar = errors.find('|', start);
        std::string part = errors.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (!part.empty()) hooks.errors.push_back(part);
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    hooks.noData = qb::env::Has((prefix + "_NO_DATA").c_str());
    hooks.shortData = qb::env::Has((prefix + "_SHORT_DATA").c_str());
    std::string failAt = qb::env::Get((prefix + "_FAIL_AT").c_str());
    if (!failAt.empty()) hooks.failAt = static_cast<size_t>(std::strtoul(failAt.c_str(), nullptr, 10));
    auto number = [&](const char* suffix) {
        std::string text = qb::env::Get((prefix + suffix).c_str());
        return text.empty() ? 0ul : std::strtoul(text.c_str(), nullptr, 10);
    };
    hooks.recordDelayMs = static_cast<uint32_t>(number("_RECORD_DELAY_MS"));
    hooks.killAt = static_cast<size_t>(number("_KILL_AT"));
    hooks.afterCommitMs = static_cast<uint32_t>(number("_AFTER_COMMIT_MS"));
    return hooks;
}

double NowOleDate() {
    SYSTEMTIME st{};
    GetLocalTime(&st);
    double d = 0;
    SystemTimeToVariantTime(&st, &d);
    return d;
}

void SleepMs(uint32_t ms) {
    // Split because tv_nsec must stay below one second: 1500 ms becomes 1 s and 500000000 ns.
    timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    // nanosleep puts the time still to wait back into ts, so a sleep broken by a signal goes on
    // with the rest and does not start over.
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

}  // namespace qb::standin
