// open: checks what it is asked to open as the target's tool does and records the call in
// the journal. An application bundle starts as an entry of the running applications (a new
// instance with -n, else only when none of that executable runs); nothing else is opened.
#include "processes.h"
#include "tool.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace sim::tools {

namespace {
// Adds the bundle's application to the running ones: its executable is the one in
// Contents/MacOS named after the bundle.
void startApplication(const QString& bundle, bool newInstance) {
  const QFileInfo info(absolutePath(bundle));
  const QString executable = info.absoluteFilePath() + QStringLiteral("/Contents/MacOS/") + info.completeBaseName();
  ProcessTable table;
  int highest = 0;
  for (const SimulatedProcess& p : table.processes()) {
    if (p.executable == executable && !newInstance) return;
    highest = std::max(highest, p.pid);
  }
  SimulatedProcess started;
  started.pid = highest + 1;
  started.visible = true;
  started.executable = executable;
  table.processes() << started;
  table.save();
}
}  // namespace

int runOpen(const QStringList& args) {
  static const QStringList flags = {QStringLiteral("-n"), QStringLiteral("-g"), QStringLiteral("-F"),
                                    QStringLiteral("-W"), QStringLiteral("-R"), QStringLiteral("-e"),
                                    QStringLiteral("-t")};
  static const QRegularExpression url(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
  bool application = false, newInstance = false;
  QStringList targets;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if ((a == QLatin1String("-a") || a == QLatin1String("-b")) && i + 1 < args.size()) {
      application = true;
      ++i;
    } else if (flags.contains(a)) {
      newInstance = newInstance || a == QLatin1String("-n");
    } else if (a.startsWith('-')) {
      return refuseUnknownCall("open", args);
    } else {
      targets << a;
    }
  }
  if (targets.isEmpty() && !application) {
    complain(
        QStringLiteral("Usage: open [-e] [-t] [-f] [-W] [-R] [-n] [-g] [-h] [-b <bundle identifier>] [-a "
                       "<application>] [filenames] [--args arguments]"));
    return 1;
  }
  for (const QString& t : targets) {
    if (!url.match(t).hasMatch() && !QFileInfo::exists(t)) {
      complain(QStringLiteral("The file %1 does not exist.").arg(absolutePath(t)));
      return 1;
    }
  }
  for (const QString& t : targets)
    if (t.endsWith(QLatin1String(".app")) && QFileInfo(t).isDir()) startApplication(t, newInstance);
  return 0;
}

}  // namespace sim::tools
