#include "logic/update/install/ziplisting.h"

namespace logic::update::install {

namespace {

constexpr quint32 kEndOfDirectory = 0x06054b50;
constexpr quint32 kDirectoryEntry = 0x02014b50;
constexpr quint32 kLocalHeader = 0x04034b50;
constexpr int kEndRecordSize = 22;
constexpr int kEntryHeaderSize = 46;
constexpr int kLocalHeaderSize = 30;
constexpr quint16 kUnicodePathField = 0x7075;
constexpr quint32 kFileTypeMask = 0170000;
constexpr quint32 kLinkType = 0120000;

quint16 u16(const QByteArray& b, qsizetype at) { return quint16(quint8(b[at])) | quint16(quint8(b[at + 1])) << 8; }
quint32 u32(const QByteArray& b, qsizetype at) { return quint32(u16(b, at)) | quint32(u16(b, at + 2)) << 16; }

ZipListing failed(const char* why) { return {{}, QString::fromLatin1(why)}; }

enum class ExtraFields { Plain, WithUnicodePath, Damaged };

// The extra fields of a header, each an id, a length and that many bytes. unzip reads them the
// same way and ignores a rest too short for a field; a field longer than what is left is damage.
ExtraFields extraFields(const QByteArray& b, qsizetype at, qsizetype length) {
  const qsizetype end = at + length;
  ExtraFields found = ExtraFields::Plain;
  while (end - at >= 4) {
    const quint16 id = u16(b, at);
    const qsizetype size = u16(b, at + 2);
    at += 4;
    if (size > end - at) return ExtraFields::Damaged;
    if (id == kUnicodePathField) found = ExtraFields::WithUnicodePath;
    at += size;
  }
  return found;
}

}  // namespace

bool ZipEntry::isLink() const { return ((externalAttributes >> 16) & kFileTypeMask) == kLinkType; }

ZipListing readZipListing(const QByteArray& archive) {
  // The end record lies at the end, behind a comment of at most 65535 bytes.
  qsizetype end = -1;
  const qsizetype lowest = std::max<qsizetype>(0, archive.size() - kEndRecordSize - 0xFFFF);
  for (qsizetype at = archive.size() - kEndRecordSize; at >= lowest; --at) {
    // A comment may hold the signature too; the real record's comment reaches the end.
    if (u32(archive, at) == kEndOfDirectory && at + kEndRecordSize + u16(archive, at + 20) == archive.size()) {
      end = at;
      break;
    }
  }
  if (end < 0) return failed("not a zip archive");
  if (u16(archive, end + 4) != 0 || u16(archive, end + 6) != 0 || u16(archive, end + 8) != u16(archive, end + 10))
    return failed("an archive split over several disks");
  const int count = u16(archive, end + 10);
  const quint32 size = u32(archive, end + 12);
  const quint32 offset = u32(archive, end + 16);
  if (count == 0xFFFF || size == 0xFFFFFFFF || offset == 0xFFFFFFFF) return failed("a zip64 archive");
  if (quint64(offset) + size > quint64(end)) return failed("a damaged central directory");

  ZipListing listing;
  qsizetype at = offset;
  const qsizetype directoryEnd = qsizetype(offset) + size;
  for (int i = 0; i < count; ++i) {
    if (at + kEntryHeaderSize > directoryEnd || u32(archive, at) != kDirectoryEntry)
      return failed("a damaged central directory");
    const int nameLength = u16(archive, at + 28);
    const int extraLength = u16(archive, at + 30);
    const int commentLength = u16(archive, at + 32);
    const qsizetype next = at + kEntryHeaderSize + nameLength + extraLength + commentLength;
    if (next > directoryEnd) return failed("a damaged central directory");
    ZipEntry entry;
    entry.unpackedSize = u32(archive, at + 24);
    if (entry.unpackedSize == 0xFFFFFFFF || u32(archive, at + 20) == 0xFFFFFFFF) return failed("a zip64 archive");
    entry.externalAttributes = u32(archive, at + 38);
    entry.name = archive.mid(at + kEntryHeaderSize, nameLength);
    // The local header comes before the central directory and may carry fields of its own.
    const quint32 local = u32(archive, at + 42);
    if (quint64(local) + kLocalHeaderSize > offset || u32(archive, local) != kLocalHeader)
      return failed("a damaged local header");
    const qsizetype localExtra = qsizetype(local) + kLocalHeaderSize + u16(archive, local + 26);
    const int localExtraLength = u16(archive, local + 28);
    if (localExtra + localExtraLength > qsizetype(offset)) return failed("a damaged local header");
    const ExtraFields fields[] = {extraFields(archive, at + kEntryHeaderSize + nameLength, extraLength),
                                  extraFields(archive, localExtra, localExtraLength)};
    for (const ExtraFields f : fields) {
      if (f == ExtraFields::Damaged) return failed("a damaged extra field");
      if (f == ExtraFields::WithUnicodePath) entry.hasUnicodePath = true;
    }
    listing.entries << entry;
    at = next;
  }
  return listing;
}

QString entryNameRefusal(const QByteArray& name) {
  const QString shown = QString::fromUtf8(name);
  if (name.isEmpty()) return QStringLiteral("The update holds an entry without a name.");
  if (name.startsWith('/')) return QStringLiteral("The update holds an absolute path: %1").arg(shown);
  if (name.contains('\\')) return QStringLiteral("The update holds a path with a backslash: %1").arg(shown);
  for (const char c : name)
    if (quint8(c) < 0x20 || c == 0x7f) return QStringLiteral("The update holds a path with a control character.");
  // Only a folder's entry ends in "/"; every other empty part, like ".", gives one place two
  // names, and the check for paths through a link compares names.
  const QByteArray path = name.endsWith('/') ? name.chopped(1) : name;
  for (const QByteArray& part : path.split('/')) {
    if (part == "..") return QStringLiteral("The update holds a path that leads outside it: %1").arg(shown);
    if (part.isEmpty() || part == ".")
      return QStringLiteral("The update holds a path with an empty or \".\" part: %1").arg(shown);
  }
  return {};
}

QString listingRefusal(const ZipListing& listing, const ArchiveLimits& limits) {
  if (!listing.problem.isEmpty()) return QStringLiteral("The update is no readable archive (%1).").arg(listing.problem);
  if (listing.entries.size() > limits.maxEntries)
    return QStringLiteral("The update holds more than %1 entries.").arg(limits.maxEntries);
  // A link is judged by where it leads once unpacked; nothing may be unpacked through one.
  QList<QByteArray> links;
  for (const ZipEntry& entry : listing.entries)
    if (entry.isLink()) links << entry.name + '/';
  quint64 total = 0;
  for (const ZipEntry& entry : listing.entries) {
    const QString refusal = entryNameRefusal(entry.name);
    if (!refusal.isEmpty()) return refusal;
    // unzip would write the entry under the other name; the listing could not judge it.
    if (entry.hasUnicodePath)
      return QStringLiteral("The update holds an entry with a second, Unicode name: %1")
          .arg(QString::fromUtf8(entry.name));
    for (const QByteArray& link : links)
      if (entry.name.startsWith(link))
        return QStringLiteral("The update holds a path through a link: %1").arg(QString::fromUtf8(entry.name));
    total += entry.unpackedSize;
    if (total > quint64(limits.maxUnpackedBytes))
      return QStringLiteral("The update unpacks to more than %1 bytes.").arg(limits.maxUnpackedBytes);
  }
  return {};
}

}  // namespace logic::update::install
