// Known folders, the program's own file, file versions and shell opening:
// the Windows shell services the system uses, on this platform.
#pragma once

#include <functional>
#include <string>

#include "platform/win/wintypes.h"

constexpr int CSIDL_PERSONAL = 0x0005;       // the user's documents
constexpr int CSIDL_APPDATA = 0x001a;        // the user's application data
constexpr int CSIDL_LOCAL_APPDATA = 0x001c;  // the user's local (non-roaming) application data
constexpr int CSIDL_COMMON_APPDATA = 0x0023; // application data shared by all users
constexpr int CSIDL_FLAG_CREATE = 0x8000;

// The folder of a CSIDL (without a trailing separator) into path (MAX_PATH
// bytes). Common application data: $QB_COMMON_APPDATA, else $XDG_DATA_HOME,
// else ~/.local/share. The user's local application data: $QB_LOCAL_APPDATA,
// else $XDG_DATA_HOME, else ~/.local/share. Documents: $QB_DOCUMENTS, else
// the XDG documents folder, else ~/Documents. With CSIDL_FLAG_CREATE the
// folder is created.
HRESULT SHGetFolderPathA(HWND owner, int csidl, HANDLE token, DWORD flags, char* path);

// The full path of the running program (module null or the program itself);
// returns the number of characters stored, 0 on failure.
DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size);

namespace qb::shell {

// Reads "<file>.version" holding "a.b.c.d" (the file's version resource on
// Windows). False when the file or its version is missing.
bool ReadFileVersion(const std::string& file, int* major, int* minor, int* build, int* revision);

// Opens a document, folder or web address with the desktop's handler. The
// default runs xdg-open with the target as its only argument (no shell) and
// does not wait. Tests replace the hook to capture the calls.
using OpenHook = std::function<bool(const std::string& target)>;
bool Open(const std::string& target);
void SetOpenHook(OpenHook hook);  // an empty hook restores the default

}  // namespace qb::shell
