#pragma once
// Animated resizing of a window and the end of the process.
#include <functional>

class QWidget;

namespace platform {

// Resizes the window's content to width x height with a short animation and returns when
// it is done. The length is a setting; tests set it to 0 (an immediate resize).
void smoothResize(QWidget* window, int width, int height);
void setResizeAnimationMs(int ms);
int resizeAnimationMs();

// Ends the process with `code` at once. Tests replace the hook to see the call instead.
void exitProcess(int code);
void setExitHook(std::function<void(int)> hook);  // an empty hook restores the real exit

}  // namespace platform
