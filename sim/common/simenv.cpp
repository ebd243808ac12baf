#include "simenv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace sim {

QString stateDir() {
  const QByteArray over = qgetenv("VELMORA_SIM_STATE");
  return over.isEmpty() ? QStringLiteral("/sim/state") : QString::fromLocal8Bit(over);
}

bool insideSimulation() { return qgetenv("VELMORA_SIM") == "1" && QFile::exists(stateDir() + "/settings"); }

void requireSimulation(const char* tool) {
  if (insideSimulation()) return;
  std::fprintf(stderr,
               "%s: this is a stand-in of the simulated system and works only inside it "
               "(start it with sim/enter)\n",
               tool);
  std::exit(70);
}

QString quoteArg(const QString& arg) {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:=,+@%-]+$"));
  if (plain.match(arg).hasMatch()) return arg;
  QString out = "'";
  for (QChar c : arg) {
    if (c == '\'')
      out += "'\\''";
    else if (c == '\n')
      out += "'$'\\n''";
    else
      out += c;
  }
  return out + "'";
}

void journal(const QString& tool, const QStringList& args) {
  QString line =
      QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + ' ' + tool + (hasAdminRights() ? " [admin]" : "");
  for (const QString& a : args) line += ' ' + quoteArg(a);
  line += '\n';
  const QByteArray bytes = line.toUtf8();
  // One write with O_APPEND keeps lines of tools running side by side whole.
  const int fd = ::open(QFile::encodeName(stateDir() + "/journal.log").constData(),
                        O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  ssize_t ignored = ::write(fd, bytes.constData(), bytes.size());
  (void)ignored;
  ::close(fd);
}

QString setting(const QString& key, const QString& fallback) {
  QFile f(stateDir() + "/settings");
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return fallback;
  QTextStream in(&f);
  while (!in.atEnd()) {
    const QString line = in.readLine();
    const int eq = line.indexOf('=');
    if (eq > 0 && !line.startsWith('#') && line.left(eq).trimmed() == key) return line.mid(eq + 1);
  }
  return fallback;
}

bool hasAdminRights() { return qgetenv("VELMORA_SIM_ADMIN") == "1"; }

QString homeDir() { return QString::fromLocal8Bit(qgetenv("HOME")); }

}  // namespace sim
