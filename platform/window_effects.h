#pragma once
// Animated resizing of a window and the end of the process.

class QWidget;

namespace platform {

// How long an animated resize lasts; tests install platform/testing/resizelength.h, most of
// them for an immediate resize.
struct ResizeAnimation {
  virtual ~ResizeAnimation() = default;
  virtual int milliseconds() const = 0;
};
ResizeAnimation& realImplementation(ResizeAnimation*);

// Resizes the window's content to width x height with a short animation and returns when
// it is done.
void smoothResize(QWidget* window, int width, int height);
int resizeAnimationMs();

// The end of the process; tests install platform/testing/recordedexit.h to see the call instead.
struct ProcessExit {
  virtual ~ProcessExit() = default;
  virtual void exit(int code) = 0;
};
ProcessExit& realImplementation(ProcessExit*);

// Ends the process with `code` at once.
void exitProcess(int code);

}  // namespace platform
