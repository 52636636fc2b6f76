// The rows of the settings table that the sync programs share, written once:
// each program's record holds the member groups below (QB_VIEW_SETTINGS ...),
// and its table adds the matching row groups in the order it keeps its keys.
// Also the program's AppSettingsTable, LoadSettings and SaveSettings over the
// program-wide settings file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/forms/core/Settings.h"

// The member groups of a program's settings record.
#define QB_VIEW_SETTINGS                                                                                  \
    uint8_t ShowWizard;                                                                                   \
    uint8_t ShowHistory;                                                                                  \
    int32_t PageIndex;                                                                                    \
    int32_t AddrSyncMode, DateSyncMode, TaskSyncMode, NoteSyncMode;                                       \
    uint8_t ShowColor;                                                                                    \
    int32_t DiffColor, SameColor, NewColor;                                                               \
    int32_t ConfAction;                                                                                   \
    uint8_t ActionAlways;                                                                                 \
    uint8_t AddrSwapName;                                                                                 \
    uint8_t AddrEmailOnly;                                                                                \
    uint8_t SyncAddr, SyncDate, SyncTask, SyncNote
#define QB_PALM_STORE_SETTINGS                                                                            \
    int32_t PDAddrUserID, PDDateUserID, PDTaskUserID, PDNoteUserID;                                       \
    uint8_t UseAddrFile, UseDateFile, UseTaskFile, UseNoteFile;                                           \
    char AddrFileName[256], DateFileName[256], TaskFileName[256], NoteFileName[256]
#define QB_DEBUG_SETTINGS                                                                                 \
    uint8_t EnableDebug;                                                                                  \
    int32_t LogLevel
// Lotus Notes: the program file, the server and the user, whether the user
// name and the password are kept in the file, whether the databases need the
// password, the local address book, the mail database (calendar and tasks),
// the notebook database (notes), the password (plain in memory, 63
// characters) and the user ID file. A program without notes keeps
// LNNoteName empty and has no row for it.
#define QB_NOTES_SETTINGS                                                                                 \
    char LNAppName[256];                                                                                  \
    char LNServerName[64];                                                                                \
    char LNUserName[64];                                                                                  \
    uint8_t LNSaveUser, LNSavePassword, LNNeedPassword;                                                   \
    char LNAddrName[256], LNDateName[256], LNNoteName[256];                                               \
    char LNPassword[64];                                                                                  \
    char LNIDFile[256]
// Run-time only (no rows): the calendar range of the calendar page's buttons
// and the dashboard's global mode.
#define QB_RUN_SETTINGS int32_t SyncRangeKind, SyncRangeFrom, SyncRangeTo, GlobalSyncMode

// Declares the program's settings record and its AppSettingsTable (the key
// table, in the order the keys are read), LoadSettings (zeroes the record,
// then reads every key, defaults for missing ones) and SaveSettings (writes
// every key, in the table's write order).
#define QB_DECLARE_PROGRAM_SETTINGS(Record, record)                                                       \
    extern Record record;                                                                                 \
    std::span<const ::qb::core::SettingDef> AppSettingsTable();                                           \
    void LoadSettings();                                                                                  \
    void SaveSettings()

// Defines them over the program's section and the function that builds its
// table.
#define QB_DEFINE_PROGRAM_SETTINGS(Record, record, section, buildTable)                                  \
    Record record;                                                                                        \
    namespace {                                                                                           \
    const ::qb::core::SettingTable& ProgramSettingTable() {                                               \
        static const ::qb::core::SettingTable table = buildTable();                                       \
        return table;                                                                                     \
    }                                                                                                     \
    }                                                                                                     \
    std::span<const ::qb::core::SettingDef> AppSettingsTable() { return ProgramSettingTable().Rows(); }   \
    void LoadSettings() {                                                                                 \
        ::qb::core::LoadProgramSettings(section, &record, sizeof record, AppSettingsTable());             \
    }                                                                                                     \
    void SaveSettings() { ::qb::core::SaveProgramSettings(section, &record, ProgramSettingTable()); }

namespace qb::core {

// Defaults that differ between programs, and the shared rows a program
// lacks.
struct SharedSettingDefaults {
    int32_t syncMode = 1;                 // AddrSyncMode ... NoteSyncMode
    uint8_t syncType[4] = {1, 1, 1, 1};   // SyncAddr, SyncDate, SyncTask, SyncNote
    bool pageIndex = true;                // the PageIndex row (a program that does not keep its page has none)
    bool taskNoteModes = true;            // the TaskSyncMode and NoteSyncMode rows
};

// ShowWizard, ShowHistory, PageIndex, the four sync modes, ShowColor and the
// three colours, ConfAction, ActionAlways, AddrSwapName, AddrEmailOnly and the
// four data-type switches.
template <class R>
void AddViewRows(SettingTable& t, const SharedSettingDefaults& d);

// The same without the data-type switches (a program that keeps other rows
// before them, or has none: AddSyncSwitchRows).
template <class R>
void AddDisplayRows(SettingTable& t, const SharedSettingDefaults& d) {
    t.Add({
        QB_SETTING_BOOL(R, ShowWizard, "ShowWizard", 1),
        QB_SETTING_BOOL(R, ShowHistory, "ShowHistory", 1),
    });
    if (d.pageIndex) t.Add(QB_SETTING_INT(R, PageIndex, "PageIndex", 0));
    t.Add({
        QB_SETTING_INT(R, AddrSyncMode, "AddrSyncMode", d.syncMode),
        QB_SETTING_INT(R, DateSyncMode, "DateSyncMode", d.syncMode),
    });
    if (d.taskNoteModes)
        t.Add({
            QB_SETTING_INT(R, TaskSyncMode, "TaskSyncMode", d.syncMode),
            QB_SETTING_INT(R, NoteSyncMode, "NoteSyncMode", d.syncMode),
        });
    t.Add({
        QB_SETTING_BOOL(R, ShowColor, "ShowColor", 1),
        QB_SETTING_INT(R, DiffColor, "DiffColor", 0xFF0000),
        QB_SETTING_INT(R, SameColor, "SameColor", 0),
        QB_SETTING_INT(R, NewColor, "NewColor", 0x8000),
        QB_SETTING_INT(R, ConfAction, "ConfAction", 3),
        QB_SETTING_BOOL(R, ActionAlways, "ActionAlways", 0),
        QB_SETTING_BOOL(R, AddrSwapName, "AddrSwapName", 0),
        QB_SETTING_BOOL(R, AddrEmailOnly, "AddrEmailOnly", 0),
    });
}

// SyncAddr, SyncDate, SyncTask, SyncNote.
template <class R>
void AddSyncSwitchRows(SettingTable& t, const SharedSettingDefaults& d) {
    t.Add({
        QB_SETTING_BOOL(R, SyncAddr, "SyncAddr", d.syncType[0]),
        QB_SETTING_BOOL(R, SyncDate, "SyncDate", d.syncType[1]),
        QB_SETTING_BOOL(R, SyncTask, "SyncTask", d.syncType[2]),
        QB_SETTING_BOOL(R, SyncNote, "SyncNote", d.syncType[3]),
    });
}

template <class R>
void AddViewRows(SettingTable& t, const SharedSettingDefaults& d) {
    AddDisplayRows<R>(t, d);
    AddSyncSwitchRows<R>(t, d);
}

// The Palm Desktop user of each data type and the stores chosen by file name:
// PDAddrUserID ... PDNoteUserID, UseAddrFile ... UseNoteFile, AddrFileName ...
// NoteFileName.
template <class R>
void AddPalmStoreRows(SettingTable& t) {
    t.Add({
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
    });
}

// EnableDebug and LogLevel.
template <class R>
void AddDebugRows(SettingTable& t) {
    t.Add({
        QB_SETTING_BOOL(R, EnableDebug, "EnableDebug", 0),
        QB_SETTING_INT(R, LogLevel, "LogLevel", 3),
    });
}

// The Lotus Notes rows, in the order the keys are read: LNAppName,
// LNServerName, LNUserName (always read, written empty while LNSaveUser is
// off: the name typed in is used for the run only), LNSaveUser,
// LNSavePassword, LNNeedPassword, LNAddrName, LNDateName, LNNoteName (only
// when the program has notes), LNPassword (kept protected, only while
// LNSavePassword is on) and LNIDFile.
template <class R>
void AddNotesRows(SettingTable& t, bool notebook) {
    t.Add({
        QB_SETTING_TEXT(R, LNAppName, "LNAppName", ""),
        QB_SETTING_TEXT(R, LNServerName, "LNServerName", ""),
        QB_WRITE_GATED(QB_SETTING_TEXT(R, LNUserName, "LNUserName", ""), R, LNSaveUser),
        QB_SETTING_BOOL(R, LNSaveUser, "LNSaveUser", 1),
        QB_SETTING_BOOL(R, LNSavePassword, "LNSavePassword", 0),
        QB_SETTING_BOOL(R, LNNeedPassword, "LNNeedPassword", 0),
        QB_SETTING_TEXT(R, LNAddrName, "LNAddrName", ""),
        QB_SETTING_TEXT(R, LNDateName, "LNDateName", ""),
    });
    if (notebook) t.Add(QB_SETTING_TEXT(R, LNNoteName, "LNNoteName", ""));
    t.Add({
        QB_GATED(QB_SETTING_SECRET(R, LNPassword, "LNPassword"), R, LNSavePassword),
        QB_SETTING_TEXT(R, LNIDFile, "LNIDFile", ""),
    });
}

// How many custom fields the first PIM of a pair maps, and the default of
// the second PIM's labels ("Custom " gives "Custom 1" ...; null: empty).
struct CustomFieldRowsShape {
    int firstCount = 9;
    const char* labelPrefix = "Custom ";
};

// The custom field mapping of a pair: the field of the second PIM that feeds
// each of the first PIM's nine custom fields (<first>CustomID1-9), the
// reverse (<second>CustomID1-9), and the labels of the second PIM's custom
// fields (<second>CustomLabel1-9, 32 bytes each, "Custom 1" ... by default):
// e.g. "PD", "GG" over the members PDCustomID, GGCustomID, GGCustomLabel.
void AddCustomFieldRows(SettingTable& t, const char* first, size_t firstIDs, const char* second, size_t secondIDs,
                        size_t secondLabels, const CustomFieldRowsShape& shape = {});

// The program's settings record from its section of the program-wide
// settings file (AppIni): zeroed first (the run-time members start at 0),
// then every row read. Nothing is read while there is no settings file
// accessor.
void LoadProgramSettings(const char* section, void* record, size_t size, std::span<const SettingDef> table);
// Every row written into the section (in table order; with a table, in its
// write order).
void SaveProgramSettings(const char* section, const void* record, std::span<const SettingDef> table);
void SaveProgramSettings(const char* section, const void* record, const SettingTable& table);

}  // namespace qb::core
