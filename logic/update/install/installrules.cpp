/*
 * Holds the install step's rules as plain functions: the digest's hex form and comparison, reading
 * the bundle version from Info.plist, and building the unpack and relaunch shell commands. Every
 * path in a command passes through shellPath so it stays one shell word.
 */
#include "logic/update/install/installrules.h"

#include <QCryptographicHash>
#include <QXmlStreamReader>

#include "logic/shellwords.h"

namespace logic::update::install {

QString md5Hex(const QByteArray& content) {
  return QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex());
}

bool digestsMatch(const QString& computed, const QString& expected) {
  return !expected.isEmpty() && computed.compare(expected, Qt::CaseInsensitive) == 0;
}

QString bundleVersion(const QByteArray& infoPlist) {
  // Only the top dictionary's own keys count: plist, then dict, then its key and string pairs.
  QXmlStreamReader xml(infoPlist);
  // depth counts the open elements. plist is 1 and the top dict is 2, so only the dict's direct
  // children sit at 3.
  int depth = 0;
  bool wanted = false;
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      ++depth;
      if (depth == 3 && xml.name() == u"key") {
        // readElementText also consumes the key's end tag, so no EndElement token comes for it and
        // depth is lowered here instead. wanted marks that the next sibling is the value.
        wanted = xml.readElementText() == u"CFBundleShortVersionString";
        --depth;
      } else if (depth == 3 && wanted) {
        // The value right after the key must be a string element; any other type ends the search
        // with an empty result.
        if (xml.name() != u"string") return {};
        const QString version = xml.readElementText();
        return xml.hasError() ? QString() : version;
      }
    } else if (token == QXmlStreamReader::EndElement) {
      --depth;
    }
  }
  return {};
}

QString unpackCommand(const QString& archive, const QString& folder) {
  // The parts are joined by ";", so the __MACOSX folder is removed whether or not unzip succeeds.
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
