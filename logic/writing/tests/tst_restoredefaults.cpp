// "Restore to System Defaults" resets the same values as "Default" on every sub-page at once,
// less the boxes it leaves alone.
#include <QTest>

#include "logic/writing/defaultvalues.h"

using namespace logic::writing;

class RestoreDefaultsTest : public QObject {
  Q_OBJECT
 private slots:
  void ninetyOneControlsEachOnce() {
    const QList<DefaultValue> values = restoreDefaultValues();
    QStringList names;
    for (const DefaultValue& v : values) names << v.control;
    QCOMPARE(names.size(), 91);
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 91);
    QVERIFY(names.contains("CBDisableLightSensor"));
    QVERIFY(names.contains("EDScrCaptureDir"));
    for (const char* alone : {"CBQLCopyPaste", "CBRoundedCorners", "cdScrollAnimation", "CBitunesFullWindow",
                              "CBShowRunningApps", "PMScreenScaling", "CBDashBoardDev", "CBNotificationsONOFF"})
      QVERIFY2(!names.contains(alone), alone);
  }

  // The values differ from "unchecked, first item, empty" exactly where the rules say.
  void valuesFollowTheRules() {
    QMap<QString, QString> special;
    for (const DefaultValue& v : restoreDefaultValues()) {
      if (v.kind == ControlKind::CheckBox && v.checked) special[v.control] = "checked";
      if (v.kind == ControlKind::PopupMenu && v.index != 0) special[v.control] = QString::number(v.index);
      if (v.kind == ControlKind::TextField && !v.text.isEmpty()) special[v.control] = v.text;
    }
    const QMap<QString, QString> expected{
        {"CBAutopdf", "checked"},        {"CBitunestracknumber", "checked"}, {"PMMaxLines", "1"},
        {"PMHistorydays", "6"},          {"PMHistoryItems", "14"},           {"PMSheetSpeed", "1"},
        {"EFScrCaptureFile", "Default"}, {"EFNumberRecentItems", "10"},      {"EBTimeMachineMax", "0"},
    };
    QCOMPARE(special, expected);
  }
};

QTEST_GUILESS_MAIN(RestoreDefaultsTest)
#include "tst_restoredefaults.moc"
