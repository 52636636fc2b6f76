#include "QuellbrightOLPD/src/AppSettings.h"

#include <cstring>

#include "common/forms/core/AppGlobals.h"
#include "common/misc/CxIniUtil.h"

tagAppSettings AppSettings;

namespace {

const char* const kSection = "Quellbright_OL_PD";

qb::core::SettingTable BuildTable() {
    using R = tagAppSettings;
    using qb::core::SettingType;
    qb::core::SettingTable t;
    t.Add({
        QB_SETTING_BOOL(R, ShowWizard, "ShowWizard", 1),
        QB_SETTING_BOOL(R, ShowHistory, "ShowHistory", 1),
        QB_SETTING_INT(R, PageIndex, "PageIndex", 0),
        QB_SETTING_INT(R, AddrSyncMode, "AddrSyncMode", 1),
        QB_SETTING_INT(R, DateSyncMode, "DateSyncMode", 1),
        QB_SETTING_INT(R, TaskSyncMode, "TaskSyncMode", 1),
        QB_SETTING_INT(R, NoteSyncMode, "NoteSyncMode", 1),
        QB_SETTING_BOOL(R, ShowColor, "ShowColor", 1),
        QB_SETTING_INT(R, DiffColor, "DiffColor", 0xFF0000),
        QB_SETTING_INT(R, SameColor, "SameColor", 0),
        QB_SETTING_INT(R, NewColor, "NewColor", 0x8000),
        QB_SETTING_INT(R, ConfAction, "ConfAction", 3),
        QB_SETTING_BOOL(R, ActionAlways, "ActionAlways", 0),
        QB_SETTING_BOOL(R, AddrSwapName, "AddrSwapName", 0),
        QB_SETTING_BOOL(R, AddrEmailOnly, "AddrEmailOnly", 0),
        QB_SETTING_BOOL(R, SyncAddr, "SyncAddr", 1),
        QB_SETTING_BOOL(R, SyncDate, "SyncDate", 1),
        QB_SETTING_BOOL(R, SyncTask, "SyncTask", 1),
        QB_SETTING_BOOL(R, SyncNote, "SyncNote", 1),
        QB_SETTING_TEXT(R, MAPIProfile, "MAPIProfile", ""),
        QB_SETTING_INT(R, OLMode, "OLMode", 1),
        QB_SETTING_INT(R, PDAddrUserID, "PDAddrUserID", 0),
        QB_SETTING_INT(R, PDDateUserID, "PDDateUserID", 0),
        QB_SETTING_INT(R, PDTaskUserID, "PDTaskUserID", 0),
        QB_SETTING_INT(R, PDNoteUserID, "PDNoteUserID", 0),
        QB_SETTING_BOOL(R, UseAddrFile, "UseAddrFile", 0),
        QB_SETTING_BOOL(R, UseDateFile, "UseDateFile", 0),
        QB_SETTING_BOOL(R, UseTaskFile, "UseTaskFile", 0),
        QB_SETTING_BOOL(R, UseNoteFile, "UseNoteFile", 0),
        QB_SETTING_TEXT(R, AddrFileName, "AddrFileName", ""),
        QB_SETTING_TEXT(R, DateFileName, "DateFileName", ""),
        QB_SETTING_TEXT(R, TaskFileName, "TaskFileName", ""),
        QB_SETTING_TEXT(R, NoteFileName, "NoteFileName", ""),
        QB_SETTING_BOOL(R, EnableDebug, "EnableDebug", 0),
        QB_SETTING_INT(R, LogLevel, "LogLevel", 3),
        QB_SETTING_BOOL(R, EnableCat, "EnableCat", 1),
        QB_SETTING_BOOL(R, SubFolder, "SubFolder", 0),
    });
    t.Family("PDCustomID", 9, SettingType::Int, offsetof(R, PDCustomID), sizeof(int32_t), sizeof(int32_t));
    t.Family("OLCustomID", 9, SettingType::Int, offsetof(R, OLCustomID), sizeof(int32_t), sizeof(int32_t));
    t.Family("OLCustomLabel", 9, SettingType::Text, offsetof(R, OLCustomLabel), 32, 32, 0, "Custom ");
    return t;
}

}  // namespace

std::span<const qb::core::SettingDef> AppSettingsTable() {
    static const qb::core::SettingTable table = BuildTable();
    return table.Rows();
}

void LoadSettings() {
    std::memset(&AppSettings, 0, sizeof AppSettings);
    if (CxIniUtil* ini = qb::core::AppIni()) qb::core::LoadSettings(*ini, kSection, &AppSettings, AppSettingsTable());
}

void SaveSettings() {
    if (CxIniUtil* ini = qb::core::AppIni()) qb::core::SaveSettings(*ini, kSection, &AppSettings, AppSettingsTable());
}
