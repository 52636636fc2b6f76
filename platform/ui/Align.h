// Aligned children, as the forms are designed: a child aligned to the top,
// bottom, left or right of its container keeps that edge and the container's
// width or height; a client-aligned child takes what is left. Containers are
// arranged whenever they are resized; top children first, then bottom, left,
// right and client, each group in creation order. Hidden children take no
// room.
#pragma once

class QWidget;

namespace qb::ui {

enum class Align { None, Top, Bottom, Left, Right, Client };

// Sets the child's alignment and arranges its container at once.
void SetAlign(QWidget* child, Align align);
Align GetAlign(const QWidget* child);
// Arranges the aligned children of the container in its contents rectangle.
void ArrangeAligned(QWidget* container);

// Controls are visible from their creation, as in the forms' designs: a
// control made on a form that is already shown appears at once. Every control
// of this layer calls it from its constructor.
void ShowChild(QWidget* widget);

// Left, top, width and height in the parent's client coordinates.
void SetBounds(QWidget* widget, int left, int top, int width, int height);

}  // namespace qb::ui
