// killall: ends the simulated applications and the real namespace processes of the given
// names. Applications that launchd keeps alive (Finder, Dock, SystemUIServer, ...) come
// back at once under a new process id, as on the target.
#include "processes.h"
#include "tool.h"

#include <csignal>
#include <unistd.h>

namespace sim::tools {

namespace {
// "-9", "-KILL", "-SIGKILL": the signal, or 0 when the text names none.
int parseSignal(QString text) {
  bool numeric = false;
  const int number = text.toInt(&numeric);
  if (numeric) return number > 0 && number < 65 ? number : 0;
  text = text.toUpper();
  if (text.startsWith(QLatin1String("SIG"))) text = text.mid(3);
  static const QList<QPair<QString, int>> names = {{QStringLiteral("TERM"), SIGTERM}, {QStringLiteral("KILL"), SIGKILL},
                                                   {QStringLiteral("HUP"), SIGHUP},   {QStringLiteral("INT"), SIGINT},
                                                   {QStringLiteral("QUIT"), SIGQUIT}, {QStringLiteral("USR1"), SIGUSR1},
                                                   {QStringLiteral("USR2"), SIGUSR2}};
  for (const auto& [name, signal] : names)
    if (name == text) return signal;
  return 0;
}
}  // namespace

int runKillall(const QStringList& args) {
  int signal = SIGTERM;
  QStringList names;
  for (const QString& a : args) {
    if (a.startsWith('-') && names.isEmpty()) {
      signal = parseSignal(a.mid(1));
      if (signal == 0) return refuseUnknownCall("killall", args);
    } else {
      names << a;
    }
  }
  if (names.isEmpty()) {
    complain(QStringLiteral("usage: killall [-delmsvz] [-help] [-I] [-u user] [-t tty] [-c cmd] [-SIGNAL] [cmd]..."));
    return 1;
  }

  bool any = false;
  ProcessTable table;
  for (qsizetype i = table.processes().size() - 1; i >= 0; --i) {
    if (names.contains(table.processes()[i].name())) {
      table.end(i);
      any = true;
    }
  }
  if (any) table.save();
  for (const RealProcess& p : realProcesses()) {
    if (names.contains(p.name) || names.contains(p.commandLine.section(' ', 0, 0).section('/', -1))) {
      if (::kill(p.pid, signal) == 0) any = true;
    }
  }
  if (!any) {
    complain(QStringLiteral("No matching processes belonging to you were found"));
    return 1;
  }
  return 0;
}

}  // namespace sim::tools
