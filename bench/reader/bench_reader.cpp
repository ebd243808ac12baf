// The settings reader inside the simulated Mac against a bare shell loop of the same command
// lines, in one run: rounds of each in turn, then the medians and their ratio.
//
//   bench_reader [ROUNDS]      (inside the simulation, 15 rounds unless told; see CMakeLists.txt)
#include "app/globalvariables.h"
#include "logic/reading/readingorder.h"
#include "mainwindow/mainwindow.h"
#include "platform/sessionshell.h"
#include "platform/testing/resizelength.h"
#include "tweaks/reading/checkprefvalues.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

// The 110 command lines one after another in one shell, their output read as the reader reads it.
qint64 bareLoopMs() {
  QStringList lines;
  for (const auto& step : logic::reading::readingOrder()) lines << logic::reading::commandLineFor(step, ::getuid());
  QElapsedTimer clock;
  clock.start();
  QProcess sh;
  sh.setProcessChannelMode(QProcess::MergedChannels);
  sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), lines.join('\n')});
  sh.waitForFinished(-1);
  (void)sh.readAll();
  return clock.elapsed();
}

// The same command lines on the reader's kind of shell, with nothing else around them.
qint64 shellPerCommandMs() {
  auto shell = platform::newSessionShell();
  shell->setMode(platform::Shell::Synchronous);
  QElapsedTimer clock;
  clock.start();
  for (const auto& step : logic::reading::readingOrder()) {
    shell->execute(logic::reading::commandLineFor(step, ::getuid()));
    (void)shell->readAll();
  }
  return clock.elapsed();
}

qint64 readerMs() {
  GlobalVariables::CheckOnlyFirstTime = false;
  QElapsedTimer clock;
  clock.start();
  GlobalFunctions::Checkprefvalues();
  return clock.elapsed();
}

qint64 median(QList<qint64> values) {
  std::sort(values.begin(), values.end());
  return values.at(values.size() / 2);
}

qint64 fastest(const QList<qint64>& values) { return *std::min_element(values.begin(), values.end()); }

QString ratio(qint64 a, qint64 b) { return QString::number(double(a) / double(b), 'f', 3); }

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (qEnvironmentVariable("VELMORA_SIM") != QLatin1String("1")) {
    std::fprintf(stderr, "bench_reader runs inside the simulated Mac only (sim/run-test)\n");
    return 2;
  }
  const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 15;
  GlobalVariables::initialise();
  platform::testing::ResizeLength instantResizes(0);
  GlobalVariables::Terminal = platform::newShell();
  MainWindow::instance()->show();

  QList<qint64> bare, shells, reader;
  (void)bareLoopMs();  // warms the stand-ins' files into the cache
  for (int i = 0; i < rounds; ++i) {
    bare << bareLoopMs();
    shells << shellPerCommandMs();
    reader << readerMs();
  }
  // Other work on the machine slows single rounds: the fastest round shows the cost itself.
  QTextStream out(stdout);
  out << "rounds " << rounds << " (median, fastest)\n"
      << "bare shell loop, 110 command lines:      " << median(bare) << " ms, " << fastest(bare) << " ms\n"
      << "the reader's shell alone, 110 commands:  " << median(shells) << " ms, " << fastest(shells) << " ms\n"
      << "settings reader, 110 steps:              " << median(reader) << " ms, " << fastest(reader) << " ms\n"
      << "ratio reader / bare loop: " << ratio(median(reader), median(bare)) << " (median), "
      << ratio(fastest(reader), fastest(bare)) << " (fastest)\n";
  GlobalVariables::Terminal.reset();
  return 0;
}
