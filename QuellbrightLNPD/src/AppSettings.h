// The settings of the Lotus Notes / Palm Desktop program: one record, read
// from section "Quellbright_LN_PD" of "torvane.ini" at start-up and written
// back at exit; dialogs read and change it in between. The Notes user name
// is kept in the file only while LNSaveUser says so, the password only while
// LNSavePassword does, in protected form. There is no notebook database.
#pragma once

#include <cstdint>
#include <span>

#include "common/forms/core/SettingRows.h"

struct tagAppSettings {
    QB_VIEW_SETTINGS;
    QB_PALM_STORE_SETTINGS;
    QB_DEBUG_SETTINGS;
    QB_NOTES_SETTINGS;
    QB_RUN_SETTINGS;
};

QB_DECLARE_PROGRAM_SETTINGS(tagAppSettings, AppSettings);
