// The texts of the last-run labels and of the backup's caption.
#include "logic/maintenance/scriptdates.h"

#include <QTest>

using namespace logic::maintenance;

// The tests run without an application object and hand each function its locale, so the expected
// texts do not hang on the machine's own locale.
class ScriptDatesTest : public QObject {
  Q_OBJECT
 private slots:
  void textsInAFixedLocale() {
    const QDateTime modified(QDate(2014, 10, 12), QTime(3, 15, 42));
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // Nothing after the time: no seconds, no blank.
    QCOMPARE(lastRunText(modified, us), QStringLiteral("Last Run: Sunday, October 12, 2014  3:15 AM"));
    // The caption carries the date alone, without the time, and in the same long date form as the
    // label.
    QCOMPARE(backupCaption(modified, us), QStringLiteral("Restore From First Backup (Sunday, October 12, 2014)"));
  }
  void theUsersLocaleNamesTheDate() {
    const QDateTime modified(QDate(2014, 10, 12), QTime(21, 5));
    const QString german = lastRunText(modified, QLocale(QLocale::German, QLocale::Germany));
    // Only the start is compared, so whatever may follow the time is left free; a failure prints
    // the whole text.
    QVERIFY2(german.startsWith("Last Run: Sonntag, 12. Oktober 2014  21:05"), qPrintable(german));
  }
  void tableNamesTheThreeLogsThenTheBackup() {
    QStringList controls;
    for (const DatedControl& entry : datedControls()) {
      controls << entry.control;
      // Each entry either stands in the library or names a file under the log folder.
      QVERIFY2(entry.inLibrary || entry.file.startsWith(logFolder()), qPrintable(entry.file));
    }
    QCOMPARE(controls, (QStringList{"DailyScriptTxt", "WeeklyScriptTxt", "MonthlyScriptTxt", "RBRestoreBackup"}));
    const QDateTime at(QDate(2014, 1, 2), QTime(10, 0));
    // The last entry, the backup, takes the caption's text and the first, a log, the label's;
    // QLocale::c() keeps the words fixed.
    QVERIFY(dateText(datedControls().last(), at, QLocale::c()).startsWith("Restore From First Backup ("));
    QVERIFY(dateText(datedControls().first(), at, QLocale::c()).startsWith("Last Run: "));
  }
};

QTEST_APPLESS_MAIN(ScriptDatesTest)
#include "tst_scriptdates.moc"
