#pragma once
// The detached signature file of an update archive: the 64-byte signature in Base64. Needs no
// cryptography, so the application reads it without loading the signature check.
#include <QByteArray>

namespace update::signing {

// An Ed25519 signature's length in bytes.
inline constexpr int kSignatureSize = 64;

// The text of a detached signature file, and the signature such a text holds (empty when
// it holds none: not Base64 of exactly 64 bytes, blanks around it aside).
QByteArray signatureFileText(const QByteArray& signature);
QByteArray signatureFromFileText(const QByteArray& text);

}  // namespace update::signing
