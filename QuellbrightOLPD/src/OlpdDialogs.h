// The shared dialogs as this program shows them: each bound to the members of
// AppSettings it edits.
#pragma once

class QWidget;
class TfmMain;

// Tools > Options: on OK, the Palm Desktop side of every data type whose file
// choice changed is loaded again and compared.
void ShowOptionsDialog(TfmMain& main);
// Tools > Debug Log Options (also from the wizard and the error dump dialog).
void ShowDebugOptionsDialog(QWidget* owner);
// The start-up wizard, when the flag is set.
void ShowWizardDialog(QWidget* owner, bool show);
// Help > About.
void ShowAboutDialog(QWidget* owner);
// Plugs the dialogs into the main window's commands: options, field mapping,
// debug options, about box, the conflict dialog of the passes and the
// calendar wizard (whose event list opens the detail views).
void ConnectDialogs(TfmMain& main);
