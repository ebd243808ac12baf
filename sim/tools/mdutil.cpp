// mdutil: the Spotlight indexing state of the one volume "/", kept in the state folder
// (file "mdutil": indexing=enabled|disabled, rebuilds=N).
#include "simenv.h"
#include "tool.h"

#include <QFile>

namespace sim::tools {

namespace {
QString statePath() { return sim::stateDir() + QStringLiteral("/mdutil"); }

// These defaults apply when the state file is missing: indexing on and no rebuilds.
struct IndexState {
  bool enabled = true;
  int rebuilds = 0;
};

IndexState load() {
  IndexState s;
  QFile f(statePath());
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return s;
  for (const QByteArray& line : f.readAll().split('\n')) {
    // Any line other than indexing=disabled leaves indexing on, and an unreadable rebuild count
    // becomes 0.
    if (line == "indexing=disabled") s.enabled = false;
    if (line.startsWith("rebuilds=")) s.rebuilds = line.mid(9).toInt();
  }
  return s;
}

void save(const IndexState& s) {
  QFile f(statePath());
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
    f.write(
        QStringLiteral("indexing=%1\nrebuilds=%2\n").arg(s.enabled ? "enabled" : "disabled").arg(s.rebuilds).toUtf8());
}

void report(const IndexState& s) {
  say(QStringLiteral("/:"));
  // The enabled text ends with a space, which gives both texts the same length.
  say(s.enabled ? QStringLiteral("\tIndexing enabled. ") : QStringLiteral("\tIndexing disabled."));
}
}  // namespace

int runMdutil(const QStringList& args) {
  bool status = false, all = false, erase = false;
  QString turn;
  QStringList volumes;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    // -i consumes the next argument, which must be on or off.
    if (a == QLatin1String("-i") && i + 1 < args.size()) {
      turn = args[++i];
      if (turn != QLatin1String("on") && turn != QLatin1String("off")) return refuseUnknownCall("mdutil", args);
    } else if (a.startsWith('-') && a.size() > 1 && !a.contains('i')) {
      for (QChar c : a.mid(1)) {
        if (c == 's')
          status = true;
        else if (c == 'a')
          all = true;
        else if (c == 'E')
          erase = true;
        else
          return refuseUnknownCall("mdutil", args);
      }
    } else if (a == QLatin1String("/")) {
      // / is the only volume accepted.
      volumes << a;
    } else {
      return refuseUnknownCall("mdutil", args);
    }
  }
  // Exactly one action out of -s, -E and -i is required, plus a volume unless -a is given. So
  // mdutil -s / passes, while mdutil -s -E / is refused.
  if ((!all && volumes.isEmpty()) || int(status) + int(erase) + int(!turn.isEmpty()) != 1)
    return refuseUnknownCall("mdutil", args);

  IndexState s = load();
  if (status) {
    report(s);
    return 0;
  }
  // Reading the status needs no rights. Changing it does, and a refusal leaves the state
  // untouched.
  if (!sim::hasAdminRights()) {
    say(QStringLiteral("/:"));
    complain(QStringLiteral("\tUnable to change the indexing state: administrator rights are needed."));
    return 1;
  }
  if (erase)
    ++s.rebuilds;
  else
    s.enabled = turn == QLatin1String("on");
  save(s);
  // The new state is saved first and then reported.
  report(s);
  return 0;
}

}  // namespace sim::tools
