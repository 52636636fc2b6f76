// Builds the demo data in a folder: for each of the five information
// managers an installation that the programs find and a store holding that
// manager's variant of the demo records (DemoRecords.h), and the settings
// that let every program start on them. The records are written through the
// connectors themselves: the Palm Desktop facades, the Outlook object-model
// utilities over the stand-in automation server, and the Google, ACT! and
// Lotus Notes connectors through the stand-in Google and ACT! agents and the
// Notes agents, which must lie in the agent folder (the program's own, or
// the one CxAgentDataReader::SetAgentFolder names).
//
// Layout below the demo folder, and the environment that points a program
// at it:
//
//   registry.ini          QB_REGISTRY_FILE: the Palm Desktop core key
//                         (DesktopPath), the App Paths entry of OUTLOOK.EXE,
//                         the key of the .NET Framework 2.0, the ACT! install
//                         key and the Lotus Notes keys (program and data
//                         folder)
//   common/               QB_COMMON_APPDATA: the programs' data folders, each
//                         with a "torvane.ini" whose section holds the demo's
//                         logins and databases (DemoSettings.h), passwords
//                         sealed for the user (QB_USER_KEY_FILE)
//   documents/            QB_DOCUMENTS; its ACT/ACT for Windows/Databases/
//                         Quellbright.pad is the stand-in ACT! database (the
//                         default ACT! database), whose user kDemoACTUser
//                         holds ACT!'s records and an opportunity
//   outlook/Outlook.db    QB_OUTLOOK_STORE: the stand-in Outlook store
//   google/Google.db      QB_GOOGLE_STORE: the stand-in Google store with the
//                         demo account (kDemoGoogleAccount) and its two
//                         calendars
//   office/OUTLOOK.EXE    with OUTLOOK.EXE.version (Outlook 2016)
//   act/ActSage.exe       with ActSage.exe.version: the ACT! program
//   palm/                 the Palm Desktop folder: palm.exe with
//                         palm.exe.version (Palm Desktop 6.2), users.ini and
//                         the user folder "MorganA" ("Alex Morgan") with
//                         address/, datebook/, MemoPad/ and todo/
//   local/                QB_LOCAL_APPDATA: the user's local application data
//   local/Lotus/Notes/    the Lotus Notes program folder: notes.ini,
//                         Notes.exe with its version
//   local/Lotus/Notes/Data/
//                         the data folder: user.id (kDemoNotesUser, password
//                         kDemoNotesPassword), the local address book
//                         names.nsf and the local notebook notebook.nsf
//   local/Lotus/Servers/  the stand-in server kDemoNotesServer with the mail
//                         database mail/amorgan.nsf (calendar and tasks), whose
//                         access list admits the demo user alone
//
// The registry store holds absolute paths: the folder is not meant to move.
#pragma once

#include <string>

#include "platform/win/wintypes.h"

namespace qb::demo {

struct DemoLayout {
    explicit DemoLayout(const std::string& folder);

    std::string root;  // the demo folder, without a trailing '/'
    std::string registryFile;
    std::string commonAppData;
    std::string localAppData;
    std::string documents;
    std::string outlookStore;
    std::string googleStore;
    std::string actDatabase;
    std::string actProgram;
    std::string officeFolder;
    std::string palmDesktop;
    std::string palmUserFolder;
    std::string notesFolder;    // holds the Notes program folder and the servers
    std::string notesProgram;   // the program folder
    std::string notesData;      // the data folder
    std::string notesIdFile;
    std::string notesAddrBook;  // the local address book
    std::string notesNotebook;  // the local notebook
    std::string notesMailFile;  // the mail database's file in the server's folder
    std::string notesMailDb;    // the mail database as the programs name it: "server!!mail/..."
};

// The Palm Desktop user of the demo.
inline constexpr const char* kDemoUserFolder = "MorganA";
inline constexpr const char* kDemoUserName = "Alex Morgan";
// The login of the demo's Google account.
inline constexpr const char* kDemoGoogleAccount = "alex.morgan@example.com";
inline constexpr const char* kDemoGooglePassword = "demo-password";
// The login of the demo's ACT! database.
inline constexpr const char* kDemoACTUser = "Alex Morgan";
inline constexpr const char* kDemoACTPassword = "demo-password";
// The Lotus Notes user (the name of the ID file and of the access list
// entry), the password of the ID file, and the server that holds the user's
// mail database.
inline constexpr const char* kDemoNotesUser = "Alex Morgan/Quellbright";
inline constexpr const char* kDemoNotesPassword = "demo-password";
inline constexpr const char* kDemoNotesServer = "Mail01/Quellbright";
// The account's calendars: its own (the primary one, named and titled by the
// account's e-mail, as Google does) and a second one, "Team".
inline constexpr const char* kDemoTeamCalendar = "team.alex.morgan@group.example.com";
// The versions the demo installation reports.
inline constexpr const char* kDemoPalmVersion = "6.2.2.0";
inline constexpr const char* kDemoOutlookVersion = "16.0.4266.1001";
inline constexpr const char* kDemoACTVersion = "10.0.2.191";
inline constexpr const char* kDemoNotesVersion = "8.5.3.0";

// Builds the demo in folder, with events dated around today. The folder must
// not exist yet or be empty (nothing is overwritten). The passwords in the
// programs' settings are sealed with the key of QB_USER_KEY_FILE (the
// user's key by default). The process environment (QB_REGISTRY_FILE,
// QB_OUTLOOK_STORE, QB_GOOGLE_STORE) and the Palm Desktop libraries are left
// as they were. False with the reason in error; a failed
// build may leave a partial folder behind.
bool BuildDemo(const std::string& folder, const SYSTEMTIME& today, std::string* error);
// The same for the current local date.
bool BuildDemo(const std::string& folder, std::string* error);

}  // namespace qb::demo
