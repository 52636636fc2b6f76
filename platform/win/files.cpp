/*
 * Turns POSIX file calls into whole-file reads, atomic saves, path lookup and an flock-based lock.
 * A save runs through WriteAtomic: it settles the target, fills a temporary file beside it,
 * flushes that, renames it over the target and then flushes the folder, so a reader finds either
 * the old content or the new. RemoveTempLeftovers parses the names that TempNameFor builds, so the
 * two must change together. Reads and saves report failure by their return value, with errno kept
 * across the cleanup calls.
 */
#include "platform/win/files.h"

#include <dirent.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <vector>

#include "platform/win/strutil.h"

namespace qb::fs {
namespace {

int64_t NowNs() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string* out) {
    if (!out) {
        errno = EINVAL;
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // Gathered apart from out, so a read that fails halfway leaves the caller's string as it was.
    std::string data;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
    bool ok = !std::ferror(f);
    // Taken before fclose, which may set errno itself. A zero becomes EIO below, so a failed read
    // does not come back with errno 0.
    const int error = errno;
    std::fclose(f);
    if (ok) *out = std::move(data);
    else errno = error ? error : EIO;
    return ok;
}

std::string TempNameFor(const std::string& path) {
    // Random, so no one can plant a link where the file will be.
    uint64_t random = 0;
    if (::getrandom(&random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        static std::atomic<uint64_t> counter{0};
        // The counter fills the upper half, so two calls that read the same clock value still get
        // different numbers; the pid in the name keeps processes apart.
        random = (static_cast<uint64_t>(NowNs()) * 0x9E3779B97F4A7C15ull) ^ (++counter << 32);
    }
    char text[24];
    // Padded to exactly 16 digits, the length RemoveTempLeftovers expects.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(random));
    return path + ".tmp." + std::to_string(getpid()) + "." + text;
}

int CreateExclusive(const std::string& path, int mode) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int CreateTempFile(const std::string& path, std::string* tempName) {
    // Only a name already taken is worth another try, since the next round draws a new one; an
    // error such as a missing folder would just repeat.
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string name = TempNameFor(path);
        int fd = CreateExclusive(name, 0600);
        if (fd >= 0) {
            if (tempName) *tempName = name;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

std::string ResolveLinks(const std::string& path) {
    std::string current = path;
    // As many hops as the system itself follows.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st{};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        // One byte more than the reported size: a link that grew since lstat fills the buffer and
        // is recognised below as cut off. Some links report size 0, hence the fallback.
        std::vector<char> target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4095) + 1);
        ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<size_t>(n) >= target.size()) return current;
        std::string next(target.data(), static_cast<size_t>(n));
        // A relative target counts from the link's own folder: /a/b leading to c/d becomes /a/c/d.
        current = next.front() == '/' ? next : FolderOf(current) + next;
    }
    return current;
}

bool SyncFolderOf(const std::string& path) {
    std::string folder = FolderOf(path);
    // A bare name has an empty folder part, which stands for the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

namespace {

bool WriteAtomic(const std::string& path, std::string_view bytes, bool ownerOnly, bool followLinks = true) {
    // A link is kept: its target is what is replaced (unless links are not
    // to be followed: then the link itself is).
    const std::string target = followLinks ? ResolveLinks(path) : path;
    std::string tmp;
    // Made in the target's own folder because rename cannot cross file systems.
    int fd = CreateTempFile(target, &tmp);
    if (fd < 0) return false;
    // Keep the permissions of the file being replaced (owner-only files stay
    // so); a new file is the owner's only.
    struct stat old{};
    // Without this call the mode stays the 0600 that CreateTempFile gave.
    if (!ownerOnly && ::stat(target.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
    const char* p = bytes.data();
    size_t left = bytes.size();
    bool ok = true;
    while (left > 0) {
        // write may take fewer bytes than offered, so p and left advance by what was really
        // written.
        ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += w;
        left -= static_cast<size_t>(w);
    }
    // The data must be on disk before the rename; otherwise a crash could leave the target's name
    // on an incomplete file.
    if (ok && ::fsync(fd) != 0) ok = false;
    // Closed even after a failure, so the descriptor does not leak. Some file systems report a
    // write error only here, so it also stops the rename.
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) ok = false;
    if (!ok) {
        const int error = errno;
        ::unlink(tmp.c_str());
        errno = error;
        return false;
    }
    // The rename itself reaches the disk with the folder.
    SyncFolderOf(target);
    return true;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view bytes) { return WriteAtomic(path, bytes, false); }

bool WriteOwnerOnlyFileAtomic(const std::string& path, std::string_view bytes) {
    return WriteAtomic(path, bytes, true);
}

bool ReplaceOwnerOnlyFile(const std::string& path, std::string_view bytes) {
    return WriteAtomic(path, bytes, true, false);
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // These two mean the flag is not supported; other errors are final, EEXIST among them.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: a second name, then the first goes.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    if (errno == EEXIST) return false;
    // Reached when no hard link could be made, as for a folder. lstat rather than stat, so a link
    // at to whose target is missing still counts as an entry.
    struct stat st{};
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

FileStamp StampOf(const std::string& path) {
    struct stat st{};
    // Two stamps of a missing file compare equal. A save by WriteAtomic puts another inode at the
    // path, so its stamp differs from the replaced file's even with equal size and time.
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
    return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
            static_cast<unsigned long long>(st.st_size),
            static_cast<long long>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

bool FileExists(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDirectories(const std::string& path) {
    if (path.empty()) return false;
    std::string cur;
    size_t i = 0;
    // For "/a/b" cur is "", "/a" and "/a/b" in turn; the empty one is skipped.
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        cur = path.substr(0, j);
        if (!cur.empty() && !DirectoryExists(cur)) {
            // EEXIST is accepted because another process may have made the folder since the check.
            // If the entry is a plain file, the last line still returns false.
            if (::mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
        i = j + 1;
    }
    return DirectoryExists(path);
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

int RemoveTempLeftovers(const std::string& folder) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (dirent* e = ::readdir(dir)) {
        // The shortest match has 24 characters: one of the name, five of ".tmp.", one pid digit, a
        // dot and 16 digits.
        std::string_view name = e->d_name;
        // "<name>.tmp.<pid>.<16 hex digits>"
        if (name.size() < 17 + 7) continue;
        std::string_view random = name.substr(name.size() - 16);
        if (random.find_first_not_of("0123456789abcdef") != std::string_view::npos) continue;
        std::string_view head = name.substr(0, name.size() - 17);
        if (name[name.size() - 17] != '.') continue;
        // Searched from the end, as the saved file's own name may contain ".tmp." too.
        size_t tmp = head.rfind(".tmp.");
        if (tmp == std::string_view::npos || tmp == 0) continue;
        std::string_view pidText = head.substr(tmp + 5);
        // Nine digits at most keep the number within pid_t and stol from throwing.
        if (pidText.empty() || pidText.size() > 9 || pidText.find_first_not_of("0123456789") != std::string_view::npos)
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(std::string(pidText)));
        // Signal 0 only probes. Just ESRCH proves the process gone; EPERM means it lives under
        // another user. Zero and negative numbers would address process groups.
        if (pid <= 0 || (::kill(pid, 0) == 0 || errno != ESRCH)) continue;  // its writer may still be at it
        const std::string path = Join(folder, name);
        struct stat st{};
        if (::lstat(path.c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) continue;
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

std::string ResolveNoCase(const std::string& path) {
    struct stat st{};
    if (path.empty() || ::lstat(path.c_str(), &st) == 0) return path;
    std::vector<std::string> parts;
    size_t i = 0;
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        parts.push_back(path.substr(i, j - i));
        i = j + 1;
    }
    std::string cur = path[0] == '/' ? "/" : "";
    for (size_t k = 0; k < parts.size(); ++k) {
        const std::string& part = parts[k];
        if (part.empty()) continue;
        std::string candidate = cur + part;
        // The exact spelling wins for each component. The folder is read only when that is
        // missing, and then the first entry that matches is taken.
        if (::lstat(candidate.c_str(), &st) != 0) {
            DIR* dir = ::opendir(cur.empty() ? "." : cur.c_str());
            if (!dir) return path;
            std::string found;
            while (dirent* e = ::readdir(dir)) {
                if (EqualsNoCase(e->d_name, part)) {
                    found = e->d_name;
                    break;
                }
            }
            ::closedir(dir);
            // One component without a match gives back the whole original path, not a
            // half-corrected one.
            if (found.empty()) return path;
            candidate = cur + found;
        }
        cur = candidate;
        if (k + 1 < parts.size()) cur += '/';
    }
    return cur;
}

std::string FolderOf(const std::string& path) {
    size_t p = path.find_last_of('/');
    return p == std::string::npos ? std::string() : path.substr(0, p + 1);
}

std::string_view NameOf(std::string_view path) {
    // A backslash ends the folder here but not in FolderOf: for a\b this gives b while FolderOf
    // gives "". The result is a view into path and must not outlive its characters.
    size_t p = path.find_last_of("/\\");
    return p == std::string_view::npos ? path : path.substr(p + 1);
}

std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string Join(const std::string& folder, std::string_view name) {
    // With no folder the name keeps its leading slash: "" and "/b" give "/b", whereas "/a" and
    // "/b" give "/a/b".
    if (folder.empty()) return std::string(name);
    std::string out = WithSlash(folder);
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    out.append(name);
    return out;
}

FileLock::FileLock(const std::string& path, bool wait) : m_path(path + ".lock") {
    // A further round is needed only when the file just locked is no longer the one at the path.
    // After 100 rounds the object holds nothing.
    for (int attempt = 0; attempt < 100; ++attempt) {
        int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Neither Locked nor Busy is true then, so a caller must ask Locked before relying on the
        // lock.
        if (fd < 0) return;
        int rc;
        while ((rc = ::flock(fd, wait ? LOCK_EX : LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (rc != 0) {
            m_busy = errno == EWOULDBLOCK;
            ::close(fd);
            return;
        }
        // The holder before us removes the file as it lets go: the lock is
        // ours only when the file we locked is still the one at the path.
        struct stat mine{}, now{};
        if (::fstat(fd, &mine) == 0 && ::stat(m_path.c_str(), &now) == 0 && mine.st_dev == now.st_dev &&
            mine.st_ino == now.st_ino) {
            m_fd = fd;
            return;
        }
        ::close(fd);
    }
}

FileLock::~FileLock() {
    // The name goes while the lock is still held. Unlocked first, a waiter could pass the inode
    // check and then lose its file's name, and a third process could lock a new file beside it.
    if (m_fd >= 0) {
        ::unlink(m_path.c_str());
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
    }
}

}  // namespace qb::fs
