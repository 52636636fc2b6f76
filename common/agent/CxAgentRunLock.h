// The identity of an agent run: a lock held by the run and the record of
// what the run has out in the work folder.
//
// A connector holds the run lock of its data type ("<data file stem>.lock"
// in the work folder, for example "MAPIAddr.lock") for a whole load or
// submit: from writing the parameter and data files, through the agent's
// run, to reading its results and deleting the files. No other run of the
// data type in that folder (another program, a second instance) can read or
// replace the run's exchange files meanwhile: it waits for the lock.
//
// While held, the lock file records the run: the program (process id and
// start time), the agent once started (likewise) and the run's exchange
// files. A run that ends empties and removes it. A record found afterwards
// was left by a program that died in a run: whoever takes the lock next, or
// a program's first run in the folder (ClearDeadRuns), kills that agent when
// it still runs (the same process: id and start time), and deletes the
// run's files (the parameter file with its password, the data file with
// every record, the status, error and run-state files, so no stale
// "running" state remains either).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qb::agent {

class RunLock {
public:
    RunLock() = default;
    ~RunLock() { Release(); }
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    // Takes the lock of the file at path, waiting up to waitMs while another
    // run holds it (the idle hook runs meanwhile); what a dead run left in
    // it is cleared first. Then records this program and the run's files
    // (names in the lock file's folder). False with the reason in *error.
    bool Acquire(const std::string& path, const std::vector<std::string>& files, uint32_t waitMs,
                 std::string* error);
    bool Held() const { return m_fd >= 0; }
    // Records the agent the run started (0: none).
    void SetAgent(int pid);
    // Ends the run: the record is emptied, the lock file removed, the lock
    // given up.
    void Release();

private:
    void Write_();

    int m_fd = -1;
    std::string m_path;
    std::vector<std::string> m_files;
    int m_agentPid = 0;
    unsigned long long m_agentStart = 0;
};

// The lock file of a data type's exchange: the data file's name without its
// extension, with ".lock", in the work folder.
std::string RunLockPath(const std::string& folder, const std::string& dataFile);

// Clears what dead runs left in a folder (see above): every lock file there
// whose lock no one holds and that records a run. Done once per folder and
// process, before its first run; the number of runs cleared.
int ClearDeadRuns(const std::string& folder);

}  // namespace qb::agent
