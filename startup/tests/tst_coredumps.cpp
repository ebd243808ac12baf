// The running application writes no core file: it keeps the administrator password in memory.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/prctl.h>
#include <sys/resource.h>

#include "platform/coredumps.h"

namespace {
// The "Max core file size" line of a process's limits: its soft and hard values.
QStringList coreLimits(qint64 pid) {
  QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
  if (!limits.open(QIODevice::ReadOnly)) return {};
  for (const QByteArray& line : limits.readAll().split('\n'))
    if (line.startsWith("Max core file size"))
      return QString::fromLatin1(line.mid(26)).split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, 2);
  return {};
}
}  // namespace

class CoreDumpsTest : public QObject {
  Q_OBJECT
 private slots:
  void theRunningApplicationHasThemOff() {
    // The application must not dump whatever limits it inherits: hand it the highest allowed.
    rlimit inherited{};
    QCOMPARE(::getrlimit(RLIMIT_CORE, &inherited), 0);
    inherited.rlim_cur = inherited.rlim_max;
    QCOMPARE(::setrlimit(RLIMIT_CORE, &inherited), 0);
    // On this machine the application stops at its system check and waits on its message; by
    // then it has long made its choice about core dumps. Its home is a folder of the test's own.
    QTemporaryDir home;
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home.path());
    app.setProcessEnvironment(env);
    app.start(QStringLiteral(VELMORA_EXECUTABLE), {});
    QVERIFY(app.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(coreLimits(app.processId()), (QStringList{"0", "0"}), 60000);
    app.kill();
    app.waitForFinished();
  }

  void theCallSwitchesBothOff() {
    QVERIFY(platform::keepOutOfCoreDumps());
    rlimit core{};
    QCOMPARE(::getrlimit(RLIMIT_CORE, &core), 0);
    QCOMPARE(core.rlim_cur, rlim_t(0));
    QCOMPARE(core.rlim_max, rlim_t(0));
    QCOMPARE(::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
  }
};

QTEST_GUILESS_MAIN(CoreDumpsTest)
#include "tst_coredumps.moc"
