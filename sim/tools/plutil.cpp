// plutil -lint [-s] FILE...: checks that each file is a well-formed property list, XML or
// binary, reading it whole as `defaults` would, and says
// so per file ("-s": only the bad ones). Exit status 1 when any file is bad or missing.
#include "plistfile.h"
#include "tool.h"

#include <QFile>
#include <QFileInfo>

namespace sim::tools {

namespace {
// The parser's reason in the checker's own words.
QString checkerWords(const QString& error, plist::Format format) {
  if (format == plist::Format::Binary) return QStringLiteral("Invalid binary property list (%1)").arg(error);
  if (error.contains(QLatin1String("Premature end of document"))) return QStringLiteral("Encountered unexpected EOF");
  return QStringLiteral("Unexpected character or tag (%1)").arg(error);
}
}  // namespace

int runPlutil(const QStringList& args) {
  if (args.isEmpty() || args[0] != QLatin1String("-lint")) return refuseUnknownCall("plutil", args);
  bool silent = false;
  QStringList files;
  for (const QString& a : args.mid(1)) {
    if (a == QLatin1String("-s") && files.isEmpty())
      silent = true;
    else if (a.startsWith('-') && files.isEmpty())
      return refuseUnknownCall("plutil", args);
    else
      files << a;
  }
  if (files.isEmpty()) {
    complain(QStringLiteral("No files specified."));
    return 1;
  }
  int status = 0;
  for (const QString& path : files) {
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) {
      say(QStringLiteral("%1: file does not exist or is not readable or is not a regular file").arg(path));
      status = 1;
      continue;
    }
    const QByteArray text = f.readAll();
    QString error;
    plist::Format format;
    if (!plist::parse(text, &error, &format)) {
      say(QStringLiteral("%1: %2").arg(path, checkerWords(error, format)));
      status = 1;
    } else if (!silent) {
      say(QStringLiteral("%1: OK").arg(path));
    }
  }
  return status;
}

}  // namespace sim::tools
