// The settings reader inside the simulated Mac against a bare shell loop of the same command
// lines, in one run: rounds of the three sides below, each round starting with the next side,
// then the median of the per-round ratios with their spread. The reader's shell alone against
// the bare loop is the control: almost the same work, so its ratio should come out near 1.
//
//   bench_reader [ROUNDS]      (inside the simulation, 15 rounds unless told; see CMakeLists.txt)
#include "app/globalvariables.h"
#include "logic/reading/readingorder.h"
#include "mainwindow/mainwindow.h"
#include "platform/sessionshell.h"
#include "platform/testing/resizelength.h"
#include "tweaks/reading/checkprefvalues.h"

#include "bench/common/alternatedpairs.h"

#include <QApplication>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

// The 110 command lines one after another in one shell, their output read as the reader reads it.
void bareLoop() {
  QStringList lines;
  for (const auto& step : logic::reading::readingOrder()) lines << logic::reading::commandLineFor(step, ::getuid());
  QProcess sh;
  sh.setProcessChannelMode(QProcess::MergedChannels);
  sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), lines.join('\n')});
  sh.waitForFinished(-1);
  (void)sh.readAll();
}

// The same command lines on the reader's kind of shell, with nothing else around them.
void shellPerCommand() {
  auto shell = platform::newSessionShell();
  shell->setMode(platform::Shell::Synchronous);
  for (const auto& step : logic::reading::readingOrder()) {
    shell->execute(logic::reading::commandLineFor(step, ::getuid()));
    (void)shell->readAll();
  }
}

void reader() {
  GlobalVariables::CheckOnlyFirstTime = false;
  GlobalFunctions::Checkprefvalues();
}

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

  bareLoop();  // warms the stand-ins' files into the cache
  const std::vector<QList<double>> times = bench::rotate(rounds, {bareLoop, shellPerCommand, reader});
  bench::Pairs{times[2], times[0]}.print("settings reader, 110 steps / bare shell loop, 110 command lines");
  bench::Pairs{times[1], times[0]}.print("control: the reader's shell alone, 110 commands / bare shell loop");
  GlobalVariables::Terminal.reset();
  return 0;
}
