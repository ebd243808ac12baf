// Handing the administrator password to sudo, and deciding about it.
#include "privileged/globalfunctions.h"

#include "app/globalvariables.h"
#include "app/mainwindowaccess.h"
#include "logic/lines.h"
#include "privileged/passwordsheet.h"
#include "platform/prompts.h"

namespace GlobalFunctions {

namespace {
const QString kPrimeCommand = QStringLiteral("sudo -S /usr/bin/true");
const QString kForgetCommand = QStringLiteral("sudo -K");

// Runs the authenticating command with the password, one line end and the end of input as its
// standard input. sudo takes every line as one more attempt, so only the first line is ever
// handed over. The byte copy is wiped afterwards so it does not linger in memory.
void startWithPassword(platform::Shell& shell) {
  QByteArray secret = logic::firstLine(GlobalVariables::mypassword).toUtf8();
  shell.executeWithInput(kPrimeCommand, secret);
  secret.fill('\0');
}

// Creates the shell a validation runs on alone, after sudo has forgotten any credential:
// without that step a credential still cached would let any text pass.
std::unique_ptr<platform::Shell> freshValidationShell(bool processEvents) {
  auto shell = platform::newShell();
  shell->setMode(platform::Shell::Synchronous);
  if (processEvents) {
    RunAndWait(*shell, kForgetCommand, -1);
  } else {
    shell->execute(kForgetCommand);
    shell->waitForEnd();
  }
  return shell;
}
}  // namespace

void PrimeSudo(int eventWait) {
  platform::Shell& shell = *GlobalVariables::Terminal;
  startWithPassword(shell);
  platform::waitWhileRunning(shell, eventWait);
}

void ForgetSudo(platform::Shell& shell, bool wait) {
  if (wait)
    RunAndWait(shell, kForgetCommand, -1);
  else
    shell.execute(kForgetCommand);
}

bool TestPassword() {
  // A pasted line end ends the password: what follows it is never tried.
  const QString typed = logic::firstLine(PasswordSheet::instance()->passwordinput()->text());
  if (typed.isEmpty()) {
    platform::MsgBox(QStringLiteral("For security reasons Velmora does not support blank admin passwords.") + "\r\r" +
                         QStringLiteral("Please change your Administration Password!"),
                     platform::MsgBoxCode::CautionIcon, QString());
    return false;
  }
  auto shell = freshValidationShell(true);
  GlobalVariables::mypassword = typed;
  shell->setMode(platform::Shell::Synchronous);
  startWithPassword(*shell);
  platform::waitWhileRunning(*shell, -1);
  const QString output = shell->readAll();
  if (shell->errorCode() == 0) return true;

  const QString message =
      output.contains(QStringLiteral("sudoers"), Qt::CaseInsensitive)
          ? QStringLiteral("You do not have Administration Rights !")
          : QStringLiteral("User password not correct !") + "\r\r" + QStringLiteral("Please try again.");
  platform::MsgBox(message, platform::MsgBoxCode::CautionIcon, QStringLiteral("Warning"));
  GlobalVariables::mypassword.clear();
  return false;
}

bool TestPassword1() {
  auto shell = freshValidationShell(false);
  shell->setMode(platform::Shell::Synchronous);
  startWithPassword(*shell);
  shell->waitForEnd();
  (void)shell->readAll();
  if (shell->errorCode() == 0) return true;
  GlobalVariables::mypassword.clear();
  return false;
}

bool CheckIfPasswordNeeded() {
  // The names come from the controls themselves, as they stand at the time of the call.
  // A control not built (yet) is asked about under the name it will carry.
  const kit::Window* window = app::mainWindow();
  auto nameOf = [window](const QString& name) {
    const kit::Control* control = window ? window->control(name) : nullptr;
    return control ? control->name() : name;
  };
  if (CheckIfSelected(nameOf(QStringLiteral("PMMenuBarColor")))) return true;
  return CheckIfSelected(nameOf(QStringLiteral("CBDisableSpotlightIndexing")));
}

bool askForPassword() {
  // A remembered password still on its way from the keychain is not asked for again.
  if (GlobalVariables::mypassword.isEmpty()) WaitForRememberedPassword();
  if (GlobalVariables::mypassword.isEmpty()) {
    platform::prompter().showModalWithin(PasswordSheet::instance(), app::mainWindow());
    platform::processEvents(-1);  // what App().DoEvents(-1) does
  }
  return !GlobalVariables::mypassword.isEmpty();
}

}  // namespace GlobalFunctions
