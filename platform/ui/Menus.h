// Menus: the main menu bar, its menus and items, and pop-up menus. Items
// carry the system's names (objectName), captions with '&' mnemonics, a
// checked and an enabled state. Checks change only from code: choosing a
// checked item does not toggle it.
#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <functional>

namespace qb::ui {

class MenuItem : public QAction {
public:
    MenuItem(QObject* parent, const char* name, const char* caption);
    void SetChecked(bool checked);
    bool Checked() const { return m_checked; }
    void SetEnabled(bool on) { setEnabled(on); }
    std::function<void()> onClick;

private:
    bool m_checked = false;
};

class Menu : public QMenu {
public:
    Menu(QWidget* parent, const char* name, const char* caption);
    MenuItem* AddItem(const char* name, const char* caption, std::function<void()> onClick = {});
    Menu* AddSubMenu(const char* name, const char* caption);
    void AddSeparator() { addSeparator(); }
};

class MenuBar : public QMenuBar {
public:
    MenuBar(QWidget* parent, const char* name);
    Menu* AddMenu(const char* name, const char* caption);
};

}  // namespace qb::ui
