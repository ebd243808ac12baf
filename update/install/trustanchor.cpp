#include "update/install/trustanchor.h"

#ifndef VELMORA_UPDATE_PUBLIC_KEY
#define VELMORA_UPDATE_PUBLIC_KEY ""
#endif

namespace update::install {

namespace {
struct BuiltTrustAnchor final : TrustAnchor {
  QByteArray publicKey() const override { return QByteArray::fromBase64(QByteArrayLiteral(VELMORA_UPDATE_PUBLIC_KEY)); }
  logic::update::install::ArchiveLimits limits() const override { return {}; }
};
}  // namespace

TrustAnchor& realImplementation(TrustAnchor*) {
  static BuiltTrustAnchor anchor;
  return anchor;
}

}  // namespace update::install
