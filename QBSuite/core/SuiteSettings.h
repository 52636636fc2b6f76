// The launcher's settings: the mode of the last pair shown, key "Mode" of
// section "QBSuite" in its own "torvane.ini".
#pragma once

#include <cstdint>
#include <string>

class CxIniUtil;

namespace qb::suite {

constexpr char kSuiteSection[] = "QBSuite";
constexpr char kModeKey[] = "Mode";

// The settings file: "torvane.ini" in the launcher's data folder ("QBSuite"
// below the common data folder, made when missing), or in programFolder
// (ending with '/') when that folder cannot be made.
std::string SuiteSettingsFile(const std::string& programFolder);

// The stored mode, 1 when it is missing, empty, not a number or outside
// 1..10.
int32_t LoadSuiteSettings(CxIniUtil& ini);
// Writes the mode as decimal text.
bool SaveSuiteSettings(CxIniUtil& ini, int32_t mode);

}  // namespace qb::suite
