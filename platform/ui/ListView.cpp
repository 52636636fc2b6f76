/*
 * Builds a flat report list on QTreeWidget, where each row is a top-level item addressed by its
 * index. Text enters through AddRow and SetCell, which keep a one-line version for display and,
 * when the two differ, the whole text in a role of its own that Cell reads back. Methods that take
 * a row index look it up through Row, so an index outside the list changes no row and reads as
 * empty, null or false.
 */
#include "platform/ui/ListView.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/ui/Align.h"
#include "platform/ui/QtText.h"

namespace qb::ui {
namespace {

// Roles above Qt::UserRole are free for programs. Column 0 can hold both this role and
// kFullTextRole, so the two numbers must stay different.
constexpr int kDataRole = Qt::UserRole + 1;

// Applies the row colour handler when a row is drawn.
class RowColourDelegate : public QStyledItemDelegate {
public:
    explicit RowColourDelegate(ListView* list) : QStyledItemDelegate(list), m_list(list) {}

protected:
    // The base call fills the palette from the item first, so the handler's colour wins over one
    // set by SetRowColour. This runs per cell, and also when sizeHint measures a cell for
    // TextWidth, so the handler should only compute a colour.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_list->onRowColour) {
            QColor c = ToQColor(m_list->onRowColour(index.row()));
            option->palette.setColor(QPalette::Text, c);
            option->palette.setColor(QPalette::WindowText, c);
        }
    }

private:
    ListView* m_list;
};

}  // namespace

ListView::ListView(QWidget* parent, const char* name) : QTreeWidget(parent) {
    setObjectName(QString::fromLatin1(name ? name : ""));
    ShowChild(this);
    // A QTreeWidget starts with one column; dropping it makes the first AddColumn return 0.
    setColumnCount(0);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // Lets Qt take one row's height for the whole list, which holds because SetCellText keeps each
    // cell to one line.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    // setItemDelegate does not take ownership; the delegate is freed because its constructor makes
    // the list its parent.
    setItemDelegate(new RowColourDelegate(this));
}

// Switching on clears the checks of existing rows, even when the boxes were already on.
void ListView::SetCheckBoxes(bool on) {
    m_checkBoxes = on;
    for (int i = 0; i < RowCount(); ++i) {
        QTreeWidgetItem* item = Row(i);
        if (on) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
        } else {
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
            // The box is drawn while the check state role has a value, so clearing the flag alone
            // would leave it visible.
            item->setData(0, Qt::CheckStateRole, QVariant());
        }
    }
}

int ListView::AddColumn(const char* caption, int width) {
    int n = columnCount();
    setColumnCount(n + 1);
    QTreeWidgetItem* h = headerItem();
    h->setText(n, ToQt(caption));
    setColumnWidth(n, width);
    return n;
}

// Takes the largest size hint over all rows, so the cost grows with the row count. The header
// caption is not measured, and a list without rows gives 0.
int ListView::TextWidth(int column) const {
    if (column < 0 || column >= columnCount()) return 0;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int widest = 0;
    for (int row = 0; row < topLevelItemCount(); ++row) {
        const QModelIndex index = indexFromItem(topLevelItem(row), column);
        widest = std::max(widest, itemDelegateForIndex(index)->sizeHint(option, index).width());
    }
    return widest;
}

void ListView::WidenColumnsToText() {
    for (int c = 0; c < columnCount(); ++c) {
        const int need = TextWidth(c);
        if (need > columnWidth(c)) setColumnWidth(c, need);
    }
}

std::string ListView::ColumnCaption(int column) const {
    if (column < 0 || column >= columnCount()) return {};
    return FromQt(headerItem()->text(column));
}

namespace {

// The whole text of a cell; the cell shows it on one line, as a report list
// does (a memo's line breaks become blanks).
constexpr int kFullTextRole = Qt::UserRole + 2;

void SetCellText(QTreeWidgetItem* item, int column, const QString& text) {
    QString line = text;
    // The pair goes first so that "a\r\nb" becomes "a b" with one blank, not two.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    item->setText(column, line);
    // Storing an empty QVariant when nothing was replaced also removes the whole text of an
    // earlier value, which Cell would otherwise keep returning.
    item->setData(column, kFullTextRole, line == text ? QVariant() : QVariant(text));
}

}  // namespace

int ListView::AddRow(const char* caption, void* data) {
    auto* item = new QTreeWidgetItem();
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (m_checkBoxes) flags |= Qt::ItemIsUserCheckable;
    item->setFlags(flags);
    SetCellText(item, 0, ToQt(caption));
    // The pointer is kept as an integer and cast back in RowData; the list never follows or frees
    // it.
    item->setData(0, kDataRole, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(data)));
    // The flag only makes the box clickable; without an initial state no box would be drawn.
    if (m_checkBoxes) item->setCheckState(0, Qt::Unchecked);
    addTopLevelItem(item);
    return topLevelItemCount() - 1;
}

QTreeWidgetItem* ListView::Row(int row) const {
    if (row < 0 || row >= topLevelItemCount()) return nullptr;
    return topLevelItem(row);
}

void ListView::SetCell(int row, int column, const char* ansi) {
    QTreeWidgetItem* item = Row(row);
    if (item && column >= 0 && column < columnCount()) SetCellText(item, column, ToQt(ansi));
}

std::string ListView::Cell(int row, int column) const {
    QTreeWidgetItem* item = Row(row);
    if (!item || column < 0 || column >= columnCount()) return {};
    const QVariant full = item->data(column, kFullTextRole);
    return FromQt(full.isValid() ? full.toString() : item->text(column));
}

// Null can mean a missing row as well as a row stored without data.
void* ListView::RowData(int row) const {
    QTreeWidgetItem* item = Row(row);
    return item ? reinterpret_cast<void*>(item->data(0, kDataRole).value<quintptr>()) : nullptr;
}

void ListView::SetRowData(int row, void* data) {
    if (QTreeWidgetItem* item = Row(row)) {
        item->setData(0, kDataRole, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(data)));
    }
}

bool ListView::Checked(int row) const {
    QTreeWidgetItem* item = Row(row);
    return item && m_checkBoxes && item->checkState(0) == Qt::Checked;
}

void ListView::SetChecked(int row, bool checked) {
    QTreeWidgetItem* item = Row(row);
    if (item && m_checkBoxes) item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

int ListView::SelectedRow() const {
    QList<QTreeWidgetItem*> items = selectedItems();
    return items.isEmpty() ? -1 : indexOfTopLevelItem(items.front());
}

// Clearing first means that -1, or another index outside the list, simply leaves nothing selected.
// Setting the current item makes the arrow keys continue from this row.
void ListView::SetSelectedRow(int row) {
    clearSelection();
    if (QTreeWidgetItem* item = Row(row)) {
        item->setSelected(true);
        setCurrentItem(item);
    }
}

// Deletes the items but keeps the columns and their captions; whatever the row data points to
// stays with the caller.
void ListView::ClearRows() { clear(); }

// Calls nest: after two BeginUpdate calls the first EndUpdate only lowers the depth to 1, and the
// second turns painting on again. A surplus EndUpdate is ignored.
void ListView::BeginUpdate() {
    if (m_updateDepth++ == 0) setUpdatesEnabled(false);
}

void ListView::EndUpdate() {
    if (m_updateDepth > 0 && --m_updateDepth == 0) setUpdatesEnabled(true);
}

// Colours only the columns that exist now, so add the columns first.
void ListView::SetRowColour(int row, COLORREF colour) {
    if (QTreeWidgetItem* item = Row(row)) {
        for (int c = 0; c < columnCount(); ++c) item->setForeground(c, QBrush(ToQColor(colour)));
    }
}

// The base class handles the click first. The handler runs even when the click hits no row, so it
// must cope with SelectedRow giving -1.
void ListView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeWidget::mouseDoubleClickEvent(event);
    if (onDblClick) onDblClick();
}

void ListView::contextMenuEvent(QContextMenuEvent* event) {
    if (m_popup) {
        // popup returns at once, before the user has chosen anything.
        m_popup->popup(event->globalPos());
        event->accept();
        return;
    }
    QTreeWidget::contextMenuEvent(event);
}

}  // namespace qb::ui
