// The Lotus Notes / Palm Desktop program as the shared per-program suites
// check it.
#pragma once

#include "tests/support/ProgramRow.h"

qb::test::ProgramRow LnpdRow();
