/*
 * Docks child widgets against the edges of their container. SetAlign stores the choice as a
 * dynamic property on the child, gives the parent one event filter and arranges at once; from then
 * on the filter calls ArrangeAligned when the parent is resized or shown. ArrangeAligned reads the
 * properties back through GetAlign and cuts the edge children from a shrinking rectangle.
 */
#include "platform/ui/Align.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace qb::ui {
namespace {

constexpr const char* kAlignProperty = "qbAlign";
constexpr const char* kArrangedProperty = "qbAlignWatched";

// Arranges a container whenever it is resized or shown.
class AlignWatcher : public QObject {
public:
    explicit AlignWatcher(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
            if (watched->isWidgetType()) ArrangeAligned(static_cast<QWidget*>(watched));
        }
        return false;
    }
};

// The mark keeps a second aligned child from adding a second filter. The watcher is the
// container's child, so Qt deletes it with the container.
void Watch(QWidget* container) {
    if (container->property(kArrangedProperty).toBool()) return;
    container->setProperty(kArrangedProperty, true);
    container->installEventFilter(new AlignWatcher(container));
}

}  // namespace

void SetAlign(QWidget* child, Align align) {
    if (!child) return;
    child->setProperty(kAlignProperty, static_cast<int>(align));
    if (QWidget* parent = child->parentWidget()) {
        Watch(parent);
        ArrangeAligned(parent);
    }
}

Align GetAlign(const QWidget* child) {
    if (!child) return Align::None;
    QVariant v = child->property(kAlignProperty);
    return v.isValid() ? static_cast<Align>(v.toInt()) : Align::None;
}

void ArrangeAligned(QWidget* container) {
    if (!container) return;
    QRect room = container->contentsRect();
    const QObjectList& kids = container->children();
    // In a room of 200 x 100, a top child 20 high gets 200 x 20, a left child 50 wide then gets 50
    // x 80 below it, and a client child the remaining 150 x 80.
    for (Align pass : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) {
        for (QObject* o : kids) {
            if (!o->isWidgetType()) continue;
            QWidget* w = static_cast<QWidget*>(o);
            // isHidden is the child's own flag, so children shown in a container not yet on screen
            // still take part.
            if (w->isWindow() || w->isHidden() || GetAlign(w) != pass) continue;
            switch (pass) {
                case Align::Top: {
                    int h = std::min(w->height(), room.height());
                    w->setGeometry(room.left(), room.top(), room.width(), h);
                    room.setTop(room.top() + h);
                    break;
                }
                case Align::Bottom: {
                    int h = std::min(w->height(), room.height());
                    // QRect::bottom() is the last row inside: with rows 0 to 99 and h = 20 the
                    // child starts at 80 and the room then ends at 79.
                    w->setGeometry(room.left(), room.bottom() + 1 - h, room.width(), h);
                    room.setBottom(room.bottom() - h);
                    break;
                }
                case Align::Left: {
                    int wd = std::min(w->width(), room.width());
                    w->setGeometry(room.left(), room.top(), wd, room.height());
                    room.setLeft(room.left() + wd);
                    break;
                }
                case Align::Right: {
                    int wd = std::min(w->width(), room.width());
                    w->setGeometry(room.right() + 1 - wd, room.top(), wd, room.height());
                    room.setRight(room.right() - wd);
                    break;
                }
                // The room is not reduced here, so several client children get the same rectangle.
                case Align::Client:
                    w->setGeometry(room.left(), room.top(), std::max(0, room.width()),
                                   std::max(0, room.height()));
                    break;
                case Align::None:
                    break;
            }
        }
    }
}

void ShowChild(QWidget* widget) {
    // A widget without a parent would open as a window of its own.
    if (widget && widget->parentWidget() && !widget->isWindow()) widget->show();
}

void SetBounds(QWidget* widget, int left, int top, int width, int height) {
    if (widget) widget->setGeometry(left, top, std::max(0, width), std::max(0, height));
}

}  // namespace qb::ui
