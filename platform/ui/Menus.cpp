/*
 * Wraps Qt's actions and menus so that a choice ends in a plain onClick function and the check
 * mark follows SetChecked alone. Items, submenus and menus are created as children of the menu or
 * bar they are added to, which deletes them; callers must not free the returned pointers.
 */
#include "platform/ui/Menus.h"

#include "platform/ui/QtText.h"

namespace qb::ui {

MenuItem::MenuItem(QObject* parent, const char* name, const char* caption)
    : QAction(ToQt(caption), parent) {
    setObjectName(QString::fromLatin1(name ? name : ""));
    connect(this, &QAction::triggered, this, [this] {
        // Qt toggles a checkable item when it is chosen; the check belongs to
        // the program, so put it back before the handler runs.
        if (isCheckable() && isChecked() != m_checked) setChecked(m_checked);
        if (onClick) onClick();
    });
}

// Even a call with false makes the item checkable. setChecked emits toggled, not triggered, so
// onClick does not run.
void MenuItem::SetChecked(bool checked) {
    m_checked = checked;
    setCheckable(true);
    setChecked(checked);
}

Menu::Menu(QWidget* parent, const char* name, const char* caption) : QMenu(ToQt(caption), parent) {
    setObjectName(QString::fromLatin1(name ? name : ""));
}

MenuItem* Menu::AddItem(const char* name, const char* caption, std::function<void()> onClick) {
    auto* item = new MenuItem(this, name, caption);
    item->onClick = std::move(onClick);
    addAction(item);
    return item;
}

Menu* Menu::AddSubMenu(const char* name, const char* caption) {
    auto* sub = new Menu(this, name, caption);
    addMenu(sub);
    return sub;
}

MenuBar::MenuBar(QWidget* parent, const char* name) : QMenuBar(parent) {
    setObjectName(QString::fromLatin1(name ? name : ""));
    // Keeps the bar a widget inside the window on systems that would otherwise move it to a shared
    // bar.
    setNativeMenuBar(false);
}

Menu* MenuBar::AddMenu(const char* name, const char* caption) {
    auto* menu = new Menu(this, name, caption);
    addMenu(menu);
    return menu;
}

}  // namespace qb::ui
