// The backup's command lines run through a real shell stay whole whatever the Library folder's
// path holds: each names exactly the backup folder and the file.
#include <QProcess>
#include <QTest>

#include "logic/backup/backupcommands.h"
#include "logic/shellwords.h"

using namespace logic::backup;

namespace {
// The arguments the shell hands to a command line's program (here: "sudo" replaced by printf).
QStringList wordsOf(const QString& commandLine) {
  QString line = commandLine;
  line.replace(0, 4, QStringLiteral("printf '%s\\0'"));
  QProcess sh;
  sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), line});
  sh.waitForFinished();
  QStringList words = QString::fromUtf8(sh.readAllStandardOutput()).split(QChar(0));
  words.removeLast();
  return words;
}
}  // namespace

class BackupCommandsTest : public QObject {
  Q_OBJECT
 private slots:
  void linesStayWhole_data() {
    QTest::addColumn<QString>("library");
    QTest::newRow("plain") << "/Users/alex/Library";
    QTest::newRow("blanks, quotes, dollar, back quotes") << "/Users/a b'c\"d $HOME `x`/Library";
    QTest::newRow("semicolon, line end, leading dash") << "/Users/-x;rm -rf /\nz/Library";
  }
  void linesStayWhole() {
    QFETCH(QString, library);
    const QString L = logic::shellPath(library);
    const QString folder = library + "/Application Support/Velmora";
    QCOMPARE(wordsOf(makeFolderCommand(L)), (QStringList{"mkdir", folder}));
    QCOMPARE(wordsOf(backupCopyCommand(L, "com.apple.Terminal.plist")),
             (QStringList{"cp", "-f", library + "/Preferences/com.apple.Terminal.plist",
                          folder + "/com.apple.Terminal.plist"}));
    QCOMPARE(wordsOf(restoreCopyCommand(L, "com.apple.timemachine.plist")),
             (QStringList{"cp", "-f", folder + "/com.apple.timemachine.plist", library + "/Preferences/"}));
    QCOMPARE(wordsOf(removeFolderCommand(L)), (QStringList{"rm", "-R", folder + "/"}));

    // The backup is made in a private folder beside it and moved into place whole.
    const QString staging = library + "/Application Support/.Velmora-incomplete";
    QCOMPARE(wordsOf(clearStagingCommand(L)), (QStringList{"rm", "-R", "-f", staging}));
    QCOMPARE(wordsOf(makeStagingCommand(L)), (QStringList{"mkdir", staging}));
    QCOMPARE(
        wordsOf(stagingCopyCommand(L, "com.apple.dock.plist")),
        (QStringList{"cp", "-f", library + "/Preferences/com.apple.dock.plist", staging + "/com.apple.dock.plist"}));
    QCOMPARE(wordsOf(markCompleteCommand(L)), (QStringList{"touch", staging + "/.backup-complete"}));
    QCOMPARE(wordsOf(moveIntoPlaceCommand(L)), (QStringList{"mv", staging, folder}));
  }

  // The restore copies back exactly the files the backup made, under their own names.
  void restoreCopiesWhatTheBackupMade() {
    QStringList backedUp = backedUpFiles(), restored = restoredFiles();
    QCOMPARE(backedUp.size(), 8);
    backedUp.sort();
    restored.sort();
    QCOMPARE(restored, backedUp);
    QCOMPARE(restoredFiles().first(), QString(kBackupSign));
  }
};

QTEST_GUILESS_MAIN(BackupCommandsTest)
#include "tst_backupcommands.moc"
