/*
 * Builds the table that ties setting keys to members of tagAppSettings with their defaults, and
 * passes the builder to the macro that defines AppSettings under "Quellbright_GG_PD".
 */
#include "QuellbrightGGPD/src/AppSettings.h"

#include "common/forms/core/SettingRows.h"

namespace {

qb::core::SettingTable BuildTable() {
    using R = tagAppSettings;
    qb::core::SettingTable t;
    qb::core::SharedSettingDefaults defaults;
    defaults.syncMode = 2;
    // Tasks and notes start at 0, since this pair synchronises contacts and calendar.
    defaults.syncType[2] = defaults.syncType[3] = 0;
    qb::core::AddViewRows<R>(t, defaults);
    qb::core::AddPalmStoreRows<R>(t);
    qb::core::AddDebugRows<R>(t);
    // Each gated row names the flag it depends on as its last argument; by default the e-mail's is
    // on and the password's off.
    t.Add({
        QB_SETTING_BOOL(R, SaveEmail, "SaveEmail", 1),
        QB_GATED(QB_SETTING_TEXT(R, GGEmail, "GGEmail", ""), R, SaveEmail),
        QB_SETTING_BOOL(R, SavePassword, "SavePassword", 0),
        QB_GATED(QB_SETTING_SECRET(R, GGPassword, "GGPassword"), R, SavePassword),
    });
    qb::core::AddCustomFieldRows(t, "PD", offsetof(R, PDCustomID), "GG", offsetof(R, GGCustomID),
                                 offsetof(R, GGCustomLabel));
    return t;
}

}  // namespace

QB_DEFINE_PROGRAM_SETTINGS(tagAppSettings, AppSettings, "Quellbright_GG_PD", BuildTable)
