// The program-wide objects every program makes before its main window and
// destroys at exit: the settings file accessor ("torvane.ini", first in the
// program folder, moved to the data folder at start-up) and the history.
// Also the help and web openers.
#pragma once

#include "common/forms/core/AppProfile.h"

class CxIniUtil;
class SyncHistoryMgr;

namespace qb::core {

// Keeps the profile, sets the data folder's section name and makes the
// settings accessor and the history. A second call replaces them.
void InitAppGlobals(const AppProfile& profile);
// Destroys the history, then the settings accessor.
void FreeAppGlobals();

CxIniUtil* AppIni();
SyncHistoryMgr* AppHistory();

// The help file (program folder + the profile's help file), the online
// tutorial and the home page, opened through the shell; the result of
// RunProgram.
// The help file: the program's folder + the profile's help file name.
std::string HelpFilePath();
// False also when the help file is missing (nothing is opened then).
bool OpenHelpFile();
bool OpenOnlineHelp();
bool OpenHomePage();

}  // namespace qb::core
