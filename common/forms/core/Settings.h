// A table-driven settings engine. Each program keeps its settings in one
// plain record and describes it with a table of rows (INI key, type, member,
// capacity, default); the table's order is the order in which the keys are
// read and written. Run-time-only members simply have no row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

class CxIniUtil;

namespace qb::core {

enum class SettingType : uint8_t {
    Bool,  // one byte holding 0 or 1; read as an integer (non-zero is true), written "0" or "1"
    Int,   // int32, decimal text
    Text,  // NUL-terminated ANSI array; read up to capacity - 1 characters
};

struct SettingDef {
    const char* key;
    SettingType type;
    size_t offset;        // of the member inside the record
    size_t capacity;      // Text: the array's size including the NUL
    int32_t defaultInt;   // Bool and Int
    const char* defaultText;  // Text
};

// Reads every row's key from the section into the record (defaults for
// missing keys). The record is not cleared first: callers zero it when the
// run-time members must start at 0.
void LoadSettings(CxIniUtil& ini, const char* section, void* record, std::span<const SettingDef> table);
// Writes every row's key, in table order.
void SaveSettings(CxIniUtil& ini, const char* section, const void* record, std::span<const SettingDef> table);
// Sets every row's member to its default.
void DefaultSettings(void* record, std::span<const SettingDef> table);

}  // namespace qb::core

// Row builders: QB_SETTING_BOOL(tagAppSettings, ShowWizard, "ShowWizard", 1).
#define QB_SETTING_BOOL(Rec, member, key, def) \
    ::qb::core::SettingDef{key, ::qb::core::SettingType::Bool, offsetof(Rec, member), sizeof(Rec::member), def, nullptr}
#define QB_SETTING_INT(Rec, member, key, def) \
    ::qb::core::SettingDef{key, ::qb::core::SettingType::Int, offsetof(Rec, member), sizeof(Rec::member), def, nullptr}
#define QB_SETTING_TEXT(Rec, member, key, def) \
    ::qb::core::SettingDef{key, ::qb::core::SettingType::Text, offsetof(Rec, member), sizeof(Rec::member), 0, def}
