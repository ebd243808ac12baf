// The Misc sub-page: Dashboard (restarts the Dock), the menu bar's eject item (restarts the
// system UI server), Terminal, AirDrop, iTunes (asks about iTunes first), Time Machine, Help
// Viewer and the notification centre's launch agent.
#include "logic/writing/blocks.h"

namespace logic::writing::blocks {

namespace {

// A check box that asks about iTunes before its commands and restarts nothing; the iTunes blocks
// at 90–96 all go through it.
Block itunes(int position, const char* control, const char* checked, const char* unchecked) {
  return box(position, control, checked, unchecked, Restart::None, AppCheck::ITunes);
}

// The eject item alone is added (once) or taken out; the other menu extras stay.
ListEdit ejectItem(ListEdit::Op op) {
  // The op comes from the caller, so one function serves both states of CBAddEjectButton: AddItem
  // when checked and RemoveItem when unchecked, each naming the same domain, key and item path.
  // The second field is left empty, where the System page's edit passes "sudo ".
  return {op, "", "com.apple.systemuiserver", "menuExtras", "/System/Library/CoreServices/Menu Extras/Eject.menu"};
}

}  // namespace

// The Dashboard boxes at 9–10 write YES when checked and restart the Dock. CBAddEjectButton's
// steps carry no command line, only the list edit, and ask for a restart of the system UI server
// so that the menu bar shows the change.
std::vector<Block> misc() {
  // Unlike most boxes, iTunes 92 and 94–96 write an explicit value in both states instead of
  // deleting when unchecked, and 93 deletes its key when checked and writes false when unchecked.
  // EBTimeMachineMax fills an empty field with 0 before writing MaxSize as an integer.
  // CBNotificationsONOFF unloads the notification centre's agent with launchctl when checked and
  // loads it again when unchecked.
  return {
      box(9, "CBDashboard", "defaults write com.apple.dashboard mcx-disabled -boolean YES",
          "defaults delete com.apple.dashboard mcx-disabled", Restart::Dock),
      box(10, "CBDashBoardDev", "defaults write com.apple.dashboard devmode -boolean YES",
          "defaults delete com.apple.dashboard devmode", Restart::Dock),
      box(46, "CBAddEjectButton", Steps{Step{{}, ejectItem(ListEdit::Op::AddItem)}},
          Steps{Step{{}, ejectItem(ListEdit::Op::RemoveItem)}}, Restart::SystemUIServer),
      box(48, "CBTerminalScrollbar", "defaults write com.apple.Terminal Scrollbar -boolean false",
          "defaults delete com.apple.Terminal Scrollbar"),
      box(49, "CBTerminalFocus", "defaults write com.apple.Terminal FocusFollowsMouse -boolean true",
          "defaults delete com.apple.Terminal FocusFollowsMouse"),
      box(78, "CBAirdropEthernet", "defaults write com.apple.NetworkBrowser BrowseAllInterfaces -boolean true",
          "defaults delete com.apple.NetworkBrowser BrowseAllInterfaces"),
      itunes(90, "CBitunesshowlinks", "defaults write com.apple.itunes show-store-arrow-links -bool false",
             "defaults delete com.apple.itunes show-store-arrow-links"),
      itunes(91, "CBitunesinvert", "defaults write com.apple.itunes invertStoreLinks -bool true",
             "defaults delete com.apple.itunes invertStoreLinks"),
      itunes(92, "CBitunesplaying", "defaults write com.apple.itunes play-songs-while-importing -bool true",
             "defaults write com.apple.itunes play-songs-while-importing -bool false"),
      itunes(93, "CBitunestracknumber", "defaults delete com.apple.itunes create-filenames-with-tracknumber",
             "defaults write com.apple.itunes create-filenames-with-tracknumber  -bool false"),
      itunes(94, "CBitunesgenre", "defaults write com.apple.itunes show-genre-when-browsing -bool false",
             "defaults write com.apple.itunes show-genre-when-browsing -bool true"),
      itunes(95, "CBituneshalfstar", "defaults write com.apple.itunes allow-half-stars -bool true",
             "defaults write com.apple.itunes allow-half-stars -bool false"),
      itunes(96, "CBitunesFullWindow", "defaults write com.apple.itunes full-window -bool true",
             "defaults write com.apple.itunes full-window -bool false"),
      box(97, "CBTimeMachineNewDisk", "defaults write com.apple.TimeMachine DoNotOfferNewDisksForBackup -bool true",
          "defaults delete com.apple.TimeMachine DoNotOfferNewDisksForBackup"),
      box(98, "CBTimeMachineNAS",
          "defaults write com.apple.systempreferences TMShowUnsupportedNetworkVolumes -bool true",
          "defaults delete com.apple.systempreferences TMShowUnsupportedNetworkVolumes"),
      textField(
          99, "EBTimeMachineMax",
          {/*fillWhenEmpty*/ "0", /*always*/ {}, /*whenNone*/ {},
           /*write*/ "defaults write com.apple.TimeMachine MaxSize -integer %1", /*suffix*/ "", /*noneValue*/ ""}),
      box(100, "CBHelpViewOntop", "defaults write com.apple.helpviewer NormalWindow -bool true",
          "defaults delete com.apple.helpviewer NormalWindow"),
      box(101, "CBHelpViewerDebug", "defaults write com.apple.helpviewer HelpViewerDebugging -bool true",
          "defaults delete com.apple.helpviewer HelpViewerDebugging"),
      box(114, "CBNotificationsONOFF",
          "launchctl unload -w /System/Library/LaunchAgents/com.apple.notificationcenterui.plist",
          "launchctl load -w /System/Library/LaunchAgents/com.apple.notificationcenterui.plist"),
  };
}

}  // namespace logic::writing::blocks
