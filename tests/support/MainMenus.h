// The main menus of a program's window, as its user sees them (each
// program's row of the per-program suites lists its own).
//
// A menu is a list of strings: its title, then its entries in order; "-" is
// a separator; an entry in brackets is there but invisible ("[-]", "[Tasks]").
#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <string>
#include <vector>

namespace qb::test {

using MenuCaptions = std::vector<std::vector<std::string>>;

// The menus of a window's menu bar.
inline MenuCaptions MainMenuCaptions(QWidget* window) {
    MenuCaptions out;
    auto* bar = window->findChild<QMenuBar*>("mnuMain");
    if (!bar) return out;
    for (QAction* title : bar->actions()) {
        std::vector<std::string> menu{title->text().toStdString()};
        if (QMenu* items = title->menu())
            for (QAction* a : items->actions()) {
                const std::string text = a->isSeparator() ? "-" : a->text().toStdString();
                menu.push_back(a->isVisible() ? text : "[" + text + "]");
            }
        out.push_back(std::move(menu));
    }
    return out;
}

}  // namespace qb::test
