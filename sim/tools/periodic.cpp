// periodic: runs the daily, weekly or monthly maintenance scripts. Their report is
// appended to /var/log/<name>.out, whose modification date then shows the last run.
#include "simenv.h"
#include "tool.h"

#include <QDateTime>
#include <QFile>

#include <ctime>

namespace sim::tools {

namespace {
// Formats the current local time in the style of date(1); %e pads a one-digit day with a blank
// rather than a zero, and the text is decoded in the local 8-bit encoding.
QString runDate() {
  char text[64] = {};
  const std::time_t now = std::time(nullptr);
  std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Z %Y", std::localtime(&now));
  return QString::fromLocal8Bit(text);
}

// Returns the fixed report for a period. Any name other than daily or weekly gets the monthly
// accounting, so the caller must have checked the name first. Each empty entry becomes a blank
// line once the list is joined.
QStringList report(const QString& period) {
  if (period == QLatin1String("daily"))
    return {QStringLiteral("Removing old temporary files:"),
            {},
            QStringLiteral("Cleaning out old system announcements:"),
            {},
            QStringLiteral("Removing stale files from /var/rwho:"),
            {},
            QStringLiteral("Removing scratch fax files"),
            {},
            QStringLiteral("Disk status:"),
            QStringLiteral("Filesystem    Size   Used  Avail Capacity  iused    ifree %iused  Mounted on"),
            QStringLiteral("/dev/disk0s2 465Gi  231Gi  234Gi    50% 60641239 61254761   50%   /"),
            {},
            QStringLiteral("Network interface status:"),
            QStringLiteral("Name  Mtu   Network       Address            Ipkts Ierrs    Opkts Oerrs  Coll"),
            QStringLiteral("lo0   16384 <Link#1>                         48211     0    48211     0     0"),
            QStringLiteral("en0   1500  <Link#4>    a8:20:66:3b:7c:41  2214873     0  1402118     0     0"),
            {}};
  if (period == QLatin1String("weekly")) return {QStringLiteral("Rebuilding locate database:"), {}};
  return {QStringLiteral("Doing login accounting:"),
          QStringLiteral("\ttotal                          214.02"),
          QStringLiteral("\talex                           213.95"),
          QStringLiteral("\troot                             0.07"),
          {}};
}
}  // namespace

// Every argument is checked before any log is touched, so one unknown name writes nothing at all.
// The valid periods are then handled one by one; a failure on one still lets the others run, and
// the exit status is 1 if any of them failed.
int runPeriodic(const QStringList& args) {
  static const QStringList periods = {QStringLiteral("daily"), QStringLiteral("weekly"), QStringLiteral("monthly")};
  if (args.isEmpty()) {
    complain(QStringLiteral("usage: periodic { daily | weekly | monthly | directory }"));
    return 1;
  }
  for (const QString& a : args)
    if (!periods.contains(a)) return refuseUnknownCall("periodic", args);

  int status = 0;
  for (const QString& period : args) {
    // The path comes from the period, e.g. weekly gives /var/log/weekly.out.
    const QString log = QStringLiteral("/var/log/%1.out").arg(period);
    QFile f(log);
    // The scripts' logs belong to the administrator, as on the target.
    if (!sim::hasAdminRights() || !f.open(QIODevice::WriteOnly | QIODevice::Append)) {
      // Reached both without administrator rights and when the open fails. Append mode keeps the
      // output of earlier runs in the log.
      complain(QStringLiteral("%1: Permission denied").arg(log));
      status = 1;
      continue;
    }
    // Each run adds a block made of a blank line, the run time, another blank line, the report and
    // the end marker. join puts newlines between entries, and one more ends the last line.
    QStringList lines = {QString(), runDate(), QString()};
    lines << report(period) << QStringLiteral("-- End of %1 output --").arg(period);
    f.write((lines.join('\n') + '\n').toUtf8());
  }
  return status;
}

}  // namespace sim::tools
