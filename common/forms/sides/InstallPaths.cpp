/*
 * Turns registry values and shell folders into full paths of Notes, Outlook and ACT! files. Each
 * public function checks the caller's buffer, finds its starting folder, joins a file name to it
 * with PathIn and copies the result out through Deliver. The && chains stop at the first step that
 * fails, so the buffer is written only by the last one. GetACTVersion alone goes further and reads
 * the version of the program it found.
 */
#include "common/forms/sides/InstallPaths.h"

#include <cstdio>
#include <string>

#include "common/lotus/LNInstall.h"
#include "common/misc/WinUtil.h"
#include "platform/win/files.h"
#include "platform/win/registry.h"
#include "platform/win/shell.h"
#include "platform/win/strutil.h"

namespace {

// The folder and the name with one separator between them (none added after
// a folder that ends with one), naming the file under another case where
// only that exists.
std::string PathIn(const std::string& folder, const char* name) {
    std::string path = folder;
    // An empty folder gets no separator, so the name stays relative and doesn't turn into a path
    // from the root.
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
    path += name;
    return qb::fs::ResolveNoCase(path);
}

// The path into the buffer when it fits whole; the buffer is untouched
// otherwise.
bool Deliver(const std::string& path, char* out, int size) {
    // The NUL needs a place too: with a size of 260, a path of 259 characters fits and one of 260
    // is refused. The test for a size below 1 must come before the cast, which would turn a
    // negative size into a huge one.
    if (!out || size < 1 || path.size() >= static_cast<size_t>(size)) return false;
    qb::CopyText(out, static_cast<size_t>(size), std::string_view(path));
    return true;
}

bool Usable(const char* out, int size) { return out && size >= 1; }

bool NotesFolder(std::string* folder) {
    char text[MAX_PATH];
    if (!GetNotesPath(text, sizeof text)) return false;
    *folder = text;
    return true;
}

bool NotesDataFolder(std::string* folder) {
    char text[MAX_PATH];
    if (!GetNotesDataDir(text, sizeof text)) return false;
    *folder = text;
    return true;
}

bool ACTProgram(std::string* path) {
    std::string folder, name;
    const char* key = "SOFTWARE\\ACT\\Install";
    // An empty value counts as missing, since joining it would yield a bare file name or just the
    // folder.
    if (!qb::registry::QueryString(HKEY_LOCAL_MACHINE, key, "InstallPath", &folder) || folder.empty() ||
        !qb::registry::QueryString(HKEY_LOCAL_MACHINE, key, "AppName", &name) || name.empty())
        return false;
    *path = PathIn(folder, name.c_str());
    return true;
}

}  // namespace

bool GetNotesExePath(char* out, int size) {
    std::string folder;
    return Usable(out, size) && NotesFolder(&folder) && Deliver(PathIn(folder, "Notes.exe"), out, size);
}

bool GetNotesIDFilePath(char* out, int size) {
    std::string folder;
    return Usable(out, size) && NotesFolder(&folder) && Deliver(PathIn(folder, "Data/user.id"), out, size);
}

bool GetNotesAddrBookPath(char* out, int size) {
    std::string folder;
    return Usable(out, size) && NotesDataFolder(&folder) && Deliver(PathIn(folder, "names.nsf"), out, size);
}

bool GetNotesNotebookPath(char* out, int size) {
    std::string folder;
    if (!Usable(out, size) || !NotesDataFolder(&folder)) return false;
    std::string path = PathIn(folder, "notebook.nsf");
    // Delivering the cleared path writes a lone NUL and returns true, so a missing notebook
    // succeeds even in a one-byte buffer.
    if (!qb::fs::FileExists(path)) path.clear();
    return Deliver(path, out, size);
}

bool GetDefaultNotesAddrBook(char* out, int size) {
    if (!Usable(out, size)) return false;
    char folder[MAX_PATH];
    // Only S_OK passes; S_FALSE, which also counts as success for SUCCEEDED, ends here.
    if (SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, folder) != S_OK || !folder[0]) return false;
    return Deliver(PathIn(folder, "Lotus/Notes/Data/names.nsf"), out, size);
}

bool GetDefaultNotesIDFile(char* out, int size) {
    std::string folder;
    return Usable(out, size) && NotesDataFolder(&folder) && Deliver(PathIn(folder, "user.id"), out, size);
}

bool GetOutlookExePath(char* out, int size) {
    std::string folder;
    return Usable(out, size) &&
           qb::registry::QueryString(HKEY_LOCAL_MACHINE,
                                     "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\OUTLOOK.EXE", "Path",
                                     &folder) &&
           !folder.empty() && Deliver(PathIn(folder, "OUTLOOK.EXE"), out, size);
}

bool GetACTExePath(char* out, int size) {
    std::string path;
    return Usable(out, size) && ACTProgram(&path) && Deliver(path, out, size);
}

bool GetACTVersion(char* out, int size) {
    std::string path;
    if (!Usable(out, size) || !ACTProgram(&path)) return false;
    int v[4];
    char text[64];
    if (GetFileVersion(path.c_str(), &v[0], &v[1], &v[2], &v[3])) {
        // Four ints of at most 11 characters and three dots make 47, so the text fits its 64
        // bytes.
        std::snprintf(text, sizeof text, "%d.%d.%d.%d", v[0], v[1], v[2], v[3]);
        if (Deliver(text, out, size)) return true;
    }
    // Reached both when the version can't be read and when Deliver refused the text. Usable has
    // already ensured room for this NUL.
    out[0] = '\0';
    return false;
}
