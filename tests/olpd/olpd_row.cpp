// The Outlook / Palm Desktop program's row of the shared per-program suites.
#include "QuellbrightOLPD/src/AppSettings.h"
#include "QuellbrightOLPD/src/Olpd.h"
#include "tests/olpd/OlpdRow.h"
#include "tests/support/ProgramSuites.h"

using namespace qb::core;

qb::test::ProgramRow OlpdRow() {
    qb::test::ProgramRow r;
    r.name = "QBOLPD";
    r.profile = MakeOlpdProfile;
    r.spec = MakeOlpdSpec;
    r.run = RunOlpd;
    r.settings = {AppSettingsTable, &AppSettings, sizeof AppSettings, ::LoadSettings, ::SaveSettings,
                  "tests/olpd/data/torvane-defaults.ini"};
    return r;
}

INSTANTIATE_TEST_SUITE_P(Olpd, ProgramSettings, ::testing::Values(OlpdRow()), qb::test::RowName);
