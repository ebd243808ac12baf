/*
 * Builds the fixed values that "Default" applies. Each segment's group is a space-separated list
 * of control names, and every name becomes one DefaultValue. Its kind comes from the name's
 * prefix, and its state comes from three small lookup tables; a name missing from a table gets an
 * unchecked box, menu index 0 or empty text. restoreDefaultValues walks the eight segments in
 * order through defaultValues, drops a fixed set of boxes and keeps only the first occurrence of
 * each name. The tables are function-local statics, built on the first call and shared by every
 * later one.
 */
#include "logic/writing/defaultvalues.h"

#include <QHash>

namespace logic::writing {

namespace {

// The controls of each segment's group, in the order the group sets them. The Misc group also
// resets three controls of the System sub-page. Not in any group: CBShowRunningApps,
// PMScreenScaling, CBDashBoardDev and CBNotificationsONOFF.
const char* const kGroups[kDefaultSegments] = {
    // Finder
    "CBDisableWindowZoom CBDisableAppZoom CBShowPath CBDisableMyiDisk CBShowQuit CBHiddenFiles CBHiddenLibrary "
    "CBDisableAnimateWindow CBDisableAnimateSnap CBXraymode CBQLCopyPaste CBShowViewOptions CBShowToolbar "
    "CBBurnDisc CBEject CBEmptyTrash CBPrefs CBCreationDSStore PMMaxLines",
    // Dock
    "CBHidden PMEffect CBAutoHideDock CBLockIcons CBLockDockSize CBForeground CBDisableLaunchApp "
    "CBDisableBounceAlert CBViewStacks CBStackHighlight CBSingleAppMode",
    // Safari+Mail
    "CBAutopdf CBBackForward CBDisablecache CBClosePages CBSingleWindow CBShowTabbar CBAutoOpen CBShowURL "
    "CBShowBookmark CBDebugMenu PMMinFOntSize PMHistorydays PMHistoryLimit PMHistoryItems CBPrintHF "
    "CBPrintBackground CBMailDetectors CBMailPlainText CBCopyEmail CBPrefetchingDNS CBReplyAnimation",
    // QuickTime
    "CBRoundedCorners CBSimultaniousrecording CBAutoplayX CBSubtitles CBShowController CBHideTitleBar",
    // Spotlight
    "CBDisableSearch CBDisableCalc CBDisableSpotlightIndexing CBForceDictionary",
    // Login
    "PMAdminInfo EFLoginMessage CBDisableConsole CBInputMenu CBShowNetworkUsers CBHideAdminUsers CBHideLocalUsers "
    "CBDisableRestartButton CBDisableShutdownButton CBDisableSleepButton",
    // System
    "PMArrows PMCrashDialog PMSheetSpeed PMTooltipDelay CBDisableRecentItems EFNumberRecentItems "
    "CBExpandedSaveDialog CBSkipVerification CBExpandedPrintDialog CBDisableAnimationLaunch CBDisableLightSensor "
    "CBDisablePressAndHold PMMenuBarColor PMScrcaptureType EDScrCaptureDir EFScrCaptureFile CBExcludeShadow "
    "CBDisableBouncing",
    // Misc
    "CBDashboard PMArrows PMCrashDialog CBTerminalFocus CBTerminalScrollbar CBHelpViewOntop CBHelpViewerDebug "
    "CBitunesshowlinks CBitunesinvert CBitunesplaying CBitunestracknumber CBitunesgenre CBituneshalfstar "
    "CBitunesFullWindow CBTimeMachineNewDisk EBTimeMachineMax CBTimeMachineNAS CBAddEjectButton cdScrollAnimation "
    "CBAirdropEthernet",
};

// Every box is unchecked, every menu at its first item and every field empty, except these.
const QHash<QString, bool>& checkedBoxes() {
  // Keyed by exact control name, so these two boxes come out checked in whichever segment lists
  // them.
  static const QHash<QString, bool> boxes{{"CBAutopdf", true}, {"CBitunestracknumber", true}};
  return boxes;
}
const QHash<QString, int>& menuIndexes() {
  // Example: PMHistorydays is listed in the Safari+Mail group and starts with PM, so its value
  // comes out as a PopupMenu at index 6.
  static const QHash<QString, int> indexes{
      {"PMMaxLines", 1}, {"PMHistorydays", 6}, {"PMHistoryItems", 14}, {"PMSheetSpeed", 1}};
  return indexes;
}
const QHash<QString, QString>& fieldTexts() {
  // Only these three fields get text; EDScrCaptureDir, also a field, is left with an empty
  // QString.
  static const QHash<QString, QString> texts{
      {"EFScrCaptureFile", "Default"}, {"EFNumberRecentItems", "10"}, {"EBTimeMachineMax", "0"}};
  return texts;
}

// The kind of a Tweaks control, from its name's prefix.
ControlKind kindOf(const QString& name) {
  // PM is tested first, so a PM name is never read as a field. Any name starting with E (EF, ED,
  // EB) is a field, and everything else, including the lowercase cdScrollAnimation, counts as a
  // check box.
  if (name.startsWith(QLatin1String("PM"))) return ControlKind::PopupMenu;
  if (name.startsWith(QLatin1String("E"))) return ControlKind::TextField;
  return ControlKind::CheckBox;
}

}  // namespace

QList<DefaultValue> defaultValues(int segment) {
  QList<DefaultValue> values;
  // A segment outside 0 to kDefaultSegments - 1 returns the empty list before kGroups is indexed.
  if (segment < 0 || segment >= kDefaultSegments) return values;
  // Names are split on single spaces, so each literal line of a group ends with a space before the
  // next literal is joined onto it; two spaces in a row would yield an empty name.
  for (const QString& name : QString::fromLatin1(kGroups[segment]).split(QLatin1Char(' '))) {
    DefaultValue value;
    value.control = name;
    value.kind = kindOf(value.control);
    // All three state members are filled whatever the kind, so a box also carries index 0 and
    // empty text; the header marks which member each kind uses.
    value.checked = checkedBoxes().value(value.control, false);
    value.index = menuIndexes().value(value.control, 0);
    // value() with no default gives an empty QString for names outside the table.
    value.text = fieldTexts().value(value.control);
    values << value;
  }
  return values;
}

QList<DefaultValue> restoreDefaultValues() {
  // Settings "Default" resets but the restore leaves as the user has them.
  static const QStringList leftAlone =
      QStringLiteral(
          "CBQLCopyPaste CBCopyEmail CBPrefetchingDNS CBReplyAnimation CBRoundedCorners "
          "CBSimultaniousrecording CBAutoplayX CBSubtitles CBShowController "
          "CBHideTitleBar CBDisablePressAndHold CBDisableBouncing cdScrollAnimation "
          "CBAirdropEthernet CBituneshalfstar CBitunesFullWindow")
          .split(QLatin1Char(' '));
  QList<DefaultValue> values;
  // seen keeps the first copy of a name: PMArrows and PMCrashDialog come from System (segment 6),
  // and their second listing in Misc (segment 7) is skipped. Both copies carry the same values,
  // since every lookup depends only on the name.
  QStringList seen;
  for (int segment = 0; segment < kDefaultSegments; ++segment)
    for (const DefaultValue& value : defaultValues(segment)) {
      // Each of the sixteen left-alone names appears once in the groups, so from 109 listed
      // entries, less two repeats and sixteen dropped boxes, the result holds 107 - 16 = 91
      // values.
      if (leftAlone.contains(value.control) || seen.contains(value.control)) continue;
      seen << value.control;
      values << value;
    }
  return values;
}

}  // namespace logic::writing
