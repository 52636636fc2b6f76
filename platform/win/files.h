// File helpers of the platform layer: whole-file reads, saves that never leave
// a half-written file, an inter-process lock, and path lookup that ignores the
// case of names (stores written on Windows).
#pragma once

#include <string>
#include <string_view>

namespace qb::fs {

// The whole file into out; false, with errno telling why (ENOENT: there is
// no such file), when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string* out);

// Writes bytes to a new temporary file in the same folder, flushes it,
// renames it over path and flushes the folder. When path is a symbolic link,
// the file it leads to is replaced (the temporary file is made in that
// file's folder) and the link stays. The replaced file's permissions are
// kept; a new file is the owner's only. On failure the old file is untouched
// and false is returned (errno tells why).
bool WriteFileAtomic(const std::string& path, std::string_view bytes);
// The same for files only their owner may read (history, settings): the
// file is made owner-only (0600) whatever it was before.
bool WriteOwnerOnlyFileAtomic(const std::string& path, std::string_view bytes);

// The same for exchange files of the agent runs: the file at path itself is
// replaced, owner-only; a link planted at path is replaced as well, never
// followed, so nothing outside the folder is written.
bool ReplaceOwnerOnlyFile(const std::string& path, std::string_view bytes);

// A temporary file name next to path: "<path>.tmp.<pid>.<random>", which no
// one can tell beforehand.
std::string TempNameFor(const std::string& path);
// Creates a file that is not there yet (a link or file already at path makes
// it fail with EEXIST): write-only descriptor, or -1 with errno.
int CreateExclusive(const std::string& path, int mode);
// A new temporary file next to path (TempNameFor, created exclusively, mode
// 0600): its write-only descriptor and name, or -1 with errno.
int CreateTempFile(const std::string& path, std::string* tempName);
// Deletes the temporary files of saves that never ended (TempNameFor names,
// "<name>.tmp.<pid>.<16 hex digits>") from a folder, when the process that
// made each is gone: a program or agent killed while it wrote. A save that
// is going on in another process keeps its file. The number deleted.
int RemoveTempLeftovers(const std::string& folder);
// The file a chain of symbolic links at path leads to (path itself when it
// is no link); the target need not exist.
std::string ResolveLinks(const std::string& path);
// Flushes the folder that holds path (its entries: renames, new files).
bool SyncFolderOf(const std::string& path);

// Renames from to to, never replacing an entry already at to (false with
// errno EEXIST then); false with the system's errno when the rename fails.
bool RenameNoReplace(const std::string& from, const std::string& to);

bool FileExists(const std::string& path);
// What changes whenever a file is written or replaced: its device, inode,
// size and modification time. All zero for a file that is not there.
struct FileStamp {
    unsigned long long device = 0, inode = 0, size = 0;
    long long modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::string& path);
bool DirectoryExists(const std::string& path);
// Creates the folder and its missing parents; true when it exists afterwards.
bool CreateDirectories(const std::string& path);
bool RemoveFile(const std::string& path);

// The path with each missing component replaced by an entry of its folder that
// differs only in ASCII case; the path unchanged when nothing matches.
std::string ResolveNoCase(const std::string& path);

// The folder part of a path, ending with '/' ("" for a bare name).
std::string FolderOf(const std::string& path);
// The name after the last '/' or '\'.
std::string_view NameOf(std::string_view path);
// Joins a folder and a name with exactly one '/' between them.
std::string Join(const std::string& folder, std::string_view name);
// A folder path that ends with '/' (an empty path stays empty).
std::string WithSlash(std::string folder);

// An exclusive advisory lock held on "<path>.lock" for the object's lifetime,
// so that the program and agent processes never interleave a
// read-modify-write of the same file. The lock file is removed when the lock
// is given up (a waiter that got the lock of a removed file takes the new
// one), so none is left behind.
//
// Without wait the lock is only tried: when another holder has it, the
// object holds nothing and Busy says so (a program that runs once per data
// folder).
class FileLock {
public:
    explicit FileLock(const std::string& path, bool wait = true);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Locked() const { return m_fd >= 0; }
    // Another holder had the lock when it was tried.
    bool Busy() const { return m_busy; }

private:
    std::string m_path;
    int m_fd = -1;
    bool m_busy = false;
};

}  // namespace qb::fs
