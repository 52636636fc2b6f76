/*
 * Opens or creates an emptied regular file with mode 0600, as a descriptor or closed again, and
 * reads a file's permission bits.
 */
#include "platform/win/ownerfile.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qb::fs {

int OpenOwnerOnlyFile(const std::string& path) {
    if (path.empty()) return -1;
    int fd;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    // open applies its mode only to a file it creates, so an existing one is narrowed here, before
    // the caller can write anything.
    bool ok = ::fchmod(fd, 0600) == 0;
    struct stat st{};
    ok = ok && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!ok) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool CreateOwnerOnlyFile(const std::string& path) {
    int fd = OpenOwnerOnlyFile(path);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

int FileMode(const std::string& path) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) return -1;
    return static_cast<int>(st.st_mode & 07777);
}

}  // namespace qb::fs
