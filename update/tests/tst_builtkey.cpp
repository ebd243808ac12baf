// The application as built holds the release key that its build was configured with, and the
// feed address's host: both reach the compiler, so the updater can verify a release at all.
#include <QFile>
#include <QTest>

class BuiltKeyTest : public QObject {
  Q_OBJECT
 private slots:
  void theApplicationHoldsTheConfiguredSettings() {
    QFile application(QStringLiteral(VELMORA_APPLICATION));
    QVERIFY(application.open(QIODevice::ReadOnly));
    const QByteArray program = application.readAll();
    QCOMPARE(QByteArray(VELMORA_CONFIGURED_KEY).size(), 44);
    QVERIFY2(program.contains(VELMORA_CONFIGURED_KEY), "the release key is not in the application");
    // The address is a text of the application's own, in UTF-16.
    const QString host = QStringLiteral(VELMORA_CONFIGURED_HOST);
    const QByteArray host16(reinterpret_cast<const char*>(host.utf16()), host.size() * 2);
    QVERIFY2(program.contains(host16), "the feed's host is not in the application");
  }
};

QTEST_GUILESS_MAIN(BuiltKeyTest)
#include "tst_builtkey.moc"
