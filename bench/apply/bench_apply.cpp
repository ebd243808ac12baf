// One setting's "Apply" inside the simulated Mac against a bare shell loop of the command lines
// that Apply runs (watched on the shared shell), in alternated pairs; each pair turns the
// setting the other way, so that it counts as changed. Prints the median of the pairs' ratios
// with their spread.
//
//   bench_apply [PAIRS] [CONTROL]   (inside the simulation, 15 pairs of "CBShowPath" unless told)
#include "app/globalvariables.h"
#include "app/services.h"
#include "mainwindow/mainwindow.h"
#include "platform/processshell.h"
#include "platform/testing/resizelength.h"
#include "platform/testing/watchedshell.h"
#include "tweaks/writing/writevalues.h"

#include "bench/common/alternatedpairs.h"

#include <QApplication>
#include <QProcess>

#include <cstdio>

namespace {

void bareLoop(const QStringList& lines) {
  QProcess sh;
  sh.setProcessChannelMode(QProcess::MergedChannels);
  sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), lines.join('\n')});
  sh.waitForFinished(-1);
  (void)sh.readAll();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (qEnvironmentVariable("VELMORA_SIM") != QLatin1String("1")) {
    std::fprintf(stderr, "bench_apply runs inside the simulated Mac only (sim/run-test)\n");
    return 2;
  }
  const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 15;
  const QString control = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("CBShowPath");
  GlobalVariables::initialise();
  services().WriteValues = &GlobalFunctions::WriteValues;
  platform::testing::ResizeLength instantResizes(0);
  QStringList lines;
  GlobalVariables::Terminal = std::make_unique<platform::testing::WatchedShell>(
      std::make_unique<platform::ProcessShell>(), [&lines](const QString& line) { lines << line; });
  MainWindow::instance()->show();
  kit::CheckBox* box = MainWindow::instance()->find<kit::CheckBox>(control);
  if (!box) {
    std::fprintf(stderr, "no check box %s\n", qPrintable(control));
    return 2;
  }

  // The lines of each direction, from one Apply each.
  QStringList linesFor[2];
  auto apply = [&](bool on) {
    box->setValue(!on);
    box->setValue(on);
    lines.clear();
    MainWindow::instance()->control<kit::PushButton>("PushButton2")->push();
    return lines;
  };
  linesFor[1] = apply(true);
  linesFor[0] = apply(false);
  std::printf("%s: %lld and %lld command lines:\n  %s\n", qPrintable(control),
              static_cast<long long>(linesFor[1].size()), static_cast<long long>(linesFor[0].size()),
              qPrintable(linesFor[1].join(QStringLiteral("\n  "))));

  bool on = true;
  const bench::Pairs pairs = bench::alternate(
      rounds, [&] { (void)apply(on); }, [&] { bareLoop(linesFor[on ? 1 : 0]); },
      [&, calls = 0]() mutable {
        if (calls++ % 2 == 0) on = !on;  // both sides of a pair go the same way
      });
  pairs.print("one setting's Apply / its command lines in a bare shell");
  GlobalVariables::Terminal.reset();
  return 0;
}
