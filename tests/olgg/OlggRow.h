// The Outlook / Google program as the shared per-program suites check it.
#pragma once

#include <string>

#include "tests/support/ProgramRow.h"

// With the Outlook object model (OLMode 1) or the MAPI agents (2).
qb::test::ProgramRow OlggRow(int olMode = 1);
// The lines of a complete Google login in the settings.
std::string OlggLogin();
