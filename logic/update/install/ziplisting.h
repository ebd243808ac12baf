#pragma once
// The listing of a zip archive, read from its central directory, and the rules an update
// archive must keep before anything of it is unpacked: every entry a plain relative path
// inside the folder it is unpacked into, written under the name listed, none below a link,
// and sizes within bounds.
#include <QByteArray>
#include <QList>
#include <QString>

namespace logic::update::install {

struct ZipEntry {
  QByteArray name;  // as stored, "/" between folders
  quint64 unpackedSize = 0;
  quint32 externalAttributes = 0;  // Unix archives keep the file mode in the upper half
  // The entry's central or local header carries a Unicode Path field: unzip writes the entry
  // under the name that field gives, not under `name`.
  bool hasUnicodePath = false;

  bool isLink() const;
};

struct ZipListing {
  QList<ZipEntry> entries;
  QString problem;  // why the listing could not be read; empty when it was
};

// Reads the central directory of the archive held in `archive`, and of each entry the extra
// fields of its central and its local header. Archives split over several disks and zip64
// archives are not read (an update archive is neither).
ZipListing readZipListing(const QByteArray& archive);

struct ArchiveLimits {
  qint64 maxArchiveBytes = 512LL << 20;    // the downloaded file
  qint64 maxUnpackedBytes = 1024LL << 20;  // everything it unpacks to
  int maxEntries = 100000;
};

// Why an entry name may not be unpacked (absolute, "..", "." or empty parts, backslashes,
// control characters), or an empty text when it may. A folder's entry ends in one "/".
QString entryNameRefusal(const QByteArray& name);

// Why the listed archive may not be unpacked, or an empty text when it may.
QString listingRefusal(const ZipListing& listing, const ArchiveLimits& limits);

}  // namespace logic::update::install
