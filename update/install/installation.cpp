/*
 * Wraps two platform steps of installing: running the bundle's install script on the current
 * bundle, its trash target and the new bundle, and relaunching through a shell in asynchronous
 * mode.
 */
#include "update/install/installation.h"

#include "app/bundlescripts.h"
#include "logic/update/install/installrules.h"
#include "platform/events.h"
#include "platform/folders.h"
#include "platform/scripts.h"
#include "platform/shell.h"

namespace update::install {

using platform::folders::shellPath;

QString runInstallScript(const QString& currentBundle, const QString& trashTarget, const QString& newBundle) {
  // The arguments keep the parameter order: current bundle, trash target, new bundle.
  return platform::runScriptFile(bundlescripts::scriptPath(QStringLiteral("VidodOzozHelper.scpt")),
                                 {shellPath(currentBundle), shellPath(trashTarget), shellPath(newBundle)});
}

void relaunch(const QString& applicationName, const QString& bundleShellPath) {
  const std::unique_ptr<platform::Shell> shell = platform::newShell();
  shell->setMode(platform::Shell::Asynchronous);
  platform::RunAndWait(*shell, logic::update::install::relaunchCommand(applicationName, bundleShellPath));
}

}  // namespace update::install
