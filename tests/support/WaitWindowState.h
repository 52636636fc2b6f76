// What the wait window shows at this moment, for tests that check it around
// loads and submits.
#pragma once

#include <string>

#include "common/widgets/CxCommWaitWindow.h"

namespace qb::test {

// "<message>|<status file>", or "no wait window".
inline std::string WaitWindowState() {
    CxCommWaitWindow* w = CxCommWaitWindow::Current();
    if (!w) return "no wait window";
    CxCommWaitWindow::Snapshot s = w->Take();
    return s.message + "|" + s.statusFile;
}

}  // namespace qb::test
