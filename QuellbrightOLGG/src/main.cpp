// QBOLGG: Quellbright for Outlook and Google.
#include <QApplication>

#include "QuellbrightOLGG/src/Olgg.h"
#include "common/forms/TfmMain.h"
#include "platform/ui/Application.h"
#include "standins/outlookapp/OutlookApp.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qb::ui::SetDesktopLook(app);
    app.setApplicationName(QString::fromStdString(MakeOlggProfile().title));
    // "Outlook.Application" here is the stand-in automation server over the
    // stand-in Outlook store.
    qb::standin::olapp::Register();
    int rc = RunOlgg(MakeOlggSpec(), [&](TfmMain&) { app.exec(); });
    qb::standin::olapp::Unregister();
    return rc;
}
