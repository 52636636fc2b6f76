// QBGGACT: Quellbright for Google and ACT!.
#include <QApplication>

#include "QuellbrightGGACT/src/Ggact.h"
#include "common/forms/TfmMain.h"
#include "platform/ui/Application.h"

// The QApplication must exist before any window is made. The event loop goes in as a callback, and
// the exit code is RunGgact's result, not that of app.exec().
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qb::ui::SetDesktopLook(app);
    app.setApplicationName(QString::fromStdString(MakeGgactProfile().title));
    return RunGgact(MakeGgactSpec(), [&](TfmMain&) { app.exec(); });
}
