#pragma once
// What the drivers of end-to-end tests share. A driver is a module that a test loads into the
// application as built (LD_PRELOAD) to act as a person would: it defines look(), which this
// header calls every 50 ms from the application's start on, and writes what it sees to the
// file named by VELMORA_DRIVER_REPORT. Header only: a driver links Qt Widgets and nothing else.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QTimer>

#include <cstdlib>

namespace platform::testing::driver {

// Looks at the windows and acts; defined by each driver.
void look();

inline void report(const QString& line) {
  QFile file(qEnvironmentVariable("VELMORA_DRIVER_REPORT"));
  if (file.open(QIODevice::Append)) file.write(line.toUtf8() + '\n');
}

// A caption without its mnemonic marks.
inline QString plain(QString text) { return text.remove(u'&'); }

// The shown, enabled button with this caption; in `window` when one is given.
inline QAbstractButton* shownButton(const QString& caption, const QWidget* window = nullptr) {
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (button && button->isVisible() && button->isEnabled() && plain(button->text()) == caption &&
        (!window || button->window() == window))
      return button;
  }
  return nullptr;
}

namespace detail {

// The driver is for the application alone: the commands it starts (unzip, the shell, ...) must
// not load it, least of all in the sanitizer build, where they lack the sanitizers' runtime.
__attribute__((constructor)) static void keepToTheApplication() { unsetenv("LD_PRELOAD"); }

static void startDriving() {
  auto* timer = new QTimer(QCoreApplication::instance());
  QObject::connect(timer, &QTimer::timeout, &look);
  timer->start(50);
}
Q_COREAPP_STARTUP_FUNCTION(startDriving)

}  // namespace detail

}  // namespace platform::testing::driver
