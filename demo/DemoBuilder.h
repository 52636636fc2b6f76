// Builds the demo data in a folder: a Palm Desktop installation with one
// user whose Palm Desktop 6 databases hold the Palm side of the demo
// records, a stand-in Outlook store holding the Outlook side, a stand-in
// Google store whose account holds the same records as Outlook, and the
// registry store that makes all of them findable. The records are written
// through the connectors themselves (the Palm Desktop facades, the Outlook
// object-model utilities over the stand-in automation server, and the Google
// connectors through the stand-in Google agents, which must lie in the agent
// folder: the program's own, or the one CxAgentDataReader::SetAgentFolder
// names).
//
// Layout below the demo folder, and the environment that points a program
// at it:
//
//   registry.ini          QB_REGISTRY_FILE: the Palm Desktop core key
//                         (DesktopPath), the App Paths entry of OUTLOOK.EXE
//                         and the key of the .NET Framework 2.0
//   common/               QB_COMMON_APPDATA: the programs' data folders
//                         (left empty: each program starts with its defaults)
//   documents/            QB_DOCUMENTS
//   outlook/Outlook.db    QB_OUTLOOK_STORE: the stand-in Outlook store
//   google/Google.db      QB_GOOGLE_STORE: the stand-in Google store with the
//                         demo account (kDemoGoogleAccount) and its two
//                         calendars
//   office/OUTLOOK.EXE    with OUTLOOK.EXE.version (Outlook 2016)
//   palm/                 the Palm Desktop folder: palm.exe with
//                         palm.exe.version (Palm Desktop 6.2), users.ini and
//                         the user folder "MorganA" ("Alex Morgan") with
//                         address/, datebook/, MemoPad/ and todo/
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
    std::string documents;
    std::string outlookStore;
    std::string googleStore;
    std::string officeFolder;
    std::string palmDesktop;
    std::string palmUserFolder;
};

// The Palm Desktop user of the demo.
inline constexpr const char* kDemoUserFolder = "MorganA";
inline constexpr const char* kDemoUserName = "Alex Morgan";
// The login of the demo's Google account.
inline constexpr const char* kDemoGoogleAccount = "alex.morgan@example.com";
inline constexpr const char* kDemoGooglePassword = "demo-password";
// The account's calendars: its own (the primary one, named and titled by the
// account's e-mail, as Google does) and a second one, "Team".
inline constexpr const char* kDemoTeamCalendar = "team.alex.morgan@group.example.com";
// The versions the demo installation reports.
inline constexpr const char* kDemoPalmVersion = "6.2.2.0";
inline constexpr const char* kDemoOutlookVersion = "16.0.4266.1001";

// Builds the demo in folder, with events dated around today. The folder must
// not exist yet or be empty (nothing is overwritten). The process
// environment (QB_REGISTRY_FILE, QB_OUTLOOK_STORE, QB_GOOGLE_STORE) and the Palm Desktop
// libraries are left as they were. False with the reason in error; a failed
// build may leave a partial folder behind.
bool BuildDemo(const std::string& folder, const SYSTEMTIME& today, std::string* error);
// The same for the current local date.
bool BuildDemo(const std::string& folder, std::string* error);

}  // namespace qb::demo
