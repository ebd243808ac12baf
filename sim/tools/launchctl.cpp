// launchctl load|unload [-w] PLIST...: loads or unloads launch jobs. With -w the job's
// "Disabled" key is also written to the launchd overrides, the record that survives
// restarts: the user's (com.apple.launchd.peruser.UID) for agents, the system's for daemons
// (administrator rights needed). The loaded jobs are kept in the state folder
// ("launchd-jobs", one label a line).
#include "xmlplist.h"
#include "simenv.h"
#include "tool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

namespace sim::tools {

namespace {
QString jobsPath() { return sim::stateDir() + QStringLiteral("/launchd-jobs"); }

QStringList loadedJobs() {
  QFile f(jobsPath());
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  // A missing file means no job is loaded, and blank lines are dropped.
  return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

void saveLoadedJobs(const QStringList& labels) {
  QFile f(jobsPath());
  // Truncates and rewrites the whole list, and a failed open is silently ignored. An empty list is
  // written as a single newline, which loadedJobs reads back as empty.
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
    f.write((labels.join('\n') + '\n').toUtf8());
}

// Only the two LaunchDaemons folders count as daemons; any other plist uses the per-user
// overrides.
bool isDaemon(const QString& path) {
  return path.startsWith(QLatin1String("/System/Library/LaunchDaemons/")) ||
         path.startsWith(QLatin1String("/Library/LaunchDaemons/"));
}

// The per-user file is named with the real user id, so uid 501 gives
// com.apple.launchd.peruser.501.
QString overridesPath(bool daemon) {
  return daemon ? QStringLiteral("/private/var/db/launchd.db/com.apple.launchd/overrides.plist")
                : QStringLiteral("/private/var/db/launchd.db/com.apple.launchd.peruser.%1/overrides.plist")
                      .arg(::getuid());
}

// The overrides kept in `path`; none when the file is missing or unreadable.
plist::Dict readOverrides(const QString& path) {
  const std::optional<plist::Value> kept = plist::readFile(path);
  return kept && kept->isDict() ? kept->toDict() : plist::Dict();
}

bool setDisabled(const QString& path, const QString& label, bool disabled) {
  plist::Dict overrides = readOverrides(path);
  plist::Value entry = overrides.value(label);
  // An existing entry that is not a dictionary is replaced. A dictionary entry keeps its other
  // keys, and only Disabled changes.
  if (!entry.isDict()) entry = plist::Value();
  entry.dict().insert(QStringLiteral("Disabled"), plist::Value(disabled));
  overrides.insert(label, entry);
  // The folder is created first because the overrides folder may not exist yet.
  QDir().mkpath(QFileInfo(path).path());
  return plist::writeFile(path, plist::Value(overrides));
}
}  // namespace

int runLaunchctl(const QStringList& args) {
  if (args.isEmpty() || (args[0] != QLatin1String("load") && args[0] != QLatin1String("unload")))
    return refuseUnknownCall("launchctl", args);
  const bool load = args[0] == QLatin1String("load");
  bool write = false, force = false;
  QStringList paths;
  for (const QString& a : args.mid(1)) {
    // -w and -F count only before the first path, and -F only with load. Any other dash argument
    // is refused.
    if (a == QLatin1String("-w") && paths.isEmpty())
      write = true;
    else if (a == QLatin1String("-F") && paths.isEmpty() && load)
      force = true;
    else if (a.startsWith('-'))
      return refuseUnknownCall("launchctl", args);
    else
      paths << a;
  }
  if (paths.isEmpty()) return refuseUnknownCall("launchctl", args);

  QStringList loaded = loadedJobs();
  int status = 0;
  for (const QString& given : paths) {
    // The path is made absolute before the daemon test, so a relative path given from inside
    // /Library/LaunchDaemons still counts as a daemon.
    const QString path = absolutePath(given);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
      complain(QStringLiteral("launchctl: Couldn't stat(\"%1\"): No such file or directory").arg(given));
      status = 1;
      continue;
    }
    const std::optional<plist::Value> job = plist::parseXml(f.readAll());
    // A plist that fails to parse, is not a dictionary or has no Label gives an empty label and is
    // reported.
    const QString label = job && job->isDict() ? job->toDict().value(QStringLiteral("Label")).toString() : QString();
    if (label.isEmpty()) {
      complain(QStringLiteral("launchctl: no plist was returned for: %1").arg(given));
      status = 1;
      continue;
    }
    const bool daemon = isDaemon(path);
    if (daemon && !sim::hasAdminRights()) {
      complain(QStringLiteral("launchctl: %1: Permission denied").arg(given));
      status = 1;
      continue;
    }
    const QString overrides = overridesPath(daemon);
    // With -w, load writes Disabled false and unload writes true, before the job list changes; a
    // failed write skips the job.
    if (write && !setDisabled(overrides, label, !load)) {
      complain(QStringLiteral("launchctl: could not write %1").arg(overrides));
      status = 1;
      continue;
    }
    if (load) {
      const plist::Value entry = readOverrides(overrides).value(label);
      const bool disabled = entry.isDict() && entry.toDict().value(QStringLiteral("Disabled")).toBool();
      // A job whose overrides say Disabled is skipped unless -w has just cleared the flag or -F
      // forces the load. This skip does not set a failing status.
      if (disabled && !write && !force) {
        complain(QStringLiteral("launchctl: nothing found to load"));
        continue;
      }
      // Loading twice only warns and keeps one entry. Unloading a job that is not loaded also only
      // warns, and neither case sets the status.
      if (loaded.contains(label))
        complain(QStringLiteral("%1: Already loaded").arg(label));
      else
        loaded << label;
    } else if (!loaded.removeAll(label)) {
      complain(QStringLiteral("launchctl: Error unloading: %1").arg(label));
    }
  }
  // The list is saved once after all paths, even when some of them failed, so the jobs that
  // succeeded are kept.
  saveLoadedJobs(loaded);
  return status;
}

}  // namespace sim::tools
