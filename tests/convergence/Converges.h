// The convergence rule, checked on a filled pair: Sync All with a fixed
// winner leaves every record "same" and nothing new, in memory right after
// the pass and after a fresh start; no record that was there before is gone;
// a second Sync All writes nothing (the store files keep their bytes); a
// third start still compares all "same". The first broken part, described;
// "" when the rule holds.
#pragma once

#include <string>

#include "tests/convergence/ConvergencePair.h"

namespace convtest {

inline std::string Written(const int written[kTypes]) {
    std::string s;
    for (int t = 0; t < kTypes; ++t)
        if (written[t]) s += std::string(s.empty() ? "" : ", ") + TypeName(t) + " " + std::to_string(written[t]);
    return s;
}

inline std::string Converges(Pair& pair, int winner) {
    std::string error;
    if (!pair.Load(&error)) return "first start: " + error;
    const Records before[2] = {pair.Snapshot(0), pair.Snapshot(1)};
    int written[kTypes] = {};
    if (!pair.SyncOnce(winner, written, &error)) return "first Sync All: " + error;
    // What the program shows right after the pass (its managers compared
    // again) is what a fresh start gives.
    std::string diff = pair.SidesEqual();
    if (!diff.empty()) return "right after the first Sync All: " + diff;
    if (!pair.Reload(&error)) return "second start: " + error;
    diff = pair.SidesEqual();
    if (!diff.empty()) return "after the first Sync All and a restart: " + diff;
    for (int s = 0; s < 2; ++s) {
        std::string missing = pair.Missing(before[s]);
        if (!missing.empty()) return "lost: " + missing;
    }
    const auto files = pair.Files();
    if (!pair.SyncOnce(winner, written, &error)) return "second Sync All: " + error;
    if (!Written(written).empty()) return "the second Sync All wrote " + Written(written);
    diff = DiffFiles(files, pair.Files());
    if (!diff.empty()) return "the second Sync All changed a store: " + diff;
    if (!pair.Reload(&error)) return "third start: " + error;
    diff = pair.SidesEqual();
    if (!diff.empty()) return "at the third start: " + diff;
    return "";
}

}  // namespace convtest
