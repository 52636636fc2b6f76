/*
 * Takes the data folder's lock, then sets up the globals, COM and the main window, and takes them
 * down in the opposite order. What differs between programs arrives as optional callbacks, each
 * tested before it is called. Failures inside the window's run are caught here, so the shut-down
 * below still follows.
 */
#include "common/forms/PairStart.h"

#include <exception>
#include <memory>

#include "common/forms/TfmDump.h"
#include "common/forms/TfmMain.h"
#include "common/forms/core/AppGlobals.h"
#include "common/misc/AppData.h"
#include "common/misc/Base64.h"
#include "common/misc/WinUtil.h"
#include "common/palm/PalmDataModule.h"
#include "common/widgets/CxCommWaitWindow.h"
#include "platform/com/activation.h"
#include "platform/ui/Prompts.h"
#include "platform/win/files.h"

// The setting wins only when it is present and true; absent or false leaves the answer to the
// callback, and no callback means no.
bool WizardMustShow(const qb::core::PairSpec& spec, const PairStartSteps& steps) {
    if (spec.settings.showWizard && *spec.settings.showWizard) return true;
    return steps.wizardMustShow && steps.wizardMustShow();
}

bool CheckDotNetFramework(QWidget* owner) {
    if (IsDotNet20Installed()) return true;
    const int answer = qb::ui::MessageBox(owner,
                                          "Quellbright requires the Microsoft .NET Framework 2.0 but cannot find it and "
                                          "may not work properly. Are you sure to continue?",
                                          "Confirm", qb::ui::MB_OKCANCEL | qb::ui::MB_ICONQUESTION);
    // Only Cancel stops the program; every other answer counts as consent.
    if (answer != qb::ui::IDCANCEL) return true;
    RunProgram(QB_DOTNET_PAGE_URL);
    return false;
}

std::unique_ptr<qb::fs::FileLock> LockDataFolder(const qb::core::AppProfile& profile, bool* busy) {
    *busy = false;
    SetAppSection(profile.section.c_str());
    char folder[MAX_PATH] = "";
    // Without a data folder there is nothing to share; the program says
    // what it cannot do when it gets there.
    if (!GetAppDataDir(folder, sizeof folder)) return nullptr;
    auto lock = std::make_unique<qb::fs::FileLock>(std::string(folder) + "instance", false);
    *busy = lock->Busy();
    // The lock object is returned even when it is busy, so callers have to test busy, not the
    // pointer.
    return lock;
}

int RunPairProgram(const qb::core::PairSpec& spec, const PairStartSteps& steps,
                   const std::function<void(TfmMain&)>& loop) {
    // One program per data folder: a second one would send the same records
    // again and write over the first one's history and settings.
    bool busy = false;
    // Kept in a local until the function returns, so the lock still covers the saving of settings
    // and the release of the globals.
    const std::unique_ptr<qb::fs::FileLock> running = LockDataFolder(spec.profile, &busy);
    if (busy) {
        const std::string text = spec.profile.title + " is already running.";
        qb::ui::MessageBox(nullptr, text.c_str(), spec.profile.title.c_str(),
                           qb::ui::MB_OK | qb::ui::MB_ICONINFORMATION);
        return kAlreadyRunningExit;
    }
    qb::core::InitAppGlobals(spec.profile);
    CoInitialize(nullptr);
    CxCommWaitWindow::InstallIdleHook();
    {
        // Declared outside the try, so it outlives the window and is gone before CoUninitialize.
        std::unique_ptr<TdmMain> dataModule;
        if (steps.dataModule) dataModule = std::make_unique<TdmMain>();
        // Stays null if the constructor throws; the handlers test it before opening the dump
        // dialog, and deleting null does nothing.
        TfmMain* main = nullptr;
        const char* title = spec.profile.title.c_str();
        try {
            main = new TfmMain(nullptr, spec);
            // Closing the window must not free it, because the delete below does.
            main->setAttribute(Qt::WA_DeleteOnClose, false);
            if (steps.connect) steps.connect(*main);
            main->Create();
            if (steps.preCheck && !steps.preCheck(*main)) {
                // Comes before the delete, which would otherwise save the settings.
                main->DiscardSettings();
            } else {
                main->Show();
                if (steps.showWizard && WizardMustShow(main->Spec(), steps)) steps.showWizard(*main);
                main->LoadAllData();
                if (loop) loop(*main);
            }
        } catch (const std::exception& e) {
            qb::ui::MessageBox(main, e.what(), title, qb::ui::MB_OK | qb::ui::MB_ICONERROR);
            if (main) ShowDumpDialog(main);
        } catch (...) {
            if (main) ShowDumpDialog(main);
            qb::ui::MessageBox(main, "", title, qb::ui::MB_OK | qb::ui::MB_ICONERROR);
        }
        delete main;  // shuts down: modes read back, connectors freed, settings saved
    }
    CoUninitialize();
    qb::core::FreeAppGlobals();
    // A failure caught above ends here too, so its status is also 0.
    return 0;
}
