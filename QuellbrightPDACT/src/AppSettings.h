// The settings of the Palm Desktop / ACT! program: one record, read from
// section "Quellbright_PD_ACT" of "torvane.ini" at start-up and written back
// at exit; dialogs read and change it in between. The ACT! user name is kept
// in the file only while SaveUser says so, the password only while
// SavePassword says so, in protected form.
#pragma once

#include <cstdint>
#include <span>

#include "common/forms/core/SettingRows.h"

struct tagAppSettings {
    QB_VIEW_SETTINGS;
    QB_PALM_STORE_SETTINGS;
    QB_DEBUG_SETTINGS;
    char PadName[256];
    char UserName[64];
    uint8_t SaveUser;
    uint8_t SavePassword;
    char ACTPassword[64];  // plain in memory
    uint8_t Opp;
    uint8_t OppNotes;
    QB_RUN_SETTINGS;
};

QB_DECLARE_PROGRAM_SETTINGS(tagAppSettings, AppSettings);
