// The Google / ACT! program as the shared per-program suites check it.
#pragma once

#include <string>

#include "tests/support/ProgramRow.h"

qb::test::ProgramRow GgactRow();
// The lines of a complete ACT! and Google login in the settings.
std::string GgactLogin();
