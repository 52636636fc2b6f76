// QBLNOL, the Lotus Notes / Outlook program, as a pair on the program core:
// its pair spec (sides, data types, texts), its connectors (the Notes agents;
// the Outlook object model or the MAPI agents by OLMode) and the composition
// of its dialogs.
#pragma once

#include <functional>

#include "common/forms/PairStart.h"
#include "common/forms/TfmAddrFieldMap.h"
#include "common/forms/core/PairSpec.h"

class QWidget;
class TfmMain;
class TfmWizard;

qb::core::AppProfile MakeLnolProfile();
// The whole program as data, with its real connectors. Lotus Notes is the
// first side (the source of mode 1, the winner of conflict action 1);
// Outlook is listed left and walked first; Notes is submitted to first. The
// radios and combos list the modes 2, 1, 3.
qb::core::PairSpec MakeLnolSpec();

// The dialogs and the start-up wizard (while ShowWizard is on, the address
// book is not named, or the databases need a password that is not there).
PairStartSteps LnolStartSteps();
// The program's run (its PairSpec with the connectors; tests put fakes in).
int RunLnol(const qb::core::PairSpec& spec, const std::function<void(TfmMain&)>& loop);

// Whether the start-up wizard must show whatever ShowWizard says.
bool LnolWizardMustShow();

// Plugs the dialogs into the main window's commands: options, File > Show
// Wizard, field mapping, debug options, about box and the conflict dialog.
void ConnectLnolDialogs(TfmMain& main);
// Tools > Options: the view settings, Outlook sub-folders, the conflict rule
// and the Notes connection; another Notes account or database loads the
// Notes side of every active data type again (the window's login rule).
void ShowLnolOptions(TfmMain& main);
// The three-page wizard: the requirements (Outlook and Notes with their
// versions, the four data types), the Notes databases, the Notes password
// and ID file; made, not shown.
TfmWizard* MakeLnolWizard(QWidget* owner);

// The field-mapping dialog: the Outlook page, shown first (Notes fields into
// the Outlook user-defined fields, OLCustomID1-9, with the labels
// OLCustomLabel1-9), and the Notes page (Outlook fields into the Notes custom
// fields, LNCustomID1-9). A side without its contacts connector offers no
// fields; in MAPI mode the Outlook fields are not offered and their stored
// choices are kept.
TfmAddrFieldMapConfig LnolFieldMapConfig(bool notesContacts, bool outlookObjectModel);
void ShowLnolFieldMapping(TfmMain& main);
