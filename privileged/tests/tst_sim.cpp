// End to end inside the simulated Mac: the password cases against its sudo, priming and
// forgetting, the prompts' scripts, the running-application checks and the periodic logs. The
// password may reach sudo only on its standard input: it must not stand in any command line,
// shell output, the simulation's journal, or the command line or environment of any process.
#include "privileged/closeappsheet.h"
#include "privileged/tests/fixture.h"
#include "platform/folders.h"
#include "privileged/globalfunctions.h"
#include "platform/testing/memorykeychain.h"
#include "privileged/msgboxrestart.h"
#include "privileged/passwordsheet.h"
#include "privileged/prefsfile.h"
#include "platform/processshell.h"
#include "platform/testing/recordingshell.h"
#include "platform/testing/bundleat.h"
#include "platform/testing/recordedexit.h"
#include "platform/testing/scriptedprompter.h"
#include "privileged/scriptlogscreen.h"
#include "platform/window_effects.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QTest>

#include <optional>

#include <atomic>
#include <thread>

using platform::testing::MemoryKeychain;
using platform::testing::ScriptedPrompter;

namespace {

// Both paths match sim::stateDir()'s default folder: sim::setting() reads the first, and
// sim::journal() appends one line per call to the second.
const QString kSettings = QStringLiteral("/sim/state/settings");
const QString kJournal = QStringLiteral("/sim/state/journal.log");

// A file that is missing or cannot be opened reads as empty, the same as an empty file, so callers
// cannot tell the two apart.
QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Rewrites the whole settings file with `key` set once: every line starting with "key=" is dropped
// and a fresh one is appended. Because the file ends in a newline, split leaves an empty item that
// stays, so blank lines gather, e.g. "a=1\n" then setSetting("b","2") gives "a=1\n\nb=2\n".
// sim::setting() skips lines without an '=' after the first character, so they do no harm.
void setSetting(const QString& key, const QString& value) {
  QStringList lines = QString::fromUtf8(readFile(kSettings)).split('\n');
  lines.removeIf([&](const QString& l) { return l.startsWith(key + '='); });
  lines << key + '=' + value;
  QFile f(kSettings);
  // On failure, QVERIFY only returns from this helper; the failure is recorded, but the calling
  // test carries on.
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(lines.join('\n').toUtf8() + '\n');
}

// Everything any process of the simulation shows of itself: its command line and environment,
// read from /proc over and over while the tests run.
class ProcessWatcher {
 public:
  // thread_ is declared last and members are built in declaration order, so stop_, mutex_ and
  // seen_ already exist when run() starts on the new thread.
  ProcessWatcher() : thread_([this] { run(); }) {}
  // The join waits for the current sweep of /proc to end. Destroying a std::thread that is still
  // joinable would terminate the program.
  ~ProcessWatcher() {
    stop_ = true;
    thread_.join();
  }
  bool sawSudo() {
    QMutexLocker lock(&mutex_);
    return sawSudo_;
  }
  // Searches every snapshot kept since the watcher started, across all tests of the case.
  bool anyContains(const QByteArray& secret) {
    QMutexLocker lock(&mutex_);
    for (const QByteArray& seen : seen_)
      if (seen.contains(secret)) return true;
    return false;
  }

 private:
  // Polls /proc without pausing until stop_ is set, so a short-lived process is caught whenever a
  // sweep reads it while it runs.
  void run() {
    while (!stop_) {
      for (const QString& pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Skips /proc entries that are not process ids, such as "self".
        if (!pid.front().isDigit()) continue;
        const QByteArray cmdline = readFile("/proc/" + pid + "/cmdline");
        // An empty cmdline means the process ended between listing and reading, or has no
        // user-space command line, as with kernel threads; neither is kept.
        if (cmdline.isEmpty()) continue;
        const QByteArray environ = readFile("/proc/" + pid + "/environ");
        // The lock covers only the shared state, not the file reads above.
        QMutexLocker lock(&mutex_);
        if (cmdline.startsWith("sudo") || cmdline.contains("/sudo\0")) sawSudo_ = true;
        // The set keeps each distinct pair of command line and environment once, so repeated
        // sweeps of an unchanged process add nothing. The arguments stay NUL-separated as /proc
        // gives them.
        seen_.insert(cmdline + '\n' + environ);
      }
    }
  }
  std::atomic<bool> stop_{false};
  QMutex mutex_;
  QSet<QByteArray> seen_;
  bool sawSudo_ = false;
  std::thread thread_;
};

// A real shell that keeps every command line and every output it had.
struct ShellRecord {
  // Every command line given to any SpyShell, in the order given, shared by all tests of the case.
  QStringList commandLines;
  // Non-empty results only, each kept when its shell starts its next command or is destroyed.
  QStringList outputs;
};
class SpyShell final : public platform::Shell {
 public:
  // Re-emits the inner shell's activity signal, so listeners connected to the spy see the real
  // process's activity.
  explicit SpyShell(ShellRecord* record) : record_(record) {
    connect(&inner_, &platform::Shell::activity, this, &platform::Shell::activity);
  }
  // The output of a shell's last command is kept only here, since no later execute() call will
  // collect it.
  ~SpyShell() override { keepOutput(); }
  void execute(const QString& commandLine) override {
    // Captures the previous command's output before the new command replaces the inner shell's
    // result.
    keepOutput();
    record_->commandLines << commandLine;
    // Copies the mode set on the spy onto the real shell before each run, because callers set it
    // on the spy, as primeAndForgetOnTheSharedShell does.
    inner_.setMode(mode());
    inner_.execute(commandLine);
  }
  // Only the command line is recorded. `line` goes straight to the inner shell, so a password sent
  // this way enters neither commandLines nor, unless the process prints it, outputs.
  void executeWithInput(const QString& commandLine, const QByteArray& line) override {
    keepOutput();
    record_->commandLines << commandLine;
    inner_.setMode(mode());
    inner_.executeWithInput(commandLine, line);
  }
  bool isRunning() const override { return inner_.isRunning(); }
  int errorCode() const override { return inner_.errorCode(); }
  QString result() const override { return inner_.result(); }
  QString readAll() const override { return inner_.readAll(); }
  void waitForEnd() override { inner_.waitForEnd(); }

 private:
  void keepOutput() {
    // A shell that has not run yet, or produced nothing, has an empty result and adds nothing.
    if (!inner_.result().isEmpty()) record_->outputs << inner_.result();
  }
  ShellRecord* record_;
  platform::ProcessShell inner_;
};

}  // namespace

// Slots run in declaration order and share state: shells_, passwordsUsed_ and the watcher gather,
// over the earlier tests, what passwordIsNowhereButOnStandardInput checks, so that test must stay
// after every test that uses a password.
class SimTest : public QObject {
  Q_OBJECT
  ShellRecord shells_;
  std::optional<platform::testing::MadeShells> madeShells_;  // makes the shells above
  // Every admin password and every typed entry used so far, blank ones included.
  QStringList passwordsUsed_;
  std::unique_ptr<ProcessWatcher> watcher_;
  // Holds the bundle folder that restartPromptRunsItsScriptAndEnds fills; it is removed with the
  // test object.
  QTemporaryDir bundle_;

  // `sudo -n` fails instead of asking for a password, so exit code 0 means sudo already holds a
  // credential or needs no password. The probe runs on a shell from platform::newShell(), so it is
  // recorded in shells_ like any other command.
  bool credentialLeft() {
    auto shell = platform::newShell();
    shell->execute("sudo -n /usr/bin/true");
    return shell->errorCode() == 0;
  }

 private slots:
  void initTestCase() {
    // If either check fails, initTestCase fails and no test runs, before any setting is written.
    QVERIFY2(qEnvironmentVariable("VELMORA_SIM") == "1", "runs inside the simulated Mac");
    QCOMPARE(platform::folders::home(), QStringLiteral("/Users/alex"));
    setSetting("pace_ms", "0");
    // The factory is installed before the watcher and the main window, so shells made from here on
    // are spies that record into shells_.
    madeShells_.emplace([this] { return std::make_unique<SpyShell>(&shells_); });
    watcher_ = std::make_unique<ProcessWatcher>();
    // Creates the main window once for the whole case; later tests use it as the parent of their
    // modal sheets.
    MainWindow::instance();
  }
  void init() {
    // Each test and data row starts with the user in sudoers and asked for a password, whatever
    // the previous row set.
    testfixture::resetGlobals();
    setSetting("sudoers", "yes");
    setSetting("nopasswd", "no");
  }
  void cleanup() { testfixture::closeOtherWindows(); }

  void passwordCases_data() {
    QTest::addColumn<QString>("adminPassword");
    QTest::addColumn<QString>("sudoers");
    QTest::addColumn<QString>("nopasswd");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    // Mixes characters a shell would expand or end a quote on ($HOME, double quotes, backslash,
    // back quote) with a non-ASCII letter and a trailing blank, so any path that passed the
    // password through a shell would change it.
    const QString special = QStringLiteral("Kw $HOME \"q7\" b\\s `id` é ");
    const QString wrong = QStringLiteral("User password not correct !\r\rPlease try again.");
    QTest::newRow("right") << "Rt5-plain"
                           << "yes"
                           << "no"
                           << "Rt5-plain" << QString() << QString();
    QTest::newRow("right with $ quotes backslash back quotes blanks") << special << "yes"
                                                                      << "no" << special << QString() << QString();
    QTest::newRow("wrong") << "Rt5-plain"
                           << "yes"
                           << "no"
                           << "Wg8-other" << wrong << "Warning";
    // chopped(1) drops only the trailing blank, so the entry differs from the right password by
    // its last character.
    QTest::newRow("special, one character short") << special << "yes"
                                                  << "no" << special.chopped(1) << wrong << "Warning";
    // The right password is still refused when the user is not in sudoers.
    QTest::newRow("not in sudoers") << "Ns3-right"
                                    << "no"
                                    << "no"
                                    << "Ns3-right"
                                    << "You do not have Administration Rights !"
                                    << "Warning";
    // With nopasswd set, any text is accepted and kept as typed.
    QTest::newRow("user who needs no password") << "Np4-unused"
                                                << "yes"
                                                << "yes"
                                                << "Any4-text" << QString() << QString();
    // A blank entry is refused before any sudo command of its own runs. This is the only row whose
    // expected title is an empty string rather than a null one.
    QTest::newRow("blank") << "Bl6-right"
                           << "yes"
                           << "no"
                           << ""
                           << "For security reasons Velmora does not support blank admin passwords.\r\r"
                              "Please change your Administration Password!"
                           << "";
  }
  void passwordCases() {
    QFETCH(QString, adminPassword);
    QFETCH(QString, sudoers);
    QFETCH(QString, nopasswd);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, title);
    // The row's settings are written after init(), so they override its defaults.
    setSetting("admin_password", adminPassword);
    setSetting("sudoers", sudoers);
    setSetting("nopasswd", nopasswd);
    // Both the real and the typed password go into the final leak check, even when they differ.
    passwordsUsed_ << adminPassword << typed;
    // Counts the commands of earlier rows, so only this row's commands are compared below.
    const int commandsBefore = int(shells_.commandLines.size());
    ScriptedPrompter prompter;
    // Runs when askForPassword shows the sheet. It checks the login name, types the entry and
    // presses the first button. If the sheet is still open afterwards, it pushes the second button
    // so the script does not leave the sheet waiting for another entry.
    prompter.modalActions.push_back([typed](QWidget* w) {
      auto* sheet = qobject_cast<PasswordSheet*>(w);
      QCOMPARE(sheet->LoginNameScr()->text(), QStringLiteral("alex"));
      sheet->passwordinput()->setText(typed);
      sheet->PushButton1()->push();
      if (!sheet->isClosed()) sheet->PushButton2()->push();
    });

    const bool accepted = GlobalFunctions::askForPassword();

    // A row is accepted exactly when it expects no message.
    QCOMPARE(accepted, message.isEmpty());
    QCOMPARE(GlobalVariables::mypassword, accepted ? typed : QString());
    if (accepted) {
      QVERIFY(prompter.messages.isEmpty());
      QVERIFY2(credentialLeft(), "sudo holds a fresh credential after the check");
    } else {
      QCOMPARE(prompter.messages.size(), 1);
      QCOMPARE(prompter.messages[0].text, message);
      QCOMPARE(prompter.messages[0].title, title);
      QCOMPARE(prompter.messages[0].code, 48);
      // A refused entry must leave no credential behind.
      QVERIFY(!credentialLeft());
    }
    // Taken after credentialLeft(), so that probe's own command is the last entry here.
    const QStringList ran = shells_.commandLines.mid(commandsBefore);
    // A blank entry runs no command of its own; the one recorded is credentialLeft's probe. Any
    // other entry first drops the cached credential with sudo -K, then checks the password with
    // sudo -S, which reads it from standard input. Commands after those two are not compared.
    if (typed.isEmpty())
      QCOMPARE(ran, QStringList{"sudo -n /usr/bin/true"});  // only the probe
    else
      QCOMPARE(ran.mid(0, 2), (QStringList{"sudo -K", "sudo -S /usr/bin/true"}));
  }

  // Loads prefs that hold a password under a User_PW key and expects it to be accepted silently:
  // no message, the key gone from the file, and a sudo credential afterwards.
  void remembereredPasswordIsRevalidatedSilently() {
    setSetting("admin_password", "Lg2 $legacy");
    passwordsUsed_ << "Lg2 $legacy";
    MemoryKeychain keychain;  // no Secret Service inside the simulation's tests
    ScriptedPrompter prompter;
    QFile file(prefsfile::filePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The stored value is base64 of the password with its dollar sign escaped by a backslash;
    // Load_Prefs must give back the unescaped "Lg2 $legacy".
    file.write(prefsfile::text(1, 2).replace(
        "</dict>", "<key>User_PW " + QByteArray("Lg2 \\$legacy").toBase64() + "</key>\r <false/>\r</dict>"));
    file.close();
    GlobalFunctions::Load_Prefs();
    QCOMPARE(GlobalVariables::mypassword, QStringLiteral("Lg2 $legacy"));
    // After loading, the file must equal the plain prefs text again, so the password no longer
    // sits in it.
    QCOMPARE(readFile(prefsfile::filePath()), prefsfile::text(1, 2));
    QVERIFY(prompter.messages.isEmpty());
    QVERIFY(credentialLeft());

    // After the admin password changes in the simulation, a second load must leave mypassword
    // empty and still show nothing.
    setSetting("admin_password", "Lg3-changed");
    GlobalVariables::mypassword.clear();
    GlobalFunctions::Load_Prefs();
    QVERIFY(GlobalVariables::mypassword.isEmpty());
    QVERIFY(prompter.messages.isEmpty());
  }

  void primeAndForgetOnTheSharedShell() {
    setSetting("admin_password", "Pr1 \"shared\"");
    passwordsUsed_ << "Pr1 \"shared\"";
    // A fresh shell becomes the shared Terminal. ForgetSudo runs first so that PrimeSudo starts
    // without any credential left by earlier tests.
    GlobalVariables::Terminal = platform::newShell();
    GlobalFunctions::ForgetSudo(*GlobalVariables::Terminal);
    GlobalVariables::Terminal->setMode(2);
    GlobalVariables::mypassword = "Pr1 \"shared\"";
    GlobalFunctions::PrimeSudo();
    QVERIFY(credentialLeft());
    // The single quotes keep the outer shell from expanding $VELMORA_SIM_ADMIN, so the sh started
    // by sudo prints its own value. "admin=1" shows the command ran with the rights
    // sim::hasAdminRights() reports.
    GlobalFunctions::RunAndWait(*GlobalVariables::Terminal, "sudo sh -c 'echo admin=$VELMORA_SIM_ADMIN'");
    QCOMPARE(GlobalVariables::Terminal->readAll().trimmed(), QStringLiteral("admin=1"));
    GlobalFunctions::ForgetSudo(*GlobalVariables::Terminal);
    QVERIFY(!credentialLeft());
    // Forgetting sudo's credential keeps the remembered password.
    QCOMPARE(GlobalVariables::mypassword, QStringLiteral("Pr1 \"shared\""));
  }

  void passwordIsNowhereButOnStandardInput() {
    testfixture::closeOtherWindows();
    // Without these two checks, an empty watcher or journal would pass every search below.
    QVERIFY2(watcher_->sawSudo(), "the process watcher saw sudo run");
    const QByteArray journal = readFile(kJournal);
    QVERIFY(journal.contains("sudo"));
    for (const QString& password : std::as_const(passwordsUsed_)) {
      // An empty password would match every string, so blank entries are skipped.
      if (password.isEmpty()) continue;
      const QByteArray bytes = password.toUtf8();
      // Searches the five places a password must not reach: recorded command lines, recorded
      // outputs, the journal, any process's command line or environment, and the prefs file.
      for (const QString& line : std::as_const(shells_.commandLines))
        QVERIFY2(!line.contains(password), qPrintable(line));
      for (const QString& out : std::as_const(shells_.outputs)) QVERIFY2(!out.contains(password), qPrintable(out));
      QVERIFY2(!journal.contains(bytes), bytes.constData());
      QVERIFY2(!watcher_->anyContains(bytes), bytes.constData());
      QVERIFY(!readFile(prefsfile::filePath()).contains(bytes));
    }
  }

  void runningApplicationCheckKillsOnYes() {
    auto listing = [] {
      auto shell = platform::newShell();
      shell->execute("ps -x");
      return shell->readAll();
    };
    // Mail.app must be running in the simulation before the check, or the later absence would
    // prove nothing.
    QVERIFY(listing().contains("Mail.app"));
    ScriptedPrompter prompter;
    // The single Yes answers the quit question.
    prompter.msgBoxAnswers.push_back(platform::MsgBoxAnswer::Yes);
    GlobalFunctions::CheckIfMailIsRunning();
    QCOMPARE(prompter.messages.size(), 1);
    QCOMPARE(prompter.messages[0].text,
             QStringLiteral("This Mail tweak will take effect on next launch.\rDo you want to quit Mail now?"));
    QVERIFY(!listing().contains("Mail.app"));
    // Counted after the second listing, so only commands started by the repeated check would show
    // up.
    const int commands = int(shells_.commandLines.size());
    GlobalFunctions::CheckIfMailIsRunning();  // asked at most once: nothing runs
    QCOMPARE(int(shells_.commandLines.size()), commands);
  }

  void closeApplicationsYesQuitsTheVisibleOnes() {
    auto listing = [] {
      auto shell = platform::newShell();
      shell->execute("ps -x");
      return shell->readAll();
    };
    QVERIFY(listing().contains("TextEdit"));
    ScriptedPrompter prompter;
    // Pushes the first button of the close-applications sheet once it is shown modally.
    prompter.modalActions.push_back([](QWidget* w) { qobject_cast<CLoseAppSheet*>(w)->PushButton1()->push(); });
    platform::prompter().showModalWithin(CLoseAppSheet::instance(), MainWindow::instance());
    QVERIFY(GlobalVariables::ContinueScripts);
    const QString after = listing();
    // TextEdit and Terminal must be gone while Finder keeps running.
    QVERIFY(!after.contains("TextEdit.app"));
    QVERIFY(!after.contains("Terminal.app"));
    QVERIFY(after.contains("Finder.app"));
  }

  void scriptLogShowsTheSimulatedDailyLog() {
    ScriptLogScreen::Show();
    QCOMPARE(ScriptLogScreen::instance()->LogViewScreen()->text(), QString::fromUtf8(readFile("/var/log/daily.out")));
    // Guards the comparison above, since two empty texts would also be equal.
    QVERIFY(!ScriptLogScreen::instance()->LogViewScreen()->text().isEmpty());
  }

  void restartPromptRunsItsScriptAndEnds_data() {
    QTest::addColumn<bool>("restart");
    QTest::newRow("Restart") << true;
    QTest::newRow("ShutDown") << false;
  }
  void restartPromptRunsItsScriptAndEnds() {
    QFETCH(bool, restart);
    // Writes empty Reboot.scpt and Shutdown.scpt files into Resources; only their names matter,
    // because the journal check below looks for them.
    QDir(bundle_.path()).mkpath("Resources");
    for (const char* name : {"Reboot.scpt", "Shutdown.scpt"}) {
      QFile f(bundle_.path() + "/Resources/" + name);
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    platform::testing::BundleAt bundle(bundle_.path());
    // Kept until the test ends; exits.codes is checked below for the single exit the prompt leads
    // to.
    platform::testing::RecordedExit exits;
    // Only journal lines written after this point are searched.
    const QByteArray before = readFile(kJournal);
    ScriptedPrompter prompter;
    // The sheet is shown within the main window, so the window is shown first.
    MainWindow::instance()->show();
    prompter.modalActions.push_back([restart](QWidget* w) {
      auto* sheet = qobject_cast<MsgboxRestart*>(w);
      if (restart)
        QTest::keyClick(sheet, Qt::Key_Return);  // Return chooses Restart
      else
        sheet->PushButton2()->push();
      // The application would have ended here with the sheet shown; the test closes it.
      if (!sheet->isClosed()) sheet->close();
    });
    platform::prompter().showModalWithin(MsgboxRestart::instance(), MainWindow::instance());
    const QByteArray added = readFile(kJournal).mid(before.size());
    // Only the script of the chosen button is expected in the new journal lines.
    QVERIFY2(added.contains(restart ? "Reboot.scpt" : "Shutdown.scpt"), added.constData());
    QCOMPARE(exits.codes, QList<int>{0});
    // Deletes the objects queued with deleteLater before the next row runs.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

QTEST_MAIN(SimTest)
#include "tst_sim.moc"
