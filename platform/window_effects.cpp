/*
 * Supplies the real implementations of two seams: a resize animation that lasts 250 ms and a
 * process exit that flushes the C streams and ends at once. smoothResize reads the duration
 * through the seam. It either sets the size directly or animates it inside a local event loop,
 * then sets the target again. exitProcess forwards to whichever ProcessExit the seam holds.
 */
#include "platform/window_effects.h"

#include "platform/seam.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPropertyAnimation>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
struct ShortAnimation final : ResizeAnimation {
  int milliseconds() const override { return 250; }
};
struct ExitAtOnce final : ProcessExit {
  void exit(int code) override {
    // std::_Exit runs no atexit handlers or static destructors, so all buffered C output streams
    // are flushed first.
    std::fflush(nullptr);
    std::_Exit(code);
  }
};
}  // namespace

ResizeAnimation& realImplementation(ResizeAnimation*) {
  static ShortAnimation animation;
  return animation;
}
ProcessExit& realImplementation(ProcessExit*) {
  static ExitAtOnce exit;
  return exit;
}

int resizeAnimationMs() { return seam<ResizeAnimation>().milliseconds(); }

void smoothResize(QWidget* window, int width, int height) {
  const QSize target(width, height);
  // Windows whose content area sits below a menu bar or toolbar size their content area.
  const QByteArray property = window->metaObject()->indexOfProperty("contentSize") >= 0 ? "contentSize" : "size";
  const auto setSize = [&](const QSize& size) { window->setProperty(property.constData(), size); };
  const QSize current = window->property(property.constData()).toSize();
  const int animationMs = resizeAnimationMs();
  // A zero or negative duration, a hidden window or a size already at the target skips the
  // animation and sets the size at once.
  if (animationMs <= 0 || !window->isVisible() || current == target) {
    setSize(target);
    return;
  }
  QPropertyAnimation animation(window, property);
  animation.setDuration(animationMs);
  animation.setStartValue(current);
  animation.setEndValue(target);
  animation.setEasingCurve(QEasingCurve::InOutQuad);
  QEventLoop loop;
  QObject::connect(&animation, &QPropertyAnimation::finished, &loop, &QEventLoop::quit);
  animation.start();
  // The caller blocks here while events go on being processed, until the finished signal quits the
  // loop.
  loop.exec();
  // The target is set again so the size is exact once the loop returns.
  setSize(target);
}

void exitProcess(int code) { seam<ProcessExit>().exit(code); }

}  // namespace platform
