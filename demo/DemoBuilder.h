// Builds the demo data in a folder: a Palm Desktop installation with one
// user whose Palm Desktop 6 databases hold the Palm side of the demo
// records, a stand-in Outlook store holding the Outlook side, and the
// registry store that makes both findable. The records are written through
// the connectors themselves (the Palm Desktop facades and the Outlook
// object-model utilities over the stand-in automation server).
//
// Layout below the demo folder, and the environment that points a program
// at it:
//
//   registry.ini          QB_REGISTRY_FILE: the Palm Desktop core key
//                         (DesktopPath) and the App Paths entry of OUTLOOK.EXE
//   common/               QB_COMMON_APPDATA: the programs' data folders
//                         (left empty: each program starts with its defaults)
//   documents/            QB_DOCUMENTS
//   outlook/Outlook.db    QB_OUTLOOK_STORE: the stand-in Outlook store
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
    std::string officeFolder;
    std::string palmDesktop;
    std::string palmUserFolder;
};

// The Palm Desktop user of the demo.
inline constexpr const char* kDemoUserFolder = "MorganA";
inline constexpr const char* kDemoUserName = "Alex Morgan";
// The versions the demo installation reports.
inline constexpr const char* kDemoPalmVersion = "6.2.2.0";
inline constexpr const char* kDemoOutlookVersion = "16.0.4266.1001";

// Builds the demo in folder, with events dated around today. The folder must
// not exist yet or be empty (nothing is overwritten). The process
// environment (QB_REGISTRY_FILE, QB_OUTLOOK_STORE) and the Palm Desktop
// libraries are left as they were. False with the reason in error; a failed
// build may leave a partial folder behind.
bool BuildDemo(const std::string& folder, const SYSTEMTIME& today, std::string* error);
// The same for the current local date.
bool BuildDemo(const std::string& folder, std::string* error);

}  // namespace qb::demo
