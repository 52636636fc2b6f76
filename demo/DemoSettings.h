// The ten sync programs on the demo data: the two managers each pairs, and
// the settings each finds at its first start. Every program's section of
// "torvane.ini" in its data folder is written from one table: the logins
// and databases of its managers (Lotus Notes, ACT!, Google), with the
// "remember" switches on and the passwords sealed for the user, so that the
// first start shows the start-up wizard already filled in and loads after
// OK. The Palm Desktop user and Outlook need no settings (the first user,
// the installed Outlook).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "demo/DemoRecords.h"

namespace qb::demo {

struct DemoLayout;

struct DemoProgram {
    const char* program;  // "QBOLPD"
    const char* section;  // "Quellbright_OL_PD": its settings section and data folder
    // The two managers: first the one whose records the program's dashboard
    // counts first (its new records are the third count); for a program not
    // built yet, the source of its sync mode 1.
    Manager first;
    Manager second;
};

// The ten programs, QBOLPD first.
std::span<const DemoProgram> DemoPrograms();

// A setting of the demo: key and value; a secret (a password) is written
// sealed for the user, as the programs keep a saved password.
struct DemoSetting {
    std::string key;
    std::string value;
    bool secret = false;
};

// The settings of a program's section on the demo of layout, in the order
// written; empty for a program without settings or an unknown section.
std::vector<DemoSetting> DemoSettingsOf(const DemoLayout& layout, const std::string& section);

// Writes every program's section (a program without settings gets no file).
// False with the reason in error.
bool WriteDemoSettings(const DemoLayout& layout, std::string* error);

}  // namespace qb::demo
