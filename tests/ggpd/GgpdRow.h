// The Google / Palm Desktop program as the shared per-program suites check it.
#pragma once

#include <string>

#include "tests/support/ProgramRow.h"

qb::test::ProgramRow GgpdRow();
// The lines of a complete Google login in the settings.
std::string GgpdLogin();
