/*
 * Backs the writer's end-to-end tests, which run inside a simulated Mac. kSettings gives, for each
 * control, the state a test hands to give(), the shell command whose output shows what the writer
 * left on the system, and the application that must be ended. A test gives controls their states
 * and calls apply(). It then runs each row's check through holdsWhatWasWritten(), and reads the
 * journal from a byte offset with journalFrom() and endings() to see which applications the run
 * ended. SimCase starts the window and its shell once per test case, and before each test it
 * installs a prompter that answers "No". The helpers share state through GlobalVariables: the task
 * list TakenLijst, the shell Terminal and the password mypassword.
 */
#pragma once
// What the writer's end-to-end tests share: one row per setting the writer knows (the control,
// the state it is given, the command that shows what the system then holds, what it must show,
// and the application the run ends), and the helpers that run commands in the simulated Mac and
// read its journal.
#include "app/globalvariables.h"
#include "platform/shell.h"
#include "platform/testing/scriptedprompter.h"
#include "tweaks/writing/tests/tweakcontrols.h"

#include <QFile>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTest>

#include <memory>

namespace writingsim {

// Each journal line is a time stamp, a space, then the command line; journalFrom() keeps what
// follows the first space.
inline const QString kJournal = QStringLiteral("/sim/state/journal.log");
// answeringNo() copies this into GlobalVariables::mypassword before every test.
inline const QString kPassword = QStringLiteral("velmora");  // the simulated administrator's

// What a check command's output must show.
enum class Match { Equals, Contains, Lacks };

// One setting: the control, the state it is given ("1"/"0" for a box, the index of a menu, the
// text of a field), the command that shows what the system holds, what it must show, and the
// application the run ends ("Finder", "Dock", "Spotlight", "SystemUIServer"; "restart" for the
// restart prompt; "" for none).
struct Setting {
  // Object name of the control in the window, as passed to give().
  const char* control;
  // Passed to give() as text, whatever kind of control it is.
  const char* state;
  // Run through /bin/sh -c by run(), so pipes and quoted arguments work, and its output holds
  // stdout and stderr together.
  const char* check;
  // With Match::Equals the whole output must be this plus one newline: "1" matches the output
  // "1\n", while "1 \n" or two lines do not.
  const char* expected;
  Match match;
  // For an application, the name endings() yields from the journal line that ends it: "killall
  // Dock" gives "Dock".
  const char* ending;
};

// Joins string literals at compile time, so domain and key must be literals: READ(DOCK,
// "autohide") becomes "defaults read com.apple.dock autohide". Neither part is quoted in the
// command, so neither may contain a space.
#define READ(domain, key) "defaults read " domain " " key
// Plain literal macros rather than QString constants, because READ builds the command from them by
// literal concatenation; LOGIN is a file path, which defaults also accepts as a domain.
#define FINDER "com.apple.finder"
#define DOCK "com.apple.dock"
#define SAFARI "com.apple.Safari"
#define MAIL "com.apple.mail"
#define LOGIN "/Library/Preferences/com.apple.loginwindow"
#define ITUNES "com.apple.itunes"
#define QT "com.apple.QuickTimePlayerX"
#define SHOTS "com.apple.screencapture"
// Short name for the match most rows use; the other matches are spelled out where they are used.
inline constexpr Match EQ = Match::Equals;

// Grouped like the writer's segments. The state is not always the value expected: menu indexes map
// to words or numbers (PMEffect index 2 expects "suck"), and a cleared box can still write a value
// (CBAutopdf "0" expects 1). CBDisableRecentItems and EFNumberRecentItems both read
// NSRecentDocumentsLimit with different expectations, so a single run cannot satisfy both.
// EDScrCaptureDir is given without a trailing slash but expected with one.
inline const Setting kSettings[] = {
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

// Waits at most 60000 ms (one minute). If the command takes longer, or /bin/sh does not start, the
// call returns only what was read, which can be nothing, and the caller sees that as output.
inline QString run(const QString& commandLine) {
  QProcess p;
  // Merging the channels lets an error message from a check command reach the comparison, so such
  // a message fails an Equals row instead of passing as empty output.
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), commandLine});
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAll());
}

// The journal's command lines from byte `from` on, without their time stamps.
inline QStringList journalFrom(qint64 from) {
  QFile f(kJournal);
  // A missing or unreadable journal gives an empty list, which also makes endings() empty.
  if (!f.open(QIODevice::ReadOnly)) return {};
  // `from` is a byte offset, typically the journal's size taken earlier, so only lines appended
  // after it are read; 0 reads the whole journal.
  f.seek(from);
  QStringList lines;
  // SkipEmptyParts drops the empty piece after the final newline. section(' ', 1) keeps everything
  // after the first space, so "<stamp> killall Dock" becomes "killall Dock", and a line without
  // any space becomes "".
  for (const QString& line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts))
    lines << line.section(' ', 1);
  return lines;
}

// Keeps journal order and duplicates; mid(8) skips the eight characters of "killall ", so "killall
// SystemUIServer" gives "SystemUIServer".
inline QStringList endings(const QStringList& journal) {
  QStringList ended;
  for (const QString& line : journal)
    if (line.startsWith("killall ")) ended << line.mid(8);
  return ended;
}

// Gives a control a state so that it counts as changed; the capture folder is marked as
// "Choose" marks it.
inline void give(const QString& name, const QString& state) {
  writertest::give(name, state);
  // TakenLijst is the task list WriteValues() works from; when it is empty, WriteValues() returns
  // at once and nothing is written.
  if (name == "EDScrCaptureDir") GlobalVariables::TakenLijst << name;
}

// Acts on the window that writertest::w() returns, so the window from startInSim() must exist
// first.
inline void apply() { writertest::w().control<kit::PushButton>("PushButton2")->push(); }

// Whether the check of a setting shows what its row wrote.
inline bool holdsWhatWasWritten(const Setting& s) {
  // The command runs afresh on every call and reads the system's state at that moment. Checks are
  // ASCII literals decoded as Latin-1, while the expected text is decoded as UTF-8.
  const QString shown = run(QString::fromLatin1(s.check));
  const QString expected = QString::fromUtf8(s.expected);
  switch (s.match) {
    case Match::Equals:
      // The trailing newline is the one defaults read prints: "suck\n" equals "suck" + '\n'.
      return shown == expected + '\n';
    case Match::Contains:
      // Any occurrence anywhere in the merged output passes, including one inside an error
      // message.
      return shown.contains(expected);
    case Match::Lacks:
      // Empty output also passes. No row of kSettings uses Lacks.
      return !shown.contains(expected);
  }
  // Reached only if `match` holds a value outside the three enumerators.
  return false;
}

// Same path as the domain read by the PMMenuBarColor row.
inline const QString kWindowServer = QStringLiteral("/System/Library/LaunchDaemons/com.apple.WindowServer");
// The file whose relative path, "Menu Extras/Eject.menu", the CBAddEjectButton row expects in
// menuExtras.
inline const QString kEject = QStringLiteral("/System/Library/CoreServices/Menu Extras/Eject.menu");

// The window started as the application starts it, on a shell of the simulated Mac.
inline void startInSim() {
  writertest::startWindow();
  // WriteValues() runs every command on GlobalVariables::Terminal, so the shell has to be in place
  // before any apply().
  GlobalVariables::Terminal = platform::newShell();
}

// A prompter for one test: no application is quit when asked about; the administrator's
// password is known.
inline std::unique_ptr<platform::testing::ScriptedPrompter> answeringNo() {
  auto prompter = std::make_unique<platform::testing::ScriptedPrompter>();
  // Queues 64 answers, each "No", for the message boxes shown during one test.
  prompter->msgBoxAnswers.assign(64, platform::MsgBoxAnswer::No);
  // Set again for every test, so a change made to it in one test does not carry into the next.
  GlobalVariables::mypassword = kPassword;
  return prompter;
}

// What the tests of both programs start from: the window started inside the simulated Mac once,
// and a prompter answering "No" for each test.
class SimCase : public QObject {
  Q_OBJECT

 protected:
  // Owned for one test only: init() creates it and cleanup() destroys it, so each test starts with
  // a fresh script.
  std::unique_ptr<platform::testing::ScriptedPrompter> prompter_;

 private slots:
  void initTestCase() {
    // Failing here stops the test case before the window or the shell is started.
    QVERIFY2(qEnvironmentVariable("VELMORA_SIM") == "1", "runs inside the simulated Mac only");
    startInSim();
  }

  // Runs before each test, so every test gets a full set of 64 answers.
  void init() { prompter_ = answeringNo(); }
  void cleanup() { prompter_.reset(); }
};

}  // namespace writingsim
