#include "kit/asyncdragwindow.h"

namespace kit {

std::int32_t AsyncDragWindow::Left() const { return geometry().x(); }
std::int32_t AsyncDragWindow::Top() const { return geometry().y(); }

// move() places the frame; shift it by the distance between the wanted and the current content corner.
void AsyncDragWindow::setLeft(std::int32_t left) { move(pos() + QPoint(left - geometry().x(), 0)); }
void AsyncDragWindow::setTop(std::int32_t top) { move(pos() + QPoint(0, top - geometry().y())); }

}  // namespace kit
