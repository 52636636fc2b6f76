// The settings of the Outlook / Palm Desktop program: one record, read from
// section "Quellbright_OL_PD" of "torvane.ini" at start-up and written back at
// exit; dialogs read and change it in between.
#pragma once

#include <cstdint>
#include <span>

#include "common/forms/core/Settings.h"

struct tagAppSettings {
    uint8_t ShowWizard;
    uint8_t ShowHistory;
    int32_t PageIndex;
    uint8_t ShowColor;
    int32_t DiffColor;
    int32_t NewColor;
    int32_t SameColor;
    int32_t ConfAction;
    uint8_t ActionAlways;
    int32_t AddrSyncMode;
    int32_t DateSyncMode;
    int32_t TaskSyncMode;
    int32_t NoteSyncMode;
    uint8_t AddrSwapName;
    uint8_t AddrEmailOnly;
    int32_t SyncRangeFrom;
    int32_t SyncRangeTo;
    int32_t SyncRangeKind;
    uint8_t SyncAddr;
    uint8_t SyncDate;
    uint8_t SyncTask;
    uint8_t SyncNote;
    char MAPIProfile[256];
    int32_t OLMode;
    int32_t PDAddrUserID;
    int32_t PDDateUserID;
    int32_t PDTaskUserID;
    int32_t PDNoteUserID;
    uint8_t UseAddrFile;
    uint8_t UseDateFile;
    uint8_t UseTaskFile;
    uint8_t UseNoteFile;
    char AddrFileName[256];
    char DateFileName[256];
    char TaskFileName[256];
    char NoteFileName[256];
    uint8_t UseCustomFields;
    int32_t CustomFieldIDs[12];
    uint8_t EnableDebug;
    int32_t LogLevel;
    uint8_t EnableCat;
    uint8_t SubFolder;
    int32_t PDCustomID[9];
    int32_t OLCustomID[9];
    char OLCustomLabel[9][32];
    int32_t GlobalSyncMode;
};

extern tagAppSettings AppSettings;

// The key table, in the order the keys are read and written.
std::span<const qb::core::SettingDef> AppSettingsTable();

// Zeroes the record, then reads every key (defaults for missing ones).
void LoadSettings();
// Writes every key.
void SaveSettings();
