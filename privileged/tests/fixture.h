#pragma once
// What the tests of the privileged windows share: a home folder of their own (so the
// Preferences folder is a temporary one), fresh global state, and closing what a test left open.
#include "app/globalvariables.h"
#include "mainwindow/mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>

namespace testfixture {

// Points HOME at a temporary folder holding Library/Preferences.
inline QString makeHome(QTemporaryDir& dir) {
  QDir(dir.path()).mkpath(QStringLiteral("Library/Preferences"));
  qputenv("HOME", dir.path().toLocal8Bit());
  return dir.path();
}

inline void resetGlobals() {
  GlobalVariables::mypassword.clear();
  GlobalVariables::TakenLijst.clear();
  GlobalVariables::ContinueScripts = false;
  GlobalVariables::CheckSafariOnes = GlobalVariables::CheckMailOnes = GlobalVariables::CheckitunesOnes = false;
  GlobalVariables::Terminal.reset();
}

// Closes every top-level window but the main window, and lets their deletion happen.
inline void closeOtherWindows() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != MainWindow::instance() && w->isVisible()) w->close();
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Saves a picture of the window for a person to look at.
inline void grab(QWidget* window, const QString& name) {
  const QString folder = qEnvironmentVariable("VELMORA_SHOTS", QDir::tempPath() + "/velmora-shots");
  QDir().mkpath(folder);
  window->grab().save(folder + '/' + name + ".png");
}

}  // namespace testfixture
