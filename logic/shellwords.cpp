/*
 * Turns a path into one shell word by backslash-escaping ASCII characters outside a small set, and
 * reads such words back by undoing single quotes, double quotes and backslashes. The output has no
 * surrounding quotes, which is why shellPathJoin can append an escaped tail to it.
 */
#include "logic/shellwords.h"

namespace logic {

namespace {
bool needsNoQuoting(QChar c) { return c.isLetterOrNumber() || QStringLiteral("/._-+,:@%=").contains(c); }
}  // namespace

QString shellPath(const QString& path) {
  QString out;
  out.reserve(path.size() + 8);
  for (QChar c : path) {
    // A line end is wrapped in single quotes, since a backslash before it would join the lines;
    // fromShellPath drops a backslash-newline pair for the same reason.
    if (c == '\n')
      out += QStringLiteral("'\n'");
    else if (needsNoQuoting(c) && c.unicode() < 128)
      out += c;
    else if (c.unicode() >= 128)
      out += c;  // letters beyond ASCII mean nothing to the shell
    else
      out += '\\', out += c;
  }
  return out;
}

QString shellPathJoin(const QString& shellPathText, const QString& tail) { return shellPathText + shellPath(tail); }

QString fromShellPath(const QString& word) {
  QString out;
  bool inSingle = false, inDouble = false;
  for (int i = 0; i < word.size(); ++i) {
    const QChar c = word[i];
    if (inSingle) {
      if (c == '\'')
        inSingle = false;
      else
        out += c;
    } else if (c == '\'' && !inDouble) {
      inSingle = true;
    } else if (c == '"') {
      inDouble = !inDouble;
    } else if (c == '\\' && i + 1 < word.size()) {
      const QChar next = word[++i];
      // Inside double quotes, a backslash is kept as written unless it precedes $, `, ", a
      // backslash or a line end.
      if (inDouble && !QStringLiteral("$`\"\\\n").contains(next)) out += c;
      if (next != '\n') out += next;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace logic
