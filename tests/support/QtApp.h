// The one QApplication of a GUI test program, made on first use (GUI tests
// run with QT_QPA_PLATFORM=offscreen).
#pragma once

#include <QApplication>
#include <cstdlib>

#include "platform/ui/Application.h"

namespace qb::test {

inline QApplication* EnsureQtApp() {
    // Headless unless the run asks for a platform.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "qbtest";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        auto* a = new QApplication(argc, argv);
        qb::ui::SetDesktopLook(*a);
        return a;
    }();
    return app;
}

}  // namespace qb::test
