#pragma once
// Animated resizing of a window and the end of the process.

class QWidget;

namespace platform {

// How long an animated resize lasts; tests install platform/testing/resizelength.h, most of
// them for an immediate resize.
struct ResizeAnimation {
  virtual ~ResizeAnimation() = default;
  virtual int milliseconds() const = 0;
  // Called once an animated resize of `window` runs, before its wait begins; tests use it to act
  // while a resize is under way.
  virtual void running(QWidget* window) { (void)window; }
};
ResizeAnimation& realImplementation(ResizeAnimation*);

// Resizes the window's content to width x height with a short animation and returns when
// it is done, keeping the whole window on the screen it is on. A later resize of the same window
// (a click while this one runs) ends this one's wait at once; so does the window's going. The
// result tells whether this resize is still the window's latest when the call returns (false
// when the window is gone): a caller that was overtaken leaves the window to the later one.
bool smoothResize(QWidget* window, int width, int height);
int resizeAnimationMs();

// Moves a top-level window so that its frame lies on the available area of its screen (up and
// left as needed; a frame larger than the area keeps its top-left corner on it).
void keepOnScreen(QWidget* window);
// Places a window that is not yet shown centred over `anchor`, on the anchor's screen.
void placeOver(QWidget* window, const QWidget* anchor);

// The end of the process; tests install platform/testing/recordedexit.h to see the call instead.
struct ProcessExit {
  virtual ~ProcessExit() = default;
  virtual void exit(int code) = 0;
};
ProcessExit& realImplementation(ProcessExit*);

// Ends the process with `code` at once.
void exitProcess(int code);

}  // namespace platform
