/*
 * Keeps the program's section name behind a mutex and builds the data folder from it, creating
 * missing levels; on failure GetAppDataDir returns false and leaves the buffer unwritten.
 */
#include "common/misc/AppData.h"

#include <mutex>

#include "platform/win/files.h"
#include "platform/win/shell.h"
#include "platform/win/strutil.h"

namespace {

std::mutex g_sectionMutex;
std::string g_section;

// The vendor folder below the common application data folder.
constexpr const char* kVendorFolder = "torvane";

}  // namespace

void SetAppSection(const char* section) {
    std::lock_guard<std::mutex> lock(g_sectionMutex);
    // Null clears the section, after which GetAppDataDir fails until a name is set.
    g_section = section ? section : "";
}

std::string GetAppSection() {
    std::lock_guard<std::mutex> lock(g_sectionMutex);
    return g_section;
}

bool GetAppDataDir(char* buffer, int size) {
    if (!buffer || size <= 0) return false;
    // Works on a copy, so a section change by another thread cannot mix two names in one path.
    std::string section = GetAppSection();
    if (section.empty()) return false;
    char common[MAX_PATH] = "";
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, common))) return false;
    std::string folder = qb::fs::Join(common, kVendorFolder);
    if (!qb::fs::DirectoryExists(folder) && !qb::fs::CreateDirectories(folder)) return false;
    folder = qb::fs::Join(folder, section);
    if (!qb::fs::DirectoryExists(folder) && !qb::fs::CreateDirectories(folder)) return false;
    folder = qb::fs::WithSlash(folder);
    // The terminator counts: a path of 30 characters needs size 31.
    if (folder.size() + 1 > static_cast<size_t>(size)) return false;
    qb::CopyText(buffer, static_cast<size_t>(size), std::string_view(folder));
    return true;
}
