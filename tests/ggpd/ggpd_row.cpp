// The Google / Palm Desktop program's row of the shared per-program suites.
#include "QuellbrightGGPD/src/AppSettings.h"
#include "QuellbrightGGPD/src/Ggpd.h"
#include "tests/ggpd/GgpdRow.h"
#include "tests/support/ProgramSuites.h"

using namespace qb::core;

qb::test::ProgramRow GgpdRow() {
    qb::test::ProgramRow r;
    r.name = "QBGGPD";
    r.profile = MakeGgpdProfile;
    r.spec = MakeGgpdSpec;
    r.run = RunGgpd;
    r.settings = {AppSettingsTable, &AppSettings, sizeof AppSettings, ::LoadSettings, ::SaveSettings,
                  "tests/ggpd/data/torvane-defaults.ini"};
    return r;
}

INSTANTIATE_TEST_SUITE_P(Ggpd, ProgramSettings, ::testing::Values(GgpdRow()), qb::test::RowName);
