// System information: the packed system version, digests and Base64.
#include "platform/sysinfo.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace s = platform::sysinfo;

namespace {
QString versionFile(const QTemporaryDir& dir, const QByteArray& version) {
  const QString path = dir.path() + "/SystemVersion.plist";
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
      "\t<key>ProductBuildVersion</key>\n\t<string>13F34</string>\n"
      "\t<key>ProductName</key>\n\t<string>Mac OS X</string>\n"
      "\t<key>ProductVersion</key>\n\t<string>" +
      version + "</string>\n</dict>\n</plist>\n");
  return path;
}
}  // namespace

class SysinfoTest : public QObject {
  Q_OBJECT
 private slots:
  void packedVersion_data() {
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<int>("packed");
    QTest::newRow("10.9.5") << QByteArray("10.9.5") << 0x1095;
    QTest::newRow("10.9") << QByteArray("10.9") << 0x1090;
    QTest::newRow("10.8.5") << QByteArray("10.8.5") << 0x1085;
    QTest::newRow("10.10.3 caps the minor number") << QByteArray("10.10.3") << 0x1093;
    QTest::newRow("10.9.12 caps the bug-fix number") << QByteArray("10.9.12") << 0x1099;
    QTest::newRow("10.5") << QByteArray("10.5") << 0x1050;
  }
  void packedVersion() {
    QFETCH(QByteArray, version);
    QFETCH(int, packed);
    QTemporaryDir dir;
    const auto value = s::packedSystemVersion(versionFile(dir, version));
    QVERIFY(value.has_value());
    QCOMPARE(*value, packed);
  }

  void failedCalls_data() {
    QTest::addColumn<QByteArray>("version");
    QTest::newRow("not a version") << QByteArray("ten");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("old major") << QByteArray("9.2");
  }
  void failedCalls() {
    QFETCH(QByteArray, version);
    QTemporaryDir dir;
    QVERIFY(!s::packedSystemVersion(versionFile(dir, version)).has_value());
  }

  void missingOrBrokenFileIsAFailedCall() {
    QTemporaryDir dir;
    QVERIFY(!s::packedSystemVersion(dir.path() + "/none.plist").has_value());
    QFile f(dir.path() + "/broken.plist");
    f.open(QIODevice::WriteOnly);
    f.write("<plist><dict><key>ProductName</key>");
    f.close();
    QVERIFY(!s::packedSystemVersion(f.fileName()).has_value());
  }

  void digestsAndBase64() {
    QCOMPARE(s::md5Hex("abc"), QString("900150983cd24fb0d6963f7d28e17f72"));
    QCOMPARE(s::base64Encode("pa$$word"), QByteArray("cGEkJHdvcmQ="));
    QCOMPARE(*s::base64Decode("cGEkJHdvcmQ="), QByteArray("pa$$word"));
    QVERIFY(!s::base64Decode("not*base64!").has_value());
  }
};

QTEST_MAIN(SysinfoTest)
#include "tst_sysinfo.moc"
