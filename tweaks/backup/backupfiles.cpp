// The first-launch backup of the preference files.
#include "tweaks/backup/backup.h"

#include "app/globalvariables.h"
#include "logic/backup/backupcommands.h"
#include "logic/shellwords.h"
#include "platform/events.h"
#include "platform/folders.h"
#include "platform/prompts.h"
#include "platform/shell.h"
#include "privileged/globalfunctions.h"

#include <QFileInfo>

namespace GlobalFunctions {

namespace {
QString backupFolder() { return platform::folders::userLibrary() + QLatin1String(logic::backup::kFolderInLibrary); }
QString stagingFolder() { return platform::folders::userLibrary() + QLatin1String(logic::backup::kStagingInLibrary); }
}  // namespace

bool firstLaunchDealtWith() { return QFileInfo::exists(backupFolder()); }

bool BackupFiles() {
  using namespace logic::backup;
  if (!askForPassword()) return false;
  GlobalVariables::Terminal->setMode(platform::Shell::Interactive);
  PrimeSudo();

  auto shell = platform::newShell();
  const QString library = platform::folders::userLibrary();
  const QString L = logic::shellPath(library);
  if (firstLaunchDealtWith()) return false;
  shell->setMode(platform::Shell::Interactive);

  // The copies are gathered in a private folder; the backup folder appears only whole.
  platform::RunAndWait(*shell, clearStagingCommand(L), -1);
  platform::RunAndWait(*shell, makeStagingCommand(L), -1);
  // A file the user never had is nothing to back up; one that is there and was not copied
  // leaves no backup at all, since a partial one would later restore a mix of old and new.
  QString failed;
  for (const QString& file : backedUpFiles()) {
    if (!QFileInfo(stagingFolder()).isDir()) break;
    if (!QFileInfo::exists(library + QStringLiteral("/Preferences/") + file)) continue;
    platform::RunAndWait(*shell, stagingCopyCommand(L, file), -1);
    if (shell->errorCode() != 0 || !QFileInfo(stagingFolder() + '/' + file).isFile()) {
      failed = file;
      break;
    }
  }
  // A backup folder that came into being meanwhile is kept as it is (a backup, or "Do Not Ask
  // Again"): the move would only put this one inside it.
  if (failed.isEmpty() && QFileInfo(stagingFolder()).isDir() && !QFileInfo::exists(backupFolder())) {
    platform::RunAndWait(*shell, markCompleteCommand(L), -1);
    platform::RunAndWait(*shell, moveIntoPlaceCommand(L), -1);
  }
  // The mark, written last into the private folder, shows that all of it reached its place.
  if (!QFileInfo::exists(backupFolder() + '/' + QLatin1String(kCompleteMark))) {
    platform::RunAndWait(*shell, clearStagingCommand(L), -1);
    ForgetSudo(*shell);
    platform::MsgBox(QStringLiteral("The backup of the preference files could not be made.") + "\r\r" +
                     (failed.isEmpty() ? QStringLiteral("The backup folder could not be created.")
                                       : failed + QStringLiteral(" could not be copied.")));
    return false;
  }
  // Waited for: a "sudo -K" still on its way could otherwise drop the rights the next job has
  // just been given.
  ForgetSudo(*shell);
  return true;
}

}  // namespace GlobalFunctions
