/*
 * Locates scripts in the bundle's Resources folder and runs them through platform::runScriptFile,
 * passing the parameters on. getusername returns the script's result; Shutdown and Reboot discard
 * it.
 */
#include "app/bundlescripts.h"

#include "platform/folders.h"
#include "platform/scripts.h"

namespace bundlescripts {

QString scriptPath(const QString& fileName) {
  const QString resources = platform::folders::bundleResources();
  // Without this check an empty folder path would give "/getusername.scpt", a path at the
  // filesystem root.
  if (resources.isEmpty()) throw NilObjectError("the application bundle has no Resources folder");
  return resources + '/' + fileName;
}

QString getusername(const QStringList& parameters) {
  return platform::runScriptFile(scriptPath("getusername.scpt"), parameters);
}

void Shutdown(const QStringList& parameters) { platform::runScriptFile(scriptPath("Shutdown.scpt"), parameters); }

void Reboot(const QStringList& parameters) { platform::runScriptFile(scriptPath("Reboot.scpt"), parameters); }

}  // namespace bundlescripts
