/*
 * Forwards a signature check to a function looked up by name in a separately loaded module.
 */
#include "update/install/signaturecheck.h"

#include "platform/modules.h"

namespace update::install {

bool signatureHolds(const QByteArray& publicKey, const QByteArray& message, const QByteArray& signature) {
  using Verify = bool(const QByteArray&, const QByteArray&, const QByteArray&);
  // Looked up only on the first call; if it is null, every later call returns false without
  // looking again.
  static Verify* const verify = platform::modules::function<Verify>("velmora_signature", "velmoraVerifySignature");
  return verify && verify(publicKey, message, signature);
}

}  // namespace update::install
