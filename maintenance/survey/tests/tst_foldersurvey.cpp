// The folder-size survey on a small fixture laid under a root of the test's own: the 25
// captions against sizes du gives for the same folders, du's command lines, every measured
// path on its own (data/measured-paths.txt), and a survey asked for while one runs.
#include "app/globalvariables.h"
#include "logic/cleaning/survey.h"
#include "logic/testing/datatable.h"
#include "mainwindow/mainwindow.h"
#include "maintenance/survey/foldersurvey.h"
#include "platform/testing/recordingshell.h"
#include "platform/testing/rootedfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSet>
#include <QTemporaryDir>
#include <QApplication>
#include <QTest>

#include <unistd.h>

using platform::testing::RecordingShells;
using platform::testing::RootedFiles;

namespace {

const QString kHome = QStringLiteral("/Users/alex b");
const QString kUserFolder = QStringLiteral("/var/folders/kq/r4x");

void writeFile(const QString& path, qint64 bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(bytes, 'x'));
}

quint64 duBytes(const QString& path) {
  QProcess du;
  du.start("du", {"-s", "-B1", "-D", path});
  du.waitForFinished(-1);
  return QString::fromUtf8(du.readAllStandardOutput()).section('\t', 0, 0).toULongLong();
}

QString caption(const char* box) { return MainWindow::instance()->control<kit::CheckBox>(box)->caption(); }

// One measured path as written down (data/measured-paths.txt).
struct MeasuredPath {
  QString box;
  QString prefix;
  QString kind;  // length, tree, less, du
  QString path;  // with $L, $R and $RT
};
QList<MeasuredPath> measuredPaths() {
  QList<MeasuredPath> paths;
  for (const QStringList& fields :
       logic::testing::dataTableRows(QStringLiteral(SURVEY_TEST_DATA "/measured-paths.txt")))
    paths.append({fields.value(0), fields.value(1), fields.value(2), fields.value(3)});
  return paths;
}

}  // namespace

class FolderSurveyTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  QString root_;
  std::unique_ptr<RootedFiles> roots_;

 private slots:
  void initTestCase() {
    qputenv("HOME", kHome.toUtf8());
    qputenv("TMPDIR", (kUserFolder + "/T/").toUtf8());
    root_ = dir_.path();
    roots_ = std::make_unique<RootedFiles>(root_);
    const QString lib = root_ + kHome + "/Library";
    // Spelled as the survey spells them (the target's disk ignores letter case; this one not).
    writeFile(root_ + "/system/library/caches/com.apple.kext.caches/Startup/kernelcache", 300 * 1024);
    writeFile(root_ + "/system/library/caches/com.apple.kext.caches/Directories/ids.gz", 5000);
    writeFile(root_ + "/system/library/caches/com.apple.bootefisignature", 4100);  // a length, not blocks
    writeFile(lib + "/caches/java/tmp/jar.idx", 64 * 1024);
    QVERIFY(::link(QFile::encodeName(lib + "/caches/java/tmp/jar.idx").constData(),
                   QFile::encodeName(lib + "/caches/java/tmp/jar-again.idx").constData()) == 0);
    QVERIFY(QFile::link(root_ + "/system/library/caches/com.apple.kext.caches", lib + "/caches/java/link"));
    writeFile(root_ + kUserFolder + "/C/com.apple.safari/Cache.db", 90 * 1024);
    writeFile(root_ + kUserFolder + "/C/com.apple.safari/Webpage Previews/a.png", 40 * 1024);
    writeFile(root_ + "/private/var/spool/cups/c00042", 4096);
    writeFile(root_ + "/private/var/spool/cups/tmp/cups-job-41", 20 * 1024);
    writeFile(root_ + kUserFolder + "/T/TemporaryItems/doc.rtf", 6000);
  }

  void captionsMatchTheFixture() {
    RecordingShells shells;
    // du answers 3 blocks for each Other Logs folder, and an error for everything else.
    shells.log().answer = [](const platform::testing::ShellCall& call) {
      if (call.commandLine.contains("logs/ 2>") || call.commandLine.contains("log/ 2>"))
        return platform::testing::ShellAnswer{0, "3\t/some/logs/\n"};
      return platform::testing::ShellAnswer{1, ""};
    };
    platform::Seam<platform::FileRoots>::Scope use(*roots_);
    QVERIFY(GlobalFunctions::CheckFolderSize());

    const QString lib = root_ + kHome + "/Library";
    const QString kext = root_ + "/system/library/caches/com.apple.kext.caches";
    const QString safari = root_ + kUserFolder + "/C/com.apple.safari";
    QMap<QString, quint64> expected;
    expected["CBDeleteBoot"] = 4100;
    expected["CBDeleteKernel"] = duBytes(kext);
    expected["CBDeleteUserJava"] = duBytes(lib + "/caches/java");  // the link counts as a link
    expected["CBDeleteSafari"] = duBytes(safari) - duBytes(safari + "/Webpage Previews");
    expected["CBCUPS"] = duBytes(root_ + "/private/var/spool/cups");  // "tmp" once
    expected["CBDeleteTemp"] = duBytes(root_ + kUserFolder + "/T/TemporaryItems");
    expected["CBLogOther"] = 3 * 3 * 1024;
    QVERIFY(expected["CBDeleteUserJava"] < 2 * 64 * 1024);  // the hard link counted once
    for (const logic::cleaning::SizeCategory& category : logic::cleaning::categories()) {
      const QString want =
          QString::fromLatin1(category.prefix) + logic::cleaning::ConvertToMB(expected.value(category.box));
      QCOMPARE(caption(category.box), want);
    }
    QCOMPARE(caption("CBLogOther"), QStringLiteral("Other Logs (Size: 9.00 KB)"));
    QCOMPARE(caption("CBDeleteDNS"), QStringLiteral("Directory Service (DNS)"));
    QCOMPARE(GlobalVariables::TotalFolderSize, quint64(9216));

    // du runs with the user's rights, its error output kept out of what is read.
    const QString l = QStringLiteral("/Users/alex\\ b/Library");
    QCOMPARE(shells.log().commandLines(),
             (QStringList{
                 "du -k -d 0 " + l + "/\"application support\"/firefox/profiles/*/history.dat 2>/dev/null",
                 "du -k -d 0 " + l + "/\"application support\"/Camino/history.dat 2>/dev/null",
                 "du -k -d 0 " + l + "/\"application support\"/Flock/Profiles/*.default/history.dat 2>/dev/null",
                 "du -k -d 0 " + l + "/Preferences/\"Opera Preferences/Opera Global History\"/* 2>/dev/null",
                 "du -k -d 0 " + l + "/\"application support\"/firefox/profiles/*/bookmarks.* 2>/dev/null",
                 "du -k -d 0 " + l + "/\"application support\"/Camino/bookmarks.* 2>/dev/null",
                 "du -k -d 0 " + l + "/\"application support\"/firefox/profiles/*/cookies.* 2>/dev/null",
                 "du -k -d 0 " + l + "/\"application support\"/Camino/cookies.* 2>/dev/null",
                 "du -k -d 0 " + l + "/\"Application Support\"/Flock/Profiles/*/cookies.* 2>/dev/null",
                 "du -k -d 0 " + l + "/Preferences/\"Opera Preferences\"/cookies4.dat 2>/dev/null",
                 "du -k -d 0 " + l + "/\"application support\"/firefox/profiles/*/formhistory.* 2>/dev/null",
                 "du -k -d 0 " + l + "/\"application support\"/firefox/profiles/*/favicons.* 2>/dev/null",
                 "du -k -d 0 " + l + "/Preferences/\"Opera Preferences\"/Icons/* 2>/dev/null",
                 "du -k -d 0 /library/logs/ 2>/dev/null",
                 "du -k -d 0 " + l + "/logs/ 2>/dev/null",
                 "du -k -d 0 /private/var/log/ 2>/dev/null",
             }));
    for (const auto& call : shells.log().calls) QCOMPARE(call.mode, int(platform::Shell::Synchronous));
  }

  // A measure that fails is no size of zero: the guard of its category decides. A folder that
  // cannot be reached (here: behind a ring of links) costs Crash Reporter that measure only,
  // and Directory Services likewise, while Hang Reporter's caption stays as it was.
  void aFailedMeasureIsNoSize() {
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.path() + "/library"));
    QVERIFY(QFile::link("logs", dir.path() + "/library/logs"));
    writeFile(dir.path() + kHome + "/Library/logs/CrashReporter/a.crash", 8192);
    RootedFiles files(dir.path());
    RecordingShells shells;
    platform::Seam<platform::FileRoots>::Scope use(files);
    for (const char* name : {"CBLogCrashReporter", "CBLogDirService", "CBLogHangReporter"})
      MainWindow::instance()->control<kit::CheckBox>(name)->setCaption("as it was");
    QVERIFY(GlobalFunctions::CheckFolderSize());
    QCOMPARE(caption("CBLogCrashReporter"),
             "Crash Reporter (Size: " +
                 logic::cleaning::ConvertToMB(duBytes(dir.path() + kHome + "/Library/logs/CrashReporter")));
    QCOMPARE(caption("CBLogDirService"), QStringLiteral("Directory Services (Size: 0 Bytes)"));
    QCOMPARE(caption("CBLogHangReporter"), QStringLiteral("as it was"));
    QCOMPARE(caption("CBLogOther"), QStringLiteral("Other Logs (Size: 0 Bytes)"));  // du's failures add nothing
  }

  // The survey counts what the cleaning would delete: a link at a measured folder is not
  // followed (the cleaning leaves it alone), one that only spells a folder beside it in another
  // letter case is looked through.
  void linksAtMeasuredFolders_data() {
    QTest::addColumn<QString>("linkText");
    QTest::addColumn<bool>("counted");
    QTest::newRow("leads elsewhere") << "../../Documents/elsewhere" << false;
    QTest::newRow("another spelling") << "Java" << true;
  }
  void linksAtMeasuredFolders() {
    QFETCH(QString, linkText);
    QFETCH(bool, counted);
    QTemporaryDir dir;
    const QString caches = dir.path() + kHome + "/Library/caches";
    writeFile(dir.path() + kHome + "/Documents/elsewhere/big.bin", 256 * 1024);
    writeFile(caches + "/Java/cache.idx", 64 * 1024);
    QVERIFY(QFile::link(linkText, caches + "/java"));
    RootedFiles files(dir.path());
    RecordingShells shells;
    platform::Seam<platform::FileRoots>::Scope use(files);
    QVERIFY(GlobalFunctions::CheckFolderSize());
    QCOMPARE(caption("CBDeleteUserJava"),
             "Java (Size: " + logic::cleaning::ConvertToMB(counted ? duBytes(caches + "/Java") : 0));
  }

  // Every measured path alone in the fixture shows in its category's caption, and in no other:
  // a file's length, a tree's allocated size (its "tmp" folder counted once), a tree taken off
  // the one around it, or the first count du gives for the path. The user's folder under
  // /var/folders holds "-Tmp-/", so the trimmed base differs from the plain one.
  void eachMeasuredPathShowsInItsCaption_data() {
    QTest::addColumn<int>("row");
    const QList<MeasuredPath> paths = measuredPaths();
    for (int i = 0; i < paths.size(); ++i)
      QTest::addRow("%s %s", qPrintable(paths[i].box), qPrintable(paths[i].path)) << i;
  }
  void eachMeasuredPathShowsInItsCaption() {
    QFETCH(int, row);
    const QList<MeasuredPath> paths = measuredPaths();
    const MeasuredPath& measured = paths[row];
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", "/var/folders/-Tmp-/r4x/T/");
    const auto restore = qScopeGuard([&] { qputenv("TMPDIR", tmpdir); });
    auto expand = [](QString path) {
      return path.replace("$L", "/Users/alex\\ b/Library")
          .replace("$RT", "/var/folders/r4x")
          .replace("$R", "/var/folders/-Tmp-/r4x");
    };
    QTemporaryDir dir;
    auto local = [&](const MeasuredPath& p) { return dir.path() + expand(p.path).replace("\\ ", " "); };
    auto lay = [&](const MeasuredPath& p) {
      if (p.kind == "length") return writeFile(local(p), 3000 + row);
      writeFile(local(p) + "/cache.db", 9000);
      writeFile(local(p) + "/tmp/part", 5000);
    };

    quint64 bytes = 0;
    RecordingShells shells;
    shells.log().answer = [&](const platform::testing::ShellCall& call) {
      if (measured.kind == "du" && (call.commandLine + ' ').startsWith("du -k -d 0 " + expand(measured.path) + ' '))
        return platform::testing::ShellAnswer{0, "7\t/Users/alex b/x\n8\t/Users/alex b/y\n"};
      return platform::testing::ShellAnswer{1, "du: no such file\n"};
    };
    if (measured.kind == "du") {
      bytes = 7 * 1024;
    } else if (measured.kind == "less") {
      QVERIFY(row > 0 && paths[row - 1].box == measured.box && paths[row - 1].kind == "tree");
      lay(paths[row - 1]);
      lay(measured);
      bytes = duBytes(local(paths[row - 1])) - duBytes(local(measured));
    } else {
      lay(measured);
      bytes = measured.kind == "length" ? quint64(3000 + row) : duBytes(local(measured));
    }
    if (QTest::currentTestFailed()) return;

    RootedFiles files(dir.path());
    platform::Seam<platform::FileRoots>::Scope use(files);
    QVERIFY(GlobalFunctions::CheckFolderSize());
    QStringList shown;
    QStringList expected;
    QSet<QString> boxes;
    for (const MeasuredPath& p : paths) {
      if (boxes.contains(p.box)) continue;
      boxes.insert(p.box);
      shown << caption(qPrintable(p.box));
      expected << p.prefix + logic::cleaning::ConvertToMB(p.box == measured.box ? bytes : 0);
    }
    QCOMPARE(boxes.size(), 25);
    QCOMPARE(shown, expected);
  }

  // While the survey measures, the event loop goes on; asked for again meanwhile, it runs
  // once more when the first has ended, and both calls return after that.
  void askedForWhileRunningRunsAgain() {
    RecordingShells shells;
    QSemaphore held;
    std::atomic<bool> holdOnce{true};
    shells.log().answer = [&](const platform::testing::ShellCall&) {
      if (holdOnce.exchange(false)) held.acquire();  // the first survey waits here
      return platform::testing::ShellAnswer{};
    };
    platform::Seam<platform::FileRoots>::Scope use(*roots_);
    const int started = survey::startedCount();
    bool eventRanDuringSurvey = false;
    bool nestedReturned = false;
    // An event handled while the first survey is held: the first survey is let go on, and
    // Cleaning is chosen a second time before its result has been taken.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
          eventRanDuringSurvey = survey::finishedCount() < started + 1;
          held.release();
          nestedReturned = GlobalFunctions::CheckFolderSize();
        },
        Qt::QueuedConnection);
    QVERIFY(GlobalFunctions::CheckFolderSize());
    QVERIFY(eventRanDuringSurvey);
    QVERIFY(nestedReturned);
    QCOMPARE(survey::startedCount(), started + 2);
    QCOMPARE(survey::finishedCount(), started + 2);
    QCOMPARE(shells.log().calls.size(), 2 * 16);
  }
};

QTEST_MAIN(FolderSurveyTest)
#include "tst_foldersurvey.moc"
