// The settings of the Google / ACT! program: one record, read from section
// "Quellbright_GG_ACT" of "torvane.ini" at start-up and written back at exit;
// dialogs read and change it in between. The Google e-mail, the ACT! database
// and the ACT! user are always read; the e-mail and the user are written only
// while GGSaveEmail and ACTSaveUser say so. Each password is kept in the file
// only while its save switch is on, in protected form.
#pragma once

#include <cstdint>
#include <span>

#include "common/forms/core/SettingRows.h"

struct tagAppSettings {
    QB_VIEW_SETTINGS;
    QB_DEBUG_SETTINGS;
    char GGEmail[256];
    uint8_t GGSaveEmail;
    uint8_t GGSavePassword;
    char GGPassword[256];  // plain in memory
    char ACTPadName[256];
    char ACTUserName[64];
    uint8_t ACTSaveUser;
    uint8_t ACTSavePassword;
    char ACTPassword[64];  // plain in memory
    int32_t ACTCustomID[10];
    int32_t GGCustomID[9];
    char GGCustomLabel[9][32];
    QB_RUN_SETTINGS;
};

QB_DECLARE_PROGRAM_SETTINGS(tagAppSettings, AppSettings);
