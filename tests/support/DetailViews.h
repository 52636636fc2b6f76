// Helpers of the detail view tests: connector objects the views only keep,
// and an opener run with a hook that looks at the view it shows.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "platform/ui/Form.h"
#include "tests/support/UiHooks.h"

namespace qb::test {

// Stand-ins for the connector objects: the views only keep them.
template <class T>
T* Connector() {
    alignas(64) static char object[64];
    return reinterpret_cast<T*>(object);
}

inline void Press(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

// Runs an opener with a hook that looks at the view and closes it with its
// Close button; the view's name.
template <class View, class Open, class Look>
std::string OpenView(Open open, Look look) {
    std::string name;
    ModalAnswer answer([&](qb::ui::Form& form) {
        name = form.objectName().toStdString();
        auto* view = dynamic_cast<View*>(&form);
        ASSERT_NE(view, nullptr);
        look(*view);
        Press(view->btnClose);
        EXPECT_EQ(form.ModalResult(), qb::ui::mrCancel);
    });
    open();
    return name;
}

}  // namespace qb::test
