// QBOLPD: Quellbright for Outlook and Palm Desktop.
#include <QApplication>

#include "QuellbrightOLPD/src/Olpd.h"
#include "common/forms/TfmMain.h"
#include "platform/ui/Application.h"
#include "standins/outlookapp/OutlookApp.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qb::ui::SetDesktopLook(app);
    app.setApplicationName(QString::fromStdString(MakeOlpdProfile().title));
    // "Outlook.Application" here is the stand-in automation server over the
    // stand-in Outlook store.
    qb::standin::olapp::Register();
    int rc = RunOlpd(MakeOlpdSpec(), [&](TfmMain&) { app.exec(); });
    qb::standin::olapp::Unregister();
    return rc;
}
