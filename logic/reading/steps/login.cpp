// Reading the Login sub-page: ten keys of the system-wide login-window preferences.
#include "logic/reading/steps/steps.h"

namespace logic::reading::steps {

// Every step here reads the login-window domain by its full path under /Library/Preferences, the
// system-wide file, not a user domain. The progress values are 28 and 64 to 72, and the reader's
// order leaves 63 and 73 unused on either side of that run.
Table login() {
  using enum Rule;
  // For PMAdminInfo, item 0 stays when the output contains none of the seven words, and each word
  // picks its own item, so "HostName" gives item 3. The eight check-box rows all use CheckedOnOne,
  // so each box is checked when its output starts with 1.
  return {
      {28,
       "EFLoginMessage",
       "defaults read /Library/Preferences/com.apple.loginwindow LoginwindowText",
       TextUnlessDefault,
       {.fixedText = ""}},
      // "Serial" is contained in the stored "SerialNumber"; the other words are the stored values.
      {64,
       "PMAdminInfo",
       "defaults read /Library/Preferences/com.apple.loginwindow AdminHostInfo",
       PopupByContains,
       {.startIndex = 0,
        .tests = {{"DSStatus", 1},
                  {"Time", 2},
                  {"HostName", 3},
                  {"IPAddress", 4},
                  {"Serial", 5},
                  {"SystemBuild", 6},
                  {"SystemVersion", 7}}}},
      {65, "CBDisableConsole", "defaults read /Library/Preferences/com.apple.loginwindow DisableConsoleAccess",
       CheckedOnOne},
      {66, "CBInputMenu", "defaults read /Library/Preferences/com.apple.loginwindow showInputMenu", CheckedOnOne},
      {67, "CBHideLocalUsers", "defaults read /Library/Preferences/com.apple.loginwindow HideLocalUsers", CheckedOnOne},
      {68, "CBHideAdminUsers", "defaults read /Library/Preferences/com.apple.loginwindow HideAdminUsers", CheckedOnOne},
      {69, "CBShowNetworkUsers", "defaults read /Library/Preferences/com.apple.loginwindow IncludeNetworkUser",
       CheckedOnOne},
      {70, "CBDisableRestartButton", "defaults read /Library/Preferences/com.apple.loginwindow RestartDisabled",
       CheckedOnOne},
      {71, "CBDisableShutdownButton", "defaults read /Library/Preferences/com.apple.loginwindow ShutDownDisabled",
       CheckedOnOne},
      {72, "CBDisableSleepButton", "defaults read /Library/Preferences/com.apple.loginwindow SleepDisabled",
       CheckedOnOne},
  };
}

}  // namespace logic::reading::steps
