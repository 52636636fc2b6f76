// A report-style list: columns, one row per item, optional check boxes, item
// data (a pointer per row), whole-row single selection, read-only cells,
// double-click and pop-up menu handlers and a text colour per row (fixed, or
// asked from onRowColour each time a row is drawn).
#pragma once

#include <QTreeWidget>
#include <functional>
#include <string>

#include "platform/win/wintypes.h"

class QMenu;

namespace qb::ui {

class ListView : public QTreeWidget {
public:
    ListView(QWidget* parent, const char* name);

    void SetCheckBoxes(bool on);
    bool CheckBoxes() const { return m_checkBoxes; }

    int AddColumn(const char* caption, int width);
    int ColumnCount() const { return columnCount(); }
    std::string ColumnCaption(int column) const;
    // The width the widest cell of a column needs (its check box included).
    int TextWidth(int column) const;
    // Widens each column whose cells need more room than it has (none is
    // made narrower); the list scrolls sideways when they no longer fit.
    void WidenColumnsToText();

    // Adds a row whose first cell is the caption; returns its index.
    int AddRow(const char* caption, void* data = nullptr);
    int RowCount() const { return topLevelItemCount(); }
    void SetCell(int row, int column, const char* ansi);
    std::string Cell(int row, int column) const;
    void* RowData(int row) const;
    void SetRowData(int row, void* data);
    bool Checked(int row) const;
    void SetChecked(int row, bool checked);
    // -1 when no row is selected.
    int SelectedRow() const;
    void SetSelectedRow(int row);
    void ClearRows();
    // Suspends painting while many rows change.
    void BeginUpdate();
    void EndUpdate();

    // A fixed text colour for one row (0x00BBGGRR).
    void SetRowColour(int row, COLORREF colour);
    // When set, decides the text colour of every row as it is drawn.
    std::function<COLORREF(int row)> onRowColour;

    std::function<void()> onDblClick;
    // The menu shown on a right click (not owned).
    void SetPopupMenu(QMenu* menu) { m_popup = menu; }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QTreeWidgetItem* Row(int row) const;

    QMenu* m_popup = nullptr;
    bool m_checkBoxes = false;
    int m_updateDepth = 0;
};

}  // namespace qb::ui
