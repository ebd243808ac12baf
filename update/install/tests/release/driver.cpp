// Loaded into the built application (LD_PRELOAD) by the release test, it does what a person
// does: chooses "Check for Updates...", presses "Install Update", then "Install and Relaunch",
// each once the window that offers it is shown. It writes each step to the file named by
// VELMORA_DRIVER_REPORT; a message box ends the drive (an update that succeeds shows none).
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>

#include <cstdlib>

namespace {

void report(const QString& line) {
  QFile file(qEnvironmentVariable("VELMORA_DRIVER_REPORT"));
  if (file.open(QIODevice::Append)) file.write(line.toUtf8() + '\n');
}

QString plain(QString text) { return text.remove(u'&'); }

QAbstractButton* shownButton(const QString& caption) {
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (button && button->isVisible() && button->isEnabled() && plain(button->text()) == caption) return button;
  }
  return nullptr;
}

QAction* menuItem(const QString& caption) {
  for (QWidget* widget : QApplication::allWidgets())
    for (QAction* action : widget->actions())
      if (plain(action->text()) == caption) return action;
  return nullptr;
}

bool anyWindowShown() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible()) return true;
  return false;
}

// Looked at whenever the event loop turns, until the application ends.
void look() {
  static int step = 0;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
      report(QStringLiteral("message: ") + box->text());
      std::_Exit(3);
    }
  }
  if (step == 0 && anyWindowShown()) {
    if (QAction* check = menuItem(QStringLiteral("Check for Updates..."))) {
      step = 1;
      report(QStringLiteral("check for updates"));
      check->trigger();
    }
  } else if (step == 1) {
    if (QAbstractButton* install = shownButton(QStringLiteral("Install Update"))) {
      step = 2;
      report(QStringLiteral("install update"));
      install->click();
    }
  } else if (step == 2) {
    if (QAbstractButton* relaunch = shownButton(QStringLiteral("Install and Relaunch"))) {
      step = 3;
      report(QStringLiteral("install and relaunch"));
      relaunch->click();
    }
  }
}

// The driver is for the application alone: the commands it starts (unzip, the shell, ...) must
// not load it, least of all in the sanitizer build, where they lack the sanitizers' runtime.
__attribute__((constructor)) void keepToTheApplication() { unsetenv("LD_PRELOAD"); }

void startDriving() {
  auto* timer = new QTimer(QCoreApplication::instance());
  QObject::connect(timer, &QTimer::timeout, &look);
  timer->start(50);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriving)
