// The Outlook / ACT! program's row of the shared per-program suites.
#include "QuellbrightOLACT/src/AppSettings.h"
#include "QuellbrightOLACT/src/Olact.h"
#include "tests/olact/OlactRow.h"
#include "tests/support/ProgramSuites.h"

using namespace qb::core;

qb::test::ProgramRow OlactRow() {
    qb::test::ProgramRow r;
    r.name = "QBOLACT";
    r.profile = MakeOlactProfile;
    r.spec = MakeOlactSpec;
    r.run = RunOlact;
    r.settings = {AppSettingsTable, &AppSettings, sizeof AppSettings, ::LoadSettings, ::SaveSettings,
                  "tests/olact/data/torvane-defaults.ini"};
    return r;
}

INSTANTIATE_TEST_SUITE_P(Olact, ProgramSettings, ::testing::Values(OlactRow()), qb::test::RowName);
