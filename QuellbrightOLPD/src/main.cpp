// QBOLPD: Quellbright for Outlook and Palm Desktop.
#include <QApplication>
#include <exception>

#include "QuellbrightOLPD/src/AppSettings.h"
#include "QuellbrightOLPD/src/MainForm.h"
#include "QuellbrightOLPD/src/OlpdDialogs.h"
#include "QuellbrightOLPD/src/OlpdSides.h"
#include "QuellbrightOLPD/src/Profile.h"
#include "common/forms/TfmDump.h"
#include "common/forms/core/AppGlobals.h"
#include "common/palm/PalmDataModule.h"
#include "common/widgets/CxCommWaitWindow.h"
#include "platform/com/activation.h"
#include "platform/ui/Prompts.h"
#include "standins/outlookapp/OutlookApp.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const qb::core::AppProfile profile = MakeOlpdProfile();
    app.setApplicationName(QString::fromStdString(profile.title));
    qb::core::InitAppGlobals(profile);
    CoInitialize(nullptr);
    // "Outlook.Application" here is the stand-in automation server over the
    // stand-in Outlook store.
    qb::standin::olapp::Register();
    CxCommWaitWindow::InstallIdleHook();

    int rc = 0;
    {
        TdmMain dataModule;
        OlpdSideFactory factory;
        TfmMain* main = nullptr;
        try {
            main = new TfmMain(nullptr, &factory);
            main->setAttribute(Qt::WA_DeleteOnClose, false);
            ConnectDialogs(*main);
            main->Create();
            main->Show();
            ShowWizardDialog(main, AppSettings.ShowWizard != 0);
            main->LoadAllData();
            rc = app.exec();
        } catch (const std::exception& e) {
            qb::ui::MessageBox(main, e.what(), profile.title.c_str(), qb::ui::MB_OK | qb::ui::MB_ICONERROR);
            if (main) ShowDumpDialog(main);
        }
        delete main;  // shuts down: modes read back, connectors freed, settings saved
    }
    qb::standin::olapp::Unregister();
    CoUninitialize();
    qb::core::FreeAppGlobals();
    (void)rc;
    return 0;
}
