/*
 * Builds log lines and appends them to the file named by the folder and file name in the object.
 * QB_LOG asks Wants first, WriteLog formats the message, and WriteLogLine adds the prefix and does
 * the file work. The file is opened, locked and closed for each line, so no descriptor is kept
 * between calls. A line that cannot be written is dropped without word to the caller.
 */
#include "common/misc/CxDebugUtil.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/win/files.h"
#include "platform/win/strutil.h"

// Until EnableDebug and SetDebugLevel are called, only level 0 lines pass Wants.
CxDebugUtil::CxDebugUtil() : m_szLogFile("appdebug.log"), m_szLogPath("./"), m_nLevel(0), m_bEnabled(0) {}

CxDebugUtil& GetDebugUtil() {
    static CxDebugUtil log;
    return log;
}

void CxDebugUtil::SetDebugPath(const char* folder) {
    if (!folder) return;
    qb::CopyText(m_szLogPath, folder);
}

void CxDebugUtil::SetDebugLevel(int level) {
    if (level > 3) level = 3;
    if (level < 0) level = 0;
    m_nLevel = level;
}

void CxDebugUtil::EnableDebug(bool on) { m_bEnabled = on ? 1 : 0; }

void CxDebugUtil::WriteLog(int level, const char* sourceFile, int line, const char* format, ...) {
    if (!Wants(level)) return;
    // One byte more than kMaxMessage holds the terminator; vsnprintf cuts longer messages.
    std::vector<char> message(kMaxMessage + 1);
    va_list args;
    va_start(args, format);
    std::vsnprintf(message.data(), message.size(), format ? format : "", args);
    va_end(args);
    WriteLogLine(level, sourceFile, line, message.data());
}

// The level is not tested here; it only selects the "!!!" mark, so a direct call writes at any
// level.
void CxDebugUtil::WriteLogLine(int level, const char* sourceFile, int line, const char* message) {
    char source[256];
    if (!sourceFile) {
        qb::CopyText(source, "<null>");
    } else {
        qb::CopyText(source, qb::fs::NameOf(sourceFile));
    }
    time_t now = time(nullptr);
    tm t{};
    localtime_r(&now, &t);
    unsigned long tid = static_cast<unsigned long>(syscall(SYS_gettid));
    // This call only measures. The second one must use the same format and arguments, or the size
    // no longer fits.
    int size = std::snprintf(nullptr, 0, "[%04d/%02d/%02d %02d:%02d:%02d][%-20s(%-4d)][%05lx][%s] - %s\r\n",
                             t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, source, line,
                             tid, level == 0 ? "!!!" : "   ", message ? message : "");
    if (size <= 0) return;
    std::string text(static_cast<size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), "[%04d/%02d/%02d %02d:%02d:%02d][%-20s(%-4d)][%05lx][%s] - %s\r\n",
                  t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, source, line, tid,
                  level == 0 ? "!!!" : "   ", message ? message : "");
    text.resize(static_cast<size_t>(size));

    std::string path = qb::fs::Join(m_szLogPath, m_szLogFile);
    // The log may tell what the user keeps: it is the owner's only, and a
    // link planted at its name is never written through.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return;
    struct stat made{};
    // Asking the descriptor rather than the path makes the answer apply to the file really opened;
    // devices and pipes are turned away.
    if (::fstat(fd, &made) != 0 || !S_ISREG(made.st_mode)) {
        ::close(fd);
        return;
    }
    // The mode given to open counts only for a new file. An existing one loses its group and other
    // bits here: 0644 becomes 0600.
    if ((made.st_mode & 077) != 0) ::fchmod(fd, made.st_mode & 0700);
    // The lock keeps the size test and the rename of one process from
    // racing another process's rotation.
    ::flock(fd, LOCK_EX);
    struct stat mine{}, current{};
    // Another process may have rotated between the open and the lock. If the path now names a
    // different file, renaming it would push a fresh log over the old one, so inode and device
    // must match.
    if (::fstat(fd, &mine) == 0 && mine.st_size > kRotateSize && ::stat(path.c_str(), &current) == 0 &&
        current.st_ino == mine.st_ino && current.st_dev == mine.st_dev) {
        std::string old = path + ".old.log";
        // The rename replaces an earlier old log, so one past generation is kept.
        if (::rename(path.c_str(), old.c_str()) == 0) {
            int fresh = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            // If the new file cannot be created, fd still refers to the renamed one and the line
            // goes there.
            if (fresh >= 0) {
                ::flock(fd, LOCK_UN);
                ::close(fd);
                // The lock belongs to the open file, so the new descriptor needs its own.
                fd = fresh;
                ::flock(fd, LOCK_EX);
            }
        }
    }
    ssize_t written = ::write(fd, text.data(), text.size());
    (void)written;
    ::flock(fd, LOCK_UN);
    ::close(fd);
}
