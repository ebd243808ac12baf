// Version comparison: three numbers, major first, compared as numbers.
#include <QTest>

#include "logic/update/versions.h"

using namespace logic::update;

class VersionsTest : public QObject {
  Q_OBJECT
 private slots:
  // Each row asks whether the offered text names a later version than the running major.minor.bug
  // given in the next three columns.
  void comparison_data() {
    QTest::addColumn<QString>("offered");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("bug");
    QTest::addColumn<bool>("newer");
    QTest::newRow("1.10 after 1.9.0") << "1.10" << 1 << 9 << 0 << true;
    QTest::newRow("1.9 before 1.10.0") << "1.9" << 1 << 10 << 0 << false;
    QTest::newRow("2 after 1.9.9") << "2" << 1 << 9 << 9 << true;
    QTest::newRow("1.2 equals 1.2.0") << "1.2" << 1 << 2 << 0 << false;
    QTest::newRow("fourth field ignored") << "1.2.3.4" << 1 << 2 << 3 << false;
    // The third field "4b1" reads as 4, which beats a running bug number of 3.
    QTest::newRow("3b2 counts as 3") << "1.2.4b1" << 1 << 2 << 3 << true;
    QTest::newRow("equal") << "1.2.3" << 1 << 2 << 3 << false;
    QTest::newRow("third below") << "1.2.2" << 1 << 2 << 3 << false;
    QTest::newRow("minor decides over bug") << "1.3.0" << 1 << 2 << 9 << true;
    QTest::newRow("older major") << "0.9.9" << 1 << 0 << 0 << false;
    QTest::newRow("empty is 0.0.0") << "" << 0 << 0 << 0 << false;
    // A leading "v" makes the first field 0, so "v2.1.0" reads as 0.2.0 and beats 0.0.5 in the
    // next row.
    QTest::newRow("leading v is major 0") << "v2.0.0" << 1 << 0 << 0 << false;
    QTest::newRow("leading v against major 0") << "v2.1.0" << 0 << 0 << 5 << true;
    // The major field clamps to the largest int, which equals the running major. The equal minor
    // and bug fields then leave it not newer.
    QTest::newRow("beyond 32 bits") << "99999999999999.0.0" << 2147483647 << 0 << 0 << false;
    QTest::newRow("leading space is 0") << " 3" << 1 << 0 << 0 << false;
  }
  void comparison() {
    QFETCH(QString, offered);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, bug);
    QFETCH(bool, newer);
    QCOMPARE(isNewerVersion(offered, {major, minor, bug}), newer);
  }

  void fields() {
    QCOMPARE(fieldNumber("3b2"), 3);
    QCOMPARE(fieldNumber("b2"), 0);
    QCOMPARE(fieldNumber(""), 0);
    QCOMPARE(fieldNumber("007"), 7);
    // One past the 32-bit maximum clamps to that maximum.
    QCOMPARE(fieldNumber("2147483648"), 2147483647);
  }

  void text() { QCOMPARE(versionText({5, 0, 3}), QString("5.0.3")); }
};

QTEST_APPLESS_MAIN(VersionsTest)
#include "tst_versions.moc"
