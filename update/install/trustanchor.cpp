#include "update/install/trustanchor.h"

#ifndef VELMORA_UPDATE_PUBLIC_KEY
#define VELMORA_UPDATE_PUBLIC_KEY ""
#endif

namespace update::install {

namespace {
QByteArray& keyReplacement() {
  static QByteArray key;
  return key;
}
logic::update::install::ArchiveLimits& limits() {
  static logic::update::install::ArchiveLimits value;
  return value;
}
}  // namespace

QByteArray trustedPublicKey() {
  if (!keyReplacement().isEmpty()) return keyReplacement();
  return QByteArray::fromBase64(QByteArrayLiteral(VELMORA_UPDATE_PUBLIC_KEY));
}

void setTrustedPublicKey(const QByteArray& key) { keyReplacement() = key; }

logic::update::install::ArchiveLimits archiveLimits() { return limits(); }
void setArchiveLimits(const logic::update::install::ArchiveLimits& value) { limits() = value; }

}  // namespace update::install
