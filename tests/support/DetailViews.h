// Helpers of the detail view tests: connector objects the views only keep,
// and an opener run with a hook that looks at the view it shows.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "platform/ui/ListView.h"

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

// A common record carrying a connector's own record as the agent-based
// connectors attach it: borrowed (size 0), with the source of that PIM.
template <class Rec, class Item>
Rec Borrowing(Item* item, int32_t source) {
    Rec rec{};
    rec.pBlob = item;
    rec.dwBlobSize = 0;
    if constexpr (requires { rec.nSourceType; }) {
        rec.nSourceType = source;
    } else {
        rec.nSource = source;
    }
    return rec;
}

// Every cell of a report list, row by row.
inline std::vector<std::vector<std::string>> Rows(const qb::ui::ListView* list) {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < list->RowCount(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < list->columnCount(); ++c) row.push_back(list->Cell(r, c));
        rows.push_back(row);
    }
    return rows;
}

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
