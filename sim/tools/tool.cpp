#include "tool.h"

#include "simenv.h"

#include <QDir>
#include <QThread>

#include <cstdio>
#include <unistd.h>

namespace sim::tools {

namespace {
// The loop handles partial writes. A failed or zero write ends it silently, so a line can be cut
// short without any report.
void writeAll(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    if (n <= 0) return;
    done += n;
  }
}
}  // namespace

int refuseUnknownCall(const char* tool, const QStringList& args) {
  QStringList quoted;
  // Each argument is quoted by sim::quoteArg; an empty list prints "(no arguments)" instead.
  for (const QString& a : args) quoted << sim::quoteArg(a);
  complain(QStringLiteral("%1: the simulated system does not know this call: %2")
               .arg(QString::fromLatin1(tool), quoted.isEmpty() ? QStringLiteral("(no arguments)") : quoted.join(' ')));
  return kUnknownCall;
}

void say(const QString& line) { writeAll(STDOUT_FILENO, (line + '\n').toUtf8()); }

void complain(const QString& line) { writeAll(STDERR_FILENO, (line + '\n').toUtf8()); }

void sayPaced(const QStringList& lines) {
  // The setting is read once per call. A missing, blank or non-numeric value gives 0 through
  // toInt, and 0 or a negative value means no pause.
  const int pace = sim::setting(QStringLiteral("pace_ms"), QStringLiteral("0")).trimmed().toInt();
  for (const QString& line : lines) {
    say(line);
    if (pace > 0) QThread::msleep(pace);
  }
}

// A relative path is resolved against the current folder and cleaned; for example, "a/../b" in /x
// gives /x/b.
QString absolutePath(const QString& path) { return QDir::cleanPath(QDir::current().absoluteFilePath(path)); }

}  // namespace sim::tools
