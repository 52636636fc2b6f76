// The Outlook / ACT! program as the shared per-program suites check it.
#pragma once

#include <string>

#include "tests/support/ProgramRow.h"

// With the Outlook object model (OLMode 1) or the MAPI agents (2).
qb::test::ProgramRow OlactRow(int olMode = 1);
// The lines of a complete ACT! login in the settings.
std::string OlactLogin();
