// What unzip leaves is settled on its own, against trees planted as an archive could leave
// them: links that stay inside their bundle or lead out of it, modes that let others write or
// carry set-id bits, and more than the bounds allow.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include "update/install/unpackedtree.h"

using update::install::settleUnpacked;

namespace {

// One item per line: "file MODE PATH", "dir MODE PATH" or "link TARGET PATH" (modes in octal).
void plant(const QString& root, const QStringList& items) {
  for (const QString& item : items) {
    // Words are split on single spaces, so planted paths cannot contain spaces.
    const QStringList words = item.split(u' ');
    const QString path = root + u'/' + words[2];
    QDir().mkpath(QFileInfo(path).path());
    if (words[0] == u"link") {
      // The target is stored exactly as written, relative or absolute; links get no chmod.
      QVERIFY(::symlink(QFile::encodeName(words[1]).constData(), QFile::encodeName(path).constData()) == 0);
      continue;
    }
    if (words[0] == u"dir")
      QVERIFY(QDir().mkpath(path));
    else {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("0123456789");
    }
    // The mode is parsed as octal ("4755" gives 04755) and set after creation, so the umask cannot
    // strip bits from it.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(words[1].toUInt(nullptr, 8))) == 0);
  }
}

QString modeOf(const QString& path) {
  struct stat status;
  // lstat gives a link's own mode rather than its target's.
  if (::lstat(QFile::encodeName(path).constData(), &status) != 0) return QStringLiteral("(missing)");
  // For example, 0755 formats as "755" and is padded to "0755"; 04755 gives "4755".
  return QString::number(status.st_mode & 07777, 8).rightJustified(4, u'0');
}

// mkpath also creates Velmora.app and Contents. Each file gets the ten bytes "0123456789".
const QStringList kBundle = {"dir 0755 Velmora.app/Contents/MacOS", "file 0755 Velmora.app/Contents/MacOS/Velmora",
                             "file 0644 Velmora.app/Contents/Info.plist"};

}  // namespace

class UnpackedTreeTest : public QObject {
  Q_OBJECT
 private slots:
  void links_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("refusal");
    const QString out = QStringLiteral("The update holds a link that leads outside its bundle: ");
    const QString framework = QStringLiteral("Velmora.app/Contents/Frameworks/Kit.framework");
    // Versions/Current points to A, and Kit to Versions/Current/Kit; both resolve inside
    // Velmora.app.
    QTest::newRow("a framework's links stay inside")
        << QStringList{"file 0644 " + framework + "/Versions/A/Kit", "link A " + framework + "/Versions/Current",
                       "link Versions/Current/Kit " + framework + "/Kit"}
        << QString();
    // From MacOS, "../.." resolves to Velmora.app itself, which counts as inside.
    QTest::newRow("a link to its own bundle") << QStringList{"link ../.. Velmora.app/Contents/MacOS/top"} << QString();
    QTest::newRow("absolute") << QStringList{"link /etc Velmora.app/Contents/Resources"}
                              << out + "Velmora.app/Contents/Resources";
    QTest::newRow("out of the bundle") << QStringList{"link ../.. Velmora.app/Contents/up"}
                                       << out + "Velmora.app/Contents/up";
    // This resolves inside the unpacked folder, but into another top item, Other.app.
    QTest::newRow("into another bundle") << QStringList{"dir 0755 Other.app/Contents",
                                                        "link ../../Other.app/Contents Velmora.app/Contents/other"}
                                         << out + "Velmora.app/Contents/other";
    // The target does not exist, so it has no canonical path and the link is refused.
    QTest::newRow("leading nowhere") << QStringList{"link gone Velmora.app/Contents/missing"}
                                     << out + "Velmora.app/Contents/missing";
    // A link at the top has no '/' in its relative path and is refused.
    QTest::newRow("the top item itself") << QStringList{"dir 0755 Other.app", "link Other.app Linked.app"}
                                         << out + "Linked.app";
  }
  void links() {
    QFETCH(QStringList, items);
    QFETCH(QString, refusal);
    QTemporaryDir folder;
    plant(folder.path(), kBundle + items);
    // An empty string means the tree is accepted; the limits are left default.
    QCOMPARE(settleUnpacked(folder.path(), {}), refusal);
  }

  // Nobody but the owner may write what is installed, and nothing runs with another's rights;
  // the owner's own bits and reading and running for everyone stay.
  void modesAreMadeSafe_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("planted");
    QTest::addColumn<QString>("settled");
    // The set-id bits and the group and other write bits are cleared: 0777 becomes 0755, 0664
    // becomes 0644 and 6777 becomes 0755.
    QTest::newRow("file open to all") << "file"
                                      << "0777"
                                      << "0755";
    QTest::newRow("file others may write") << "file"
                                           << "0666"
                                           << "0644";
    QTest::newRow("file group may write") << "file"
                                          << "0664"
                                          << "0644";
    QTest::newRow("set-user-ID") << "file"
                                 << "4755"
                                 << "0755";
    QTest::newRow("set-group-ID") << "file"
                                  << "2755"
                                  << "0755";
    QTest::newRow("both set-ids, open to all") << "file"
                                               << "6777"
                                               << "0755";
    // Modes with none of those bits are left as planted.
    QTest::newRow("owner's only") << "file"
                                  << "0700"
                                  << "0700";
    QTest::newRow("read-only") << "file"
                               << "0444"
                               << "0444";
    QTest::newRow("folder open to all") << "dir"
                                        << "0777"
                                        << "0755";
    QTest::newRow("folder keeping its group") << "dir"
                                              << "2775"
                                              << "0755";
    QTest::newRow("plain folder") << "dir"
                                  << "0755"
                                  << "0755";
  }
  void modesAreMadeSafe() {
    QFETCH(QString, kind);
    QFETCH(QString, planted);
    QFETCH(QString, settled);
    QTemporaryDir folder;
    // Deep inside, below a folder of its own odd mode, and beside a link that must keep its own.
    const QString item = QStringLiteral("Velmora.app/Contents/Resources/deep/item");
    // Resources is planted at 0777 as well, and is expected to come back as 0755.
    plant(folder.path(),
          kBundle + QStringList{"dir 0777 Velmora.app/Contents/Resources", kind + u' ' + planted + u' ' + item,
                                "link ../MacOS/Velmora Velmora.app/Contents/Resources/alias"});
    // An empty string means the tree is accepted.
    QCOMPARE(settleUnpacked(folder.path(), {}), QString());
    QCOMPARE(modeOf(folder.path() + u'/' + item), settled);
    QCOMPARE(modeOf(folder.path() + "/Velmora.app/Contents/Resources"), QString("0755"));
    QCOMPARE(modeOf(folder.path() + "/Velmora.app/Contents/MacOS/Velmora"), QString("0755"));
    QCOMPARE(modeOf(folder.path() + "/Velmora.app/Contents/Info.plist"), QString("0644"));
    // The alias stays a link; only non-link items have their modes changed.
    QVERIFY(QFileInfo(folder.path() + "/Velmora.app/Contents/Resources/alias").isSymLink());
  }

  void bounds_data() {
    QTest::addColumn<int>("maxEntries");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<QString>("refusal");
    // The bundle: five items (Velmora.app, Contents, MacOS and two files) of 20 bytes.
    QTest::newRow("within") << 5 << qint64(20) << QString();
    // The fifth item makes the count 5, which exceeds 4.
    QTest::newRow("one item over") << 4 << qint64(20) << "The update holds more than 4 entries.";
    // The second file brings the total to 20 bytes, which exceeds 19.
    QTest::newRow("one byte over") << 5 << qint64(19) << "The update unpacks to more than 19 bytes.";
  }
  void bounds() {
    QFETCH(int, maxEntries);
    QFETCH(qint64, maxBytes);
    QFETCH(QString, refusal);
    QTemporaryDir folder;
    plant(folder.path(), kBundle);
    // Default limits, with only the two bounds under test replaced.
    logic::update::install::ArchiveLimits limits;
    limits.maxEntries = maxEntries;
    limits.maxUnpackedBytes = maxBytes;
    QCOMPARE(settleUnpacked(folder.path(), limits), refusal);
  }
};

QTEST_GUILESS_MAIN(UnpackedTreeTest)
#include "tst_unpackedtree.moc"
