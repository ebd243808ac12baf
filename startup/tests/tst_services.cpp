// The executable's wiring installs every slot of services(), apart from those whose parts are
// not built yet; a slot left empty by mistake fails here, and so does a part that installs its
// slot while it is still listed as not built.
#include "app/services.h"
#include "startup/installservices.h"

#include <QSet>
#include <QTest>

class TestServices : public QObject {
  Q_OBJECT

 private slots:
  void everySlotIsInstalledUnlessItsPartIsNotBuilt() {
    installServices();
    const QSet<QString> notBuilt(std::begin(kServicesNotYetBuilt), std::end(kServicesNotYetBuilt));
    QSet<QString> seen;
    for (const auto& [name, installed] : installedSlots(services())) {
      seen.insert(QString::fromLatin1(name));
      if (notBuilt.contains(QString::fromLatin1(name)))
        QVERIFY2(!installed, qPrintable(QStringLiteral("%1 is installed: take it off the list of "
                                                       "slots not built yet")
                                            .arg(name)));
      else
        QVERIFY2(installed, qPrintable(QStringLiteral("%1 is not installed at start-up").arg(name)));
    }
    for (const QString& name : notBuilt) QVERIFY2(seen.contains(name), qPrintable(name + " is no slot"));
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
