// The output window while a command prints many lines into it, against the same command run
// bare (its output read to the end by a plain process), in alternated pairs: the window's
// part should grow with the output, not faster, so the ratio stays about the same from 10,000
// to 100,000 lines (the goal is 1.2 or less at both). The window is mirrored as the
// permissions task does it (event wait 5, scroll position 100000), on the offscreen platform.
//
//   bench_output_window [LINES...] [--pairs N]     (10000 100000 and 5 pairs unless told)
#include "app/globalvariables.h"
#include "mainwindow/mainwindow.h"
#include "platform/shell.h"
#include "privileged/outputscreen.h"

#include "bench/common/alternatedpairs.h"

#include <QApplication>
#include <QProcess>

#include <cstdio>

namespace {

// Lines of the length the permissions check prints, at its pace: about 40 microseconds a line,
// in bursts of 250 lines.
QString commandPrinting(int lines) {
  return QStringLiteral(
             "awk 'BEGIN { for (i = 0; i < %1; i++) { printf \"Permissions differ on "
             "\\\"System/Library/Frameworks/Part%d.framework/Versions/A/Resources\\\"; should be drwxr-xr-x ; "
             "they are drwxrwxr-x .\\n\", i; if (i % 250 == 249) { fflush(); system(\"sleep 0.01\") } } }'")
      .arg(lines);
}

qsizetype bare(const QString& command) {
  QProcess sh;
  sh.setProcessChannelMode(QProcess::MergedChannels);
  sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
  QByteArray output;
  while (sh.state() != QProcess::NotRunning || sh.bytesAvailable()) {
    sh.waitForReadyRead(-1);
    output += sh.readAll();
    if (sh.state() == QProcess::NotRunning) output += sh.readAll();
  }
  return output.size();
}

qsizetype inWindow(const QString& command) {
  OutputScreen::runLive(QStringLiteral("Permissions"), command, 100000, 5);
  return OutputScreen::instance()->Scherm()->text().size();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  int rounds = 5;
  if (const qsizetype at = args.indexOf(QStringLiteral("--pairs")); at >= 0 && at + 1 < args.size()) {
    rounds = std::max(1, args[at + 1].toInt());
    args.remove(at, 2);
  }
  QList<int> sizes;
  for (const QString& arg : args) sizes << arg.toInt();
  if (sizes.isEmpty()) sizes = {10000, 100000};

  GlobalVariables::initialise();
  GlobalVariables::Terminal = platform::newShell();
  MainWindow::instance()->show();
  for (int lines : sizes) {
    const QString command = commandPrinting(lines);
    const qsizetype bareBytes = bare(command), shown = inWindow(command);
    if (shown != bareBytes) {
      std::printf("the window shows %lld characters of %lld\n", static_cast<long long>(shown),
                  static_cast<long long>(bareBytes));
      return 1;
    }
    const bench::Pairs pairs = bench::alternate(
        rounds, [&] { (void)inWindow(command); }, [&] { (void)bare(command); });
    pairs.print(qPrintable(QStringLiteral("output window / bare command, %1 lines").arg(lines)));
  }
  GlobalVariables::Terminal.reset();
  return 0;
}
