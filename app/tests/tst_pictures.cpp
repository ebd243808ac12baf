// Bundle pictures: read once and shared, masked on first read, missing ones not remembered;
// bundle scripts run through the script tool.
#include "app/bundlescripts.h"
#include "platform/folders.h"
#include "app/pictures.h"
#include "platform/testing/bundleat.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using pictures::Id;

namespace {
// A bundle's Contents folder of the test's own, with a Resources folder.
struct FakeBundle {
  // The temporary folder acts as the bundle's Contents. Members are initialised in declaration
  // order, so dir exists before resources and bundle use its path.
  QTemporaryDir dir;
  QString resources = dir.path() + "/Resources";
  platform::testing::BundleAt bundle{dir.path()};
  // The picture cache is cleared on entry and on exit, so no test sees pictures read by another.
  FakeBundle() {
    QDir().mkpath(resources);
    pictures::forgetAllForTesting();
  }
  ~FakeBundle() { pictures::forgetAllForTesting(); }
  // Writes a solid, opaque RGB32 PNG of the given size into Resources.
  void put(const QString& file, QSize size, QColor fill) const {
    QImage img(size, QImage::Format_RGB32);
    img.fill(fill);
    QVERIFY(img.save(resources + '/' + file, "PNG"));
  }
};
}  // namespace

class PicturesTest : public QObject {
  Q_OBJECT
 private slots:
  // The file is deleted after the first read. The second call must still return the same pointer
  // without reading again, so the cache is what serves it.
  void secondCallReturnsTheSamePictureWithoutReading() {
    FakeBundle bundle;
    bundle.put("kgpg.png", {8, 8}, Qt::red);
    const pictures::Picture* first = pictures::kgpg();
    QVERIFY(first);
    QCOMPARE(pictures::filesRead(), 1);
    QFile::remove(bundle.resources + "/kgpg.png");
    QCOMPARE(pictures::kgpg(), first);
    QCOMPARE(pictures::filesRead(), 1);
  }

  // The mask is greyscale with a single white pixel at (0,0). Exactly two reads are expected, one
  // for the picture and one for the mask, and further get calls for either must not read again.
  void maskedPictureReadsItsMaskOnceAndAppliesIt() {
    FakeBundle bundle;
    bundle.put("Clear.png", {4, 4}, Qt::blue);
    QImage mask(4, 4, QImage::Format_Grayscale8);
    mask.fill(Qt::black);
    mask.setPixelColor(0, 0, Qt::white);
    QVERIFY(mask.save(bundle.resources + "/ClearMask.png"));

    const pictures::Picture* clear = pictures::Clear();
    QVERIFY(clear && clear->hasMask());
    QCOMPARE(pictures::filesRead(), 2);
    QCOMPARE(pictures::get(Id::ClearMask), pictures::get(Id::ClearMask));
    QCOMPARE(pictures::Clear(), clear);
    QCOMPARE(pictures::filesRead(), 2);
    const QImage shown = clear->pixmap().toImage();
    QCOMPARE(qAlpha(shown.pixel(0, 0)), 0);    // white in the mask: transparent
    QCOMPARE(qAlpha(shown.pixel(1, 1)), 255);  // black: opaque
  }

  // safe's 10×10 white mask is cut to the picture's 4×4 and stays white up to the corner (3,3).
  // printer's 2×2 white mask whitens only (0,0) to (1,1), so (2,2) stays black from the initial
  // fill.
  void maskLargerIsCutSmallerCoversTopLeft() {
    FakeBundle bundle;
    bundle.put("safe.png", {4, 4}, Qt::green);
    bundle.put("safeMask.png", {10, 10}, Qt::white);
    bundle.put("printer.png", {4, 4}, Qt::green);
    bundle.put("printerMask.png", {2, 2}, Qt::white);
    const QImage safeMask = pictures::safe()->mask();
    QCOMPARE(safeMask.size(), QSize(4, 4));
    QCOMPARE(qGray(safeMask.pixel(3, 3)), 255);
    const QImage printerMask = pictures::printer()->mask();
    QCOMPARE(qGray(printerMask.pixel(1, 1)), 255);
    QCOMPARE(qGray(printerMask.pixel(2, 2)), 0);
  }

  // Only the mask file exists at first. The failed picture read counts once and the mask is never
  // read. Once the picture file appears, the next call reads it and masks it, which shows the
  // failure was not cached.
  void missingPictureIsNotRememberedAndNotMasked() {
    FakeBundle bundle;
    bundle.put("text-x-scriptMask.png", {4, 4}, Qt::white);
    QVERIFY(!pictures::textxscript());
    QCOMPARE(pictures::filesRead(), 1);  // the mask file was not read
    bundle.put("text-x-script.png", {4, 4}, Qt::yellow);
    const pictures::Picture* later = pictures::textxscript();
    QVERIFY(later && later->hasMask());
  }

  // Each row pairs an Id with a file name containing blanks or hyphens, which must match exactly
  // and be readable.
  void namesWithBlanksAndHyphens_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("file");
    QTest::newRow("SessionManager") << int(Id::SessionManager) << "Session Manager.png";
    QTest::newRow("SessionManagerMask") << int(Id::SessionManagerMask) << "Session ManagerMask.png";
    QTest::newRow("gnomefstrashempty") << int(Id::gnomefstrashempty) << "gnome-fs-trash-empty.png";
    QTest::newRow("textxscriptMask") << int(Id::textxscriptMask) << "text-x-scriptMask.png";
  }
  void namesWithBlanksAndHyphens() {
    QFETCH(int, id);
    QFETCH(QString, file);
    FakeBundle bundle;
    bundle.put(file, {2, 2}, Qt::gray);
    QCOMPARE(pictures::fileName(Id(id)), file);
    QVERIFY(pictures::get(Id(id)));
  }

  // Entries without a companion mask must stay unmasked.
  void unmaskedPicturesGetNoMask() {
    FakeBundle bundle;
    for (const char* f : {"kgpg.png", "Logo2small.png", "Locker.png"}) bundle.put(f, {2, 2}, Qt::gray);
    QVERIFY(!pictures::kgpg()->hasMask());
    QVERIFY(!pictures::Logo2small()->hasMask());
    QVERIFY(!pictures::Locker()->hasMask());
  }

  // Without a Resources folder, pictures returns nullptr quietly, while bundlescripts throws
  // NilObjectError.
  void noResourcesFolder() {
    QTemporaryDir empty;
    platform::testing::BundleAt bundle(empty.path());
    pictures::forgetAllForTesting();
    QVERIFY(!pictures::Locker());
    QVERIFY_THROWS_EXCEPTION(bundlescripts::NilObjectError, bundlescripts::getusername());
  }
};

QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
