// QBLNPD, the Lotus Notes / Palm Desktop program, as a pair on the program
// core: its pair spec (sides, data types, texts), its connectors (the Palm
// Desktop facades and the Lotus Notes agents) and the composition of its
// dialogs.
#pragma once

#include "common/forms/PairStart.h"
#include "common/forms/core/PairSpec.h"

class QWidget;
class TfmMain;
class TfmOption;
class TfmWizard;

qb::core::AppProfile MakeLnpdProfile();
// The whole program as data, with its real connectors. Palm Desktop is the
// first side (the source of mode 1) and is listed left; contacts, calendar
// and tasks in the classic window without a dashboard and without Sync All.
qb::core::PairSpec MakeLnpdSpec();

// The data module, the dialogs and the start-up wizard (while ShowWizard is
// on, or the Notes login misses what it needs).
PairStartSteps LnpdStartSteps();
// The program's run (its PairSpec with the connectors; tests put fakes in).
int RunLnpd(const qb::core::PairSpec& spec, const std::function<void(TfmMain&)>& loop);

// Whether the wizard must show whatever ShowWizard says: no address book is
// named, or the Notes login needs a password and none is held.
bool LnpdLoginMissing();

// Plugs the dialogs into the main window's commands: options, debug
// options, about box and the conflict dialog.
void ConnectLnpdDialogs(TfmMain& main);
// Tools > Options and the pages' Options buttons. The dialog, filled (the
// tests drive it), and its run: on OK every data type whose source changed
// is loaded again and compared.
TfmOption* MakeLnpdOptions(QWidget* owner);
void ShowLnpdOptions(TfmMain& main);
// The one-page start-up wizard: the Notes connection and the Palm Desktop
// user; only OK stores.
TfmWizard* MakeLnpdWizard(QWidget* owner);
void ShowLnpdWizard(QWidget* owner);
