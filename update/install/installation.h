#pragma once
// Handing the unpacked update to the bundle's install script, and starting the new version.
#include <QString>

namespace update::install {

// Runs the bundle's "VidodOzozHelper.scpt" with the three bundle places (each as a shell
// word) and returns its answer. Throws std::exception when the script cannot be found or run.
QString runInstallScript(const QString& currentBundle, const QString& trashTarget, const QString& newBundle);

// Ends the running application (by its own name) and opens the bundle as a new instance,
// waiting with the event loop running while the command line works.
void relaunch(const QString& applicationName, const QString& bundleShellPath);

}  // namespace update::install
