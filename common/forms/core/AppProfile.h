// What a program tells the shared code about itself: its settings section,
// title, help file, web addresses and the names of its two sides. Shared
// dialogs and routines read the profile; they never reach into a program.
#pragma once

#include <string>

namespace qb::core {

struct AppProfile {
    std::string section;      // INI section and data folder name, e.g. "Quellbright_OL_PD"
    std::string title;        // window title, e.g. "Quellbright for Outlook and Palm Desktop"
    std::string helpFile;     // in the program folder, e.g. "Quellbright_OL_PD.chm"
    std::string homePage;     // web addresses (settings of the build)
    std::string onlineHelp;
    std::string syncFieldsPage;  // about the synchronised contact fields; empty: the home page
    std::string supportMail;  // address of the error report mail link
    std::string errorReportSubject = "Quellbright Error Report";  // subject of that mail
    // The first side is the source of mode 1 and wins under conflict action 1.
    std::string sideName[2];  // e.g. "Palm Desktop", "Outlook"
};

// A program's profile: its section, title and side names; the help file is
// named after the section, the web addresses and the support address are the
// build's.
AppProfile MakeAppProfile(const char* section, const char* title, const char* firstSide, const char* secondSide);

// The profile of the running program (set once by InitAppGlobals).
const AppProfile& GetAppProfile();

}  // namespace qb::core
