// Runs inside the sandbox's own session bus (sim/enter --desktop) and tells accessible
// applications where the accessibility bus is, as a desktop's bus launcher does: it owns
// org.a11y.Bus, answers GetAddress with $AT_SPI_BUS_ADDRESS (the filtered relay to the host's
// accessibility bus) and reports accessibility as switched on. Qt asks there, on the session bus;
// the address in its environment alone does not switch its bridge on.
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <cstdio>

class BusAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.a11y.Bus")

 public:
  explicit BusAdaptor(QObject* parent) : QDBusAbstractAdaptor(parent) {}

 public slots:
  QString GetAddress() const { return qEnvironmentVariable("AT_SPI_BUS_ADDRESS"); }
};

class StatusAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.a11y.Status")
  Q_PROPERTY(bool IsEnabled READ isEnabled)
  Q_PROPERTY(bool ScreenReaderEnabled READ isEnabled)

 public:
  explicit StatusAdaptor(QObject* parent) : QDBusAbstractAdaptor(parent) {}
  bool isEnabled() const { return true; }
};

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QObject bus;
  new BusAdaptor(&bus);
  new StatusAdaptor(&bus);
  QDBusConnection session = QDBusConnection::sessionBus();
  if (!session.registerObject(QStringLiteral("/org/a11y/bus"), &bus) ||
      !session.registerService(QStringLiteral("org.a11y.Bus"))) {
    std::fprintf(stderr, "velmora-sim-a11y: cannot offer org.a11y.Bus on the session bus\n");
    return 1;
  }
  return app.exec();
}

#include "a11ystatus.moc"
