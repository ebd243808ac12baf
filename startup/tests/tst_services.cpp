// The executable's wiring installs every slot of services(): a slot left empty by mistake fails
// here.
#include "app/services.h"
#include "startup/installservices.h"

#include <QTest>

class TestServices : public QObject {
  Q_OBJECT

 private slots:
  void everySlotIsInstalled() {
    installServices();
    for (const auto& [name, installed] : installedSlots(services()))
      QVERIFY2(installed, qPrintable(QStringLiteral("%1 is not installed at start-up").arg(name)));
  }

  void anEmptySlotIsFound() {
    Services empty;
    const auto entries = installedSlots(empty);
    QVERIFY(!entries.empty());
    for (const auto& [name, installed] : entries) QVERIFY2(!installed, name);
  }
};

QTEST_MAIN(TestServices)
#include "tst_services.moc"
