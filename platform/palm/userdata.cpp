/*
 * Answers questions about Palm Desktop users from the folders on disk, behind a loader that hands
 * out functions by name. LoadLibrary makes a Module, and the UserData one loaded last becomes the
 * shared source that the functions from GetProcAddress read, as they take no module argument.
 * Those functions hold g_mutex while they use that module and the user list, which ScanUsers
 * fills; FreeLibrary detaches the module before deleting it. FallbackDesktopVersion stands apart
 * from this state: it tries the registry first and then the store files of the first scanned user.
 */
#include "platform/palm/userdata.h"

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

#include "platform/win/files.h"
#include "platform/win/profile.h"
#include "platform/win/registry.h"
#include "platform/win/strutil.h"

namespace qb::palm {
namespace {

enum class LibKind { CondMgr, UserData, HSAPI, Instaide };

// Allocated by LoadLibrary, and its address is the handle the caller holds until FreeLibrary
// deletes it.
struct Module {
    LibKind kind;
    std::string folder;
};

struct LibName {
    const char* file;
    LibKind kind;
};

constexpr LibName kLibraries[] = {
    {"condmgr.dll", LibKind::CondMgr},
    {"UserData.dll", LibKind::UserData},
    {"HSAPI.DLL", LibKind::HSAPI},
    {"instaide.dll", LibKind::Instaide},
};

// Store files that make a folder a user folder: the folder of the data type
// and its .dat and Palm Desktop 6 files.
struct StoreFiles {
    const char* folder;
    const char* dat;
    const char* mdb;
};
constexpr StoreFiles kStores[] = {
    {"address", "address.dat", "Address.mdb"},
    {"datebook", "datebook.dat", "DateBook.mdb"},
    {"memopad", "memopad.dat", "MemoPad.mdb"},
    {"todo", "todo.dat", "Todolist.mdb"},
};

// The order matters: FallbackDesktopVersion opens the first path under HKEY_CURRENT_USER and the
// second under HKEY_LOCAL_MACHINE.
constexpr const char* kCoreKeys[2] = {"Software\\U.S. Robotics\\Pilot Desktop\\Core",
                                      "Software\\PalmSource\\Desktop\\Core"};

// The state behind the bound UserData.dll functions: the folder of the last
// UserData module loaded and the users seen by the last count.
std::mutex g_mutex;
// Borrowed, not owned: it points at a Module whose handle the caller holds, and is null when no
// such module is current.
Module* g_userData = nullptr;
std::vector<FolderUser> g_users;

// Returns the path as it is spelled on disk, or an empty string when there is no such file.
std::string ExistingNoCase(const std::string& path) {
    std::string resolved = qb::fs::ResolveNoCase(path);
    return qb::fs::FileExists(resolved) ? resolved : std::string();
}

const FolderUser* FindUser(uint32_t id) {
    for (const FolderUser& u : g_users)
        if (u.id == id) return &u;
    return nullptr;
}

// Refreshes the user list when the ID is not in it (users added since).
const FolderUser* FindUserRefreshing(uint32_t id) {
    // The caller must already hold g_mutex. The pointer returned reaches into g_users and dies
    // with the next scan, so its text has to be copied out under the same lock.
    if (!g_userData) return nullptr;
    const FolderUser* u = FindUser(id);
    if (u) return u;
    g_users = ScanUsers(g_userData->folder);
    return FindUser(id);
}

int32_t CopyOut(const std::string& text, char* buffer, uint16_t* size) {
    if (!buffer || !size || *size == 0) return -2;
    // The size counts the NUL: "SmithJ" needs 7. With room for 5 the buffer becomes empty, *size
    // becomes 7 and the result is -2, so the caller can retry with enough room.
    if (text.size() + 1 > *size) {
        buffer[0] = '\0';
        *size = static_cast<uint16_t>(std::min<size_t>(text.size() + 1, 0xFFFF));
        return -2;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    *size = static_cast<uint16_t>(text.size() + 1);
    return 0;
}

int16_t StandInGetUserCount() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_userData) return -1;
    // A count takes a fresh snapshot, and the indexes given to StandInGetUserID refer to it until
    // the list is next replaced.
    g_users = ScanUsers(g_userData->folder);
    // Capped at 32767, since a larger count would turn negative in 16 bits and read as a failure.
    return static_cast<int16_t>(std::min<size_t>(g_users.size(), 0x7FFF));
}

int32_t StandInGetUserID(uint16_t index, uint32_t* entry) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!entry) return -2;
    if (!g_userData) return -1;
    // Lets an ID be asked for without a count before it.
    if (g_users.empty()) g_users = ScanUsers(g_userData->folder);
    if (index >= g_users.size()) return -1;
    *entry = g_users[index].id;
    return 0;
}

int32_t StandInGetUserName(uint32_t userID, char* buffer, uint16_t* size) {
    std::lock_guard<std::mutex> lock(g_mutex);
    const FolderUser* u = FindUserRefreshing(userID);
    if (!u) {
        // An unknown user gives an empty string where there is room; *size stays as it was.
        if (buffer && size && *size) buffer[0] = '\0';
        return -1;
    }
    return CopyOut(u->name, buffer, size);
}

int32_t StandInGetUserDirectory(uint32_t userID, char* buffer, uint16_t* size) {
    std::lock_guard<std::mutex> lock(g_mutex);
    const FolderUser* u = FindUserRefreshing(userID);
    if (!u) {
        if (buffer && size && *size) buffer[0] = '\0';
        return -1;
    }
    return CopyOut(u->folder, buffer, size);
}

int32_t StandInGetRootDirectory(char* buffer, uint16_t* size) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_userData) return 0;
    // The result runs opposite to the name and directory calls: success is 1 and failure 0, so the
    // 0 of CopyOut is turned round here.
    return CopyOut(qb::fs::WithSlash(g_userData->folder), buffer, size) == 0 ? 1 : 0;
}

// The same range that FolderUserID yields. The wide parameter lets a number too large for 32 bits
// be refused before it is narrowed.
bool ValidID(long long v) { return v > 0 && v <= 0x7FFFFFFF; }

}  // namespace

PalmModule LoadLibrary(const char* path) {
    if (!path || !*path) return nullptr;
    std::string p(path);
    std::string_view name = qb::fs::NameOf(p);
    // Keeps what precedes the file name: "/palm/UserData.dll" gives "/palm/", trimmed below to
    // "/palm". The trimming stops at one character, so the root "/" survives, and a bare file name
    // means the current folder.
    std::string folder = p.substr(0, p.size() - name.size());
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    if (folder.empty()) folder = ".";
    const LibName* lib = nullptr;
    for (const LibName& l : kLibraries)
        if (qb::EqualsNoCase(name, l.file)) lib = &l;
    if (!lib || !qb::fs::DirectoryExists(folder)) return nullptr;
    auto* m = new Module{lib->kind, folder};
    if (m->kind == LibKind::UserData) {
        std::lock_guard<std::mutex> lock(g_mutex);
        // The module loaded last wins: functions bound through an earlier one now answer for this
        // folder too. The old list is dropped so that no user of the previous folder is reported.
        g_userData = m;
        g_users.clear();
    }
    return m;
}

PalmProc GetProcAddress(PalmModule module, const char* name) {
    if (!module || !name) return nullptr;
    auto* m = static_cast<Module*>(module);
    if (m->kind != LibKind::UserData) return nullptr;
    // Export names must match in case, unlike library names. The common pointer type only carries
    // the address; the caller must cast it back to the exact signature before calling.
    if (std::strcmp(name, "UmGetUserCount") == 0) return reinterpret_cast<PalmProc>(&StandInGetUserCount);
    if (std::strcmp(name, "UmGetUserID") == 0) return reinterpret_cast<PalmProc>(&StandInGetUserID);
    if (std::strcmp(name, "UmGetUserName") == 0) return reinterpret_cast<PalmProc>(&StandInGetUserName);
    if (std::strcmp(name, "UmGetUserDirectory") == 0) return reinterpret_cast<PalmProc>(&StandInGetUserDirectory);
    if (std::strcmp(name, "UmGetRootDirectory") == 0) return reinterpret_cast<PalmProc>(&StandInGetRootDirectory);
    return nullptr;
}

bool FreeLibrary(PalmModule module) {
    if (!module) return false;
    auto* m = static_cast<Module*>(module);
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // Freeing an older module leaves the current one in place; freeing the current one does
        // not bring an older one back. Functions already bound stay callable and then report
        // failure.
        if (g_userData == m) {
            g_userData = nullptr;
            g_users.clear();
        }
    }
    // Deleted only after the shared pointer has let go of it, so no bound function can reach a
    // freed module.
    delete m;
    return true;
}

uint32_t FolderUserID(const std::string& folderName) {
    uint32_t h = 2166136261u;
    for (unsigned char c : folderName) {
        // Hashes the bytes as they stand, so "SmithJ" and "smithj" get different IDs although file
        // lookups ignore case.
        h ^= c;
        h *= 16777619u;
    }
    h &= 0x7FFFFFFFu;
    return h ? h : 1;
}

bool IsUserFolder(const std::string& path) {
    // One store file of either kind is enough; an empty "address" folder does not make a user.
    for (const StoreFiles& s : kStores) {
        std::string sub = qb::fs::Join(path, s.folder);
        if (!ExistingNoCase(qb::fs::Join(sub, s.dat)).empty()) return true;
        if (!ExistingNoCase(qb::fs::Join(sub, s.mdb)).empty()) return true;
    }
    return false;
}

std::vector<FolderUser> ScanUsers(const std::string& desktopFolder) {
    std::vector<FolderUser> users;
    DIR* dir = ::opendir(desktopFolder.c_str());
    if (!dir) return users;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        // Skips ".", ".." and hidden entries.
        if (name.empty() || name[0] == '.') continue;
        std::string path = qb::fs::Join(desktopFolder, name);
        if (!qb::fs::DirectoryExists(path) || !IsUserFolder(path)) continue;
        FolderUser u;
        u.folder = name;
        u.name = name;
        users.push_back(std::move(u));
    }
    ::closedir(dir);
    // readdir promises no order, yet user indexes, the settling of ID clashes and the first user
    // in FallbackDesktopVersion depend on one. Names that differ only in case are ordered by their
    // bytes, which keeps the result repeatable.
    std::sort(users.begin(), users.end(), [](const FolderUser& a, const FolderUser& b) {
        int c = qb::CompareNoCase(a.folder, b.folder);
        return c != 0 ? c < 0 : a.folder < b.folder;
    });

    // Names and IDs set by users.ini win; the other users get their hash,
    // moved on past any ID already given.
    std::string ini = ExistingNoCase(qb::fs::Join(desktopFolder, "users.ini"));
    std::string text;
    if (!ini.empty()) qb::fs::ReadWholeFile(ini, &text);
    std::set<uint32_t> taken;
    std::vector<bool> hasID(users.size(), false);
    // This pass must finish before any hash is given out, or a hashed ID could occupy one that
    // users.ini assigns to a later folder.
    for (size_t i = 0; i < users.size(); ++i) {
        if (text.empty()) break;
        std::string value;
        if (qb::profile::ReadText(text, users[i].folder, "Name", &value) && !value.empty())
            users[i].name = value;
        if (qb::profile::ReadText(text, users[i].folder, "ID", &value)) {
            char* end = nullptr;
            long long id = std::strtoll(value.c_str(), &end, 10);
            // The whole value must be a number in range. If two sections both say 1234, the first
            // in folder order keeps it and the other falls through to its hash.
            if (end && *end == '\0' && ValidID(id) && !taken.count(static_cast<uint32_t>(id))) {
                users[i].id = static_cast<uint32_t>(id);
                taken.insert(users[i].id);
                hasID[i] = true;
            }
        }
    }
    for (size_t i = 0; i < users.size(); ++i) {
        if (hasID[i]) continue;
        // On a clash the search steps up by one and wraps from 0x7FFFFFFF to 1, so the ID stays
        // non-zero and within 31 bits.
        uint32_t id = FolderUserID(users[i].folder);
        while (taken.count(id)) id = id >= 0x7FFFFFFFu ? 1 : id + 1;
        users[i].id = id;
        taken.insert(id);
    }
    return users;
}

bool HasPalm41Mark(const void* head, size_t size) {
    static constexpr char kText[] = "PalmSG Database00RV";
    // 19 characters without the NUL, plus the 5 bytes skipped, make 24; a changed text that no
    // longer fits the mark size stops the build.
    static_assert(sizeof kText - 1 + 5 == kPalm41MarkSize);
    return head && size >= kPalm41MarkSize && std::memcmp(static_cast<const char*>(head) + 5, kText, 19) == 0;
}

int32_t FallbackDesktopVersion(const std::string& desktopFolder) {
    // The version value of the core key, as REG_DWORD or as decimal text.
    for (const char* key : kCoreKeys) {
        HKEY root = key == kCoreKeys[0] ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
        HKEY h = nullptr;
        if (RegOpenKeyExA(root, key, 0, KEY_READ, &h) != ERROR_SUCCESS) continue;
        BYTE data[64] = {};
        // One byte is held back from the query, so text stored without a NUL still ends at the
        // zeroed last byte for strtoll.
        DWORD size = sizeof data - 1;
        DWORD type = 0;
        LONG rc = RegQueryValueExA(h, "PDVersion", nullptr, &type, data, &size);
        RegCloseKey(h);
        if (rc == ERROR_SUCCESS) {
            long long v = 0;
            if (type == REG_DWORD && size == 4) {
                uint32_t d = 0;
                std::memcpy(&d, data, 4);
                v = d;
            } else {
                char* end = nullptr;
                v = std::strtoll(reinterpret_cast<char*>(data), &end, 10);
                // Text with anything behind the number counts as no version, and the stores decide
                // instead.
                if (!end || *end != '\0') v = 0;
            }
            if (v > 0 && v <= 0x7FFFFFFF) return static_cast<int32_t>(v);
        }
        break;  // only the key that opened counts
    }

    std::vector<FolderUser> users = ScanUsers(desktopFolder);
    if (users.empty()) return -1;
    std::string user = qb::fs::Join(desktopFolder, users.front().folder);
    bool anyDat = false;
    bool newDat = false;
    for (const StoreFiles& s : kStores) {
        std::string sub = qb::fs::Join(user, s.folder);
        // Returns at once, so a single .mdb outweighs .dat files already seen in earlier stores.
        if (!ExistingNoCase(qb::fs::Join(sub, s.mdb)).empty()) return 60000;
        std::string dat = ExistingNoCase(qb::fs::Join(sub, s.dat));
        if (dat.empty()) continue;
        // Set before the file is opened: a .dat that cannot be read still counts as an older
        // store.
        anyDat = true;
        char head[kPalm41MarkSize] = {};
        if (FILE* f = std::fopen(dat.c_str(), "rb")) {
            // The bytes actually read are passed as the size, so a file shorter than the mark
            // fails the test. One marked file among the four stores is enough for the newer
            // result.
            if (HasPalm41Mark(head, std::fread(head, 1, sizeof head, f))) newDat = true;
            std::fclose(f);
        }
    }
    if (newDat) return 40102;
    return anyDat ? 40000 : -1;
}

}  // namespace qb::palm
