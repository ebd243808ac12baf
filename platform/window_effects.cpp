#include "window_effects.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPropertyAnimation>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
int animationMs = 250;
std::function<void(int)> exitHook;
}  // namespace

void setResizeAnimationMs(int ms) { animationMs = ms; }
int resizeAnimationMs() { return animationMs; }

void smoothResize(QWidget* window, int width, int height) {
  const QSize target(width, height);
  if (animationMs <= 0 || !window->isVisible() || window->size() == target) {
    window->resize(target);
    return;
  }
  QPropertyAnimation animation(window, "size");
  animation.setDuration(animationMs);
  animation.setStartValue(window->size());
  animation.setEndValue(target);
  animation.setEasingCurve(QEasingCurve::InOutQuad);
  QEventLoop loop;
  QObject::connect(&animation, &QPropertyAnimation::finished, &loop, &QEventLoop::quit);
  animation.start();
  loop.exec();
  window->resize(target);
}

void exitProcess(int code) {
  if (exitHook) {
    exitHook(code);
    return;
  }
  std::fflush(nullptr);
  std::_Exit(code);
}

void setExitHook(std::function<void(int)> hook) { exitHook = std::move(hook); }

}  // namespace platform
