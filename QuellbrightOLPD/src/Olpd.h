// QBOLPD, the Outlook / Palm Desktop program, as a pair on the program core:
// its spec (sides, data types, texts), its connectors (the Palm Desktop
// facades; the Outlook object model or the MAPI agents by OLMode) and the
// composition of its dialogs.
#pragma once

#include "common/forms/PairStart.h"
#include "common/forms/TfmAddrFieldMap.h"
#include "common/forms/core/PairSpec.h"

class QWidget;
class TfmMain;

qb::core::AppProfile MakeOlpdProfile();
// The whole program as data, with its real connectors. Palm Desktop is the
// first side (the source of mode 1) and is listed left.
qb::core::PairSpec MakeOlpdSpec();

// The data module, the dialogs and the start-up wizard (while ShowWizard is
// on).
PairStartSteps OlpdStartSteps();
// The program's run (its PairSpec with the connectors; tests put fakes in).
int RunOlpd(const qb::core::PairSpec& spec, const std::function<void(TfmMain&)>& loop);

// Plugs the dialogs into the main window's commands: options, field mapping,
// debug options, about box and the conflict dialog.
void ConnectDialogs(TfmMain& main);
// Tools > Options: on OK, the Palm Desktop side of every data type whose
// file choice changed is loaded again and compared.
void ShowOptionsDialog(TfmMain& main);
void ShowDebugOptionsDialog(QWidget* owner);
void ShowWizardDialog(QWidget* owner);
void ShowAboutDialog(QWidget* owner);

// The field-mapping dialog: the Palm Desktop page (Outlook fields into
// PDCustomID1-9) and the Outlook page, shown first (Palm Desktop fields into
// OLCustomID1-9, the labels OLCustomLabel1-9). A side without its contacts
// connector offers no fields.
TfmAddrFieldMapConfig OlpdFieldMapConfig(bool palmContacts, bool outlookObjectModel);
// Creates, fills, shows and destroys it; the modal result.
int RunFieldMappingDialog(QWidget* owner, bool palmContacts, bool outlookObjectModel);
// The menu entry and the Contacts page's button: on OK the mapping goes to
// the connectors.
void ShowFieldMappingDialog(TfmMain& main);

// The detail view of a record of a side and data type, with the side's
// connector object (a Palm facade or an Outlook object-model utility; the
// MAPI agents have none).
void ShowOlpdDetail(QWidget* owner, qb::core::Side side, qb::core::DataType type, void* record, void* native);
