// The convergence rule, checked on a filled pair: Sync All with a fixed
// winner leaves every record "same" and nothing new, as the program shows
// it right after the pass and after a fresh start, and what it shows right
// after the pass (counts and lists) is what the fresh start shows; no record
// that was there before is gone; a second Sync All writes nothing (the store
// files keep their bytes); a third start still compares all "same". The
// first broken part, described; "" when the rule holds.
#pragma once

#include <algorithm>
#include <string>

#include "tests/convergence/ConvergencePair.h"

namespace convtest {

inline std::string Written(const int written[kTypes]) {
    std::string s;
    for (int t = 0; t < kTypes; ++t)
        if (written[t]) s += std::string(s.empty() ? "" : ", ") + TypeName(t) + " " + std::to_string(written[t]);
    return s;
}

// The first line in which two texts differ, both ways; "" when they are the
// same.
inline std::string FirstLineDifference(const std::string& before, const std::string& after) {
    size_t a = 0, b = 0;
    while (a < before.size() || b < after.size()) {
        const size_t ea = std::min(before.find('\n', a), before.size());
        const size_t eb = std::min(after.find('\n', b), after.size());
        const std::string la = before.substr(a, ea - a), lb = after.substr(b, eb - b);
        if (la != lb) return "\"" + la + "\" / \"" + lb + "\"";
        a = ea + 1;
        b = eb + 1;
    }
    return "";
}

inline std::string Converges(Pair& pair, int winner) {
    std::string error;
    if (!pair.Load(&error)) return "first start: " + error;
    const Records before[2] = {pair.Snapshot(0), pair.Snapshot(1)};
    int written[kTypes] = {};
    if (!pair.SyncOnce(winner, written, &error)) return "first Sync All: " + error;
    std::string diff = pair.SidesEqual();
    if (!diff.empty()) return "right after the first Sync All: " + diff;
    const std::string shown = pair.Shown();
    if (!pair.Reload(&error)) return "second start: " + error;
    diff = pair.SidesEqual();
    if (!diff.empty()) return "after the first Sync All and a restart: " + diff;
    diff = FirstLineDifference(shown, pair.Shown());
    if (!diff.empty()) return "right after the first Sync All the program showed what a restart does not: " + diff;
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
