// QBGGPD, the Google / Palm Desktop program, as a pair on the program core:
// its spec (sides, data types, texts), its connectors (the Palm Desktop
// facades and the Google agents) and the composition of its dialogs.
#pragma once

#include "common/forms/PairStart.h"
#include "common/forms/TfmAddrFieldMap.h"
#include "common/forms/core/PairSpec.h"

class QWidget;
class TfmMain;

qb::core::AppProfile MakeGgpdProfile();
// The whole program as data, with its real connectors. Google is the first
// side (the source of mode 1); Palm Desktop is listed left, walked and saved
// first. Contacts and calendar only.
qb::core::PairSpec MakeGgpdSpec();

// The data module, the dialogs, the .NET Framework check and the start-up
// wizard (while ShowWizard is on or the Google login is incomplete).
PairStartSteps GgpdStartSteps();
// The program's run (its PairSpec with the connectors; tests put fakes in).
int RunGgpd(const qb::core::PairSpec& spec, const std::function<void(TfmMain&)>& loop);

// Whether the start-up wizard must show whatever ShowWizard says: the Google
// e-mail or password held in the settings is empty.
bool GgpdLoginMissing();

// Plugs the dialogs into the main window's commands: options, field mapping,
// debug options, about box and the conflict dialog.
void ConnectGgpdDialogs(TfmMain& main);
// Tools > Options: on OK, both sides of every data type whose source changed
// (a Palm Desktop file, or the Google login for all) are loaded again and
// compared.
void ShowGgpdOptions(TfmMain& main);
void ShowGgpdWizard(QWidget* owner);

// The field-mapping dialog: the Palm Desktop page (Google fields into
// PDCustomID1-9) and the Google page (Palm Desktop fields into GGCustomID1-9,
// with the labels GGCustomLabel1-9). A side without its contacts connector
// offers no fields.
TfmAddrFieldMapConfig GgpdFieldMapConfig(bool contacts);
void ShowGgpdFieldMapping(TfmMain& main);
