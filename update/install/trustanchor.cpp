#include "update/install/trustanchor.h"

// The build's settings: the release key's public half, checked when the build is configured.
#include <velmora_build_settings.h>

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
