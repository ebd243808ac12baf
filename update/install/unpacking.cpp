#include "update/install/unpacking.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <stdlib.h>

#include <filesystem>

#include "logic/update/install/installrules.h"
#include "platform/events.h"
#include "platform/shell.h"
#include "update/install/signaturecheck.h"
#include "update/install/signing/signaturefile.h"
#include "update/install/trustanchor.h"

namespace update::install {

QString makePrivateFolder(const QString& parent, const QString& prefix) {
  // mkdtemp makes the folder with mode 0700 and never reuses an existing one.
  QDir().mkpath(parent);
  QByteArray pattern = QFile::encodeName(parent + u'/' + prefix + QStringLiteral(".XXXXXX"));
  if (!::mkdtemp(pattern.data())) return {};
  return QFile::decodeName(pattern);
}

QString authenticityRefusal(const QByteArray& archive, const QByteArray& signatureFileText) {
  const QByteArray signature = signing::signatureFromFileText(signatureFileText);
  if (signature.isEmpty()) return QStringLiteral("Authenticity check failed: the update carries no signature.");
  if (!signatureHolds(trustedPublicKey(), archive, signature))
    return QStringLiteral("Authenticity check failed: the update's signature is not ours.");
  return {};
}

namespace {

// A bundle may carry relative links that stay inside it (a framework's "Versions/Current");
// a link that is absolute, leads out of the top item that holds it, leads nowhere, or is that
// top item itself is refused.
QString linkRefusal(const QString& folder, const QString& link) {
  const QString relative = QDir(folder).relativeFilePath(link);
  const QString refused = QStringLiteral("The update holds a link that leads outside its bundle: %1").arg(relative);
  std::error_code error;
  const std::filesystem::path target = std::filesystem::read_symlink(QFile::encodeName(link).toStdString(), error);
  if (error || target.is_absolute() || !relative.contains(u'/')) return refused;
  const QFileInfo top(folder + u'/' + relative.section(u'/', 0, 0));
  const QString root = top.canonicalFilePath();
  const QString resolved = QFileInfo(link).canonicalFilePath();
  if (top.isSymLink() || root.isEmpty() || resolved.isEmpty() ||
      !(resolved == root || resolved.startsWith(root + u'/')))
    return refused;
  return {};
}

}  // namespace

void unpack(const QString& archive, const QString& folder) {
  const std::unique_ptr<platform::Shell> shell = platform::newShell();
  shell->setMode(platform::Shell::Asynchronous);
  platform::RunAndWait(*shell, logic::update::install::unpackCommand(archive, folder));
}

QString unpackedRefusal(const QString& folder, const logic::update::install::ArchiveLimits& limits) {
  qint64 total = 0;
  int count = 0;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo info(it.next());
    if (info.isSymLink()) {
      const QString refusal = linkRefusal(folder, info.filePath());
      if (!refusal.isEmpty()) return refusal;
    }
    if (++count > limits.maxEntries)
      return QStringLiteral("The update holds more than %1 entries.").arg(limits.maxEntries);
    if (info.isFile()) total += info.size();
    if (total > limits.maxUnpackedBytes)
      return QStringLiteral("The update unpacks to more than %1 bytes.").arg(limits.maxUnpackedBytes);
  }
  return {};
}

}  // namespace update::install
