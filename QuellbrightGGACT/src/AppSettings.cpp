#include "QuellbrightGGACT/src/AppSettings.h"

namespace {

// The rows in the order the keys are read and written. The program keeps no
// page index, no task or note modes, and offers contacts and calendar only.
qb::core::SettingTable BuildTable() {
    using R = tagAppSettings;
    qb::core::SettingTable t;
    qb::core::SharedSettingDefaults defaults;
    defaults.pageIndex = false;
    defaults.taskNoteModes = false;
    defaults.syncType[2] = defaults.syncType[3] = 0;
    qb::core::AddDisplayRows<R>(t, defaults);
    qb::core::AddDebugRows<R>(t);
    qb::core::AddSyncSwitchRows<R>(t, defaults);
    t.Add({
        QB_WRITE_GATED(QB_SETTING_TEXT(R, GGEmail, "GGEmail", ""), R, GGSaveEmail),
        QB_SETTING_BOOL(R, GGSaveEmail, "GGSaveEmail", 1),
        QB_SETTING_BOOL(R, GGSavePassword, "GGSavePassword", 0),
        QB_GATED(QB_SETTING_SECRET(R, GGPassword, "GGPassword"), R, GGSavePassword),
        QB_SETTING_TEXT(R, ACTPadName, "ACTPadName", ""),
        QB_WRITE_GATED(QB_SETTING_TEXT(R, ACTUserName, "ACTUserName", ""), R, ACTSaveUser),
        QB_SETTING_BOOL(R, ACTSaveUser, "ACTSaveUser", 1),
        QB_SETTING_BOOL(R, ACTSavePassword, "ACTSavePassword", 0),
        QB_GATED(QB_SETTING_SECRET(R, ACTPassword, "ACTPassword"), R, ACTSavePassword),
    });
    // Google fields feed the ten ACT! custom fields (ACTCustomID1-10), ACT!
    // fields the nine Google custom fields (GGCustomID1-9); the Google
    // labels are empty until set.
    qb::core::CustomFieldRowsShape shape;
    shape.firstCount = 10;
    shape.labelPrefix = nullptr;
    qb::core::AddCustomFieldRows(t, "ACT", offsetof(R, ACTCustomID), "GG", offsetof(R, GGCustomID),
                                 offsetof(R, GGCustomLabel), shape);
    return t;
}

}  // namespace

QB_DEFINE_PROGRAM_SETTINGS(tagAppSettings, AppSettings, "Quellbright_GG_ACT", BuildTable)
