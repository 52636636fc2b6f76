// QBOLACT, the Outlook / ACT! program, as a pair on the program core: its spec
// (sides, data types, texts), its connectors (the Outlook object model or the
// MAPI agents by OLMode; the ACT! agents) and the composition of its dialogs.
#pragma once

#include "common/forms/PairStart.h"
#include "common/forms/TfmAddrFieldMap.h"
#include "common/forms/core/PairSpec.h"

class QWidget;
class TfmMain;

qb::core::AppProfile MakeOlactProfile();
// The whole program as data, with its real connectors. Outlook is the first
// side (the source of mode 1), listed left and walked first; ACT! is
// submitted to first.
qb::core::PairSpec MakeOlactSpec();

// The dialogs, the .NET Framework check and the start-up wizard (while
// ShowWizard is on or the ACT! login is incomplete).
PairStartSteps OlactStartSteps();
// The program's run (its PairSpec with the connectors; tests put fakes in).
int RunOlact(const qb::core::PairSpec& spec, const std::function<void(TfmMain&)>& loop);

// Whether the start-up wizard must show whatever ShowWizard says: the ACT!
// database, user or password held in the settings is empty.
bool OlactLoginMissing();

// Plugs the dialogs into the main window's commands: options, field mapping,
// debug options, about box and the conflict dialog.
void ConnectOlactDialogs(TfmMain& main);
// Tools > Options: on OK, a changed ACT! login loads every ACT! side again
// (contacts, calendar, tasks, notes) and compares; changed opportunity
// switches load the ACT! tasks again.
void ShowOlactOptions(TfmMain& main);
void ShowOlactWizard(QWidget* owner);

// The field-mapping dialog: the ACT! page (Outlook fields into the ACT! user
// fields, ACTCustomID1-9) and the Outlook page (ACT! fields into Outlook
// Custom 1-9, OLCustomID1-9, with the labels OLCustomLabel1-9). A side without
// its contacts connector offers no fields; in MAPI mode the Outlook fields are
// not offered and their stored choices are kept.
TfmAddrFieldMapConfig OlactFieldMapConfig(bool actContacts, bool outlookObjectModel);
void ShowOlactFieldMapping(TfmMain& main);
