/*
 * Runs the program once, from setting up the globals and COM to freeing them, with the window's
 * life in between. The nested block makes the data module outlive the window and both end before
 * COM is closed, so the order of the steps matters in both directions.
 */
#include "QuellbrightOLPD/src/OlpdApp.h"

#include <exception>

#include "QuellbrightOLPD/src/AppSettings.h"
#include "QuellbrightOLPD/src/MainForm.h"
#include "QuellbrightOLPD/src/OlpdDialogs.h"
#include "QuellbrightOLPD/src/Profile.h"
#include "common/forms/TfmDump.h"
#include "common/forms/core/AppGlobals.h"
#include "common/palm/PalmDataModule.h"
#include "common/widgets/CxCommWaitWindow.h"
#include "platform/com/activation.h"
#include "platform/ui/Prompts.h"

int RunOlpd(SideFactory& factory, const std::function<void(TfmMain&)>& loop) {
    const qb::core::AppProfile profile = MakeOlpdProfile();
    qb::core::InitAppGlobals(profile);
    CoInitialize(nullptr);
    CxCommWaitWindow::InstallIdleHook();
    {
        TdmMain dataModule;
        TfmMain* main = nullptr;
        try {
            main = new TfmMain(nullptr, &factory);
            // The window is deleted explicitly below, so closing it must not delete it too.
            main->setAttribute(Qt::WA_DeleteOnClose, false);
            ConnectDialogs(*main);
            main->Create();
            main->Show();
            ShowWizardDialog(main, AppSettings.ShowWizard != 0);
            main->LoadAllData();
            if (loop) loop(*main);
        } catch (const std::exception& e) {
            // main is still null when the constructor itself threw; the message box then has no
            // owner and the dump dialog is skipped.
            qb::ui::MessageBox(main, e.what(), profile.title.c_str(), qb::ui::MB_OK | qb::ui::MB_ICONERROR);
            if (main) ShowDumpDialog(main);
        } catch (...) {
            if (main) ShowDumpDialog(main);
            qb::ui::MessageBox(main, "", profile.title.c_str(), qb::ui::MB_OK | qb::ui::MB_ICONERROR);
        }
        delete main;  // shuts down: modes read back, connectors freed, settings saved
    }
    CoUninitialize();
    qb::core::FreeAppGlobals();
    return 0;
}
