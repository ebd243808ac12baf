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
}  // namespace

bool BackupFiles() {
  using namespace logic::backup;
  if (!askForPassword()) return false;
  GlobalVariables::Terminal->setMode(platform::Shell::Interactive);
  PrimeSudo();

  auto shell = platform::newShell();
  const QString library = platform::folders::userLibrary();
  const QString L = logic::shellPath(library);
  if (QFileInfo::exists(backupFolder())) return false;
  shell->setMode(platform::Shell::Interactive);

  platform::RunAndWait(*shell, makeFolderCommand(L), -1);
  // A file the user never had is nothing to back up; one that is there and was not copied
  // leaves no backup at all, since a partial one would later restore a mix of old and new.
  QString failed;
  for (const QString& file : backedUpFiles()) {
    const QString source = library + QStringLiteral("/Preferences/") + file;
    if (!QFileInfo::exists(source)) continue;
    platform::RunAndWait(*shell, backupCopyCommand(L, file), -1);
    if (shell->errorCode() != 0 || !QFileInfo(backupFolder() + '/' + file).isFile()) {
      failed = file;
      break;
    }
  }
  if (!failed.isEmpty() || !QFileInfo(backupFolder()).isDir()) {
    platform::RunAndWait(*shell, removeFolderCommand(L), -1);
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
