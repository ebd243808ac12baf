// Showing the Tweaks section in the simulated Mac: with a value planted for every setting (by
// `defaults write`, `chflags`, `mdutil`, `launchctl`) that differs from what a missing key
// shows, every control shows the planted value, the progress sheet is up while the commands
// run, the task list ends empty, and showing the section again runs nothing.
#include "app/globalvariables.h"
#include "app/services.h"
#include "tweaks/reading/checkprefvalues.h"
#include "logic/reading/readingorder.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/tests/userclicks.h"
#include "platform/sessionshell.h"
#include "platform/testing/recordingshell.h"
#include "platform/testing/resizelength.h"
#include "platform/testing/watchedshell.h"
#include "privileged/progresssheet.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTest>

#include <variant>

namespace {

// Its size is taken before and after the section is shown a second time, and the two must be
// equal, so anything written to this file in between fails that test.
const QString kJournal = QStringLiteral("/sim/state/journal.log");
// Serves both as the input piped into sudo by the planting commands and as the reader's stored
// password, so the reader's own sudo priming gets the same password the planting used.
const char* const kPassword = "velmora";

using Value = std::variant<bool, int, QString>;

// A fact planted in the system and what its control must show for it.
struct Planted {
  // Name of the control in the main window, matched against the names of the reading steps in
  // everyReadingStepHasAPlantedFact.
  const char* control;
  // Run through /bin/sh -c before the section is shown. It must exit 0, or the test stops with the
  // command and its merged output.
  QString command;
  Value shows;  // a text field shows the value as printed, without the line end that closes it
};

// Pipes the password into sudo -S so a planting command that needs root runs without a prompt;
// sudo("mdutil -i off -a") gives "echo " followed by the password and "| sudo -S mdutil -i off
// -a".
QString sudo(const QString& command) { return QStringLiteral("echo %1 | sudo -S %2").arg(kPassword, command); }

// Built once on first call and returned by reference, so both tests walk the same 110 rows in the
// same order, one row per control.
const QList<Planted>& planted() {
  // A row's expected value need not match what its command writes. A menu expects an item index
  // (AppleShowAllFiles-style booleans aside, FXMaximumLabelLines 1 shows item 0,
  // WebKitHistoryAgeInDaysLimit 21 shows item 8). Some boxes are ticked for a false key, and two
  // rows (CBAutopdf, CBitunestracknumber) expect unchecked, so these rows check each step's
  // mapping, not a copy of the key.
  static const QList<Planted> facts = {
      // Finder
      {"CBHiddenFiles", "defaults write com.apple.finder AppleShowAllFiles -boolean true", true},
      {"CBDisableAnimateWindow", "defaults write com.apple.finder AnimateInfoPanes -boolean false", true},
      {"CBDisableAnimateSnap", "defaults write com.apple.finder AnimateSnapToGrid -boolean false", true},
      {"CBDisableWindowZoom", "defaults write com.apple.finder AnimateWindowZoom -boolean false", true},
      {"CBDisableAppZoom", "defaults write com.apple.finder ZoomRects -boolean false", true},
      {"CBShowPath", "defaults write com.apple.finder _FXShowPosixPathInTitle -boolean true", true},
      {"CBDisableMyiDisk", "defaults write com.apple.finder ProhibitGoToiDisk -boolean true", true},
      {"CBShowQuit", "defaults write com.apple.finder QuitMenuItem -boolean true", true},
      {"CBShowViewOptions", "defaults write com.apple.finder ViewOptions-immutable -boolean true", true},
      {"CBShowToolbar", "defaults write com.apple.finder Toolbar-immutable -boolean true", true},
      {"CBBurnDisc", "defaults write com.apple.finder ProhibitBurn -boolean true", true},
      {"CBEject", "defaults write com.apple.finder ProhibitEject -boolean true", true},
      {"CBEmptyTrash", "defaults write com.apple.finder ProhibitEmptyTrash -boolean true", true},
      {"CBPrefs", "defaults write com.apple.finder ProhibitFinderPreferences -boolean true", true},
      {"PMMaxLines", "defaults write com.apple.finder FXMaximumLabelLines 1", 0},
      {"CBCreationDSStore", "defaults write com.apple.desktopservices DSDontWriteNetworkStores -boolean true", true},
      {"CBXraymode", "defaults write com.apple.finder QLEnableXRayFolders -boolean true", true},
      {"CBHiddenLibrary", "chflags nohidden ~/Library/", true},
      {"CBQLCopyPaste", "defaults write com.apple.finder QLEnableTextSelection -boolean true", true},
      // Dock
      {"CBHidden", "defaults write com.apple.Dock showhidden -boolean true", true},
      {"CBAutoHideDock", "defaults write com.apple.dock autohide -bool true", true},
      {"CBLockIcons", "defaults write com.apple.dock contents-immutable -boolean true", true},
      {"CBForeground", "defaults write com.apple.dock enable-spring-load-actions-on-all-items -boolean true", true},
      {"PMEffect", "defaults write com.apple.Dock mineffect suck", 2},
      {"CBDisableLaunchApp", "defaults write com.apple.dock launchanim -boolean false", true},
      {"CBDisableBounceAlert", "defaults write com.apple.dock no-bouncing -boolean true", true},
      {"CBLockDockSize", "defaults write com.apple.dock size-immutable -boolean true", true},
      {"CBViewStacks", "defaults write com.apple.dock use-new-list-stack -boolean true", true},
      {"CBStackHighlight", "defaults write com.apple.dock mouse-over-hilite-stack -boolean true", true},
      {"CBSingleAppMode", "defaults write com.apple.dock single-app -boolean true", true},
      {"CBShowRunningApps", "defaults write com.apple.dock static-only -boolean true", true},
      // Safari and Mail
      {"CBAutopdf", "defaults write com.apple.Safari WebKitOmitPDFSupport -boolean true", false},
      {"CBDisablecache", "defaults write com.apple.Safari WebKitCacheModelPreferenceKey 0", true},
      {"CBBackForward", "defaults write com.apple.Safari BackForwardListSizeLimit 0", true},
      {"PMHistorydays", "defaults write com.apple.Safari WebKitHistoryAgeInDaysLimit 21", 8},
      {"PMHistoryItems", "defaults write com.apple.Safari RecentHistoryMenuItemsLimit 20", 19},
      {"CBShowURL", "defaults write com.apple.Safari WebKitShowsURLsInToolTips -boolean true", true},
      {"CBShowBookmark", "defaults write com.apple.Safari WebIconDatabaseEnabled -boolean true", true},
      {"CBClosePages", "defaults write com.apple.Safari ConfirmClosingMultiplePages -boolean true", true},
      {"CBSingleWindow", "defaults write com.apple.Safari TargetedClicksCreateTabs -boolean true", true},
      {"CBShowTabbar", "defaults write com.apple.Safari AlwaysShowTabBar -boolean true", true},
      {"CBAutoOpen", "defaults write com.apple.Safari AutoOpenSafeDownloads -boolean true", true},
      {"PMMinFOntSize", "defaults write com.apple.Safari WebKitMinimumFontSize 36", 9},
      {"PMHistoryLimit", "defaults write com.apple.Safari WebKitHistoryItemLimit 5000", 5},
      {"CBDebugMenu", "defaults write com.apple.Safari IncludeInternalDebugMenu -boolean true", true},
      {"CBMailPlainText", "defaults write com.apple.mail PreferPlainText -boolean true", true},
      {"CBMailDetectors", "defaults write com.apple.mail DisableDataDetectors -boolean true", true},
      {"CBPrintHF", "defaults write com.apple.Safari PrintHeadersAndFooters -boolean true", true},
      {"CBPrintBackground", "defaults write com.apple.Safari WebKitShouldPrintBackgroundsPreferenceKey -boolean true",
       true},
      {"CBCopyEmail", "defaults write com.apple.mail AddressesIncludeNameOnPasteboard -boolean false", true},
      {"CBPrefetchingDNS", "defaults write com.apple.Safari WebKitDNSPrefetchingEnabled -boolean false", true},
      {"CBReplyAnimation", "defaults write com.apple.mail DisableReplyAnimations -boolean true", true},
      // QuickTime
      {"CBRoundedCorners", "defaults write com.apple.QuickTimePlayerX MGCinematicWindowDebugForceNoRoundedCorners 1",
       true},
      {"CBSimultaniousrecording", "defaults write com.apple.QuickTimePlayerX MGAllowMultipleSimultaneousRecordings 0",
       true},
      {"CBAutoplayX", "defaults write com.apple.QuickTimePlayerX MGPlayMovieOnOpen 1", true},
      {"CBSubtitles", "defaults write com.apple.QuickTimePlayerX MGEnableCCAndSubtitlesOnOpen 0", true},
      {"CBShowController", "defaults write com.apple.QuickTimePlayerX MGUIVisibilityNeverAutohide 1", true},
      {"CBHideTitleBar", "defaults write com.apple.QuickTimePlayerX MGCinematicWindowDebugForceNoTitlebar 1", true},
      // Spotlight
      {"CBDisableSearch", "defaults write com.apple.spotlight DictionaryLookupEnabled -boolean false", true},
      {"CBDisableCalc", "defaults write com.apple.spotlight CalculationEnabled -boolean false", true},
      {"CBDisableSpotlightIndexing", sudo("mdutil -i off -a"), true},
      {"CBForceDictionary", "defaults write com.apple.Dictionary ProhibitNewWindowForRequest -boolean true", true},
      // Login: a message holding the word "default" and a shell character is shown as stored.
      {"EFLoginMessage",
       "defaults write /Library/Preferences/com.apple.loginwindow LoginwindowText 'Default greeting; $HOME'",
       QStringLiteral("Default greeting; $HOME")},
      {"PMAdminInfo", "defaults write /Library/Preferences/com.apple.loginwindow AdminHostInfo SystemBuild", 6},
      {"CBDisableConsole", "defaults write /Library/Preferences/com.apple.loginwindow DisableConsoleAccess -bool true",
       true},
      {"CBInputMenu", "defaults write /Library/Preferences/com.apple.loginwindow showInputMenu -boolean true", true},
      {"CBHideLocalUsers", "defaults write /Library/Preferences/com.apple.loginwindow HideLocalUsers -boolean true",
       true},
      {"CBHideAdminUsers", "defaults write /Library/Preferences/com.apple.loginwindow HideAdminUsers -boolean true",
       true},
      {"CBShowNetworkUsers",
       "defaults write /Library/Preferences/com.apple.loginwindow IncludeNetworkUser -boolean true", true},
      {"CBDisableRestartButton",
       "defaults write /Library/Preferences/com.apple.loginwindow RestartDisabled -boolean true", true},
      {"CBDisableShutdownButton",
       "defaults write /Library/Preferences/com.apple.loginwindow ShutDownDisabled -boolean true", true},
      {"CBDisableSleepButton", "defaults write /Library/Preferences/com.apple.loginwindow SleepDisabled -boolean true",
       true},
      // System
      {"PMCrashDialog", "defaults write com.apple.CrashReporter DialogType none", 2},
      {"CBSkipVerification", "defaults write com.apple.frameworks.diskimages skip-verify -boolean true", true},
      {"PMArrows", "defaults write -g AppleScrollBarVariant -string DoubleBoth", 2},
      {"PMScrcaptureType", "defaults write com.apple.screencapture type gif", 3},
      // A folder whose name holds the word "Defaults" is shown as stored.
      {"EDScrCaptureDir", "defaults write com.apple.screencapture location '/Users/alex/Screen Defaults/'",
       QStringLiteral("/Users/alex/Screen Defaults/")},
      {"EFScrCaptureFile", "defaults write com.apple.screencapture name 'Shot of the day'",
       QStringLiteral("Shot of the day")},
      {"PMSheetSpeed", "defaults write -g NSWindowResizeTime -string \"0.1\"", 2},
      {"CBDisableRecentItems", "defaults write -g NSRecentDocumentsLimit -string 0", true},
      {"EFNumberRecentItems", "defaults write -g NSRecentDocumentsLimit -string 0", QStringLiteral("0")},
      {"CBExpandedSaveDialog", "defaults write -g NSNavPanelExpandedStateForSaveMode -boolean true", true},
      {"PMTooltipDelay", "defaults write -g NSInitialToolTipDelay 3000", 3},
      {"CBExpandedPrintDialog", "defaults write -g PMPrintingExpandedStateForPrint -boolean true", true},
      {"CBExcludeShadow", "defaults write com.apple.screencapture disable-shadow -boolean true", true},
      // White beside another variable that holds 1.
      {"PMMenuBarColor",
       sudo("defaults write /System/Library/LaunchDaemons/com.apple.WindowServer EnvironmentVariables -dict-add "
            "CI_NO_BACKGROUND_IMAGE 0"),
       2},
      {"PMScreenScaling", "defaults write NSGlobalDomain AppleDisplayScaleFactor .75", 2},
      {"CBDisableAnimationLaunch", "defaults write NSGlobalDomain NSAutomaticWindowAnimationsEnabled -bool false",
       true},
      {"CBDisablePressAndHold", "defaults write -g ApplePressAndHoldEnabled -bool false", true},
      {"CBDisableBouncing", "defaults write -g NSScrollViewRubberbanding -int 0", true},
      {"cdScrollAnimation", "defaults write -g NSScrollAnimationEnabled -bool no", true},
      // Misc
      {"CBDashboard", "defaults write com.apple.dashboard mcx-disabled -boolean YES", true},
      {"CBTerminalScrollbar", "defaults write com.apple.Terminal Scrollbar -boolean false", true},
      {"CBTerminalFocus", "defaults write com.apple.Terminal FocusFollowsMouse -boolean true", true},
      {"CBDashBoardDev", "defaults write com.apple.dashboard devmode -boolean YES", true},
      {"CBitunesshowlinks", "defaults write com.apple.itunes show-store-arrow-links -bool false", true},
      {"CBitunesinvert", "defaults write com.apple.itunes invertStoreLinks -bool true", true},
      {"CBitunesplaying", "defaults write com.apple.itunes play-songs-while-importing -bool true", true},
      {"CBitunestracknumber", "defaults write com.apple.itunes create-filenames-with-tracknumber  -bool false", false},
      {"CBitunesgenre", "defaults write com.apple.itunes show-genre-when-browsing -bool false", true},
      {"CBTimeMachineNewDisk", "defaults write com.apple.TimeMachine DoNotOfferNewDisksForBackup -bool true", true},
      {"EBTimeMachineMax", "defaults write com.apple.TimeMachine MaxSize -integer '500'", QStringLiteral("500")},
      {"CBHelpViewOntop", "defaults write com.apple.helpviewer NormalWindow -bool true", true},
      {"CBHelpViewerDebug", "defaults write com.apple.helpviewer HelpViewerDebugging -bool true", true},
      {"CBTimeMachineNAS", "defaults write com.apple.systempreferences TMShowUnsupportedNetworkVolumes -bool true",
       true},
      {"CBAddEjectButton",
       "defaults delete com.apple.systemuiserver menuExtras && defaults write com.apple.systemuiserver menuExtras "
       "-array-add \"/System/Library/CoreServices/Menu Extras/Clock.menu\" "
       "\"/System/Library/CoreServices/Menu Extras/Eject.menu\"",
       true},
      {"CBituneshalfstar", "defaults write com.apple.itunes allow-half-stars -bool true", true},
      {"CBitunesFullWindow", "defaults write com.apple.itunes full-window -bool true", true},
      {"CBAirdropEthernet", "defaults write com.apple.NetworkBrowser BrowseAllInterfaces -boolean true", true},
      {"CBNotificationsONOFF", "launchctl unload -w /System/Library/LaunchAgents/com.apple.notificationcenterui.plist",
       true},
  };
  // The reference stays valid for the whole run, since the list is a function-local static.
  return facts;
}

// What the progress sheet showed as each command started.
struct Started {
  // The command line as the watched shell received it, so the first entry can be compared with the
  // sudo priming line.
  QString commandLine;
  // Whether the progress sheet was visible when this command started; every one of the 111 entries
  // must be true.
  bool sheetShown;
  // The progress bar's value at the start of the command; the reads must begin at 3, 4, 5 and end
  // at 116.
  int progress;
  QString sheetText;
};

// Reads the journal's current size afresh on each call, so two calls bracket whatever ran between
// them.
qint64 journalSize() { return QFile(kJournal).size(); }

// Renders a Value for the failure message: true gives "checked", 3 gives "item 3", and text is
// wrapped in quotes so that an empty text or a trailing space still shows.
QString show(const Value& v) {
  if (const bool* b = std::get_if<bool>(&v)) return *b ? "checked" : "unchecked";
  if (const int* i = std::get_if<int>(&v)) return QStringLiteral("item %1").arg(*i);
  return '"' + std::get<QString>(v) + '"';
}

}  // namespace

// The Qt Test functions run in declaration order and share one main window, so the second showing
// test relies on the reading done in the first.
class ReaderSimTest : public QObject {
  Q_OBJECT
  QList<Started> started_;
  platform::testing::ResizeLength instantResizes_{0};
  // Every shell a session shell (as the reader's own is), noting the sheet as each command starts.
  platform::testing::MadeShells shells_{[this] {
    // Each shell the factory makes is wrapped so that its callback runs as a command starts. The
    // callback captures the sheet's visibility, progress value and text at that moment, which is
    // what the user sees while the command is running.
    return std::make_unique<platform::testing::WatchedShell>(
        std::make_unique<platform::SessionShell>(), [this](const QString& commandLine) {
          // Dereferenced without a check, so the progress sheet's instance must already exist when
          // the first command starts.
          const ProgressSheet* sheet = ProgressSheet::instance();
          started_ << Started{commandLine, sheet->isVisible(), sheet->ProgressBar1()->value(),
                              sheet->Progresstext()->text()};
        });
  }};

  // Every lookup goes through the singleton window. The helpers below cast it to kit::Window to
  // use the lookup by name.
  static MainWindow& w() { return *MainWindow::instance(); }

  // Tries the kinds in the order check box, pop-up menu, text field. A name that matches none of
  // them returns a marker string, which differs from every expected value in the table and so
  // shows up in the failure list with its name.
  static Value shown(const char* name) {
    kit::Control* c = static_cast<kit::Window&>(w()).control(QString::fromLatin1(name));
    if (auto* box = dynamic_cast<kit::CheckBox*>(c)) return box->value();
    // The int() cast makes the variant take its int alternative, so it compares equal to the
    // table's int indexes.
    if (auto* menu = dynamic_cast<kit::PopupMenu*>(c)) return int(menu->listIndex());
    if (auto* field = dynamic_cast<kit::TextField*>(c)) return field->text();
    return QStringLiteral("<no such control>");
  }

  // Puts every control in a state other than the one it must read, so each shows what the
  // reading set.
  static void setOtherwise(const Planted& fact) {
    // std::get throws when a row's expected kind differs from its control's kind, so such a row
    // fails here, before anything is read.
    kit::Control* c = static_cast<kit::Window&>(w()).control(QString::fromLatin1(fact.control));
    if (auto* box = dynamic_cast<kit::CheckBox*>(c)) box->setValue(!std::get<bool>(fact.shows));
    // Picks an index other than the expected one: expected 1 gives 0, and any other expected value
    // gives 1 (2 gives 1, 0 gives 1).
    if (auto* menu = dynamic_cast<kit::PopupMenu*>(c)) menu->setListIndex(std::get<int>(fact.shows) == 1 ? 0 : 1);
    // No row expects the text "stale", so a field the reading leaves untouched is reported.
    if (auto* field = dynamic_cast<kit::TextField*>(c)) field->setText(QStringLiteral("stale"));
  }

 private slots:
  // The order matters. The environment guard comes first, so that outside the simulation nothing
  // is planted. The shared shell and the password are set before the window is shown, because a
  // reading started from the window uses both.
  void initTestCase() {
    // A failure in initTestCase makes Qt Test skip every test function, so no command runs on a
    // real system.
    QVERIFY2(qEnvironmentVariable("VELMORA_SIM") == "1", "runs inside the simulated Mac only");
    GlobalVariables::initialise();
    tweaks::reading::checkReadingSteps();
    services().Checkprefvalues = &GlobalFunctions::Checkprefvalues;
    // The shared shell the reader primes sudo on. Its priming command is the first of the 111
    // recorded starts, so it is watched like the reader's own shell.
    GlobalVariables::Terminal = platform::newShell();
    GlobalVariables::mypassword = QString::fromLatin1(kPassword);
    w().show();
    QVERIFY(QTest::qWaitForWindowExposed(&w()));
  }
  // Dropped while the test object, and with it shells_, still exists.
  void cleanupTestCase() { GlobalVariables::Terminal.reset(); }

  // Set equality fails both for a step without a planted row and for a row naming no step. The
  // size check catches a duplicated row that the set would hide.
  void everyReadingStepHasAPlantedFact() {
    QSet<QString> read, plantedFor;
    // Step names are read as UTF-8 and table names as Latin-1; for ASCII names the two give the
    // same string.
    for (const auto& step : logic::reading::readingOrder()) read << QString::fromUtf8(step.control);
    for (const Planted& fact : planted()) plantedFor << QString::fromLatin1(fact.control);
    QCOMPARE(plantedFor, read);
    QCOMPARE(planted().size(), 110);
  }

  // Plants every fact, then puts its control into a state the reading must change. A control the
  // reader skips or sets wrongly therefore keeps a value that differs from the expected one.
  void showingTweaksReadsEveryPlantedValue() {
    for (const Planted& fact : planted()) {
      QProcess sh;
      // stderr is merged into stdout so the failure message below carries the command's error
      // text.
      sh.setProcessChannelMode(QProcess::MergedChannels);
      sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), fact.command});
      // Waits up to 30 seconds per command; a timeout returns false and fails the test.
      QVERIFY(sh.waitForFinished(30000));
      QVERIFY2(sh.exitCode() == 0, qPrintable(fact.command + ": " + sh.readAll()));
      // Done after that row's command has run, and before the section is shown.
      setOtherwise(fact);
    }
    // One pending mark, so the test can see that the reading empties the task list.
    GlobalVariables::TakenLijst = {"CBShowQuit"};
    // Only the starts caused by the click below are counted.
    started_.clear();

    // Showing the section is what sets off the reading here; the test does not call the reader
    // directly.
    usertest::clickSection(w(), "Tweaks");

    // All mismatches are gathered before failing, so a single run lists every wrong control
    // instead of stopping at the first one.
    QStringList wrong;
    for (const Planted& fact : planted()) {
      const Value value = shown(fact.control);
      // Variant inequality is true when either the kind or the value differs.
      if (value != fact.shows)
        wrong << QStringLiteral("%1 shows %2, planted %3").arg(fact.control, show(value), show(fact.shows));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    // Even with a pending mark set beforehand, the reading leaves the task list empty.
    QVERIFY(GlobalVariables::TakenLijst.isEmpty());
    // The sheet must be closed once the reading has ended, not left over the window.
    QVERIFY(!ProgressSheet::instance()->isVisible());

    // sudo primed first, then the 110 reads, each behind the sheet with its progress value.
    QCOMPARE(started_.size(), 111);
    // The priming command carries no password on its command line; the password reaches sudo only
    // through its input.
    QCOMPARE(started_.first().commandLine, QStringLiteral("sudo -S /usr/bin/true"));
    QList<int> progress;
    // Each of the 111 starts, priming included, must have happened behind the sheet showing the
    // reading text.
    for (const Started& s : started_) {
      QVERIFY2(s.sheetShown, qPrintable(s.commandLine));
      QCOMPARE(s.sheetText, QStringLiteral("Reading Values.."));
      progress << s.progress;
    }
    // mid(1, 3) skips the priming entry and takes the first three reads, whose progress values
    // must be 3, 4 and 5.
    QCOMPARE(progress.mid(1, 3), (QList<int>{3, 4, 5}));
    // The last read leaves the bar at 116, the same figure that tst_reader finds as the bar's
    // maximum.
    QCOMPARE(progress.last(), 116);
  }

  // Relies on showingTweaksReadsEveryPlantedValue having completed a reading just before, because
  // Qt Test runs the functions in declaration order.
  void showingTweaksAgainRunsNothing() {
    const qint64 journal = journalSize();
    started_.clear();
    // Switching away first makes the next click a fresh showing of the section, not a click on the
    // one already shown.
    usertest::clickSection(w(), "Maintenance");
    usertest::clickSection(w(), "Tweaks");
    QVERIFY(started_.isEmpty());
    // An unchanged journal size backs up the empty start list: nothing the simulated system logs
    // ran either.
    QCOMPARE(journalSize(), journal);
    QVERIFY(!ProgressSheet::instance()->isVisible());
  }
};

// Creates the application object and runs every private slot of ReaderSimTest in order.
QTEST_MAIN(ReaderSimTest)
#include "tst_reader_sim.moc"
