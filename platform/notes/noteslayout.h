// Lays out a stand-in Notes installation in a folder, as "lndb install" and
// the demo data make one:
//
//   FOLDER/Notes/             the program folder: "notes.ini", "Notes.exe"
//                             with "Notes.exe.version"
//   FOLDER/Notes/Data/        the data folder (with the user's "user.id")
//   FOLDER/Servers/<server>/  one folder per server
//
// and gives the registry store lines that make it the installed Notes.
#pragma once

#include <string>
#include <vector>

namespace qb::notes {

struct InstallationLayout {
    std::string folder;                // absolute; made when missing
    std::string user;                  // the ID file "user.id" of this user (none when empty)
    std::string password;              // its password
    std::vector<std::string> servers;  // server names, each given a folder
    std::string version = "8.5.3.0";   // the version of "Notes.exe"
    std::vector<std::string> ini;      // further "Key=Value" lines of notes.ini's [Notes] section
};

// The folders of a laid-out installation (each without a trailing '/').
struct InstalledFolders {
    std::string program;
    std::string data;
    std::string servers;
};

// Makes the folders and files (an ID file with the user when one is given,
// "KeyFileName" pointing at it). False with the reason for a server name that
// cannot be a folder, a bad user name, or a file that cannot be written.
bool LayOutInstallation(const InstallationLayout& layout, InstalledFolders* out, std::string* error);

// The registry store lines (INI text, '\n' line ends) that make the program
// folder and the data folder the installed Notes:
// HKEY_LOCAL_MACHINE\SOFTWARE\Lotus\Notes "Path" and
// HKEY_CURRENT_USER\SOFTWARE\Lotus\Notes\Installer "DATADIR".
std::string InstallationRegistryLines(const InstalledFolders& folders);

}  // namespace qb::notes
