// The reader's fixed order of 110 steps, and the checks that refuse a broken one at start-up.
#include "logic/reading/readingorder.h"
#include "readingprint.h"

#include <QFile>
#include <QTest>

#include <optional>
#include <tuple>

using namespace logic::reading;

// Registers the step vector as a metatype so that aBrokenOrderIsRefused_data can add it as a data
// column and aBrokenOrderIsRefused can QFETCH it back.
Q_DECLARE_METATYPE(std::vector<logic::reading::ReadingStep>)

namespace {

// The controls in reading order, and the progress values the bar never shows.
const QStringList kOrder = {"CBHidden",
                            "CBDashboard",
                            "PMCrashDialog",
                            "CBSkipVerification",
                            "CBAutoHideDock",
                            "CBHiddenFiles",
                            "CBLockIcons",
                            "CBForeground",
                            "CBDisableAnimateWindow",
                            "CBDisableAnimateSnap",
                            "CBDisableWindowZoom",
                            "CBDisableAppZoom",
                            "CBShowPath",
                            "CBDisableMyiDisk",
                            "CBShowQuit",
                            "PMEffect",
                            "CBAutopdf",
                            "CBDisablecache",
                            "CBBackForward",
                            "PMHistorydays",
                            "PMHistoryItems",
                            "CBShowURL",
                            "CBShowBookmark",
                            "CBClosePages",
                            "CBSingleWindow",
                            "EFLoginMessage",
                            "PMArrows",
                            "CBShowTabbar",
                            "CBAutoOpen",
                            "PMMinFOntSize",
                            "PMHistoryLimit",
                            "CBDebugMenu",
                            "CBTerminalScrollbar",
                            "CBTerminalFocus",
                            "CBMailPlainText",
                            "CBMailDetectors",
                            "PMScrcaptureType",
                            "EDScrCaptureDir",
                            "EFScrCaptureFile",
                            "PMSheetSpeed",
                            "CBPrintHF",
                            "CBDisableSearch",
                            "CBDisableCalc",
                            "CBDisableRecentItems",
                            "EFNumberRecentItems",
                            "CBPrintBackground",
                            "CBShowViewOptions",
                            "CBShowToolbar",
                            "CBBurnDisc",
                            "CBEject",
                            "CBEmptyTrash",
                            "CBPrefs",
                            "PMMaxLines",
                            "CBCreationDSStore",
                            "CBDisableLaunchApp",
                            "CBDisableBounceAlert",
                            "CBDashBoardDev",
                            "CBExpandedSaveDialog",
                            "PMTooltipDelay",
                            "PMAdminInfo",
                            "CBDisableConsole",
                            "CBInputMenu",
                            "CBHideLocalUsers",
                            "CBHideAdminUsers",
                            "CBShowNetworkUsers",
                            "CBDisableRestartButton",
                            "CBDisableShutdownButton",
                            "CBDisableSleepButton",
                            "CBExpandedPrintDialog",
                            "CBitunesshowlinks",
                            "CBitunesinvert",
                            "CBitunesplaying",
                            "CBitunestracknumber",
                            "CBitunesgenre",
                            "CBExcludeShadow",
                            "PMMenuBarColor",
                            "CBDisableSpotlightIndexing",
                            "CBLockDockSize",
                            "CBTimeMachineNewDisk",
                            "EBTimeMachineMax",
                            "CBHelpViewOntop",
                            "CBHelpViewerDebug",
                            "CBTimeMachineNAS",
                            "CBAddEjectButton",
                            "PMScreenScaling",
                            "CBRoundedCorners",
                            "CBSimultaniousrecording",
                            "CBAutoplayX",
                            "CBSubtitles",
                            "CBShowController",
                            "CBViewStacks",
                            "CBStackHighlight",
                            "CBXraymode",
                            "CBForceDictionary",
                            "CBSingleAppMode",
                            "CBCopyEmail",
                            "CBituneshalfstar",
                            "CBHideTitleBar",
                            "CBitunesFullWindow",
                            "CBPrefetchingDNS",
                            "CBHiddenLibrary",
                            "CBDisableAnimationLaunch",
                            "CBDisablePressAndHold",
                            "CBReplyAnimation",
                            "CBShowRunningApps",
                            "CBDisableBouncing",
                            "CBQLCopyPaste",
                            "cdScrollAnimation",
                            "CBAirdropEthernet",
                            "CBNotificationsONOFF"};

// Searches readingOrder() one step at a time for the step that sets this control. It returns
// nullptr when no step sets it, and each caller turns that into a failure with QVERIFY.
const ReadingStep* find(const QString& control) {
  for (const ReadingStep& step : readingOrder())
    if (QString::fromUtf8(step.control) == control) return &step;
  return nullptr;
}

// The steps as written down for the reader (data/reading-steps.txt): progress value, control,
// command line and rule name, in reading order.
struct WrittenStep {
  int progress;
  QString control;
  QString commandLine;
  // Read only by boxFor, both to pick check-box steps and to work out their expected state.
  QString rule;
};
// Parses the written-down file into steps; a missing file stops the whole test run through qFatal,
// not just one test.
QList<WrittenStep> writtenSteps() {
  QList<WrittenStep> steps;
  QFile f(QStringLiteral(READING_TEST_DATA "/reading-steps.txt"));
  if (!f.open(QIODevice::ReadOnly)) qFatal("missing data/reading-steps.txt");
  // Blank lines are dropped and lines starting with '#' are skipped as notes.
  for (const QString& line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
    if (line.startsWith('#')) continue;
    const QStringList fields = line.split('|');
    // Fields are split on '|', so a command line can never contain that character. A short line
    // yields empty strings for its missing fields, and an empty or non-numeric progress becomes 0
    // through toInt, which then fails the comparison.
    steps.append({fields.value(0).toInt(), fields.value(1), fields.value(2), fields.value(3)});
  }
  return steps;
}

// What a check-box rule makes of an output, as its name says: checked (or unchecked) when the
// output's first character is the digit named.
std::optional<bool> boxFor(const QString& rule, const QString& output) {
  // An output counts as a digit only by its first character, so "1\n" starts with 1 and, under
  // CheckedOnZero, gives unchecked. An empty output starts with neither digit. Rules other than
  // the four check-box ones give nullopt for any output, which is how the data function tells
  // check-box steps apart.
  const bool one = output.startsWith('1');
  const bool zero = output.startsWith('0');
  if (rule == "CheckedOnOne") return one;
  if (rule == "CheckedOnZero") return zero;
  if (rule == "UncheckedOnOne") return !one;
  if (rule == "UncheckedOnZero") return !zero;
  return std::nullopt;
}

}  // namespace

// Checks the built reading order against fixed expectations and the written-down data file. It
// also checks that checkedOrder rejects each kind of broken order with the right complaint.
class ReadingOrderTest : public QObject {
  Q_OBJECT

 private slots:
  // Compares the control names against kOrder and the progress values against 3 to 116 without 33,
  // 63, 73 and 112, both in order.
  void theStepsRunInTheFixedOrderWithTheirProgressValues() {
    const std::vector<ReadingStep>& order = readingOrder();
    QStringList controls;
    QList<int> progress;
    for (const ReadingStep& step : order) {
      controls << QString::fromUtf8(step.control);
      progress << step.progress;
    }
    QCOMPARE(controls, kOrder);
    QList<int> expected;
    // 114 values from 3 to 116, less the four left out, gives the 110 steps that
    // everyStepIsAsWrittenDown expects.
    for (int value = 3; value <= 116; ++value)
      if (value != 33 && value != 63 && value != 73 && value != 112) expected << value;
    QCOMPARE(progress, expected);
  }

  // Any command containing "sudo" fails and names its control. The other two commands must appear
  // in exactly this order because mdutil's step, at progress 82, comes before the ls step at 106.
  void onlyTwoStepsRunSomethingOtherThanDefaultsAndNoneUsesSudo() {
    QStringList others;
    for (const ReadingStep& step : readingOrder()) {
      const QString line = QString::fromUtf8(step.commandLine);
      QVERIFY2(!line.contains(QLatin1String("sudo")), step.control);
      if (!line.startsWith(QLatin1String("defaults read "))) others << line;
    }
    QCOMPARE(others, (QStringList{"mdutil -s -a", "ls -lo ~/"}));
  }

  // Every step's progress value, control and command line, letter for letter as written down.
  void everyStepIsAsWrittenDown() {
    const QList<WrittenStep> written = writtenSteps();
    // Guards the file itself, so a truncated or padded file fails here before the step-by-step
    // comparison.
    QCOMPARE(written.size(), 110);
    const auto& order = readingOrder();
    QCOMPARE(int(order.size()), written.size());
    QStringList wrong;
    for (int i = 0; i < written.size(); ++i) {
      const ReadingStep& step = order[size_t(i)];
      // The uid 501 fills the {uid} placeholder, so the written-down line for CBNotificationsONOFF
      // must carry 501.
      const QString actual =
          QStringLiteral("%1|%2|%3").arg(step.progress).arg(QString::fromUtf8(step.control), commandLineFor(step, 501));
      const QString expected =
          QStringLiteral("%1|%2|%3").arg(written[i].progress).arg(written[i].control, written[i].commandLine);
      // Mismatches are gathered rather than failing at the first one, so a single run reports
      // every step that differs.
      if (actual != expected) wrong << "runs " + actual + "\nnot  " + expected;
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
  }

  // Every box read by a check-box rule, with its key holding 1, holding 0, and missing.
  void everyBoxReadsEachValueAndAMissingKey_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("checked");
    QFile f(QStringLiteral(READING_TEST_DATA "/missing-key.txt"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString missing = QString::fromUtf8(f.readAll());
    int boxes = 0;
    for (const WrittenStep& step : writtenSteps()) {
      // An empty output is passed only to learn whether the rule is a check-box rule; its boolean
      // is not used.
      if (!boxFor(step.rule, QString())) continue;
      ++boxes;
      // Three rows per box. The missing-key row uses the output text from missing-key.txt and exit
      // code 1, and every expectation comes from boxFor on the same output, so the exit code never
      // enters the expected state.
      for (const auto& [what, output, code] :
           {std::tuple{"1", QStringLiteral("1\n"), 0}, std::tuple{"0", QStringLiteral("0\n"), 0},
            std::tuple{"missing", missing, 1}})
        QTest::addRow("%s %s", qPrintable(step.control), what)
            << step.control << output << code << *boxFor(step.rule, output);
    }
    // Guards against the data file or the rule names changing so that few or no rows are produced
    // and the data-driven test passes with nothing checked.
    QVERIFY(boxes > 80);
  }
  void everyBoxReadsEachValueAndAMissingKey() {
    QFETCH(QString, control);
    QFETCH(QString, output);
    QFETCH(int, exitCode);
    QFETCH(bool, checked);
    const ReadingStep* step = find(control);
    QVERIFY(step);
    // interpret receives the output together with its exit code, and must give a check reading
    // equal to the expected state.
    QCOMPARE(interpret(*step, {output, exitCode}), Reading::check(checked));
  }

  // Each setting is read from the domain and key that applying it writes.
  void readsWhatIsWritten_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("commandLine");
    QTest::newRow("CBHidden") << "CBHidden"
                              << "defaults read com.apple.Dock showhidden";
    QTest::newRow("CBPrintBackground") << "CBPrintBackground"
                                       << "defaults read com.apple.Safari WebKitShouldPrintBackgroundsPreferenceKey";
    QTest::newRow("CBituneshalfstar") << "CBituneshalfstar"
                                      << "defaults read com.apple.itunes allow-half-stars";
    QTest::newRow("CBitunesFullWindow") << "CBitunesFullWindow"
                                        << "defaults read com.apple.itunes full-window";
    QTest::newRow("CBDisableRecentItems") << "CBDisableRecentItems"
                                          << "defaults read -g NSRecentDocumentsLimit";
    QTest::newRow("PMEffect") << "PMEffect"
                              << "defaults read com.apple.Dock mineffect";
    QTest::newRow("PMArrows") << "PMArrows"
                              << "defaults read -g AppleScrollBarVariant -string";
  }
  void readsWhatIsWritten() {
    QFETCH(QString, control);
    QFETCH(QString, commandLine);
    const ReadingStep* step = find(control);
    QVERIFY(step);
    // Each row compares the full command line, with uid 501, letter for letter.
    QCOMPARE(commandLineFor(*step, 501), commandLine);
  }

  // Uses 502 rather than the 501 used elsewhere, so a uid hard-wired into the command would fail
  // here.
  void theNotificationOverridesAreTheRunningUsers() {
    const ReadingStep* step = find(QStringLiteral("CBNotificationsONOFF"));
    QVERIFY(step);
    QCOMPARE(commandLineFor(*step, 502),
             QStringLiteral("defaults read /private/var/db/launchd.db/com.apple.launchd.peruser.502/overrides.plist"));
  }

  void aBrokenOrderIsRefused_data() {
    QTest::addColumn<std::vector<ReadingStep>>("steps");
    QTest::addColumn<QString>("complaint");
    // Each row copies the good order and breaks exactly one rule, so a refusal can only come from
    // that one change.
    const std::vector<ReadingStep> good = readingOrder();
    auto changed = [&](auto change) {
      std::vector<ReadingStep> steps = good;
      change(steps);
      return steps;
    };
    // Index 10 holds progress 13 and index 9 holds 12, so this row makes 12 appear twice.
    QTest::newRow("progress taken twice")
        << changed([](auto& s) { s[10].progress = s[9].progress; }) << "two reading steps at progress";
    QTest::newRow("control read twice") << changed([](auto& s) { s[10].control = s[9].control; })
                                        << "two reading steps set";
    // Index 40 is CBPrintHF at progress 44, so erasing it leaves 44 with no step.
    QTest::newRow("a progress value missing")
        << changed([](auto& s) { s.erase(s.begin() + 40); }) << "no reading step at progress";
    // Index 30 is PMHistoryLimit at progress 34, so the left-out value 33 is now used.
    QTest::newRow("a left-out value used")
        << changed([](auto& s) { s[30].progress = 33; }) << "progress 33 is left out";
    // Dropping the last step, CBNotificationsONOFF at 116, makes the order end at 115.
    QTest::newRow("ending early") << changed([](auto& s) { s.pop_back(); }) << "end at progress 115";
    // Index 2 is PMCrashDialog, a prefix pop-up, and index 19 is PMHistorydays, a number pop-up.
    QTest::newRow("a pop-up without tests") << changed([](auto& s) { s[2].data.tests.clear(); }) << "has no tests";
    QTest::newRow("a number pop-up without mapping")
        << changed([](auto& s) { s[19].data.numbers.clear(); }) << "maps no numbers";
    // The last step is CBNotificationsONOFF, which reads with a procedure.
    QTest::newRow("a procedure missing") << changed([](auto& s) { s.back().data.procedure = nullptr; })
                                         << "names no procedure";
  }
  void aBrokenOrderIsRefused() {
    QFETCH(std::vector<ReadingStep>, steps);
    QFETCH(QString, complaint);
    // If checkedOrder returns instead of throwing, the row fails as "accepted". Otherwise the
    // complaint only needs to appear somewhere in the error text.
    try {
      checkedOrder(steps);
      QFAIL("accepted");
    } catch (const OrderError& e) {
      QVERIFY2(QString::fromUtf8(e.what()).contains(complaint), e.what());
    }
  }

  // Feeds the steps in reverse, and checkedOrder must put them back in progress order rather than
  // keep the order it was given.
  void theOrderIsTheSameWhateverOrderThePagesComeIn() {
    std::vector<ReadingStep> reversed(readingOrder().rbegin(), readingOrder().rend());
    const std::vector<ReadingStep> sorted = checkedOrder(reversed);
    QCOMPARE(sorted.size(), readingOrder().size());
    for (size_t i = 0; i < sorted.size(); ++i) QCOMPARE(sorted[i].control, readingOrder()[i].control);
  }
};

// Runs the test slots without creating a QApplication.
QTEST_APPLESS_MAIN(ReadingOrderTest)
#include "tst_readingorder.moc"
