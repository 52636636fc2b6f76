/*
 * Holds the profile, the settings accessor, the history and the main window's host pointer for the
 * whole program. InitAppGlobals must run before the accessors return objects and before the help
 * and web openers have a profile to read. The host is set separately through SetAppHost and is not
 * owned here.
 */
#include "common/forms/core/AppGlobals.h"

#include <memory>
#include <string>

#include "common/misc/AppData.h"
#include "common/misc/CxIniUtil.h"
#include "common/misc/WinUtil.h"
#include "common/model/SyncHistoryMgr.h"
#include "platform/win/files.h"

namespace qb::core {
namespace {

AppProfile g_profile;
std::unique_ptr<CxIniUtil> g_ini;
std::unique_ptr<SyncHistoryMgr> g_history;

}  // namespace

const AppProfile& GetAppProfile() { return g_profile; }

AppProfile MakeAppProfile(const char* section, const char* title, const char* firstSide, const char* secondSide) {
    AppProfile p;
    p.section = section;
    p.title = title;
    // The help file takes its name from the section: "Demo" gives "Demo.chm".
    p.helpFile = p.section + ".chm";
    p.homePage = QB_HOME_PAGE_URL;
    p.onlineHelp = QB_ONLINE_HELP_URL;
    p.supportMail = QB_SUPPORT_MAIL;
    p.sideName[0] = firstSide;
    p.sideName[1] = secondSide;
    return p;
}

void InitAppGlobals(const AppProfile& profile) {
    g_profile = profile;
    // The section name is set before the two objects are made, so it is already in place when
    // their constructors run.
    SetAppSection(profile.section.c_str());
    g_ini = std::make_unique<CxIniUtil>(nullptr, nullptr, "torvane.ini");
    g_history = std::make_unique<SyncHistoryMgr>();
}

void FreeAppGlobals() {
    // Both accessors return null from here on, and pointers taken from them earlier are no longer
    // valid.
    g_history.reset();
    g_ini.reset();
}

CxIniUtil* AppIni() { return g_ini.get(); }
SyncHistoryMgr* AppHistory() { return g_history.get(); }

std::string HelpFilePath() {
    char folder[MAX_PATH] = "";
    GetModuleFolder(nullptr, folder);
    // No separator is added, so this relies on the folder text ending with one.
    return std::string(folder) + g_profile.helpFile;
}

bool OpenHelpFile() {
    // The shell here gives no word of a file that is not there, so the
    // caller learns it and can tell the user.
    const std::string path = HelpFilePath();
    if (!qb::fs::FileExists(path)) return false;
    return RunProgram(path.c_str());
}

bool OpenOnlineHelp() { return RunProgram(g_profile.onlineHelp.c_str()); }

bool OpenHomePage() { return RunProgram(g_profile.homePage.c_str()); }

}  // namespace qb::core

#include "common/forms/core/AppHost.h"

namespace qb::core {
namespace {
// Callers must check for null, as the wizard's debug button does.
AppHost* g_host = nullptr;
}
AppHost* GetAppHost() { return g_host; }
void SetAppHost(AppHost* host) { g_host = host; }
}  // namespace qb::core
