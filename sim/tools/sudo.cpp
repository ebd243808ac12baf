// sudo: checks the simulated administrator password and runs a command with the
// simulation's administrator rights (VELMORA_SIM_ADMIN=1).
//
// The password is read from standard input only with -S, one line, byte for byte; it is
// compared and wiped, and never written anywhere: not to the journal, the state folder or
// any output. A good password leaves a credential (a time stamp in the state folder) that
// later calls use until it times out or -K/-k removes it. Without a credential and without
// -S the call fails at once, as the real tool does when it has no terminal to ask on.
#include "simenv.h"
#include "tool.h"

#include <QDateTime>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace sim::tools {

namespace {

constexpr int kMaxAttempts = 3;

QString credentialPath() { return sim::stateDir() + QStringLiteral("/sudo-credential"); }

void forgetCredential() { QFile::remove(credentialPath()); }

void leaveCredential() {
  QFile f(credentialPath());
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    f.write(QByteArray::number(QDateTime::currentSecsSinceEpoch()) + '\n');
}

bool credentialIsFresh() {
  QFile f(credentialPath());
  if (!f.open(QIODevice::ReadOnly)) return false;
  bool ok = false;
  const qint64 stamp = f.readAll().trimmed().toLongLong(&ok);
  if (!ok) return false;
  const qint64 minutes = sim::setting(QStringLiteral("sudo_timeout"), QStringLiteral("5")).trimmed().toLongLong();
  const qint64 age = QDateTime::currentSecsSinceEpoch() - stamp;
  return age >= 0 && age < minutes * 60;
}

QString userName() {
  const QString user = QString::fromLocal8Bit(qgetenv("USER"));
  return user.isEmpty() ? QStringLiteral("alex") : user;
}

void usage() {
  complain(QStringLiteral("usage: sudo -h | -K | -k | -L | -V"));
  complain(QStringLiteral("usage: sudo -v [-AknS] [-p prompt]"));
  complain(QStringLiteral("usage: sudo [-AknS] [-p prompt] [-u user name|#uid] command"));
}

enum class LineRead { Line, EndOfInput };

// Reads one line from standard input without reading past its line end, so that what
// follows stays for the command. The line end is not part of the line.
LineRead readPasswordLine(std::vector<char>& line) {
  line.clear();
  bool gotAny = false;
  char c = 0;
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return gotAny ? LineRead::Line : LineRead::EndOfInput;
    gotAny = true;
    if (c == '\n') return LineRead::Line;
    line.push_back(c);
  }
}

bool matchesAdminPassword(const std::vector<char>& typed) {
  const QByteArray expected = sim::setting(QStringLiteral("admin_password"), QStringLiteral("velmora")).toUtf8();
  return typed.size() == size_t(expected.size()) && std::memcmp(typed.data(), expected.constData(), typed.size()) == 0;
}

void wipe(std::vector<char>& secret) {
  volatile char* p = secret.data();
  for (size_t i = 0; i < secret.size(); ++i) p[i] = 0;
  secret.clear();
}

// Asks for the password on standard input, as -S does. True when it was right.
bool authenticateOnStandardInput() {
  std::vector<char> typed;
  int wrong = 0;
  for (;;) {
    ::write(STDERR_FILENO, "Password:", 9);
    if (readPasswordLine(typed) == LineRead::EndOfInput) {
      ::write(STDERR_FILENO, "\n", 1);
      if (wrong == 0)
        complain(QStringLiteral("sudo: no password was provided"));
      else
        complain(QStringLiteral("sudo: %1 incorrect password attempt%2").arg(wrong).arg(wrong == 1 ? "" : "s"));
      return false;
    }
    const bool right = matchesAdminPassword(typed);
    wipe(typed);
    if (right) return true;
    ++wrong;
    if (wrong == kMaxAttempts) {
      complain(QStringLiteral("sudo: %1 incorrect password attempts").arg(wrong));
      return false;
    }
    complain(QStringLiteral("Sorry, try again."));
  }
}

// Runs the command with its words exactly as sudo got them, byte for byte.
[[noreturn]] void runAsAdministrator(QByteArrayList command) {
  ::setenv("VELMORA_SIM_ADMIN", "1", 1);
  std::vector<char*> argv;
  for (QByteArray& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);
  ::execvp(argv[0], argv.data());
  const int error = errno;
  const QString name = QString::fromLocal8Bit(command.first());
  if (error == ENOENT)
    complain(QStringLiteral("sudo: %1: command not found").arg(name));
  else
    complain(QStringLiteral("sudo: unable to execute %1: %2").arg(name, QString::fromLocal8Bit(std::strerror(error))));
  std::exit(1);
}

}  // namespace

int runSudo(const QByteArrayList& args) {
  bool readStdin = false, forgetAll = false, forget = false, validateOnly = false, nonInteractive = false;
  qsizetype i = 0;
  for (; i < args.size(); ++i) {
    const QByteArray& a = args[i];
    if (a == "--") {
      ++i;
      break;
    }
    if (!a.startsWith('-') || a.size() < 2) break;
    for (const char c : a.mid(1)) {
      switch (c) {
        case 'S':
          readStdin = true;
          break;
        case 'K':
          forgetAll = true;
          break;
        case 'k':
          forget = true;
          break;
        case 'v':
          validateOnly = true;
          break;
        case 'n':
          nonInteractive = true;
          break;
        default:
          complain(QStringLiteral("sudo: illegal option `-%1'").arg(QString::fromLocal8Bit(&c, 1)));
          usage();
          return 1;
      }
    }
  }
  const QByteArrayList command = args.mid(i);

  if (forgetAll) {
    if (!command.isEmpty() || validateOnly) {
      usage();
      return 1;
    }
    forgetCredential();
    return 0;
  }
  if (forget) forgetCredential();
  if (command.isEmpty() && !validateOnly) {
    if (forget) return 0;
    usage();
    return 1;
  }

  // The administrator itself (a sudo inside sudo) needs no password.
  if (sim::hasAdminRights()) {
    if (validateOnly) return 0;
    runAsAdministrator(command);
  }

  const bool inSudoers =
      sim::setting(QStringLiteral("sudoers"), QStringLiteral("yes")).trimmed() != QLatin1String("no");
  const bool noPassword =
      sim::setting(QStringLiteral("nopasswd"), QStringLiteral("no")).trimmed() == QLatin1String("yes");

  if (!(inSudoers && (noPassword || credentialIsFresh()))) {
    if (nonInteractive) {
      complain(QStringLiteral("sudo: a password is required"));
      return 1;
    }
    if (!readStdin) {
      complain(QStringLiteral("sudo: no tty present and no askpass program specified"));
      return 1;
    }
    if (!authenticateOnStandardInput()) return 1;
    if (!inSudoers) {
      complain(QStringLiteral("%1 is not in the sudoers file.  This incident will be reported.").arg(userName()));
      return 1;
    }
  }
  if (!noPassword) leaveCredential();
  if (validateOnly) return 0;
  runAsAdministrator(command);
}

}  // namespace sim::tools
