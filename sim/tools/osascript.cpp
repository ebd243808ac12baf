// osascript: runs the application bundle's scripts, known by their file names, and the
// one script source that Velmora compiles at run time (quit the visible applications but
// those of its white list). Anything else is refused with a clear error.
//
//   getusername.scpt         prints the user's login name
//   Reboot.scpt, Shutdown.scpt   recorded in the journal only; the simulated Mac stays up
//   VidodOzozHelper.scpt CURRENT TRASH NEW
//                            puts the bundle NEW in place of CURRENT, moving CURRENT to TRASH;
//                            answers OK, UNAUTHORIZED (setting update_auth=denied) or ERROR
//                            (also when the Trash folder is missing, as the script's mv fails);
//                            with the setting update_answer=TEXT it answers TEXT (also an empty
//                            one) and moves nothing
#include "processes.h"
#include "simenv.h"
#include "tool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>
#include <unistd.h>

namespace sim::tools {

namespace {

// The paths reach the update script as shell words ('/Applications/Velmora.app'); this
// reads one such word back. A text that is not exactly one word is taken as it stands.
QString fromShellWord(const QString& text) {
  if (!text.contains('\'') && !text.contains('"') && !text.contains('\\')) return text;
  QString out;
  enum { Plain, Single, Double } mode = Plain;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (mode == Single) {
      if (c == '\'')
        mode = Plain;
      else
        out += c;
    } else if (mode == Double) {
      if (c == '"')
        mode = Plain;
      else if (c == '\\' && i + 1 < text.size() && QStringLiteral("$`\"\\\n").contains(text[i + 1]))
        out += text[++i];
      else
        out += c;
    } else if (c == '\'') {
      mode = Single;
    } else if (c == '"') {
      mode = Double;
    } else if (c == '\\' && i + 1 < text.size()) {
      out += text[++i];
    } else if (c.isSpace()) {
      return text;
    } else {
      out += c;
    }
  }
  return mode == Plain ? out : text;
}

bool insideTheMac(const QString& path) {
  for (const char* top : {"/Applications/", "/Users/", "/private/", "/Library/"})
    if (path.startsWith(QLatin1String(top))) return true;
  return false;
}

// The real location of a path: its folder with links resolved, and its own name.
QString located(const QString& path) {
  const QFileInfo info(absolutePath(path));
  const QString folder = QFileInfo(info.path()).canonicalFilePath();
  return folder.isEmpty() ? info.absoluteFilePath() : folder + '/' + info.fileName();
}

QString installUpdate(const QStringList& args) {
  if (args.size() != 3) return QStringLiteral("ERROR");
  // A line "update_answer=" asks for the empty answer; no line, for the script's own.
  const QString notTold = QStringLiteral("\n");
  const QString told = sim::setting(QStringLiteral("update_answer"), notTold);
  if (told != notTold) return told;
  if (sim::setting(QStringLiteral("update_auth"), QStringLiteral("granted")).trimmed() == QLatin1String("denied"))
    return QStringLiteral("UNAUTHORIZED");
  const QString current = located(fromShellWord(args[0]));
  const QString trash = located(fromShellWord(args[1]));
  const QString fresh = located(fromShellWord(args[2]));
  for (const QString& p : {current, trash, fresh})
    if (!insideTheMac(p)) return QStringLiteral("ERROR");
  if (!QFileInfo(current).isDir() || !QFileInfo(fresh).isDir() || QFileInfo::exists(trash))
    return QStringLiteral("ERROR");
  // As the script's mv does, a missing Trash folder is not made: the move fails.
  if (!QFileInfo(QFileInfo(trash).path()).isDir() || !QDir().rename(current, trash)) return QStringLiteral("ERROR");
  if (!QDir().rename(fresh, current)) {
    QDir().rename(trash, current);
    return QStringLiteral("ERROR");
  }
  return QStringLiteral("OK");
}

bool isCloseAllScript(const QString& source) {
  return source.contains(QLatin1String("white_list")) &&
         source.contains(QLatin1String("every process whose visible is true")) &&
         source.contains(QLatin1String("quit"));
}

// Quits every visible application that the script's white list does not name, in the
// order the Finder lists them.
void closeAllApplications(const QString& source) {
  QStringList whiteList;
  static const QRegularExpression listLine(QStringLiteral("set\\s+white_list\\s+to\\s+\\{([^}]*)\\}"));
  static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
  const QRegularExpressionMatch m = listLine.match(source);
  if (m.hasMatch())
    for (auto it = quoted.globalMatch(m.captured(1)); it.hasNext();) whiteList << it.next().captured(1);
  ProcessTable table;
  for (qsizetype i = table.processes().size() - 1; i >= 0; --i) {
    const SimulatedProcess& p = table.processes()[i];
    if (p.visible && !whiteList.contains(p.name())) table.end(i);
  }
  table.save();
}

int runSource(const QString& source, const QString& origin) {
  QString text = source;
  text.replace('\r', '\n');
  if (isCloseAllScript(text)) {
    closeAllApplications(text);
    return 0;
  }
  complain(QStringLiteral("osascript: %1: the simulated system cannot run this script").arg(origin));
  return 1;
}

int runScriptFile(const QString& path, const QStringList& scriptArgs) {
  if (!QFileInfo(path).isFile()) {
    complain(QStringLiteral("osascript: %1: No such file or directory").arg(path));
    return 1;
  }
  const QString name = QFileInfo(path).fileName().toLower();
  if (name == QLatin1String("getusername.scpt")) {
    const QString user = QString::fromLocal8Bit(qgetenv("USER"));
    say(user.isEmpty() ? QStringLiteral("alex") : user);
    return 0;
  }
  if (name == QLatin1String("reboot.scpt") || name == QLatin1String("shutdown.scpt")) return 0;
  if (name == QLatin1String("vidodozozhelper.scpt")) {
    say(installUpdate(scriptArgs));
    return 0;
  }
  QFile f(path);
  if (!name.endsWith(QLatin1String(".scpt")) && f.open(QIODevice::ReadOnly))
    return runSource(QString::fromUtf8(f.readAll()), path);
  complain(QStringLiteral("osascript: %1: the simulated system cannot run this script").arg(path));
  return 1;
}

}  // namespace

int runOsascript(const QStringList& args) {
  QStringList lines, operands;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (!operands.isEmpty())
      operands << a;
    else if (a == QLatin1String("-e") && i + 1 < args.size())
      lines << args[++i];
    else if (a == QLatin1String("-l") && i + 1 < args.size() && args[i + 1] == QLatin1String("AppleScript"))
      ++i;
    else if (a.startsWith('-') && a != QLatin1String("-"))
      return refuseUnknownCall("osascript", args);
    else
      operands << a;
  }
  if (!lines.isEmpty()) return runSource(lines.join('\n'), QStringLiteral("-e"));
  if (operands.isEmpty() || operands.first() == QLatin1String("-")) {
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) return refuseUnknownCall("osascript", args);
    return runSource(QString::fromUtf8(in.readAll()), QStringLiteral("standard input"));
  }
  return runScriptFile(operands.first(), operands.mid(1));
}

}  // namespace sim::tools
