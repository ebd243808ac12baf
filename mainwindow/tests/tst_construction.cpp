// The main window as a whole: its 264 controls by class, in creation order within each class,
// the number of controls on each page, unique names, and a construction that records no change
// and starts no update check.
#include "app/globalvariables.h"
#include "mainwindow/mainwindow.h"
#include "app/toolbar1.h"
#include "update/vidodozoz.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The expected names for one class, compared against the window's controls of that class.
struct ClassList {
  const char* className;
  QStringList names;  // in creation order
};

// Every control of the window under the class its accessor returns.
const ClassList kByClass[] = {
    {"CheckBox",
     {"SBmonthlyscript",
      "SBweeklyscript",
      "SBDailyscript",
      "CBHelpViewer",
      "CBRebuildMailEnveleoppe",
      "CBRebuildSpotlightindex",
      "CBRemoveDSStore",
      "CBRepairPermissions",
      "CBVerifyPermissions",
      "CBCheckStructure",
      "CBCheckSMART",
      "CBRebuildLaunchServices",
      "CBUpdatePrebindings",
      "CBCheckPreferences",
      "CBOnlyFaulty",
      "CBOtherComponents",
      "CBCUPS",
      "CBDeleteFonts",
      "CBDeleteQuicktime",
      "CBDataDetectors",
      "CBDeletePrefs",
      "CBDeleteKernel",
      "CBDeleteBoot",
      "CBAudioUnits",
      "CBDeleteSoftWare",
      "CBDeleteTemp",
      "CBDeleteDockIcons",
      "CBDeleteUserJava",
      "CBDeleteUserPrefs",
      "CBSafarideletebookmarks",
      "CBSafariForm",
      "CBSafariCookies",
      "CBSafariWebpage",
      "CBSafariDeleteHistory",
      "CBDeleteMail",
      "CBDeleteSafari",
      "CBDeleteDNS",
      "CBLogOther",
      "CBLogDirService",
      "CBLogHangReporter",
      "CBLogCrashReporter",
      "CBShowQuit",
      "CBPrefs",
      "CBEmptyTrash",
      "CBEject",
      "CBBurnDisc",
      "CBShowToolbar",
      "CBShowViewOptions",
      "CBXraymode",
      "CBCreationDSStore",
      "CBDisableMyiDisk",
      "CBHiddenFiles",
      "CBShowPath",
      "CBDisableAppZoom",
      "CBDisableWindowZoom",
      "CBDisableAnimateSnap",
      "CBDisableAnimateWindow",
      "CBStackHighlight",
      "CBSingleAppMode",
      "CBViewStacks",
      "CBForeground",
      "CBLockDockSize",
      "CBLockIcons",
      "CBAutoHideDock",
      "CBHidden",
      "CBDisableBounceAlert",
      "CBDisableLaunchApp",
      "CBCopyEmail",
      "CBMailDetectors",
      "CBMailPlainText",
      "CBPrintBackground",
      "CBPrintHF",
      "CBPrefetchingDNS",
      "CBDebugMenu",
      "CBShowBookmark",
      "CBShowURL",
      "CBAutoOpen",
      "CBShowTabbar",
      "CBSingleWindow",
      "CBClosePages",
      "CBDisablecache",
      "CBBackForward",
      "CBAutopdf",
      "CBHideTitleBar",
      "CBShowController",
      "CBSubtitles",
      "CBAutoplayX",
      "CBSimultaniousrecording",
      "CBRoundedCorners",
      "CBForceDictionary",
      "CBDisableSpotlightIndexing",
      "CBDisableCalc",
      "CBDisableSearch",
      "CBDisableSleepButton",
      "CBDisableShutdownButton",
      "CBDisableRestartButton",
      "CBHideLocalUsers",
      "CBHideAdminUsers",
      "CBShowNetworkUsers",
      "CBInputMenu",
      "CBDisableConsole",
      "CBDisableLightSensor",
      "CBExpandedPrintDialog",
      "CBExpandedSaveDialog",
      "CBSkipVerification",
      "CBExcludeShadow",
      "CBDisableRecentItems",
      "CBitunesFullWindow",
      "CBituneshalfstar",
      "CBitunesgenre",
      "CBitunestracknumber",
      "CBitunesplaying",
      "CBitunesinvert",
      "CBitunesshowlinks",
      "CBHelpViewerDebug",
      "CBHelpViewOntop",
      "CBTimeMachineNAS",
      "CBTimeMachineNewDisk",
      "CBTerminalFocus",
      "CBTerminalScrollbar",
      "CBDashBoardDev",
      "CBDashboard",
      "CBAddEjectButton",
      "CBHiddenLibrary",
      "CBDisableAnimationLaunch",
      "CBDisablePressAndHold",
      "CBReplyAnimation",
      "CBShowRunningApps",
      "CBDisableBouncing",
      "CBQLCopyPaste",
      "cdScrollAnimation",
      "CBAirdropEthernet",
      "CBNotificationsONOFF"}},
    {"Label", {"MonthlyScriptTxt", "WeeklyScriptTxt", "DailyScriptTxt", "StaticText34", "StaticText61", "StaticText54",
               "StaticText36",     "StaticText35",    "StaticText56",   "StaticText69", "StaticText33", "StaticText58",
               "StaticText37",     "StaticText60",    "StaticText39",   "StaticText38", "StaticText59", "StaticText40",
               "StaticText1",      "StaticText32",    "StaticText31",   "StaticText30", "StaticText42", "StaticText17",
               "StaticText16",     "StaticText9",     "StaticText20",   "StaticText19", "StaticText44", "StaticText2",
               "StaticText22",     "StaticText4",     "StaticText10",   "StaticText3",  "StaticText8",  "StaticText21",
               "StaticText68",     "StaticText23",    "StaticText6",    "StaticText50", "StaticText52", "StaticText66",
               "StaticText51",     "StaticText63",    "StaticText11",   "StaticText12", "StaticText64", "StaticText47",
               "StaticText48",     "StaticText15",    "StaticText14",   "StaticText49", "StaticText46", "StaticText27",
               "StaticText29",     "StaticText26",    "StaticText65",   "StaticText41", "StaticText62", "StaticText24",
               "StaticText45",     "StaticText261",   "StaticText451"}},
    {"Separator", {"Separator24", "Separator23", "Separator22", "Separator13", "Separator12", "Separator1",
                   "Separator3",  "Separator2",  "Separator15", "Separator5",  "Separator4",  "Separator19",
                   "Separator28", "Separator18", "Separator17", "Separator20", "Separator7",  "Separator27",
                   "Separator8",  "Separator10", "Separator16", "Separator21", "Separator11"}},
    {"PopupMenu",
     {"PMMaxLines", "PMEffect", "PMHistoryItems", "PMHistoryLimit", "PMHistorydays", "PMMinFOntSize", "PMAdminInfo",
      "PMScreenScaling", "PMScrcaptureType", "PMMenuBarColor", "PMSheetSpeed", "PMTooltipDelay", "PMCrashDialog",
      "PMArrows"}},
    {"PushButton",
     {"PushButton1", "PushButton5", "PushButton6", "PushButton7", "PushButton8", "PBShowLogs", "PushButton3",
      "PushButton2", "PBAddRecentStack", "PBClear", "PushButton9", "PBPrefArchives", "PBPrefCPU1"}},
    {"PagePanel", {"PagePanel1", "PagePanel3", "PagePanel4", "PagePanel5", "PagePanel2"}},
    {"TextField", {"EFLoginMessage", "EFScrCaptureFile", "EDScrCaptureDir", "EFNumberRecentItems", "EBTimeMachineMax"}},
    {"SegmentedControl", {"SegmentedControl1", "SegmentedControl2", "SegmentedControl3"}},
    {"RadioButton", {"RBRemoveBackup", "RBRestoreDefaults", "RBRestoreBackup"}},
    {"VidodOzoz", {"VidodOzoz1"}},
    {"Toolbar1", {"Toolbar11"}},
};

// The expected number of visual controls on each page of one page panel.
struct PageCount {
  const char* panel;
  QList<int> controlsPerPage;  // pages counted from 1
};
// For example, PagePanel4 page 3 expects 12 controls. The last page of PagePanel5 and of
// PagePanel2 expects none.
const PageCount kPages[] = {
    {"PagePanel3", {10, 6, 11}},
    {"PagePanel4", {10, 8, 12, 6}},
    {"PagePanel5", {4, 0}},
    {"PagePanel2", {27, 20, 30, 7, 5, 15, 37, 38, 0}},
};

// For "VidodOzoz" and "Toolbar1", qobject_cast is used, which also accepts subclasses. Every other
// name must equal className() exactly.
bool isA(kit::Control* c, const QString& className) {
  if (className == "VidodOzoz") return qobject_cast<VidodOzoz*>(c) != nullptr;
  if (className == "Toolbar1") return qobject_cast<Toolbar1*>(c) != nullptr;
  return c->className() == className;
}
}  // namespace

class ConstructionTest : public QObject {
  Q_OBJECT
  QTemporaryDir home;
  std::unique_ptr<MainWindow> window;

 private slots:
  // The window is built but never shown, so these checks cover construction alone.
  void initTestCase() {
    qputenv("HOME", home.path().toLocal8Bit());
    GlobalVariables::initialise();
    window.reset(kit::build<MainWindow>());
  }

  // Walking all controls in window order for each class yields that class's names in creation
  // order. Because each built list must equal its expected list and the expected sizes add up to
  // 264, the lists cover as many controls as the window holds.
  void everyControlUnderItsClassInCreationOrder() {
    const std::vector<kit::Control*>& all = window->controls();
    QCOMPARE(int(all.size()), 264);
    int total = 0;
    for (const ClassList& list : kByClass) {
      QStringList built;
      for (kit::Control* c : all)
        if (isA(c, list.className)) built << c->name();
      QCOMPARE(built, list.names);
      total += list.names.size();
    }
    QCOMPARE(total, 264);
    // Creation order starts with PagePanel1 and ends with VidodOzoz1 and then Toolbar11 at indexes
    // 262 and 263.
    QCOMPARE(all.front()->name(), QString("PagePanel1"));
    QCOMPARE(all[262]->name(), QString("VidodOzoz1"));
    QCOMPARE(all[263]->name(), QString("Toolbar11"));
  }

  void namesAreUniqueIgnoringLetterCase() {
    QSet<QString> folded;
    // Lowercasing first makes two names that differ only in letter case collapse into one entry
    // and lower the count below 264.
    for (kit::Control* c : window->controls()) folded.insert(c->name().toLower());
    QCOMPARE(folded.size(), 264);
  }

  void controlsPerPage() {
    for (const PageCount& p : kPages) {
      // tabPanelIndex() is compared with the 1-based page, and the count list is indexed with page
      // - 1.
      for (int page = 1; page <= p.controlsPerPage.size(); ++page) {
        int count = 0;
        for (auto* c : window->controlsOf<kit::VisualControl>())
          if (c->initialParent() == p.panel && c->tabPanelIndex() == page) ++count;
        // On a mismatch, the message names the panel, the page and the count actually found.
        QVERIFY2(count == p.controlsPerPage[page - 1],
                 qPrintable(QString("%1 page %2: %3 controls").arg(p.panel).arg(page).arg(count)));
      }
    }
  }

  void handlersBound() {
    int bindings = 0;
    // Each bound event of each control counts once, so a control with two bound events adds 2.
    for (kit::Control* c : window->controls())
      for (const QString& event : c->eventNames())
        if (c->isBound(event)) ++bindings;
    QCOMPARE(bindings, 129);
  }

  void constructionRecordsNothingAndAsksNoFeed() {
    QVERIFY(GlobalVariables::TakenLijst.isEmpty());
    // Building the window must not have started any check of VidodOzoz1.
    QCOMPARE(window->VidodOzoz1()->checksStarted(), 0);
  }
};

QTEST_MAIN(ConstructionTest)
#include "tst_construction.moc"
