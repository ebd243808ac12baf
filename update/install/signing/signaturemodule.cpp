// The signature-check module: Ed25519 verification over OpenSSL's libcrypto, loaded by
// update/install/signaturecheck.cpp when an update is first checked, so that libcrypto loads
// only then.
#include "update/install/signing/ed25519.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT bool velmoraVerifySignature(const QByteArray& publicKey, const QByteArray& message,
                                                     const QByteArray& signature) {
  return update::signing::verify(publicKey, message, signature);
}
