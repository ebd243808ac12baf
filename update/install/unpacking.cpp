/*
 * Makes a fresh private folder for each unpacking, checks the archive's bytes against the
 * signature taken from its signature file using the trusted key, and runs the unpack command
 * through a platform shell while the event loop keeps running. The three functions share no state.
 */
#include "update/install/unpacking.h"

#include <QDir>

#include <stdlib.h>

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
  // mkdtemp overwrites the trailing six X characters in place, so the pattern has to be a writable
  // byte array in the file system's encoding, and the made name is read back from it.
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

void unpack(const QString& archive, const QString& folder) {
  const std::unique_ptr<platform::Shell> shell = platform::newShell();
  // Asynchronous mode lets RunAndWait keep the event loop going until unzip ends; no exit status
  // comes back.
  shell->setMode(platform::Shell::Asynchronous);
  platform::RunAndWait(*shell, logic::update::install::unpackCommand(archive, folder));
}

}  // namespace update::install
