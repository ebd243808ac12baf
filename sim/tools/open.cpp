// open: checks what it is asked to open as the target's tool does and records the call in
// the journal; it opens nothing.
#include "tool.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace sim::tools {

int runOpen(const QStringList& args) {
  static const QStringList flags = {QStringLiteral("-n"), QStringLiteral("-g"), QStringLiteral("-F"),
                                    QStringLiteral("-W"), QStringLiteral("-R"), QStringLiteral("-e"),
                                    QStringLiteral("-t")};
  static const QRegularExpression url(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
  bool application = false;
  QStringList targets;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if ((a == QLatin1String("-a") || a == QLatin1String("-b")) && i + 1 < args.size()) {
      application = true;
      ++i;
    } else if (flags.contains(a)) {
      continue;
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
  return 0;
}

}  // namespace sim::tools
