// "Apply" and a fresh reading inside the simulated Mac: every state the writer's table gives
// (writingsimtable.h), the other state of every check box, and a few more states read back
// into their controls. The states are applied in rounds, many settings with one "Apply" and one
// reading each.
#include "app/globalvariables.h"
#include "app/services.h"
#include "mainwindow/mainwindow.h"
#include "platform/testing/scriptedprompter.h"
#include "tweaks/reading/checkprefvalues.h"
#include "tweaks/writing/tests/tweakcontrols.h"
#include "tweaks/writing/tests/writingsimtable.h"

#include <QMap>
#include <QTest>

using namespace writingsim;
using writertest::w;

namespace {

// One state given to one control and expected back from a fresh reading.
struct Case {
  QString control;
  QString state;
};

// States the table does not give that must read back too: the other effects and menu-bar
// colours, a capture name holding "default", the recent-items limit and the boxes cleared.
const Case kAlsoReadBack[] = {
    {"PMEffect", "0"},
    {"PMEffect", "1"},
    {"PMMenuBarColor", "0"},
    {"PMMenuBarColor", "1"},
    {"EFScrCaptureFile", "My default shot"},
    {"EFNumberRecentItems", "0"},
    {"EFNumberRecentItems", "10"},
    {"CBDisableRecentItems", "0"},
    {"CBHiddenLibrary", "0"},
    {"CBNotificationsONOFF", "0"},
};

// The states that are applied but cannot read back as they were given, and why.
struct NoReadBack {
  const char* control;
  const char* state;
  const char* reason;
};
const NoReadBack kNoReadBack[] = {
    // "Genie" is stored by deleting the effect; the reading of a missing effect leaves the menu
    // on whatever it showed.
    {"PMEffect", "0", "Genie is stored as a deleted key, and a missing key leaves the menu as it is"},
    // The folder is stored with a closing "/", and the reading shows it as stored.
    {"EDScrCaptureDir", "/Users/alex/Pictures/Screen Shots", "the capture folder is stored with a closing \"/\""},
};

bool readsBack(const Case& c) {
  for (const NoReadBack& n : kNoReadBack)
    if (c.control == n.control && c.state == n.state) return false;
  return true;
}

// The box and its number field write one key; they never share a round.
QString keyOf(const QString& control) {
  return control == "EFNumberRecentItems" ? QStringLiteral("CBDisableRecentItems") : control;
}

// Every case in the order it is applied: the extra states, then the other state of each box,
// then the table's own states, so that the system ends as the table left it.
QList<Case> cases() {
  QList<Case> all;
  for (const Case& c : kAlsoReadBack) all << c;
  auto has = [&all](const QString& control, const QString& state) {
    for (const Case& c : all)
      if (c.control == control && c.state == state) return true;
    return false;
  };
  for (const Setting& s : kSettings) {
    const QString name = QString::fromLatin1(s.control);
    const QString other = QString::fromLatin1(s.state) == "1" ? "0" : "1";
    if (writertest::isBox(name) && !has(name, other)) all << Case{name, other};
  }
  for (const Setting& s : kSettings) all << Case{QString::fromLatin1(s.control), QString::fromUtf8(s.state)};
  return all;
}

// The cases in rounds: each control's (and key's) cases in their order, one per round.
QList<QList<Case>> rounds() {
  QList<QList<Case>> result;
  QMap<QString, int> next;
  for (const Case& c : cases()) {
    const int round = next.value(keyOf(c.control), 0);
    next[keyOf(c.control)] = round + 1;
    if (result.size() <= round) result.resize(round + 1);
    result[round] << c;
  }
  return result;
}

}  // namespace

class RoundTripSimTest : public SimCase {
  Q_OBJECT

 private slots:
  // After "Apply", a fresh reading shows each control the state it was given, though the
  // control was moved elsewhere before the reading; a text shows as given, without a line end.
  void eachSettingReadsBack_data() {
    QTest::addColumn<int>("round");
    const auto all = rounds();
    for (int i = 0; i < all.size(); ++i) QTest::addRow("round %d, %d settings", i + 1, int(all[i].size())) << i;
  }
  void eachSettingReadsBack() {
    QFETCH(int, round);
    const QList<Case> batch = rounds().at(round);
    GlobalVariables::TakenLijst.clear();
    for (const Case& c : batch) give(c.control, c.state);
    apply();
    QVERIFY(GlobalVariables::TakenLijst.isEmpty());
    for (const Case& c : batch) writertest::setState(c.control, writertest::otherThan(c.control, c.state));

    GlobalVariables::CheckOnlyFirstTime = false;
    GlobalFunctions::Checkprefvalues();
    QStringList wrong;
    for (const Case& c : batch)
      if (readsBack(c) && writertest::stateOf(c.control) != c.state)
        wrong << QStringLiteral("%1 given \"%2\" shows \"%3\"").arg(c.control, c.state, writertest::stateOf(c.control));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    QVERIFY(GlobalVariables::TakenLijst.isEmpty());
  }
};

QTEST_MAIN(RoundTripSimTest)
#include "tst_roundtrip_sim.moc"
