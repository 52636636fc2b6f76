#include "QuellbrightOLGG/src/AppSettings.h"

namespace {

// The rows in the order the keys are read and written. The program keeps no
// page index and offers contacts and calendar only.
qb::core::SettingTable BuildTable() {
    using R = tagAppSettings;
    qb::core::SettingTable t;
    qb::core::SharedSettingDefaults defaults;
    defaults.pageIndex = false;
    defaults.syncType[2] = defaults.syncType[3] = 0;
    qb::core::AddDisplayRows<R>(t, defaults);
    qb::core::AddDebugRows<R>(t);
    qb::core::AddSyncSwitchRows<R>(t, defaults);
    t.Add({
        QB_SETTING_BOOL(R, SubFolder, "SubFolder", 0),
        QB_SETTING_TEXT(R, MAPIProfile, "MAPIProfile", ""),
        QB_SETTING_BOOL(R, SaveEmail, "SaveEmail", 1),
        QB_GATED(QB_SETTING_TEXT(R, GGEmail, "GGEmail", ""), R, SaveEmail),
        QB_SETTING_BOOL(R, SavePassword, "SavePassword", 0),
        QB_GATED(QB_SETTING_SECRET(R, GGPassword, "GGPassword"), R, SavePassword),
        QB_SETTING_INT(R, OLMode, "OLMode", 1),
    });
    // Outlook fields feed the Google custom fields (GGCustomID), Google fields
    // the Outlook user-defined fields (OLCustomID); both sides' labels.
    qb::core::AddCustomFieldRows(t, "GG", offsetof(R, GGCustomID), "OL", offsetof(R, OLCustomID),
                                 offsetof(R, OLCustomLabel));
    t.Family("GGCustomLabel", 9, qb::core::SettingType::Text, offsetof(R, GGCustomLabel), 32, 32, 0, "Custom ");
    return t;
}

}  // namespace

QB_DEFINE_PROGRAM_SETTINGS(tagAppSettings, AppSettings, "Quellbright_OL_GG", BuildTable)

bool OlggObjectModel() { return AppSettings.OLMode == 1; }
