// The settings of the Lotus Notes / Outlook program: one record, read from
// section "Quellbright_OL_LN" of "torvane.ini" at start-up and written back
// at exit; dialogs read and change it in between. The Notes user name is
// written back only while LNSaveUser says so, the Notes password only while
// LNSavePassword does, and then in protected form.
#pragma once

#include <cstdint>
#include <span>

#include "common/forms/core/SettingRows.h"

struct tagAppSettings {
    QB_VIEW_SETTINGS;
    QB_DEBUG_SETTINGS;
    uint8_t SubFolder;
    char MAPIProfile[256];
    QB_NOTES_SETTINGS;
    char OLAppName[256];
    int32_t OLMode;
    int32_t LNCustomID[9];
    int32_t OLCustomID[9];
    char OLCustomLabel[9][32];
    QB_RUN_SETTINGS;
};

QB_DECLARE_PROGRAM_SETTINGS(tagAppSettings, AppSettings);

// Whether Outlook is reached through its object model (OLMode 1) rather than
// the MAPI agents (2, and any other value).
bool LnolObjectModel();
