// The launcher's applications and modes. A mode names one pair of
// applications (in either order) and the sync program that serves it.
#pragma once

#include <cstdint>
#include <string>

namespace qb::suite {

// Application ids.
constexpr int32_t kAppOutlook = 1;
constexpr int32_t kAppPalmDesktop = 2;
constexpr int32_t kAppGoogle = 3;
constexpr int32_t kAppACT = 4;
constexpr int32_t kAppLotusNotes = 5;

struct SuiteApp {
    char name[32];  // at most 31 characters
    int32_t id;
};

// The five applications in list order.
constexpr int kAppCount = 5;
const SuiteApp* SuiteApps();
// The row of an id; null for an id not in the table.
const SuiteApp* FindSuiteApp(int32_t id);

struct SuiteMode {
    int32_t mode;
    const char* pair;     // "Outlook and Palm Desktop"
    int32_t first;        // the pair in the order of its name (as its picture shows it)
    int32_t second;
    int32_t app1;         // the pair the window shows for the mode (Application 1, 2)
    int32_t app2;
    const char* program;  // the program's name without the platform's suffix
    const char* picture;  // the name of the pair's picture
};

constexpr int32_t kFirstMode = 1;
constexpr int32_t kLastMode = 10;
constexpr int kModeCount = 10;
// The ten modes in order (row i is mode i + 1).
const SuiteMode* SuiteModes();
// The row of a mode; any value outside 1..10 gives the row of mode 1.
const SuiteMode& ModeRow(int32_t mode);

// The mode of an unordered pair of application ids; 0 when the two ids make
// no pair of the table (the same id twice, an unknown id).
int32_t ModeOfApps(int32_t a, int32_t b);

// A stored mode as the launcher uses it: 1 to 10, anything else 1.
int32_t ClampMode(int32_t stored);

// The file name of the mode's program as it lies in the launcher's folder
// (any mode outside 1..10 gives mode 1's program).
std::string ProgramFile(int32_t mode);

}  // namespace qb::suite
