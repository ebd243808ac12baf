#pragma once
// What an update must prove before it is unpacked: the public key its archive is signed
// with (a setting of the build, the release key unless set otherwise), and the bounds its
// archive keeps.
#include <QByteArray>

#include "logic/update/install/ziplisting.h"

namespace update::install {

// The 32 raw bytes of the trusted Ed25519 public key.
QByteArray trustedPublicKey();
// Makes trustedPublicKey() answer `key` (tests sign with a pair of their own); an empty key
// restores the built one.
void setTrustedPublicKey(const QByteArray& key);

logic::update::install::ArchiveLimits archiveLimits();
// Tests set small bounds; default-constructed limits restore the built ones.
void setArchiveLimits(const logic::update::install::ArchiveLimits& limits);

}  // namespace update::install
