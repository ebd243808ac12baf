// Loaded into the built application (LD_PRELOAD) by the release test, it does what a person
// does: chooses "Check for Updates...", presses "Install Update", then "Install and Relaunch",
// each once the window that offers it is shown. It writes each step to the file named by
// VELMORA_DRIVER_REPORT; a message box ends the drive (an update that succeeds shows none).
#include "platform/testing/driver.h"

#include <QAction>
#include <QMessageBox>

namespace platform::testing::driver {

namespace {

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

}  // namespace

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

}  // namespace platform::testing::driver
