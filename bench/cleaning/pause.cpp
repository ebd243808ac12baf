// The window's longest pause while a full survey measures a large folder: the user's Java
// cache holds a generated tree (100,000 files unless told otherwise). A timer ticks every 2 ms
// on the event loop while CheckFolderSize waits; the longest gap between two ticks is the
// longest time the window could not answer. The goal is no pause over 100 ms.
#include "mainwindow/mainwindow.h"
#include "maintenance/survey/foldersurvey.h"

#include "bench/cleaning/generatedtree.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int files = bench::fileCount(argc, argv);
  QTemporaryDir home;
  qputenv("HOME", home.path().toLocal8Bit());
  std::printf("generating %d files in the Java cache of %s ...\n", files, qPrintable(home.path()));
  bench::generateTree(home.path() + QStringLiteral("/Library/caches/java"), files);
  MainWindow::instance()->show();

  QElapsedTimer clock;
  qint64 last = 0;
  qint64 longest = 0;
  QTimer ticks;
  QObject::connect(&ticks, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    longest = qMax(longest, now - last);
    last = now;
  });
  ticks.start(2);
  clock.start();
  GlobalFunctions::CheckFolderSize();
  const qint64 total = clock.nsecsElapsed();
  ticks.stop();
  longest = qMax(longest, total - last);

  const QString caption = MainWindow::instance()->control<kit::CheckBox>("CBDeleteUserJava")->caption();
  std::printf("survey: %.1f ms; %s\n", total / 1e6, qPrintable(caption));
  std::printf("longest pause of the event loop: %.1f ms\n", longest / 1e6);
  return 0;
}
