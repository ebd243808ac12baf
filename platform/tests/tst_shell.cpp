// The shell object: modes, merged output, exit codes, output while running, standard input,
// and that a secret handed on standard input is nowhere the system shows.
#include "platform/events.h"
#include "platform/processshell.h"
#include "platform/sessionshell.h"
#include "platform/testing/recordingshell.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <memory>

using platform::ProcessShell;
using platform::Shell;

namespace {
double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Every process below `pid`, the shell's children and theirs.
QList<qint64> processTree(qint64 pid) {
  QList<qint64> all{pid};
  for (int i = 0; i < all.size(); ++i) {
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(all[i]));
    if (!children.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& c : children.readAll().split(' '))
      if (!c.trimmed().isEmpty()) all << c.trimmed().toLongLong();
  }
  return all;
}
}  // namespace

class ShellTest : public QObject {
  Q_OBJECT
 private slots:
  // The shell leads a session of its own with no controlling terminal, so nothing it runs can
  // ask on the terminal Velmora was started from.
  void commandsRunInASessionOfTheirOwn_data() {
    QTest::addColumn<bool>("session");
    QTest::newRow("one shell a command") << false;
    QTest::newRow("one shell for many commands") << true;
  }
  void commandsRunInASessionOfTheirOwn() {
    QFETCH(bool, session);
    std::unique_ptr<Shell> shell;
    if (session)
      shell = std::make_unique<platform::SessionShell>();
    else
      shell = std::make_unique<ProcessShell>();
    shell->setMode(Shell::Synchronous);
    // Fields 1, 6 and 7 of the shell's own status: its process, its session, its terminal.
    shell->execute("awk '{print $1, $6, $7}' /proc/$$/stat");
    platform::waitWhileRunning(*shell);
    const QStringList fields = shell->readAll().trimmed().split(' ');
    QCOMPARE(fields.size(), 3);
    QCOMPARE(fields[1], fields[0]);     // the shell leads its session
    QCOMPARE(fields[2], QString("0"));  // and has no terminal
    QVERIFY(fields[1].toLongLong() != getsid(0));
  }

  void synchronousModeReturnsWhenTheCommandHasEnded() {
    ProcessShell shell;
    shell.setMode(Shell::Synchronous);
    shell.execute("sleep 0.2; echo done");
    QVERIFY(!shell.isRunning());
    QCOMPARE(shell.readAll(), QString("done\n"));
  }

  void asynchronousModeReturnsAtOnceAndClosesInput() {
    ProcessShell shell;
    shell.setMode(Shell::Asynchronous);
    shell.execute("cat; echo ended");
    // cat sees the end of its input at once, so the command ends by itself.
    platform::waitWhileRunning(shell);
    QCOMPARE(shell.readAll(), QString("ended\n"));
  }

  void interactiveModeKeepsInputOpen() {
    ProcessShell shell;
    shell.setMode(Shell::Interactive);
    shell.execute("cat");
    QTest::qWait(300);
    QVERIFY2(shell.isRunning(), "cat should still wait for input");
    // The next command on the same shell gives the waiting one the end of its input.
    shell.execute("echo next");
    platform::waitWhileRunning(shell);
    QCOMPARE(shell.readAll(), QString("next\n"));
  }

  void outputAndErrorsAreMergedInTheOrderWritten() {
    ProcessShell shell;
    platform::RunAndWait(shell, "echo out1; echo err1 >&2; echo out2; echo err2 >&2");
    QCOMPARE(shell.readAll(), QString("out1\nerr1\nout2\nerr2\n"));
  }

  void exitCodes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("code");
    for (int mode : {0, 1, 2}) {
      const QByteArray m = QByteArray::number(mode);
      QTest::newRow("success, mode " + m) << mode << "true" << 0;
      QTest::newRow("failure, mode " + m) << mode << "exit 3" << 3;
      QTest::newRow("unknown command, mode " + m) << mode << "no-such-command-here" << 127;
      QTest::newRow("killed, mode " + m) << mode << "kill -9 $$" << -1;
    }
  }
  void exitCodes() {
    QFETCH(int, mode);
    QFETCH(QString, command);
    QFETCH(int, code);
    ProcessShell shell;
    shell.setMode(mode);
    platform::RunAndWait(shell, command);
    QCOMPARE(shell.errorCode(), code);
  }

  void resultGrowsWhileTheCommandRuns() {
    ProcessShell shell;
    shell.setMode(Shell::Interactive);
    QStringList seenWhileRunning;
    platform::RunAndWait(shell, "echo first; sleep 0.5; echo second", -1, [&] {
      if (shell.isRunning()) seenWhileRunning << shell.result();
    });
    QVERIFY(seenWhileRunning.contains("first\n"));
    QCOMPARE(shell.readAll(), QString("first\nsecond\n"));
  }

  // Letting events be processed "for up to" a time ends as soon as nothing is left to handle:
  // a timer due long before that time does not fire inside, while what was pending is handled.
  // A stream of work that never ends still returns.
  void processingEventsEndsWhenNothingIsLeft() {
    bool pendingHandled = false, laterTimerFired = false;
    QMetaObject::invokeMethod(
        this, [&] { pendingHandled = true; }, Qt::QueuedConnection);
    QTimer later;
    later.setSingleShot(true);
    connect(&later, &QTimer::timeout, this, [&] { laterTimerFired = true; });
    later.start(10000);
    platform::processEvents(20000);
    QVERIFY(pendingHandled);
    QVERIFY2(!laterTimerFired, "the wait went on after everything pending was handled");

    QTimer endless;
    endless.setInterval(0);
    int turns = 0;
    connect(&endless, &QTimer::timeout, this, [&] { ++turns; });
    endless.start();
    platform::processEvents(50);
    endless.stop();
    QVERIFY(turns > 0);
  }

  // The output read while the command runs ends as the whole output decoded at once, also where
  // a character, a byte order mark or a broken sequence is cut between two writes.
  void outputReadInPassesIsDecodedAsAWhole_data() {
    QTest::addColumn<QStringList>("writes");  // printf formats, one write each
    QTest::newRow("two-byte character") << QStringList{"caf\\303", "\\251\\n", "ok\\n"};
    QTest::newRow("four-byte character") << QStringList{"a \\360\\237", "\\230", "\\200 b\\n"};
    QTest::newRow("byte order mark inside") << QStringList{"one\\n", "\\357\\273\\277two\\n"};
    QTest::newRow("broken sequences") << QStringList{"x\\342\\200", "A\\377", "\\303", "\\n"};
  }
  void outputReadInPassesIsDecodedAsAWhole() {
    QFETCH(QStringList, writes);
    QStringList parts;
    for (const QString& write : writes) parts << QStringLiteral("printf '%1'").arg(write);
    QProcess printf;
    printf.start("/bin/sh", {"-c", parts.join("; ")});
    QVERIFY(printf.waitForFinished());
    const QString whole = QString::fromUtf8(printf.readAllStandardOutput());

    ProcessShell shell;
    shell.setMode(Shell::Interactive);
    QStringList seen;
    platform::RunAndWait(shell, parts.join("; sleep 0.1; "), -1, [&] { seen << shell.result(); });
    QCOMPARE(shell.result(), whole);
    QCOMPARE(seen.last(), whole);
    QVERIFY(seen.size() > 1);
  }

  void runAndWaitMakesAtLeastOnePass() {
    ProcessShell shell;
    int passes = 0;
    platform::RunAndWait(shell, "true", -1, [&] { ++passes; });
    QCOMPARE(passes, 1);  // synchronous: exactly one pass
  }

  void waitingDoesNotSpinTheProcessor() {
    ProcessShell shell;
    shell.setMode(Shell::Interactive);
    const double before = cpuSeconds();
    QElapsedTimer clock;
    clock.start();
    platform::RunAndWait(shell, "sleep 1");
    QVERIFY(clock.elapsed() >= 900);
    QVERIFY2(cpuSeconds() - before < 0.3, "the wait used the processor while the command slept");
  }

  void inputLineIsHandedOverThenClosed_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("line");
    const QByteArray awkward = "p a$s \"q\" \\b `x` 'y' é";
    for (int mode : {0, 1, 2}) {
      const QByteArray m = QByteArray::number(mode);
      QTest::newRow("plain, mode " + m) << mode << QByteArray("secret");
      QTest::newRow("awkward, mode " + m) << mode << awkward;
      QTest::newRow("empty, mode " + m) << mode << QByteArray();
    }
  }
  void inputLineIsHandedOverThenClosed() {
    QFETCH(int, mode);
    QFETCH(QByteArray, line);
    ProcessShell shell;
    shell.setMode(mode);
    // od shows every octet, the line end included; the command ends only at end of input.
    shell.executeWithInput("od -An -c | tr -s ' '", line);
    platform::waitWhileRunning(shell);
    QCOMPARE(shell.errorCode(), 0);
    QProcess od;
    od.start("sh", {"-c", "od -An -c | tr -s ' '"});
    od.write(line + '\n');
    od.closeWriteChannel();
    od.waitForFinished();
    QCOMPARE(shell.readAll(), QString::fromUtf8(od.readAllStandardOutput()));
  }

  void secretIsNotVisibleToTheSystem() {
    const QByteArray secret = "Velmora-secret-7d1f";
    ProcessShell shell;
    shell.setMode(Shell::Interactive);
    shell.executeWithInput("read -r pw; sleep 1; echo checked", secret);
    QTest::qWait(300);
    QVERIFY(shell.isRunning());
    const QList<qint64> tree = processTree(shell.processId());
    QVERIFY(tree.size() >= 1);
    for (qint64 pid : tree) {
      for (const char* what : {"cmdline", "environ"}) {
        QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(what));
        if (!f.open(QIODevice::ReadOnly)) continue;
        QVERIFY2(!f.readAll().contains(secret), qPrintable(QStringLiteral("secret in /proc/%1/%2").arg(pid).arg(what)));
      }
    }
    platform::waitWhileRunning(shell);
    QCOMPARE(shell.readAll(), QString("checked\n"));
    QVERIFY(!shell.readAll().contains(QString::fromUtf8(secret)));
  }

  void recordingShellRecordsCommandsAndInput() {
    platform::testing::RecordingShells shells;
    shells.log().answer = [](const platform::testing::ShellCall& c) {
      return platform::testing::ShellAnswer{c.commandLine.startsWith("sudo") ? 1 : 0, "out"};
    };
    auto shell = platform::newShell();
    shell->setMode(2);
    shell->executeWithInput("sudo -S /usr/bin/true", "pw");
    QCOMPARE(shell->errorCode(), 1);
    platform::RunAndWait(*shell, "echo hi");
    QCOMPARE(shell->errorCode(), 0);
    QCOMPARE(shells.log().commandLines(), QStringList({"sudo -S /usr/bin/true", "echo hi"}));
    QCOMPARE(shells.log().calls[0].input, QByteArray("pw"));
    QVERIFY(!shells.log().calls[1].hadInput);
    QCOMPARE(shells.log().calls[0].mode, 2);
  }
};

QTEST_MAIN(ShellTest)
#include "tst_shell.moc"
