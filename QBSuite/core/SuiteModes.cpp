/*
 * Holds the launcher's constant tables of applications and pairs, with the lookups over them.
 * Applications are found by id, modes by number or by their two ids. The rows handed out are
 * static, so callers may keep pointers to them. Access by mode number goes through ClampMode,
 * which is why ModeRow and ProgramFile accept any integer.
 */
#include "QBSuite/core/SuiteModes.h"

#ifndef QB_PROGRAM_SUFFIX
#define QB_PROGRAM_SUFFIX ""
#endif

namespace qb::suite {
namespace {

constexpr SuiteApp kApps[kAppCount] = {
    {"Microsoft Outlook", kAppOutlook},
    {"Palm Desktop", kAppPalmDesktop},
    {"Google Apps", kAppGoogle},
    {"Sage ACT!", kAppACT},
    {"Lotus Notes", kAppLotusNotes},
};

// Row i must hold mode i + 1, because ModeRow indexes by number. In modes 1 and 9 the window's
// order differs from the name's, with Palm Desktop as Application 1.
constexpr SuiteMode kModes[kModeCount] = {
    {1, "Outlook and Palm Desktop", kAppOutlook, kAppPalmDesktop, kAppPalmDesktop, kAppOutlook, "QBOLPD", "imgOLPD"},
    {2, "Palm Desktop and Google", kAppPalmDesktop, kAppGoogle, kAppPalmDesktop, kAppGoogle, "QBGGPD", "imgGGPD"},
    {3, "Outlook and Google", kAppOutlook, kAppGoogle, kAppOutlook, kAppGoogle, "QBOLGG", "imgOLGG"},
    {4, "Palm Desktop and ACT!", kAppPalmDesktop, kAppACT, kAppPalmDesktop, kAppACT, "QBPDACT", "imgPDACT"},
    {5, "Outlook and ACT!", kAppOutlook, kAppACT, kAppOutlook, kAppACT, "QBOLACT", "imgOLACT"},
    {6, "Google and ACT!", kAppGoogle, kAppACT, kAppGoogle, kAppACT, "QBGGACT", "imgGGACT"},
    {7, "Lotus Notes and ACT!", kAppLotusNotes, kAppACT, kAppLotusNotes, kAppACT, "QBLNACT", "imgLNACT"},
    {8, "Lotus Notes and Google", kAppLotusNotes, kAppGoogle, kAppLotusNotes, kAppGoogle, "QBLNGG", "imgLNGG"},
    {9, "Lotus Notes and Palm Desktop", kAppLotusNotes, kAppPalmDesktop, kAppPalmDesktop, kAppLotusNotes, "QBLNPD",
     "imgLNPD"},
    {10, "Lotus Notes and Outlook", kAppLotusNotes, kAppOutlook, kAppLotusNotes, kAppOutlook, "QBLNOL", "imgLNOL"},
};

}  // namespace

const SuiteApp* SuiteApps() { return kApps; }

const SuiteApp* FindSuiteApp(int32_t id) {
    for (const SuiteApp& app : kApps) {
        if (app.id == id) return &app;
    }
    return nullptr;
}

const SuiteMode* SuiteModes() { return kModes; }

// Mode 4 reads kModes[3]; 0 and 11 are both clamped to 1 and read kModes[0].
const SuiteMode& ModeRow(int32_t mode) { return kModes[ClampMode(mode) - kFirstMode]; }

// Either order matches: (3, 1) and (1, 3) both give mode 3.
int32_t ModeOfApps(int32_t a, int32_t b) {
    for (const SuiteMode& row : kModes) {
        if ((row.first == a && row.second == b) || (row.first == b && row.second == a)) return row.mode;
    }
    return 0;
}

int32_t ClampMode(int32_t stored) { return stored < kFirstMode || stored > kLastMode ? kFirstMode : stored; }

std::string ProgramFile(int32_t mode) { return std::string(ModeRow(mode).program) + QB_PROGRAM_SUFFIX; }

}  // namespace qb::suite
