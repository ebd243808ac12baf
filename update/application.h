#pragma once
// What the updater knows of the running application: its name (which picks its entry in the
// feed and names the updater's preference file), its version and its icon.
#include <QPixmap>
#include <QString>

#include "logic/update/versions.h"

namespace update {

struct RunningApplication {
  QString name;
  logic::update::RunningVersion version;
};

// The display name of the running executable with every ".debug" removed (letter case
// ignored), and the product's version.
RunningApplication runningApplication();
// Makes runningApplication() answer `app` (tests); nullptr-like reset with resetRunningApplication.
void setRunningApplication(const RunningApplication& app);
void resetRunningApplication();

// The application's icon, 64 pixels wide; empty when there is none.
QPixmap applicationIcon();

}  // namespace update
