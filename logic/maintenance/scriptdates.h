#pragma once
// The dates the Maintenance and Restore sections show: when each periodic script last ran (the
// modification date of its log) and when the backup was made (that of its Dock copy).
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>

namespace logic::maintenance {

struct DatedControl {
  QString file;     // an absolute path, or one below the user's Library folder
  bool inLibrary;   // `file` is below the user's Library folder
  QString control;  // the main window's control that shows the date
  bool isBackup;    // the caption of the backup's radio button, not a last-run label
};

// The folder whose absence means that no date is shown at all.
QString logFolder();
// In the order the dates are taken.
const QList<DatedControl>& datedControls();

// "Last Run: ", the long date, two blanks and the short time of `modified`.
QString lastRunText(const QDateTime& modified, const QLocale& locale);
// "Restore From First Backup (", the long date of `modified` and ")".
QString backupCaption(const QDateTime& modified, const QLocale& locale);
// The text `entry`'s control shows for a file modified at `modified`.
QString dateText(const DatedControl& entry, const QDateTime& modified, const QLocale& locale);

}  // namespace logic::maintenance
