#include "update/install/unpacking.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <stdlib.h>

#include "logic/update/install/installrules.h"
#include "platform/events.h"
#include "platform/shell.h"
#include "update/install/signing/ed25519.h"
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
  if (!signing::verify(trustedPublicKey(), archive, signature))
    return QStringLiteral("Authenticity check failed: the update's signature is not ours.");
  return {};
}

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
    if (info.isSymLink()) return QStringLiteral("The update holds a link: %1").arg(info.fileName());
    if (++count > limits.maxEntries)
      return QStringLiteral("The update holds more than %1 entries.").arg(limits.maxEntries);
    if (info.isFile()) total += info.size();
    if (total > limits.maxUnpackedBytes)
      return QStringLiteral("The update unpacks to more than %1 bytes.").arg(limits.maxUnpackedBytes);
  }
  return {};
}

}  // namespace update::install
