// The last-run dates of the periodic scripts and the date of the backup, from the modification
// dates of their files. Each date is taken on its own: one that cannot be read leaves its
// control as it was, and the next is taken.
#include "maintenance/run/maintenancerun.h"

#include "logic/maintenance/scriptdates.h"
#include "mainwindow/mainwindow.h"
#include "platform/fileroots.h"
#include "platform/folders.h"

#include <QFileInfo>
#include <QLocale>

namespace maintenance {

namespace {

void showDate(const logic::maintenance::DatedControl& entry, const QString& libraryShellPath) {
  const QString path = entry.inLibrary ? platform::folders::fromShellPath(libraryShellPath + entry.file)
                                       : platform::seam<platform::FileRoots>().local(entry.file);
  const QFileInfo file(path);
  if (!file.exists()) return;
  const QDateTime modified = file.lastModified();
  if (!modified.isValid()) return;
  const QString text = logic::maintenance::dateText(entry, modified, QLocale::system());
  MainWindow* window = MainWindow::instance();
  if (entry.isBackup) {
    if (auto* radio = window->control<kit::RadioButton>(qPrintable(entry.control))) radio->setCaption(text);
  } else if (auto* label = window->control<kit::Label>(qPrintable(entry.control))) {
    label->setText(text);
  }
}

}  // namespace

void GetScriptDates() {
  const QString libraryShellPath = platform::folders::shellPath(platform::folders::userLibrary());
  if (!QFileInfo::exists(platform::seam<platform::FileRoots>().local(logic::maintenance::logFolder()))) return;
  for (const auto& entry : logic::maintenance::datedControls()) showDate(entry, libraryShellPath);
}

}  // namespace maintenance
