// The Palm Desktop libraries on this platform.
//
// Palm Desktop ships four libraries (condmgr.dll, UserData.dll, HSAPI.DLL,
// instaide.dll) that the connector loads by name from the Palm Desktop folder
// and binds by export name. Here the loader below stands in for LoadLibrary,
// GetProcAddress and FreeLibrary: a library "loads" when its folder exists and
// its file name is one of the four; only UserData.dll exports anything, the
// five user functions, which are answered by the folder user store.
//
// Folder user store: the users are the subfolders of the Palm Desktop folder
// that hold an address, datebook, memopad or todo store (folder and file names
// in any case), sorted by folder name. A user's name is its folder name and
// its ID a stable non-zero 31-bit hash of the folder name, so IDs saved in
// settings survive restarts. An optional "users.ini" in the Palm Desktop
// folder sets names and IDs, one section per user folder:
//
//   [SmithJ]
//   Name=John Smith
//   ID=1234
//
// The root folder of the user folders is the Palm Desktop folder itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qb::palm {

using PalmModule = void*;
// The type every bound export is held as; cast to its own type before a call.
using PalmProc = void (*)();

// Signatures of the UserData.dll exports the system calls.
// The number of users (negative: none can be listed).
using UmGetUserCountProc = int16_t (*)();
// Writes the ID of user `index` (0 .. count - 1) into *entry; 0 on success.
using UmGetUserIDProc = int32_t (*)(uint16_t index, uint32_t* entry);
// Copy the user's name / folder name into buffer (in: its size; out: the
// bytes stored with the NUL, or the size needed when it does not fit);
// 0 on success, -1 for an unknown user, -2 when the buffer is too small.
using UmGetUserNameProc = int32_t (*)(uint32_t userID, char* buffer, uint16_t* size);
using UmGetUserDirectoryProc = int32_t (*)(uint32_t userID, char* buffer, uint16_t* size);
// The root folder of the user folders, ending with '/'; non-zero on success.
using UmGetRootDirectoryProc = int32_t (*)(char* buffer, uint16_t* size);

// Loads a library by path ("<folder>/UserData.dll"). Null when the folder
// does not exist or the file name is not a Palm Desktop library.
PalmModule LoadLibrary(const char* path);
// The export of that name, or null when the library lacks it.
PalmProc GetProcAddress(PalmModule module, const char* name);
bool FreeLibrary(PalmModule module);

// One user of the folder user store.
struct FolderUser {
    uint32_t id = 0;
    std::string name;    // from users.ini, else the folder name
    std::string folder;  // the folder name below the Palm Desktop folder
};

// The users of a Palm Desktop folder, sorted by folder name.
std::vector<FolderUser> ScanUsers(const std::string& desktopFolder);
// The ID a folder gets without users.ini: FNV-1a of the name, 31 bits, never 0.
uint32_t FolderUserID(const std::string& folderName);
// True when the folder holds at least one Palm data store.
bool IsUserFolder(const std::string& path);

// The mark of a Palm Desktop 4.1.x .dat file: bytes 5 to 23 hold
// "PalmSG Database00RV"; bytes 0 to 4 may hold anything. True when the first
// size bytes of a file (at least 24) carry it. The 4.1.x stores and the
// version detection below use this one test.
constexpr size_t kPalm41MarkSize = 24;
bool HasPalm41Mark(const void* head, size_t size);

// The Palm Desktop version when palm.exe carries none: the "PDVersion" value
// of the Palm Desktop core key, else detected from the first user's stores
// (a Palm Desktop 6 database gives 60000, a 4.1.x data file 40102, an older
// data file 40000), else -1.
int32_t FallbackDesktopVersion(const std::string& desktopFolder);

}  // namespace qb::palm
