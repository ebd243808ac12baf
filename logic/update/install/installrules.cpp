#include "logic/update/install/installrules.h"

#include <QCryptographicHash>

#include "logic/shellwords.h"

namespace logic::update::install {

QString md5Hex(const QByteArray& content) {
  return QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex());
}

bool digestsMatch(const QString& computed, const QString& expected) {
  return !expected.isEmpty() && computed.compare(expected, Qt::CaseInsensitive) == 0;
}

QString unpackCommand(const QString& archive, const QString& folder) {
  return QStringLiteral("unzip -o ") + shellPath(archive) + QStringLiteral(" -d ") + shellPath(folder) +
         QStringLiteral(";rm -rf ") + shellPath(folder + QStringLiteral("/__MACOSX"));
}

QString trashTargetName(const QString& name, const QString& currentVersion) {
  return name + QStringLiteral(" (") + currentVersion + QStringLiteral(").app");
}

InstallAnswer installAnswerOf(const QString& answer) {
  const auto is = [&](const char* word) { return answer.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; };
  if (is("UNAUTHORIZED")) return InstallAnswer::Unauthorized;
  if (is("OK")) return InstallAnswer::Ok;
  if (is("ERROR")) return InstallAnswer::Error;
  return InstallAnswer::Unknown;
}

QString relaunchCommand(const QString& applicationName, const QString& bundleShellPath) {
  return QStringLiteral("killall ") + shellPath(applicationName) + QStringLiteral(";open -n ") + bundleShellPath;
}

}  // namespace logic::update::install
