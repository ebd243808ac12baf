#pragma once
// The main window as the layers below it see it: a window whose controls they look up by name
// (kit::Window::control), and its place on the screen. The main window registers itself here
// while it exists, so that the privileged runs reach it without knowing its class.
#include "kit/asyncdragwindow.h"

namespace app {

// The main window while it exists; nullptr before it is built and after it is gone.
kit::AsyncDragWindow* mainWindow();

// Called by the main window when it is built; it is forgotten when the window is deleted.
void registerMainWindow(kit::AsyncDragWindow* window);

}  // namespace app
