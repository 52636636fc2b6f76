// QBGGACT, the Google / ACT! program, as a pair on the program core: its
// pair spec (sides, data types, texts), its connectors (the Google and the
// ACT! agents) and the composition of its dialogs.
#pragma once

#include "common/forms/PairStart.h"
#include "common/forms/TfmAddrFieldMap.h"
#include "common/forms/core/PairSpec.h"

class QWidget;
class TfmMain;
class TfmWizard;

// The application's title names ACT! first ("Quellbright for ACT! and
// Google"); the main window's caption names Google first.
qb::core::AppProfile MakeGgactProfile();
// The whole program as data, with its real connectors. Google is the first
// side (the source of mode 1), listed left and walked first. Contacts and
// calendar only.
qb::core::PairSpec MakeGgactSpec();

// The dialogs, the .NET Framework check and the start-up wizard (while
// ShowWizard is on or a login is incomplete).
PairStartSteps GgactStartSteps();
// The program's run (its PairSpec with the connectors; tests put fakes in).
int RunGgact(const qb::core::PairSpec& spec, const std::function<void(TfmMain&)>& loop);

// Whether the start-up wizard must show whatever ShowWizard says: the ACT!
// database, user or password, the Google e-mail or password is empty.
bool GgactLoginMissing();

// Plugs the dialogs into the main window's commands: options, field mapping,
// debug options, about box and the conflict dialog.
void ConnectGgactDialogs(TfmMain& main);
// Tools > Options: the ACT! and the Google login on one page; a changed login
// loads that side of every data type again.
void ShowGgactOptions(TfmMain& main);
// The one-page start-up wizard: the ACT! login, the Google login, the .NET
// Framework and the two data types, asking at most one question per OK
// (database, user, then e-mail); made, not shown.
TfmWizard* MakeGgactWizard(QWidget* owner);

// The field-mapping dialog: the ACT! page, shown first (Google fields into the
// ten ACT! custom fields, ACTCustomID1-10), and the Google page, shown but
// disabled (ACT! fields into the Google custom fields, GGCustomID1-9; its
// label button does nothing). A side without its contacts connector offers
// no fields.
TfmAddrFieldMapConfig GgactFieldMapConfig(bool contacts);
void ShowGgactFieldMapping(TfmMain& main);
