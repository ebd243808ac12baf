// The progress sheet's protocol, the close-applications and restart prompts, and the questions
// whether Safari, Mail or iTunes should quit.
#include "privileged/closeappsheet.h"
#include "privileged/tests/fixture.h"
#include "privileged/globalfunctions.h"
#include "privileged/msgboxrestart.h"
#include "privileged/progresssheet.h"
#include "platform/testing/recordingshell.h"
#include "platform/testing/scriptedprompter.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using platform::testing::RecordingShells;
using platform::testing::ScriptedPrompter;
using platform::testing::ShellAnswer;
using platform::testing::ShellCall;

// These tests drive the sheets through ScriptedPrompter. Actions queued on the prompter run
// against each modal sheet as it is shown, and message boxes and shell calls are recorded for
// checking.
class SheetsTest : public QObject {
  Q_OBJECT

  static int visibleProgressSheets() {
    // Counts visible top-level progress sheets, so a second showWithin that made a duplicate sheet
    // would show up as 2.
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<ProgressSheet*>(w) && w->isVisible()) ++n;
    return n;
  }

 private slots:
  // The main window is shown once, so every sheet has a visible window to appear within.
  void initTestCase() { MainWindow::instance()->show(); }
  void init() { testfixture::resetGlobals(); }
  // Windows left by one test are closed, so they do not enter the next test's counts.
  void cleanup() { testfixture::closeOtherWindows(); }

  // Checks the defaults a freshly made sheet carries before any job changes them.
  void progressSheetStartsWithItsRecordValues() {
    ProgressSheet* sheet = ProgressSheet::instance();
    QCOMPARE(sheet->Progresstext()->text(), QStringLiteral("Please Wait..."));
    QCOMPARE(sheet->ProgressBar1()->maximum(), 100);
    QCOMPARE(sheet->ProgressBar1()->value(), 0);
    QCOMPARE(sheet->contentSize(), QSize(400, 87));
    QCOMPARE(sheet->Progresstext()->bounds(), QRect(22, 14, 360, 33));
    QVERIFY(!sheet->isVisible());  // not on screen until a job shows it
  }

  void progressSheetProtocol() {
    ScriptedPrompter prompter;
    // A maximum of 0 makes the bar indeterminate, and its inner bar keeps maximum 0 whatever value
    // 40 would suggest.
    ProgressSheet::instance()->ProgressBar1()->setMaximum(0);
    ProgressSheet::instance()->ProgressBar1()->setValue(40);
    ProgressSheet::instance()->Progresstext()->setText("Repairing Permissions..\nThis may take a while.");
    platform::prompter().showWithin(ProgressSheet::instance(), MainWindow::instance());
    QVERIFY(ProgressSheet::instance()->ProgressBar1()->isIndeterminate());
    QCOMPARE(ProgressSheet::instance()->ProgressBar1()->bar()->maximum(), 0);  // whatever Value holds
    QVERIFY(ProgressSheet::instance()->Progresstext()->multiLine());
    testfixture::grab(ProgressSheet::instance(), "ProgressSheet");

    // A second ShowWithin leaves the one sheet, with the latest text.
    ProgressSheet::instance()->Progresstext()->setText("Rebuilding Spotlight Index..");
    platform::prompter().showWithin(ProgressSheet::instance(), MainWindow::instance());
    QCOMPARE(visibleProgressSheets(), 1);
    QCOMPARE(ProgressSheet::instance()->Progresstext()->text(), QStringLiteral("Rebuilding Spotlight Index.."));

    // Delivering pending deferred deletions makes a sheet disposed of on close disappear before
    // the count and before the next instance() call.
    ProgressSheet::instance()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(visibleProgressSheets(), 0);
    // A second Close of a sheet not shown leaves nothing on screen.
    ProgressSheet::instance()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(visibleProgressSheets(), 0);
    // After Close the next reference is a fresh sheet.
    QCOMPARE(ProgressSheet::instance()->Progresstext()->text(), QStringLiteral("Please Wait..."));
    QCOMPARE(ProgressSheet::instance()->ProgressBar1()->maximum(), 100);
  }

  void closeAppsSheetAnswers_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
  }
  void closeAppsSheetAnswers() {
    QFETCH(bool, yes);
    ScriptedPrompter prompter;
    GlobalVariables::ContinueScripts = !yes;
    // Runs when the modal sheet appears. It checks that Yes is the default and that neither button
    // is a cancel button, then answers.
    prompter.modalActions.push_back([yes](QWidget* w) {
      auto* sheet = qobject_cast<CLoseAppSheet*>(w);
      testfixture::grab(sheet, "CLoseAppSheet");
      QVERIFY(sheet->PushButton1()->isDefault());
      QVERIFY(!sheet->PushButton1()->isCancel() && !sheet->PushButton2()->isCancel());
      // Here no script tool runs; the sheet closes all the same.
      (yes ? sheet->PushButton1() : sheet->PushButton2())->push();
    });
    platform::prompter().showModalWithin(CLoseAppSheet::instance(), MainWindow::instance());
    QCOMPARE(GlobalVariables::ContinueScripts, yes);
    // No window is left waiting for an answer, so the button alone closed the sheet.
    QCOMPARE(prompter.unansweredWindows, 0);
  }

  void closeAppsScriptSource() {
    // The script is compared character for character; its lines are separated by "\r", and the two
    // names in white_list are never sent quit.
    const QString expected =
        "set white_list to {\"Finder\",\"Velmora\"}\rtry\r tell application \"Finder\"\r"
        "  set process_list to the name of every process whose visible is true\r end tell\r"
        " repeat with i from 1 to (number of items in process_list)\r"
        "   set this_process to item i of the process_list\r   if this_process is not in white_list then\r"
        "       tell application this_process\r      quit\r   end tell\r   end if\rend repeat\ron error\rend try";
    QCOMPARE(CLoseAppSheet::quitApplicationsSource(), expected);
  }

  void closeAppsSheetKeepsItsControlsWhenResized() {
    CLoseAppSheet* sheet = CLoseAppSheet::instance();
    const QRect yes = sheet->PushButton1()->bounds();
    // Enlarging the sheet must leave the Yes button where it was.
    sheet->setContentSize(QSize(600, 300));
    QCOMPARE(sheet->PushButton1()->bounds(), yes);
    sheet->close();
  }

  // Escape must not close the restart sheet, which has no cancel button. Only the third button,
  // placed left of the second, closes it, and the main window stays visible.
  void restartSheetCancelOnlyCloses() {
    ScriptedPrompter prompter;
    prompter.modalActions.push_back([](QWidget* w) {
      auto* sheet = qobject_cast<MsgboxRestart*>(w);
      testfixture::grab(sheet, "MsgboxRestart");
      QVERIFY(sheet->PushButton1()->isDefault());
      QCOMPARE(sheet->PushButton1()->caption(), QStringLiteral("Restart"));
      QCOMPARE(sheet->PushButton2()->caption(), QStringLiteral("ShutDown"));
      QVERIFY(sheet->PushButton3()->bounds().left() < sheet->PushButton2()->bounds().left());
      QTest::keyClick(sheet, Qt::Key_Escape);  // no cancel button
      QVERIFY(!sheet->isClosed());
      sheet->PushButton3()->push();
    });
    platform::prompter().showModalWithin(MsgboxRestart::instance(), MainWindow::instance());
    QVERIFY(MainWindow::instance()->isVisible());
  }

  void runningApplicationQuestions_data() {
    QTest::addColumn<int>("app");  // 0 Safari, 1 Mail, 2 iTunes
    QTest::addColumn<QString>("listing");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");  // empty: none asked
    QTest::addColumn<QStringList>("commands");
    // A ps listing with a header and one process line whose command is filled in per row.
    const QString ps = "  PID TTY           TIME CMD\n  212 ??         0:01.20 %1\n";
    const QString safariQ = "This Safari tweak will take effect on next launch.\rDo you want to quit Safari now?";
    const QString mailQ = "This Mail tweak will take effect on next launch.\rDo you want to quit Mail now?";
    const QString itunesQ = "This iTunes tweak will take effect on next launch.\rDo you want to quit iTunes now?";
    QTest::newRow("Safari running, Yes") << 0 << ps.arg("/Applications/Safari.app/Contents/MacOS/Safari") << 6
                                         << safariQ << QStringList{"ps -x", "killall Safari"};
    QTest::newRow("Safari running, No") << 0 << ps.arg("/Applications/Safari.app/Contents/MacOS/Safari") << 7 << safariQ
                                        << QStringList{"ps -x"};
    QTest::newRow("Safari not running") << 0 << ps.arg("/usr/bin/login") << 6 << QString() << QStringList{"ps -x"};
    // A process path containing "mail" in lower case counts as the mail application running.
    QTest::newRow("mail in any case, anywhere")
        << 1 << ps.arg("/usr/libexec/emailhelper") << 6 << mailQ << QStringList{"ps -x", "killall Mail"};
    QTest::newRow("iTunes followed by a blank") << 2 << ps.arg("/Applications/iTunes.app/Contents/MacOS/iTunes -psn_0")
                                                << 6 << itunesQ << QStringList{"ps -x", "killall iTunes"};
    // The name followed directly by "Helper" is not taken as the application running, so no
    // question is asked.
    QTest::newRow("iTunes only before a dot, slash or letter")
        << 2 << ps.arg("/Applications/iTunes.app/Contents/MacOS/iTunesHelper") << 6 << QString()
        << QStringList{"ps -x"};
  }
  void runningApplicationQuestions() {
    QFETCH(int, app);
    QFETCH(QString, listing);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(QStringList, commands);
    RecordingShells shells;
    shells.log().answer = [listing](const ShellCall& call) {
      return call.commandLine == "ps -x" ? ShellAnswer{0, listing} : ShellAnswer{1, "No matching processes\n"};
    };
    ScriptedPrompter prompter;
    prompter.msgBoxAnswers.push_back(answer);
    // Both tables are indexed by the row's app column, so one test body serves all three
    // applications.
    bool (*check[])() = {&GlobalFunctions::CheckIfSafariIsRunning, &GlobalFunctions::CheckIfMailIsRunning,
                         &GlobalFunctions::CheckIfitunesIsRunning};
    bool* flag[] = {&GlobalVariables::CheckSafariOnes, &GlobalVariables::CheckMailOnes,
                    &GlobalVariables::CheckitunesOnes};

    // True only when the application was found running and the answer kept it so.
    QCOMPARE(check[app](), !question.isEmpty() && answer == platform::MsgBoxAnswer::No);
    // The first call set the flag, so the second returns false without asking or running ps again.
    QVERIFY(!check[app]());  // asked at most once

    QCOMPARE(shells.log().commandLines(), commands);
    QVERIFY(*flag[app]);
    if (question.isEmpty()) {
      QVERIFY(prompter.messages.isEmpty());
    } else {
      QCOMPARE(prompter.messages.size(), 1);
      QCOMPARE(prompter.messages[0].text, question);
      // The question box must carry this code and the "Warning" title.
      QCOMPARE(prompter.messages[0].code, 36);
      QCOMPARE(prompter.messages[0].title, QStringLiteral("Warning"));
    }
    // Every shell call in these checks runs in mode 2.
    for (const auto& call : shells.log().calls) QCOMPARE(call.mode, 2);
  }

  void clearedFlagAsksAgain() {
    RecordingShells shells;
    // Any command, ps included, answers "Mail", so each check finds the application and asks.
    shells.log().answer = [](const ShellCall&) { return ShellAnswer{0, "Mail"}; };
    ScriptedPrompter prompter;
    GlobalFunctions::CheckIfMailIsRunning();
    GlobalVariables::CheckMailOnes = false;  // what the tweak writer does at its start
    GlobalFunctions::CheckIfMailIsRunning();
    // Two questions show that clearing the flag alone re-enables asking.
    QCOMPARE(prompter.messages.size(), 2);
  }
};

// The class is declared in this .cpp, so its moc output is included below.
QTEST_MAIN(SheetsTest)
#include "tst_sheets.moc"
