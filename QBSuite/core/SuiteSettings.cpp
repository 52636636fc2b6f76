/*
 * Chooses where the launcher's mode is stored, and reads and writes it. The range is enforced on
 * loading only: a stored 42 comes back as 1, while saving writes the number it is given.
 */
#include "QBSuite/core/SuiteSettings.h"

#include "QBSuite/core/SuiteModes.h"
#include "common/misc/AppData.h"
#include "common/misc/CxIniUtil.h"

namespace qb::suite {

std::string SuiteSettingsFile(const std::string& programFolder) {
    SetAppSection(kSuiteSection);
    char folder[MAX_PATH] = "";
    if (GetAppDataDir(folder, sizeof folder)) return std::string(folder) + "torvane.ini";
    return programFolder + "torvane.ini";
}

int32_t LoadSuiteSettings(CxIniUtil& ini) { return ClampMode(ini.GetInt(kSuiteSection, kModeKey, kFirstMode)); }

bool SaveSuiteSettings(CxIniUtil& ini, int32_t mode) { return ini.WriteInt(kSuiteSection, kModeKey, mode); }

}  // namespace qb::suite
