#pragma once
// Unpacking a downloaded update: a fresh private folder for each run, the proof that the
// archive is ours and the unpacking itself (what it left is settled by unpackedtree.h).
#include <QByteArray>
#include <QString>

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

}  // namespace update::install
