// Before a job changes a setting of Safari, Mail or iTunes: ask once whether to quit it now.
#include "privileged/globalfunctions.h"

#include "app/globalvariables.h"
#include "platform/prompts.h"

namespace GlobalFunctions {

namespace {

struct RunningAppCheck {
  bool* askedFlag;
  const char* searchText;  // any letter case, anywhere in the process listing
  const char* firstLine;
  const char* secondLine;
  const char* killCommand;
};

bool checkIfRunning(const RunningAppCheck& app) {
  if (*app.askedFlag) return false;
  bool leftRunning = false;
  auto shell = platform::newShell();
  shell->setMode(platform::Shell::Interactive);
  RunAndWait(*shell, QStringLiteral("ps -x"), -1);
  (void)shell->errorCode();
  const QString listing = shell->readAll();
  if (listing.contains(QString::fromLatin1(app.searchText), Qt::CaseInsensitive)) {
    const QString question = QString::fromLatin1(app.firstLine) + '\r' + QString::fromLatin1(app.secondLine);
    const int answer = platform::MsgBox(question, platform::MsgBoxCode::QuestionIcon | platform::MsgBoxCode::YesNo,
                                        QStringLiteral("Warning"));
    if (answer == platform::MsgBoxAnswer::Yes) {
      RunAndWait(*shell, QString::fromLatin1(app.killCommand), -1);
      (void)shell->errorCode();
    } else {
      leftRunning = true;
    }
    // The job that asked goes on with its privileged commands: the answer may have come after
    // sudo's credential lapsed.
    if (!GlobalVariables::mypassword.isEmpty()) PrimeSudo();
  }
  *app.askedFlag = true;
  return leftRunning;
}

}  // namespace

bool CheckIfSafariIsRunning() {
  return checkIfRunning({&GlobalVariables::CheckSafariOnes, "Safari",
                         "This Safari tweak will take effect on next launch.", "Do you want to quit Safari now?",
                         "killall Safari"});
}

bool CheckIfMailIsRunning() {
  return checkIfRunning({&GlobalVariables::CheckMailOnes, "Mail", "This Mail tweak will take effect on next launch.",
                         "Do you want to quit Mail now?", "killall Mail"});
}

bool CheckIfitunesIsRunning() {
  // The blank after the name: "iTunes" followed by a dot, slash or letter alone does not count.
  return checkIfRunning({&GlobalVariables::CheckitunesOnes, "iTunes ",
                         "This iTunes tweak will take effect on next launch.", "Do you want to quit iTunes now?",
                         "killall iTunes"});
}

}  // namespace GlobalFunctions
