// QBOLGG, the Outlook / Google program, as a pair on the program core: its
// pair spec (sides, data types, texts), its connectors (the Outlook object model or
// the MAPI agents by OLMode; the Google agents) and the composition of its
// dialogs.
#pragma once

#include "common/forms/PairStart.h"
#include "common/forms/TfmAddrFieldMap.h"
#include "common/forms/core/PairSpec.h"

class QWidget;
class TfmMain;
class TfmWizard;

qb::core::AppProfile MakeOlggProfile();
// The whole program as data, with its real connectors. Outlook is the first
// side (the source of mode 1), listed left and walked first; Google is
// submitted to first. Contacts and calendar only.
qb::core::PairSpec MakeOlggSpec();

// The dialogs, the .NET Framework check and the start-up wizard (while
// ShowWizard is on or the Google login is incomplete).
PairStartSteps OlggStartSteps();
// The program's run (its PairSpec with the connectors; tests put fakes in).
int RunOlgg(const qb::core::PairSpec& spec, const std::function<void(TfmMain&)>& loop);

// Whether the start-up wizard must show whatever ShowWizard says: the Google
// e-mail or password held in the settings is empty.
bool OlggLoginMissing();

// Plugs the dialogs into the main window's commands: options, field mapping,
// debug options, about box and the conflict dialog.
void ConnectOlggDialogs(TfmMain& main);
// Tools > Options; a changed Google login loads the Google side of every
// data type again (the main window's rule for a changed login).
void ShowOlggOptions(TfmMain& main);
// The one-page start-up wizard: the Google login, what is known of Outlook
// and of the .NET Framework, the two data types; made, not shown.
TfmWizard* MakeOlggWizard(QWidget* owner);
void ShowOlggWizard(QWidget* owner);

// The field-mapping dialog: the Google page, shown first (Outlook fields into
// the Google custom fields, GGCustomID1-9, with the labels GGCustomLabel1-9)
// and the Outlook page (Google fields into the Outlook user-defined fields,
// OLCustomID1-9, with the labels OLCustomLabel1-9). A side without its
// contacts connector offers no fields; in MAPI mode the Outlook fields are not
// offered and their stored choices are kept.
TfmAddrFieldMapConfig OlggFieldMapConfig(bool contacts, bool outlookObjectModel);
void ShowOlggFieldMapping(TfmMain& main);
