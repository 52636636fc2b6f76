/*
 * Ties the members of the settings record to their keys, types and defaults in one table.
 * BuildTable adds the rows group by group, and the macro at the end joins that table to the global
 * AppSettings and its ini section.
 */
#include "QuellbrightOLPD/src/AppSettings.h"

#include "common/forms/core/SettingRows.h"

namespace {

qb::core::SettingTable BuildTable() {
    using R = tagAppSettings;
    qb::core::SettingTable t;
    qb::core::AddViewRows<R>(t, {});
    t.Add({
        QB_SETTING_TEXT(R, MAPIProfile, "MAPIProfile", ""),
        QB_SETTING_INT(R, OLMode, "OLMode", 1),
    });
    qb::core::AddPalmStoreRows<R>(t);
    qb::core::AddDebugRows<R>(t);
    t.Add({
        QB_SETTING_BOOL(R, EnableCat, "EnableCat", 1),
        QB_SETTING_BOOL(R, SubFolder, "SubFolder", 0),
    });
    qb::core::AddCustomFieldRows(t, "PD", offsetof(R, PDCustomID), "OL", offsetof(R, OLCustomID),
                                 offsetof(R, OLCustomLabel));
    return t;
}

}  // namespace

QB_DEFINE_PROGRAM_SETTINGS(tagAppSettings, AppSettings, "Quellbright_OL_PD", BuildTable)
