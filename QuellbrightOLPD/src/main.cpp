// QBOLPD: Quellbright for Outlook and Palm Desktop.
#include <QApplication>

#include "QuellbrightOLPD/src/OlpdApp.h"
#include "QuellbrightOLPD/src/OlpdSides.h"
#include "QuellbrightOLPD/src/Profile.h"
#include "platform/ui/Application.h"
#include "standins/outlookapp/OutlookApp.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qb::ui::SetDesktopLook(app);
    app.setApplicationName(QString::fromStdString(MakeOlpdProfile().title));
    // "Outlook.Application" here is the stand-in automation server over the
    // stand-in Outlook store.
    qb::standin::olapp::Register();
    OlpdSideFactory factory;
    int rc = RunOlpd(factory, [&](TfmMain&) { app.exec(); });
    qb::standin::olapp::Unregister();
    return rc;
}
