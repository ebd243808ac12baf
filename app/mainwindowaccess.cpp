/*
 * Keeps the registered main window in a QPointer, so mainWindow returns nullptr once that window
 * is deleted.
 */
#include "app/mainwindowaccess.h"

#include <QPointer>

namespace app {
namespace {
QPointer<kit::AsyncDragWindow>& current() {
  static QPointer<kit::AsyncDragWindow> window;
  return window;
}
}  // namespace

kit::AsyncDragWindow* mainWindow() { return current().data(); }

void registerMainWindow(kit::AsyncDragWindow* window) { current() = window; }

}  // namespace app
