// "Start" of the Maintenance section inside the simulated Mac: each task alone and each sub-page
// whole give the tools their command lines in order, each after its own sudo authentication,
// with its progress text, and the run ends with "sudo -K"; the live tasks show their tools'
// whole output; the periodic scripts move the last-run labels; the .DS_Store removal spares
// near misses; the S.M.A.R.T. answer drives captions and boxes; the close-applications gate.
#include "app/globalvariables.h"
#include "logic/maintenance/scriptdates.h"
#include "mainwindow/mainwindow.h"
#include "maintenance/run/maintenancerun.h"
#include "platform/processshell.h"
#include "privileged/closeappsheet.h"
#include "../fixture.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <optional>

using maintenancetest::box;
using platform::testing::ScriptedPrompter;
using platform::testing::ShellCall;

namespace {

// Settings file of the simulated system, one key=value per line; the tests set pace_ms, smart and
// sudoers here before a run.
const QString kSettings = QStringLiteral("/sim/state/settings");
// Log of the simulated system: each line is a time stamp, a space, then the text. A run's own
// lines are read from the byte size recorded before it.
const QString kJournal = QStringLiteral("/sim/state/journal.log");
const QString kPassword = QStringLiteral("velmora");
// Library folder of the simulated home, from which the expected removal lines are built.
const QString kLibrary = QStringLiteral("/Users/alex/Library");

// A file that cannot be opened reads as empty, so a missing settings file starts with no lines and
// a missing journal yields none.
QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Keeps each key on one line: the old line goes and the new one is appended at the end. For
// example, "smart=ok\npace_ms=0" with setSetting("smart", "fail") becomes
// "pace_ms=0\nsmart=fail\n".
void setSetting(const QString& key, const QString& value) {
  QStringList lines = QString::fromUtf8(readFile(kSettings)).split('\n', Qt::SkipEmptyParts);
  // Matching on key plus '=' keeps "smartx=1" when "smart" is replaced.
  lines.removeIf([&](const QString& l) { return l.startsWith(key + '='); });
  lines << key + '=' + value;
  QFile f(kSettings);
  // qFatal ends the whole test program, not just the case, since nothing that follows could rely
  // on the settings.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write the settings");
  f.write(lines.join('\n').toUtf8() + '\n');
}

// The journal's lines from `from` on, without their time stamps.
QStringList journalFrom(qint64 from) {
  QStringList lines;
  // `from` is a byte offset, so the cut is made before UTF-8 decoding. section(' ', 1) drops
  // everything up to the first space, e.g. "03:15:00 sudo -K" gives "sudo -K".
  for (const QString& line : QString::fromUtf8(readFile(kJournal).mid(from)).split('\n', Qt::SkipEmptyParts))
    lines << line.section(' ', 1);
  return lines;
}

// A real shell that tells the timeline every command line it is given.
class SpyShell final : public platform::Shell {
 public:
  // Holds a reference to the test's pointer rather than a copy, so it sees the Timeline that
  // start() sets and the nullptr it restores. The inner shell's activity is re-emitted as this
  // shell's own, so listeners on this shell still hear the real process.
  explicit SpyShell(maintenancetest::Timeline*& timeline) : timeline_(timeline) {
    connect(&inner_, &platform::Shell::activity, this, &platform::Shell::activity);
  }
  // The call is noted before it runs, so its "run:" event precedes anything the output causes. The
  // mode set on this shell is copied to the inner one on every call.
  void execute(const QString& commandLine) override {
    note(commandLine, nullptr);
    inner_.setMode(mode());
    inner_.execute(commandLine);
  }
  // Passing a pointer marks the call as having had input even when `line` is empty.
  void executeWithInput(const QString& commandLine, const QByteArray& line) override {
    note(commandLine, &line);
    inner_.setMode(mode());
    inner_.executeWithInput(commandLine, line);
  }
  // Running state, exit code, output and waiting all come from the inner process shell.
  bool isRunning() const override { return inner_.isRunning(); }
  int errorCode() const override { return inner_.errorCode(); }
  QString result() const override { return inner_.result(); }
  QString readAll() const override { return inner_.readAll(); }
  void waitForEnd() override { inner_.waitForEnd(); }

 private:
  // Outside a start() call timeline_ is null and the call goes unrecorded.
  void note(const QString& commandLine, const QByteArray* input) {
    if (timeline_) timeline_->ran(ShellCall{commandLine, input ? *input : QByteArray(), input != nullptr, mode()});
  }
  // A reference to MaintenanceSimTest::timeline_; the test object has to outlive every shell made
  // from the factory.
  maintenancetest::Timeline*& timeline_;
  platform::ProcessShell inner_;
};

// What the simulated system prints for `commandLine` run as the administrator.
QString outputOf(const QString& commandLine) {
  // Uses a plain process shell, so nothing reaches the timeline. It authenticates with the
  // password on standard input, runs the command, takes its output, and then "sudo -K" drops the
  // credential so the next run starts without one. Its lines still go to the journal.
  platform::ProcessShell shell;
  shell.executeWithInput(QStringLiteral("sudo -S /usr/bin/true"), kPassword.toUtf8());
  shell.waitForEnd();
  shell.execute(commandLine);
  shell.waitForEnd();
  const QString output = shell.readAll();
  shell.execute(QStringLiteral("sudo -K"));
  shell.waitForEnd();
  return output;
}

// Walks five top folders with Hidden and System so dot files are listed. Matching on the exact
// name leaves "x.DS_Store" and ".DS_Store.bak" out. QDir::Files skips a folder named .DS_Store,
// while the iterator still descends into it.
QStringList dsStoreFiles() {
  QStringList found;
  for (const char* top : {"/System", "/Library", "/Applications", "/Users", "/private"}) {
    QDirIterator it(QString::fromLatin1(top), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      if (QFileInfo(path).fileName() == QLatin1String(".DS_Store")) found << path;
    }
  }
  return found;
}

// What one ticked box contributes to a run. "progress: " stands for "sheet: " or "text: ", which
// eachTaskAloneAndTogether decides by sub-page and position.
struct TaskExpectation {
  QStringList events;   // the progress text as "progress: ..."
  QStringList journal;  // the tools' journal lines; a line ending in "..." is a prefix
};

}  // namespace

class MaintenanceSimTest : public QObject {
  Q_OBJECT
  maintenancetest::Timeline* timeline_ = nullptr;
  // Emplaced with a factory in initTestCase and reset in cleanupTestCase after Terminal.
  std::optional<platform::testing::MadeShells> madeShells_;  // real shells that tell the timeline
  // Byte size of the journal just before a run; journalFrom(journalStart_) then gives only that
  // run's lines.
  qint64 journalStart_ = 0;

  // The size is taken after the boxes are set and before "Start", so nothing written before the
  // run is compared.
  void prepareRun(int page, const QStringList& enabled, const QStringList& ticked) {
    maintenancetest::prepareBoxes(page, enabled, ticked);
    journalStart_ = QFile(kJournal).size();
  }
  // Runs "Start" with the close-applications sheet answered by its own buttons.
  QStringList start(ScriptedPrompter& answers, bool closeApplications = true) {
    // The action assumes the modal window is the close-applications sheet: PushButton1 when the
    // applications are to be closed, PushButton2 when not.
    answers.modalActions.push_back([closeApplications](QWidget* w) {
      auto* sheet = qobject_cast<CLoseAppSheet*>(w);
      (closeApplications ? sheet->PushButton1() : sheet->PushButton2())->push();
    });
    // Lives for this call only: while it exists it is the prompter, and through timeline_ each
    // SpyShell reports to it.
    maintenancetest::Timeline timeline(answers);
    timeline_ = &timeline;
    maintenance::PushButton1_Action();
    // The run does not wait for its last "sudo -K"; the test does, before it looks.
    GlobalVariables::Terminal->waitForEnd();
    // Cleared before the Timeline is destroyed, so a later shell call cannot reach it.
    timeline_ = nullptr;
    return timeline.events;
  }

  // Expected events and journal lines per box. Most tasks authenticate (prime) first, then show
  // progress and run. dyld and LaunchServices show progress before priming, and Mail lists the
  // processes before its progress text.
  static QMap<QString, TaskExpectation> expectations() {
    const QString prime = "run: sudo -S /usr/bin/true";
    const QString L = kLibrary;
    QMap<QString, TaskExpectation> e;
    // Journal for a periodic script: the priming, the sudo line, then the tool's own line marked
    // "[admin]".
    auto periodic = [&](const char* name, const QString& text) {
      return TaskExpectation{
          {prime, "progress: " + text, QString("run: sudo periodic ") + name},
          {"sudo -S /usr/bin/true", QString("sudo periodic ") + name, QString("periodic [admin] ") + name}};
    };
    e["SBDailyscript"] = periodic("daily", "Running Daily Maintenance Script..");
    e["SBweeklyscript"] =
        periodic("weekly", "Running Weekly Maintenance Script..\nThis can take a long time ... Please Wait..");
    e["SBmonthlyscript"] = periodic("monthly", "Running Monthly Maintenance Script..");
    // The journal shows the arguments after the shell removed the quoting, with {} and ; logged in
    // single quotes.
    e["CBRemoveDSStore"] = {
        {prime, "progress: Removing All .DS_Store Files.\nThis can take a long time .. Please Wait..",
         "run: sudo find / -name \".DS_Store\" -depth -exec rm {} \\;"},
        {"sudo -S /usr/bin/true", "sudo find / -name .DS_Store -depth -exec rm '{}' ';'"}};
    e["CBRebuildSpotlightindex"] = {{prime, "progress: Rebuilding Spotlight Index.", "run: sudo mdutil -E -a"},
                                    {"sudo -S /usr/bin/true", "sudo mdutil -E -a", "mdutil [admin] -E -a"}};
    // Mail is looked for every time (here it does not run: no question).
    TaskExpectation mail{{prime, "run: ps -x", "progress: Rebuilding Mail Enveloppe Index."},
                         {"sudo -S /usr/bin/true"}};
    // Each removal runs inside the folder it removes from, as the disk spells it, entered
    // without trusting a link.
    auto inFolder = [](const QString& folder, const QString& removal) {
      return QStringLiteral("run: cd -P -- %1 && [ \"$(pwd -P)\" = %1 ] && %2").arg(folder, removal);
    };
    for (const char* file : {"envelope index", "envelope index-shm", "envelope index-wal"}) {
      mail.events << inFolder(L + "/Mail/V2/MailData", "sudo rm ./" + QString(file).replace(" ", "\\ "));
      mail.journal << "sudo rm './" + QString(file) + "'";
    }
    e["CBRebuildMailEnveleoppe"] = mail;
    TaskExpectation help{{prime, "progress: Rebuilding Help Viewer."}, {"sudo -S /usr/bin/true"}};
    // The wildcard is expanded by the shell, so the journal line is only matched as the prefix
    // "sudo rm -R ./".
    for (const char* folder : {"/Caches/com.apple.helpdata", "/Caches/com.apple.helpui"}) {
      help.events << inFolder(L + folder, "sudo rm -R ./*");
      help.journal << "sudo rm -R ./...";
    }
    for (const char* file : {"com.apple.helpviewer.plist", "com.apple.help.plist", "com.apple.helpui.plist"}) {
      help.events << inFolder(L + "/Preferences", "sudo rm ./" + QString(file));
      help.journal << "sudo rm ./" + QString(file);
    }
    e["CBHelpViewer"] = help;
    // The pipe sends grep's input from diskutil; only the diskutil part is expected in the
    // journal.
    e["CBCheckSMART"] = {{prime, "progress: Checking S.M.A.R.T. status", "run: sudo diskutil info disk0 | grep SMART"},
                         {"sudo -S /usr/bin/true", "sudo diskutil info disk0", "diskutil [admin] info disk0"}};
    // Sent with the wildcards unexpanded. In the journal "~" has become the home folder, keeping
    // the double slash, so the lines are matched as prefixes.
    const QString lint =
        "~//Library/Preferences/*.plist /Library/Preferences/*plist "
        "/System/Library/LaunchDaemons/*plist /System/Library/LaunchAgents/*plist";
    e["CBCheckPreferences"] = {{prime, "progress: Checking Preferences (.PLIST) Files.", "window: Preferences",
                                "run: sudo plutil -lint " + lint},
                               {"sudo -S /usr/bin/true", "sudo plutil -lint /Users/alex//Library/Preferences/...",
                                "plutil [admin] -lint /Users/alex//Library/Preferences/..."}};
    // Here the progress text and the output window's title come before the priming.
    e["CBUpdatePrebindings"] = {
        {"progress: Update dyld_shared_cache.\nThis can take a long time .. Please Wait..", "window: dyld_shared_cache",
         prime, "run: sudo update_dyld_shared_cache -force -root / -debug"},
        {"sudo -S /usr/bin/true", "sudo update_dyld_shared_cache -force -root / -debug",
         "update_dyld_shared_cache [admin] -force -root / -debug"}};
    const QString lsregister =
        "/System/Library/Frameworks/CoreServices.framework/Versions/A/Frameworks/LaunchServices.framework/Versions/A/"
        "Support/lsregister";
    // The event keeps the two spaces after -r as sent; the journal's argument list has one.
    e["CBRebuildLaunchServices"] = {
        {"progress: Rebuilding LaunchServices.", prime,
         "run: sudo " + lsregister + " -kill -r  -domain local -domain system -domain user"},
        {"sudo -S /usr/bin/true", "sudo " + lsregister + " -kill -r -domain local -domain system -domain user",
         "lsregister [admin] -kill -r -domain local -domain system -domain user"}};
    // The output window's title appears after the progress text and before the tool runs.
    e["CBCheckStructure"] = {{prime, "progress: Verifying Disc Structure.\nThis can take a long time .. Please Wait..",
                              "window: Disc Structure", "run: sudo diskutil VerifyDisk /"},
                             {"sudo -S /usr/bin/true", "sudo diskutil VerifyDisk /", "diskutil [admin] VerifyDisk /"}};
    e["CBVerifyPermissions"] = {
        {prime, "progress: Verifying Permissions.\nThis can take up to 15mins .. Please Wait..", "window: Permissions",
         "run: sudo diskutil verifypermissions /"},
        {"sudo -S /usr/bin/true", "sudo diskutil verifypermissions /", "diskutil [admin] verifypermissions /"}};
    return e;
  }

 private slots:
  // The case runs only inside the simulation, checked through an environment variable. The factory
  // is in place before GlobalVariables::initialise() and newShell() are called.
  void initTestCase() {
    QVERIFY2(qEnvironmentVariable("VELMORA_SIM") == "1", "runs inside the simulated Mac");
    // No pacing by default; liveTasksShowTheWholeOutput raises it for its run only.
    setSetting("pace_ms", "0");
    madeShells_.emplace([this] { return std::make_unique<SpyShell>(timeline_); });
    GlobalVariables::initialise();
    GlobalVariables::Terminal = platform::newShell();
    maintenance::checkTaskTable();
  }
  void init() {
    delete MainWindow::instance();  // every case starts from the window as built
    GlobalVariables::mypassword = kPassword;
    GlobalVariables::CheckMailOnes = true;  // a check was made: the Mail task looks again all the same
    // Defaults of a verified disk and an administrator user, which
    // smartAnswerDrivesCaptionAndBoxes overrides per row.
    setSetting("smart", "ok");
    setSetting("sudoers", "yes");
  }
  // Closes what a case left open, except the main window, then runs the pending deferred deletions
  // so none outlives its case.
  void cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != MainWindow::instance() && w->isVisible()) w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void cleanupTestCase() {
    // Terminal goes before the factory that made it.
    GlobalVariables::Terminal.reset();
    madeShells_.reset();
  }

  void removingDSStoreSparesNearMisses() {
    const QStringList before = dsStoreFiles();
    // At least ten files must exist beforehand, so an empty list afterwards shows removal rather
    // than absence.
    QVERIFY2(before.size() >= 10, qPrintable(before.join('\n')));
    // Near misses: names that only contain or extend ".DS_Store", and a folder called .DS_Store
    // holding a file. find matches that folder too, but plain rm does not remove a directory.
    const QStringList nearMisses{"/Users/alex/Documents/x.DS_Store", "/Users/alex/Documents/.DS_Store.bak",
                                 "/Library/Fonts/x.DS_Store", "/Users/alex/Pictures/Holiday/.DS_Store",
                                 "/Users/alex/Pictures/Holiday/.DS_Store/inside-a-folder.txt"};
    for (const QString& path : nearMisses) QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    ScriptedPrompter answers;
    prepareRun(1, {}, {"CBRemoveDSStore"});
    start(answers);
    // dsStoreFiles lists files only, so the surviving folder named .DS_Store is not counted here.
    QCOMPARE(dsStoreFiles(), QStringList());
    for (const QString& path : nearMisses) QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    QVERIFY(QFileInfo("/Users/alex/Pictures/Holiday/.DS_Store").isDir());
  }

  void periodicScriptsMoveTheLastRunLabels() {
    // The labels are filled as at start-up, so they have a date before the run.
    maintenance::GetScriptDates();  // as at start-up
    auto label = [](const char* name) { return MainWindow::instance()->control<kit::Label>(name)->text(); };
    const QString dailyBefore = label("DailyScriptTxt");
    const QString weeklyBefore = label("WeeklyScriptTxt");
    QVERIFY2(dailyBefore.startsWith("Last Run: ") && dailyBefore != "Last Run: ", qPrintable(dailyBefore));
    ScriptedPrompter answers;
    prepareRun(0, {}, {"SBDailyscript", "SBmonthlyscript"});
    start(answers);
    const QLocale locale = QLocale::system();
    const QDateTime dailyRan = QFileInfo("/var/log/daily.out").lastModified();
    // The log was written within the last hour, i.e. by this run and not left from setup.
    QVERIFY(dailyRan.secsTo(QDateTime::currentDateTime()) < 3600);
    QCOMPARE(label("DailyScriptTxt"), logic::maintenance::lastRunText(dailyRan, locale));
    QVERIFY(label("DailyScriptTxt") != dailyBefore);
    QCOMPARE(label("MonthlyScriptTxt"),
             logic::maintenance::lastRunText(QFileInfo("/var/log/monthly.out").lastModified(), locale));
    // The weekly script was not ticked, so its label does not move.
    QCOMPARE(label("WeeklyScriptTxt"), weeklyBefore);
  }

  void mailKeptRunningKeepsItsIndex_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("indexRemoved");
    QTest::newRow("No: Mail runs on, its index stays") << int(platform::MsgBoxAnswer::No) << false;
    QTest::newRow("Yes: Mail quits, its index goes") << int(platform::MsgBoxAnswer::Yes) << true;
  }
  // A Mail that runs in the simulation is asked about; the answer decides whether the index goes.
  void mailKeptRunningKeepsItsIndex() {
    QFETCH(int, answer);
    QFETCH(bool, indexRemoved);
    GlobalVariables::CheckMailOnes = false;
    const QString index = kLibrary + "/Mail/V2/MailData/envelope index";
    // The index is created if missing, so its removal is observable.
    if (!QFileInfo::exists(index)) QVERIFY(QFile(index).open(QIODevice::WriteOnly));
    ScriptedPrompter answers;
    answers.msgBoxAnswers.push_back(answer);
    prepareRun(1, {}, {"CBRebuildMailEnveleoppe"});
    start(answers);
    // The question is asked once, whatever the answer.
    QCOMPARE(answers.messages.size(), 1);
    QCOMPARE(QFileInfo::exists(index), !indexRemoved);
    const QStringList journal = journalFrom(journalStart_);
    // Yes quits Mail and removes its three index files; No leaves both alone. The box is unticked
    // either way.
    QCOMPARE(journal.contains("killall Mail"), indexRemoved);
    QCOMPARE(journal.filter("sudo rm ").size(), indexRemoved ? 3 : 0);
    QVERIFY(!box("CBRebuildMailEnveleoppe")->value());
  }

  // Only a healthy disk with the right password and a user in sudoers gives "Verified" and enabled
  // disk boxes. A refused password or user reads as "Unknown", like an unsupported disk, not as
  // failing.
  void smartAnswerDrivesCaptionAndBoxes_data() {
    QTest::addColumn<QString>("smart");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("sudoers");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("verified") << "ok" << kPassword << "yes"
                              << "Check S.M.A.R.T. status (Verified)" << true;
    QTest::newRow("failing") << "fail" << kPassword << "yes"
                             << "Check S.M.A.R.T. status (About to Fail!)" << false;
    QTest::newRow("not supported") << "unsupported" << kPassword << "yes"
                                   << "Check S.M.A.R.T. status (Unknown)" << false;
    QTest::newRow("sudo refuses the password") << "ok"
                                               << "not-it"
                                               << "yes"
                                               << "Check S.M.A.R.T. status (Unknown)" << false;
    QTest::newRow("user not in sudoers") << "ok" << kPassword << "no"
                                         << "Check S.M.A.R.T. status (Unknown)" << false;
  }
  void smartAnswerDrivesCaptionAndBoxes() {
    QFETCH(QString, smart);
    QFETCH(QString, password);
    QFETCH(QString, sudoers);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    setSetting("smart", smart);
    setSetting("sudoers", sudoers);
    GlobalVariables::mypassword = password;
    ScriptedPrompter answers;
    // Both long disk boxes enabled and ticked by an earlier verified check; the structure check
    // asks to close the applications, so the gate comes first.
    prepareRun(2, {"CBCheckStructure", "CBVerifyPermissions"}, {"CBCheckSMART", "CBCheckStructure"});
    const QStringList events = start(answers);
    // The question comes before any sudo line, even when the S.M.A.R.T. check then disables the
    // box that called for it.
    QCOMPARE(events.first(), QStringLiteral("ask: CLoseAppSheet"));
    QCOMPARE(box("CBCheckSMART")->caption(), caption);
    QCOMPARE(box("CBCheckStructure")->enabled(), enabled);
    QCOMPARE(box("CBVerifyPermissions")->enabled(), enabled);
    // The S.M.A.R.T. box is unticked whatever its verdict.
    QVERIFY(!box("CBCheckSMART")->value());
    // The structure check runs only on a verified disk; a disabled box keeps its tick.
    QCOMPARE(journalFrom(journalStart_).contains("diskutil [admin] VerifyDisk /"), enabled);
    QCOMPARE(box("CBCheckStructure")->value(), !enabled);
  }

  // `answer` picks the sheet's button; it does not matter where no question is asked.
  void closeApplicationsGate_data() {
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("answer");
    QTest::newRow("checks alone: no question") << QStringList{"CBCheckSMART", "CBCheckPreferences"} << false << true;
    QTest::newRow("dyld cache, No") << QStringList{"CBCheckSMART", "CBUpdatePrebindings"} << true << false;
    QTest::newRow("Launch Services, No") << QStringList{"CBRebuildLaunchServices"} << true << false;
    QTest::newRow("Launch Services, Yes") << QStringList{"CBRebuildLaunchServices"} << true << true;
  }
  void closeApplicationsGate() {
    QFETCH(QStringList, ticked);
    QFETCH(bool, asked);
    QFETCH(bool, answer);
    ScriptedPrompter answers;
    prepareRun(2, {}, ticked);
    const QStringList events = start(answers, answer);
    // modalWindowClasses records the class of each modal window shown, so this checks both whether
    // and how often the question came.
    QCOMPARE(answers.modalWindowClasses, asked ? QStringList{"CLoseAppSheet"} : QStringList());
    const QStringList journal = journalFrom(journalStart_);
    if (!answer) {
      // After No the question is the only event: no priming, no progress text, not even "sudo -K".
      QCOMPARE(events, QStringList{"ask: CLoseAppSheet"});
      QVERIFY2(journal.filter(QRegularExpression("^(sudo|diskutil|lsregister|update_dyld)")).isEmpty(),
               qPrintable(journal.join('\n')));
      for (const QString& name : ticked) QVERIFY(box(name)->value());
      // No progress sheet was shown either.
      QVERIFY(answers.shownWithin.isEmpty());
    } else {
      // After Yes the run ends with dropping the credential, and every ticked box is cleared.
      QCOMPARE(journal.last(), QStringLiteral("sudo -K"));
      for (const QString& name : ticked) QVERIFY(!box(name)->value());
    }
    // Closing the applications leaves an osascript line in the journal.
    if (asked && answer) QVERIFY2(journal.join('\n').contains("osascript"), qPrintable(journal.join('\n')));
  }

  // Each row is a task run alone, with the text the output window appends after the tool's output
  // (none for permissions). Disk tasks need their box enabled to run.
  void liveTasksShowTheWholeOutput_data() {
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QString>("task");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("closing");
    QTest::newRow("preferences") << QStringList() << "CBCheckPreferences"
                                 << "plutil -lint ~//Library/Preferences/*.plist /Library/Preferences/*plist "
                                    "/System/Library/LaunchDaemons/*plist /System/Library/LaunchAgents/*plist"
                                 << "\nFinished Checking .plist files.";
    QTest::newRow("dyld shared cache") << QStringList() << "CBUpdatePrebindings"
                                       << "update_dyld_shared_cache -force -root / -debug"
                                       << "\nFinished updating dyld_shared_cache.";
    QTest::newRow("disc structure") << QStringList{"CBCheckStructure"} << "CBCheckStructure"
                                    << "diskutil VerifyDisk /"
                                    << "\nFinished Verifying Disc Structure";
    QTest::newRow("permissions") << QStringList{"CBVerifyPermissions"} << "CBVerifyPermissions"
                                 << "diskutil verifypermissions /"
                                 << "";
  }
  void liveTasksShowTheWholeOutput() {
    QFETCH(QStringList, enabled);
    QFETCH(QString, task);
    QFETCH(QString, command);
    QFETCH(QString, closing);
    // Slow output arrives in several pieces, so the window must join them without losing or
    // doubling any.
    setSetting("pace_ms", "40");  // output in several pieces while the window watches
    ScriptedPrompter answers;
    prepareRun(2, enabled, {task});
    start(answers);
    // Set back to no pacing before outputOf, so the reference run is not slowed.
    setSetting("pace_ms", "0");
    const QString shown = OutputScreen::instance()->Scherm()->text();
    const QString whole = outputOf("sudo " + command);
    QVERIFY(!whole.isEmpty());
    // The window holds exactly the tool's output followed by the closing text.
    QCOMPARE(shown, whole + closing);
    if (task == "CBCheckPreferences") {
      // The planted preference file cut short is reported, the sound ones pass.
      const QString broken = "/Library/Preferences/com.apple.iokit.AmbientLightSensor.plist: ";
      QVERIFY2(shown.contains(broken), qPrintable(shown));
      QVERIFY(!shown.contains(broken + "OK"));
      QVERIFY(shown.contains("/Users/alex//Library/Preferences/com.apple.finder.plist: OK"));
    }
  }

  // pages[i] holds the boxes of sub-page i. The disk boxes are enabled in every row so the disk
  // tasks run without a S.M.A.R.T. check. Each page gets one row per box alone and one with all
  // its boxes.
  void eachTaskAloneAndTogether_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QStringList>("ticked");
    const QStringList pages[] = {
        {"SBDailyscript", "SBweeklyscript", "SBmonthlyscript"},
        {"CBRemoveDSStore", "CBRebuildSpotlightindex", "CBRebuildMailEnveleoppe", "CBHelpViewer"},
        {"CBCheckSMART", "CBCheckPreferences", "CBUpdatePrebindings", "CBRebuildLaunchServices", "CBCheckStructure",
         "CBVerifyPermissions"}};
    const QStringList diskBoxes{"CBCheckStructure", "CBVerifyPermissions"};
    for (int page = 0; page < 3; ++page) {
      for (const QString& name : pages[page])
        QTest::addRow("%s alone", qPrintable(name)) << page << diskBoxes << QStringList{name};
      QTest::addRow("page %d, all together", page) << page << diskBoxes << pages[page];
    }
  }
  // Builds the expected events and journal from the expectations table in tick order, then
  // compares them with what a run records.
  void eachTaskAloneAndTogether() {
    QFETCH(int, page);
    QFETCH(QStringList, enabled);
    QFETCH(QStringList, ticked);
    const auto all = expectations();
    QStringList events;
    QStringList journal;
    // On "Misc" any of these four boxes is gated by the close-applications question, asked once
    // before everything.
    if (page == 2 && (ticked.contains("CBUpdatePrebindings") || ticked.contains("CBRebuildLaunchServices") ||
                      ticked.contains("CBCheckStructure") || ticked.contains("CBVerifyPermissions"))) {
      events << "ask: CLoseAppSheet";
    }
    for (const QString& name : ticked) {
      events << all[name].events;
      journal << all[name].journal;
    }
    // One sheet for a whole page of periodic scripts or rebuilds; one per task on "Misc".
    bool first = true;
    for (QString& event : events) {
      if (!event.startsWith("progress: ")) continue;
      // For example, page 0 with daily and monthly gives "sheet: Running Daily…" then "text:
      // Running Monthly…". On page 2 every progress text opens a new sheet.
      event.replace(0, int(strlen("progress: ")), page == 2 || first ? "sheet: " : "text: ");
      first = false;
    }
    // Every run ends by dropping the credential.
    events << "run: sudo -K";
    journal << "sudo -K";

    ScriptedPrompter answers;
    prepareRun(page, enabled, ticked);
    QCOMPARE(start(answers), events);

    QStringList tools;
    for (const QString& line : journalFrom(journalStart_))
      if (!line.startsWith("osascript") && !line.startsWith("ps ") && !line.startsWith("killall")) tools << line;
    // Counts are compared first, so the indexed loop below stays in range.
    QCOMPARE(tools.size(), journal.size());
    for (int i = 0; i < journal.size(); ++i) {
      // A prefix: what the shell expanded the wildcards to (or, where nothing matched, the quoted
      // wildcard itself) follows.
      if (journal[i].endsWith("..."))
        QVERIFY2(QString(tools[i]).remove('\'').startsWith(journal[i].chopped(3)), qPrintable(tools[i]));
      else
        QCOMPARE(tools[i], journal[i]);
    }
    // Every box that ran is unticked.
    for (const QString& name : ticked) QVERIFY2(!box(name)->value(), qPrintable(name));
  }
};

QTEST_MAIN(MaintenanceSimTest)
#include "tst_maintenance_sim.moc"
