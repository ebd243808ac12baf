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

// Both are required: the variable alone is not enough without a settings file in the state folder.
bool insideSimulation() { return qgetenv("VELMORA_SIM") == "1" && QFile::exists(stateDir() + "/settings"); }

void requireSimulation(const char* tool) {
  if (insideSimulation()) return;
  std::fprintf(stderr,
               "%s: this is a stand-in of the simulated system and works only inside it "
               "(start it with sim/enter)\n",
               tool);
  std::exit(70);
}

namespace {

// The length of the well-formed UTF-8 sequence that starts at `at`, or 0 when none does
// (a stray continuation byte, an overlong form, a surrogate, beyond U+10FFFF, cut short).
qsizetype utf8SequenceLength(const QByteArray& bytes, qsizetype at) {
  // Reading past the end gives 0, which is not a continuation byte, so a sequence cut short yields
  // 0.
  const auto byte = [&](qsizetype i) { return i < bytes.size() ? uchar(bytes.at(i)) : uchar(0); };
  const auto continues = [&](qsizetype from, qsizetype to) {
    for (qsizetype i = from; i < to; ++i)
      if ((byte(i) & 0xC0) != 0x80) return false;
    return true;
  };
  const uchar lead = byte(at), next = byte(at + 1);
  if (lead < 0x80) return 1;
  // C0 and C1 could only start overlong two-byte forms, so valid two-byte leads begin at C2.
  if (lead >= 0xC2 && lead <= 0xDF) return continues(at + 1, at + 2) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    // After E0 the second byte must be at least A0 to exclude overlong forms; after ED it must be
    // at most 9F to exclude the surrogates U+D800 to U+DFFF.
    if ((lead == 0xE0 && next < 0xA0) || (lead == 0xED && next > 0x9F)) return 0;
    return continues(at + 1, at + 3) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    // After F0 the second byte must be at least 90 (no overlong forms); after F4 it must be at
    // most 8F, which caps code points at U+10FFFF.
    if ((lead == 0xF0 && next < 0x90) || (lead == 0xF4 && next > 0x8F)) return 0;
    return continues(at + 1, at + 4) ? 4 : 0;
  }
  return 0;
}

}  // namespace

QByteArray quoteArgBytes(const QByteArray& arg) {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:=,+@%-]+$"));
  // fromLatin1 maps each byte to one character, so any non-ASCII byte fails the pattern. An empty
  // argument is not plain and comes out as ''.
  if (!arg.isEmpty() && plain.match(QString::fromLatin1(arg)).hasMatch()) return arg;
  QByteArray out = "'";
  for (qsizetype at = 0; at < arg.size();) {
    const qsizetype length = utf8SequenceLength(arg, at);
    const uchar c = uchar(arg.at(at));
    if (c == '\'') {
      // The quote closes the quoted run, adds an escaped quote and reopens it: it's becomes
      // 'it'\''s'.
      out += "'\\''";
    } else if (c == '\n') {
      out += "'$'\\n''";
    } else if (length == 0 || c < 0x20 || c == 0x7F) {
      // Invalid bytes and control characters use $'\xHH' with lowercase hex. For example, "a\tb"
      // becomes 'a'$'\x09''b'.
      out += "'$'\\x" + QByteArray::number(c, 16).rightJustified(2, '0') + "''";
    } else {
      out += arg.mid(at, length);
      at += length;
      continue;
    }
    ++at;
  }
  return out + "'";
}

QString quoteArg(const QString& arg) { return QString::fromUtf8(quoteArgBytes(arg.toUtf8())); }

void journal(const QString& tool, const QStringList& args) {
  QByteArrayList bytes;
  for (const QString& a : args) bytes << a.toUtf8();
  journal(tool, bytes);
}

void journal(const QString& tool, const QByteArrayList& args) {
  QByteArray line =
      (QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + ' ' + tool + (hasAdminRights() ? " [admin]" : ""))
          .toUtf8();
  for (const QByteArray& a : args) line += ' ' + quoteArgBytes(a);
  line += '\n';
  // One write with O_APPEND keeps lines of tools running side by side whole.
  const int fd = ::open(QFile::encodeName(stateDir() + "/journal.log").constData(),
                        O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  // A failed or short write is ignored like a failed open: the line is lost and the tool carries
  // on.
  ssize_t ignored = ::write(fd, line.constData(), line.size());
  (void)ignored;
  ::close(fd);
}

// The first non-comment line whose trimmed key matches wins, and its value is returned untrimmed.
// A line starting with '=' or without '=' is skipped.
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
