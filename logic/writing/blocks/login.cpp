// The Login sub-page: keys of the system-wide login-window file, which the user's own rights
// may change; nothing is restarted.
#include "logic/writing/blocks.h"

// Expands to a string literal that the compiler joins with its neighbours, so each command below
// is one literal naming the system-wide file by its path rather than by a domain. It is undefined
// again at the end of this file.
#define LOGINWINDOW "/Library/Preferences/com.apple.loginwindow"

namespace logic::writing::blocks {

// No block here passes a restart or an application check, so every one takes None for both.
std::vector<Block> login() {
  // EFLoginMessage at 41 gives a delete line for its none case and writes the text as a string
  // with all its lines kept. PMAdminInfo at 81 deletes AdminHostInfo at index 0 and writes one of
  // seven values at indexes 1–7. The boxes at 82–89 write their key true when checked and delete
  // it when unchecked.
  return {
      // The message is stored as a text, whatever it looks like, with all its lines.
      textField(41, "EFLoginMessage",
                {/*fillWhenEmpty*/ "", /*always*/ {}, /*whenNone*/ {"defaults delete " LOGINWINDOW " LoginwindowText"},
                 /*write*/ "defaults write " LOGINWINDOW " LoginwindowText -string %1", /*suffix*/ "",
                 /*noneValue*/ "", /*lines*/ TextLines::All}),
      menu(
          81, "PMAdminInfo",
          {"defaults delete " LOGINWINDOW " AdminHostInfo", "defaults write " LOGINWINDOW " AdminHostInfo DSStatus",
           "defaults write " LOGINWINDOW " AdminHostInfo Time", "defaults write " LOGINWINDOW " AdminHostInfo HostName",
           "defaults write " LOGINWINDOW " AdminHostInfo IPAddress",
           "defaults write " LOGINWINDOW " AdminHostInfo SerialNumber",
           "defaults write " LOGINWINDOW " AdminHostInfo SystemBuild",
           "defaults write " LOGINWINDOW " AdminHostInfo SystemVersion"}),
      box(82, "CBDisableConsole", "defaults write " LOGINWINDOW " DisableConsoleAccess -bool true",
          "defaults delete " LOGINWINDOW " DisableConsoleAccess"),
      box(83, "CBInputMenu", "defaults write " LOGINWINDOW " showInputMenu -boolean true",
          "defaults delete " LOGINWINDOW " showInputMenu"),
      box(84, "CBHideLocalUsers", "defaults write " LOGINWINDOW " HideLocalUsers -boolean true",
          "defaults delete " LOGINWINDOW " HideLocalUsers"),
      box(85, "CBHideAdminUsers", "defaults write " LOGINWINDOW " HideAdminUsers -boolean true",
          "defaults delete " LOGINWINDOW " HideAdminUsers"),
      box(86, "CBShowNetworkUsers", "defaults write " LOGINWINDOW " IncludeNetworkUser -boolean true",
          "defaults delete " LOGINWINDOW " IncludeNetworkUser"),
      box(87, "CBDisableRestartButton", "defaults write " LOGINWINDOW " RestartDisabled -boolean true",
          "defaults delete " LOGINWINDOW " RestartDisabled"),
      box(88, "CBDisableShutdownButton", "defaults write " LOGINWINDOW " ShutDownDisabled -boolean true",
          "defaults delete " LOGINWINDOW " ShutDownDisabled"),
      box(89, "CBDisableSleepButton", "defaults write " LOGINWINDOW " SleepDisabled -boolean true",
          "defaults delete " LOGINWINDOW " SleepDisabled"),
  };
}

}  // namespace logic::writing::blocks

#undef LOGINWINDOW
