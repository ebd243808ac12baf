#pragma once
// What an update must prove before it is unpacked, behind a seam: the public key its archive
// is signed with (a setting of the build, the release key unless set otherwise) and the
// bounds its archive keeps. Tests install a key pair and bounds of their own.
#include <QByteArray>

#include "logic/update/install/ziplisting.h"
#include "platform/seam.h"

namespace update::install {

struct TrustAnchor {
  virtual ~TrustAnchor() = default;
  // The 32 raw bytes of the trusted Ed25519 public key.
  virtual QByteArray publicKey() const = 0;
  virtual logic::update::install::ArchiveLimits limits() const = 0;
};
TrustAnchor& realImplementation(TrustAnchor*);

inline QByteArray trustedPublicKey() { return platform::seam<TrustAnchor>().publicKey(); }
inline logic::update::install::ArchiveLimits archiveLimits() { return platform::seam<TrustAnchor>().limits(); }

}  // namespace update::install
