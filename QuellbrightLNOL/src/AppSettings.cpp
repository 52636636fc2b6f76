#include "QuellbrightLNOL/src/AppSettings.h"

namespace {

// The rows in the order the keys are read; the Notes block is written in an
// order of its own. The program keeps no page index and every sync mode
// starts on "Outlook to Lotus Notes" (2).
qb::core::SettingTable BuildTable() {
    using R = tagAppSettings;
    qb::core::SettingTable t;
    qb::core::SharedSettingDefaults defaults;
    defaults.pageIndex = false;
    defaults.syncMode = 2;
    qb::core::AddDisplayRows<R>(t, defaults);
    qb::core::AddDebugRows<R>(t);
    qb::core::AddSyncSwitchRows<R>(t, defaults);
    t.Add({
        QB_SETTING_BOOL(R, SubFolder, "SubFolder", 0),
        QB_SETTING_TEXT(R, MAPIProfile, "MAPIProfile", ""),
    });
    qb::core::AddNotesRows<R>(t, true);
    t.Add({
        QB_SETTING_TEXT(R, OLAppName, "OLAppName", ""),
        QB_SETTING_INT(R, OLMode, "OLMode", 1),
    });
    // Outlook fields feed the Notes custom fields (LNCustomID), Notes fields
    // the Outlook user-defined fields (OLCustomID) with their labels.
    qb::core::AddCustomFieldRows(t, "LN", offsetof(R, LNCustomID), "OL", offsetof(R, OLCustomID),
                                 offsetof(R, OLCustomLabel));
    t.WriteTogether({"LogLevel", "EnableDebug"});
    t.WriteTogether({"LNAppName", "LNServerName", "LNAddrName", "LNDateName", "LNNoteName", "LNSaveUser",
                     "LNSavePassword", "LNNeedPassword", "SubFolder", "MAPIProfile", "LNUserName", "LNPassword",
                     "LNIDFile"});
    return t;
}

}  // namespace

QB_DEFINE_PROGRAM_SETTINGS(tagAppSettings, AppSettings, "Quellbright_OL_LN", BuildTable)

bool LnolObjectModel() { return AppSettings.OLMode == 1; }
