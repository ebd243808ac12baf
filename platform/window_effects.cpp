#include "platform/window_effects.h"

#include "platform/seam.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScreen>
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

namespace {
// The window's resizes are numbered; the number of its latest one is kept on the window.
constexpr char kLatestResize[] = "velmoraLatestResize";
constexpr char kAnimationName[] = "velmoraSmoothResize";

quint64 beginResize(QWidget* window) {
  const quint64 mine = window->property(kLatestResize).toULongLong() + 1;
  window->setProperty(kLatestResize, mine);
  // An earlier resize still under way stops here, and its wait ends.
  for (auto* running : window->findChildren<QPropertyAnimation*>(kAnimationName, Qt::FindDirectChildrenOnly))
    running->stop();
  return mine;
}

QRect keptOn(QRect frame, const QRect& area) {
  if (frame.right() > area.right()) frame.moveRight(area.right());
  if (frame.bottom() > area.bottom()) frame.moveBottom(area.bottom());
  if (frame.left() < area.left()) frame.moveLeft(area.left());
  if (frame.top() < area.top()) frame.moveTop(area.top());
  return frame;
}
}  // namespace

void keepOnScreen(QWidget* window) {
  if (!window || !window->isWindow() || !window->isVisible()) return;
  QScreen* screen = window->screen();
  if (!screen) return;
  const QRect frame = window->frameGeometry();
  const QRect kept = keptOn(frame, screen->availableGeometry());
  if (kept != frame) window->move(window->pos() + (kept.topLeft() - frame.topLeft()));
}

void placeOver(QWidget* window, const QWidget* anchor) {
  if (!window || !anchor) return;
  QScreen* screen = anchor->screen();
  QRect frame = window->frameGeometry();
  frame.moveCenter(anchor->frameGeometry().center());
  if (screen) frame = keptOn(frame, screen->availableGeometry());
  window->move(frame.topLeft());
}

bool smoothResize(QWidget* window, int width, int height) {
  const QPointer<QWidget> guard(window);
  const quint64 mine = beginResize(window);
  const QSize target(width, height);
  // Windows whose content area sits below a menu bar or toolbar size their content area.
  const QByteArray property = window->metaObject()->indexOfProperty("contentSize") >= 0 ? "contentSize" : "size";
  const auto setSize = [&](const QSize& size) {
    window->setProperty(property.constData(), size);
    keepOnScreen(window);
  };
  const QSize current = window->property(property.constData()).toSize();
  const int animationMs = resizeAnimationMs();
  if (animationMs <= 0 || !window->isVisible() || current == target) {
    setSize(target);
    return true;
  }
  auto* animation = new QPropertyAnimation(window, property, window);
  animation->setObjectName(kAnimationName);
  animation->setDuration(animationMs);
  animation->setStartValue(current);
  animation->setEndValue(target);
  animation->setEasingCurve(QEasingCurve::InOutQuad);
  QObject::connect(animation, &QVariantAnimation::valueChanged, window, [window] { keepOnScreen(window); });
  // The wait ends however the animation stops: at its end, stopped by a later resize, or with
  // the window. A later resize started from within the wait returns first (nested loops).
  QEventLoop loop;
  bool stopped = false;
  QObject::connect(animation, &QAbstractAnimation::stateChanged, &loop, [&](QAbstractAnimation::State state) {
    if (state != QAbstractAnimation::Stopped) return;
    stopped = true;
    loop.quit();
  });
  QObject::connect(window, &QObject::destroyed, &loop, [&] {
    stopped = true;
    loop.quit();
  });
  animation->start(QAbstractAnimation::DeleteWhenStopped);
  seam<ResizeAnimation>().running(window);
  if (!stopped) loop.exec();
  if (!guard) return false;
  const bool latest = window->property(kLatestResize).toULongLong() == mine;
  if (latest) setSize(target);
  return latest;
}

void exitProcess(int code) { seam<ProcessExit>().exit(code); }

}  // namespace platform
