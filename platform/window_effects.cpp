#include "platform/window_effects.h"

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
  // Windows whose content area sits below a menu bar or toolbar size their content area.
  const QByteArray property =
      window->metaObject()->indexOfProperty("contentSize") >= 0 ? "contentSize" : "size";
  const auto setSize = [&](const QSize& size) { window->setProperty(property.constData(), size); };
  const QSize current = window->property(property.constData()).toSize();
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
  loop.exec();
  setSize(target);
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
