/*
 * Keeps the simulated application list in a tab-separated text file in the state folder and reads
 * the real processes from /proc. ProcessTable takes an exclusive flock on a companion .lock file
 * when it is constructed, loads the list, lets callers change it through processes() and end(),
 * and writes it back with save(). The lock is released only when the object is destroyed, so a
 * load, change and save belong within the lifetime of one object. realProcesses stands apart and
 * takes no lock.
 */
#include "processes.h"

#include "simenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace sim::tools {

namespace {
QString listPath() { return sim::stateDir() + QStringLiteral("/processes"); }

// Written at the top of every save. Loading skips lines that start with '#', so the header never
// turns into an entry.
const char kHeader[] =
    "# The running applications of this simulated Mac, as ps -x lists them.\n"
    "# PID<TAB>FLAGS<TAB>EXECUTABLE<TAB>ARGUMENTS\n"
    "# FLAGS: \"visible\" (a regular application with a window), \"respawn\" (launchd starts it\n"
    "# again at once when it ends), \"-\" for none.\n";

// Returns empty bytes on any failure, including a process that ended between the directory listing
// and the read.
QByteArray readProcFile(int pid, const char* what) {
  QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(what)));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

QString SimulatedProcess::name() const { return QFileInfo(executable).fileName(); }

QString SimulatedProcess::commandLine() const {
  return arguments.isEmpty() ? executable : executable + ' ' + arguments;
}

ProcessTable::ProcessTable() {
  // O_CLOEXEC keeps the lock descriptor out of programs this process executes.
  lockFd_ =
      ::open(QFile::encodeName(listPath() + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lockFd_ >= 0) ::flock(lockFd_, LOCK_EX);
  QFile f(listPath());
  // With no list file, the table stays empty but still holds the lock.
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return;
  QTextStream in(&f);
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (line.isEmpty() || line.startsWith('#')) continue;
    // Fields after the third are joined again with tabs, so arguments that contain tabs survive a
    // round trip. Lines with fewer than three fields, a pid that is zero, negative or not a
    // number, or no executable are dropped.
    const QStringList fields = line.split('\t');
    if (fields.size() < 3) continue;
    SimulatedProcess p;
    p.pid = fields[0].toInt();
    const QStringList flags = fields[1].split(',');
    p.visible = flags.contains(QStringLiteral("visible"));
    p.respawn = flags.contains(QStringLiteral("respawn"));
    p.executable = fields[2];
    p.arguments = fields.mid(3).join('\t');
    if (p.pid > 0 && !p.executable.isEmpty()) list_ << p;
  }
}

// Closing the descriptor releases the flock.
ProcessTable::~ProcessTable() {
  if (lockFd_ >= 0) ::close(lockFd_);
}

// The new pid lies above every remaining pid and above the old one. For example, remaining pids
// 100 and 205 and an ended pid 150 give 205, plus 1, plus 2 % 7, which is 208. The new instance
// goes to the end of the list.
void ProcessTable::end(qsizetype index) {
  SimulatedProcess p = list_.takeAt(index);
  if (!p.respawn) return;
  int highest = 0;
  for (const SimulatedProcess& other : std::as_const(list_)) highest = std::max(highest, other.pid);
  p.pid = std::max(highest, p.pid) + 1 + int(list_.size() % 7);
  list_ << p;
}

bool ProcessTable::save() const {
  // QSaveFile writes to a temporary file and replaces the list only on commit, so the list on disk
  // is never left half written.
  QSaveFile f(listPath());
  if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
  QByteArray out = kHeader;
  for (const SimulatedProcess& p : list_) {
    QStringList flags;
    if (p.visible) flags << QStringLiteral("visible");
    if (p.respawn) flags << QStringLiteral("respawn");
    // A process with no flags gets "-", which loading reads back as no flags because it matches
    // neither word.
    out += QStringLiteral("%1\t%2\t%3\t%4\n")
               .arg(p.pid)
               .arg(flags.isEmpty() ? QStringLiteral("-") : flags.join(','), p.executable, p.arguments)
               .toUtf8();
  }
  f.write(out);
  return f.commit();
}

QList<RealProcess> realProcesses() {
  QList<RealProcess> result;
  const int self = int(::getpid());
  const long ticks = ::sysconf(_SC_CLK_TCK);
  const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& entry : entries) {
    bool numeric = false;
    const int pid = entry.toInt(&numeric);
    if (!numeric || pid == self) continue;
    QByteArray cmdline = readProcFile(pid, "cmdline");
    if (cmdline.isEmpty()) continue;  // kernel threads and zombies
    // cmdline ends each argument with a NUL. The last one is dropped before the others become
    // blanks, so no trailing blank is left.
    if (cmdline.endsWith('\0')) cmdline.chop(1);
    RealProcess p;
    p.pid = pid;
    p.name = QString::fromLocal8Bit(readProcFile(pid, "comm")).trimmed();
    if (p.name == QLatin1String("bwrap")) continue;  // the sandbox's launcher, not part of the Mac
    p.commandLine = QString::fromLocal8Bit(cmdline.replace('\0', ' '));
    // Fields after the name in parentheses: utime and stime are the 12th and 13th.
    const QByteArray stat = readProcFile(pid, "stat");
    // The name in parentheses may itself contain blanks or ')', so counting starts after the last
    // ')', and +2 skips it and the blank that follows. The sum is in clock ticks, e.g. 250 ticks
    // at 100 per second gives 2.5 seconds. Without enough fields, cpuSeconds stays 0.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() > 12 && ticks > 0)
      p.cpuSeconds = double(fields[11].toLongLong() + fields[12].toLongLong()) / double(ticks);
    result << p;
  }
  return result;
}

}  // namespace sim::tools
