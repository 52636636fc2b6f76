/*
 * Adds the custom-field rows to a settings table and moves a whole settings record to or from its
 * section of the settings file, with the table describing the record's members.
 */
#include "common/forms/core/SettingRows.h"

#include <cstring>
#include <string>
#include <vector>

#include "common/forms/core/AppGlobals.h"

namespace qb::core {

void AddCustomFieldRows(SettingTable& t, const char* first, size_t firstIDs, const char* second, size_t secondIDs,
                        size_t secondLabels, const CustomFieldRowsShape& shape) {
    const std::string f(first), s(second);
    t.Family((f + "CustomID").c_str(), shape.firstCount, SettingType::Int, firstIDs, sizeof(int32_t), sizeof(int32_t));
    t.Family((s + "CustomID").c_str(), 9, SettingType::Int, secondIDs, sizeof(int32_t), sizeof(int32_t));
    // Labels lie back to back in 32-byte slots, so the third starts 64 bytes after secondLabels.
    t.Family((s + "CustomLabel").c_str(), 9, SettingType::Text, secondLabels, 32, 32, 0, shape.labelPrefix);
}

void LoadProgramSettings(const char* section, void* record, size_t size, std::span<const SettingDef> table) {
    // Clears before the accessor check, so without an accessor even ShowWizard, whose row defaults
    // to 1, ends up 0. The record must be plain data.
    std::memset(record, 0, size);
    if (CxIniUtil* ini = AppIni()) LoadSettings(*ini, section, record, table);
}

void SaveProgramSettings(const char* section, const void* record, std::span<const SettingDef> table) {
    if (CxIniUtil* ini = AppIni()) SaveSettings(*ini, section, record, table);
}

// The SaveSettings that QB_DEFINE_PROGRAM_SETTINGS defines comes here, since it passes the table
// itself, not its rows.
void SaveProgramSettings(const char* section, const void* record, const SettingTable& table) {
    const std::vector<const char*> order = table.WriteOrder();
    if (CxIniUtil* ini = AppIni()) SaveSettings(*ini, section, record, table.Rows(), order);
}

}  // namespace qb::core
