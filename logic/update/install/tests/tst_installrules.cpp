// The digest comparison, the command lines and the install script's answers.
#include <QtTest>

#include "logic/update/install/installrules.h"

using namespace logic::update::install;

class InstallRulesTest : public QObject {
  Q_OBJECT
 private slots:
  void digests_data() {
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("matches");
    const QString digest = md5Hex("update");  // lower case
    QTest::newRow("same") << digest << true;
    QTest::newRow("upper case") << digest.toUpper() << true;
    QTest::newRow("leading blank") << " " + digest << false;
    QTest::newRow("line end") << digest + "\n" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("other") << md5Hex("updatf") << false;
  }
  void digests() {
    QFETCH(QString, expected);
    QFETCH(bool, matches);
    QCOMPARE(digestsMatch(md5Hex("update"), expected), matches);
  }

  void md5OfEmptyInput() { QCOMPARE(md5Hex({}), QString("d41d8cd98f00b204e9800998ecf8427e")); }

  void answers_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("meaning");
    QTest::newRow("OK") << "OK" << int(InstallAnswer::Ok);
    QTest::newRow("ok") << "ok" << int(InstallAnswer::Ok);
    QTest::newRow("UNAUTHORIZED") << "UNAUTHORIZED" << int(InstallAnswer::Unauthorized);
    QTest::newRow("Error") << "Error" << int(InstallAnswer::Error);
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
    QCOMPARE(unpackCommand("/T/a b;c'.zip", "/T/x"),
             QString("unzip -o /T/a\\ b\\;c\\'.zip -d /T/x;rm -rf /T/x/__MACOSX"));
    QCOMPARE(relaunchCommand("Disk Tools", "/Applications/Disk\\ Tools.app"),
             QString("killall Disk\\ Tools;open -n /Applications/Disk\\ Tools.app"));
  }

  void trashNames() {
    QCOMPARE(trashTargetName("Velmora", "2.1.0"), QString("Velmora (2.1.0).app"));
    QCOMPARE(trashTargetName("Disk Tools", "2.1.0"), QString("Disk Tools (2.1.0).app"));
  }
};

QTEST_GUILESS_MAIN(InstallRulesTest)
#include "tst_installrules.moc"
