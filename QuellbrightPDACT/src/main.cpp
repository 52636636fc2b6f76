// QBPDACT: Quellbright for ACT! and Palm Desktop.
#include <QApplication>

#include "QuellbrightPDACT/src/Pdact.h"
#include "common/forms/TfmMain.h"
#include "platform/ui/Application.h"

// Creates the Qt application first, then runs the pair program with Qt's event loop and returns
// its result as exit code.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qb::ui::SetDesktopLook(app);
    app.setApplicationName(QString::fromStdString(MakePdactProfile().title));
    return RunPdact(MakePdactSpec(), [&](TfmMain&) { app.exec(); });
}
