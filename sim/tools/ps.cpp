// ps: lists the simulated running applications and the real processes of the namespace in
// the target's format ("  PID TTY           TIME CMD").
#include "processes.h"
#include "tool.h"

#include <algorithm>

namespace sim::tools {

namespace {
// Minutes are never carried into hours, and hundredths are cut off, not rounded: 150.5 seconds
// gives 2:30.50.
QString cpuTime(double seconds) {
  const int whole = int(seconds);
  return QStringLiteral("%1:%2.%3")
      .arg(whole / 60)
      .arg(whole % 60, 2, 10, QChar('0'))
      .arg(int((seconds - whole) * 100), 2, 10, QChar('0'));
}

struct Row {
  int pid;
  double seconds;
  QString command;
};
}  // namespace

int runPs(const QStringList& args) {
  static const QStringList known = {QStringLiteral("-x"), QStringLiteral("x"),  QStringLiteral("-ax"),
                                    QStringLiteral("ax"), QStringLiteral("-A"), QStringLiteral("-e")};
  for (const QString& a : args)
    if (!known.contains(a)) return refuseUnknownCall("ps", args);

  QList<Row> rows;
  {
    // The block ends the table's lifetime, so its lock is released before /proc is scanned.
    ProcessTable table;
    for (const SimulatedProcess& p : table.processes())
      rows << Row{p.pid, (p.pid * 37 % 900) + (p.pid % 100) / 100.0, p.commandLine()};
  }
  for (const RealProcess& p : realProcesses()) rows << Row{p.pid, p.cpuSeconds, p.commandLine};
  // Simulated and real rows are merged into a single list ordered by pid.
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.pid < b.pid; });

  say(QStringLiteral("  PID TTY           TIME CMD"));
  for (const Row& r : rows)
    say(QStringLiteral("%1 ??  %2 %3").arg(r.pid, 5).arg(cpuTime(r.seconds), 14).arg(r.command));
  return 0;
}

}  // namespace sim::tools
