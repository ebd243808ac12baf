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

#include <QDir>
#include <QFileInfo>

namespace GlobalFunctions {

namespace {
QString backupFolder() { return platform::folders::userLibrary() + QLatin1String(logic::backup::kFolderInLibrary); }
QString stagingFolder() { return platform::folders::userLibrary() + QLatin1String(logic::backup::kStagingInLibrary); }
}  // namespace

bool backupComplete() { return QFileInfo::exists(backupFolder() + '/' + QLatin1String(logic::backup::kCompleteMark)); }

bool firstLaunchDealtWith() {
  const QFileInfo folder(backupFolder());
  if (!folder.exists()) return false;
  // Hidden files (the Finder's own) do not count as copies.
  return backupComplete() || QDir(folder.filePath()).entryList(QDir::Files).isEmpty();
}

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
  if (failed.isEmpty() && QFileInfo(stagingFolder()).isDir()) {
    platform::RunAndWait(*shell, markCompleteCommand(L), -1);
    // What an interrupted backup of an earlier version left gives way to the whole one.
    if (QFileInfo::exists(backupFolder())) platform::RunAndWait(*shell, removeFolderCommand(L), -1);
    platform::RunAndWait(*shell, moveIntoPlaceCommand(L), -1);
  }
  if (!backupComplete()) {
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
