// Whether a window's texts can be read as it is laid out now: every visible
// label, radio, check box and button with a text lies inside its parent and
// inside the window, is wide enough for its text, and does not lie under
// another control beside it.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QWidget>
#include <string>
#include <vector>

namespace qb::test {

namespace detail {

inline std::string Describe(const QWidget* w) {
    const QRect g = w->geometry();
    return w->objectName().toStdString() + " \"" + (qobject_cast<const QLabel*>(w)
                                                       ? qobject_cast<const QLabel*>(w)->text()
                                                       : qobject_cast<const QAbstractButton*>(w)->text())
                                                      .toStdString() +
           "\" at " + std::to_string(g.x()) + "," + std::to_string(g.y()) + " " + std::to_string(g.width()) + "x" +
           std::to_string(g.height());
}

// The width a control needs for its text on one line.
inline int NeededWidth(const QWidget* w) {
    QString text;
    int extra = 0;
    const QStyle* style = w->style();
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        text = label->text();
        extra = 2 * label->margin() + 2 * label->frameWidth();
    } else if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
        text = button->text();
        if (qobject_cast<const QRadioButton*>(w)) {
            extra = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) +
                    style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, w);
        } else if (qobject_cast<const QCheckBox*>(w)) {
            extra = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
                    style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
        } else {
            extra = 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w);
        }
    }
    text.remove(QLatin1Char('&'));
    return w->fontMetrics().horizontalAdvance(text) + extra;
}

inline bool HasText(const QWidget* w) {
    if (auto* label = qobject_cast<const QLabel*>(w)) return !label->text().isEmpty() && !label->wordWrap();
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) return !button->text().isEmpty();
    return false;
}

}  // namespace detail

// What cannot be read, one line per control; empty when all can.
inline std::vector<std::string> UnreadableTexts(QWidget* window) {
    std::vector<std::string> problems;
    const QRect inWindow = window->rect();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || !detail::HasText(w)) continue;
        QWidget* parent = w->parentWidget();
        const QRect g = w->geometry();
        if (!QRect(QPoint(0, 0), parent->size()).contains(g))
            problems.push_back(detail::Describe(w) + ": outside its parent " + parent->objectName().toStdString());
        else if (!inWindow.contains(QRect(w->mapTo(window, QPoint(0, 0)), w->size())))
            problems.push_back(detail::Describe(w) + ": outside the window");
        if (detail::NeededWidth(w) > w->width())
            problems.push_back(detail::Describe(w) + ": its text needs " + std::to_string(detail::NeededWidth(w)) +
                               " pixels");
        for (QWidget* other : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (other == w || !other->isVisibleTo(window) || other->isWindow()) continue;
            if (g.intersects(other->geometry()))
                problems.push_back(detail::Describe(w) + ": under or over " + other->objectName().toStdString());
        }
    }
    return problems;
}

}  // namespace qb::test
