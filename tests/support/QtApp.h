// The one QApplication of a GUI test program, made on first use (GUI tests
// run headless: QT_QPA_PLATFORM=offscreen, with a screen of 1920 x 1080).
#pragma once

#include <QApplication>
#include <cstdlib>
#include <string>

#include "platform/ui/Application.h"

namespace qb::test {

inline QApplication* EnsureQtApp() {
    // Headless, on a desktop-sized screen, unless the run asks for a
    // platform.
    if (!std::getenv("QT_QPA_PLATFORM")) {
#ifdef QB_TEST_SCREEN_CONFIG
        const std::string platform = std::string("offscreen:configfile=") + QB_TEST_SCREEN_CONFIG;
#else
        const std::string platform = "offscreen";
#endif
        setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    }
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
