// "Default" of the Tweaks section on the offscreen main window: for each sub-page it sets the
// controls of the selected segment's group to their fixed values (and no others), each changed
// control is marked, and the next "Apply" writes them.
#include "platform/testing/recordingshell.h"
#include "platform/testing/scriptedprompter.h"
#include "tweaks/writing/tests/tweakcontrols.h"

#include "logic/writing/blocks.h"

#include <QTemporaryDir>
#include <QTest>

using platform::testing::RecordingShell;
using platform::testing::ShellLog;

using writertest::stateOf;
using writertest::w;

namespace {

using Expected = QList<QPair<QString, QString>>;

// Splits "name=value" items at spaces into pairs, in the order given; section('=', 1) keeps
// everything after the first "=", so "PMMaxLines=1" gives ("PMMaxLines", "1") and
// "EFLoginMessage=" gives an empty value.
Expected parse(const QString& text) {
  Expected pairs;
  for (const QString& item : text.split(' ', Qt::SkipEmptyParts))
    pairs.append({item.section('=', 0, 0), item.section('=', 1)});
  return pairs;
}

}  // namespace

// One offscreen main window serves every test slot, so the state each slot leaves (marks, field
// texts, the selected segment) is what the next one starts from.
class DefaultButtonTest : public QObject {
  Q_OBJECT
  QTemporaryDir home_;

 private slots:
  void initTestCase() {
    QVERIFY(home_.isValid());
    // HOME must point at the temporary folder before startWindow; home_ keeps that folder alive as
    // long as the test object.
    qputenv("HOME", home_.path().toLocal8Bit());
    writertest::startWindow();
  }

  // Each row is a segment of SegmentedControl1, the controls Default must set with their values,
  // and controls of other groups, some of them set by neighbouring segments such as CBShowQuit or
  // PMArrows, that this segment must not touch.
  void eachSubPageGetsItsValues_data() {
    QTest::addColumn<int>("segment");
    QTest::addColumn<QString>("values");  // in the order they are set
    QTest::addColumn<QStringList>("leftAlone");
    QTest::newRow("Finder")
        << 0
        << "CBDisableWindowZoom=0 CBDisableAppZoom=0 CBShowPath=0 CBDisableMyiDisk=0 CBShowQuit=0 CBHiddenFiles=0 "
           "CBHiddenLibrary=0 CBDisableAnimateWindow=0 CBDisableAnimateSnap=0 CBXraymode=0 CBQLCopyPaste=0 "
           "CBShowViewOptions=0 CBShowToolbar=0 CBBurnDisc=0 CBEject=0 CBEmptyTrash=0 CBPrefs=0 "
           "CBCreationDSStore=0 PMMaxLines=1"
        << QStringList{"CBHidden", "PMArrows"};
    QTest::newRow("Dock")
        << 1
        << "CBHidden=0 PMEffect=0 CBAutoHideDock=0 CBLockIcons=0 CBLockDockSize=0 CBForeground=0 "
           "CBDisableLaunchApp=0 CBDisableBounceAlert=0 CBViewStacks=0 CBStackHighlight=0 CBSingleAppMode=0"
        << QStringList{"CBShowRunningApps", "CBShowQuit"};
    QTest::newRow("Safari+Mail")
        << 2
        << "CBAutopdf=1 CBBackForward=0 CBDisablecache=0 CBClosePages=0 CBSingleWindow=0 CBShowTabbar=0 "
           "CBAutoOpen=0 CBShowURL=0 CBShowBookmark=0 CBDebugMenu=0 PMMinFOntSize=0 PMHistorydays=6 "
           "PMHistoryLimit=0 PMHistoryItems=14 CBPrintHF=0 CBPrintBackground=0 CBMailDetectors=0 "
           "CBMailPlainText=0 CBCopyEmail=0 CBPrefetchingDNS=0 CBReplyAnimation=0"
        << QStringList{"CBRoundedCorners"};
    QTest::newRow("QuickTime")
        << 3
        << "CBRoundedCorners=0 CBSimultaniousrecording=0 CBAutoplayX=0 CBSubtitles=0 CBShowController=0 "
           "CBHideTitleBar=0"
        << QStringList{"CBDisableSearch"};
    QTest::newRow("Spotlight") << 4
                               << "CBDisableSearch=0 CBDisableCalc=0 CBDisableSpotlightIndexing=0 CBForceDictionary=0"
                               << QStringList{"CBDisableConsole"};
    // The empty value after "EFLoginMessage=" means Default clears the login message.
    QTest::newRow("Login")
        << 5
        << "PMAdminInfo=0 EFLoginMessage= CBDisableConsole=0 CBInputMenu=0 CBShowNetworkUsers=0 "
           "CBHideAdminUsers=0 CBHideLocalUsers=0 CBDisableRestartButton=0 CBDisableShutdownButton=0 "
           "CBDisableSleepButton=0"
        << QStringList{"PMArrows"};
    // "EDScrCaptureDir=" expects an empty folder field; the mark checks below treat that control
    // apart.
    QTest::newRow("System")
        << 6
        << "PMArrows=0 PMCrashDialog=0 PMSheetSpeed=1 PMTooltipDelay=0 CBDisableRecentItems=0 "
           "EFNumberRecentItems=10 CBExpandedSaveDialog=0 CBSkipVerification=0 CBExpandedPrintDialog=0 "
           "CBDisableAnimationLaunch=0 CBDisableLightSensor=0 CBDisablePressAndHold=0 PMMenuBarColor=0 "
           "PMScrcaptureType=0 EDScrCaptureDir= EFScrCaptureFile=Default CBExcludeShadow=0 CBDisableBouncing=0"
        << QStringList{"PMScreenScaling", "cdScrollAnimation"};
    QTest::newRow("Misc")
        << 7
        << "CBDashboard=0 PMArrows=0 PMCrashDialog=0 CBTerminalFocus=0 CBTerminalScrollbar=0 CBHelpViewOntop=0 "
           "CBHelpViewerDebug=0 CBitunesshowlinks=0 CBitunesinvert=0 CBitunesplaying=0 CBitunestracknumber=1 "
           "CBitunesgenre=0 CBituneshalfstar=0 CBitunesFullWindow=0 CBTimeMachineNewDisk=0 EBTimeMachineMax=0 "
           "CBTimeMachineNAS=0 CBAddEjectButton=0 cdScrollAnimation=0 CBAirdropEthernet=0"
        << QStringList{"CBDashBoardDev", "CBNotificationsONOFF", "PMScreenScaling"};
  }
  void eachSubPageGetsItsValues() {
    QFETCH(int, segment);
    QFETCH(QString, values);
    QFETCH(QStringList, leftAlone);
    const Expected expected = parse(values);

    // Every expected control starts on a state other than its fixed value, so the press has to
    // change, and mark, each one.
    for (const auto& [name, value] : expected) writertest::setState(name, writertest::otherThan(name, value));
    QMap<QString, QString> before;
    // The left-alone controls are moved too, so that a reset of them would show up as a changed
    // state.
    for (const QString& name : leftAlone) {
      writertest::give(name, writertest::otherThan(name, stateOf(name)));
      before[name] = stateOf(name);
    }
    w().find<kit::SegmentedControl>("SegmentedControl1")->setSelected(segment);
    // Only marks made by the press below are checked.
    GlobalVariables::TakenLijst.clear();

    w().control<kit::PushButton>("PushButton3")->push();  // "Default"

    // Adding the name to both sides makes a failing comparison show which control differs.
    for (const auto& [name, value] : expected) QCOMPARE(stateOf(name) + " " + name, value + " " + name);
    for (const QString& name : leftAlone) QCOMPARE(stateOf(name), before[name]);
    // Every control whose value changed is marked (and no other), first in the group's order.
    // The screen-capture folder has no change handler: emptying it marks nothing.
    QStringList marked = GlobalVariables::TakenLijst;
    // A control may be marked more than once; the checks use each name's first mark.
    marked.removeDuplicates();
    QStringList names;
    for (const auto& pair : expected)
      if (pair.first != "CBDisableLightSensor" && pair.first != "EDScrCaptureDir") names << pair.first;
    for (const QString& name : names) QVERIFY2(marked.contains(name), qPrintable(name));
    for (const QString& name : marked)
      QVERIFY2(names.contains(name) || name == "CBDisableLightSensor", qPrintable(name));
    // The recent-items box sets its number field before it marks itself.
    QStringList inOrder;
    // Builds the expected mark order from the group's order; for System, "CBDisableRecentItems=0
    // EFNumberRecentItems=10" expects EFNumberRecentItems first, and the later EFNumberRecentItems
    // entry is then skipped as already placed.
    for (const auto& pair : expected) {
      if (!marked.contains(pair.first) || inOrder.contains(pair.first)) continue;
      if (pair.first == "CBDisableRecentItems" && marked.contains("EFNumberRecentItems"))
        inOrder << "EFNumberRecentItems";
      inOrder << pair.first;
    }
    QCOMPARE(marked, inOrder);

    // A second press changes no value, so it marks nothing more.
    const QStringList afterFirst = GlobalVariables::TakenLijst;
    w().control<kit::PushButton>("PushButton3")->push();
    QCOMPARE(GlobalVariables::TakenLijst, afterFirst);

    // The next "Apply" writes each of them, with the command for its new state.
    auto log = std::make_shared<ShellLog>();
    // Apply's commands go to the recording shell and are logged, and the password is already known
    // to it.
    GlobalVariables::Terminal = std::make_unique<RecordingShell>(log);
    GlobalVariables::mypassword = "remembered";
    platform::testing::ScriptedPrompter prompter;
    // Three "No" answers, one for each message box Apply may show in this run.
    prompter.msgBoxAnswers = {platform::MsgBoxAnswer::No, platform::MsgBoxAnswer::No, platform::MsgBoxAnswer::No};
    platform::testing::RecordingShells ownShells;
    w().control<kit::PushButton>("PushButton2")->push();
    const QStringList run = log->commandLines();
    // The expected commands are rebuilt from the writer's own blocks, in its order, for just the
    // controls that had to be marked.
    for (const logic::writing::Block& block : logic::writing::writerOrder()) {
      if (!names.contains(block.control)) continue;
      logic::writing::ControlState state;
      // The same state string fills every field, since which field a block reads depends on its
      // control's kind: "1" gives checked true, index 1 and text "1".
      state.checked = stateOf(block.control) == "1";
      state.index = stateOf(block.control).toInt();
      state.text = stateOf(block.control);
      for (const auto& step : logic::writing::stepsFor(block, state)) {
        // An edit step is compared by the command line readLine makes of it.
        const QString line = step.edit ? logic::writing::readLine(*step.edit) : step.line;
        QVERIFY2(run.contains(line), qPrintable(block.control + ": " + line));
      }
    }
    // Apply empties the mark list once it has written.
    QVERIFY(GlobalVariables::TakenLijst.isEmpty());
    // The unmarked capture folder is never written, though its field is now empty.
    QVERIFY(!run.join('\n').contains("screencapture location"));
    // The password is cleared so the next row starts without one.
    GlobalVariables::mypassword.clear();
  }

  // "Default" on the System sub-page empties the screen-capture folder without marking it, so
  // the next "Apply" keeps the stored folder; only choosing a folder marks it.
  void theCaptureFolderIsKeptByDefaultThenApply() {
    // Gives the folder field a value directly, without marking it.
    auto* folder = w().find<kit::TextField>("EDScrCaptureDir");
    folder->setText("/Users/alex/Shots");
    w().find<kit::SegmentedControl>("SegmentedControl1")->setSelected(6);
    // A mark left from another sub-page must stay first: Default adds its marks after it instead
    // of replacing the list.
    GlobalVariables::TakenLijst = {"CBShowRunningApps"};

    w().control<kit::PushButton>("PushButton3")->push();
    QCOMPARE(folder->text(), QString());
    QVERIFY(!GlobalVariables::TakenLijst.contains("EDScrCaptureDir"));
    QCOMPARE(GlobalVariables::TakenLijst.first(), QStringLiteral("CBShowRunningApps"));

    auto log = std::make_shared<ShellLog>();
    GlobalVariables::Terminal = std::make_unique<RecordingShell>(log);
    GlobalVariables::mypassword = "remembered";
    platform::testing::ScriptedPrompter prompter;
    platform::testing::RecordingShells ownShells;
    w().control<kit::PushButton>("PushButton2")->push();
    const QStringList run = log->commandLines();
    // The remaining marks make Apply run commands, so the check below cannot pass on an empty log.
    QVERIFY(!run.isEmpty());
    for (const QString& line : run) QVERIFY2(!line.contains("screencapture location"), qPrintable(line));
    GlobalVariables::mypassword.clear();
  }
};

// QTEST_MAIN gives the widgets the application object they need.
QTEST_MAIN(DefaultButtonTest)
#include "tst_defaultbutton.moc"
