// QBLNPD: Quellbright for Lotus Notes and Palm Desktop.
#include <QApplication>

#include "QuellbrightLNPD/src/Lnpd.h"
#include "common/forms/TfmMain.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qb::ui::SetDesktopLook(app);
    app.setApplicationName(QString::fromStdString(MakeLnpdProfile().title));
    return RunLnpd(MakeLnpdSpec(), [&](TfmMain&) { app.exec(); });
}
