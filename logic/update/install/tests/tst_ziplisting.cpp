// The central directory of recorded archives (data/, made with Python's zipfile; those whose
// headers differ from each other written byte by byte) and the rules an update archive must
// keep before it is unpacked.
#include <QTest>

#include "logic/update/install/ziplisting.h"

using namespace logic::update::install;

namespace {
QByteArray archive(const QString& name) {
  QFile f(QStringLiteral(VELMORA_ZIP_TEST_DATA "/") + name);
  // A missing recorded archive stops the whole test run instead of failing one row.
  if (!f.open(QIODevice::ReadOnly)) qFatal("missing test archive %s", qPrintable(name));
  return f.readAll();
}
}  // namespace

class ZipListingTest : public QObject {
  Q_OBJECT
 private slots:
  void aBundleIsListed() {
    // bundle.zip reads without a problem and passes the default limits.
    const ZipListing listing = readZipListing(archive("bundle.zip"));
    QCOMPARE(listing.problem, QString());
    QCOMPARE(listing.entries.size(), 3);
    // The second entry is the executable, with an unpacked size of 21 bytes, and it is no link.
    QCOMPARE(listing.entries[1].name, QByteArray("Velmora.app/Contents/MacOS/Velmora"));
    QCOMPARE(listing.entries[1].unpackedSize, quint64(21));
    QVERIFY(!listing.entries[1].isLink());
    QCOMPARE(listingRefusal(listing, {}), QString());
  }

  void aCommentHoldingTheEndSignatureIsNoEndRecord() {
    // The comment holds the end signature too. The reader takes a signature only when its record
    // and its comment length reach exactly to the end of the file, so the copy in the comment is
    // passed over.
    const ZipListing listing = readZipListing(archive("commented.zip"));
    QCOMPARE(listing.problem, QString());
    QCOMPARE(listing.entries.size(), 1);
  }

  void refusedArchives_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("refusal");
    // The first ".." part of the path is enough for the refusal.
    QTest::newRow("..") << "dotdot.zip"
                        << "The update holds a path that leads outside it: Velmora.app/../../evil";
    QTest::newRow("absolute") << "absolute.zip"
                              << "The update holds an absolute path: /tmp/evil";
    QTest::newRow("entry through a link")
        << "through-link.zip"
        << "The update holds a path through a link: Velmora.app/Contents/Resources/evil";
    // The backslash check runs before the split at "/". "..\evil" is refused for its backslash,
    // since as one part it is not "..".
    QTest::newRow("backslash") << "backslash.zip"
                               << "The update holds a path with a backslash: ..\\evil";
    // unzip writes these entries as Elsewhere/y (the second) or may (the first).
    QTest::newRow("Unicode name") << "unicode-path.zip"
                                  << "The update holds an entry with a second, Unicode name: Velmora.app/Contents/x";
    // The extra fields of both the central and the local header are read, so a Unicode name in the
    // local header alone is also refused.
    QTest::newRow("Unicode name in the local header only")
        << "unicode-path-local.zip"
        << "The update holds an entry with a second, Unicode name: Velmora.app/Contents/x";
    // An extra field claims more bytes than its header holds, which the reader reports as damage.
    QTest::newRow("damaged extra field") << "damaged-extra.zip"
                                         << "The update is no readable archive (a damaged extra field).";
  }
  void refusedArchives() {
    QFETCH(QString, file);
    QFETCH(QString, refusal);
    QCOMPARE(listingRefusal(readZipListing(archive(file)), {}), refusal);
  }

  // Nothing is unpacked through a link, however the path to it is spelt.
  void pathsThroughALink_data() {
    // Each row pairs a link named Velmora.app/Contents/a with one more entry.
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("plain") << QByteArray("Velmora.app/Contents/a/f")
                           << "The update holds a path through a link: Velmora.app/Contents/a/f";
    // A "." part is refused by the name check, which runs before the link check, so these
    // spellings never get a chance to slip past the prefix comparison.
    QTest::newRow("leading .") << QByteArray("./Velmora.app/Contents/a/f")
                               << "The update holds a path with an empty or \".\" part: ./Velmora.app/Contents/a/f";
    QTest::newRow(". inside") << QByteArray("Velmora.app/Contents/./a/f")
                              << "The update holds a path with an empty or \".\" part: Velmora.app/Contents/./a/f";
    QTest::newRow("//") << QByteArray("Velmora.app/Contents//a/f")
                        << "The update holds a path with an empty or \".\" part: Velmora.app/Contents//a/f";
    // A link's name is compared with "/" appended, so "Contents/ab/f" does not count as lying
    // under the link "Contents/a".
    QTest::newRow("beside it") << QByteArray("Velmora.app/Contents/ab/f") << QString();
  }
  void pathsThroughALink() {
    QFETCH(QByteArray, entry);
    QFETCH(QString, refusal);
    // The Unix mode sits in the upper 16 bits of the external attributes: type 0120000 with 0777
    // marks a link, 0100644 a plain file.
    constexpr quint32 kLink = 0120777u << 16, kFile = 0100644u << 16;
    // The ZipListing is built directly, without reading an archive; its problem is left empty.
    const ZipListing listing{{{"Velmora.app/Contents/a", 2, kLink}, {entry, 1, kFile}}, {}};
    QCOMPARE(listingRefusal(listing, {}), refusal);
  }

  // A link alone is judged once unpacked, by where it leads.
  void aLinkIsListedAsALink() {
    // A link with nothing listed beneath it passes the listing check.
    const ZipListing listing = readZipListing(archive("link.zip"));
    QCOMPARE(listing.problem, QString());
    QVERIFY(std::any_of(listing.entries.begin(), listing.entries.end(), [](const ZipEntry& e) { return e.isLink(); }));
    QCOMPARE(listingRefusal(listing, {}), QString());
  }

  void sizeAndCountBounds() {
    const ZipListing listing = readZipListing(archive("large.zip"));
    // With the default limits, large.zip passes.
    QCOMPARE(listingRefusal(listing, {}), QString());
    ArchiveLimits limits;
    limits.maxUnpackedBytes = 99999;
    // The archive unpacks to exactly 100000 bytes. The total must exceed the limit to be refused,
    // so 99999 is refused and 100000 passes.
    QCOMPARE(listingRefusal(listing, limits), QString("The update unpacks to more than 99999 bytes."));
    limits.maxUnpackedBytes = 100000;
    QCOMPARE(listingRefusal(listing, limits), QString());
    // The entry count is checked before any entry name, so a limit of 1 refuses the archive at
    // once.
    limits.maxEntries = 1;
    QCOMPARE(listingRefusal(listing, limits), QString("The update holds more than 1 entries."));
  }

  void unreadableArchives_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("problem");
    const QByteArray good = archive("bundle.zip");
    QTest::newRow("no archive") << QByteArray("<html>404</html>") << "not a zip archive";
    // An empty input has no room for the 22-byte end record, so no record is found.
    QTest::newRow("empty") << QByteArray() << "not a zip archive";
    // Cutting off 30 bytes removes the whole 22-byte end record, so no valid end record remains.
    QTest::newRow("truncated") << good.left(good.size() - 30) << "not a zip archive";
    QByteArray shifted = good;
    // bundle.zip has no comment, so its end record is its last 22 bytes, and size - 6 is the
    // lowest byte of the directory's offset.
    shifted[shifted.size() - 6] = char(0x7f);  // the directory's offset points elsewhere
    QTest::newRow("bad offset") << shifted << "a damaged central directory";
    QByteArray local = good;
    // The directory's offset is read from its two lowest bytes, so this relies on the directory
    // starting within the first 65536 bytes.
    const qsizetype directory = qsizetype(quint8(good[good.size() - 6])) | qsizetype(quint8(good[good.size() - 5]))
                                                                               << 8;
    // Byte 42 of the first directory entry is the lowest byte of its local header's offset.
    // Setting it to 1 points at bytes without the local signature.
    local[directory + 42] = char(1);  // the first entry's local header lies elsewhere
    QTest::newRow("bad local header") << local << "a damaged local header";
  }
  void unreadableArchives() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, problem);
    const ZipListing listing = readZipListing(bytes);
    QCOMPARE(listing.problem, problem);
    // Every problem the reader reports turns into a refusal with this opening.
    QVERIFY(listingRefusal(listing, {}).startsWith("The update is no readable archive"));
  }

  void entryNames_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("plain") << QByteArray("Velmora.app/Contents/Info.plist") << true;
    // Only whole parts equal to "." or ".." are refused; dots inside a name are allowed.
    QTest::newRow("dots in a name") << QByteArray("Velmora.app/..hidden/a..b") << true;
    // One trailing "/" marks a folder and is dropped before the parts are checked.
    QTest::newRow("a folder") << QByteArray("Velmora.app/Contents/") << true;
    QTest::newRow("leading .") << QByteArray("./Velmora.app") << false;
    QTest::newRow(". inside") << QByteArray("Velmora.app/./Contents") << false;
    QTest::newRow("trailing .") << QByteArray("Velmora.app/.") << false;
    QTest::newRow("empty part") << QByteArray("Velmora.app//Contents") << false;
    // Only one "/" is dropped, which leaves "Velmora.app/" with an empty last part.
    QTest::newRow("folder ending in //") << QByteArray("Velmora.app//") << false;
    QTest::newRow("trailing ..") << QByteArray("Velmora.app/..") << false;
    QTest::newRow("leading ..") << QByteArray("../x") << false;
    QTest::newRow("absolute") << QByteArray("/x") << false;
    // Any byte below 0x20, or 0x7f, is refused as a control character.
    QTest::newRow("line end") << QByteArray("a\nb") << false;
    QTest::newRow("empty") << QByteArray() << false;
  }
  void entryNames() {
    QFETCH(QByteArray, name);
    QFETCH(bool, allowed);
    // Only whether the name is refused is compared, not the wording of the refusal.
    QCOMPARE(entryNameRefusal(name).isEmpty(), allowed);
  }
};

QTEST_GUILESS_MAIN(ZipListingTest)
#include "tst_ziplisting.moc"
