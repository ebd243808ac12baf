// The session shell: every command line runs whole in one long-lived /bin/sh, with its own
// output, input and exit status, as it would in a shell of its own.
#include "platform/events.h"
#include "platform/sessionshell.h"

#include <QTest>

using platform::SessionShell;
using platform::Shell;

class SessionShellTest : public QObject {
  Q_OBJECT

  static QString run(SessionShell& shell, const QString& line) {
    // Synchronous makes execute return only after the command ends, so readAll right afterwards
    // holds exactly this command's output.
    shell.setMode(Shell::Synchronous);
    shell.execute(line);
    return shell.readAll();
  }

 private slots:
  // Rows run in table order on one shared session, so each row also checks that the one before
  // left no output, status or unread input behind. ls on a missing folder gives 2, and an empty
  // line must still end with status 0.
  void commandsRunOneAfterAnotherWithTheirOwnOutputAndStatus_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("code");
    QTest::newRow("plain") << "echo done"
                           << "done\n"
                           << 0;
    QTest::newRow("no line end") << "printf abc"
                                 << "abc" << 0;
    QTest::newRow("errors merged in order") << "echo out1; echo err1 >&2; echo out2"
                                            << "out1\nerr1\nout2\n"
                                            << 0;
    QTest::newRow("exit status") << "echo x; exit 3"
                                 << "x\n"
                                 << 3;
    QTest::newRow("failing tool") << "ls /no/such/folder >/dev/null 2>&1"
                                  << "" << 2;
    // The line holds newlines, yet it must run as one command line with a single output and
    // status.
    QTest::newRow("quotes and line ends") << "printf '%s|' \"a b\" 'c'\"'\"'d'\necho\necho $((1+2))"
                                          << "a b|c'd|\n3\n"
                                          << 0;
    QTest::newRow("nothing") << ""
                             << "" << 0;
    // cat finds the end of input at once, so a command never reads from the session's own standard
    // input.
    QTest::newRow("input is empty") << "cat; echo read"
                                    << "read\n"
                                    << 0;
  }
  void commandsRunOneAfterAnotherWithTheirOwnOutputAndStatus() {
    QFETCH(QString, line);
    QFETCH(QString, output);
    QFETCH(int, code);
    // static keeps one SessionShell across every row of this test function.
    static SessionShell shared;  // one session for every row, as a reader run uses it
    QCOMPARE(run(shared, line), output);
    QCOMPARE(shared.errorCode(), code);
    QVERIFY(!shared.isRunning());
  }

  // `exit` ends the command with its status; the next command runs in a fresh session.
  void exitEndsTheCommandAndTheSession() {
    SessionShell shell;
    // exit ends the session too, so the variable set before it is gone: the next command runs in a
    // fresh shell, prints [] and ends with 0.
    QCOMPARE(run(shell, "X=set; echo bye; exit 4"), QStringLiteral("bye\n"));
    QCOMPARE(shell.errorCode(), 4);
    QCOMPARE(run(shell, "echo \"[$X]\""), QStringLiteral("[]\n"));
    QCOMPARE(shell.errorCode(), 0);
  }

  void anInputLineIsHandedOverThenTheEnd() {
    SessionShell shell;
    shell.setMode(Shell::Synchronous);
    // The line reaches standard input followed by its end: read takes it exactly as written, quote
    // and $ untouched, and cat then finds nothing more. The next command shows the session still
    // works afterwards.
    shell.executeWithInput("read line; echo \"got [$line]\"; cat; echo end", QByteArray("it's a $secret"));
    QCOMPARE(shell.readAll(), QStringLiteral("got [it's a $secret]\nend\n"));
    QCOMPARE(run(shell, "echo next"), QStringLiteral("next\n"));
  }

  void outputLikeTheEndMarkerIsOutput() {
    SessionShell shell;
    // This output looks like an end marker with a status; it must come back as plain output with
    // status 0, not end the command early.
    QCOMPARE(run(shell, "echo '--velmora-end-0 7'"), QStringLiteral("--velmora-end-0 7\n"));
    QCOMPARE(shell.errorCode(), 0);
  }

  void otherModesReturnAtOnceAndReportTheEnd() {
    SessionShell shell;
    shell.setMode(Shell::Asynchronous);
    // Asynchronous returns while the sleep still runs, so isRunning is true until waitWhileRunning
    // sees the end.
    shell.execute("sleep 0.2; echo late");
    QVERIFY(shell.isRunning());
    platform::waitWhileRunning(shell, -1);
    QCOMPARE(shell.readAll(), QStringLiteral("late\n"));
  }

  void aSessionThatDiesEndsTheCommandWithAFailure() {
    SessionShell shell;
    run(shell, "echo first");
    shell.setMode(Shell::Synchronous);
    shell.execute("kill -9 $$");  // $$: the session's own shell, even in a subshell
    QVERIFY(!shell.isRunning());
    // A session that died ends the command with -1 rather than an exit status, and isRunning is
    // already false.
    QCOMPARE(shell.errorCode(), -1);
    QCOMPARE(run(shell, "echo again"), QStringLiteral("again\n"));  // a new session starts
  }
};

QTEST_MAIN(SessionShellTest)
#include "tst_sessionshell.moc"
