#pragma once
// The pictures of the bundle's Resources folder. Each is read once per process and the same
// picture is handed to every caller; eight of them get a transparency mask from a companion
// file ("<name>Mask.png") the first time they are read.
#include <QImage>
#include <QPixmap>
#include <QString>

namespace pictures {

// A picture with an optional grey-level mask of its own size: black leaves a pixel opaque,
// white makes it transparent, grey partly transparent.
class Picture {
 public:
  explicit Picture(QImage image) : image_(std::move(image)) {}
  const QImage& image() const { return image_; }
  bool hasMask() const { return !mask_.isNull(); }
  const QImage& mask() const { return mask_; }
  // The mask, created fully opaque (black) when the picture has none yet.
  QImage& maskCreatingIfMissing();
  // Draws `maskPicture` into the mask at the top-left corner, unscaled: a larger one is cut at
  // the picture's edges, a smaller one covers only the top-left part.
  void drawIntoMask(const QImage& maskPicture);
  // The picture with its mask applied as transparency, ready to show.
  QPixmap pixmap() const;

 private:
  QImage image_;
  QImage mask_;
};

enum class Id {
  kgpg,
  Logo2small,
  Clear,
  khelpcenter,
  package_utilities,
  SessionManager,
  printer,
  gnomefstrashempty,
  safe,
  textxscript,
  Locker,
  // masks
  ClearMask,
  khelpcenterMask,
  package_utilitiesMask,
  SessionManagerMask,
  printerMask,
  gnomefstrashemptyMask,
  safeMask,
  textxscriptMask,
};

// The picture, or nullptr when its file is missing or is no picture (then nothing is
// remembered and the next call looks again).
const Picture* get(Id id);
// The file name in the Resources folder.
QString fileName(Id id);
// How many picture files have been read so far (for tests of the cache).
int filesRead();
// Forgets every cached picture (tests only).
void forgetAllForTesting();

inline const Picture* kgpg() { return get(Id::kgpg); }
inline const Picture* Logo2small() { return get(Id::Logo2small); }
inline const Picture* Clear() { return get(Id::Clear); }
inline const Picture* khelpcenter() { return get(Id::khelpcenter); }
inline const Picture* package_utilities() { return get(Id::package_utilities); }
inline const Picture* SessionManager() { return get(Id::SessionManager); }
inline const Picture* printer() { return get(Id::printer); }
inline const Picture* gnomefstrashempty() { return get(Id::gnomefstrashempty); }
inline const Picture* safe() { return get(Id::safe); }
inline const Picture* textxscript() { return get(Id::textxscript); }
inline const Picture* Locker() { return get(Id::Locker); }

// A picture as a pixmap, empty when there is none.
QPixmap pixmapOf(const Picture* picture);

}  // namespace pictures
