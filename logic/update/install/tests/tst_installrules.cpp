// The digest comparison, the command lines and the install script's answers.
#include <QTest>

#include "logic/update/install/installrules.h"

using namespace logic::update::install;

class InstallRulesTest : public QObject {
  Q_OBJECT
 private slots:
  void digests_data() {
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("matches");
    // md5Hex gives lower-case digits, so the rows below vary only what the feed might send.
    const QString digest = md5Hex("update");  // lower case
    QTest::newRow("same") << digest << true;
    QTest::newRow("upper case") << digest.toUpper() << true;
    // Nothing is trimmed, so a leading blank or a trailing line end makes an otherwise equal
    // digest differ.
    QTest::newRow("leading blank") << " " + digest << false;
    QTest::newRow("line end") << digest + "\n" << false;
    // An empty expected digest never matches, even if the computed one were empty too.
    QTest::newRow("empty") << "" << false;
    // The content differs by one letter, so the digest is wholly different.
    QTest::newRow("other") << md5Hex("updatf") << false;
  }
  void digests() {
    QFETCH(QString, expected);
    QFETCH(bool, matches);
    QCOMPARE(digestsMatch(md5Hex("update"), expected), matches);
  }

  void bundleVersions_data() {
    QTest::addColumn<QByteArray>("plist");
    QTest::addColumn<QString>("version");
    // head opens the plist and its top dict. Rows put their pairs between head and tail, so the
    // pairs sit at depth 3.
    const QByteArray head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n";
    const QByteArray tail = "</dict>\n</plist>\n";
    // Another key comes first and a line end separates the key from its string. Whitespace between
    // elements does not change the depth, so 2.1.0 is still found.
    QTest::newRow("plain") << head +
                                  "<key>CFBundleName</key><string>Velmora</string>\n"
                                  "<key>CFBundleShortVersionString</key>\n<string>2.1.0</string>\n" +
                                  tail
                           << "2.1.0";
    // This key sits inside an inner dict, one level deeper than the top dictionary's keys, so it
    // is skipped.
    QTest::newRow("nested dictionary does not count")
        << head + "<key>Other</key><dict><key>CFBundleShortVersionString</key><string>9.9.9</string></dict>\n" + tail
        << "";
    // The value following the key is an integer, not a string, so the result is empty rather than
    // "2".
    QTest::newRow("not a string") << head + "<key>CFBundleShortVersionString</key><integer>2</integer>" + tail << "";
    QTest::newRow("missing") << head + "<key>CFBundleVersion</key><string>2.1.0</string>" + tail << "";
    // Text that is not XML makes the reader stop with an error, which yields an empty version.
    QTest::newRow("no property list") << QByteArray("#!/bin/sh\necho 2.1.0\n") << "";
    QTest::newRow("empty") << QByteArray() << "";
  }
  void bundleVersions() {
    QFETCH(QByteArray, plist);
    QFETCH(QString, version);
    QCOMPARE(bundleVersion(plist), version);
  }

  // Pins the digest of zero bytes, in lower case.
  void md5OfEmptyInput() { QCOMPARE(md5Hex({}), QString("d41d8cd98f00b204e9800998ecf8427e")); }

  void answers_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("meaning");
    // The words are matched ignoring letter case.
    QTest::newRow("OK") << "OK" << int(InstallAnswer::Ok);
    QTest::newRow("ok") << "ok" << int(InstallAnswer::Ok);
    QTest::newRow("UNAUTHORIZED") << "UNAUTHORIZED" << int(InstallAnswer::Unauthorized);
    QTest::newRow("Error") << "Error" << int(InstallAnswer::Error);
    // The answer is not trimmed, so a trailing line end makes it Unknown.
    QTest::newRow("OK with line end") << "OK\n" << int(InstallAnswer::Unknown);
    QTest::newRow("empty") << "" << int(InstallAnswer::Unknown);
    QTest::newRow("other") << "MAYBE" << int(InstallAnswer::Unknown);
  }
  void answers() {
    QFETCH(QString, answer);
    QFETCH(int, meaning);
    QCOMPARE(int(installAnswerOf(answer)), meaning);
  }

  void commandLinesKeepEachPathOneWord() {
    // The blank, the ";" and the quote in the archive path are each escaped with a backslash, so
    // the path stays one word.
    QCOMPARE(unpackCommand("/T/a b;c'.zip", "/T/x"),
             QString("unzip -o /T/a\\ b\\;c\\'.zip -d /T/x;rm -rf /T/x/__MACOSX"));
    // The application name is escaped, but the bundle path is passed on exactly as given, already
    // in shell form.
    QCOMPARE(relaunchCommand("Disk Tools", "/Applications/Disk\\ Tools.app"),
             QString("killall Disk\\ Tools;open -n /Applications/Disk\\ Tools.app"));
  }

  void trashNames() {
    // The Trash name is not escaped: blanks stay as they are.
    QCOMPARE(trashTargetName("Velmora", "2.1.0"), QString("Velmora (2.1.0).app"));
    QCOMPARE(trashTargetName("Disk Tools", "2.1.0"), QString("Disk Tools (2.1.0).app"));
  }
};

QTEST_GUILESS_MAIN(InstallRulesTest)
#include "tst_installrules.moc"
