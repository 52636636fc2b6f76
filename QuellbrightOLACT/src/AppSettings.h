// The settings of the Outlook / ACT! program: one record, read from section
// "Quellbright_OL_ACT" of "torvane.ini" at start-up and written back at exit;
// dialogs read and change it in between. The ACT! user and password are kept
// in the file only while SaveUser and SavePassword say so, the password in
// protected form.
#pragma once

#include <cstdint>
#include <span>

#include "common/forms/core/SettingRows.h"

struct tagAppSettings {
    QB_VIEW_SETTINGS;
    char MAPIProfile[256];
    char PadName[256];
    uint8_t SaveUser;
    uint8_t SavePassword;
    QB_DEBUG_SETTINGS;
    uint8_t Opp;
    uint8_t OppNotes;
    uint8_t SubFolder;
    char UserName[64];
    char ACTPassword[64];  // plain in memory
    int32_t OLMode;
    int32_t ACTCustomID[9];
    int32_t OLCustomID[9];
    char OLCustomLabel[9][32];
    QB_RUN_SETTINGS;
};

QB_DECLARE_PROGRAM_SETTINGS(tagAppSettings, AppSettings);

// Whether the Outlook side goes through the object model (OLMode 1, and any
// value but 2) rather than the MAPI agents (2).
bool OlactObjectModel();
