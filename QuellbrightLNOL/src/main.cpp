// QBLNOL: Quellbright for Outlook and Lotus Notes.
#include <QApplication>

#include "QuellbrightLNOL/src/Lnol.h"
#include "common/forms/TfmMain.h"
#include "platform/ui/Application.h"
#include "standins/outlookapp/OutlookApp.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qb::ui::SetDesktopLook(app);
    app.setApplicationName(QString::fromStdString(MakeLnolProfile().title));
    // "Outlook.Application" here is the stand-in automation server over the
    // stand-in Outlook store.
    qb::standin::olapp::Register();
    int rc = RunLnol(MakeLnolSpec(), [&](TfmMain&) { app.exec(); });
    qb::standin::olapp::Unregister();
    return rc;
}
