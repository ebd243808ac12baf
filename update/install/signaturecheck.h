#pragma once
// Whether a signature is the key's signature of a message, checked in the signature-check
// module (update/install/signing/signaturemodule.cpp), loaded on the first check. Without the
// module no signature holds.
#include <QByteArray>

namespace update::install {

bool signatureHolds(const QByteArray& publicKey, const QByteArray& message, const QByteArray& signature);

}  // namespace update::install
