// "Start" of the Maintenance section with the recording shell and scripted answers: the exact
// command lines, progress texts, questions and output-window titles in order, per sub-page and
// combination of ticked boxes; the S.M.A.R.T. verdict; the output window's closing texts; the
// password step; and the dates the sections show.
#include "app/globalvariables.h"
#include "logic/maintenance/scriptdates.h"
#include "mainwindow/mainwindow.h"
#include "maintenance/run/maintenancerun.h"
#include "platform/folders.h"
#include "platform/testing/rootedfiles.h"
#include "privileged/passwordsheet.h"
#include "fixture.h"

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using maintenancetest::box;
using platform::testing::RecordingShells;
using platform::testing::ScriptedPrompter;
using platform::testing::ShellAnswer;
using platform::testing::ShellCall;

namespace {

// The password contains a space and a dollar sign, which a command line would split or expand. The
// test checks it reaches sudo only as input.
const QString kPassword = QStringLiteral("pw 7$");
// The authentication the run makes before each privileged step, as the Timeline records it.
const QString kPrime = QStringLiteral("run: sudo -S /usr/bin/true");
const QString kForget = QStringLiteral("run: sudo -K");
// The question as the message box receives it, with a carriage return between the two sentences.
const QString kMailQuestion =
    QStringLiteral("message: This Mail tweak will take effect on next launch.\rDo you want to quit Mail now?");
// Sent with the wildcards unexpanded; the recording shell runs nothing.
const QString kLint = QStringLiteral(
    "~//Library/Preferences/*.plist /Library/Preferences/*plist /System/Library/LaunchDaemons/*plist "
    "/System/Library/LaunchAgents/*plist");
// The two spaces after -r are as the run sends them.
const QString kLsregister = QStringLiteral(
    "run: sudo /System/Library/Frameworks/CoreServices.framework/Versions/A/Frameworks/LaunchServices.framework/"
    "Versions/A/Support/lsregister -kill -r  -domain local -domain system -domain user");
// Answers to the "diskutil info" line. The recording shell does not run the pipe, so each is the
// line grep would leave.
const QString kVerified = QStringLiteral("   SMART Status:             Verified\n");
const QString kFailing = QStringLiteral("   SMART Status:             Failing\n");
const QString kNotSupported = QStringLiteral("   SMART Status:             Not Supported\n");
// Process listings without and with Mail, returned for "ps -x".
const QString kNoMail = QStringLiteral(
    "  PID TTY           TIME CMD\n  233 ??         0:01.20 "
    "/System/Library/CoreServices/Finder.app/Contents/MacOS/Finder\n");
const QString kMail = kNoMail + "  344 ??         0:03.10 /Applications/Mail.app/Contents/MacOS/Mail -psn_0_94231\n";

// A removal as the run sends it: from inside the folder it removes from, entered without
// trusting a link and checked where it stands.
QString inFolder(const QString& folder, const QString& removal) {
  // The folder appears twice: once to enter it following no link, once to compare with where the
  // shell ended up.
  return QStringLiteral("cd -P -- %1 && [ \"$(pwd -P)\" = %1 ] && %2").arg(folder, removal);
}
// %L stands for the Library folder's shell path and is replaced with library_ before comparing.
const QString kMailFolder = QStringLiteral("%L/Mail/V2/Maildata");

// A shell whose command ends while the last check whether it runs is made: its last lines
// arrive with its end, after the previous look at its output.
class EndingShell final : public platform::Shell {
 public:
  // The output arrives in `chunks`, one per event-loop turn.
  explicit EndingShell(QStringList chunks) : chunks_(std::move(chunks)) {}
  // The command line is ignored: each call restarts delivery from the first chunk.
  void execute(const QString&) override { start(); }
  void executeWithInput(const QString&, const QByteArray&) override { start(); }
  // With three chunks, the first call schedules chunk 0 and returns true; the timer appends it and
  // emits activity. The next call schedules chunk 1 the same way. The call after that finds only
  // chunk 2 left, appends it, and returns false. A reader that reads only while the shell runs
  // misses that last chunk. An empty list ends at once.
  bool isRunning() const override {
    if (delivered_ == chunks_.size() - 1) out_ += chunks_[delivered_++];
    if (delivered_ >= chunks_.size()) return false;
    // At most one delivery is pending, however often the state is polled.
    if (!scheduled_) {
      scheduled_ = true;
      // isRunning is const but delivers output, hence the cast and the mutable members.
      auto* self = const_cast<EndingShell*>(this);
      // The shell is the timer's context, so a pending delivery is dropped if the shell is
      // destroyed.
      QTimer::singleShot(0, self, [self] {
        self->out_ += self->chunks_[self->delivered_++];
        self->scheduled_ = false;
        emit self->activity();
      });
    }
    return true;
  }
  int errorCode() const override { return 0; }
  // Both give the whole output delivered so far.
  QString result() const override { return out_; }
  QString readAll() const override { return out_; }
  // Returns at once: the end comes only through polling isRunning.
  void waitForEnd() override {}

 private:
  // Starts a new command with an empty output and no chunk delivered.
  void start() {
    out_.clear();
    delivered_ = 0;
  }
  QStringList chunks_;
  mutable QString out_;
  mutable int delivered_ = 0;
  mutable bool scheduled_ = false;
};

}  // namespace

class MaintenanceRunTest : public QObject {
  Q_OBJECT
  QTemporaryDir home_;
  QString library_;  // the Library folder's shell path

 private slots:
  // The home folder's name contains a space, so the shell path must escape it (checked below).
  // HOME is set before GlobalVariables::initialise().
  void initTestCase() {
    const QString home = home_.path() + "/Alex Home";
    QDir().mkpath(home + "/Library/Preferences");
    qputenv("HOME", home.toLocal8Bit());
    library_ = platform::folders::shellPath(home + "/Library");
    QVERIFY(library_.contains("Alex\\ Home"));
    GlobalVariables::initialise();
    maintenance::checkTaskTable();
  }
  void init() {
    delete MainWindow::instance();  // every case starts from the window as built
    GlobalVariables::mypassword = kPassword;
    // True before every case, so knownPasswordIsNotAskedNorTested sees the run reset it and
    // noPasswordNoRun sees it untouched.
    GlobalVariables::ContinueScripts = true;
    GlobalVariables::CheckMailOnes = false;
  }
  void cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != MainWindow::instance() && w->isVisible()) w->close();
    // Each case installs its own shell; it is dropped here so none carries over.
    GlobalVariables::Terminal.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // `answers` are message-box answers given in order. `closeApplications` answers the gate.
  // `stillTicked` lists the boxes still ticked afterwards, in ticked-then-enabled order.
  // `smartCaption` is the S.M.A.R.T. box's caption after the run.
  void runsTheTickedTasksInOrder_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QString>("smart");
    QTest::addColumn<QString>("processes");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("closeApplications");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("stillTicked");
    QTest::addColumn<QString>("smartCaption");

    const QString daily = "Running Daily Maintenance Script..";
    const QString dsStore = "Removing All .DS_Store Files.\nThis can take a long time .. Please Wait..";
    const QString mail = "Rebuilding Mail Enveloppe Index.";
    const QStringList mailLines{"run: " + inFolder(kMailFolder, "sudo rm ./envelope\\ index"),
                                "run: " + inFolder(kMailFolder, "sudo rm ./envelope\\ index-shm"),
                                "run: " + inFolder(kMailFolder, "sudo rm ./envelope\\ index-wal")};
    const QString smartSheet = "sheet: Checking S.M.A.R.T. status";
    const QString smartRun = "run: sudo diskutil info disk0 | grep SMART";
    const QString asked = "ask: CLoseAppSheet";
    const QString plain = "Check S.M.A.R.T. status";
    const QList<int> none;

    // Both scripts share one sheet: the first text opens it and the second replaces its text, each
    // after its own priming.
    QTest::newRow("Maintenance: daily and monthly")
        << 0 << QStringList() << QStringList{"SBDailyscript", "SBmonthlyscript"} << ""
        << "" << none << true
        << QStringList{kPrime,
                       "sheet: " + daily,
                       "run: sudo periodic daily",
                       kPrime,
                       "text: Running Monthly Maintenance Script..",
                       "run: sudo periodic monthly",
                       kForget}
        << QStringList() << plain;
    QTest::newRow("Maintenance: weekly on two lines")
        << 0 << QStringList() << QStringList{"SBweeklyscript"} << ""
        << "" << none << true
        << QStringList{kPrime,
                       "sheet: Running Weekly Maintenance Script..\nThis can take a long time ... Please Wait..",
                       "run: sudo periodic weekly", kForget}
        << QStringList() << plain;
    // With nothing ticked there is no priming, only "sudo -K".
    QTest::newRow("Maintenance: nothing ticked")
        << 0 << QStringList() << QStringList() << ""
        << "" << none << true << QStringList{kForget} << QStringList() << plain;
    // Only the selected sub-page's boxes run; ticks on the other pages stay.
    QTest::newRow("Rebuild: nothing ticked, other pages' boxes stay")
        << 1 << QStringList() << QStringList{"SBDailyscript", "CBCheckSMART"} << ""
        << "" << none << true << QStringList{kForget} << QStringList{"SBDailyscript", "CBCheckSMART"} << plain;
    // The process listing comes before Mail's progress text. The listing without Mail means no
    // question, and the three removals follow.
    QTest::newRow("Rebuild: all four, Mail not running")
        << 1 << QStringList()
        << QStringList{"CBRemoveDSStore", "CBRebuildSpotlightindex", "CBRebuildMailEnveleoppe", "CBHelpViewer"} << ""
        << kNoMail << none << true
        << (QStringList{kPrime, "sheet: " + dsStore, "run: sudo find / -name \".DS_Store\" -depth -exec rm {} \\;",
                        kPrime, "text: Rebuilding Spotlight Index.", "run: sudo mdutil -E -a", kPrime, "run: ps -x",
                        "text: " + mail}
            << mailLines
            << QStringList{kPrime, "text: Rebuilding Help Viewer.",
                           "run: " + inFolder("%L/caches/com.apple.helpdata", "sudo rm -R ./*"),
                           "run: " + inFolder("%L/caches/com.apple.helpui", "sudo rm -R ./*"),
                           "run: " + inFolder("%L/preferences", "sudo rm ./com.apple.helpviewer.plist"),
                           "run: " + inFolder("%L/preferences", "sudo rm ./com.apple.help.plist"),
                           "run: " + inFolder("%L/preferences", "sudo rm ./com.apple.helpui.plist"), kForget})
        << QStringList() << plain;
    QTest::newRow("Rebuild: Mail running and kept, its index is left alone")
        << 1 << QStringList() << QStringList{"CBRebuildMailEnveleoppe"} << "" << kMail
        << QList<int>{platform::MsgBoxAnswer::No}
        << true
        // The answer may come after sudo's credential lapsed: sudo is primed again.
        << QStringList{kPrime, "run: ps -x", kMailQuestion, kPrime, "sheet: " + mail, "window: Mail Envelope Index",
                       kForget}
        << QStringList() << plain;
    // Quitting Mail comes before priming again, then the index removals.
    QTest::newRow("Rebuild: Mail running and quit")
        << 1 << QStringList() << QStringList{"CBRebuildMailEnveleoppe"} << "" << kMail
        << QList<int>{platform::MsgBoxAnswer::Yes} << true
        << (QStringList{kPrime, "run: ps -x", kMailQuestion, "run: killall Mail", kPrime, "sheet: " + mail} << mailLines
                                                                                                            << kForget)
        << QStringList() << plain;
    // One question for the whole page. Preferences, dyld, structure and permissions each get a
    // window title; LaunchServices shows none. dyld and LaunchServices show their sheet before
    // priming.
    QTest::newRow("Misc: all six, disk verified")
        << 2 << QStringList{"CBCheckStructure", "CBVerifyPermissions"}
        << QStringList{"CBCheckSMART",     "CBCheckPreferences", "CBUpdatePrebindings", "CBRebuildLaunchServices",
                       "CBCheckStructure", "CBVerifyPermissions"}
        << kVerified << "" << none << true
        << QStringList{asked,
                       kPrime,
                       smartSheet,
                       smartRun,
                       kPrime,
                       "sheet: Checking Preferences (.PLIST) Files.",
                       "window: Preferences",
                       "run: sudo plutil -lint " + kLint,
                       "sheet: Update dyld_shared_cache.\nThis can take a long time .. Please Wait..",
                       "window: dyld_shared_cache",
                       kPrime,
                       "run: sudo update_dyld_shared_cache -force -root / -debug",
                       "sheet: Rebuilding LaunchServices.",
                       kPrime,
                       kLsregister,
                       kPrime,
                       "sheet: Verifying Disc Structure.\nThis can take a long time .. Please Wait..",
                       "window: Disc Structure",
                       "run: sudo diskutil VerifyDisk /",
                       kPrime,
                       "sheet: Verifying Permissions.\nThis can take up to 15mins .. Please Wait..",
                       "window: Permissions",
                       "run: sudo diskutil verifypermissions /",
                       kForget}
        << QStringList() << "Check S.M.A.R.T. status (Verified)";
    // A failing disk disables the structure box before its turn, so it keeps its tick and nothing
    // but "sudo -K" follows.
    QTest::newRow("Misc: a failing disk stops the structure check it disables")
        << 2 << QStringList{"CBCheckStructure"} << QStringList{"CBCheckSMART", "CBCheckStructure"} << kFailing << ""
        << none << true << QStringList{asked, kPrime, smartSheet, smartRun, kForget} << QStringList{"CBCheckStructure"}
        << "Check S.M.A.R.T. status (About to Fail!)";
    // Neither task calls for the question, so the run starts with priming.
    QTest::newRow("Misc: an unsupported disk is unknown, not failing")
        << 2 << QStringList() << QStringList{"CBCheckSMART", "CBCheckPreferences"} << kNotSupported << "" << none
        << true
        << QStringList{kPrime,
                       smartSheet,
                       smartRun,
                       kPrime,
                       "sheet: Checking Preferences (.PLIST) Files.",
                       "window: Preferences",
                       "run: sudo plutil -lint " + kLint,
                       kForget}
        << QStringList() << "Check S.M.A.R.T. status (Unknown)";
    // A box the disk check disabled does not run: it calls for no question.
    QTest::newRow("Misc: a disabled box keeps its tick and asks nothing")
        << 2 << QStringList() << QStringList{"CBCheckPreferences", "CBCheckStructure", "CBVerifyPermissions"} << ""
        << "" << none << false
        << QStringList{kPrime, "sheet: Checking Preferences (.PLIST) Files.", "window: Preferences",
                       "run: sudo plutil -lint " + kLint, kForget}
        << QStringList{"CBCheckStructure", "CBVerifyPermissions"} << plain;
    // ... unless the disk check of the same run may enable it before its turn.
    QTest::newRow("Misc: a disabled box that the disk check enables asks first")
        << 2 << QStringList() << QStringList{"CBCheckSMART", "CBCheckStructure"} << kVerified << "" << none << true
        << QStringList{asked,
                       kPrime,
                       smartSheet,
                       smartRun,
                       kPrime,
                       "sheet: Verifying Disc Structure.\nThis can take a long time .. Please Wait..",
                       "window: Disc Structure",
                       "run: sudo diskutil VerifyDisk /",
                       kForget}
        << QStringList() << "Check S.M.A.R.T. status (Verified)";
    // After No, nothing runs, every tick stays, and the caption is unchanged because the
    // S.M.A.R.T. check never ran.
    QTest::newRow("Misc: No to closing the applications runs nothing")
        << 2 << QStringList() << QStringList{"CBCheckSMART", "CBRebuildLaunchServices"} << kVerified << "" << none
        << false << QStringList{asked} << QStringList{"CBCheckSMART", "CBRebuildLaunchServices"} << plain;
    QTest::newRow("Misc: Launch Services shows no output")
        << 2 << QStringList() << QStringList{"CBRebuildLaunchServices"} << ""
        << "" << none << true << QStringList{asked, "sheet: Rebuilding LaunchServices.", kPrime, kLsregister, kForget}
        << QStringList() << plain;
    // The option box adds -s to plutil and stays ticked, since it is not a task.
    QTest::newRow("Misc: only faulty preference files")
        << 2 << QStringList{"CBOnlyFaulty"} << QStringList{"CBCheckPreferences", "CBOnlyFaulty"} << ""
        << "" << none << true
        << QStringList{kPrime, "sheet: Checking Preferences (.PLIST) Files.", "window: Preferences",
                       "run: sudo plutil -lint -s " + kLint, kForget}
        << QStringList{"CBOnlyFaulty"} << plain;
    // Ticked together with Verify, the repair box runs the repair in Verify's place, with its own
    // text, and both boxes are cleared.
    QTest::newRow("Misc: repair instead of verify")
        << 2 << QStringList{"CBVerifyPermissions"} << QStringList{"CBVerifyPermissions", "CBRepairPermissions"} << ""
        << "" << none << true
        << QStringList{asked,
                       kPrime,
                       "sheet: Repairing Permissions.\nThis can take up to 30mins .. Please Wait..",
                       "window: Permissions",
                       "run: sudo diskutil repairpermissions /",
                       kForget}
        << QStringList() << plain;
    // Repair alone runs nothing and keeps its tick.
    QTest::newRow("Misc: repair without verify asks nothing and runs nothing")
        << 2 << QStringList{"CBRepairPermissions"} << QStringList{"CBRepairPermissions"} << ""
        << "" << none << true << QStringList{kForget} << QStringList{"CBRepairPermissions"} << plain;
  }
  void runsTheTickedTasksInOrder() {
    QFETCH(int, page);
    QFETCH(QStringList, enabled);
    QFETCH(QStringList, ticked);
    QFETCH(QString, smart);
    QFETCH(QString, processes);
    QFETCH(QList<int>, answers);
    QFETCH(bool, closeApplications);
    QFETCH(QStringList, events);
    QFETCH(QStringList, stillTicked);
    QFETCH(QString, smartCaption);

    RecordingShells shells;
    ScriptedPrompter answersScript;
    for (int answer : answers) answersScript.msgBoxAnswers.push_back(answer);
    // Sets the answer the way the sheet would record it, then closes the sheet.
    answersScript.modalActions.push_back([closeApplications](QWidget* w) {
      // The answer as the sheet records it; the quitting script is the simulated system's to test.
      GlobalVariables::ContinueScripts = closeApplications;
      w->close();
    });
    maintenancetest::Timeline timeline(answersScript);
    // Every call reaches the Timeline first. Then the S.M.A.R.T. lines get the row's disk answer,
    // the process listing gets the row's processes, and everything else gets empty output.
    shells.log().answer = [&](const ShellCall& call) {
      timeline.ran(call);
      if (call.commandLine.contains("diskutil info")) return ShellAnswer{0, smart};
      if (call.commandLine == "ps -x") return ShellAnswer{0, processes};
      return ShellAnswer{0, QString()};
    };
    // Made after the answer function is set, so the run's first call is already answered.
    GlobalVariables::Terminal = platform::newShell();
    maintenancetest::prepareBoxes(page, enabled, ticked);

    maintenance::PushButton1_Action();

    // replaceInStrings changes `events` in place, putting the shell path for each %L.
    QCOMPARE(timeline.events, events.replaceInStrings("%L", library_));
    // The password never appears in a command line. Only the priming call receives it, as input;
    // no other call has input at all.
    for (const ShellCall& call : shells.log().calls) {
      QVERIFY2(!call.commandLine.contains(kPassword), qPrintable(call.commandLine));
      if (call.commandLine == "sudo -S /usr/bin/true")
        QCOMPARE(call.input, kPassword.toUtf8());
      else
        QVERIFY(!call.hadInput);
    }
    QStringList ticks;
    // `enabled` may repeat names from `ticked`, so each name is taken once.
    for (const QString& name : ticked + enabled)
      if (box(name)->value() && !ticks.contains(name)) ticks << name;
    QCOMPARE(ticks, stillTicked);
    QCOMPARE(box("CBCheckSMART")->caption(), smartCaption);
    // The disk boxes' state is checked only when the S.M.A.R.T. check ran (its caption changed)
    // and the gate was passed.
    if (smartCaption != "Check S.M.A.R.T. status" && closeApplications) {
      const bool verified = smartCaption.endsWith("(Verified)");
      QCOMPARE(box("CBCheckStructure")->enabled(), verified);
      QCOMPARE(box("CBVerifyPermissions")->enabled(), verified);
    }
    // No progress sheet is left showing after the run.
    QVERIFY(!ProgressSheet::instance()->isVisible());
  }

  // Mail is looked for each time the task runs, also after a check made earlier (by the task or
  // by a tweak); kept running, its index stays and the output window says so.
  void mailIsLookedForEveryTime_data() {
    QTest::addColumn<QString>("processes");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("output");
    const QString mail = "sheet: Rebuilding Mail Enveloppe Index.";
    // Kept running, Mail's index stays. After priming again, the sheet and a window titled "Mail
    // Envelope Index" with this text appear.
    QTest::newRow("running, kept") << kMail << QStringList{kPrime, "run: ps -x", kMailQuestion,
                                                           kPrime, mail,         "window: Mail Envelope Index",
                                                           kForget}
                                   << "Mail is running: its envelope index was kept.\nQuit Mail and start the task "
                                      "again to rebuild the index.";
    QTest::newRow("not running") << kNoMail
                                 << QStringList{kPrime,
                                                "run: ps -x",
                                                mail,
                                                "run: " + inFolder(kMailFolder, "sudo rm ./envelope\\ index"),
                                                "run: " + inFolder(kMailFolder, "sudo rm ./envelope\\ index-shm"),
                                                "run: " + inFolder(kMailFolder, "sudo rm ./envelope\\ index-wal"),
                                                kForget}
                                 << "";  // the window is not shown (no "window:" above)
  }
  // The No queued here is only used where Mail runs; the other row asks nothing.
  void mailIsLookedForEveryTime() {
    QFETCH(QString, processes);
    QFETCH(QStringList, events);
    QFETCH(QString, output);
    GlobalVariables::CheckMailOnes = true;  // a check was made before
    RecordingShells shells;
    ScriptedPrompter answers;
    answers.msgBoxAnswers.push_back(platform::MsgBoxAnswer::No);
    maintenancetest::Timeline timeline(answers);
    shells.log().answer = [&](const ShellCall& call) {
      timeline.ran(call);
      return ShellAnswer{0, call.commandLine == "ps -x" ? processes : QString()};
    };
    GlobalVariables::Terminal = platform::newShell();
    maintenancetest::prepareBoxes(1, {}, {"CBRebuildMailEnveleoppe"});
    maintenance::PushButton1_Action();
    QCOMPARE(timeline.events, events.replaceInStrings("%L", library_));
    if (!output.isEmpty()) QCOMPARE(OutputScreen::instance()->Scherm()->text(), output);  // else: not shown
    QVERIFY(!box("CBRebuildMailEnveleoppe")->value());
  }

  // The Help Viewer's cache folders are emptied with administrator rights: one that is a link
  // to a folder elsewhere is not followed, and the task's other lines still run.
  void helpViewerDoesNotFollowALink() {
    QTemporaryDir elsewhere;
    const QString caches = home_.path() + "/Alex Home/Library/caches";
    QVERIFY(QDir().mkpath(caches + "/com.apple.helpui"));
    // helpdata is a link to another temporary folder, helpui a real folder.
    QVERIFY(QFile::link(elsewhere.path(), caches + "/com.apple.helpdata"));
    RecordingShells shells;
    ScriptedPrompter answers;
    GlobalVariables::Terminal = platform::newShell();
    maintenancetest::prepareBoxes(1, {}, {"CBHelpViewer"});
    maintenance::PushButton1_Action();
    // The link is removed before comparing; QFile::remove deletes the link, not the folder it
    // points to.
    QVERIFY(QFile::remove(caches + "/com.apple.helpdata"));
    // The removal in the linked folder is not sent at all, while the other four lines are.
    QCOMPARE(shells.log().commandLines(),
             (QStringList{"sudo -S /usr/bin/true", inFolder(library_ + "/caches/com.apple.helpui", "sudo rm -R ./*"),
                          inFolder(library_ + "/preferences", "sudo rm ./com.apple.helpviewer.plist"),
                          inFolder(library_ + "/preferences", "sudo rm ./com.apple.help.plist"),
                          inFolder(library_ + "/preferences", "sudo rm ./com.apple.helpui.plist"), "sudo -K"}));
    QVERIFY(!box("CBHelpViewer")->value());
  }

  // `shown` is the output window's text: the report, a blank line and the closing line, or, with
  // no report, a closing that says no problems were found.
  void preferenceCheckClosesTheOutput_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("shown");
    // The text area keeps a carriage return as a line end.
    QTest::newRow("a report") << "/Library/Preferences/a.plist: OK\n"
                              << "/Library/Preferences/a.plist: OK\n\nFinished Checking .plist files.";
    QTest::newRow("nothing printed") << ""
                                     << "Finished Checking .plist files.\nNo problems found.";
    QString longReport;
    // 120 lines are more than the window shows, so the view has to scroll to its end.
    for (int i = 0; i < 120; ++i) longReport += QStringLiteral("/Library/Preferences/p%1.plist: OK\n").arg(i);
    QTest::newRow("a report longer than the window") << longReport << longReport + "\nFinished Checking .plist files.";
  }
  void preferenceCheckClosesTheOutput() {
    QFETCH(QString, output);
    QFETCH(QString, shown);
    RecordingShells shells;
    ScriptedPrompter answers;
    shells.log().answer = [output](const ShellCall& call) {
      return ShellAnswer{0, call.commandLine.contains("plutil") ? output : QString()};
    };
    GlobalVariables::Terminal = platform::newShell();
    maintenancetest::prepareBoxes(2, {}, {"CBCheckPreferences"});
    maintenance::PushButton1_Action();
    QCOMPARE(OutputScreen::instance()->Scherm()->text(), shown);
    QCOMPARE(OutputScreen::instance()->title(), QStringLiteral("Preferences"));

    // The last lines stay in view with the closing line: it lies inside the viewport, and the
    // scroll bar stands at its end (also after whatever the layout finishes later).
    QTextEdit* edit = OutputScreen::instance()->Scherm()->textEdit();
    // Lets pending layout finish before anything is measured.
    QApplication::processEvents();
    QTextCursor end(edit->document());
    end.movePosition(QTextCursor::End);
    // The cursor rectangle is in viewport coordinates, so containment in viewport()->rect() means
    // the last line is visible.
    const QRect last = edit->cursorRect(end);
    QVERIFY2(edit->viewport()->rect().contains(last),
             qPrintable(QStringLiteral("the last line at %1 of %2").arg(last.top()).arg(edit->viewport()->height())));
    QScrollBar* bar = edit->verticalScrollBar();
    QCOMPARE(bar->value(), bar->maximum());
    // Only the long report must have given the bar any range at all.
    if (shown.count('\n') > 100) QCOMPARE_GT(bar->maximum(), 0);
  }

  // The last chunk arrives only with the end. The window must still show all three lines, then a
  // blank line and the closing line.
  void outputWindowKeepsTheLinesThatCameWithTheEnd() {
    ScriptedPrompter answers;
    // Answers the close-applications question with Yes, which the structure check calls for.
    answers.modalActions.push_back([](QWidget* w) {
      GlobalVariables::ContinueScripts = true;
      w->close();
    });
    // Replaces the recording shell for this case; cleanup drops it.
    GlobalVariables::Terminal = std::make_unique<EndingShell>(
        QStringList{"Started partition map verification on disk0\n", "Checking prerequisites\n",
                    "Finished partition map verification on disk0\n"});
    maintenancetest::prepareBoxes(2, {"CBCheckStructure"}, {"CBCheckStructure"});
    maintenance::PushButton1_Action();
    QCOMPARE(OutputScreen::instance()->Scherm()->text(),
             QStringLiteral("Started partition map verification on disk0\nChecking prerequisites\n"
                            "Finished partition map verification on disk0\n\nFinished Verifying Disc Structure"));
  }

  // With no stored password the run asks for one. PushButton2 ends it: no shell call, no sheet,
  // and the tick stays.
  void noPasswordNoRun() {
    GlobalVariables::mypassword.clear();
    RecordingShells shells;
    ScriptedPrompter answers;
    answers.modalActions.push_back([](QWidget* w) { qobject_cast<PasswordSheet*>(w)->PushButton2()->push(); });
    GlobalVariables::Terminal = platform::newShell();
    maintenancetest::prepareBoxes(0, {}, {"SBDailyscript"});
    maintenance::PushButton1_Action();
    QCOMPARE(answers.modalWindowClasses, QStringList{"PasswordSheet"});
    QVERIFY(shells.log().calls.isEmpty());
    QVERIFY(answers.shownWithin.isEmpty());
    QVERIFY(box("SBDailyscript")->value());
    QVERIFY(GlobalVariables::ContinueScripts);  // untouched: the run ended before it
  }

  // A known password brings no password window, and a Rebuild task no gate. Only the priming, the
  // tool and "sudo -K" are sent.
  void knownPasswordIsNotAskedNorTested() {
    RecordingShells shells;
    ScriptedPrompter answers;
    GlobalVariables::Terminal = platform::newShell();
    maintenancetest::prepareBoxes(1, {}, {"CBRebuildSpotlightindex"});
    maintenance::PushButton1_Action();
    QVERIFY(answers.modalWindowClasses.isEmpty());
    QCOMPARE(shells.log().commandLines(), (QStringList{"sudo -S /usr/bin/true", "sudo mdutil -E -a", "sudo -K"}));
    QVERIFY(!GlobalVariables::ContinueScripts);  // every run starts with False
    // Every call runs in the shell's Interactive mode.
    for (const ShellCall& call : shells.log().calls) QCOMPARE(call.mode, int(platform::Shell::Interactive));
  }

  void aPressDuringTheRunIsRefused() {
    RecordingShells shells;
    ScriptedPrompter answers;
    shells.log().answer = [](const ShellCall& call) {
      // A press from inside the running command adds no calls of its own.
      if (call.commandLine == "sudo periodic daily") maintenance::PushButton1_Action();  // pressed while it runs
      return ShellAnswer{};
    };
    GlobalVariables::Terminal = platform::newShell();
    maintenancetest::prepareBoxes(0, {}, {"SBDailyscript"});
    maintenance::PushButton1_Action();
    QCOMPARE(shells.log().commandLines(), (QStringList{"sudo -S /usr/bin/true", "sudo periodic daily", "sudo -K"}));
    maintenancetest::prepareBoxes(0, {}, {"SBDailyscript"});
    // The answer function is cleared, so the second run does not press again.
    shells.log().answer = {};
    maintenance::PushButton1_Action();  // and accepted again once the run has ended
    // Three calls per run: the refused press added none, and the run after the end was accepted.
    QCOMPARE(shells.log().calls.size(), 6);
  }

  void datesOfTheScriptsAndTheBackup() {
    QTemporaryDir root;
    // RootedFiles places the paths the code looks up under the temporary folder for as long as the
    // scope lives.
    platform::testing::RootedFiles files(root.path());
    platform::Seam<platform::FileRoots>::Scope rooted(files);
    const QDateTime dailyRun(QDate(2014, 10, 12), QTime(3, 15));
    const QDateTime backupMade(QDate(2014, 9, 1), QTime(18, 40));
    auto touch = [](const QString& path, const QDateTime& when) {
      QDir().mkpath(QFileInfo(path).path());
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
    };
    MainWindow* window = MainWindow::instance();
    auto label = [window](const char* name) { return window->control<kit::Label>(name)->text(); };
    auto backup = [window] { return window->control<kit::RadioButton>("RBRestoreBackup")->caption(); };
    const QString backupFile = platform::folders::userLibrary() + "/Application Support/Velmora/com.apple.dock.plist";
    touch(backupFile, backupMade);

    maintenance::GetScriptDates();  // no /var/log/: nothing at all, the backup's date included
    // No log gives the bare "Last Run:" with no trailing space.
    QCOMPARE(label("DailyScriptTxt"), QStringLiteral("Last Run:"));
    QCOMPARE(backup(), QStringLiteral("Restore From First Backup"));

    touch(root.path() + "/var/log/daily.out", dailyRun);
    maintenance::GetScriptDates();
    const QLocale locale = QLocale::system();
    QCOMPARE(label("DailyScriptTxt"), logic::maintenance::lastRunText(dailyRun, locale));
    // The date is shown in the system locale's long format.
    QVERIFY(label("DailyScriptTxt").startsWith("Last Run: " + locale.toString(dailyRun.date(), QLocale::LongFormat)));
    QCOMPARE(label("WeeklyScriptTxt"), QStringLiteral("Last Run:"));
    QCOMPARE(label("MonthlyScriptTxt"), QStringLiteral("Last Run:"));
    QCOMPARE(backup(), logic::maintenance::backupCaption(backupMade, locale));

    // A log that disappears leaves the date shown before.
    QVERIFY(QFile::remove(root.path() + "/var/log/daily.out"));
    maintenance::GetScriptDates();
    QCOMPARE(label("DailyScriptTxt"), logic::maintenance::lastRunText(dailyRun, locale));
    // The backup file lies under the temporary home; it is removed so that no later case finds a
    // backup.
    QVERIFY(QFile::remove(backupFile));
  }
};

QTEST_MAIN(MaintenanceRunTest)
#include "tst_maintenance_run.moc"
