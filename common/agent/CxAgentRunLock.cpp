#include "common/agent/CxAgentRunLock.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <sstream>

#include "common/misc/CxDebugUtil.h"
#include "platform/win/files.h"
#include "platform/win/idle.h"
#include "platform/win/process.h"

namespace qb::agent {
namespace {

// The first line of a run record: a lock file without it is none of ours.
constexpr const char* kHeader = "qb-agent-run 1";

std::string ReadFd(int fd) {
    std::string text;
    char buffer[4096];
    off_t at = 0;
    for (;;) {
        ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
        at += n;
        if (text.size() > 65536) break;  // no record is this long
    }
    return text;
}

bool WriteFd(int fd, const std::string& text) {
    if (::ftruncate(fd, 0) != 0) return false;
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return ::fdatasync(fd) == 0;
}

// A bare file name (no folder, no way out of the folder).
bool BareName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

// Clears what the run recorded in text left in folder: its agent, when that
// very process still runs, is killed with its process group; its files are
// deleted. False when the text is no run record.
bool ClearRecord(const std::string& folder, const std::string& text) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return false;
    std::vector<std::string> files;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string what;
        words >> what;
        if (what == "agent") {
            long pid = 0;
            unsigned long long start = 0;
            words >> pid >> start;
            if (pid > 1 && start != 0 && qb::proc::StartTimeOf(static_cast<pid_t>(pid)) == start) {
                QB_LOG(0, "Ending the agent process %ld of a program that ended in its run.", pid);
                ::kill(static_cast<pid_t>(-pid), SIGKILL);
                ::kill(static_cast<pid_t>(pid), SIGKILL);
            }
        } else if (what == "file") {
            std::string name;
            std::getline(words >> std::ws, name);
            if (BareName(name)) files.push_back(name);
        }
    }
    for (const std::string& name : files) qb::fs::RemoveFile(qb::fs::Join(folder, name));
    qb::fs::RemoveTempLeftovers(folder);
    return true;
}

// Opens and locks the lock file at path (never through a link): the
// descriptor, or -1 (busy: another holder has it).
int LockFile(const std::string& path, bool wait, bool* busy) {
    *busy = false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        // A link planted at the name is taken away, never followed.
        if (fd < 0 && errno == ELOOP && ::unlink(path.c_str()) == 0) continue;
        if (fd < 0) return -1;
        int rc;
        while ((rc = ::flock(fd, wait ? LOCK_EX : LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (rc != 0) {
            *busy = errno == EWOULDBLOCK;
            ::close(fd);
            return -1;
        }
        // A holder before us removes the file as it lets go: ours only when
        // the file locked is still the one at the path.
        struct stat mine{}, now{};
        if (::fstat(fd, &mine) == 0 && ::lstat(path.c_str(), &now) == 0 && mine.st_dev == now.st_dev &&
            mine.st_ino == now.st_ino) {
            ::fchmod(fd, 0600);
            return fd;
        }
        ::close(fd);
    }
    return -1;
}

unsigned long long OwnStart() {
    static const unsigned long long start = qb::proc::StartTimeOf(::getpid());
    return start;
}

}  // namespace

std::string RunLockPath(const std::string& folder, const std::string& dataFile) {
    if (folder.empty() || dataFile.empty()) return {};
    std::string stem = dataFile;
    size_t dot = stem.rfind('.');
    if (dot != std::string::npos && dot > 0) stem.resize(dot);
    return qb::fs::Join(folder, stem + ".lock");
}

bool RunLock::Acquire(const std::string& path, const std::vector<std::string>& files, uint32_t waitMs,
                      std::string* error) {
    Release();
    if (path.empty()) {
        if (error) *error = "The work folder of the agent exchange is not set.";
        return false;
    }
    ClearDeadRuns(qb::fs::FolderOf(path));
    const uint64_t start = qb::proc::NowMs();
    int fd = -1;
    for (;;) {
        bool busy = false;
        fd = LockFile(path, false, &busy);
        if (fd >= 0) break;
        if (!busy) {
            const int err = errno;
            if (error) {
                // A folder the user may not write is set all the same: it is
                // named as it is.
                if (err == EACCES || err == EROFS || err == EPERM)
                    *error = "The work folder of the agent exchange \"" + qb::fs::FolderOf(path) +
                             "\" is not writable: " + std::strerror(err) + ".";
                else
                    *error = "Cannot lock the agent exchange " + path + ": " + std::strerror(err);
            }
            return false;
        }
        if (qb::proc::NowMs() - start >= waitMs) {
            if (error)
                *error = "Another program is using the agent exchange " + path +
                         "; try again when its run has ended.";
            return false;
        }
        qb::CallIdleHook();
        ::usleep(20000);
    }
    const std::string left = ReadFd(fd);
    if (!left.empty()) ClearRecord(qb::fs::FolderOf(path), left);
    m_fd = fd;
    m_path = path;
    m_files = files;
    m_agentPid = 0;
    m_agentStart = 0;
    Write_();
    return true;
}

void RunLock::SetAgent(int pid) {
    if (m_fd < 0) return;
    m_agentPid = pid;
    m_agentStart = pid > 0 ? qb::proc::StartTimeOf(pid) : 0;
    Write_();
}

void RunLock::Write_() {
    std::string text = std::string(kHeader) + "\n";
    text += "program " + std::to_string(::getpid()) + " " + std::to_string(OwnStart()) + "\n";
    if (m_agentPid > 0) text += "agent " + std::to_string(m_agentPid) + " " + std::to_string(m_agentStart) + "\n";
    for (const std::string& name : m_files) {
        if (BareName(name)) text += "file " + name + "\n";
    }
    if (!WriteFd(m_fd, text)) QB_LOG(0, "Cannot record the agent run in %s", m_path.c_str());
}

void RunLock::Release() {
    if (m_fd < 0) return;
    // Emptied first: a lock file that is still there afterwards records no
    // run.
    if (::ftruncate(m_fd, 0) == 0) ::unlink(m_path.c_str());
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
    m_path.clear();
    m_files.clear();
    m_agentPid = 0;
}

int ClearDeadRuns(const std::string& folder) {
    if (folder.empty()) return 0;
    {
        static std::mutex mutex;
        static std::set<std::string> done;
        std::lock_guard<std::mutex> lock(mutex);
        if (!done.insert(qb::fs::WithSlash(folder)).second) return 0;
    }
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    std::vector<std::string> locks;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".lock") == 0) locks.push_back(name);
    }
    ::closedir(dir);
    int cleared = 0;
    for (const std::string& name : locks) {
        const std::string path = qb::fs::Join(folder, name);
        bool busy = false;
        int fd = LockFile(path, false, &busy);
        if (fd < 0) continue;  // a run going on, or no file of ours
        const std::string text = ReadFd(fd);
        if (ClearRecord(folder, text)) {
            ++cleared;
            if (::ftruncate(fd, 0) == 0) ::unlink(path.c_str());
        } else if (text.empty()) {
            // An empty lock file of a run that ended between its truncation
            // and its removal.
            ::unlink(path.c_str());
        }
        ::flock(fd, LOCK_UN);
        ::close(fd);
    }
    return cleared;
}

}  // namespace qb::agent
