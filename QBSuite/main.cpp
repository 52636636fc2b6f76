// QBSuite: the suite launcher. The user picks two applications and starts
// the sync program of the pair.
#include <QApplication>

#include "QBSuite/TfmMain.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qb::ui::SetDesktopLook(app);
    app.setApplicationName(QString::fromLatin1(qb::suite::kSuiteTitle));
    return qb::suite::RunSuite([&](qb::suite::TfmMain&) { app.exec(); });
}
