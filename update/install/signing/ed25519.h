#pragma once
// Ed25519 over update archives. A public key is its 32 raw bytes, a private key a PEM text,
// a signature 64 raw bytes (signaturefile.h: the detached file that carries one).
#include "update/install/signing/signaturefile.h"

#include <QByteArray>

namespace update::signing {

struct KeyPair {
  QByteArray privateKeyPem;
  QByteArray publicKey;
};

// A new key pair; empty parts when the library fails.
KeyPair generateKeyPair();
// The public key of a private key, or empty.
QByteArray publicKeyOf(const QByteArray& privateKeyPem);
// The signature of `message`, or empty when the key is unusable.
QByteArray sign(const QByteArray& privateKeyPem, const QByteArray& message);
// Whether `signature` is the key's signature of `message`.
bool verify(const QByteArray& publicKey, const QByteArray& message, const QByteArray& signature);

}  // namespace update::signing
