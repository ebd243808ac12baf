// Reading the Misc sub-page: the menu bar's Eject item, Dashboard, notifications, Terminal,
// Time Machine, Help Viewer, iTunes and AirDrop.
#include "logic/reading/procedures.h"
#include "logic/reading/steps/steps.h"

namespace logic::reading::steps {

Table misc() {
  using enum Rule;
  return {
      {4, "CBDashboard", "defaults read com.apple.dashboard mcx-disabled", CheckedOnOne},
      {36, "CBTerminalScrollbar", "defaults read com.apple.Terminal Scrollbar", CheckedOnZero},
      {37, "CBTerminalFocus", "defaults read com.apple.Terminal FocusFollowsMouse", CheckedOnOne},
      {60, "CBDashBoardDev", "defaults read com.apple.dashboard devmode", CheckedOnOne},
      {75, "CBitunesshowlinks", "defaults read com.apple.itunes show-store-arrow-links", CheckedOnZero},
      {76, "CBitunesinvert", "defaults read com.apple.itunes invertStoreLinks", CheckedOnOne},
      {77, "CBitunesplaying", "defaults read com.apple.itunes play-songs-while-importing", CheckedOnOne},
      // Checked unless the key holds 0: applying the checked box deletes the key.
      {78, "CBitunestracknumber", "defaults read com.apple.itunes create-filenames-with-tracknumber", UncheckedOnZero},
      {79, "CBitunesgenre", "defaults read com.apple.itunes show-genre-when-browsing", CheckedOnZero},
      {84, "CBTimeMachineNewDisk", "defaults read com.apple.TimeMachine DoNotOfferNewDisksForBackup", CheckedOnOne},
      {85,
       "EBTimeMachineMax",
       "defaults read com.apple.TimeMachine MaxSize",
       Procedure,
       {.procedure = timeMachineLimitFromResult}},
      {86, "CBHelpViewOntop", "defaults read com.apple.helpviewer NormalWindow", CheckedOnOne},
      {87, "CBHelpViewerDebug", "defaults read com.apple.helpviewer HelpViewerDebugging", CheckedOnOne},
      // A Time Machine setting kept by System Preferences.
      {88, "CBTimeMachineNAS", "defaults read com.apple.systempreferences TMShowUnsupportedNetworkVolumes",
       CheckedOnOne},
      {89,
       "CBAddEjectButton",
       "defaults read com.apple.systemuiserver menuExtras",
       Procedure,
       {.procedure = ejectItemFromMenuExtras}},
      // Read in the domain spelling every iTunes setting is written to.
      {102, "CBituneshalfstar", "defaults read com.apple.itunes allow-half-stars", CheckedOnOne},
      {104, "CBitunesFullWindow", "defaults read com.apple.itunes full-window", CheckedOnOne},
      {115, "CBAirdropEthernet", "defaults read com.apple.NetworkBrowser BrowseAllInterfaces", CheckedOnOne},
      // The overrides that "launchctl ... -w" records for the user who runs Velmora.
      {116,
       "CBNotificationsONOFF",
       "defaults read /private/var/db/launchd.db/com.apple.launchd.peruser.{uid}/overrides.plist",
       Procedure,
       {.procedure = notificationsOffFromOverrides}},
  };
}

}  // namespace logic::reading::steps
