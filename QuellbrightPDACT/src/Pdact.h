// QBPDACT, the Palm Desktop / ACT! program, as a pair on the program core: its
// spec (sides, data types, texts), its connectors (the Palm Desktop facades;
// the ACT! agents) and the composition of its dialogs.
#pragma once

#include <functional>

#include "common/forms/PairStart.h"
#include "common/forms/core/PairSpec.h"

class QWidget;
class TfmMain;
class TfmOption;
class TfmWizard;

qb::core::AppProfile MakePdactProfile();
// The whole program as data, with its real connectors: the classic window
// without a dashboard or Sync All. Palm Desktop is the first side (the
// source of mode 1), listed left, walked and saved first.
qb::core::PairSpec MakePdactSpec();

// The dialogs, the .NET Framework check and the start-up wizard (while
// ShowWizard is on or the ACT! login is incomplete).
PairStartSteps PdactStartSteps();
int RunPdact(const qb::core::PairSpec& spec, const std::function<void(TfmMain&)>& loop);

// Whether the start-up wizard must show whatever ShowWizard says: the ACT!
// database, user or password held in the settings is empty.
bool PdactLoginMissing();

// Plugs the dialogs into the main window's commands: options, debug
// options, about box and the conflict dialog.
void ConnectPdactDialogs(TfmMain& main);
// Tools > Options: the Palm Desktop files (only the contacts take input) and
// the ACT! login with the opportunity switches. On OK a data type whose
// source changed is loaded again, Palm Desktop first (contacts, calendar).
TfmOption* MakePdactOptions(QWidget* owner);
void ShowPdactOptions(TfmMain& main);
// The start-up wizard: the .NET Framework state, the ACT! login and the Palm
// Desktop user, on one page without a debug button.
TfmWizard* MakePdactWizard(QWidget* owner);
