/*
 * Describes the settings of the Outlook / ACT! program as table rows that tie keys to members of
 * one record, and hands the table builder to the macro that defines that record. A small helper
 * turns the Outlook mode into a yes or no.
 */
#include "QuellbrightOLACT/src/AppSettings.h"

namespace {

// The rows in the order the keys are written (a fresh file lists them so).
qb::core::SettingTable BuildTable() {
    using R = tagAppSettings;
    qb::core::SettingTable t;
    qb::core::SharedSettingDefaults defaults;
    defaults.pageIndex = false;
    qb::core::AddViewRows<R>(t, defaults);
    t.Add({
        QB_SETTING_TEXT(R, MAPIProfile, "MAPIProfile", ""),
        QB_SETTING_TEXT(R, PadName, "PadName", ""),
        QB_SETTING_BOOL(R, SaveUser, "SaveUser", 1),
        QB_SETTING_BOOL(R, SavePassword, "SavePassword", 0),
    });
    qb::core::AddDebugRows<R>(t);
    // With the defaults above, SaveUser 1 and SavePassword 0, the user name is kept in the file
    // and the password is not.
    t.Add({
        QB_SETTING_BOOL(R, Opp, "Opp", 1),
        QB_SETTING_BOOL(R, OppNotes, "OppNotes", 1),
        QB_SETTING_BOOL(R, SubFolder, "SubFolder", 0),
        QB_GATED(QB_SETTING_TEXT(R, UserName, "UserName", ""), R, SaveUser),
        QB_GATED(QB_SETTING_SECRET(R, ACTPassword, "ACTPassword"), R, SavePassword),
        QB_SETTING_INT(R, OLMode, "OLMode", 1),
    });
    // The arrays are given as offsets into the record, so they must stay direct members of
    // tagAppSettings.
    qb::core::AddCustomFieldRows(t, "ACT", offsetof(R, ACTCustomID), "OL", offsetof(R, OLCustomID),
                                 offsetof(R, OLCustomLabel));
    return t;
}

}  // namespace

QB_DEFINE_PROGRAM_SETTINGS(tagAppSettings, AppSettings, "Quellbright_OL_ACT", BuildTable)

bool OlactObjectModel() { return AppSettings.OLMode != 2; }
