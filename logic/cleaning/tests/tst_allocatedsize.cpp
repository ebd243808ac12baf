// The walker that sums allocated sizes, on a small tree of its own: compared with du, which
// counts the same way, and on the cases that matter (links, hard links, unreadable folders).
#include "logic/cleaning/allocatedsize.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using logic::cleaning::allocatedSize;

namespace {

void writeFile(const QString& path, qint64 bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  QByteArray chunk(4096, 'x');
  for (qint64 left = bytes; left > 0; left -= chunk.size())
    f.write(chunk.constData(), qMin<qint64>(left, chunk.size()));
}

// du's figure in bytes, following the path itself only (-D), as the walker does.
quint64 duBytes(const QString& path) {
  QProcess du;
  du.start("du", {"-s", "-B1", "-D", path});
  du.waitForFinished(-1);
  return QString::fromUtf8(du.readAllStandardOutput()).section('\t', 0, 0).toULongLong();
}

}  // namespace

class AllocatedSizeTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  QString root_;

 private slots:
  void initTestCase() {
    root_ = dir_.path() + "/tree";
    writeFile(root_ + "/a.bin", 100 * 1024);
    writeFile(root_ + "/sub/b.bin", 30 * 1024 + 7);
    writeFile(root_ + "/sub/deeper/c.bin", 1);
    writeFile(root_ + "/.hidden", 8 * 1024);
    QDir().mkpath(root_ + "/empty");
    // Two names of one file inside the tree, one outside it.
    QVERIFY(::link(QFile::encodeName(root_ + "/sub/b.bin").constData(),
                   QFile::encodeName(root_ + "/b-again.bin").constData()) == 0);
    QVERIFY(::link(QFile::encodeName(root_ + "/a.bin").constData(),
                   QFile::encodeName(dir_.path() + "/a-outside.bin").constData()) == 0);
    // A big file outside, reached by links inside: they count as links.
    writeFile(dir_.path() + "/outside/big.bin", 2 * 1024 * 1024);
    QVERIFY(QFile::link(dir_.path() + "/outside/big.bin", root_ + "/link-to-file"));
    QVERIFY(QFile::link(dir_.path() + "/outside", root_ + "/sub/link-to-folder"));
    QVERIFY(QFile::link(root_, dir_.path() + "/link-to-tree"));
  }

  void sumsAsDuDoes() {
    const auto size = allocatedSize(root_);
    QVERIFY(size);
    QCOMPARE(*size, duBytes(root_));
    // Everything counted once and the big file not at all.
    QVERIFY(*size >= quint64(100 + 30 + 8) * 1024);
    QVERIFY(*size < quint64(2 * 1024 * 1024));
  }

  void aHardLinkedFileCountsOnce() {
    const auto withBoth = allocatedSize(root_);
    QFile::remove(root_ + "/b-again.bin");
    const auto withOne = allocatedSize(root_);
    QVERIFY(::link(QFile::encodeName(root_ + "/sub/b.bin").constData(),
                   QFile::encodeName(root_ + "/b-again.bin").constData()) == 0);
    QCOMPARE(*withBoth, *withOne);
  }

  // The path measured may itself be a link: the folder it names is walked.
  void thePathItselfIsFollowed() {
    QCOMPARE(allocatedSize(dir_.path() + "/link-to-tree"), allocatedSize(root_));
    QCOMPARE(allocatedSize(dir_.path() + "/link-to-tree/"), allocatedSize(root_));
  }

  void aFileIsItsOwnSize() {
    const auto size = allocatedSize(root_ + "/a.bin");
    QVERIFY(size);
    QCOMPARE(*size, duBytes(root_ + "/a.bin"));
    QVERIFY(*size >= quint64(100 * 1024));
  }

  void nothingThereIsNone() {
    QVERIFY(!allocatedSize(root_ + "/missing"));
    QVERIFY(!allocatedSize(root_ + "/a.bin/below-a-file"));
  }

  void anUnreadableFolderIsSkipped() {
    if (::geteuid() == 0) QSKIP("the superuser reads every folder; the simulated system's test covers this");
    const QString locked = dir_.path() + "/locked";
    writeFile(locked + "/inner/secret.bin", 64 * 1024);
    const auto before = allocatedSize(locked);
    QVERIFY(QFile::setPermissions(locked + "/inner", QFileDevice::Permissions()));
    const auto after = allocatedSize(locked);
    QFile::setPermissions(locked + "/inner", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(after);
    QVERIFY(*after < *before);
    QVERIFY(*after > 0);
  }

  // Folders are listed side by side: a file named in many folders still counts once, and every
  // folder of a wide, deep tree is reached.
  void aWideTreeSumsAsDuDoes() {
    const QString wide = dir_.path() + "/wide";
    writeFile(wide + "/shared.bin", 40 * 1024);
    for (int i = 0; i < 60; ++i) {
      const QString folder = QStringLiteral("%1/f%2/g%3/h%4").arg(wide).arg(i % 6).arg(i).arg(i % 3);
      writeFile(folder + "/own.bin", 1 + i * 1024);
      QVERIFY(::link(QFile::encodeName(wide + "/shared.bin").constData(),
                     QFile::encodeName(folder + "/shared-again.bin").constData()) == 0);
    }
    const auto size = allocatedSize(wide);
    QVERIFY(size);
    QCOMPARE(*size, duBytes(wide));
    for (int run = 0; run < 20; ++run) QCOMPARE(allocatedSize(wide), size);
  }

  void aStopEndsTheWalk() {
    std::atomic<bool> stop{true};
    const auto size = allocatedSize(root_, &stop);
    QVERIFY(size);
    QVERIFY(*size < *allocatedSize(root_));
  }
};

QTEST_GUILESS_MAIN(AllocatedSizeTest)
#include "tst_allocatedsize.moc"
