// The run of the program from the data module to the shut-down, apart from
// the application object and the automation servers, so that a test can run
// the same sequence in-process.
#pragma once

#include <functional>

class SideFactory;
class TfmMain;

// Makes the globals and the data module, creates and shows the main window
// (settings, debug log, Palm Desktop libraries and users), shows the start-up
// wizard when the settings ask for it, loads all data, then hands the window
// to `loop` (the program passes the message loop). Afterwards the window is
// destroyed (modes read back, connectors freed, settings saved) and the
// globals freed. A failure that escapes is shown, followed by the error dump
// dialog. Returns 0, as the program does.
int RunOlpd(SideFactory& factory, const std::function<void(TfmMain&)>& loop);
