// QBGGPD: Quellbright for Google and Palm Desktop.
#include <QApplication>

#include "QuellbrightGGPD/src/Ggpd.h"
#include "common/forms/TfmMain.h"
#include "platform/ui/Application.h"

// The title is set from the profile before RunGgpd starts. The lambda's app.exec() blocks until
// the user quits, and RunGgpd's result becomes the exit code.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qb::ui::SetDesktopLook(app);
    app.setApplicationName(QString::fromStdString(MakeGgpdProfile().title));
    return RunGgpd(MakeGgpdSpec(), [&](TfmMain&) { app.exec(); });
}
