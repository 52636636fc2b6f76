// The main menus of the three programs, as their users see them, in one
// table; each program's window test reads its window's menus and compares
// them with its row (the programs cannot share one test program: each brings
// its own settings record).
//
// A menu is a list of strings: its title, then its entries in order; "-" is
// a separator; an entry in brackets is there but invisible ("[-]", "[Tasks]").
#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <map>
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

// By program: the menus its main window shows.
inline const std::map<std::string, MenuCaptions>& ProgramMainMenus() {
    static const std::map<std::string, MenuCaptions> table = {
        {"QBOLPD",
         {{"&File", "Synchronize ...", "-", "E&xit"},
          {"&View", "Dashboard", "Contact", "Calendar", "Tasks", "Notes", "Sync History"},
          {"&Tools", "&Options ...", "&Debug Log Options ...", "Contacts Field Mapping ..."},
          {"&Help", "&Content", "Online Tutorial", "Quellbright Web Site", "-", "&About Quellbright ..."}}},
        {"QBOLACT",
         {{"&File", "Synchronize ...", "-", "E&xit"},
          {"&View", "Dashboard", "-", "Contact", "Calendar", "Tasks", "Notes", "[-]", "Sync History"},
          {"&Tools", "&Options ...", "-", "&Debug Log Options ...", "Custom Field Mapping ..."},
          {"&Help", "&Content", "&Online Tutorial", "Quellbright Web Site", "-", "&About Quellbright ..."}}},
        {"QBGGPD",
         {{"&File", "Synchronize ...", "-", "E&xit"},
          {"&View", "Dashboard", "-", "Contact", "Calendar", "[Tasks]", "[Notes]", "Sync History"},
          {"&Tools", "&Options ...", "-", "&Debug Log Option ...", "&Contacts Field Mapping"},
          {"&Help", "&Content", "Online Tutorial", "Quellbright Web Site", "-", "&About Quellbright ..."}}},
    };
    return table;
}

}  // namespace qb::test
