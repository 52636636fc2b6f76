// The run of every sync program from its data module to its shut-down, apart
// from the application object, so that tests run the same sequence
// in-process: the program-wide objects, the main window (settings, debug log,
// the sides' set-up), an optional check before the wizard, the start-up
// wizard when it must show, the start-up load, the message loop, and the
// shut-down (modes read back, connectors freed, settings saved).
#pragma once

#include <functional>
#include <memory>

#include "common/forms/core/PairSpec.h"
#include "platform/win/files.h"

class TfmMain;
class QWidget;

struct PairStartSteps {
    // Makes the Palm Desktop 6 data module before the main window.
    bool dataModule = false;
    // Plugs the program's dialogs into the window (options, field mapping,
    // about, debug options, conflict dialog).
    std::function<void(TfmMain&)> connect;
    // A check before the wizard (the .NET Framework question); false ends
    // the program at once without writing its settings.
    std::function<bool(TfmMain&)> preCheck;
    // Besides ShowWizard: the wizard must show (account data is missing).
    std::function<bool()> wizardMustShow;
    // The program's start-up wizard.
    std::function<void(TfmMain&)> showWizard;
};

// The exit status of a program refused because another one runs on its
// data folder.
constexpr int kAlreadyRunningExit = 1;

// Returns 0 once the window has closed. loop gets the window once it is
// loaded (the program passes its message loop). A failure that escapes is
// shown, followed by the error dump dialog. While it runs the program holds
// the lock of its data folder (LockDataFolder); when another program holds
// it, it says "<title> is already running." and ends without touching
// anything, returning kAlreadyRunningExit.
int RunPairProgram(const qb::core::PairSpec& spec, const PairStartSteps& steps,
                   const std::function<void(TfmMain&)>& loop);

// The lock of the program's data folder ("instance.lock" in it), tried
// without waiting: busy tells that another program holds it. Null when
// there is no data folder.
std::unique_ptr<qb::fs::FileLock> LockDataFolder(const qb::core::AppProfile& profile, bool* busy);
// Whether the start-up wizard shows: ShowWizard is on, or the program says
// it must.
bool WizardMustShow(const qb::core::PairSpec& spec, const PairStartSteps& steps);

// The pre-check of the programs whose agents need the .NET Framework 2.0:
// without it, the question "Quellbright requires the Microsoft .NET
// Framework 2.0 but cannot find it and may not work properly. Are you sure
// to continue?" (caption "Confirm", OK and Cancel); Cancel opens the page
// about obtaining it and ends the program.
bool CheckDotNetFramework(QWidget* owner);
