// The output window while a command prints many lines into it, against two yardsticks, in
// rotated rounds:
//   - the floor: a bare Qt text area (a plain QTextEdit of the same size) that appends the same
//     output as it arrives and keeps its end in view, each pass also processing the pending
//     events (painting), as any window showing live output must;
//   - the bare command: its output read to the end by a plain process.
// Each size runs unpaced (the command prints as fast as it can) and paced (a pause in every
// 250 lines, as a long check prints). Two figures per case, each the median of per-round
// ratios with its spread:
//   - the processor time this process spends per line, window against the floor (goal 1.5 or
//     less): what the window costs beyond the text area it shows;
//   - the whole task's time, window against the bare command (goal 1.2 or less unpaced): what
//     the user waits beyond the command itself.
// The window is driven as the permissions task does it (event wait 5, scroll position 100000),
// on the offscreen platform.
//
//   bench_output_window [LINES...] [--pairs N] [--unpaced | --paced] [--only window|floor|bare]
//   (10000 100000, 5 rounds; --only runs one side untimed, for a profiler)
#include "app/globalvariables.h"
#include "mainwindow/mainwindow.h"
#include "platform/shell.h"
#include "privileged/outputscreen.h"

#include "bench/common/alternatedpairs.h"

#include <QApplication>
#include <QEventLoop>
#include <QProcess>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextEdit>

#include <cstdio>
#include <ctime>

namespace {

// Lines of the length the permissions check prints; paced, a pause of 10 ms after every 250
// lines (awk's own sleep through a pipe it keeps open, not a new shell per pause).
QString commandPrinting(int lines, bool paced) {
  const QString line = QStringLiteral(
      "printf \"Permissions differ on \\\"System/Library/Frameworks/Part%d.framework/Versions/A/Resources\\\"; "
      "should be drwxr-xr-x ; they are drwxrwxr-x .\\n\", i; ");
  const QString pause =
      paced ? QStringLiteral("if (i % 250 == 249) { fflush(); print \"\" | pause; close(pause) } ") : QString();
  return QStringLiteral("awk 'BEGIN { pause = \"sleep 0.01\"; for (i = 0; i < %1; i++) { %2%3} }'")
      .arg(lines)
      .arg(line, pause);
}

double processorMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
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

// The floor: what any window must do to show the output live.
class BareTextArea {
 public:
  BareTextArea() {
    edit_.setReadOnly(true);
    edit_.resize(600, 401);
    edit_.show();
  }

  qsizetype show(const QString& command) {
    edit_.clear();
    QProcess sh;
    sh.setProcessChannelMode(QProcess::MergedChannels);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QEventLoop loop;
    auto pass = [&] {
      QTextCursor end(edit_.document());
      end.movePosition(QTextCursor::End);
      end.insertText(utf8(sh.readAll()));
      edit_.verticalScrollBar()->setValue(edit_.verticalScrollBar()->maximum());
    };
    QObject::connect(&sh, &QProcess::readyRead, &loop, [&] {
      pass();
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    });
    QObject::connect(&sh, &QProcess::finished, &loop, [&] {
      pass();
      loop.quit();
    });
    sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    loop.exec();
    return edit_.document()->characterCount() - 1;
  }

 private:
  QTextEdit edit_;
};

void inWindow(const QString& command) { OutputScreen::runLive(QStringLiteral("Permissions"), command, 100000, 5); }

qsizetype shownInWindow(const QString& command) {
  inWindow(command);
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
  // For a profiler: only one side, once per round, untimed.
  QString onlySide;
  if (const qsizetype at = args.indexOf(QStringLiteral("--only")); at >= 0 && at + 1 < args.size()) {
    onlySide = args[at + 1];
    args.remove(at, 2);
  }
  QList<bool> pacings{false, true};
  if (args.removeAll(QStringLiteral("--unpaced"))) pacings = {false};
  if (args.removeAll(QStringLiteral("--paced"))) pacings = {true};
  QList<int> sizes;
  for (const QString& arg : args) sizes << arg.toInt();
  if (sizes.isEmpty()) sizes = {10000, 100000};

  GlobalVariables::initialise();
  GlobalVariables::Terminal = platform::newShell();
  MainWindow::instance()->show();
  BareTextArea floor;
  for (int lines : sizes) {
    for (bool paced : pacings) {
      const QString command = commandPrinting(lines, paced);
      if (!onlySide.isEmpty()) {
        for (int i = 0; i < rounds; ++i) {
          if (onlySide == QLatin1String("window"))
            inWindow(command);
          else if (onlySide == QLatin1String("floor"))
            (void)floor.show(command);
          else
            (void)bare(command);
        }
        continue;
      }
      const qsizetype bareBytes = bare(command), shown = shownInWindow(command), floorShown = floor.show(command);
      if (shown != bareBytes || floorShown != bareBytes) {
        std::printf("the window shows %lld characters and the floor %lld of %lld\n", static_cast<long long>(shown),
                    static_cast<long long>(floorShown), static_cast<long long>(bareBytes));
        return 1;
      }
      QList<double> windowCpu(rounds), floorCpu(rounds);
      auto processorTimed = [](QList<double>& into, int& round, const std::function<void()>& run) {
        const double before = processorMs();
        run();
        into[round++] = processorMs() - before;
      };
      int windowRound = 0, floorRound = 0;
      const std::vector<QList<double>> wall =
          bench::rotate(rounds, {[&] { processorTimed(windowCpu, windowRound, [&] { inWindow(command); }); },
                                 [&] { processorTimed(floorCpu, floorRound, [&] { (void)floor.show(command); }); },
                                 [&] { (void)bare(command); }});
      const QString label = QStringLiteral("%1 lines, %2").arg(lines).arg(paced ? "paced" : "unpaced");
      const double perLine = 1000.0 / lines;  // milliseconds per run to microseconds per line
      auto perLineOf = [perLine](QList<double> ms) {
        for (double& v : ms) v *= perLine;
        return ms;
      };
      bench::Pairs{perLineOf(windowCpu), perLineOf(floorCpu)}.print(
          qPrintable(QStringLiteral("processor time per line, window / bare text area, %1").arg(label)), "us");
      bench::Pairs{wall[0], wall[2]}.print(
          qPrintable(QStringLiteral("whole task, window / bare command, %1").arg(label)));
      bench::Pairs{wall[1], wall[2]}.print(
          qPrintable(QStringLiteral("whole task, bare text area / bare command, %1").arg(label)));
    }
  }
  GlobalVariables::Terminal.reset();
  return 0;
}
