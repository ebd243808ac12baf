// The Tweaks sub-page "Login": which users and buttons the login window shows, the host
// information it shows to administrators and its message.
#include "mainwindow/tables/tables.h"

namespace mainwindow::tables {

namespace {
// Names the Tweaks sub-page panel, which every row of this page gives as its container.
constexpr const char* kPanel = "PagePanel2";
// This is the sixth page of that panel, counted from 1 as Place requires. Each row's Place takes
// this and kPanel, so the sub-page moves by changing only these two.
constexpr int kPage = 6;
}  // namespace

// Builds rows 169 to 183, listed from the message row at top 284 up to the console box at top 44.
// The check boxes' keyboard order counts up from 0 at the topmost box.
rows::Table login() {
  using namespace rows;
  // Right alignment makes each heading end just short of the control column at 234. For example,
  // "Login Message :" at left 113 with width 115 ends at 228.
  const Options sectionLabel{.align = Align::Right};
  // "Action" binds each box to its "<Name>_Action" handler, for example CBHideLocalUsers_Action.
  const Options changeBox{.events = {"Action"}};
  // The message field starts empty and reports each edit through TextChange. The host-info menu
  // starts on index 0, "Default", and reports choices through Change.
  return {
      pushButton(169, "PBClear", {kPanel, kPage, 511, 284, 74, 19, 10}, "Clear",
                 {.textSize = 12, .events = {"Action"}}),
      textField(170, "EFLoginMessage", {kPanel, kPage, 234, 284, 266, 20, 9}, "", {.events = {"TextChange"}}),
      label(171, "StaticText6", {kPanel, kPage, 113, 284, 115, 20, 2}, "Login Message :", sectionLabel),
      popupMenu(172, "PMAdminInfo", {kPanel, kPage, 234, 253, 184, 20, 8},
                {"Default", "Directory Service Status", "Time", "Host Name", "IP Adress", "Serial Number",
                 "System Build", "System Version"},
                0, {.events = {"Change"}}),
      label(173, "StaticText50", {kPanel, kPage, 65, 252, 163, 20, 4}, "Admin Host Info :", sectionLabel),
      separator(174, "Separator19", {kPanel, kPage, 19, 232, 614, 14, 5}),
      checkBox(175, "CBDisableSleepButton", {kPanel, kPage, 234, 210, 322, 20, 7}, "Disable Sleep Button", changeBox),
      checkBox(176, "CBDisableShutdownButton", {kPanel, kPage, 234, 187, 310, 20, 6}, "Disable ShutDown Button",
               changeBox),
      checkBox(177, "CBDisableRestartButton", {kPanel, kPage, 234, 161, 287, 20, 5}, "Disable Restart Button",
               changeBox),
      checkBox(178, "CBHideLocalUsers", {kPanel, kPage, 234, 138, 298, 20, 4}, "Hide Local Users", changeBox),
      checkBox(179, "CBHideAdminUsers", {kPanel, kPage, 234, 115, 298, 20, 3}, "Hide Admin Users", changeBox),
      checkBox(180, "CBShowNetworkUsers", {kPanel, kPage, 234, 91, 308, 20, 2}, "Show Network Users", changeBox),
      checkBox(181, "CBInputMenu", {kPanel, kPage, 234, 67, 291, 20, 1}, "Show International Input Menu", changeBox),
      checkBox(182, "CBDisableConsole", {kPanel, kPage, 234, 44, 265, 20, 0}, "Disable Console Access After Login",
               changeBox),
      label(183, "StaticText52", {kPanel, kPage, 59, 46, 163, 20, 14},
            "Login Window :", {.align = Align::Right, .multiline = true}),
  };
}

}  // namespace mainwindow::tables
