// Reaching a form's controls by the names the programs give them, as a user
// reads them off the form, not through the members of its class.
#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <string>

#include "platform/ui/Controls.h"

namespace qb::test {

// The control with this object name below root; a test failure when there
// is none.
template <class W>
W* Control(const QObject* root, const std::string& name) {
    W* w = root ? root->findChild<W*>(QString::fromStdString(name)) : nullptr;
    if (!w) ADD_FAILURE() << "no control named " << name;
    return w;
}

// Whether root has a control of this name.
inline bool HasControl(const QObject* root, const std::string& name) {
    return root && root->findChild<QObject*>(QString::fromStdString(name)) != nullptr;
}

// Puts text into the edit of this name below root, as a user types it (a
// test failure when there is none).
inline void SetEditText(const QObject* root, const std::string& name, const std::string& text) {
    if (auto* edit = Control<qb::ui::Edit>(root, name)) edit->SetText(text.c_str());
}

// The caption of the check box of this name below root; "(none)" when there
// is none.
inline std::string CheckBoxText(const QObject* root, const std::string& name) {
    auto* box = Control<qb::ui::CheckBox>(root, name);
    return box ? box->text().toStdString() : std::string("(none)");
}

}  // namespace qb::test
