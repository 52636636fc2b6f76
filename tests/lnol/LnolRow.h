// The Lotus Notes / Outlook program as the shared per-program suites check it.
#pragma once

#include <string>

#include "tests/support/ProgramRow.h"

// With the Outlook object model (OLMode 1) or the MAPI agents (2).
qb::test::ProgramRow LnolRow(int olMode = 1);
// The lines of a complete Notes set-up in the settings (no password needed).
std::string LnolLogin();
