// "Apply" on the offscreen main window: the exact command lines of representative runs, in
// order, on the shared shell and on the running-application checks' own shells; when the
// password is asked for; the questions about Safari, Mail and iTunes; the restarts at the end
// and the restart prompt; and text fields with hostile values.
#include "app/globalvariables.h"
#include "mainwindow/mainwindow.h"
#include "privileged/globalfunctions.h"
#include "privileged/msgboxrestart.h"
#include "privileged/passwordsheet.h"
#include "privileged/progresssheet.h"
#include "platform/testing/recordingshell.h"
#include "platform/testing/scriptedprompter.h"
#include "app/services.h"
#include "tweaks/writing/tests/tweakcontrols.h"
#include "tweaks/writing/writevalues.h"
#include "logic/writing/blocks.h"
#include "logic/writing/defaultvalues.h"

#include <QApplication>

#include <QTemporaryDir>
#include <QTest>

#include <functional>

using platform::testing::RecordingShell;
using platform::testing::RecordingShells;
using platform::testing::ScriptedPrompter;
using platform::testing::ShellAnswer;
using platform::testing::ShellCall;
using platform::testing::ShellLog;

// Registering `std::function<void()>` lets `QTest::addColumn` and `QFETCH` carry a lambda per data
// row, so each row of the writer-order test brings its own control changes.
Q_DECLARE_METATYPE(std::function<void()>)

namespace {

using writertest::w;

// Whether a progress sheet is on screen (looked for without building one).
bool progressShown() {
  // Only a visible sheet counts, so a sheet that still exists but is hidden after a run gives
  // false.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (qobject_cast<ProgressSheet*>(window) && window->isVisible()) return true;
  return false;
}
// These helpers change a control by name; the test relies on such a change marking the control in
// `TakenLijst`, as the check right after `change()` in the writer-order test shows.
void tick(const char* name, bool on) { w().control<kit::CheckBox>(name)->setValue(on); }
void choose(const char* name, int index) { w().control<kit::PopupMenu>(name)->setListIndex(index); }
void type(const char* name, const QString& text) { w().control<kit::TextField>(name)->setText(text); }

// The path is wrapped in double quotes as one shell word, and the expected `-array-add` command
// appends it exactly as it stands.
const QString kEject = QStringLiteral("\"/System/Library/CoreServices/Menu Extras/Eject.menu\"");
// The menu-bar list as `defaults read` prints it: AirPort and Clock but no Eject, so a run that
// ticks the eject box is expected to add it.
const QString kMenuExtras = QStringLiteral(
    "(\n    \"/System/Library/CoreServices/Menu Extras/AirPort.menu\",\n    "
    "\"/System/Library/CoreServices/Menu Extras/Clock.menu\"\n)\n");
const QString kWindowServer = QStringLiteral("/System/Library/LaunchDaemons/com.apple.WindowServer");
const QString kLogin = QStringLiteral("/Library/Preferences/com.apple.loginwindow");
// The listing shows Safari, Mail and iTunes all running, so every running-application check finds
// its application and asks its question.
const QString kProcesses = QStringLiteral(
    "  PID TTY           TIME CMD\n"
    "  312 ??         0:01.00 /Applications/Safari.app/Contents/MacOS/Safari -psn_0_86037\n"
    "  344 ??         0:01.00 /Applications/Mail.app/Contents/MacOS/Mail -psn_0_94231\n"
    "  361 ??         0:01.00 /Applications/iTunes.app/Contents/MacOS/iTunes -psn_0_102425\n");

// What a run's shells print: the lists that are read, and the process listing.
ShellAnswer answer(const ShellCall& call) {
  if (call.commandLine == "defaults read com.apple.systemuiserver menuExtras") return {0, kMenuExtras};
  // The match is by prefix because the command carries the quoted key after the path. The reply
  // holds two variables, so the colour-0 row can show one dropped and `DYLD_FALLBACK` kept.
  if (call.commandLine.startsWith("defaults read " + kWindowServer))
    return {0, "{\n    \"CI_NO_BACKGROUND_IMAGE\" = 1;\n    DYLD_FALLBACK = \"/opt/lib\";\n}\n"};
  if (call.commandLine == "ps -x") return {0, kProcesses};
  // Any other command, such as a write or `killall`, gets a default `ShellAnswer` with nothing
  // printed.
  return {};
}

}  // namespace

// One main window serves every test function, since `startWindow` runs once in `initTestCase`.
// Control states carry over from one function to the next, so functions that need a known starting
// state set it themselves, for example by unticking before ticking.
class WriteValuesTest : public QObject {
  Q_OBJECT
  QTemporaryDir home_;
  // The test and the `RecordingShell` placed in `GlobalVariables::Terminal` share this log, so
  // commands sent to the shared shell stay readable here; `init` replaces both before each
  // function and each data row.
  std::shared_ptr<ShellLog> terminal_;

 private slots:
  void initTestCase() {
    QVERIFY(home_.isValid());
    // `HOME` points into the temporary folder before the window is built, so anything written
    // under the home folder lands there and goes away with `home_`.
    qputenv("HOME", home_.path().toLocal8Bit());
    writertest::startWindow();
  }

  // Each function and row starts with no remembered password, the once-per-run application flags
  // false, a fresh answering log and an empty task list.
  void init() {
    GlobalVariables::mypassword.clear();
    GlobalVariables::CheckSafariOnes = GlobalVariables::CheckMailOnes = GlobalVariables::CheckitunesOnes = false;
    terminal_ = std::make_shared<ShellLog>();
    terminal_->answer = answer;
    GlobalVariables::Terminal = std::make_unique<RecordingShell>(terminal_);
    GlobalVariables::TakenLijst.clear();
  }

  // Every block and every fixed value names a control of the main window of the right kind.
  void theTablesNameTheWindowsControls() {
    // The switch covers each `ControlKind`; the trailing false is reached only for a value outside
    // the enum.
    auto exists = [](const QString& name, logic::writing::ControlKind kind) {
      switch (kind) {
        case logic::writing::ControlKind::CheckBox:
          return w().find<kit::CheckBox>(name) != nullptr;
        case logic::writing::ControlKind::PopupMenu:
          return w().find<kit::PopupMenu>(name) != nullptr;
        case logic::writing::ControlKind::TextField:
          return w().find<kit::TextField>(name) != nullptr;
      }
      return false;
    };
    // `qPrintable` makes a failure report the control's name.
    for (const auto& block : logic::writing::writerOrder())
      QVERIFY2(exists(block.control, block.kind), qPrintable(block.control));
    for (int segment = 0; segment < logic::writing::kDefaultSegments; ++segment)
      for (const auto& value : logic::writing::defaultValues(segment))
        QVERIFY2(exists(value.control, value.kind), qPrintable(value.control));
  }

  // The task list query: whole entries only, letter case ignored, the list left as it was.
  void theTaskListQuery_data() {
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    // Worked rows: `CBHidden` listed twice is still found, but it is not found in `CBHiddenFiles`,
    // since only whole entries match; lowercase `cbhiddenfiles` is found because letter case is
    // ignored.
    QTest::newRow("empty list") << QStringList{} << "CBHidden" << false;
    QTest::newRow("listed once") << QStringList{"PMEffect", "CBHidden"} << "CBHidden" << true;
    QTest::newRow("listed twice") << QStringList{"CBHidden", "PMEffect", "CBHidden"} << "CBHidden" << true;
    QTest::newRow("only a longer name listed") << QStringList{"CBHiddenFiles"} << "CBHidden" << false;
    QTest::newRow("only a shorter name listed") << QStringList{"CBHidden"} << "CBHiddenFiles" << false;
    QTest::newRow("other letter case") << QStringList{"CBHiddenFiles"} << "cbhiddenfiles" << true;
    QTest::newRow("empty name") << QStringList{"CBHidden"} << "" << false;
  }
  void theTaskListQuery() {
    QFETCH(QStringList, list);
    QFETCH(QString, name);
    QFETCH(bool, found);
    GlobalVariables::TakenLijst = list;
    QCOMPARE(GlobalFunctions::CheckIfSelected(name), found);
    // The query must leave the list as it was, duplicates and the found entry included.
    QCOMPARE(GlobalVariables::TakenLijst, list);
  }

  void aRunWritesItsCommandsInWriterOrder_data() {
    QTest::addColumn<std::function<void()>>("change");
    QTest::addColumn<QString>("password");       // known before the run
    QTest::addColumn<QList<int>>("answers");     // of the questions, in order
    QTest::addColumn<QStringList>("shared");     // on the shared shell
    QTest::addColumn<QStringList>("ownShells");  // on the checks' own shells
    // The class names of the modal windows, in the order they appeared.
    QTest::addColumn<QStringList>("modalWindows");

    // The six ticks come in one order, but the writes follow `writerOrder`. The list is read
    // before Eject is added, and each restart comes once, after all writes, followed by `sudo -K`
    // because a password was known.
    QTest::newRow("restarts in their order")
        << std::function<void()>([] {
             tick("CBAddEjectButton", true);
             tick("CBDisableSearch", true);
             choose("PMEffect", 2);
             tick("CBShowQuit", true);
             tick("CBHidden", true);
             tick("CBCreationDSStore", true);
           })
        << "remembered" << QList<int>{}
        << QStringList{"defaults write com.apple.Dock showhidden -boolean true",
                       "defaults write com.apple.finder QuitMenuItem -boolean true",
                       "defaults write com.apple.Dock mineffect suck",
                       "defaults read com.apple.systemuiserver menuExtras",
                       "defaults write com.apple.systemuiserver menuExtras -array-add " + kEject,
                       "defaults write com.apple.spotlight DictionaryLookupEnabled -boolean false",
                       "defaults write com.apple.desktopservices DSDontWriteNetworkStores -boolean true",
                       "killall Finder",
                       "killall Dock",
                       "killall Spotlight",
                       "killall SystemUIServer",
                       "sudo -K"}
        << QStringList{} << QStringList{};

    // `CBDashboard` is ticked and unticked, so it stays marked and its off state is written as a
    // delete. With no password known, no sudo command runs. The Safari history setting brings one
    // question; answering No means no `killall Safari` follows the own-shell `ps -x`.
    QTest::newRow("changed and changed back, no password known")
        << std::function<void()>([] {
             tick("CBDashboard", true);
             tick("CBDashboard", false);
             tick("CBDashBoardDev", true);
             choose("PMHistoryLimit", 3);
             choose("PMCrashDialog", 1);
           })
        << "" << QList<int>{platform::MsgBoxAnswer::No}
        << QStringList{"defaults delete com.apple.dashboard mcx-disabled",
                       "defaults write com.apple.dashboard devmode -boolean YES",
                       "defaults write com.apple.CrashReporter DialogType crashreport",
                       "defaults delete com.apple.Safari WebKitHistoryItemLimit",
                       "defaults write com.apple.Safari WebKitHistoryItemLimit 1000",
                       "killall Dock"}
        << QStringList{"ps -x"} << QStringList{};

    // Two settings per application still bring one question each. With the answers Yes, No, Yes,
    // each `ps -x` is followed by `killall` only for Safari and iTunes.
    QTest::newRow("each application asked about once")
        << std::function<void()>([] {
             tick("CBitunesplaying", true);
             tick("CBMailPlainText", true);
             tick("CBShowURL", true);
             tick("CBAutopdf", true);
             tick("CBitunesinvert", true);
             tick("CBReplyAnimation", true);
           })
        << "" << QList<int>{platform::MsgBoxAnswer::Yes, platform::MsgBoxAnswer::No, platform::MsgBoxAnswer::Yes}
        << QStringList{"defaults delete com.apple.Safari WebKitOmitPDFSupport",
                       "defaults write com.apple.Safari WebKitShowsURLsInToolTips -boolean true",
                       "defaults write com.apple.mail PreferPlainText -boolean true",
                       "defaults write com.apple.mail DisableReplyAnimations -boolean true",
                       "defaults write com.apple.mail DisableSendAnimations -boolean true",
                       "defaults write com.apple.itunes invertStoreLinks -bool true",
                       "defaults write com.apple.itunes play-songs-while-importing -bool true"}
        << QStringList{"ps -x", "killall Safari", "ps -x", "ps -x", "killall iTunes"} << QStringList{};

    // Choosing 2 and then 0 still marks the menu. Value 0 reads the variables and writes them back
    // without `CI_NO_BACKGROUND_IMAGE`, keeping `DYLD_FALLBACK`. The missing password brings the
    // `PasswordSheet`, checked on own shells before the shared shell gets it.
    QTest::newRow("menu-bar colour asks for the password and a restart")
        << std::function<void()>([] {
             choose("PMMenuBarColor", 2);
             choose("PMMenuBarColor", 0);
             tick("CBDisableSpotlightIndexing", true);
           })
        << "" << QList<int>{}
        << QStringList{"sudo -S /usr/bin/true", "defaults read " + kWindowServer + " 'EnvironmentVariables'",
                       "sudo defaults write " + kWindowServer +
                           " 'EnvironmentVariables' '{ \"DYLD_FALLBACK\" = \"/opt/lib\"; }'",
                       "sudo mdutil -i off -a", "sudo -K"}  // The rights are checked before the restart is offered.
        << QStringList{"sudo -K", "sudo -S /usr/bin/true", "sudo -n /usr/bin/true"}
        << QStringList{"PasswordSheet", "MsgboxRestart"};

    // Value 1 adds its key with `-dict-add` and reads nothing. The remembered password is only
    // tested with `sudo -n` on an own shell, so no `PasswordSheet` appears.
    QTest::newRow("grey keeps the other variables")
        << std::function<void()>([] { choose("PMMenuBarColor", 1); }) << "remembered" << QList<int>{}
        << QStringList{"sudo -S /usr/bin/true",
                       "sudo defaults write " + kWindowServer +
                           " 'EnvironmentVariables' -dict-add 'CI_NO_BACKGROUND_IMAGE' 1",
                       "sudo -K"}
        << QStringList{"sudo -n /usr/bin/true"} << QStringList{"MsgboxRestart"};

    // Each single quote must become `'\''` inside a single-quoted word. For example, `'it''s'` is
    // expected as `'\''it'\'''\''s'\''`, and the newline stays inside the quotes. Emptied fields
    // are expected to be written as `'10'` and `'0'`.
    const QString hostile = QStringLiteral("$(touch /tmp/x); `id` 'it''s' \"q\" (a, b) -bool");
    QTest::newRow("text fields") << std::function<void()>([hostile] {
      type("EFLoginMessage", hostile + "\nsecond line");
      type("EFScrCaptureFile", "-string x");
      type("EFNumberRecentItems", "5");
      type("EFNumberRecentItems", "");
      type("EBTimeMachineMax", "7");
      type("EBTimeMachineMax", "");
    }) << "" << QList<int>{}
                                 << QStringList{"defaults write " + kLogin +
                                                    " LoginwindowText -string '$(touch /tmp/x); `id` "
                                                    "'\\''it'\\'''\\''s'\\'' \"q\" (a, b) -bool\nsecond line'",
                                                "defaults delete com.apple.screencapture name",
                                                "defaults write com.apple.screencapture name -string '-string x'",
                                                "defaults write -g NSRecentDocumentsLimit -string '10'",
                                                "defaults write com.apple.TimeMachine MaxSize -integer '0'"}
                                 << QStringList{} << QStringList{};
  }
  void aRunWritesItsCommandsInWriterOrder() {
    QFETCH(std::function<void()>, change);
    QFETCH(QString, password);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, shared);
    QFETCH(QStringList, ownShells);
    QFETCH(QStringList, modalWindows);

    // This catches the shells created during the run, apart from the shared one, such as those for
    // the process checks and password checks; they get the same answers, so `ps -x` lists all
    // three applications.
    RecordingShells shells;
    shells.log().answer = answer;
    ScriptedPrompter prompter;
    // `msgBoxAnswers` are used in order, one per question asked.
    prompter.msgBoxAnswers.assign(answers.begin(), answers.end());
    const bool asksPassword = modalWindows.contains("PasswordSheet");
    if (asksPassword)
      prompter.modalActions.push_back([](QWidget* window) {
        auto* sheet = qobject_cast<PasswordSheet*>(window);
        QVERIFY(!progressShown());  // prompts come before the progress sheet
        sheet->passwordinput()->setText("typed");
        sheet->PushButton1()->push();
      });
    if (modalWindows.contains("MsgboxRestart"))
      prompter.modalActions.push_back([](QWidget* window) {
        // The restart prompt comes only after the progress sheet has gone.
        QVERIFY(!progressShown());
        // By the time of the restart prompt the task list must already be empty.
        QVERIFY(GlobalVariables::TakenLijst.isEmpty());
        qobject_cast<MsgboxRestart*>(window)->PushButton3()->push();  // Cancel
      });
    // Set here because `init` cleared it; an empty value forces the password sheet.
    GlobalVariables::mypassword = password;
    change();
    // Without a mark the run would do nothing, as `anEmptyTaskListDoesNothing` shows, and every
    // row would pass trivially.
    QVERIFY(!GlobalVariables::TakenLijst.isEmpty());

    w().control<kit::PushButton>("PushButton2")->push();  // "Apply"

    // All logs are compared right after `push`, so the whole run, prompts included, is expected to
    // finish inside it.
    QCOMPARE(terminal_->commandLines(), shared);
    QCOMPARE(shells.log().commandLines(), ownShells);
    QCOMPARE(prompter.modalWindowClasses, modalWindows);
    // Every modal window must have found a scripted action.
    QCOMPARE(prompter.unansweredWindows, 0);
    QCOMPARE(prompter.messages.size(), answers.size());
    for (const auto& m : prompter.messages) {
      QCOMPARE(m.title, QStringLiteral("Warning"));
      QVERIFY(m.text.startsWith("This "));
    }
    // The shared shell works in the interactive mode; the password reaches sudo only on its input.
    for (const ShellCall& call : terminal_->calls) {
      // Only this command may receive input. In the grey row it gets "remembered"; in the colour-0
      // row, with no password known, it gets "typed" from the sheet.
      if (call.commandLine == "sudo -S /usr/bin/true") {
        QVERIFY(call.hadInput);
        QCOMPARE(call.input, (password.isEmpty() ? QByteArray("typed") : password.toUtf8()));
      } else {
        QCOMPARE(call.mode, int(platform::Shell::Interactive));
      }
      // Neither password text may appear in any command line.
      QVERIFY(!call.commandLine.contains("typed") && !call.commandLine.contains("remembered"));
    }
    QVERIFY(GlobalVariables::TakenLijst.isEmpty());
    QVERIFY(!progressShown());
    // Exactly one progress-sheet showing per run, whatever questions and prompts came with it.
    QCOMPARE(prompter.shownWithin.size(), 1);
  }

  void theProgressSheetSaysWhatRuns() {
    ScriptedPrompter prompter;
    tick("CBTerminalFocus", true);
    QString shown;
    // The answer records the progress text at the moment a command runs.
    terminal_->answer = [&shown](const ShellCall&) {
      shown = ProgressSheet::instance()->Progresstext()->text();
      return ShellAnswer{};
    };
    w().control<kit::PushButton>("PushButton2")->push();
    QCOMPARE(shown, QStringLiteral("Applying Tweaks.."));
    QCOMPARE(prompter.shownWithin.size(), 1);
    QCOMPARE(ProgressSheet::instance()->Progresstext()->text(),
             QStringLiteral("Please Wait..."));  // closed, built anew

    // The restore to the system defaults keeps its own text.
    tick("CBTerminalFocus", false);
    ProgressSheet::instance()->Progresstext()->setText("RESTORING SETTINGS TO SYSTEM DEFAULTS..");
    GlobalFunctions::WriteValues();
    QCOMPARE(shown, QStringLiteral("RESTORING SETTINGS TO SYSTEM DEFAULTS.."));
  }

  void anEmptyTaskListDoesNothing() {
    ScriptedPrompter prompter;
    // The flag set to true must stay true after a run with an empty task list, since nothing ran.
    GlobalVariables::CheckSafariOnes = true;
    GlobalVariables::mypassword = "remembered";
    w().control<kit::PushButton>("PushButton2")->push();
    QVERIFY(terminal_->calls.isEmpty());
    QVERIFY(prompter.shownWithin.isEmpty() && prompter.modalWindowClasses.isEmpty());
    QVERIFY(GlobalVariables::CheckSafariOnes);
  }

  void aCancelledPasswordKeepsTheChanges() {
    RecordingShells shells;
    ScriptedPrompter prompter;
    prompter.modalActions.push_back(
        [](QWidget* window) { qobject_cast<PasswordSheet*>(window)->PushButton2()->push(); });
    // Unticking, then clearing the list, then ticking makes the box marked and on, whatever an
    // earlier function left.
    tick("CBDisableSpotlightIndexing", false);
    GlobalVariables::TakenLijst.clear();
    tick("CBDisableSpotlightIndexing", true);
    // Flipping `CBShowQuit` marks it whatever its state was; its write needs no password, yet it
    // must not run either.
    tick("CBShowQuit", !w().control<kit::CheckBox>("CBShowQuit")->value());
    const QStringList marked = GlobalVariables::TakenLijst;
    w().control<kit::PushButton>("PushButton2")->push();
    QCOMPARE(prompter.modalWindowClasses, QStringList{"PasswordSheet"});
    QVERIFY(terminal_->calls.isEmpty());
    QVERIFY(shells.log().calls.isEmpty());
    QVERIFY(prompter.shownWithin.isEmpty());
    // Cancelling leaves every mark in place for the next "Apply".
    QCOMPARE(GlobalVariables::TakenLijst, marked);
    // Returns the box to off for the later functions that share this window.
    tick("CBDisableSpotlightIndexing", false);
  }

  void ejectIsNeitherAddedTwiceNorRemovedWithTheOthers() {
    ScriptedPrompter prompter;
    QString extras = kMenuExtras;
    // Every `defaults read` prints `extras`, which the test changes by reference before the runs.
    terminal_->answer = [&extras](const ShellCall& call) {
      return call.commandLine.startsWith("defaults read") ? ShellAnswer{0, extras} : ShellAnswer{};
    };
    // Eject is already listed together with Clock.
    extras = "(\n    \"/System/Library/CoreServices/Menu Extras/Clock.menu\",\n    " + kEject + "\n)\n";
    // Off then on marks the box while it ends ticked.
    tick("CBAddEjectButton", false);
    tick("CBAddEjectButton", true);
    w().control<kit::PushButton>("PushButton2")->push();
    // With Eject already present, only the read and the restart are expected, with no
    // `-array-add`.
    QCOMPARE(terminal_->commandLines(),
             (QStringList{"defaults read com.apple.systemuiserver menuExtras", "killall SystemUIServer"}));
    terminal_->calls.clear();
    tick("CBAddEjectButton", false);
    w().control<kit::PushButton>("PushButton2")->push();
    // The remaining list, Clock only, is written back as one quoted array.
    QCOMPARE(terminal_->commandLines(), (QStringList{"defaults read com.apple.systemuiserver menuExtras",
                                                     "defaults write com.apple.systemuiserver menuExtras "
                                                     "'(\"/System/Library/CoreServices/Menu Extras/Clock.menu\")'",
                                                     "killall SystemUIServer"}));
  }

  // Typing then emptying marks each field with an empty text.
  void emptyFieldsShowWhatWasWritten() {
    ScriptedPrompter prompter;
    type("EFNumberRecentItems", "3");
    type("EFNumberRecentItems", "");
    type("EBTimeMachineMax", "9");
    type("EBTimeMachineMax", "");
    w().control<kit::PushButton>("PushButton2")->push();
    // After the run, the fields show the values written for empty input, matching `'10'` and `'0'`
    // in the text-field row.
    QCOMPARE(w().control<kit::TextField>("EFNumberRecentItems")->text(), QStringLiteral("10"));
    QCOMPARE(w().control<kit::TextField>("EBTimeMachineMax")->text(), QStringLiteral("0"));
    QVERIFY(GlobalVariables::TakenLijst.isEmpty());  // the fills' own marks are discarded too
  }
};

// `QTEST_MAIN` builds the `QApplication` the widgets need; the `.moc` include is required because
// the `Q_OBJECT` class is declared in this `.cpp`.
QTEST_MAIN(WriteValuesTest)
#include "tst_writevalues.moc"
