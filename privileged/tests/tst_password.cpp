// The password: the sheet, its checks with sudo, priming sudo and the "sudo -K" step, with a
// recording shell. The password may stand nowhere but on sudo's standard input.
#include "privileged/tests/fixture.h"
#include "privileged/globalfunctions.h"
#include "platform/keychain.h"
#include "platform/testing/memorykeychain.h"
#include "privileged/passwordsheet.h"
#include "privileged/prefsfile.h"
#include "platform/testing/recordingshell.h"
#include "platform/testing/scriptedprompter.h"

#include <QAccessible>
#include <QFile>
#include <QTest>

using platform::testing::MemoryKeychain;
using platform::testing::RecordingShells;
using platform::testing::ScriptedPrompter;
using platform::testing::ShellAnswer;
using platform::testing::ShellCall;

namespace {
// Must equal TestPassword's two strings joined by "\r\r" exactly, since the comparison is
// character for character.
const QString kBlankMessage = QStringLiteral(
    "For security reasons Velmora does not support blank admin passwords.\r\rPlease change your Administration "
    "Password!");
const QString kWrongMessage = QStringLiteral("User password not correct !\r\rPlease try again.");
const QString kNoRightsMessage = QStringLiteral("You do not have Administration Rights !");
// The only command line the fake sudo answers; every other command, such as "sudo -K", gets a
// default ShellAnswer.
const QString kPrime = QStringLiteral("sudo -S /usr/bin/true");

// A sudo that accepts only `right`; `sudoers` false refuses the user after the password.
std::function<ShellAnswer(const ShellCall&)> fakeSudo(const QByteArray& right, bool sudoers = true) {
  // Compares the raw bytes on standard input with `right`, so a password only passes if it arrives
  // unchanged. When the user is not in the sudoers file, the output contains "sudoers", which is
  // what makes TestPassword pick the no-rights message instead of the wrong-password one.
  return [right, sudoers](const ShellCall& call) -> ShellAnswer {
    if (call.commandLine != kPrime) return {};
    if (call.input != right) return {1, "Password:Sorry, try again.\nPassword:\nsudo: 1 incorrect password attempt\n"};
    if (!sudoers) return {1, "Password:alex is not in the sudoers file.  This incident will be reported.\n"};
    return {0, "Password:\n"};
  };
}

// Types `text` into the sheet's field and presses OK, then presses Cancel if it is still open.
std::function<void(QWidget*)> typeAndPressOk(const QString& text, bool remember = false) {
  // Cancel is pressed only if OK left the sheet open, which happens after a refusal. That way
  // every action ends the modal sheet and askForPassword returns.
  return [text, remember](QWidget* w) {
    auto* sheet = qobject_cast<PasswordSheet*>(w);
    sheet->passwordinput()->setText(text);
    sheet->RememberPW()->setValue(remember);
    sheet->PushButton1()->push();
    if (!sheet->isClosed()) sheet->PushButton2()->push();
  };
}
}  // namespace

// Each test builds its own RecordingShells and ScriptedPrompter in local scope, so recorded calls
// and messages never carry over from one test to the next.
class PasswordTest : public QObject {
  Q_OBJECT
  QTemporaryDir home_;

 private slots:
  void initTestCase() {
    // HOME must point at the temporary folder before the main window exists, so that anything it
    // reads or writes under Preferences lands there.
    testfixture::makeHome(home_);
    MainWindow::instance();
  }
  // Clearing mypassword is what makes askForPassword show the sheet in each test, since a known
  // password skips it.
  void init() { testfixture::resetGlobals(); }
  void cleanup() { testfixture::closeOtherWindows(); }

  void sheetOutcomes_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("inSudoers");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("accepted");
    // Holds dollar, quotes, backslash, back quotes, a non-ASCII letter and a trailing blank. It is
    // accepted only if these bytes reach sudo's standard input untouched, which would not hold if
    // it went through a command line.
    const QString right = QStringLiteral("p$a \"b\" \\c `d` é ");
    QTest::newRow("right, with $ quotes backslash back quotes blanks")
        << right << true << QString() << QString() << true;
    QTest::newRow("wrong") << QStringLiteral("nope") << true << kWrongMessage << "Warning" << false;
    QTest::newRow("right, not in sudoers") << right << false << kNoRightsMessage << "Warning" << false;
    // Blanks make a non-empty string, so they pass TestPassword's blank check and are tried by
    // sudo like any other text.
    QTest::newRow("only blanks, validated like any other")
        << QStringLiteral("   ") << true << kWrongMessage << "Warning" << false;
  }
  void sheetOutcomes() {
    QFETCH(QString, typed);
    QFETCH(bool, inSudoers);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(bool, accepted);
    RecordingShells shells;
    // The fake always expects the fixed right password rather than `typed`, so the "wrong" and
    // "only blanks" rows are refused.
    shells.log().answer = fakeSudo(QStringLiteral("p$a \"b\" \\c `d` é ").toUtf8(), inSudoers);
    ScriptedPrompter prompter;
    prompter.modalActions.push_back(typeAndPressOk(typed));

    QCOMPARE(GlobalFunctions::askForPassword(), accepted);

    QCOMPARE(prompter.modalWindowClasses, QStringList{"PasswordSheet"});
    QCOMPARE(GlobalVariables::mypassword, accepted ? typed : QString());
    if (message.isEmpty()) {
      QVERIFY(prompter.messages.isEmpty());
    } else {
      QCOMPARE(prompter.messages.size(), 1);
      QCOMPARE(prompter.messages[0].text, message);
      QCOMPARE(prompter.messages[0].title, title);
      QCOMPARE(prompter.messages[0].code, 48);
    }
    // Forget first, then the check with the password on standard input and nowhere else.
    QCOMPARE(shells.log().commandLines(), (QStringList{"sudo -K", kPrime}));
    // The forget step must run with no input at all, so the password never reaches it.
    QVERIFY(!shells.log().calls[0].hadInput);
    QCOMPARE(shells.log().calls[1].input, typed.toUtf8());
    QCOMPARE(shells.log().calls[1].mode, 0);
  }

  void blankPasswordRunsNothing() {
    RecordingShells shells;
    ScriptedPrompter prompter;
    GlobalVariables::mypassword = QStringLiteral("kept");
    PasswordSheet::instance()->passwordinput()->setText(QString());
    // The blank check comes before any shell is created, so no command runs and the earlier
    // password is kept.
    QVERIFY(!GlobalFunctions::TestPassword());
    QCOMPARE(prompter.messages.size(), 1);
    QCOMPARE(prompter.messages[0].text, kBlankMessage);
    QCOMPARE(prompter.messages[0].title, QString());
    QCOMPARE(prompter.messages[0].code, 48);
    QVERIFY(shells.log().calls.isEmpty());
    QCOMPARE(GlobalVariables::mypassword, QStringLiteral("kept"));
  }

  void wrongThenRightInOneSheet() {
    RecordingShells shells;
    shells.log().answer = fakeSudo("right");
    ScriptedPrompter prompter;
    prompter.modalActions.push_back([](QWidget* w) {
      auto* sheet = qobject_cast<PasswordSheet*>(w);
      sheet->passwordinput()->setText("wrong");
      sheet->PushButton1()->push();
      // A refused password leaves the sheet open, keeps the typed text, and leaves mypassword
      // empty, because TestPassword clears it.
      QVERIFY(!sheet->isClosed());  // a refusal leaves the sheet open with the text
      QCOMPARE(sheet->passwordinput()->text(), QStringLiteral("wrong"));
      QVERIFY(GlobalVariables::mypassword.isEmpty());
      sheet->passwordinput()->setText("right");
      sheet->PushButton1()->push();
    });
    QVERIFY(GlobalFunctions::askForPassword());
    QCOMPARE(GlobalVariables::mypassword, QStringLiteral("right"));
    // Only the wrong attempt produced a message; the accepted one shows none.
    QCOMPARE(prompter.messages.size(), 1);
  }

  void cancelAndCloseLeaveNoPassword_data() {
    QTest::addColumn<bool>("useCloseButton");
    QTest::newRow("Cancel") << false;
    QTest::newRow("close button") << true;
  }
  void cancelAndCloseLeaveNoPassword() {
    QFETCH(bool, useCloseButton);
    RecordingShells shells;
    ScriptedPrompter prompter;
    prompter.modalActions.push_back([useCloseButton](QWidget* w) {
      auto* sheet = qobject_cast<PasswordSheet*>(w);
      sheet->passwordinput()->setText("typed");
      if (useCloseButton)
        sheet->close();
      else
        sheet->PushButton2()->push();
    });
    // Neither Cancel nor the close button runs sudo, and the typed text is never stored as the
    // password.
    QVERIFY(!GlobalFunctions::askForPassword());
    QVERIFY(GlobalVariables::mypassword.isEmpty());
    QVERIFY(shells.log().calls.isEmpty());
  }

  void knownPasswordAsksNothing() {
    ScriptedPrompter prompter;
    GlobalVariables::mypassword = "known";
    // A non-empty mypassword returns true at once: no sheet is shown and WaitForRememberedPassword
    // is not called.
    QVERIFY(GlobalFunctions::askForPassword());
    QVERIFY(prompter.modalWindowClasses.isEmpty());
  }

  void freshSheetEachTime() {
    RecordingShells shells;
    shells.log().answer = fakeSudo("right");
    ScriptedPrompter prompter;
    // The first sheet is refused with Remember ticked and then cancelled, so the second sheet must
    // start with an empty field and Remember unticked.
    prompter.modalActions.push_back(typeAndPressOk("wrong", true));
    prompter.modalActions.push_back([](QWidget* w) {
      auto* sheet = qobject_cast<PasswordSheet*>(w);
      QCOMPARE(sheet->passwordinput()->text(), QString());
      QVERIFY(!sheet->RememberPW()->value());
      QVERIFY(sheet->passwordinput()->password());
      QCOMPARE(sheet->LoginNameScr()->text(), qEnvironmentVariable("USER"));  // no bundle script here
      // A screen reader hears the name as text to read, not as a field to type into.
      QAccessibleInterface* name = QAccessible::queryAccessibleInterface(sheet->LoginNameScr()->widget());
      QVERIFY(name->state().readOnly && !name->state().editable);
      QCOMPARE(name->textInterface()->text(0, name->textInterface()->characterCount()), sheet->LoginNameScr()->text());
      testfixture::grab(sheet, "PasswordSheet");
      sheet->PushButton2()->push();
    });
    GlobalFunctions::askForPassword();
    GlobalFunctions::askForPassword();
    QCOMPARE(prompter.modalWindowClasses.size(), 2);
  }

  void returnPressesOkEscapePressesNothing() {
    RecordingShells shells;
    shells.log().answer = fakeSudo("right");
    ScriptedPrompter prompter;
    prompter.modalActions.push_back([](QWidget* w) {
      auto* sheet = qobject_cast<PasswordSheet*>(w);
      sheet->passwordinput()->setText("right");
      // Escape must not close the sheet; only Return acts, by pressing OK.
      QTest::keyClick(sheet->passwordinput()->widget(), Qt::Key_Escape);
      QVERIFY(!sheet->isClosed());
      QTest::keyClick(sheet->passwordinput()->widget(), Qt::Key_Return);
      if (!sheet->isClosed()) sheet->PushButton2()->push();
    });
    QVERIFY(GlobalFunctions::askForPassword());
  }

  void loneCarriageReturnIsValidatedAtOnce() {
    RecordingShells shells;
    shells.log().answer = fakeSudo("right");
    ScriptedPrompter prompter;
    prompter.modalActions.push_back([](QWidget* w) {
      auto* sheet = qobject_cast<PasswordSheet*>(w);
      sheet->passwordinput()->setText("\r");
      sheet->PushButton2()->push();
    });
    GlobalFunctions::askForPassword();
    // A line end ends the password, so a lone one is the blank password: nothing reaches sudo.
    QCOMPARE(prompter.messages.size(), 2);
    QCOMPARE(prompter.messages[0].text, kBlankMessage);
    QCOMPARE(prompter.messages[1].text, QStringLiteral("User Password Not Correct !\r\rPlease try again."));
    QCOMPARE(prompter.messages[1].title, QStringLiteral("Warning"));
    QVERIFY(shells.log().calls.isEmpty());
  }

  // sudo takes each line it is handed as one more attempt: a pasted "wrong", line end, "right"
  // would pass. Only the first line is ever tried, and accepted only when it is right itself.
  void lineEndEndsThePassword_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("tried");
    QTest::addColumn<bool>("accepted");
    // logic::firstLine cuts at LF, at CR LF and at the Unicode line separator alike, so only
    // "nope" is tried and the "right" after it never reaches sudo.
    QTest::newRow("wrong, LF, right") << QStringLiteral("nope\nright") << QByteArray("nope") << false;
    QTest::newRow("wrong, CR LF, right") << QStringLiteral("nope\r\nright") << QByteArray("nope") << false;
    QTest::newRow("wrong, line separator, right") << QStringLiteral("nope\u2028right") << QByteArray("nope") << false;
    QTest::newRow("right, LF, junk") << QStringLiteral("right\njunk") << QByteArray("right") << true;
  }
  void lineEndEndsThePassword() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, tried);
    QFETCH(bool, accepted);
    RecordingShells shells;
    shells.log().answer = fakeSudo("right");
    ScriptedPrompter prompter;
    prompter.modalActions.push_back(typeAndPressOk(typed));

    QCOMPARE(GlobalFunctions::askForPassword(), accepted);

    QCOMPARE(shells.log().commandLines(), (QStringList{"sudo -K", kPrime}));
    QCOMPARE(shells.log().calls[1].input, tried);
    QCOMPARE(GlobalVariables::mypassword, accepted ? QString::fromUtf8(tried) : QString());
  }

  void rememberWritesFileAndKeychainOnlyWhenTicked_data() {
    QTest::addColumn<bool>("ticked");
    QTest::newRow("ticked") << true;
    QTest::newRow("unticked") << false;
  }
  void rememberWritesFileAndKeychainOnlyWhenTicked() {
    QFETCH(bool, ticked);
    // The file is removed first, so that whether it exists afterwards shows what this run alone
    // did.
    QFile::remove(prefsfile::filePath());
    MemoryKeychain keychain;
    RecordingShells shells;
    shells.log().answer = fakeSudo("s3cret$");
    ScriptedPrompter prompter;
    prompter.modalActions.push_back(typeAndPressOk("s3cret$", ticked));
    QVERIFY(GlobalFunctions::askForPassword());
    QCOMPARE(QFile::exists(prefsfile::filePath()), ticked);
    QCOMPARE(keychain.items.size(), ticked ? 1 : 0);
    if (ticked) {
      QFile file(prefsfile::filePath());
      QVERIFY(file.open(QIODevice::ReadOnly));
      // The remembered password goes into the keychain; the preferences file must not contain its
      // text.
      QVERIFY(!file.readAll().contains("s3cret"));
    }
  }

  void silentRevalidation_data() {
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("right") << "right$" << true;
    QTest::newRow("wrong") << "stale" << false;
    // TestPassword1 has no blank check, so even an empty password runs "sudo -K" and the check,
    // and hadInput is still true.
    QTest::newRow("empty is run through sudo too") << "" << false;
  }
  void silentRevalidation() {
    QFETCH(QString, remembered);
    QFETCH(bool, accepted);
    RecordingShells shells;
    shells.log().answer = fakeSudo("right$");
    ScriptedPrompter prompter;
    GlobalVariables::mypassword = remembered;
    QCOMPARE(GlobalFunctions::TestPassword1(), accepted);
    QCOMPARE(GlobalVariables::mypassword, accepted ? remembered : QString());
    QVERIFY(prompter.messages.isEmpty());
    QCOMPARE(shells.log().commandLines(), (QStringList{"sudo -K", kPrime}));
    QCOMPARE(shells.log().calls[1].input, remembered.toUtf8());
    QVERIFY(shells.log().calls[1].hadInput);
  }

  void primeAndForgetOnTheSharedShell() {
    RecordingShells shells;
    GlobalVariables::Terminal = platform::newShell();
    GlobalVariables::Terminal->setMode(2);
    GlobalVariables::mypassword = QStringLiteral("pw $HOME \"x\"");
    // PrimeSudo sends the password on the shared Terminal and keeps its mode; ForgetSudo is then
    // called with its default for waiting.
    GlobalFunctions::PrimeSudo();
    GlobalFunctions::ForgetSudo(*GlobalVariables::Terminal);
    QCOMPARE(shells.log().commandLines(), (QStringList{kPrime, "sudo -K"}));
    QCOMPARE(shells.log().calls[0].input, QByteArray("pw $HOME \"x\""));
    QCOMPARE(shells.log().calls[0].mode, 2);
    QVERIFY(!shells.log().calls[1].hadInput);
    // Forgetting sudo's credential does not touch the stored password; only a refused check clears
    // it.
    QCOMPARE(GlobalVariables::mypassword, QStringLiteral("pw $HOME \"x\""));  // the -K step leaves it
  }

  void passwordNeeded_data() {
    QTest::addColumn<QStringList>("tasks");
    QTest::addColumn<bool>("needed");
    // The check finds a task through CheckIfSelected, and here the task list is set directly in
    // TakenLijst. An empty list needs no password, and a task listed twice counts just once.
    QTest::newRow("empty") << QStringList{} << false;
    QTest::newRow("menu-bar colour") << QStringList{"CBShowQuit", "PMMenuBarColor"} << true;
    QTest::newRow("spotlight twice") << QStringList{"CBDisableSpotlightIndexing", "CBDisableSpotlightIndexing"} << true;
    QTest::newRow("both") << QStringList{"CBDisableSpotlightIndexing", "PMMenuBarColor"} << true;
    QTest::newRow("neither") << QStringList{"CBShowQuit", "PMEffect"} << false;
  }
  void passwordNeeded() {
    QFETCH(QStringList, tasks);
    QFETCH(bool, needed);
    GlobalVariables::TakenLijst = tasks;
    QCOMPARE(GlobalFunctions::CheckIfPasswordNeeded(), needed);
  }
};

QTEST_MAIN(PasswordTest)
#include "tst_password.moc"
