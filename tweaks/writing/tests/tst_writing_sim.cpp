// "Apply" inside the simulated Mac, for every setting the writer knows (one table): the control
// is changed, "Apply" pressed, and the system then holds what the setting's command wrote
// (preference files, the Library folder's flag, the indexing state, the launch-agent override),
// with exactly the right applications ended (the stand-ins' journal), and a fresh reading shows
// the control what was applied. Then the edits that must keep what is not theirs (the window
// server's other variables, the other menu extras), text fields with hostile values, the
// questions about running applications, and "Default".
#include "app/globalvariables.h"
#include "mainwindow/mainwindow.h"
#include "platform/testing/scriptedprompter.h"
#include "app/services.h"
#include "tweaks/reading/checkprefvalues.h"
#include "tweaks/writing/tests/tweakcontrols.h"

#include "logic/writing/blocks.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

const QString kJournal = QStringLiteral("/sim/state/journal.log");
const QString kPassword = QStringLiteral("velmora");  // the simulated administrator's

// What a check command's output must show.
enum class Match { Equals, Contains, Lacks };

// One setting: the control, the state it is given ("1"/"0" for a box, the index of a menu, the
// text of a field), the command that shows what the system holds, what it must show, and the
// application the run ends ("Finder", "Dock", "Spotlight", "SystemUIServer"; "restart" for the
// restart prompt; "" for none).
struct Setting {
  const char* control;
  const char* state;
  const char* check;
  const char* expected;
  Match match;
  const char* ending;
};

#define READ(domain, key) "defaults read " domain " " key
#define FINDER "com.apple.finder"
#define DOCK "com.apple.dock"
#define SAFARI "com.apple.Safari"
#define MAIL "com.apple.mail"
#define LOGIN "/Library/Preferences/com.apple.loginwindow"
#define ITUNES "com.apple.itunes"
#define QT "com.apple.QuickTimePlayerX"
#define SHOTS "com.apple.screencapture"
constexpr Match EQ = Match::Equals;

const Setting kSettings[] = {
    // Finder
    {"CBHiddenFiles", "1", READ(FINDER, "AppleShowAllFiles"), "1", EQ, "Finder"},
    {"CBHiddenLibrary", "1", "ls -lo /Users/alex | grep ' Library$'", "staff  - ", Match::Contains, "Finder"},
    {"CBDisableAnimateWindow", "1", READ(FINDER, "AnimateInfoPanes"), "0", EQ, "Finder"},
    {"CBDisableAnimateSnap", "1", READ(FINDER, "AnimateSnapToGrid"), "0", EQ, "Finder"},
    {"CBDisableWindowZoom", "1", READ(FINDER, "AnimateWindowZoom"), "0", EQ, "Finder"},
    {"CBDisableAppZoom", "1", READ(FINDER, "ZoomRects"), "0", EQ, "Finder"},
    {"CBShowPath", "1", READ(FINDER, "_FXShowPosixPathInTitle"), "1", EQ, "Finder"},
    {"CBDisableMyiDisk", "1", READ(FINDER, "ProhibitGoToiDisk"), "1", EQ, "Finder"},
    {"CBShowQuit", "1", READ(FINDER, "QuitMenuItem"), "1", EQ, "Finder"},
    {"CBXraymode", "1", READ(FINDER, "QLEnableXRayFolders"), "1", EQ, "Finder"},
    {"CBQLCopyPaste", "1", READ(FINDER, "QLEnableTextSelection"), "1", EQ, "Finder"},
    {"PMMaxLines", "0", READ(FINDER, "FXMaximumLabelLines"), "1", EQ, "Finder"},
    {"CBShowViewOptions", "1", READ(FINDER, "ViewOptions-immutable"), "1", EQ, "Finder"},
    {"CBShowToolbar", "1", READ(FINDER, "Toolbar-immutable"), "1", EQ, "Finder"},
    {"CBBurnDisc", "1", READ(FINDER, "ProhibitBurn"), "1", EQ, "Finder"},
    {"CBEject", "1", READ(FINDER, "ProhibitEject"), "1", EQ, "Finder"},
    {"CBEmptyTrash", "1", READ(FINDER, "ProhibitEmptyTrash"), "1", EQ, "Finder"},
    {"CBPrefs", "1", READ(FINDER, "ProhibitFinderPreferences"), "1", EQ, "Finder"},
    {"CBCreationDSStore", "1", READ("com.apple.desktopservices", "DSDontWriteNetworkStores"), "1", EQ, ""},
    // Dock
    {"CBShowRunningApps", "1", READ(DOCK, "static-only"), "1", EQ, "Dock"},
    {"CBViewStacks", "1", READ(DOCK, "use-new-list-stack"), "1", EQ, "Dock"},
    {"CBStackHighlight", "1", READ(DOCK, "mouse-over-hilite-stack"), "1", EQ, "Dock"},
    {"CBSingleAppMode", "1", READ(DOCK, "single-app"), "1", EQ, "Dock"},
    {"CBHidden", "1", READ(DOCK, "showhidden"), "1", EQ, "Dock"},
    {"CBLockIcons", "1", READ(DOCK, "contents-immutable"), "1", EQ, "Dock"},
    {"CBForeground", "1", READ(DOCK, "enable-spring-load-actions-on-all-items"), "1", EQ, "Dock"},
    {"CBLockDockSize", "1", READ(DOCK, "size-immutable"), "1", EQ, "Dock"},
    {"CBAutoHideDock", "1", READ(DOCK, "autohide"), "1", EQ, "Dock"},
    {"PMEffect", "2", READ(DOCK, "mineffect"), "suck", EQ, "Dock"},
    {"CBDisableLaunchApp", "1", READ(DOCK, "launchanim"), "0", EQ, "Dock"},
    {"CBDisableBounceAlert", "1", READ(DOCK, "no-bouncing"), "1", EQ, "Dock"},
    // Safari+Mail
    {"CBAutopdf", "0", READ(SAFARI, "WebKitOmitPDFSupport"), "1", EQ, ""},
    {"CBDisablecache", "1", READ(SAFARI, "WebKitCacheModelPreferenceKey"), "0", EQ, ""},
    {"CBBackForward", "1", READ(SAFARI, "BackForwardListSizeLimit"), "0", EQ, ""},
    {"PMHistorydays", "7", READ(SAFARI, "WebKitHistoryAgeInDaysLimit"), "14", EQ, ""},
    {"PMHistoryLimit", "6", READ(SAFARI, "WebKitHistoryItemLimit"), "10000", EQ, ""},
    {"PMHistoryItems", "9", READ(SAFARI, "RecentHistoryMenuItemsLimit"), "10", EQ, ""},
    {"CBShowURL", "1", READ(SAFARI, "WebKitShowsURLsInToolTips"), "1", EQ, ""},
    {"CBShowBookmark", "1", READ(SAFARI, "WebIconDatabaseEnabled"), "1", EQ, ""},
    {"CBClosePages", "1", READ(SAFARI, "ConfirmClosingMultiplePages"), "1", EQ, ""},
    {"CBSingleWindow", "1", READ(SAFARI, "TargetedClicksCreateTabs"), "1", EQ, ""},
    {"CBShowTabbar", "1", READ(SAFARI, "AlwaysShowTabBar"), "1", EQ, ""},
    {"CBAutoOpen", "1", READ(SAFARI, "AutoOpenSafeDownloads"), "1", EQ, ""},
    {"PMMinFOntSize", "4", READ(SAFARI, "WebKitMinimumFontSize"), "12", EQ, ""},
    {"CBDebugMenu", "1", READ(SAFARI, "IncludeInternalDebugMenu"), "1", EQ, ""},
    {"CBPrintHF", "1", READ(SAFARI, "PrintHeadersAndFooters"), "1", EQ, ""},
    {"CBPrintBackground", "1", READ(SAFARI, "WebKitShouldPrintBackgroundsPreferenceKey"), "1", EQ, ""},
    {"CBPrefetchingDNS", "1", READ(SAFARI, "WebKitDNSPrefetchingEnabled"), "0", EQ, ""},
    {"CBMailPlainText", "1", READ(MAIL, "PreferPlainText"), "1", EQ, ""},
    {"CBCopyEmail", "1", READ(MAIL, "AddressesIncludeNameOnPasteboard"), "0", EQ, ""},
    {"CBReplyAnimation", "1", READ(MAIL, "DisableSendAnimations"), "1", EQ, ""},
    {"CBMailDetectors", "1", READ(MAIL, "DisableDataDetectors"), "1", EQ, ""},
    // QuickTime
    {"CBRoundedCorners", "1", READ(QT, "MGCinematicWindowDebugForceNoRoundedCorners"), "1", EQ, ""},
    {"CBHideTitleBar", "1", READ(QT, "MGCinematicWindowDebugForceNoTitlebar"), "1", EQ, ""},
    {"CBSimultaniousrecording", "1", READ(QT, "MGAllowMultipleSimultaneousRecordings"), "0", EQ, ""},
    {"CBAutoplayX", "1", READ(QT, "MGPlayMovieOnOpen"), "1", EQ, ""},
    {"CBSubtitles", "1", READ(QT, "MGEnableCCAndSubtitlesOnOpen"), "0", EQ, ""},
    {"CBShowController", "1", READ(QT, "MGUIVisibilityNeverAutohide"), "1", EQ, ""},
    // Spotlight
    {"CBDisableSearch", "1", READ("com.apple.spotlight", "DictionaryLookupEnabled"), "0", EQ, "Spotlight"},
    {"CBDisableCalc", "1", READ("com.apple.spotlight", "CalculationEnabled"), "0", EQ, "Spotlight"},
    {"CBDisableSpotlightIndexing", "1", "mdutil -s -a", "Indexing disabled.", Match::Contains, ""},
    {"CBForceDictionary", "1", READ("com.apple.Dictionary", "ProhibitNewWindowForRequest"), "1", EQ, ""},
    // Login
    {"EFLoginMessage", "Welcome, all", READ(LOGIN, "LoginwindowText"), "Welcome, all", EQ, ""},
    {"PMAdminInfo", "5", READ(LOGIN, "AdminHostInfo"), "SerialNumber", EQ, ""},
    {"CBDisableConsole", "1", READ(LOGIN, "DisableConsoleAccess"), "1", EQ, ""},
    {"CBInputMenu", "1", READ(LOGIN, "showInputMenu"), "1", EQ, ""},
    {"CBHideLocalUsers", "1", READ(LOGIN, "HideLocalUsers"), "1", EQ, ""},
    {"CBHideAdminUsers", "1", READ(LOGIN, "HideAdminUsers"), "1", EQ, ""},
    {"CBShowNetworkUsers", "1", READ(LOGIN, "IncludeNetworkUser"), "1", EQ, ""},
    {"CBDisableRestartButton", "1", READ(LOGIN, "RestartDisabled"), "1", EQ, ""},
    {"CBDisableShutdownButton", "1", READ(LOGIN, "ShutDownDisabled"), "1", EQ, ""},
    {"CBDisableSleepButton", "1", READ(LOGIN, "SleepDisabled"), "1", EQ, ""},
    // System
    {"PMCrashDialog", "1", READ("com.apple.CrashReporter", "DialogType"), "crashreport", EQ, ""},
    {"CBSkipVerification", "1", READ("com.apple.frameworks.diskimages", "skip-verify"), "1", EQ, ""},
    {"PMArrows", "3", READ("-g", "AppleScrollBarVariant"), "Single", EQ, ""},
    {"PMScrcaptureType", "7", READ(SHOTS, "type"), "tiff", EQ, ""},
    {"EDScrCaptureDir", "/Users/alex/Pictures/Screen Shots", READ(SHOTS, "location"),
     "/Users/alex/Pictures/Screen Shots/", EQ, ""},
    {"EFScrCaptureFile", "Shot of", READ(SHOTS, "name"), "Shot of", EQ, ""},
    {"PMSheetSpeed", "2", READ("-g", "NSWindowResizeTime"), "0.1", EQ, ""},
    {"CBDisableRecentItems", "1", READ("-g", "NSRecentDocumentsLimit"), "0", EQ, ""},
    {"EFNumberRecentItems", "5", READ("-g", "NSRecentDocumentsLimit"), "5", EQ, ""},
    {"CBExpandedSaveDialog", "1", READ("-g", "NSNavPanelExpandedStateForSaveMode"), "1", EQ, ""},
    {"CBDisablePressAndHold", "1", READ("-g", "ApplePressAndHoldEnabled"), "0", EQ, ""},
    {"CBDisableBouncing", "1", READ("-g", "NSScrollViewRubberbanding"), "0", EQ, ""},
    {"cdScrollAnimation", "1", READ("-g", "NSScrollAnimationEnabled"), "0", EQ, ""},
    {"CBExpandedPrintDialog", "1", READ("-g", "PMPrintingExpandedStateForPrint"), "1", EQ, ""},
    {"PMTooltipDelay", "2", READ("-g", "NSInitialToolTipDelay"), "2000", EQ, ""},
    {"CBExcludeShadow", "1", READ(SHOTS, "disable-shadow"), "1", EQ, ""},
    {"PMMenuBarColor", "2", READ("/System/Library/LaunchDaemons/com.apple.WindowServer", "EnvironmentVariables"),
     "\"CI_NO_BACKGROUND_IMAGE\" = 0;", Match::Contains, "restart"},
    {"PMScreenScaling", "2", READ("NSGlobalDomain", "AppleDisplayScaleFactor"), ".75", EQ, ""},
    {"CBDisableAnimationLaunch", "1", READ("NSGlobalDomain", "NSAutomaticWindowAnimationsEnabled"), "0", EQ, ""},
    // Misc
    {"CBDashboard", "1", READ("com.apple.dashboard", "mcx-disabled"), "1", EQ, "Dock"},
    {"CBDashBoardDev", "1", READ("com.apple.dashboard", "devmode"), "1", EQ, "Dock"},
    {"CBAddEjectButton", "1", READ("com.apple.systemuiserver", "menuExtras"), "Menu Extras/Eject.menu", Match::Contains,
     "SystemUIServer"},
    {"CBTerminalScrollbar", "1", READ("com.apple.Terminal", "Scrollbar"), "0", EQ, ""},
    {"CBTerminalFocus", "1", READ("com.apple.Terminal", "FocusFollowsMouse"), "1", EQ, ""},
    {"CBAirdropEthernet", "1", READ("com.apple.NetworkBrowser", "BrowseAllInterfaces"), "1", EQ, ""},
    {"CBitunesshowlinks", "1", READ(ITUNES, "show-store-arrow-links"), "0", EQ, ""},
    {"CBitunesinvert", "1", READ(ITUNES, "invertStoreLinks"), "1", EQ, ""},
    {"CBitunesplaying", "1", READ(ITUNES, "play-songs-while-importing"), "1", EQ, ""},
    {"CBitunestracknumber", "0", READ(ITUNES, "create-filenames-with-tracknumber"), "0", EQ, ""},
    {"CBitunesgenre", "1", READ(ITUNES, "show-genre-when-browsing"), "0", EQ, ""},
    {"CBituneshalfstar", "1", READ(ITUNES, "allow-half-stars"), "1", EQ, ""},
    {"CBitunesFullWindow", "1", READ(ITUNES, "full-window"), "1", EQ, ""},
    {"CBTimeMachineNewDisk", "1", READ("com.apple.TimeMachine", "DoNotOfferNewDisksForBackup"), "1", EQ, ""},
    {"CBTimeMachineNAS", "1", READ("com.apple.systempreferences", "TMShowUnsupportedNetworkVolumes"), "1", EQ, ""},
    {"EBTimeMachineMax", "500", READ("com.apple.TimeMachine", "MaxSize"), "500", EQ, ""},
    {"CBHelpViewOntop", "1", READ("com.apple.helpviewer", "NormalWindow"), "1", EQ, ""},
    {"CBHelpViewerDebug", "1", READ("com.apple.helpviewer", "HelpViewerDebugging"), "1", EQ, ""},
    {"CBNotificationsONOFF", "1",
     "defaults read /private/var/db/launchd.db/com.apple.launchd.peruser.501/overrides.plist | grep -A1 "
     "notificationcenterui",
     "Disabled = 1;", Match::Contains, ""},
};

// States the table does not give that must read back too: the other effects and menu-bar
// colours, a capture name holding "default", the recent-items limit and the boxes cleared.
struct ReadBack {
  const char* control;
  const char* state;
};
const ReadBack kAlsoReadBack[] = {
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

// The states that cannot read back as they were given, and why.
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

QString run(const QString& commandLine) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), commandLine});
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAll());
}

// The journal's command lines from byte `from` on, without their time stamps.
QStringList journalFrom(qint64 from) {
  QFile f(kJournal);
  if (!f.open(QIODevice::ReadOnly)) return {};
  f.seek(from);
  QStringList lines;
  for (const QString& line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts))
    lines << line.section(' ', 1);
  return lines;
}

QStringList endings(const QStringList& journal) {
  QStringList ended;
  for (const QString& line : journal)
    if (line.startsWith("killall ")) ended << line.mid(8);
  return ended;
}

using writertest::w;

// Gives a control a state so that it counts as changed; the capture folder is marked as
// "Choose" marks it.
void give(const QString& name, const QString& state) {
  writertest::give(name, state);
  if (name == "EDScrCaptureDir") GlobalVariables::TakenLijst << name;
}

void apply() { w().control<kit::PushButton>("PushButton2")->push(); }

// Whether the check of a setting shows what its row wrote.
bool holdsWhatWasWritten(const Setting& s) {
  const QString shown = run(QString::fromLatin1(s.check));
  const QString expected = QString::fromUtf8(s.expected);
  switch (s.match) {
    case Match::Equals:
      return shown == expected + '\n';
    case Match::Contains:
      return shown.contains(expected);
    case Match::Lacks:
      return !shown.contains(expected);
  }
  return false;
}

QString readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

const QString kWindowServer = QStringLiteral("/System/Library/LaunchDaemons/com.apple.WindowServer");
const QString kEject = QStringLiteral("/System/Library/CoreServices/Menu Extras/Eject.menu");

}  // namespace

class WritingSimTest : public QObject {
  Q_OBJECT
  std::unique_ptr<platform::testing::ScriptedPrompter> prompter_;

 private slots:
  void initTestCase() {
    QVERIFY2(qEnvironmentVariable("VELMORA_SIM") == "1", "runs inside the simulated Mac only");
    writertest::startWindow();
    GlobalVariables::Terminal = platform::newShell();
  }

  void init() {
    prompter_ = std::make_unique<platform::testing::ScriptedPrompter>();
    // No application is quit when asked about; the questions are counted where they matter.
    prompter_->msgBoxAnswers.assign(64, platform::MsgBoxAnswer::No);
    GlobalVariables::mypassword = kPassword;
  }
  void cleanup() { prompter_.reset(); }

  void theTableHoldsEverySetting() {
    QSet<QString> written, tested;
    for (const auto& block : logic::writing::writerOrder()) written.insert(block.control);
    for (const Setting& s : kSettings) tested.insert(QString::fromLatin1(s.control));
    QCOMPARE(tested, written);
    QCOMPARE(int(std::size(kSettings)), 110);
  }

  void eachSettingReachesTheSystem_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(kSettings)); ++i) QTest::newRow(kSettings[i].control) << i;
  }
  void eachSettingReachesTheSystem() {
    QFETCH(int, row);
    const Setting& s = kSettings[row];
    const QString name = QString::fromLatin1(s.control);
    GlobalVariables::TakenLijst.clear();
    const qint64 start = QFile(kJournal).size();
    give(name, QString::fromLatin1(s.state));
    apply();

    QVERIFY2(holdsWhatWasWritten(s), qPrintable(run(QString::fromLatin1(s.check))));
    const QString ending = QString::fromLatin1(s.ending);
    const QStringList journal = journalFrom(start);
    QCOMPARE(endings(journal), ending.isEmpty() || ending == "restart" ? QStringList{} : QStringList{ending});
    QCOMPARE(prompter_->modalWindowClasses, ending == "restart" ? QStringList{"MsgboxRestart"} : QStringList{});
    QVERIFY(GlobalVariables::TakenLijst.isEmpty());
  }

  // After "Apply", a fresh reading shows each control the state it was given, though the control
  // was moved elsewhere before the reading. Texts are compared up to their line end, which the
  // reading keeps as `defaults` prints it. The table's rows come last, so the system ends as the
  // table left it.
  void eachSettingReadsBack_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("state");
    for (const ReadBack& r : kAlsoReadBack)
      QTest::addRow("%s=%s", r.control, r.state) << QString::fromLatin1(r.control) << QString::fromUtf8(r.state);
    for (const Setting& s : kSettings)
      QTest::newRow(s.control) << QString::fromLatin1(s.control) << QString::fromUtf8(s.state);
  }
  void eachSettingReadsBack() {
    QFETCH(QString, name);
    QFETCH(QString, state);
    for (const NoReadBack& n : kNoReadBack)
      if (name == n.control && state == n.state) QSKIP(n.reason);
    GlobalVariables::TakenLijst.clear();
    give(name, state);
    apply();
    writertest::setState(name, writertest::otherThan(name, state));

    GlobalVariables::CheckOnlyFirstTime = false;
    GlobalFunctions::Checkprefvalues();
    QString shown = writertest::stateOf(name);
    if (!writertest::isBox(name) && !writertest::isMenu(name)) shown = shown.section('\n', 0, 0);
    QCOMPARE(shown, state);
    QVERIFY(GlobalVariables::TakenLijst.isEmpty());
  }

  // "Default" on each sub-page, then "Apply": every setting its group resets no longer holds
  // what the table wrote; the four it never sets still do.
  void defaultThenApplyResetsEachSubPage() {
    const QStringList neverSet{"CBShowRunningApps", "PMScreenScaling", "CBDashBoardDev", "CBNotificationsONOFF"};
    for (int segment = 0; segment < 8; ++segment) {
      w().find<kit::SegmentedControl>("SegmentedControl1")->setSelected(segment);
      w().control<kit::PushButton>("PushButton3")->push();
      apply();
    }
    for (const Setting& s : kSettings) {
      const QString name = QString::fromLatin1(s.control);
      if (neverSet.contains(name))
        QVERIFY2(holdsWhatWasWritten(s), s.control);
      else
        QVERIFY2(!holdsWhatWasWritten(s), s.control);
    }
  }

  // The menu-bar colour changes its one variable and keeps the window server's others.
  void theMenuBarColourKeepsTheOtherVariables() {
    const QString read = "defaults read " + kWindowServer + " EnvironmentVariables";
    run("echo " + kPassword + " | sudo -S true 2>/dev/null; sudo defaults write " + kWindowServer +
        " EnvironmentVariables -dict-add DYLD_INSERT 'keep me'");
    QVERIFY(run(read).contains("keep me"));
    GlobalVariables::TakenLijst.clear();
    for (int colour : {1, 0}) {
      give("PMMenuBarColor", QString::number(colour));
      apply();
      const QString shown = run(read);
      QVERIFY2(shown.contains("\"DYLD_INSERT\" = \"keep me\";"), qPrintable(shown));
      QCOMPARE(shown.contains("\"CI_NO_BACKGROUND_IMAGE\" = 1;"), colour == 1);
      QVERIFY(!shown.contains("CI_NO_BACKGROUND_IMAGE") || colour == 1);
    }
    QCOMPARE(prompter_->modalWindowClasses, (QStringList{"MsgboxRestart", "MsgboxRestart"}));
  }

  // The eject item is added once however often the box is applied, and removed alone.
  void theEjectItemComesOnceAndGoesAlone() {
    const QString read = QStringLiteral("defaults read com.apple.systemuiserver menuExtras");
    const QString others = run(read);
    QVERIFY(!others.contains("Eject.menu"));
    for (int time = 0; time < 2; ++time) {
      give("CBAddEjectButton", "1");
      apply();
    }
    QCOMPARE(run(read).count("Eject.menu"), 1);
    give("CBAddEjectButton", "0");
    apply();
    QCOMPARE(run(read), others);
  }

  // Hostile texts reach the preferences unchanged, up to the line end, as texts; nothing runs
  // but the writer's own `defaults` commands.
  void hostileTextsAreStoredAsTheyStand_data() {
    QTest::addColumn<QString>("text");
    const char* hostile[] = {"$HOME and $(touch /tmp/velmora-pwned)",
                             "`touch /tmp/velmora-pwned`",
                             "it's \"quoted\"",
                             "a; touch /tmp/velmora-pwned",
                             "-bool",
                             "-string",
                             "(Welcome, all)",
                             "{ a = b; }",
                             " leading and trailing blanks ",
                             "back\\slash"};
    for (const char* text : hostile) QTest::newRow(text) << QString::fromUtf8(text);
  }
  void hostileTextsAreStoredAsTheyStand() {
    QFETCH(QString, text);
    struct Field {
      const char* control;
      QString read;
      QString file;
      const char* key;
      QString suffix;
    };
    const QString prefs = QStringLiteral("/Users/alex/Library/Preferences/");
    const Field fields[] = {
        {"EFLoginMessage", "defaults read /Library/Preferences/com.apple.loginwindow LoginwindowText",
         "/Library/Preferences/com.apple.loginwindow.plist", "LoginwindowText", ""},
        {"EFScrCaptureFile", "defaults read com.apple.screencapture name", prefs + "com.apple.screencapture.plist",
         "name", ""},
        {"EDScrCaptureDir", "defaults read com.apple.screencapture location", prefs + "com.apple.screencapture.plist",
         "location", "/"},
    };
    GlobalVariables::TakenLijst.clear();
    const qint64 start = QFile(kJournal).size();
    for (const Field& f : fields) give(QString::fromLatin1(f.control), text + "\nrm -rf ~");
    apply();
    QStringList journal = journalFrom(start);
    for (const Field& f : fields) {
      QCOMPARE(run(f.read), text + f.suffix + '\n');
      const QRegularExpression asText("<key>" + QRegularExpression::escape(QString::fromLatin1(f.key)) +
                                      "</key>\\s*<string>");
      QVERIFY2(readFile(f.file).contains(asText), f.control);
    }
    QVERIFY(!QFile::exists("/tmp/velmora-pwned"));
    QVERIFY(QFile::exists("/Users/alex/Library/Preferences"));
    // One write of the message, a delete and a write of the name and of the folder, then sudo's
    // credential dropped; nothing else.
    QCOMPARE(journal.takeLast(), QStringLiteral("sudo -K"));
    QCOMPARE(journal.size(), 5);
    for (const QString& line : journal) QVERIFY2(line.startsWith("defaults "), qPrintable(line));
  }

  // Each application is asked about once per run, and ended once when the answer is Yes.
  void eachApplicationIsAskedAboutOnce() {
    prompter_->msgBoxAnswers.clear();  // every question answered Yes
    GlobalVariables::TakenLijst.clear();
    const qint64 start = QFile(kJournal).size();
    for (const char* name :
         {"CBShowURL", "CBAutoOpen", "CBCopyEmail", "CBMailDetectors", "CBitunesgenre", "CBituneshalfstar"})
      give(QString::fromLatin1(name), "1");
    apply();
    QCOMPARE(prompter_->messages.size(), 3);
    QCOMPARE(endings(journalFrom(start)), (QStringList{"Safari", "Mail", "iTunes"}));
    QVERIFY(!run("ps -x").contains("Safari.app"));
  }
};

QTEST_MAIN(WritingSimTest)
#include "tst_writing_sim.moc"
