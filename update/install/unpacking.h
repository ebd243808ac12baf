#pragma once
// Unpacking a downloaded update: a fresh private folder for each run, the proof that the
// archive is ours, the unpacking itself and the check of what it left.
#include <QByteArray>
#include <QString>

#include "logic/update/install/ziplisting.h"

namespace update::install {

// A new folder inside `parent` that only this user may enter (mode 0700), named from
// `prefix` and random letters; empty when none could be made.
QString makePrivateFolder(const QString& parent, const QString& prefix);

// Why the archive's bytes are not proven to come from us (no signature, or one that the
// trusted key does not confirm), or an empty text when they are.
QString authenticityRefusal(const QByteArray& archive, const QByteArray& signatureFileText);

// Unpacks the archive into the folder with the system's unzip, letting the event loop run
// while it works. Its outcome shows only in what the folder holds.
void unpack(const QString& archive, const QString& folder);

// Why what lies in the unpacked folder may not be installed (a link that is absolute or leads
// outside the bundle that holds it, more than the bounds allow), or an empty text when it may.
QString unpackedRefusal(const QString& folder, const logic::update::install::ArchiveLimits& limits);

}  // namespace update::install
