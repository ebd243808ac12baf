#include "logic/maintenance/scriptdates.h"

namespace logic::maintenance {

QString logFolder() { return QStringLiteral("/var/log/"); }

const QList<DatedControl>& datedControls() {
  static const QList<DatedControl> table{
      {QStringLiteral("/var/log/daily.out"), false, QStringLiteral("DailyScriptTxt"), false},
      {QStringLiteral("/var/log/weekly.out"), false, QStringLiteral("WeeklyScriptTxt"), false},
      {QStringLiteral("/var/log/monthly.out"), false, QStringLiteral("MonthlyScriptTxt"), false},
      {QStringLiteral("/Application Support/Velmora/com.apple.dock.plist"), true, QStringLiteral("RBRestoreBackup"),
       true},
  };
  return table;
}

QString lastRunText(const QDateTime& modified, const QLocale& locale) {
  return QStringLiteral("Last Run: ") + locale.toString(modified.date(), QLocale::LongFormat) + QStringLiteral("  ") +
         locale.toString(modified.time(), QLocale::ShortFormat);
}

QString backupCaption(const QDateTime& modified, const QLocale& locale) {
  return QStringLiteral("Restore From First Backup (") + locale.toString(modified.date(), QLocale::LongFormat) +
         QLatin1Char(')');
}

QString dateText(const DatedControl& entry, const QDateTime& modified, const QLocale& locale) {
  return entry.isBackup ? backupCaption(modified, locale) : lastRunText(modified, locale);
}

}  // namespace logic::maintenance
