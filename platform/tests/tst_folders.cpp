// Special folders as laid out on the target system, and shell paths for awkward names.
#include "platform/folders.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace f = platform::folders;

namespace {
// Runs the script through /bin/sh -c and returns only standard output decoded as UTF-8; standard
// error is not captured, so a shell complaint shows up as missing output in the comparison.
QString runSh(const QString& script) {
  QProcess sh;
  sh.start("/bin/sh", {"-c", script});
  sh.waitForFinished();
  return QString::fromUtf8(sh.readAllStandardOutput());
}
}  // namespace

class FoldersTest : public QObject {
  Q_OBJECT
 private slots:
  // Each expected path is HOME plus a fixed suffix: with HOME at /tmp/x, preferences must be
  // /tmp/x/Library/Preferences.
  void specialFoldersFollowTheHomeFolder() {
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    QCOMPARE(f::home(), home.path());
    QCOMPARE(f::userLibrary(), home.path() + "/Library");
    QCOMPARE(f::preferences(), home.path() + "/Library/Preferences");
    QCOMPARE(f::applicationSupport(), home.path() + "/Library/Application Support");
    QCOMPARE(f::trash(), home.path() + "/.Trash");
  }

  // The temporary folder is the temporary-items folder inside $TMPDIR, so two levels up is the
  // user's own folder under /var/folders, not the level shared by every user.
  void temporaryFolderIsTheTemporaryItemsFolder() {
    // isNull rather than isEmpty tells an unset TMPDIR from one set to an empty value, so it can
    // be unset again or restored byte for byte. The restore comes before the QCOMPAREs because a
    // failing QCOMPARE returns at once and would leave the fake value in place.
    const QByteArray before = qgetenv("TMPDIR");
    qputenv("TMPDIR", "/var/folders/kq/r4x1vb5n6bd3lqhj7c0gk5w80000gn/T/");
    const QString temporary = f::temporary();
    if (before.isNull())
      qunsetenv("TMPDIR");
    else
      qputenv("TMPDIR", before);
    QCOMPARE(temporary, QStringLiteral("/var/folders/kq/r4x1vb5n6bd3lqhj7c0gk5w80000gn/T/TemporaryItems"));
    // cleanPath folds the two ".." parts, so .../T/TemporaryItems/../.. becomes the folder holding
    // T.
    QCOMPARE(QDir::cleanPath(temporary + "/../.."), QStringLiteral("/var/folders/kq/r4x1vb5n6bd3lqhj7c0gk5w80000gn"));
  }

  // Each row is a name the shell would otherwise split, expand or reinterpret: blanks and tabs
  // split words, quotes and backslashes are consumed, $ and back quotes expand, glob characters
  // match files, a newline ends a command, and a leading dash reads as an option.
  void shellPathIsOneWord_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "plain";
    QTest::newRow("blank") << "Application Support";
    QTest::newRow("two blanks and a tab") << "a  b\tc";
    QTest::newRow("single quote") << "it's";
    QTest::newRow("double quotes") << "say \"hi\"";
    QTest::newRow("dollar") << "$HOME and ${x}";
    QTest::newRow("backslash") << "back\\slash\\";
    QTest::newRow("back quote") << "`id`";
    QTest::newRow("line end") << "two\nlines";
    QTest::newRow("glob and operators") << "*?[a];&|<>(){}!#~";
    QTest::newRow("non-ASCII") << "Résumé – ünïcode";
    QTest::newRow("leading dash") << "-rf";
  }
  void shellPathIsOneWord() {
    QFETCH(QString, name);
    QTemporaryDir dir;
    // The file really exists so that cat can prove the word names it, not only that it prints like
    // the path.
    const QString path = dir.path() + "/" + name;
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("content");
    file.close();

    const QString word = f::shellPath(path);
    // The shell sees exactly one argument, equal to the path.
    QCOMPARE(runSh("printf '%s|' " + word), path + "|");
    // cat opens the file through the quoted word; a split or expanded word would open some other
    // path and print no content.
    QCOMPARE(runSh("cat " + word), QString("content"));
    // fromShellPath must undo shellPath exactly, so the two make a round trip.
    QCOMPARE(f::fromShellPath(word), path);
    // Path text appended the same way stays one word.
    QCOMPARE(runSh("printf '%s|' " + f::shellPathJoin(f::shellPath(dir.path()), "/" + name)), path + "|");
  }

  // These are words a person might type, not ones shellPath produces; each is checked against both
  // fromShellPath and what sh itself makes of it.
  void fromShellPathReadsHandTypedQuoting_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("path");
    QTest::newRow("backslash blank") << "/Users/a/Library/Application\\ Support"
                                     << "/Users/a/Library/Application Support";
    QTest::newRow("single quotes") << "'/a b/c'"
                                   << "/a b/c";
    QTest::newRow("double quotes keep backslash before plain letters") << "\"/a\\b\""
                                                                       << "/a\\b";
    QTest::newRow("double quotes drop it before a quote") << "\"/a\\\"b\""
                                                          << "/a\"b";
  }
  void fromShellPathReadsHandTypedQuoting() {
    QFETCH(QString, word);
    QFETCH(QString, path);
    QCOMPARE(f::fromShellPath(word), path);
    // printf '%s' adds no line end, so the output must equal the path with nothing to trim.
    QCOMPARE(runSh("printf '%s' " + word), path);
  }
};

QTEST_MAIN(FoldersTest)
#include "tst_folders.moc"
