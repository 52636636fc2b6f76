// The stand-in Notes installation: the program folder (registry store
// HKEY_LOCAL_MACHINE\SOFTWARE\Lotus\Notes "Path", else the current folder),
// its "notes.ini" and the folders it names, and the resolution of database
// paths.
//
// notes.ini, section [Notes]:
//   Directory        the data folder (relative: inside the program folder;
//                    default "Data")
//   KeyFileName      the ID file of the client's identity (relative: inside
//                    the data folder)
//   ServersDirectory the folder holding one folder per server (default
//                    "servers" beside the data folder's databases, that is
//                    inside the data folder)
//   and the international settings of notestime.h.
#pragma once

#include <string>

#include "platform/notes/notesapi.h"

namespace qb::notes {

struct Installation {
    std::string programFolder;  // each folder ends with '/'
    std::string dataFolder;
    std::string serversFolder;
    std::string keyFile;        // full path, or empty
    LnIntlSettings intl{};
};

// The registry value naming the program folder.
constexpr const char* kNotesKey = "SOFTWARE\\Lotus\\Notes";
constexpr const char* kNotesIni = "notes.ini";

// Reads the installation; false when the program folder has no notes.ini.
bool FindInstallation(Installation* out);

// The folder name of a server: its common name parts ("CN=Srv/O=Org" and
// "Srv/Org" are one server) with '/' turned into '_'. Empty for a name that
// cannot be a folder (empty, "." or "..", a '\', a NUL or a control
// character).
std::string ServerFolderName(const std::string& server);

struct ResolvedPath {
    std::string file;    // the database file
    std::string server;  // empty for a local database
};

// "server!!file" inside the server's folder (the file part relative, no ".."
// component, not leaving the folder through links), or a local path (absolute,
// or inside the data folder). '\' counts as '/'. Names match without regard
// to case when the exact name is missing. LNSTATUS_OK or the reason.
STATUS ResolveDatabasePath(const Installation& inst, const std::string& path, ResolvedPath* out);

// A path inside the data folder unless absolute ('\' counts as '/').
std::string DataPath(const Installation& inst, const std::string& path);

}  // namespace qb::notes
