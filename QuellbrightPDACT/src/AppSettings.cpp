#include "QuellbrightPDACT/src/AppSettings.h"

namespace {

// The rows in the order the keys are read; the user name is written after
// the two save switches.
qb::core::SettingTable BuildTable() {
    using R = tagAppSettings;
    qb::core::SettingTable t;
    qb::core::SharedSettingDefaults defaults;
    defaults.pageIndex = false;
    qb::core::AddDisplayRows<R>(t, defaults);
    qb::core::AddPalmStoreRows<R>(t);
    qb::core::AddDebugRows<R>(t);
    t.Add({
        QB_SETTING_TEXT(R, PadName, "PadName", ""),
        QB_WRITE_GATED(QB_SETTING_TEXT(R, UserName, "UserName", ""), R, SaveUser),
        QB_SETTING_BOOL(R, SaveUser, "SaveUser", 1),
        QB_SETTING_BOOL(R, SavePassword, "SavePassword", 0),
        QB_GATED(QB_SETTING_SECRET(R, ACTPassword, "ACTPassword"), R, SavePassword),
        QB_SETTING_BOOL(R, Opp, "Opp", 1),
        QB_SETTING_BOOL(R, OppNotes, "OppNotes", 1),
    });
    t.WriteTogether({"SaveUser", "SavePassword", "UserName"});
    return t;
}

}  // namespace

QB_DEFINE_PROGRAM_SETTINGS(tagAppSettings, AppSettings, "Quellbright_PD_ACT", BuildTable)
