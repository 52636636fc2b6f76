// Runs a check with the rights of an ordinary user, so tests of files the
// user may not read or write also run where the tests run as root (root
// reads and writes every file whatever its mode).
#pragma once

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

namespace qb::test {

// The user the checks run as under root: "nobody".
constexpr uid_t kOrdinaryUid = 65534;
constexpr gid_t kOrdinaryGid = 65534;

// True when the check returned true. Run in this process when it is not
// root; under root in a child process that has given up root first. The
// check must not use the test framework's assertions (report through the
// result instead).
inline bool AsOrdinaryUser(const std::function<bool()>& check) {
    if (::geteuid() != 0) return check();
    pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kOrdinaryGid) != 0 || ::setuid(kOrdinaryUid) != 0) ::_exit(3);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Opens a test folder to that user (it and the folders above it).
inline void OpenToOrdinaryUser(const std::string& folder) {
    ::chmod(folder.c_str(), 0777);
}

}  // namespace qb::test
