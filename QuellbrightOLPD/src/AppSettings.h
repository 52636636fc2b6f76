// The settings of the Outlook / Palm Desktop program: one record, read from
// section "Quellbright_OL_PD" of "torvane.ini" at start-up and written back at
// exit; dialogs read and change it in between.
#pragma once

#include <cstdint>
#include <span>

#include "common/forms/core/SettingRows.h"

struct tagAppSettings {
    QB_VIEW_SETTINGS;
    char MAPIProfile[256];
    int32_t OLMode;
    QB_PALM_STORE_SETTINGS;
    QB_DEBUG_SETTINGS;
    uint8_t EnableCat;
    uint8_t SubFolder;
    uint8_t UseCustomFields;
    int32_t CustomFieldIDs[12];
    int32_t PDCustomID[9];
    int32_t OLCustomID[9];
    char OLCustomLabel[9][32];
    QB_RUN_SETTINGS;
};

QB_DECLARE_PROGRAM_SETTINGS(tagAppSettings, AppSettings);
