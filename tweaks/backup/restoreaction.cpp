// The Restore section's "Apply": restore from the backup, remove it, or return the tweaks to
// the system defaults.
#include "tweaks/backup/backup.h"

#include "app/globalvariables.h"
#include "app/mainwindowaccess.h"
#include "app/services.h"
#include "kit/kit.h"
#include "logic/backup/backupcommands.h"
#include "logic/shellwords.h"
#include "platform/events.h"
#include "platform/folders.h"
#include "platform/prompts.h"
#include "platform/shell.h"
#include "privileged/closeappsheet.h"
#include "privileged/globalfunctions.h"
#include "privileged/msgboxrestart.h"
#include "privileged/progresssheet.h"
#include "tweaks/reading/readingwalker.h"

#include <QFileInfo>

namespace GlobalFunctions {

namespace {
using namespace logic::backup;

void showProgress(const QString& text) {
  ProgressSheet* sheet = ProgressSheet::instance();
  sheet->ProgressBar1()->setMaximum(0);
  sheet->Progresstext()->setText(text);
  platform::prompter().showWithin(sheet, app::mainWindow());
}

bool selected(const char* radio) {
  const auto* button = app::mainWindow()->find<kit::RadioButton>(QLatin1String(radio));
  return button && button->value();
}

// Returns whether the computer should be restarted; false also when the user stopped it, and
// when a file of the backup was not copied back (`notRestored` then names them).
bool restoreFromBackup(platform::Shell& shell, const QString& L, bool& ended, QStringList& notRestored) {
  const QString folder = platform::folders::userLibrary() + QLatin1String(kFolderInLibrary) + '/';
  // The copy of the Dock's preferences is the sign of a backup, whichever version made it.
  if (!QFileInfo::exists(folder + QLatin1String(kBackupSign))) {
    platform::MsgBox(QStringLiteral("There are no backup files found.") + "\r\r" +
                     QStringLiteral("To create backup files please quit Velmora and restart."));
    ended = true;
    return false;
  }
  platform::prompter().showModalWithin(CLoseAppSheet::instance(), app::mainWindow());
  // The question may have outlasted sudo's credential.
  if (!GlobalVariables::ContinueScripts || !RenewRights()) {
    ended = true;
    return false;
  }
  showProgress(QStringLiteral("Restoring Settings.."));
  for (const QString& file : restoredFiles()) {
    platform::RunAndWait(shell, restoreCopyCommand(L, file), -1);
    // A file the backup does not hold (the user never had it) has nothing to restore.
    if (shell.errorCode() != 0 && QFileInfo::exists(folder + file)) notRestored << file;
  }
  GlobalVariables::CheckOnlyFirstTime = false;
  return notRestored.isEmpty();
}

void removeBackup(platform::Shell& shell, const QString& L) {
  showProgress(QStringLiteral("Removing Backup Files.."));
  platform::RunAndWait(shell, removeFolderCommand(L), -1);
  app::mainWindow()
      ->find<kit::RadioButton>(QStringLiteral("RBRestoreBackup"))
      ->setCaption(QStringLiteral("Restore From First Backup"));
}

void restoreToSystemDefaults() {
  showProgress(QStringLiteral("Restoring Settings To System Defaults.."));
  // The controls must show the system's values before they are reset: otherwise only the few
  // whose built-in value differs from the default would be marked, and nothing else written.
  // The reading keeps this sheet up and empties the task list; the user's changes not yet
  // applied are put back, so that the writer still writes them.
  if (!GlobalVariables::CheckOnlyFirstTime) {
    const auto pending = tweaks::reading::pendingChanges(*app::mainWindow());
    callService(services().Checkprefvalues);
    tweaks::reading::putBack(*app::mainWindow(), pending);
  }
  tweaks::setRestoreDefaults();
  callService(services().WriteValues);
}
}  // namespace

void RestoreSectionApply() {
  if (!askForPassword()) return;
  GlobalVariables::Terminal->setMode(platform::Shell::Interactive);
  PrimeSudo();
  auto shell = platform::newShell();
  bool restartNeeded = false;
  const QString L = logic::shellPath(platform::folders::userLibrary());
  shell->setMode(platform::Shell::Interactive);

  QStringList notRestored;
  if (selected("RBRestoreBackup")) {
    bool ended = false;
    restartNeeded = restoreFromBackup(*shell, L, ended, notRestored);
    if (ended) {
      ForgetSudo(*shell);
      return;
    }
  } else if (selected("RBRemoveBackup")) {
    removeBackup(*shell, L);
  } else if (selected("RBRestoreDefaults")) {
    restoreToSystemDefaults();
  }
  // Administrator rights never outlive the run.
  ForgetSudo(*shell);
  if (ProgressSheet* sheet = ProgressSheet::instance(); sheet->isVisible()) sheet->close();
  if (!notRestored.isEmpty())
    platform::MsgBox(QStringLiteral("These preference files could not be restored:") + "\r\r" +
                         notRestored.join(QStringLiteral(", ")),
                     platform::MsgBoxCode::CautionIcon, QStringLiteral("Warning"));
  if (restartNeeded) platform::prompter().showModalWithin(MsgboxRestart::instance(), app::mainWindow());
}

}  // namespace GlobalFunctions
