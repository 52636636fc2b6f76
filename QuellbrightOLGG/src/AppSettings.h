// The settings of the Outlook / Google program: one record, read from section
// "Quellbright_OL_GG" of "torvane.ini" at start-up and written back at exit;
// dialogs read and change it in between. The Google e-mail and password are
// kept in the file only while SaveEmail and SavePassword say so, the password
// in protected form.
#pragma once

#include <cstdint>
#include <span>

#include "common/forms/core/SettingRows.h"

struct tagAppSettings {
    QB_VIEW_SETTINGS;
    QB_DEBUG_SETTINGS;
    uint8_t SubFolder;
    char MAPIProfile[256];
    uint8_t SaveEmail;
    char GGEmail[64];
    uint8_t SavePassword;
    char GGPassword[64];  // plain in memory
    int32_t OLMode;
    int32_t GGCustomID[9];
    int32_t OLCustomID[9];
    char OLCustomLabel[9][32];
    char GGCustomLabel[9][32];
    QB_RUN_SETTINGS;
};

QB_DECLARE_PROGRAM_SETTINGS(tagAppSettings, AppSettings);

// Whether Outlook is reached through its object model (OLMode 1) rather than
// the MAPI agents (2, and any other value).
bool OlggObjectModel();
