// Reaching a form's controls by the names the programs give them, as a user
// reads them off the form, not through the members of its class.
#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <string>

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

}  // namespace qb::test
