/*
 * Reads the bundle's pictures on demand and keeps each one in a cache slot indexed by its Id, so
 * kEntries must list the entries in the enum's order. For a masked entry, get fills the slot,
 * creates a black mask, then fetches the companion mask picture through get and draws it in. The
 * companion is cached as well. pixmap turns the grey mask into alpha, and readCount counts file
 * reads for the tests.
 */
#include "app/pictures.h"

#include "platform/folders.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <array>
#include <memory>

namespace pictures {

namespace {
struct Entry {
  Id id;
  const char* file;
  // Id of the companion mask picture. It is nullopt for unmasked pictures and for the masks
  // themselves, so the recursion in get goes only one level deep.
  std::optional<Id> mask;
};

// File names exactly as in the Resources folder, blanks and hyphens included.
constexpr std::array<Entry, 19> kEntries{{
    {Id::kgpg, "kgpg.png", std::nullopt},
    {Id::Logo2small, "Logo2small.png", std::nullopt},
    {Id::Clear, "Clear.png", Id::ClearMask},
    {Id::khelpcenter, "khelpcenter.png", Id::khelpcenterMask},
    {Id::package_utilities, "package_utilities.png", Id::package_utilitiesMask},
    {Id::SessionManager, "Session Manager.png", Id::SessionManagerMask},
    {Id::printer, "printer.png", Id::printerMask},
    {Id::gnomefstrashempty, "gnome-fs-trash-empty.png", Id::gnomefstrashemptyMask},
    {Id::safe, "safe.png", Id::safeMask},
    {Id::textxscript, "text-x-script.png", Id::textxscriptMask},
    {Id::Locker, "Locker.png", std::nullopt},
    {Id::ClearMask, "ClearMask.png", std::nullopt},
    {Id::khelpcenterMask, "khelpcenterMask.png", std::nullopt},
    {Id::package_utilitiesMask, "package_utilitiesMask.png", std::nullopt},
    {Id::SessionManagerMask, "Session ManagerMask.png", std::nullopt},
    {Id::printerMask, "printerMask.png", std::nullopt},
    {Id::gnomefstrashemptyMask, "gnome-fs-trash-emptyMask.png", std::nullopt},
    {Id::safeMask, "safeMask.png", std::nullopt},
    {Id::textxscriptMask, "text-x-scriptMask.png", std::nullopt},
}};

// An empty slot means the picture has not been read yet or its last read failed.
std::array<std::unique_ptr<Picture>, kEntries.size()> cache;
int readCount = 0;

// Indexes by the enum value, which is correct only while kEntries follows the enum's order.
const Entry& entryOf(Id id) { return kEntries[static_cast<size_t>(id)]; }

std::unique_ptr<Picture> readPicture(const QString& path) {
  // The count is raised before reading, so a failed read counts too.
  ++readCount;
  QImageReader reader(path);
  QImage image = reader.read();
  if (image.isNull()) return nullptr;
  return std::make_unique<Picture>(std::move(image));
}
}  // namespace

QImage& Picture::maskCreatingIfMissing() {
  if (mask_.isNull()) {
    mask_ = QImage(image_.size(), QImage::Format_Grayscale8);
    mask_.fill(Qt::black);
  }
  return mask_;
}

void Picture::drawIntoMask(const QImage& maskPicture) {
  QPainter painter(&maskCreatingIfMissing());
  painter.drawImage(QPoint(0, 0), maskPicture.convertToFormat(QImage::Format_Grayscale8));
}

QPixmap Picture::pixmap() const {
  if (mask_.isNull()) return QPixmap::fromImage(image_);
  QImage out = image_.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    const uchar* grey = mask_.constScanLine(y);
    for (int x = 0; x < out.width(); ++x)
      line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), qAlpha(line[x]) * (255 - grey[x]) / 255);
  }
  return QPixmap::fromImage(out);
}

const Picture* get(Id id) {
  auto& slot = cache[static_cast<size_t>(id)];
  if (slot) return slot.get();
  const QString resources = platform::folders::bundleResources();
  // Without a Resources folder nothing is cached, so a later call tries again.
  if (resources.isEmpty()) return nullptr;
  const Entry& entry = entryOf(id);
  slot = readPicture(resources + '/' + QString::fromUtf8(entry.file));
  // A failed read leaves the slot empty and skips the mask, so the mask file is not read either.
  if (slot && entry.mask) {
    // The slot is filled before the mask is drawn.
    slot->maskCreatingIfMissing();
    // When the mask file is missing, the mask stays all black and the picture stays fully opaque.
    if (const Picture* mask = get(*entry.mask)) slot->drawIntoMask(mask->image());
  }
  return slot.get();
}

QString fileName(Id id) { return QString::fromUtf8(entryOf(id).file); }
int filesRead() { return readCount; }

void forgetAllForTesting() {
  for (auto& slot : cache) slot.reset();
  readCount = 0;
}

QPixmap pixmapOf(const Picture* picture) { return picture ? picture->pixmap() : QPixmap(); }

}  // namespace pictures
