#pragma once
// Ed25519 over update archives. A public key is its 32 raw bytes, a private key a PEM text,
// a signature 64 raw bytes; the detached signature file holds the signature in Base64.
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

// The text of a detached signature file, and the signature such a text holds (empty when
// it holds none: not Base64 of exactly 64 bytes, blanks around it aside).
QByteArray signatureFileText(const QByteArray& signature);
QByteArray signatureFromFileText(const QByteArray& text);

}  // namespace update::signing
