/*
 * Converts between a raw signature and its one-line Base64 file text.
 */
#include "update/install/signing/signaturefile.h"

namespace update::signing {

QByteArray signatureFileText(const QByteArray& signature) { return signature.toBase64() + '\n'; }

QByteArray signatureFromFileText(const QByteArray& text) {
  // trimmed drops the newline that signatureFileText adds; the abort option makes any stray
  // character a failure instead of skipping it.
  const auto decoded = QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
  return decoded && decoded.decoded.size() == kSignatureSize ? decoded.decoded : QByteArray();
}

}  // namespace update::signing
