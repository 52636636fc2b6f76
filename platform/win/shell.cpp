/*
 * Stands in for a few Windows shell calls with POSIX means. Folder lookups try environment
 * variables first and then fall back to places under the home folder; the program's path comes
 * from /proc/self/exe, a file's version from a text file beside it, and opening goes to a child
 * process. The calls do not depend on one another or on any order. Their one piece of shared state
 * is the open hook, which a mutex guards.
 */
#include "platform/win/shell.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

#include "platform/win/env.h"
#include "platform/win/files.h"
#include "platform/win/strutil.h"

extern char** environ;

namespace {

// The XDG documents folder from ~/.config/user-dirs.dirs, if named there.
std::string XdgDocuments(const std::string& home) {
    std::string config = qb::env::Get("XDG_CONFIG_HOME");
    if (config.empty()) config = home + "/.config";
    std::string text;
    if (!qb::fs::ReadWholeFile(config + "/user-dirs.dirs", &text)) return {};
    size_t pos = text.find("XDG_DOCUMENTS_DIR=");
    if (pos == std::string::npos) return {};
    size_t start = text.find('"', pos);
    size_t end = start == std::string::npos ? start : text.find('"', start + 1);
    if (end == std::string::npos) return {};
    std::string value = text.substr(start + 1, end - start - 1);
    // Only a leading $HOME is expanded, and 5 is its length: "$HOME/Docs" with home /home/u gives
    // /home/u/Docs.
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    return value;
}

// Stops at one character so that the root "/" survives; "/a//" becomes "/a".
std::string StripSlash(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

}  // namespace

HRESULT SHGetFolderPathA(HWND, int csidl, HANDLE, DWORD, char* path) {
    if (!path) return E_INVALIDARG;
    path[0] = '\0';
    std::string home = qb::env::HomeFolder();
    std::string folder;
    // The low byte selects the folder, so the create flag does not disturb the match: 0x801a &
    // 0xFF is 0x1a.
    switch (csidl & 0xFF) {
        case CSIDL_COMMON_APPDATA:
        case CSIDL_APPDATA:
            folder = qb::env::Get("QB_COMMON_APPDATA");
            if (folder.empty()) folder = qb::env::Get("XDG_DATA_HOME");
            if (folder.empty()) folder = home + "/.local/share";
            break;
        case CSIDL_LOCAL_APPDATA:
            folder = qb::env::Get("QB_LOCAL_APPDATA");
            if (folder.empty()) folder = qb::env::Get("XDG_DATA_HOME");
            if (folder.empty()) folder = home + "/.local/share";
            break;
        case CSIDL_PERSONAL:
            folder = qb::env::Get("QB_DOCUMENTS");
            if (folder.empty()) folder = XdgDocuments(home);
            if (folder.empty()) folder = home + "/Documents";
            break;
        default:
            return E_INVALIDARG;
    }
    folder = StripSlash(folder);
    if ((csidl & CSIDL_FLAG_CREATE) && !qb::fs::CreateDirectories(folder)) return E_FAIL;
    // MAX_PATH counts the NUL, so 259 characters fit. A longer path is refused here, because
    // CopyText would silently cut it into the name of some other folder.
    if (folder.size() >= MAX_PATH) return E_FAIL;
    qb::CopyText(path, MAX_PATH, std::string_view(folder));
    return S_OK;
}

DWORD GetModuleFileNameA(HMODULE, char* buffer, DWORD size) {
    if (!buffer || size == 0) return 0;
    char target[4096];
    // readlink adds no NUL, hence the byte held back for it.
    ssize_t n = ::readlink("/proc/self/exe", target, sizeof target - 1);
    if (n <= 0) {
        buffer[0] = '\0';
        return 0;
    }
    target[n] = '\0';
    return static_cast<DWORD>(qb::CopyText(buffer, size, target));
}

namespace qb::shell {
namespace {

std::mutex g_hookMutex;
OpenHook g_hook;

bool DefaultOpen(const std::string& target) {
    // Double fork so that the handler is never left as a zombie of ours.
    pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::setsid();
        pid_t grand;
        char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(target.c_str()), nullptr};
        // The exit code carries the spawn result up to the waiting parent. _exit skips the exit
        // handlers and stdio buffers inherited from the parent, which would otherwise run or be
        // flushed twice.
        int rc = ::posix_spawnp(&grand, "xdg-open", nullptr, nullptr, argv, environ);
        ::_exit(rc == 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool ReadFileVersion(const std::string& file, int* major, int* minor, int* build, int* revision) {
    std::string text;
    if (file.empty() || !fs::ReadWholeFile(file + ".version", &text)) return false;
    // "a.b.c.d", each part a decimal number from 0 to 65535 (a larger one is
    // refused, never wrapped around); text after the fourth part is ignored.
    int v[4] = {0, 0, 0, 0};
    const char* p = text.c_str();
    for (int i = 0; i < 4; ++i) {
        // Each part after the first must follow its dot directly, so "1.2" fails at the NUL and
        // "1. 2.3.4" at the blank.
        if (i > 0 && *p++ != '.') return false;
        while (i == 0 && (*p == ' ' || *p == '\t')) ++p;
        if (*p < '0' || *p > '9') return false;
        long value = 0;
        for (; *p >= '0' && *p <= '9'; ++p) {
            value = value * 10 + (*p - '0');
            // Checked after each digit, so value stays below 655360 and cannot overflow however
            // long the number is.
            if (value > 0xFFFF) return false;
        }
        v[i] = static_cast<int>(value);
    }
    // Stored only once all four parts have parsed, so a failure leaves the caller's numbers alone.
    // Null pointers are skipped.
    if (major) *major = v[0];
    if (minor) *minor = v[1];
    if (build) *build = v[2];
    if (revision) *revision = v[3];
    return true;
}

bool Open(const std::string& target) {
    OpenHook hook;
    {
        // The hook is copied under the lock but called after its release, so a hook may itself
        // call Open or SetOpenHook without deadlock.
        std::lock_guard<std::mutex> lock(g_hookMutex);
        hook = g_hook;
    }
    return hook ? hook(target) : DefaultOpen(target);
}

void SetOpenHook(OpenHook hook) {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_hook = std::move(hook);
}

}  // namespace qb::shell
